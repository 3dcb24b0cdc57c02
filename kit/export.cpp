/*
 * Takes sets of taps through measuring, optional quantising and optional optimising, then writes
 * them out in one of six text formats. PlanExports checks the arguments before anything is
 * computed or written; RunExports then calls PrepareExport once and WriteExport for each target,
 * and finishes with the summary lines. The PreparedExport is the shared state: QuantizeSets,
 * OptimiseSets and FindMinBits rewrite its sets in place, and the text writers only read it.
 * QuantizeSets has to run before OptimiseSets, which starts from the integers already there.
 */
#include "kit/export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/errors.h"
#include "common/outputs.h"
#include "common/quoted.h"
#include "common/textfile.h"
#include "kit/csd.h"
#include "kit/exportparts.h"
#include "kit/messages.h"

namespace kit {

namespace exportparts {

// Six significant digits for people to read; DoubleText and ExtendedText give digits that convert
// back exactly.
std::string Figure(f80 value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 6).ptr;
  return std::string(buffer, end);
}

bool Single(const PreparedExport& p) { return p.sets.size() == 1; }

// A ratio in dB with its sign, three significant digits: "+0.985", "-2.1".
std::string SignedDb(f80 db) {
  if (std::isinf(db)) return db > 0 ? "+inf" : "-inf";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(db), std::chars_format::general, 3).ptr;
  // A negative number brings its own minus, so only the plus is added; zero comes out as "+0".
  return (db >= 0 ? "+" : "") + std::string(buffer, end);
}

// "bits: 19 (deviation 4.1e-05, next smaller 18: 6.2e-05)".
std::string MinBitsText(const WordLengthFound& m) {
  // `smaller` is empty when the answer is 2 bits, the shortest word tried, and is then shown as
  // "none".
  return "bits: " + std::to_string(m.bits) + " (deviation " + Figure(m.deviation) + ", next smaller " +
         (m.smaller ? std::to_string(m.bits - 1) + ": " + Figure(*m.smaller) : std::string("none")) + ")";
}

// "rounded 3.81e-05, optimised 2.6e-05 (-3.3 dB), 41 steps of one LSB, converged".
std::string OptimisedText(const OptimisedSet& o) {
  // The ratio takes the rounded figure as its reference, so an improvement shows as a negative
  // number of dB.
  return "rounded " + Figure(o.roundedDeviation) + ", optimised " + Figure(o.deviation) + " (" +
         SignedDb(DeviationRatioDb(o.roundedDeviation, o.deviation)) + " dB), " + std::to_string(o.moves) +
         " steps of one LSB, search " + o.stopped;
}

// "adders: 122 in a multiplierless transposed form (multiplier block 83 for
// 25 odd magnitudes, structural 39)".
std::string AddersText(const AdderCount& a) {
  // The total is the sum of the two parts, as in 83 + 39 = 122, where 39 structural adders mean 40
  // non-zero taps.
  return std::to_string(a.total) + " in a multiplierless transposed form (multiplier block " +
         std::to_string(a.multiplier) + " for " + std::to_string(a.magnitudes) + " odd magnitudes, structural " +
         std::to_string(a.structural) + ")";
}

}  // namespace exportparts

namespace {

using common::Message;
using common::MessageArg;
using exportparts::AddersText;
using exportparts::CoeText;
using exportparts::Figure;
using exportparts::HeaderText;
using exportparts::JsonText;
using exportparts::MifText;
using exportparts::MinBitsText;
using exportparts::OptimisedText;
using exportparts::SignedDb;
using exportparts::Single;
using exportparts::TapLines;

// Words are matched exactly, so "CSV" is not known.
constexpr std::array<std::pair<std::string_view, ExportFormat>, 6> kFormats = {{
    {"txt", ExportFormat::Txt},
    {"csv", ExportFormat::Csv},
    {"json", ExportFormat::Json},
    {"h", ExportFormat::Header},
    {"coe", ExportFormat::Coe},
    {"mif", ExportFormat::Mif},
}};

// coe and mif hold one filter: an export of several sets cannot be one.
Message OneFilterMessage(const std::string& program, std::size_t setCount) {
  if (setCount == 2) return Message(msg::kOneFilterPair, {program});
  return Message(msg::kOneFilterSets, {program, std::to_string(setCount)});
}

Message NeedsQuantizeMessage() { return Message(msg::kNeedsWordLength, {"--quantize BITS[:FRAC]"}); }

// The lines of one set: its exact figures, the quantised ones, the growth
// of the deviation and the saturated taps. `deviation` names the figure.
std::vector<std::string> SetSummary(const PreparedSet& set, const std::string& deviation) {
  // The ripple is read whenever the deviation is present, so a MeasuredGain must carry both or
  // neither. Without a passband only the peak gain is printed.
  const auto line = [&deviation](const std::string& label, const MeasuredGain& m) {
    std::string text = label + ":";
    if (m.passbandDeviation)
      text += " " + deviation + " " + Figure(*m.passbandDeviation) + ", ripple " + Figure(*m.passRippleDb) +
              " dB peak to peak,";
    return text + " peak gain " + Figure(m.peakGain) + " at " + Figure(m.peakFrequency) + " fs";
  };
  std::vector<std::string> lines{line("measured, exact taps", set.measured)};
  // quantizedMeasured is set wherever `quantized` is, so it is read without a test of its own.
  if (set.quantized) {
    const QuantizedTaps& q = *set.quantized;
    lines.push_back(line("measured, " + std::to_string(q.bits) + " bits, FRAC " + std::to_string(q.frac) +
                             (q.fracChosen ? " (largest that fits)" : ""),
                         *set.quantizedMeasured));
    // What the word length costs, both deviations side by side with their
    // ratio: "exact 0.000642866, 16-bit 0.000719795 (+0.982 dB)".
    if (set.measured.passbandDeviation) {
      // Both measurements were made over the same passband, so having the exact deviation implies
      // having the other. After OptimiseSets the second figure belongs to the integers found by
      // the search; the deviation of plain rounding then appears in the "optimised" line.
      const f80 exact = *set.measured.passbandDeviation, rounded = *set.quantizedMeasured->passbandDeviation;
      lines.push_back("quantisation: " + deviation + " exact " + Figure(exact) + ", " + std::to_string(q.bits) +
                      "-bit " + Figure(rounded) + " (" + SignedDb(DeviationRatioDb(exact, rounded)) + " dB)");
    }
    if (set.optimised) lines.push_back("optimised: " + deviation + " " + OptimisedText(*set.optimised));
    std::string saturated = std::to_string(q.saturated.size()) + " taps saturated";
    // At most eight entries are listed, but the count before them is the full one.
    for (std::size_t i = 0; i < q.saturated.size() && i < 8; ++i)
      saturated += (i == 0 ? ": " : ", ") + std::to_string(q.saturated[i]);
    if (q.saturated.size() > 8) saturated += ", ...";
    lines.push_back(saturated);
    // Counted from the integers now in the set, so after an optimisation it describes the
    // optimised taps.
    lines.push_back("adders: " + AddersText(CountAdders(q.taps)));
  }
  return lines;
}

Message NoPassbandMessage(const std::string& program) { return Message(msg::kNoPassband, {program}); }

// Quantises every set at `spec` and measures it. Without a FRAC every set
// takes the smallest of the FRACs that fit each, so that the sets stay on one
// scale.
void QuantizeSets(PreparedExport& p, const QuantizeSpec& spec, const std::optional<Passband>& passband,
                  const Evaluation& evaluation) {
  // The sets are handed over together because the common FRAC depends on all of them.
  std::vector<PhasedTaps> phased;
  for (const PreparedSet& set : p.sets) phased.push_back({set.taps, set.phase});
  std::vector<QuantizedTaps> quantized = QuantizeTogether(phased, spec);
  for (std::size_t i = 0; i < p.sets.size(); ++i) {
    PreparedSet& set = p.sets[i];
    set.quantized = std::move(quantized[i]);
    // Measured on the integers scaled back to the size of the exact taps, so both sets of figures
    // can be compared directly.
    set.quantizedMeasured = MeasureGain(ScaledBack(*set.quantized), set.phase, passband, evaluation);
    // FindMinBits quantises the same sets again and again; without the reset a set would keep the
    // search result of an earlier word length.
    set.optimised.reset();
  }
}

// Each set's integers searched for a smaller deviation than rounding gives;
// the figures are measured again from the integers found.
void OptimiseSets(PreparedExport& p, const Passband& band, const Evaluation& evaluation,
                  const WordLengthOptions& options) {
  // Needs sets already quantised, and changes each on its own. The integers, their measurement and
  // the optimised figures are replaced together so that the summary and the exports agree.
  for (PreparedSet& set : p.sets) {
    const OptimisedTaps found = OptimiseTaps(set.taps, set.phase, *set.quantized, band, evaluation, options.search);
    set.quantized = found.quantized;
    set.quantizedMeasured = MeasureGain(ScaledBack(*set.quantized), set.phase, band, evaluation);
    set.optimised = OptimisedSet{found.roundedDeviation, *set.quantizedMeasured->passbandDeviation, found.moves,
                                 SearchEndText(found.end, options.search)};
  }
}

// The sets share one word length, so the target is met only when the worst of them meets it. Every
// set must have been quantised and measured with a passband.
f80 WorstDeviation(const PreparedExport& p) {
  f80 worst = 0;
  for (const PreparedSet& set : p.sets) worst = std::max(worst, *set.quantizedMeasured->passbandDeviation);
  return worst;
}

// --min-bits: every word length from 2 bits up is quantised and measured
// until one meets the target (the deviation does not fall steadily with the
// word length, so none below is skipped). With --optimise the search then
// tries one bit fewer at a time, for as long as it meets the target there,
// from the word lengths whose rounded taps miss it by at most 18 dB.
void FindMinBits(PreparedExport& p, const Passband& band, const Evaluation& evaluation,
                 const WordLengthOptions& options) {
  const f80 target = *options.minBits;
  // Indexed by the word length itself, hence 65 places for up to 64 bits; places 0 and 1 stay
  // unused. `rounded` keeps the result of plain rounding, while `best` is overwritten where the
  // search has run.
  std::vector<f80> rounded(65, 0), best(65, 0);
  int found = 0;
  // Stops as soon as `found` is set, before the next quantising, so the sets still hold the
  // integers of that word length.
  for (int bits = 2; bits <= 64 && !found; ++bits) {
    QuantizeSets(p, QuantizeSpec{bits, std::nullopt}, band, evaluation);
    rounded[bits] = best[bits] = WorstDeviation(p);
    if (rounded[bits] <= target) found = bits;
  }
  WordLengthFound result;
  result.target = target;
  if (options.optimise) {
    const auto interrupted = [&options] { return options.search.stop && options.search.stop->load(); };
    std::vector<PreparedSet> chosen;
    // When rounding met the target nowhere, the descent starts at 64 bits itself, as the search
    // may still succeed there.
    const int top = found ? found : 64;
    if (found) {
      OptimiseSets(p, band, evaluation, options);
      best[found] = WorstDeviation(p);
      // A copy, because each further trial overwrites p.sets.
      chosen = p.sets;
    }
    for (int bits = top - (found ? 1 : 0); bits >= 2 && !interrupted(); --bits) {
      // A factor of 8 is about 18 dB: with a target of 1e-4, a rounded deviation of up to 8e-4 is
      // still tried. The first length beyond that ends the descent. Written as a negated <= so
      // that a NaN ends it too.
      if (!(rounded[bits] <= 8 * target)) break;
      QuantizeSets(p, QuantizeSpec{bits, std::nullopt}, band, evaluation);
      OptimiseSets(p, band, evaluation, options);
      // Stored even when it misses the target, since it may become the "next smaller" figure of
      // the result.
      best[bits] = WorstDeviation(p);
      result.optimisedAt.insert(result.optimisedAt.begin(), bits);
      if (best[bits] > target) break;
      found = bits;
      chosen = p.sets;
    }
    // The last trial may have missed the target or used fewer bits than the answer, so the sets
    // that met it are put back. After an interruption this is the shortest length that succeeded
    // until then.
    if (found) p.sets = chosen;
    // Suppose rounding meets the target at 12 bits. If the search then fails at 11, the list holds
    // only 11, and 12 is appended here and sorted into place. If it succeeds at 11 and fails at
    // 10, the answer 11 is already listed.
    if (found && std::find(result.optimisedAt.begin(), result.optimisedAt.end(), found) == result.optimisedAt.end())
      result.optimisedAt.push_back(found);
    std::sort(result.optimisedAt.begin(), result.optimisedAt.end());
  }
  if (!found) {
    int closest = 2;
    // The strict comparison gives a tie to the shorter word.
    for (int bits = 2; bits <= 64; ++bits)
      if (best[bits] < best[closest]) closest = bits;
    f80 exact = 0;
    // The deviation of the exact taps goes into the message too, as it shows whether the target
    // was within the design's reach at all.
    for (const PreparedSet& set : p.sets) exact = std::max(exact, *set.measured.passbandDeviation);
    throw TargetNotMet(Message(msg::kTargetNotMet,
                               {Figure(target), Figure(best[closest]), std::to_string(closest), Figure(exact)}));
  }
  result.bits = found;
  result.deviation = best[found];
  // With the search on, this is the optimised figure where that length was tried and the rounded
  // one where it was not.
  if (found > 2) result.smaller = best[found - 1];
  p.minBits = result;
}

}  // namespace

ExportTarget ParseExportTarget(std::string_view text) {
  // Only the first colon separates, so "csv:a:b" means the path "a:b".
  const std::size_t colon = text.find(':');
  const std::string_view word = text.substr(0, colon);
  for (const auto& [name, format] : kFormats)
    if (word == name) {
      // A known word without a path leaves the loop for the same refusal as an unknown word.
      if (colon == std::string_view::npos || colon + 1 == text.size()) break;
      return {format, std::string(text.substr(colon + 1))};
    }
  throw UsageError(Message(msg::kExportForm, {MessageArg::Typed(std::string(text), '"')}));
}

// The same two formats also hold just one filter, so this test serves for both restrictions.
bool NeedsQuantizer(ExportFormat format) { return format == ExportFormat::Coe || format == ExportFormat::Mif; }

std::vector<TapSet> SingleSet(const CoefficientRecord& record) { return {TapSet{"", "h", record}}; }

PreparedExport PrepareExport(const ExportSource& source, const ExportOptions& options, const WordLengthOptions& wordLength) {
  if (source.sets.empty()) throw std::invalid_argument("an export needs a set of taps");
  PreparedExport p;
  p.name = options.name.empty() ? source.program : options.name;
  CheckExportName(p.name);
  p.source = source;
  // The kept copy of the source must not point into entries that the caller may release. The loop
  // below therefore reads the records from `source`, not from p.source.
  for (TapSet& set : p.source.sets) set.record.entries = {};  // borrowed from the caller
  for (const TapSet& set : source.sets) {
    PreparedSet prepared;
    prepared.name = set.name;
    prepared.column = set.column;
    prepared.phase = set.record.phase;
    prepared.taps = FullTaps(set.record);
    prepared.measured = MeasureGain(prepared.taps, prepared.phase, source.passband, options.evaluation);
    p.sets.push_back(std::move(prepared));
  }
  if (!options.quantize && !wordLength.minBits) return p;
  // Both searches dereference the passband, so its absence has to be refused first.
  if ((wordLength.minBits || wordLength.optimise) && !source.passband)
    throw UsageError(NoPassbandMessage(source.program));
  // Takes precedence over options.quantize, and does its own optimising, hence the early return.
  if (wordLength.minBits) {
    FindMinBits(p, *source.passband, options.evaluation, wordLength);
    return p;
  }
  QuantizeSets(p, *options.quantize, source.passband, options.evaluation);
  if (wordLength.optimise) OptimiseSets(p, *source.passband, options.evaluation, wordLength);
  return p;
}

PreparedExport PrepareWordLength(std::span<const f80> taps, CoefPhase phase, const Passband& band,
                                 const std::optional<QuantizeSpec>& quantize, const WordLengthOptions& wordLength,
                                 const Evaluation& evaluation) {
  if (taps.empty()) throw std::invalid_argument("no taps");
  std::vector<common::CoefEntry> entries;  // the record points into it while it is prepared
  // Only the taps from the centre on are stored, and FullTaps rebuilds the rest from the phase.
  // The caller's taps must therefore already have the symmetry that `phase` names.
  for (std::size_t n = CentreIndex(taps.size()); n < taps.size(); ++n) entries.push_back({taps[n], taps[n] == 0});
  ExportSource source;
  source.program = "firpair";
  source.sets = SingleSet({static_cast<int>(taps.size()) - 1, phase, common::CoefCharacter::LPF, entries});
  source.passband = band;
  ExportOptions options;
  options.quantize = quantize;
  options.evaluation = evaluation;
  return PrepareExport(source, options, wordLength);
}

std::vector<ExportFormat> ExportFormats(std::size_t setCount) {
  std::vector<ExportFormat> formats;
  // Leaves out for several sets just the formats that ExportText would refuse.
  for (ExportFormat f : kEveryExportFormat)
    if (setCount == 1 || !NeedsQuantizer(f)) formats.push_back(f);
  return formats;
}

std::string ExportText(const PreparedExport& p, ExportFormat format) {
  // Checked here as well as in PlanExports, because callers can reach this function without a
  // plan.
  if (NeedsQuantizer(format) && !Single(p)) throw UsageError(OneFilterMessage(p.source.program, p.sets.size()));
  if (NeedsQuantizer(format) && !p.sets.front().quantized) throw UsageError(NeedsQuantizeMessage());
  switch (format) {
    case ExportFormat::Txt: return TapLines(p, false);
    case ExportFormat::Csv: return TapLines(p, true);
    case ExportFormat::Json: return JsonText(p);
    case ExportFormat::Header: return HeaderText(p);
    case ExportFormat::Coe: return CoeText(p);
    case ExportFormat::Mif: return MifText(p);
  }
  return {};
}

void WriteExport(const PreparedExport& prepared, const ExportTarget& target) {
  // The text is complete before the target is touched, so a refused format leaves an existing file
  // unchanged.
  const std::string text = ExportText(prepared, target.format);
  if (!target.standardOutput) return common::ReplaceFileContent(target.path, text);
  common::PutStandardOutput(text);
}

std::vector<std::string> MeasuredSummary(const PreparedExport& p) {
  std::vector<std::string> lines;
  if (p.minBits) lines.push_back(MinBitsText(*p.minBits));
  if (Single(p)) {
    for (const std::string& line : SetSummary(p.sets.front(), "passband deviation")) lines.push_back(line);
    return lines;
  }
  // With several sets the band is stated once at the top, and each following line starts with its
  // set's name.
  if (p.source.passband)
    lines.push_back("measured over " + Figure(p.source.passband->low) + " ... " + Figure(p.source.passband->high) +
                    " fs (deviation of the gain from 1):");
  for (const PreparedSet& set : p.sets)
    for (const std::string& line : SetSummary(set, p.source.measuredBand ? "deviation" : "passband deviation"))
      lines.push_back(set.name + ", " + line);
  return lines;
}

ExportPlan PlanExports(const ExportArgs& args, const std::string& program, std::size_t setCount, bool passband,
                       const WordLengthArgs& wordLength) {
  ExportPlan plan;
  const WordLengthArgs& w = wordLength;
  // A word-length search without a target has nothing to write, so this is refused before its
  // other conditions are looked at.
  if (args.targets.empty() && (w.minBits || w.optimise))
    throw UsageError(Message(msg::kNeedsExportOne, {w.minBits ? "--min-bits" : "--optimise"}));
  if (w.minBits && args.quantize) throw UsageError(Message(msg::kMinBitsOrQuantize));
  if (w.optimise && !w.minBits && !args.quantize) throw UsageError(Message(msg::kOptimiseNeedsWordLength));
  if ((w.minBits || w.optimise) && !passband) throw UsageError(NoPassbandMessage(program));
  if (w.minBits) plan.wordLength.minBits = ParseDeviationTarget(*w.minBits);
  plan.wordLength.optimise = w.optimise;
  // When both options lack a target the message names both; the next test handles one alone.
  if (args.targets.empty() && args.quantize && args.name)
    throw UsageError(Message(msg::kNeedsExportTwo, {"--quantize", "--export-name"}));
  if (args.targets.empty() && (args.quantize || args.name))
    throw UsageError(Message(msg::kNeedsExportOne, {args.quantize ? "--quantize" : "--export-name"}));
  if (args.quantize) plan.options.quantize = ParseQuantizeSpec(*args.quantize);
  for (const std::string& text : args.targets) {
    ExportTarget target = ParseExportTarget(text);
    // "-" style paths mean standard output only if the caller allows it; otherwise the path names
    // a file like any other.
    target.standardOutput = args.dashIsStandardOutput && target.path == common::kStandardStream;
    const auto refuse = [&text](const Message& why) {
      throw UsageError(Message(msg::kExportRefused, {MessageArg::Typed(text, '"'), why}));
    };
    if (NeedsQuantizer(target.format) && setCount > 1) refuse(OneFilterMessage(program, setCount));
    // Either way of choosing a word length will do; --min-bits supplies the integers later, in
    // PrepareExport.
    if (NeedsQuantizer(target.format) && !plan.options.quantize && !plan.wordLength.minBits)
      refuse(NeedsQuantizeMessage());
    plan.targets.push_back(target);
  }
  if (args.name) {
    CheckExportName(*args.name);
    plan.options.name = *args.name;
  }
  return plan;
}

std::optional<PreparedExport> RunExports(const ExportPlan& plan, const ExportSource& source,
                                        std::vector<std::string> writtenBefore, std::vector<std::string>& lines) {
  if (plan.targets.empty()) return std::nullopt;
  // Prepared once, so every target is written from the same numbers.
  PreparedExport prepared = PrepareExport(source, plan.options, plan.wordLength);
  for (const ExportTarget& target : plan.targets) {
    try {
      WriteExport(prepared, target);
    } catch (const common::InOutError& e) {
      // Files written earlier stay in place, so the error lists them. `writtenBefore` is a copy:
      // it starts with what the caller had written and grows here without changing the caller's
      // list.
      throw common::LateError(common::WrittenAfter(e.message(), writtenBefore));
    }
    writtenBefore.push_back(target.path);
    // Added only after a successful write. `lines` belongs to the caller and keeps these entries
    // even if a later target fails.
    lines.push_back("exported: " + common::ShownFileName(target.path));
  }
  for (const std::string& line : MeasuredSummary(prepared)) lines.push_back(line);
  return prepared;
}

// 17 significant digits are enough for every finite double to be read back unchanged.
std::string DoubleText(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr);
}

// 21 significant digits do the same for the 64-bit significand of an 80-bit extended number.
std::string ExtendedText(f80 value) {
  char buffer[80];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 21).ptr);
}

}  // namespace kit
