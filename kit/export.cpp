#include "kit/export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/errors.h"
#include "common/outputs.h"
#include "common/quoted.h"
#include "common/textfile.h"
#include "kit/csd.h"
#include "kit/messages.h"

namespace kit {

namespace {

using common::Message;
using common::MessageArg;
using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<std::string_view, ExportFormat>, 6> kFormats = {{
    {"txt", ExportFormat::Txt},
    {"csv", ExportFormat::Csv},
    {"json", ExportFormat::Json},
    {"h", ExportFormat::Header},
    {"coe", ExportFormat::Coe},
    {"mif", ExportFormat::Mif},
}};

// Names a header's array may not take, because a compiler that reads the
// header (C17, GNU C, C++20) would take them for something else: the
// keywords of C17 (with C23's), of GNU C and of C++20 with its alternative
// operator spellings, and the names <stdint.h> and <stddef.h> define (the
// header includes <stdint.h> for its integer arrays; C++ declares them in
// namespace std, which is refused on its own). Names with a leading '_' are refused
// as reserved before this list is consulted.
constexpr std::string_view kKeywords[] = {
    // C17 and C23
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
    "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "bool",
    "true", "false", "nullptr", "constexpr", "static_assert", "thread_local", "alignas", "alignof", "typeof",
    "typeof_unqual",
    // GNU C
    "asm",
    // C++20
    "and", "and_eq", "bitand", "bitor", "catch", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "consteval", "constinit", "const_cast", "co_await", "co_return", "co_yield", "decltype", "delete",
    "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "operator", "or", "or_eq", "private", "protected", "public", "reinterpret_cast", "requires", "static_cast",
    "template", "this", "throw", "try", "typeid", "typename", "using", "virtual", "wchar_t", "xor", "xor_eq",
    // The program's entry
    "main"};

// <stddef.h>
constexpr std::string_view kStddefNames[] = {"NULL", "offsetof", "size_t", "ptrdiff_t", "max_align_t", "nullptr_t",
                                             "unreachable", "wchar_t"};

// Macros the compilers define before the header is read, in their default
// (GNU) modes: the names without a leading '_' in the output of
// `gcc -dM -E - </dev/null` and `g++ -dM -E -x c++ - </dev/null` on Debian 12
// for x86-64. An array of such a name would be rewritten as "1".
constexpr std::string_view kPredefinedMacros[] = {"linux", "unix"};

// Takes `prefix` off the front of `name` when it is there.
bool Eat(std::string_view& name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  return true;
}

bool EatWidth(std::string_view& name) {
  return Eat(name, "8") || Eat(name, "16") || Eat(name, "32") || Eat(name, "64");
}

// The names of <stdint.h>: the types [u]int{,_least,_fast}N_t,
// [u]intptr_t and [u]intmax_t, and the macros of their limits, widths and
// constants ([U]INTN_MAX, INT_LEASTN_MIN, UINTMAX_C, ...), with the limits
// of the other types (SIZE_MAX, PTRDIFF_MIN, WCHAR_MAX, ...).
bool IsStdintName(std::string_view name) {
  std::string_view type = name;
  Eat(type, "u");
  if (Eat(type, "int")) {
    if (type == "ptr_t" || type == "max_t") return true;
    if (!Eat(type, "_least")) Eat(type, "_fast");
    if (EatWidth(type) && type == "_t") return true;
  }
  const auto limit = [](std::string_view rest) { return rest == "_MIN" || rest == "_MAX" || rest == "_WIDTH"; };
  std::string_view macro = name;
  for (std::string_view other : {"PTRDIFF", "SIZE", "SIG_ATOMIC", "WCHAR", "WINT"})
    if (Eat(macro, other)) return limit(macro);
  Eat(macro, "U");
  if (!Eat(macro, "INT")) return false;
  if (Eat(macro, "PTR")) return limit(macro);
  if (Eat(macro, "MAX")) return limit(macro) || macro == "_C";
  if (Eat(macro, "_LEAST") || Eat(macro, "_FAST")) return EatWidth(macro) && limit(macro);
  return EatWidth(macro) && (limit(macro) || macro == "_C");
}

// coe and mif hold one filter: an export of several sets cannot be one.
Message OneFilterMessage(const std::string& program, std::size_t setCount) {
  if (setCount == 2) return Message(msg::kOneFilterPair, {program});
  return Message(msg::kOneFilterSets, {program, std::to_string(setCount)});
}

Message NeedsQuantizeMessage() { return Message(msg::kNeedsWordLength, {"--quantize BITS[:FRAC]"}); }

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

bool Single(const PreparedExport& p) { return p.sets.size() == 1; }

// A ratio in dB with its sign, three significant digits: "+0.985", "-2.1".
std::string SignedDb(f80 db) {
  if (std::isinf(db)) return db > 0 ? "+inf" : "-inf";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(db), std::chars_format::general, 3).ptr;
  return (db >= 0 ? "+" : "") + std::string(buffer, end);
}

// The cost of quantising one set over its passband: the two deviations and
// their ratio (null when the exact deviation is 0 and the quantised one not).
Json CostJson(const PreparedSet& set) {
  const f80 exact = *set.measured.passbandDeviation, quantised = *set.quantizedMeasured->passbandDeviation;
  const f80 ratio = DeviationRatioDb(exact, quantised);
  Json j = Json::object();
  j["exactDeviation"] = static_cast<double>(exact);
  j["quantizedDeviation"] = static_cast<double>(quantised);
  j["ratioDb"] = std::isinf(ratio) ? Json(nullptr) : Json(static_cast<double>(ratio));
  return j;
}

Json AddersJson(const AdderCount& a) {
  Json j = Json::object();
  j["total"] = a.total;
  j["multiplierBlock"] = a.multiplier;
  j["structural"] = a.structural;
  j["oddMagnitudes"] = a.magnitudes;
  return j;
}

Json MinBitsJson(const WordLengthFound& m) {
  Json j = Json::object();
  j["target"] = static_cast<double>(m.target);
  j["bits"] = m.bits;
  j["deviation"] = static_cast<double>(m.deviation);
  j["smallerDeviation"] = m.smaller ? Json(static_cast<double>(*m.smaller)) : Json(nullptr);
  j["optimisedAt"] = m.optimisedAt;
  return j;
}

Json OptimisedJson(const OptimisedSet& o) {
  const f80 ratio = DeviationRatioDb(o.roundedDeviation, o.deviation);
  Json j = Json::object();
  j["roundedDeviation"] = static_cast<double>(o.roundedDeviation);
  j["optimisedDeviation"] = static_cast<double>(o.deviation);
  j["ratioDb"] = std::isinf(ratio) ? Json(nullptr) : Json(static_cast<double>(ratio));
  j["moves"] = o.moves;
  j["stopped"] = o.stopped;
  return j;
}

// "bits: 19 (deviation 4.1e-05, next smaller 18: 6.2e-05)".
std::string MinBitsText(const WordLengthFound& m) {
  return "bits: " + std::to_string(m.bits) + " (deviation " + Figure(m.deviation) + ", next smaller " +
         (m.smaller ? std::to_string(m.bits - 1) + ": " + Figure(*m.smaller) : std::string("none")) + ")";
}

// "rounded 3.81e-05, optimised 2.6e-05 (-3.3 dB), 41 steps of one LSB, converged".
std::string OptimisedText(const OptimisedSet& o) {
  return "rounded " + Figure(o.roundedDeviation) + ", optimised " + Figure(o.deviation) + " (" +
         SignedDb(DeviationRatioDb(o.roundedDeviation, o.deviation)) + " dB), " + std::to_string(o.moves) +
         " steps of one LSB, search " + o.stopped;
}

// "adders: 122 in a multiplierless transposed form (multiplier block 83 for
// 25 odd magnitudes, structural 39)".
std::string AddersText(const AdderCount& a) {
  return std::to_string(a.total) + " in a multiplierless transposed form (multiplier block " +
         std::to_string(a.multiplier) + " for " + std::to_string(a.magnitudes) + " odd magnitudes, structural " +
         std::to_string(a.structural) + ")";
}

// A value of the sets: the value itself for one set, an object keyed by the
// set names for several.
template <typename F>
Json PerSet(const PreparedExport& p, F value) {
  if (Single(p)) return value(p.sets.front());
  Json j = Json::object();
  for (const PreparedSet& set : p.sets) j[set.name] = value(set);
  return j;
}

std::string TapArray(const std::vector<f80>& taps, const std::string& indent) {
  std::string text = "[";
  for (std::size_t n = 0; n < taps.size(); ++n) {
    text += n == 0 ? "\n" + indent + "  " : ",\n" + indent + "  ";
    text += ExtendedText(taps[n]);
  }
  return text + (taps.empty() ? "]" : "\n" + indent + "]");
}

// nlohmann's json keeps numbers as double (its long double variant prints
// through a format that does not take one), so the exact taps, which need 21
// digits, are written as number texts of our own in place of placeholder
// strings that occur nowhere else in the document.
std::string JsonText(const PreparedExport& p) {
  const PreparedSet& first = p.sets.front();
  Json j = Json::object();
  j["formatVersion"] = kJsonFormatVersion;
  j["program"] = p.source.program;
  j["version"] = p.source.version;
  j["name"] = p.name;
  j["inputs"] = p.source.inputs;
  j["normalised"] = p.source.normalised;
  if (Single(p)) j["phase"] = PhaseWord(first.phase);
  j["length"] = first.taps.size();
  j["taps"] = PerSet(p, [](const PreparedSet&) { return Json(nullptr); });
  j["figures"] = p.source.figures;
  if (!p.source.notes.empty()) j["notes"] = p.source.notes;
  if (Single(p)) {
    j["measured"] = MeasuredJson(first.measured);
  } else {
    Json m = Json::object();
    if (p.source.measuredBand && p.source.passband)
      m["band"] = {static_cast<double>(p.source.passband->low), static_cast<double>(p.source.passband->high)};
    for (const PreparedSet& set : p.sets) m[set.name] = MeasuredJson(set.measured);
    j["measured"] = m;
  }
  if (first.quantized) {
    Json q = Json::object();
    q["bits"] = first.quantized->bits;
    q["frac"] = first.quantized->frac;
    q["fracChosen"] = first.quantized->fracChosen;
    q["taps"] = PerSet(p, [](const PreparedSet& set) { return Json(set.quantized->taps); });
    q["saturated"] = PerSet(p, [](const PreparedSet& set) { return Json(set.quantized->saturated); });
    q["measured"] = PerSet(p, [](const PreparedSet& set) { return MeasuredJson(*set.quantizedMeasured); });
    if (p.source.passband) q["cost"] = PerSet(p, CostJson);
    q["csd"] = PerSet(p, [](const PreparedSet& set) {
      Json digits = Json::array();
      for (std::int64_t v : set.quantized->taps) digits.push_back(CsdText(v));
      return digits;
    });
    q["adders"] = PerSet(p, [](const PreparedSet& set) { return AddersJson(CountAdders(set.quantized->taps)); });
    if (p.minBits) q["minBits"] = MinBitsJson(*p.minBits);
    if (first.optimised) q["optimised"] = PerSet(p, [](const PreparedSet& set) { return OptimisedJson(*set.optimised); });
    j["quantized"] = q;
  }
  std::string mark = "@taps@";
  while (j.dump(2).find(mark) != std::string::npos) mark += '@';
  if (Single(p)) {
    j["taps"] = mark;
  } else {
    for (const PreparedSet& set : p.sets) j["taps"][set.name] = mark + set.name;
  }
  std::string text = j.dump(2);
  for (const PreparedSet& set : p.sets) {
    const std::string quoted = '"' + mark + set.name + '"';
    text.replace(text.find(quoted), quoted.size(), TapArray(set.taps, Single(p) ? "  " : "    "));
  }
  return text + "\n";
}

std::string TapText(const PreparedSet& set, std::size_t n) {
  return set.quantized ? std::to_string(set.quantized->taps[n]) : ExtendedText(set.taps[n]);
}

// One line per tap, a column per set: "u v" in txt, "n,u,v" in csv; a
// quantised csv adds each integer's canonical signed digits ("n,h,csd",
// "n,u,v,u_csd,v_csd").
std::string TapLines(const PreparedExport& p, bool numbered) {
  const bool csd = numbered && p.sets.front().quantized;
  std::string text;
  if (numbered) {
    text = "n";
    for (const PreparedSet& set : p.sets) text += "," + set.column;
    if (csd)
      for (const PreparedSet& set : p.sets) text += Single(p) ? ",csd" : "," + set.column + "_csd";
    text += "\n";
  }
  for (std::size_t n = 0; n < p.sets.front().taps.size(); ++n) {
    if (numbered) text += std::to_string(n) + ",";
    for (std::size_t s = 0; s < p.sets.size(); ++s) text += (s == 0 ? "" : numbered ? "," : " ") + TapText(p.sets[s], n);
    if (csd)
      for (const PreparedSet& set : p.sets) text += "," + CsdText(set.quantized->taps[n]);
    text += "\n";
  }
  return text;
}

// A comment may hold anything but its own end.
std::string CommentSafe(std::string text) {
  for (std::size_t at; (at = text.find("*/")) != std::string::npos;) text.replace(at, 2, "* /");
  return text;
}

std::string MeasuredComment(const std::string& label, const MeasuredGain& m) {
  std::string text = " * measured, " + label + ":";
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
  const f80 exact = *set.measured.passbandDeviation, quantised = *set.quantizedMeasured->passbandDeviation;
  return " * " + label + ": " + deviation + " exact " + DoubleText(static_cast<double>(exact)) + ", quantised " +
         DoubleText(static_cast<double>(quantised)) + ", ratio " + SignedDb(DeviationRatioDb(exact, quantised)) +
         " dB\n";
}

// The source's notes on its figures, one line each: " * stopGain: ...".
std::string NotesComment(const ExportSource& source) {
  std::string t;
  for (const auto& [key, text] : source.notes.items())
    t += CommentSafe(" * " + key + ": " + (text.is_string() ? text.get<std::string>() : text.dump()) + "\n");
  return t;
}

// " * adders: 122 in a multiplierless transposed form (...); each integer's
// canonical signed digits beside it, most significant first."
std::string AddersComment(const PreparedSet& set, const std::string& label = "") {
  return " * " + label + "adders: " + AddersText(CountAdders(set.quantized->taps)) +
         ";\n *   each integer's canonical signed digits (+ 0 -) beside it, most significant first.\n";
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

std::string ArrayName(const PreparedExport& p, const PreparedSet& set) {
  return set.name.empty() ? p.name : p.name + "_" + set.name;
}

std::string SingleComment(const PreparedExport& p) {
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
    if (set.measured.passbandDeviation) t += CostComment("quantisation cost", "passbandDeviation", set);
    if (p.minBits) t += " * word length: the smallest meeting passbandDeviation <= " + DoubleText(static_cast<double>(p.minBits->target)) + ", " + MinBitsText(*p.minBits) + "\n";
    if (set.optimised) t += " * optimised integers: passbandDeviation " + OptimisedText(*set.optimised) + "\n";
    t += " * " + name + "[n] is the tap times 2^" + name + "_FRAC, a " + std::to_string(set.quantized->bits) +
         "-bit two's complement integer; " + std::to_string(set.quantized->saturated.size()) + " taps saturated.\n";
    t += AddersComment(set);
  } else {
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
  for (std::size_t s = 0; s < p.sets.size(); ++s) {
    const PreparedSet& set = p.sets[s];
    t += (s == 0 ? "" : ", ") + ArrayName(p, set) + " (" + set.column + ") " + (s == 0 ? "is " : "") +
         (set.phase == CoefPhase::Zero ? "symmetric" : "antisymmetric");
  }
  t += (p.source.relation.empty() ? "" : "; " + CommentSafe(p.source.relation)) + ".\n";
  if (p.source.passband)
    t += " * measured over " + Figure(p.source.passband->low) + " ... " + Figure(p.source.passband->high) + " fs:\n";
  for (const PreparedSet& set : p.sets) t += BandComment(set.name + ", exact taps", set.measured);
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
    t += " * Each tap is its value times 2^" + name + "_FRAC, a " + std::to_string(first.quantized->bits) +
         "-bit two's complement integer; " + std::to_string(saturated) + " taps saturated.\n";
    for (const PreparedSet& set : p.sets) t += AddersComment(set, set.name + ", ");
  } else {
    t += " * Define " + name + "_LONG_DOUBLE before including this file for ";
    for (std::size_t s = 0; s < p.sets.size(); ++s)
      t += (s == 0 ? "" : s + 1 == p.sets.size() ? " and\n * " : ", ") + ArrayName(p, p.sets[s]) + "_ld";
    t += ", the same taps as long double (21 digits: the 80-bit values).\n";
  }
  return t;
}

std::string HeaderText(const PreparedExport& p) {
  const std::string& name = p.name;
  const std::string guard = name + "_H_INCLUDED";
  const PreparedSet& first = p.sets.front();
  std::string t = Single(p) ? SingleComment(p) : SetsComment(p);
  t += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
  if (first.quantized) t += "#include <stdint.h>\n\n";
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
        if (form == 1) a += ExtendedText(set.taps[n]) + "L";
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
    t += "\n#ifdef " + name + "_LONG_DOUBLE\n" + arrays("long double", "_ld", 1) + "#endif\n";
  }
  t += "\n#endif /* " + guard + " */\n";
  return t;
}

std::string WordNote(const PreparedExport& p) {
  const PreparedSet& set = p.sets.front();
  return p.name + ": " + std::to_string(set.taps.size()) + " taps, " + std::to_string(set.quantized->bits) +
         "-bit two's complement, FRAC " + std::to_string(set.quantized->frac) + " (tap = value * 2^-" +
         std::to_string(set.quantized->frac) + "), " + std::to_string(set.quantized->saturated.size()) +
         " saturated";
}

std::string CoeText(const PreparedExport& p) {
  const PreparedSet& set = p.sets.front();
  std::string t = "; " + WordNote(p) + "\nradix=10;\ncoefdata=\n";
  for (std::size_t n = 0; n < set.taps.size(); ++n)
    t += std::to_string(set.quantized->taps[n]) + (n + 1 < set.taps.size() ? ",\n" : ";\n");
  return t;
}

std::string MifText(const PreparedExport& p) {
  const PreparedSet& set = p.sets.front();
  std::string t = "-- " + WordNote(p) + "\nWIDTH=" + std::to_string(set.quantized->bits) +
                  ";\nDEPTH=" + std::to_string(set.taps.size()) +
                  ";\n\nADDRESS_RADIX=UNS;\nDATA_RADIX=DEC;\n\nCONTENT BEGIN\n";
  for (std::size_t n = 0; n < set.taps.size(); ++n)
    t += "    " + std::to_string(n) + " : " + std::to_string(set.quantized->taps[n]) + ";\n";
  return t + "END;\n";
}

// The lines of one set: its exact figures, the quantised ones, the growth
// of the deviation and the saturated taps. `deviation` names the figure.
std::vector<std::string> SetSummary(const PreparedSet& set, const std::string& deviation) {
  const auto line = [&deviation](const std::string& label, const MeasuredGain& m) {
    std::string text = label + ":";
    if (m.passbandDeviation)
      text += " " + deviation + " " + Figure(*m.passbandDeviation) + ", ripple " + Figure(*m.passRippleDb) +
              " dB peak to peak,";
    return text + " peak gain " + Figure(m.peakGain) + " at " + Figure(m.peakFrequency) + " fs";
  };
  std::vector<std::string> lines{line("measured, exact taps", set.measured)};
  if (set.quantized) {
    const QuantizedTaps& q = *set.quantized;
    lines.push_back(line("measured, " + std::to_string(q.bits) + " bits, FRAC " + std::to_string(q.frac) +
                             (q.fracChosen ? " (largest that fits)" : ""),
                         *set.quantizedMeasured));
    // What the word length costs, both deviations side by side with their
    // ratio: "exact 0.000642866, 16-bit 0.000719795 (+0.982 dB)".
    if (set.measured.passbandDeviation) {
      const f80 exact = *set.measured.passbandDeviation, rounded = *set.quantizedMeasured->passbandDeviation;
      lines.push_back("quantisation: " + deviation + " exact " + Figure(exact) + ", " + std::to_string(q.bits) +
                      "-bit " + Figure(rounded) + " (" + SignedDb(DeviationRatioDb(exact, rounded)) + " dB)");
    }
    if (set.optimised) lines.push_back("optimised: " + deviation + " " + OptimisedText(*set.optimised));
    std::string saturated = std::to_string(q.saturated.size()) + " taps saturated";
    for (std::size_t i = 0; i < q.saturated.size() && i < 8; ++i)
      saturated += (i == 0 ? ": " : ", ") + std::to_string(q.saturated[i]);
    if (q.saturated.size() > 8) saturated += ", ...";
    lines.push_back(saturated);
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
  std::vector<PhasedTaps> phased;
  for (const PreparedSet& set : p.sets) phased.push_back({set.taps, set.phase});
  std::vector<QuantizedTaps> quantized = QuantizeTogether(phased, spec);
  for (std::size_t i = 0; i < p.sets.size(); ++i) {
    PreparedSet& set = p.sets[i];
    set.quantized = std::move(quantized[i]);
    set.quantizedMeasured = MeasureGain(ScaledBack(*set.quantized), set.phase, passband, evaluation);
    set.optimised.reset();
  }
}

// Each set's integers searched for a smaller deviation than rounding gives;
// the figures are measured again from the integers found.
void OptimiseSets(PreparedExport& p, const Passband& band, const Evaluation& evaluation,
                  const WordLengthOptions& options) {
  for (PreparedSet& set : p.sets) {
    const OptimisedTaps found = OptimiseTaps(set.taps, set.phase, *set.quantized, band, evaluation, options.search);
    set.quantized = found.quantized;
    set.quantizedMeasured = MeasureGain(ScaledBack(*set.quantized), set.phase, band, evaluation);
    set.optimised = OptimisedSet{found.roundedDeviation, *set.quantizedMeasured->passbandDeviation, found.moves,
                                 SearchEndText(found.end, options.search)};
  }
}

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
  std::vector<f80> rounded(65, 0), best(65, 0);
  int found = 0;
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
    const int top = found ? found : 64;
    if (found) {
      OptimiseSets(p, band, evaluation, options);
      best[found] = WorstDeviation(p);
      chosen = p.sets;
    }
    for (int bits = top - (found ? 1 : 0); bits >= 2 && !interrupted(); --bits) {
      if (!(rounded[bits] <= 8 * target)) break;
      QuantizeSets(p, QuantizeSpec{bits, std::nullopt}, band, evaluation);
      OptimiseSets(p, band, evaluation, options);
      best[bits] = WorstDeviation(p);
      result.optimisedAt.insert(result.optimisedAt.begin(), bits);
      if (best[bits] > target) break;
      found = bits;
      chosen = p.sets;
    }
    if (found) p.sets = chosen;
    if (found && std::find(result.optimisedAt.begin(), result.optimisedAt.end(), found) == result.optimisedAt.end())
      result.optimisedAt.push_back(found);
    std::sort(result.optimisedAt.begin(), result.optimisedAt.end());
  }
  if (!found) {
    int closest = 2;
    for (int bits = 2; bits <= 64; ++bits)
      if (best[bits] < best[closest]) closest = bits;
    f80 exact = 0;
    for (const PreparedSet& set : p.sets) exact = std::max(exact, *set.measured.passbandDeviation);
    throw TargetNotMet(Message(msg::kTargetNotMet,
                               {Figure(target), Figure(best[closest]), std::to_string(closest), Figure(exact)}));
  }
  result.bits = found;
  result.deviation = best[found];
  if (found > 2) result.smaller = best[found - 1];
  p.minBits = result;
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
  throw UsageError(Message(msg::kExportForm, {MessageArg::Typed(std::string(text), '"')}));
}

bool NeedsQuantizer(ExportFormat format) { return format == ExportFormat::Coe || format == ExportFormat::Mif; }

void CheckExportName(std::string_view name) {
  const auto fail = [&](const common::MessageId& why) {
    throw UsageError(Message(msg::kNameRefused, {MessageArg::Typed(std::string(name), '"'), Message(why)}));
  };
  if (name.empty()) fail(msg::kNameEmpty);
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) fail(msg::kNameStart);
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) fail(msg::kNameCharacters);
  if (name[0] == '_') fail(msg::kNameReserved);
  if (std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords)) fail(msg::kNameKeyword);
  if (name == "std") fail(msg::kNameStd);
  if (std::find(std::begin(kPredefinedMacros), std::end(kPredefinedMacros), name) != std::end(kPredefinedMacros))
    fail(msg::kNamePredefined);
  if (std::find(std::begin(kStddefNames), std::end(kStddefNames), name) != std::end(kStddefNames) ||
      IsStdintName(name))
    fail(msg::kNameStandardHeader);
}

std::vector<TapSet> SingleSet(const CoefficientRecord& record) { return {TapSet{"", "h", record}}; }

PreparedExport PrepareExport(const ExportSource& source, const ExportOptions& options, const WordLengthOptions& wordLength) {
  if (source.sets.empty()) throw std::invalid_argument("an export needs a set of taps");
  PreparedExport p;
  p.name = options.name.empty() ? source.program : options.name;
  CheckExportName(p.name);
  p.source = source;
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
  if ((wordLength.minBits || wordLength.optimise) && !source.passband)
    throw UsageError(NoPassbandMessage(source.program));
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
  for (ExportFormat f : kEveryExportFormat)
    if (setCount == 1 || !NeedsQuantizer(f)) formats.push_back(f);
  return formats;
}

std::string ExportText(const PreparedExport& p, ExportFormat format) {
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
  if (args.targets.empty() && (w.minBits || w.optimise))
    throw UsageError(Message(msg::kNeedsExportOne, {w.minBits ? "--min-bits" : "--optimise"}));
  if (w.minBits && args.quantize) throw UsageError(Message(msg::kMinBitsOrQuantize));
  if (w.optimise && !w.minBits && !args.quantize) throw UsageError(Message(msg::kOptimiseNeedsWordLength));
  if ((w.minBits || w.optimise) && !passband) throw UsageError(NoPassbandMessage(program));
  if (w.minBits) plan.wordLength.minBits = ParseDeviationTarget(*w.minBits);
  plan.wordLength.optimise = w.optimise;
  if (args.targets.empty() && args.quantize && args.name)
    throw UsageError(Message(msg::kNeedsExportTwo, {"--quantize", "--export-name"}));
  if (args.targets.empty() && (args.quantize || args.name))
    throw UsageError(Message(msg::kNeedsExportOne, {args.quantize ? "--quantize" : "--export-name"}));
  if (args.quantize) plan.options.quantize = ParseQuantizeSpec(*args.quantize);
  for (const std::string& text : args.targets) {
    ExportTarget target = ParseExportTarget(text);
    target.standardOutput = args.dashIsStandardOutput && target.path == common::kStandardStream;
    const auto refuse = [&text](const Message& why) {
      throw UsageError(Message(msg::kExportRefused, {MessageArg::Typed(text, '"'), why}));
    };
    if (NeedsQuantizer(target.format) && setCount > 1) refuse(OneFilterMessage(program, setCount));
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
  PreparedExport prepared = PrepareExport(source, plan.options, plan.wordLength);
  for (const ExportTarget& target : plan.targets) {
    try {
      WriteExport(prepared, target);
    } catch (const common::InOutError& e) {
      throw common::LateError(common::WrittenAfter(e.message(), writtenBefore));
    }
    writtenBefore.push_back(target.path);
    lines.push_back("exported: " + common::ShownFileName(target.path));
  }
  for (const std::string& line : MeasuredSummary(prepared)) lines.push_back(line);
  return prepared;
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
