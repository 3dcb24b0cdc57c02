/*
 * Runs one design through the window's own form with nobody at it, and turns the outcome into an
 * exit status, a short text and the data for an export. BatchReport reads fields that the button
 * press in RunBatch fills, so it belongs after that call. PpfExportSource needs no form, only the
 * design.
 */
#include "ppfdesign/batch.h"

#include "common/version.h"

namespace ppfdesign {

int RunBatch(TForm1& form, const BatchInput& input) {
  // An absent option leaves the field as it stands, which on a fresh form is the window's default.
  if (input.order) form.Edit1->text = *input.order;
  if (input.fcenter) form.Edit2->text = *input.fcenter;
  if (input.fsample) form.Edit3->text = *input.fsample;
  if (input.alpha) form.Edit4->text = *input.alpha;
  if (input.shift90) form.RadioGroup1->itemIndex = 1;
  form.Button1Click();
  // The press clears this flag first, so the status never comes from an earlier run.
  return form.LastRunAccepted() ? 0 : 1;
}

std::string BatchReport(const TForm1& form) {
  return "fcenter(fs) : " + form.Edit6->text + "\n" + "designed fcenter(fs) : " + form.Edit5->text +
         "\n";
}

kit::ExportSource PpfExportSource(const PpfDesign& design) {
  const PpfRequest& r = design.request;
  kit::ExportSource source;
  source.program = kProgramName;
  source.version = common::ProjectVersion();
  source.inputs = {{"order", r.texts.order},     {"fcenter", r.texts.fcenter}, {"fsample", r.texts.fsample},
                   {"alpha", r.texts.alpha},     {"shift90", r.shift90}};
  // Here fcenter is the quotient, not the typed number: 12000 at fsample 48000 gives 0.25.
  source.normalised = {{"order", r.order},
                       {"fcenter", static_cast<double>(r.fc)},
                       {"fsample", static_cast<double>(r.fsample)},
                       {"alpha", static_cast<double>(r.alpha)},
                       {"type", r.shift90 ? "shift90" : "zero"}};
  source.figures = nlohmann::ordered_json::object();
  if (design.designedCentre) source.figures["designedCentre"] = static_cast<double>(*design.designedCentre);
  // The array is there even without a warning, then empty.
  source.figures["warnings"] = nlohmann::ordered_json::array();
  if (design.warning) source.figures["warnings"].push_back(MessageText(design.warning->message));
  source.sets = kit::SingleSet(design.Record());
  // Designed by its peak alone: there is no band to hold at a gain of 1.
  source.passband = std::nullopt;
  return source;
}

}  // namespace ppfdesign
