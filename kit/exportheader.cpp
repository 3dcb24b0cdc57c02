// The C header export: a comment that says what the taps are and how they
// measure, then the arrays (double and long double, or the integers).
#include <cstdint>
#include <string>

#include "kit/csd.h"
#include "kit/exportparts.h"

namespace kit::exportparts {

namespace {

// A comment may hold anything but its own end.
std::string CommentSafe(std::string text) {
  for (std::size_t at; (at = text.find("*/")) != std::string::npos;) text.replace(at, 2, "* /");
  return text;
}

std::string MeasuredComment(const std::string& label, const MeasuredGain& m) {
  std::string text = " * measured, " + label + ":";
  // One test covers both figures: passRippleDb has to be set whenever passbandDeviation is. For a
  // design measured by its peak only, the line goes straight on to peakGain.
  if (m.passbandDeviation)
    text += " passbandDeviation " + DoubleText(static_cast<double>(*m.passbandDeviation)) + ", passRippleDb " +
            DoubleText(static_cast<double>(*m.passRippleDb)) + " (peak to peak),";
  text += " peakGain " + DoubleText(static_cast<double>(m.peakGain)) + " at " +
          DoubleText(static_cast<double>(m.peakFrequency)) + " fs (" + std::to_string(m.gridPoints) +
          " grid points)\n";
  return text;
}

// A set of several, measured over a band: "zeroPhase, exact taps: deviation from 1 ...".
std::string BandComment(const std::string& label, const MeasuredGain& m) {
  return " * " + label + ": deviation from 1 " + DoubleText(static_cast<double>(*m.passbandDeviation)) + " (" +
         DoubleText(static_cast<double>(*m.passRippleDb)) + " dB peak to peak), peakGain " +
         DoubleText(static_cast<double>(m.peakGain)) + " at " + DoubleText(static_cast<double>(m.peakFrequency)) +
         " fs\n";
}

// " * quantisation cost: passbandDeviation exact X, quantised Y, ratio +Z dB".
std::string CostComment(const std::string& label, const std::string& deviation, const PreparedSet& set) {
  // Needs a quantised set whose two measurements both cover a passband. The ratio is taken from
  // the f80 values; the casts to double serve the printing alone.
  const f80 exact = *set.measured.passbandDeviation, quantised = *set.quantizedMeasured->passbandDeviation;
  return " * " + label + ": " + deviation + " exact " + DoubleText(static_cast<double>(exact)) + ", quantised " +
         DoubleText(static_cast<double>(quantised)) + ", ratio " + SignedDb(DeviationRatioDb(exact, quantised)) +
         " dB\n";
}

// The source's notes on its figures, one line each: " * stopGain: ...".
std::string NotesComment(const ExportSource& source) {
  std::string t;
  // A string is taken as it is, since dump() would add quotes and escapes; any other value is
  // written as its json text. CommentSafe gets the whole line, so it covers the key too.
  for (const auto& [key, text] : source.notes.items())
    t += CommentSafe(" * " + key + ": " + (text.is_string() ? text.get<std::string>() : text.dump()) + "\n");
  return t;
}

// " * adders: 122 in a multiplierless transposed form (...); each integer's
// canonical signed digits beside it, most significant first."
std::string AddersComment(const PreparedSet& set, const std::string& label = "") {
  // `label` is empty for a single set and the set's name with ", " for several. The digits spoken
  // of are the ones HeaderText writes after each integer: 7, as 8 - 1, has the digits + 0 0 -.
  return " * " + label + "adders: " + AddersText(CountAdders(set.quantized->taps)) +
         ";\n *   each integer's canonical signed digits (+ 0 -) beside it, most significant first.\n";
}

std::string IntegerLiteral(std::int64_t value, int bits) {
  // Plain decimals do up to 32 bits, even for -2147483648: C gives 2147483648 a wider type, and
  // the negated value fits int32_t again.
  if (bits <= 32) return std::to_string(value);
  // -2^63 has no literal of its own: its magnitude is no int64_t.
  if (value == INT64_MIN) return "INT64_MIN";
  // The macro gives the constant a type of at least 64 bits; it comes from stdint.h, which
  // HeaderText includes for quantised taps.
  return "INT64_C(" + std::to_string(value) + ")";
}

const char* IntegerType(int bits) {
  // The narrowest standard type that holds the word: 12 bits go into int16_t, 33 into int64_t. The
  // step at 32 matches the one in IntegerLiteral.
  return bits <= 8 ? "int8_t" : bits <= 16 ? "int16_t" : bits <= 32 ? "int32_t" : "int64_t";
}

std::string ArrayName(const PreparedExport& p, const PreparedSet& set) {
  // With p.name "taps", the set "shift90" becomes taps_shift90. The macros (_LENGTH, _BITS, _FRAC)
  // keep the bare name, as the sets share them.
  return set.name.empty() ? p.name : p.name + "_" + set.name;
}

std::string SingleComment(const PreparedExport& p) {
  // The comment opened here is left open; HeaderText appends its end. SetsComment does the same.
  const PreparedSet& set = p.sets.front();
  const std::string& name = p.name;
  std::string t = "/* " + name + ": the " + std::to_string(set.taps.size()) + " taps of a " +
                  (set.phase == CoefPhase::Shift90 ? "90-degree" : "zero-phase") +
                  " filter, in convolution order,\n * written by " + p.source.program + " " + p.source.version +
                  ".\n";
  t += CommentSafe(" * inputs: " + p.source.inputs.dump(-1, ' ', true) + "\n");
  t += CommentSafe(" * normalised: " + p.source.normalised.dump(-1, ' ', true) + "\n");
  t += CommentSafe(" * figures: " + p.source.figures.dump(-1, ' ', true) + "\n");
  t += NotesComment(p.source);
  t += MeasuredComment("exact taps", set.measured);
  if (set.quantized) {
    t += MeasuredComment("quantised taps (" + std::to_string(set.quantized->bits) + " bits)", *set.quantizedMeasured);
    // CostComment dereferences the deviations, which a design without a passband doesn't have.
    if (set.measured.passbandDeviation) t += CostComment("quantisation cost", "passbandDeviation", set);
    if (p.minBits) t += " * word length: the smallest meeting passbandDeviation <= " + DoubleText(static_cast<double>(p.minBits->target)) + ", " + MinBitsText(*p.minBits) + "\n";
    if (set.optimised) t += " * optimised integers: passbandDeviation " + OptimisedText(*set.optimised) + "\n";
    // To get a tap back, divide by 2^FRAC: with FRAC 15, the integer 8192 stands for 0.25.
    t += " * " + name + "[n] is the tap times 2^" + name + "_FRAC, a " + std::to_string(set.quantized->bits) +
         "-bit two's complement integer; " + std::to_string(set.quantized->saturated.size()) + " taps saturated.\n";
    t += AddersComment(set);
  } else {
    // The macro and the _ld suffix must match what HeaderText writes around the long double
    // arrays.
    t += " * Define " + name + "_LONG_DOUBLE before including this file for " + name +
         "_ld, the same taps\n * as long double (21 digits: the 80-bit values the design computed).\n";
  }
  return t;
}

std::string SetsComment(const PreparedExport& p) {
  const std::string& name = p.name;
  const PreparedSet& first = p.sets.front();
  std::string t = "/* " + name + ": " + CommentSafe(p.source.title) + " " + p.source.version + ",\n * " +
                  std::to_string(first.taps.size()) +
                  " taps each in convolution order, y[i] = sum of tap[m] * x[i - m].\n * ";
  // Builds one sentence over the sets, with "is" in the first part only: "taps_zeroPhase (u) is
  // symmetric, taps_shift90 (v) antisymmetric".
  for (std::size_t s = 0; s < p.sets.size(); ++s) {
    const PreparedSet& set = p.sets[s];
    t += (s == 0 ? "" : ", ") + ArrayName(p, set) + " (" + set.column + ") " + (s == 0 ? "is " : "") +
         (set.phase == CoefPhase::Zero ? "symmetric" : "antisymmetric");
  }
  t += (p.source.relation.empty() ? "" : "; " + CommentSafe(p.source.relation)) + ".\n";
  if (p.source.passband)
    t += " * measured over " + Figure(p.source.passband->low) + " ... " + Figure(p.source.passband->high) + " fs:\n";
  for (const PreparedSet& set : p.sets) t += BandComment(set.name + ", exact taps", set.measured);
  // The first set answers for all of them: the loops below dereference `quantized` in every set,
  // so either all are quantised or none.
  if (first.quantized) {
    std::size_t saturated = 0;
    for (const PreparedSet& set : p.sets) {
      t += BandComment(set.name + ", " + std::to_string(set.quantized->bits) + " bits", *set.quantizedMeasured);
      saturated += set.quantized->saturated.size();
    }
    for (const PreparedSet& set : p.sets) t += CostComment(set.name + ", quantisation cost", "deviation", set);
    if (p.minBits) t += " * word length: the smallest meeting deviation <= " + DoubleText(static_cast<double>(p.minBits->target)) + " in every set, " + MinBitsText(*p.minBits) + "\n";
    for (const PreparedSet& set : p.sets)
      if (set.optimised) t += " * " + set.name + ", optimised integers: deviation " + OptimisedText(*set.optimised) + "\n";
    // One _BITS and one _FRAC describe every array, which holds because the sets share a word
    // length and a scale. The saturated count is the sum over the sets.
    t += " * Each tap is its value times 2^" + name + "_FRAC, a " + std::to_string(first.quantized->bits) +
         "-bit two's complement integer; " + std::to_string(saturated) + " taps saturated.\n";
    for (const PreparedSet& set : p.sets) t += AddersComment(set, set.name + ", ");
  } else {
    t += " * Define " + name + "_LONG_DOUBLE before including this file for ";
    // Joins the names with commas and puts "and" before the last, where the line also breaks and
    // so needs a new " * ".
    for (std::size_t s = 0; s < p.sets.size(); ++s)
      t += (s == 0 ? "" : s + 1 == p.sets.size() ? " and\n * " : ", ") + ArrayName(p, p.sets[s]) + "_ld";
    t += ", the same taps as long double (21 digits: the 80-bit values).\n";
  }
  return t;
}

}  // namespace

// Puts the text together in file order: the comment, the include guard, the macros, then the
// arrays. Quantised taps replace the floating-point arrays, so a header holds either integers or
// the double and long double forms.
std::string HeaderText(const PreparedExport& p) {
  const std::string& name = p.name;
  // The guard comes from the export name, so headers of different names can be included together,
  // while a second one of the same name is skipped.
  const std::string guard = name + "_H_INCLUDED";
  const PreparedSet& first = p.sets.front();
  std::string t = Single(p) ? SingleComment(p) : SetsComment(p);
  t += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
  if (first.quantized) t += "#include <stdint.h>\n\n";
  // The length of the first set sizes every array, so all sets must have equally many taps.
  t += "#define " + name + "_LENGTH " + std::to_string(first.taps.size()) + "\n";
  // form 0: double, 1: long double, 2: the quantised integers.
  const auto arrays = [&](const std::string& type, const std::string& suffix, int form) {
    std::string a;
    for (std::size_t s = 0; s < p.sets.size(); ++s) {
      const PreparedSet& set = p.sets[s];
      a += std::string(s == 0 ? "" : "\n") + "static const " + type + " " + ArrayName(p, set) + suffix + "[" + name +
           "_LENGTH] = {\n";
      for (std::size_t n = 0; n < set.taps.size(); ++n) {
        a += "    ";
        if (form == 0) a += DoubleText(static_cast<double>(set.taps[n]));
        // Without the L suffix a C compiler would read a decimal constant as double and lose the
        // extra digits.
        if (form == 1) a += ExtendedText(set.taps[n]) + "L";
        // Indexed by the exact taps' count, so the integers must match them one for one.
        if (form == 2) a += IntegerLiteral(set.quantized->taps[n], set.quantized->bits);
        a += ",";
        if (form == 2) a += " /* " + CsdText(set.quantized->taps[n]) + " */";
        a += "\n";
      }
      a += "};\n";
    }
    return a;
  };
  if (first.quantized) {
    t += "#define " + name + "_BITS " + std::to_string(first.quantized->bits) + "\n";
    t += "#define " + name + "_FRAC " + std::to_string(first.quantized->frac) + "\n\n";
    t += arrays(IntegerType(first.quantized->bits), "", 2);
  } else {
    t += "\n" + arrays("double", "", 0);
    // The user's macro must be defined before the first inclusion: the guard skips the whole body
    // on a later one.
    t += "\n#ifdef " + name + "_LONG_DOUBLE\n" + arrays("long double", "_ld", 1) + "#endif\n";
  }
  t += "\n#endif /* " + guard + " */\n";
  return t;
}

}  // namespace kit::exportparts
