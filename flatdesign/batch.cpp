/*
 * Drives the design form without a user: command-line values are laid over the form's current
 * fields, the button handler runs once, and the resulting texts are read back from the form. The
 * report reads whatever the form holds, so it belongs after the run.
 */
#include "flatdesign/batch.h"

#include "flatdesign/messages.h"

#include <ostream>
#include <stdexcept>

#include "common/errors.h"
#include "common/quoted.h"


namespace flatdesign {

// The match is exact and case-sensitive; an empty text is refused too.
DesignEngine ParseEngine(const std::string& text) {
  if (text == "fast") return DesignEngine::Fast;
  if (text == "exchange") return DesignEngine::Exchange;
  throw common::UsageError(common::Message(msg::kEngine, {common::MessageArg::Typed(text, '"')}));
}

// An absent option keeps the form's value, while a present but empty one replaces it. The two
// flags work one way: shift90 can only be switched on, deleteSideEndCoef only off.
DesignInputs WithBatchFields(DesignInputs fields, const BatchInput& input) {
  if (input.order) fields.order = *input.order;
  if (input.fpass) fields.fpass = *input.fpass;
  if (input.fsample) fields.fsample = *input.fsample;
  fields.shift90 = fields.shift90 || input.shift90;
  if (input.keepSideEndCoef) fields.deleteSideEndCoef = false;
  return fields;
}

int RunBatch(TForm1& form, const BatchInput& input, std::ostream* notes) {
  form.engine = input.engine;
  // The fields as a user would leave them.
  const DesignInputs fields = WithBatchFields(form.Inputs(), input);
  form.Edit1->text = fields.order;
  form.Edit2->text = fields.fpass;
  form.Edit3->text = fields.fsample;
  // Moves the selection only from item 0, so another item already chosen stays.
  if (fields.shift90 && form.RadioGroup1 != nullptr && form.RadioGroup1->itemIndex == 0) form.RadioGroup1->itemIndex = 1;
  if (form.CheckBox1 != nullptr) form.CheckBox1->checked = fields.deleteSideEndCoef;
  form.Button1Click();
  // Read after the click, since it describes the run just made.
  if (form.LastEngineRun().fellBack && notes)
    *notes << ProgramName(form.program()) << ": the fast engine did not converge ("
           << form.LastEngineRun().fallbackReason << "); the exchange engine designed instead" << std::endl;
  return form.lastOutcome == ClickOutcome::Completed ? 0 : 1;
}

void WriteBatchReport(const TForm1& form, std::ostream& out) {
  // A memo line that does not exist reads as empty, so the later texts keep their place in the
  // report.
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
