#include "kit/export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/textfile.h"

namespace kit {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<std::string_view, ExportFormat>, 6> kFormats = {{
    {"txt", ExportFormat::Txt},
    {"csv", ExportFormat::Csv},
    {"json", ExportFormat::Json},
    {"h", ExportFormat::Header},
    {"coe", ExportFormat::Coe},
    {"mif", ExportFormat::Mif},
}};

// C11 and C++20 keywords, and the alternative operator spellings of C++.
constexpr std::string_view kKeywords[] = {
    "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn",
    "_Static_assert", "_Thread_local", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand",
    "bitor", "bool", "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class",
    "compl", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
    "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double",
    "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend",
    "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "restrict", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
    "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "wchar_t", "while", "xor", "xor_eq", "main", "NULL"};

const char* PhaseWord(CoefPhase phase) { return phase == CoefPhase::Shift90 ? "shift90" : "zero"; }

std::string Figure(f80 value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 6).ptr;
  return std::string(buffer, end);
}

Json MeasuredJson(const MeasuredGain& m) {
  Json j = Json::object();
  j["gridPoints"] = m.gridPoints;
  if (m.passbandDeviation) {
    j["passbandDeviation"] = static_cast<double>(*m.passbandDeviation);
    j["passRippleDb"] = static_cast<double>(*m.passRippleDb);
  }
  j["peakGain"] = static_cast<double>(m.peakGain);
  j["peakFrequency"] = static_cast<double>(m.peakFrequency);
  return j;
}

// nlohmann's json keeps numbers as double (its long double variant prints
// through a format that does not take one), so the exact taps, which need 21
// digits, are written as number texts of our own in place of a placeholder
// string that occurs nowhere else in the document.
std::string JsonText(const PreparedExport& p) {
  Json j = Json::object();
  j["program"] = p.source.program;
  j["version"] = p.source.version;
  j["name"] = p.name;
  j["inputs"] = p.source.inputs;
  j["normalised"] = p.source.normalised;
  j["phase"] = PhaseWord(p.source.record.phase);
  j["length"] = p.taps.size();
  j["taps"] = nullptr;
  j["figures"] = p.source.figures;
  j["measured"] = MeasuredJson(p.measured);
  if (p.quantized) {
    Json q = Json::object();
    q["bits"] = p.quantized->bits;
    q["frac"] = p.quantized->frac;
    q["fracChosen"] = p.quantized->fracChosen;
    q["taps"] = p.quantized->taps;
    q["saturated"] = p.quantized->saturated;
    q["measured"] = MeasuredJson(*p.quantizedMeasured);
    j["quantized"] = q;
  }
  std::string placeholder = "@taps@";
  while (j.dump(2).find(placeholder) != std::string::npos) placeholder += '@';
  j["taps"] = placeholder;
  std::string text = j.dump(2);

  std::string taps = "[";
  for (std::size_t n = 0; n < p.taps.size(); ++n) {
    taps += n == 0 ? "\n    " : ",\n    ";
    taps += ExtendedText(p.taps[n]);
  }
  taps += p.taps.empty() ? "]" : "\n  ]";
  const std::string quoted = '"' + placeholder + '"';
  text.replace(text.find(quoted), quoted.size(), taps);
  return text + "\n";
}

std::string TapLines(const PreparedExport& p, bool numbered) {
  std::string text = numbered ? "n,h\n" : "";
  for (std::size_t n = 0; n < p.taps.size(); ++n) {
    if (numbered) text += std::to_string(n) + ",";
    text += p.quantized ? std::to_string(p.quantized->taps[n]) : ExtendedText(p.taps[n]);
    text += "\n";
  }
  return text;
}

// A comment may hold anything but its own end.
std::string CommentSafe(std::string text) {
  for (std::size_t at; (at = text.find("*/")) != std::string::npos;) text.replace(at, 2, "* /");
  return text;
}

std::string MeasuredComment(const char* label, const MeasuredGain& m) {
  std::string text = std::string(" * measured, ") + label + ":";
  if (m.passbandDeviation)
    text += " passbandDeviation " + DoubleText(static_cast<double>(*m.passbandDeviation)) + ", passRippleDb " +
            DoubleText(static_cast<double>(*m.passRippleDb)) + ",";
  text += " peakGain " + DoubleText(static_cast<double>(m.peakGain)) + " at " +
          DoubleText(static_cast<double>(m.peakFrequency)) + " fs (" + std::to_string(m.gridPoints) +
          " grid points)\n";
  return text;
}

std::string IntegerLiteral(std::int64_t value, int bits) {
  if (bits <= 32) return std::to_string(value);
  // -2^63 has no literal of its own: its magnitude is no int64_t.
  if (value == INT64_MIN) return "INT64_MIN";
  return "INT64_C(" + std::to_string(value) + ")";
}

const char* IntegerType(int bits) {
  return bits <= 8 ? "int8_t" : bits <= 16 ? "int16_t" : bits <= 32 ? "int32_t" : "int64_t";
}

std::string HeaderText(const PreparedExport& p) {
  const std::string& name = p.name;
  const std::string guard = name + "_H_INCLUDED";
  std::string t = "/* " + name + ": the " + std::to_string(p.taps.size()) + " taps of a " +
                  (p.source.record.phase == CoefPhase::Shift90 ? "90-degree" : "zero-phase") +
                  " filter, in convolution order,\n * written by " + p.source.program + " " +
                  p.source.version + ".\n";
  t += CommentSafe(" * inputs: " + p.source.inputs.dump(-1, ' ', true) + "\n");
  t += CommentSafe(" * normalised: " + p.source.normalised.dump(-1, ' ', true) + "\n");
  t += CommentSafe(" * figures: " + p.source.figures.dump(-1, ' ', true) + "\n");
  t += MeasuredComment("exact taps", p.measured);
  if (p.quantized) {
    t += MeasuredComment(("quantised taps (" + std::to_string(p.quantized->bits) + " bits)").c_str(),
                         *p.quantizedMeasured);
    t += " * " + name + "[n] is the tap times 2^" + name + "_FRAC, a " + std::to_string(p.quantized->bits) +
         "-bit two's complement integer; " + std::to_string(p.quantized->saturated.size()) +
         " taps saturated.\n";
  } else {
    t += " * Define " + name + "_LONG_DOUBLE before including this file for " + name +
         "_ld, the same taps\n * as long double (21 digits: the 80-bit values the design computed).\n";
  }
  t += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
  if (p.quantized) t += "#include <stdint.h>\n\n";
  t += "#define " + name + "_LENGTH " + std::to_string(p.taps.size()) + "\n";
  if (p.quantized) {
    t += "#define " + name + "_BITS " + std::to_string(p.quantized->bits) + "\n";
    t += "#define " + name + "_FRAC " + std::to_string(p.quantized->frac) + "\n\n";
    t += std::string("static const ") + IntegerType(p.quantized->bits) + " " + name + "[" + name + "_LENGTH] = {\n";
    for (std::int64_t q : p.quantized->taps) t += "    " + IntegerLiteral(q, p.quantized->bits) + ",\n";
    t += "};\n";
  } else {
    t += "\nstatic const double " + name + "[" + name + "_LENGTH] = {\n";
    for (f80 h : p.taps) t += "    " + DoubleText(static_cast<double>(h)) + ",\n";
    t += "};\n\n#ifdef " + name + "_LONG_DOUBLE\nstatic const long double " + name + "_ld[" + name +
         "_LENGTH] = {\n";
    for (f80 h : p.taps) t += "    " + ExtendedText(h) + "L,\n";
    t += "};\n#endif\n";
  }
  t += "\n#endif /* " + guard + " */\n";
  return t;
}

std::string WordNote(const PreparedExport& p) {
  return p.name + ": " + std::to_string(p.taps.size()) + " taps, " + std::to_string(p.quantized->bits) +
         "-bit two's complement, FRAC " + std::to_string(p.quantized->frac) + " (tap = value * 2^-" +
         std::to_string(p.quantized->frac) + "), " + std::to_string(p.quantized->saturated.size()) +
         " saturated";
}

std::string CoeText(const PreparedExport& p) {
  std::string t = "; " + WordNote(p) + "\nradix=10;\ncoefdata=\n";
  for (std::size_t n = 0; n < p.taps.size(); ++n)
    t += std::to_string(p.quantized->taps[n]) + (n + 1 < p.taps.size() ? ",\n" : ";\n");
  return t;
}

std::string MifText(const PreparedExport& p) {
  std::string t = "-- " + WordNote(p) + "\nWIDTH=" + std::to_string(p.quantized->bits) +
                  ";\nDEPTH=" + std::to_string(p.taps.size()) +
                  ";\n\nADDRESS_RADIX=UNS;\nDATA_RADIX=DEC;\n\nCONTENT BEGIN\n";
  for (std::size_t n = 0; n < p.taps.size(); ++n)
    t += "    " + std::to_string(n) + " : " + std::to_string(p.quantized->taps[n]) + ";\n";
  return t + "END;\n";
}

}  // namespace

ExportTarget ParseExportTarget(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view word = text.substr(0, colon);
  for (const auto& [name, format] : kFormats)
    if (word == name) {
      if (colon == std::string_view::npos || colon + 1 == text.size()) break;
      return {format, std::string(text.substr(colon + 1))};
    }
  throw ExportUsageError("--export \"" + std::string(text) +
                         "\": expected FORMAT:FILE with FORMAT txt, csv, json, h, coe or mif");
}

bool NeedsQuantizer(ExportFormat format) { return format == ExportFormat::Coe || format == ExportFormat::Mif; }

void CheckExportName(std::string_view name) {
  const auto fail = [&](const char* why) {
    throw ExportUsageError("--export-name \"" + std::string(name) + "\": " + why);
  };
  if (name.empty()) fail("the name is empty");
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) fail("a C identifier starts with a letter or '_'");
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) fail("a C identifier holds only letters, digits and '_'");
  if (name[0] == '_') fail("names with a leading '_' are reserved to the compiler");
  if (std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords)) fail("the name is a keyword of C or C++");
}

PreparedExport PrepareExport(const ExportSource& source, const ExportOptions& options) {
  PreparedExport p;
  p.name = options.name.empty() ? source.program : options.name;
  CheckExportName(p.name);
  p.source = source;
  p.source.record.entries = {};  // borrowed from the caller
  p.taps = FullTaps(source.record);
  p.measured = MeasureGain(p.taps, source.record.phase, source.passband, options.evaluation);
  if (options.quantize) {
    p.quantized = Quantize(p.taps, source.record.phase, *options.quantize);
    p.quantizedMeasured = MeasureGain(ScaledBack(*p.quantized), source.record.phase, source.passband, options.evaluation);
  }
  return p;
}

std::string ExportText(const PreparedExport& p, ExportFormat format) {
  if (NeedsQuantizer(format) && !p.quantized)
    throw ExportUsageError("coe and mif exports hold integer taps: give --quantize BITS[:FRAC] too");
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
  common::ReplaceFileContent(target.path, ExportText(prepared, target.format));
}

std::vector<std::string> MeasuredSummary(const PreparedExport& p) {
  const auto line = [](const std::string& label, const MeasuredGain& m) {
    std::string text = label + ":";
    if (m.passbandDeviation)
      text += " passband deviation " + Figure(*m.passbandDeviation) + " (" + Figure(*m.passRippleDb) + " dB),";
    return text + " peak gain " + Figure(m.peakGain) + " at " + Figure(m.peakFrequency) + " fs";
  };
  std::vector<std::string> lines{line("measured, exact taps", p.measured)};
  if (p.quantized) {
    const QuantizedTaps& q = *p.quantized;
    lines.push_back(line("measured, " + std::to_string(q.bits) + " bits, FRAC " + std::to_string(q.frac) +
                             (q.fracChosen ? " (largest that fits)" : ""),
                         *p.quantizedMeasured));
    // The growth side by side with both figures, so that what the word length
    // costs reads at once: "exact 0.000642866, 16-bit 0.000719795 (+12 %)".
    if (p.measured.passbandDeviation && *p.measured.passbandDeviation > 0) {
      const f80 exact = *p.measured.passbandDeviation, rounded = *p.quantizedMeasured->passbandDeviation;
      char growth[32];
      const f80 percent = (rounded / exact - 1) * 100;
      const auto end = std::to_chars(growth, growth + sizeof growth, static_cast<double>(percent),
                                     std::chars_format::general, 3).ptr;
      lines.push_back("quantisation: passband deviation exact " + Figure(exact) + ", " + std::to_string(q.bits) +
                      "-bit " + Figure(rounded) + " (" + (percent >= 0 ? "+" : "") + std::string(growth, end) +
                      " %)");
    }
    std::string saturated = std::to_string(q.saturated.size()) + " taps saturated";
    for (std::size_t i = 0; i < q.saturated.size() && i < 8; ++i)
      saturated += (i == 0 ? ": " : ", ") + std::to_string(q.saturated[i]);
    if (q.saturated.size() > 8) saturated += ", ...";
    lines.push_back(saturated);
  }
  return lines;
}

std::string DoubleText(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr);
}

std::string ExtendedText(f80 value) {
  char buffer[80];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 21).ptr);
}

}  // namespace kit
