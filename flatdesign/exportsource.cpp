/*
 * Builds one export source from a request and its finished result. The inputs keep the request's
 * entries as given, while the normalised values carry the order and frequencies in fs units,
 * narrowed from f80 to double. Figures and notes follow, and the coefficient record goes in last.
 */
#include "flatdesign/exportsource.h"

namespace flatdesign {

kit::ExportSource FlatExportSource(const DesignRequest& request, const FlatDesignResult& result,
                                   const std::string& version, std::optional<f80> fastLevelledDeviation) {
  const bool bracklow = request.inputs.program == Program::Bracklow;
  kit::ExportSource source;
  source.program = ProgramName(request.inputs.program);
  source.version = version;
  const char* edge = bracklow ? "fpass1" : "fpass";
  source.inputs["order"] = request.inputs.order;
  source.inputs[edge] = request.inputs.fpass;
  source.inputs["fsample"] = request.inputs.fsample;
  if (bracklow) {
    source.inputs["deleteSideEndCoef"] = request.inputs.deleteSideEndCoef;
  } else {
    source.inputs["type"] = request.inputs.shift90 ? "shift90" : "zero";
  }
  const f80 fs = request.fpassFs;
  // Set before the normalised entries, because the passband pair below dereferences this optional.
  source.passband = PassbandOf(request.variant, fs);
  source.normalised["order"] = request.order;
  source.normalised[edge] = static_cast<double>(fs);
  source.normalised["fsample"] = static_cast<double>(request.fsample);
  // Bracklow lands on 90-degree here, though its inputs carry no type entry.
  source.normalised["type"] = request.variant == Variant::TarnwellZero ? "zero-phase" : "90-degree";
  source.normalised["passband"] = {static_cast<double>(source.passband->low),
                                   static_cast<double>(source.passband->high)};
  source.figures["ripple"] = static_cast<double>(result.figures.ripple);
  source.figures["stopGain"] = static_cast<double>(result.figures.stopGain);
  source.figures["passRipple"] = static_cast<double>(result.figures.passRipple);
  source.figures["cycles"] = result.cycles;
  // A ripple of 0.001 reads as -60 dB here, while 2H - 1 strays from 1 by up to 0.002.
  source.notes["stopGain"] =
      "dB: the level of the design's internal response H, which the exchange levels (20 log10 of ripple); the "
      "exported filter's gain is 2H - 1, flat over its passband and falling to 0 only at the band edge";
  // Tests presence, not value: a deviation of 0 is still written, and without one neither key
  // appears.
  if (fastLevelledDeviation) {
    source.figures["engine"] = "fast";
    source.figures["levelledDeviation"] = static_cast<double>(*fastLevelledDeviation);
  }
  source.sets = kit::SingleSet(result.Record());
  return source;
}

}  // namespace flatdesign
