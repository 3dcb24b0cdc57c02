// The json export: the design's inputs, figures and measured gains with its
// taps, and the quantised integers with what they cost.
#include <cmath>
#include <string>

#include "kit/csd.h"
#include "kit/exportparts.h"

namespace kit::exportparts {

namespace {

using Json = nlohmann::ordered_json;

const char* PhaseWord(CoefPhase phase) { return phase == CoefPhase::Shift90 ? "shift90" : "zero"; }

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

}  // namespace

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

}  // namespace kit::exportparts
