#include "ppfdesign/batch.h"

namespace ppfdesign {

int RunBatch(TForm1& form, const BatchInput& input) {
  if (input.order) form.Edit1->text = *input.order;
  if (input.fcenter) form.Edit2->text = *input.fcenter;
  if (input.fsample) form.Edit3->text = *input.fsample;
  if (input.alpha) form.Edit4->text = *input.alpha;
  if (input.shift90) form.RadioGroup1->itemIndex = 1;
  form.Button1Click();
  return form.LastRunAccepted() ? 0 : 1;
}

std::string BatchReport(const TForm1& form) {
  return "fcenter(fs) : " + form.Edit6->text + "\n" + "designed fcenter(fs) : " + form.Edit5->text +
         "\n";
}

}  // namespace ppfdesign
