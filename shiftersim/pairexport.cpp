/*
 * Exports the built-in filter pair as txt, csv, json or a C header, both filters in one file.
 * PreparePairExport comes first: it cuts the full taps into half lists, settles one quantiser
 * scale for both and has the export library prepare and measure each half. The resulting
 * PreparedPair is then only read: PairExportText turns it into text, WritePairExport puts that
 * text on disk, and PairMeasuredSummary lists the measured gains. The writers take the printed
 * length, bits and fraction from the zero-phase half, so they rely on both halves being prepared
 * alike.
 */
#include "shiftersim/pairexport.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "common/coeffile.h"
#include "common/textfile.h"
#include "shiftersim/core.h"

namespace shiftersim {
namespace {

using Json = nlohmann::ordered_json;
using kit::ExportFormat;
using kit::PreparedExport;

// The phase travels with the entries because it decides the mirroring: around the centre, taps 34
// and 35 are equal in the zero-phase filter but opposite in sign in the 90-degree one.
struct Half {
  common::CoefPhase phase;
  std::vector<common::CoefEntry> entries;
};

// The list a design would hand on: the taps from the centre outwards, which
// the export library mirrors back into the same 70 taps.
Half HalfOf(const std::vector<f80>& taps, common::CoefPhase phase) {
  Half half{phase, {}};
  // Of 70 taps, indexes 35 to 69 are kept, so the list has 35 entries and starts just right of the
  // centre.
  for (std::size_t n = taps.size() / 2; n < taps.size(); ++n) half.entries.push_back({taps[n], false});
  return half;
}

PreparedExport PrepareOne(const Half& half, const std::string& version, const std::string& name,
                          const std::optional<kit::QuantizeSpec>& quantize, const common::Evaluation& evaluation) {
  kit::ExportSource source;
  source.program = kProgramName;
  source.version = version;
  source.record = {2 * kHalfLength - 1, half.phase, common::CoefCharacter::LPF, half.entries};
  source.passband = kMeasuredBand;
  return kit::PrepareExport(source, {name, quantize, evaluation});
}

// Six digits are for reading only, so the band edge 0.02L prints as "0.02" and not with the tail
// of its binary value.
std::string Figure(f80 value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                           std::chars_format::general, 6).ptr);
}

// Both passband figures are read without a test and must be present; PrepareOne gives the library
// a passband for each half. The casts to double are needed because the json type holds no wider
// real.
Json MeasuredJson(const kit::MeasuredGain& m) {
  Json j = Json::object();
  j["gridPoints"] = m.gridPoints;
  j["passbandDeviation"] = static_cast<double>(*m.passbandDeviation);
  j["passRippleDb"] = static_cast<double>(*m.passRippleDb);
  j["peakGain"] = static_cast<double>(m.peakGain);
  j["peakFrequency"] = static_cast<double>(m.peakFrequency);
  return j;
}

// The spaces continue the layout of dump(2): "taps" sits at two, its "zeroPhase" and "shift90" at
// four, so the numbers go at six and the closing bracket back at four.
std::string TapArray(const std::vector<f80>& taps) {
  std::string text = "[";
  for (std::size_t n = 0; n < taps.size(); ++n) text += (n == 0 ? "\n      " : ",\n      ") + kit::ExtendedText(taps[n]);
  return text + "\n    ]";
}

// nlohmann's json holds doubles; the exact taps need 21 digits, so they go
// in as our own number texts in place of placeholders found nowhere else.
std::string JsonText(const PreparedPair& p) {
  Json j = Json::object();
  j["program"] = kProgramName;
  j["version"] = p.zeroPhase.source.version;
  j["name"] = p.name;
  j["inputs"] = Json::object();  // the pair is built in: nothing is typed
  j["normalised"] = {{"order", 2 * kHalfLength - 1}, {"fsample", 1}, {"type", "zero-phase / 90-degree pair"}};
  j["length"] = p.zeroPhase.taps.size();
  // The nulls reserve the places of both lists: an ordered_json keeps keys in order of insertion,
  // and assigning to them later changes the value but not the position.
  j["taps"] = {{"zeroPhase", nullptr}, {"shift90", nullptr}};
  j["figures"] = Json::object();
  j["measured"] = {{"band", {static_cast<double>(kMeasuredBand.low), static_cast<double>(kMeasuredBand.high)}},
                   {"zeroPhase", MeasuredJson(p.zeroPhase.measured)},
                   {"shift90", MeasuredJson(p.shift90.measured)}};
  // Both halves are prepared from one spec, so the zero-phase half answers for the pair here, and
  // its bits and frac hold for both lists.
  if (p.zeroPhase.quantized) {
    const auto& qu = *p.zeroPhase.quantized;
    const auto& qv = *p.shift90.quantized;
    Json q = Json::object();
    q["bits"] = qu.bits;
    q["frac"] = qu.frac;
    q["fracChosen"] = qu.fracChosen;
    q["taps"] = {{"zeroPhase", qu.taps}, {"shift90", qv.taps}};
    q["saturated"] = {{"zeroPhase", qu.saturated}, {"shift90", qv.saturated}};
    q["measured"] = {{"zeroPhase", MeasuredJson(*p.zeroPhase.quantizedMeasured)},
                     {"shift90", MeasuredJson(*p.shift90.quantizedMeasured)}};
    j["quantized"] = q;
  }
  // The mark grows until the document does not contain it. Should the version text hold "@taps@",
  // the mark becomes "@taps@@", and the replacement below cannot hit that text. This must come
  // before the marks themselves are put in.
  std::string mark = "@taps@";
  while (j.dump(2).find(mark) != std::string::npos) mark += '@';
  j["taps"]["zeroPhase"] = mark + "u";
  j["taps"]["shift90"] = mark + "v";
  std::string text = j.dump(2);
  // Each key is searched for in the current text, since the first list has already moved
  // everything behind it. The quotes are replaced too, which turns a json string into an array.
  for (const auto& [key, taps] : {std::pair{mark + "u", &p.zeroPhase.taps}, std::pair{mark + "v", &p.shift90.taps}}) {
    const std::string quoted = '"' + key + '"';
    text.replace(text.find(quoted), quoted.size(), TapArray(*taps));
  }
  return text + "\n";
}

// Quantised taps print as their integers, exact ones with all their digits; the txt and csv
// layouts are the same for both.
std::string TapText(const PreparedExport& p, std::size_t n) {
  return p.quantized ? std::to_string(p.quantized->taps[n]) : kit::ExtendedText(p.taps[n]);
}

// A csv row is "n,u,v" under a header; a txt row is "u v" without header or index. One loop serves
// both filters because they have equal lengths.
std::string Columns(const PreparedPair& p, bool csv) {
  std::string text = csv ? "n,u,v\n" : "";
  for (std::size_t n = 0; n < p.zeroPhase.taps.size(); ++n) {
    if (csv) text += std::to_string(n) + ",";
    text += TapText(p.zeroPhase, n) + (csv ? "," : " ") + TapText(p.shift90, n) + "\n";
  }
  return text;
}

// The leading " * " keeps the line inside the comment block that HeaderText has open. As in
// MeasuredJson, both passband figures must be present.
std::string MeasuredComment(const std::string& label, const kit::MeasuredGain& m) {
  return " * " + label + ": deviation from 1 " + kit::DoubleText(static_cast<double>(*m.passbandDeviation)) +
         " (" + kit::DoubleText(static_cast<double>(*m.passRippleDb)) + " dB), peakGain " +
         kit::DoubleText(static_cast<double>(m.peakGain)) + " at " +
         kit::DoubleText(static_cast<double>(m.peakFrequency)) + " fs\n";
}

// The narrowest exact-width type that holds the value: 12 bits need int16_t, 33 bits already
// int64_t.
const char* IntegerType(int bits) {
  return bits <= 8 ? "int8_t" : bits <= 16 ? "int16_t" : bits <= 32 ? "int32_t" : "int64_t";
}

std::string IntegerLiteral(std::int64_t value, int bits) {
  // Up to 32 bits plain digits are enough; wider values go through INT64_C, which gives the
  // constant a 64-bit type.
  if (bits <= 32) return std::to_string(value);
  if (value == INT64_MIN) return "INT64_MIN";  // its magnitude is no int64_t literal
  return "INT64_C(" + std::to_string(value) + ")";
}

// The text is built strictly from top to bottom: the comment block, the include guard, the macros,
// then the arrays. All names the header defines begin with `name`, so that it must be usable as
// the start of a C identifier.
std::string HeaderText(const PreparedPair& p) {
  const std::string& name = p.name;
  const std::string guard = name + "_H_INCLUDED";
  const std::size_t length = p.zeroPhase.taps.size();
  const bool quantized = p.zeroPhase.quantized.has_value();
  const std::string band = Figure(kMeasuredBand.low) + " ... " + Figure(kMeasuredBand.high) + " fs";
  std::string t = "/* " + name + ": the built-in phase shifter pair of " + kProgramName + " " +
                  p.zeroPhase.source.version + ",\n * " + std::to_string(length) +
                  " taps each in convolution order, y[i] = sum of tap[m] * x[i - m].\n * " + name +
                  "_zeroPhase (u) is symmetric, " + name + "_shift90 (v) antisymmetric; v lags u by 90 degrees.\n";
  t += " * measured over " + band + ":\n";
  t += MeasuredComment("zeroPhase, exact taps", p.zeroPhase.measured);
  t += MeasuredComment("shift90, exact taps", p.shift90.measured);
  if (quantized) {
    const auto& q = *p.zeroPhase.quantized;
    t += MeasuredComment("zeroPhase, " + std::to_string(q.bits) + " bits", *p.zeroPhase.quantizedMeasured);
    t += MeasuredComment("shift90, " + std::to_string(q.bits) + " bits", *p.shift90.quantizedMeasured);
    t += " * Each tap is its value times 2^" + name + "_FRAC, a " + std::to_string(q.bits) +
         "-bit two's complement integer; " +
         std::to_string(q.saturated.size() + p.shift90.quantized->saturated.size()) + " taps saturated.\n";
  } else {
    t += " * Define " + name + "_LONG_DOUBLE before including this file for " + name + "_zeroPhase_ld and\n * " +
         name + "_shift90_ld, the same taps as long double (21 digits: the 80-bit values).\n";
  }
  // The comment block ends here; measured lines added after this point would land in the C code.
  t += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
  if (quantized) t += "#include <stdint.h>\n\n";
  t += "#define " + name + "_LENGTH " + std::to_string(length) + "\n";
  // `form` selects the literal: 0 a double, 1 a long double with its L suffix, 2 an integer. Form
  // 2 reads f.quantized and may be asked for only in the quantised branch. The comma after the
  // last element is valid in a C initialiser.
  const auto array = [&](const std::string& type, const std::string& suffix, const PreparedExport& f, int form) {
    std::string a = "static const " + type + " " + name + suffix + "[" + name + "_LENGTH] = {\n";
    for (std::size_t n = 0; n < length; ++n) {
      a += "    ";
      if (form == 0) a += kit::DoubleText(static_cast<double>(f.taps[n]));
      if (form == 1) a += kit::ExtendedText(f.taps[n]) + "L";
      if (form == 2) a += IntegerLiteral(f.quantized->taps[n], f.quantized->bits);
      a += ",\n";
    }
    return a + "};\n";
  };
  if (quantized) {
    const auto& q = *p.zeroPhase.quantized;
    t += "#define " + name + "_BITS " + std::to_string(q.bits) + "\n";
    t += "#define " + name + "_FRAC " + std::to_string(q.frac) + "\n\n";
    t += array(IntegerType(q.bits), "_zeroPhase", p.zeroPhase, 2) + "\n";
    t += array(IntegerType(q.bits), "_shift90", p.shift90, 2);
  } else {
    t += "\n" + array("double", "_zeroPhase", p.zeroPhase, 0) + "\n" + array("double", "_shift90", p.shift90, 0);
    // An includer that does not define the macro compiles the double arrays alone.
    t += "\n#ifdef " + name + "_LONG_DOUBLE\n" + array("long double", "_zeroPhase_ld", p.zeroPhase, 1) + "\n" +
         array("long double", "_shift90_ld", p.shift90, 1) + "#endif\n";
  }
  return t + "\n#endif /* " + guard + " */\n";
}

}  // namespace

// PairExportText calls this as well, so a refused format also stops there, before any text is
// built.
void CheckPairFormat(ExportFormat format) {
  if (format == ExportFormat::Coe || format == ExportFormat::Mif)
    throw kit::ExportUsageError(
        "coe and mif files hold one filter and drevanta's pair has two: export it as txt, csv, json or h");
}

PreparedPair PreparePairExport(const std::string& version, const PairExportOptions& options) {
  const TapPair taps = BuiltInTaps();
  const Half u = HalfOf(taps.zeroPhase, common::CoefPhase::Zero);
  const Half v = HalfOf(taps.shift90, common::CoefPhase::Shift90);
  // An empty name falls back to the program's own, and the check then covers whichever name is
  // used.
  const std::string name = options.name.empty() ? kProgramName : options.name;
  kit::CheckExportName(name);

  std::optional<kit::QuantizeSpec> spec = options.quantize;
  // With no fraction given, each filter is quantised once on its own to learn the fraction it
  // would get, and both then use the smaller. If they come to 15 and 14, both take 14: one scale
  // keeps the gains of u and v comparable, and taps that fit at 15 also fit at 14, where they are
  // half as large.
  const bool chosen = spec && !spec->frac;
  if (chosen) {
    spec->frac = std::min(kit::Quantize(taps.zeroPhase, u.phase, *spec).frac,
                          kit::Quantize(taps.shift90, v.phase, *spec).frac);
  }
  PreparedPair pair{name, PrepareOne(u, version, name, spec, options.evaluation),
                    PrepareOne(v, version, name, spec, options.evaluation)};
  // PrepareOne received an explicit fraction, so the fact that it was chosen here and not by the
  // caller has to be recorded afterwards, on both halves.
  if (chosen) pair.zeroPhase.quantized->fracChosen = pair.shift90.quantized->fracChosen = true;
  return pair;
}

std::string PairExportText(const PreparedPair& pair, ExportFormat format) {
  CheckPairFormat(format);
  switch (format) {
    case ExportFormat::Txt: return Columns(pair, false);
    case ExportFormat::Csv: return Columns(pair, true);
    case ExportFormat::Json: return JsonText(pair);
    case ExportFormat::Header: return HeaderText(pair);
    // Coe and mif have thrown above, so this is reached only by a format that neither the check
    // nor a case names.
    default: return {};
  }
}

void WritePairExport(const PreparedPair& pair, const kit::ExportTarget& target) {
  // The whole text is built before the file is touched: a format that is refused leaves an
  // existing file as it was.
  common::ReplaceFileContent(target.path, PairExportText(pair, target.format));
}

std::vector<std::string> PairMeasuredSummary(const PreparedPair& pair) {
  std::vector<std::string> lines{"measured over " + Figure(kMeasuredBand.low) + " ... " + Figure(kMeasuredBand.high) +
                                 " fs (deviation of the gain from 1):"};
  for (const auto& [label, p] : {std::pair{"zeroPhase", &pair.zeroPhase}, std::pair{"shift90", &pair.shift90}}) {
    std::vector<std::string> own = kit::MeasuredSummary(*p);
    for (std::string& line : own) {
      // The library speaks of a passband; the pair has none of its own.
      if (const auto at = line.find("passband deviation"); at != std::string::npos)
        line.replace(at, 18, "deviation");
      // The label goes in front of each line, because both filters produce the same kinds of lines
      // and could not be told apart in the joined list.
      lines.push_back(std::string(label) + ", " + line);
    }
  }
  return lines;
}

std::string PairCoefficientsText() {
  const TapPair taps = BuiltInTaps();
  std::string text;
  for (std::size_t n = 0; n < taps.zeroPhase.size(); ++n)
    text += kit::ExtendedText(taps.zeroPhase[n]) + " " + kit::ExtendedText(taps.shift90[n]) + "\n";
  return text;
}

}  // namespace shiftersim
