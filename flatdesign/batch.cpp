#include "flatdesign/batch.h"

#include <ostream>

namespace flatdesign {

int RunBatchDesign(TForm1& form, const BatchSettings& settings) {
  if (settings.order) form.Edit1->text = *settings.order;
  if (settings.fpass) form.Edit2->text = *settings.fpass;
  if (settings.fsample) form.Edit3->text = *settings.fsample;
  if (settings.shift90 && form.RadioGroup1 != nullptr) form.RadioGroup1->itemIndex = 1;
  if (settings.keepSideEndCoef && form.CheckBox1 != nullptr) form.CheckBox1->checked = false;
  form.Button1Click();
  return form.lastOutcome == ClickOutcome::Completed ? 0 : 1;
}

void WriteBatchReport(const TForm1& form, std::ostream& out) {
  const auto line = [&form](int index) -> std::string {
    const auto& lines = form.Memo1->lines;
    return index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)] : "";
  };
  out << form.Edit4->text << "\n"
      << line(form.OrderHintLine()) << "\n"
      << line(form.PassbandHintLine()) << "\n"
      << line(form.CycleCountLine()) << "\n"
      << form.Edit5->text << "\n";
}

}  // namespace flatdesign
