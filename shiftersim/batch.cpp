/*
 * Turns option texts into settings on a created form, fires the form's own handlers so that it
 * redraws, and writes out what the redraw computed. RunBatch refuses bad wave and scroll values
 * first, then changes controls; TracesCsv and ReportState only read the form, so they reflect
 * whatever ran before them. The coefficient functions need no form: they take the pair from
 * BuiltInTaps, halved for the export library or as plain text.
 */
#include "shiftersim/batch.h"

#include <charconv>
#include <ostream>
#include <system_error>

#include "common/entry.h"
#include "common/cmdline.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/outputs.h"
#include "shiftersim/messages.h"

namespace shiftersim {
namespace {

// The wave a --wave value selects: an item's name, or its index.
std::optional<int> WaveIndex(const std::string& text) {
  for (int w = 0; w < kWaveCount; ++w)
    if (text == kWaveNames[w]) return w;
  // At most two characters reach the conversion, so it cannot overflow: "5" selects sq1_3_5, while
  // "6" fails the bound and selects nothing.
  if (common::IsIntegerText(text, true) && text.size() <= 2) {
    const int w = common::StrToInt(text);
    if (w < kWaveCount) return w;
  }
  return std::nullopt;
}

// The scroll bar position a --scroll value gives, when it is a whole number
// (a conversion error otherwise).
std::int32_t ScrollValue(const std::string& text) { return common::StrToInt(text); }

std::string Real21(f80 value) {
  char buffer[64];
  // to_chars writes no terminating zero, so the string's end must come from result.ptr.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 21);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string WaveNameList() {
  std::string names;
  for (auto name : kWaveNames) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

std::optional<common::Message> WaveRefusal(const std::string& text) {
  if (WaveIndex(text)) return std::nullopt;
  return common::Message(msg::kWaveRefused, {WaveNameList(), std::to_string(kWaveCount - 1)});
}

std::optional<common::Message> ScrollRefusal(const std::string& text) {
  std::int32_t position = 0;
  try {
    position = ScrollValue(text);
  } catch (const common::ConvertError&) {
    return common::Message(msg::kScrollNotWhole);
  }
  // Both ends are allowed: 180 passes, 181 is refused.
  if (position < kScrollMin || position > kScrollMax)
    return common::Message(msg::kScrollRange, {std::to_string(kScrollMin), std::to_string(kScrollMax)});
  return std::nullopt;
}

void RunBatch(TForm1& form, const BatchInput& request) {
  // Both values are checked before anything runs, so that a bad one leaves
  // the default picture.
  if (request.wave)
    if (const auto why = WaveRefusal(*request.wave)) throw common::BadValue("--wave", *request.wave, *why);
  if (request.scroll)
    if (const auto why = ScrollRefusal(*request.scroll)) throw common::BadValue("--scroll", *request.scroll, *why);
  // The checks above have passed, so parsing again here cannot fail.
  const std::optional<int> wave = request.wave ? WaveIndex(*request.wave) : std::nullopt;
  const std::optional<int> scroll = request.scroll ? std::optional(ScrollValue(*request.scroll)) : std::nullopt;

  if (request.phase) form.Edit3->text = *request.phase;
  if (wave) form.RadioGroup1->itemIndex = *wave;
  // One redraw serves both settings. It parses Edit3, so a phase that is not a whole number throws
  // here, before the scroll bar moves or a file is written. The bar does not follow the phase.
  if (wave || request.phase) form.RadioGroup1Click();
  if (scroll) {
    form.ScrollBar1->position = *scroll;
    // The handler copies the position into Edit3 before redrawing, so with phase 30 and scroll 45
    // the final traces are for 45.
    form.ScrollBar1Change();
  }
  if (request.traces) common::WriteOutputFile(*request.traces, TracesCsv(form));
}

std::string TracesCsv(const TForm1& form) {
  std::string csv = "i,input,u,v,m\n";
  // Without traces the result is the header line alone.
  for (const Step& row : form.Traces()) {
    csv += std::to_string(row.i);
    for (f80 value : {row.input, row.u, row.v, row.m}) {
      csv += ',';
      csv += Real21(value);
    }
    csv += "\n";
  }
  return csv;
}

namespace {

// The lists a design would hand on: the taps from the centre outwards,
// which the export library mirrors back into the same 70 taps.
std::vector<common::CoefEntry> HalfOf(const std::vector<f80>& full) {
  std::vector<common::CoefEntry> entries;
  // With 70 taps this takes indexes 35 to 69, centre first; in the 90-degree filter that is the
  // half BuiltInTaps stores without negating.
  for (std::size_t n = full.size() / 2; n < full.size(); ++n) entries.push_back({full[n], false});
  return entries;
}

}  // namespace

kit::ExportSource PairExportSource(const std::string& version) {
  // Built once: the source's lists point into them.
  static const TapPair taps = BuiltInTaps();
  static const std::vector<common::CoefEntry> u = HalfOf(taps.zeroPhase), v = HalfOf(taps.shift90);
  kit::ExportSource source;
  source.program = kProgramName;
  source.version = version;
  source.normalised = {{"order", 2 * kHalfLength - 1}, {"fsample", 1}, {"type", "zero-phase / 90-degree pair"}};
  // The order is one less than the number of taps: 2 * 35 - 1 = 69.
  const int order = 2 * kHalfLength - 1;
  source.sets = {{"zeroPhase", "u", {order, common::CoefPhase::Zero, common::CoefCharacter::LPF, u}},
                 {"shift90", "v", {order, common::CoefPhase::Shift90, common::CoefCharacter::LPF, v}}};
  source.passband = kMeasuredBand;
  source.measuredBand = true;
  source.title = std::string("the built-in phase shifter pair of ") + kProgramName;
  source.relation = "v lags u by 90 degrees";
  return source;
}

std::string PairCoefficientsText() {
  const TapPair taps = BuiltInTaps();
  std::string text;
  for (std::size_t n = 0; n < taps.zeroPhase.size(); ++n)
    text += kit::ExtendedText(taps.zeroPhase[n]) + " " + kit::ExtendedText(taps.shift90[n]) + "\n";
  return text;
}

void ReportState(const TForm1& form, std::ostream& out) {
  const int w = form.RadioGroup1->itemIndex;
  // The range test comes first so that an index outside 0 to 5 never reaches kWaveNames.
  out << "wave: " << (w >= 0 && w < kWaveCount ? std::string(kWaveNames[w]) : std::string("(none)"))
      << "\n";
  out << "Edit3: " << form.Edit3->text << "\n";
  out << "ScrollBar1: " << form.ScrollBar1->position << "\n";
}

}  // namespace shiftersim
