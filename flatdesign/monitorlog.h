// "monitor.txt": the trace of one design run, written line by line as the run
// goes, so that whatever happened before a failure stays readable.
#pragma once

#include <span>
#include <string>

#include "common/numtext.h"
#include "common/textfile.h"
#include "flatdesign/engine.h"

namespace flatdesign {

inline constexpr const char* kMonitorFileName = "monitor.txt";

// The text forms of the log, also used by the tests.
std::string CycleHeaderText(int cycle);                    // "cycle-" and I5
std::string ZeroDeviationText(int cycle, int node, int steps);
std::string RippleLineText(f80 maxDeviation, f80 minDeviation);
// A decibel figure as F10.5; an infinite one (a zero deviation) as "-INF"
// right-aligned in the same 10 characters.
std::string DecibelFieldText(f80 decibels);

class MonitorLog : public CycleListener {
 public:
  // Creates or truncates "monitor.txt" in the working directory.
  MonitorLog();

  // The set-up block, one call per array as soon as it is computed.
  void SetUpAngles(std::span<const f80> nodeAngle);  // with the node count
  void SetUpCosines(std::span<const f80> nodeCosine);
  void SetUpWeights(std::span<const f80> nodeWeight);
  void SetUpDelta(f80 delta);
  void SetUpValues(std::span<const f80> nodeValue);

  void CycleHeader(int cycle) override;
  void ZeroDeviation(int cycle, int node, int steps) override;
  void RippleLine(f80 maxDeviation, f80 minDeviation) override;
  void ContinueLine(bool another) override;

  void DftHeader();
  void DftCoefficients(std::span<const f80> cosineCoef);
  void Figures(f80 ripple, f80 stopGain, f80 passRipple);
  void Close();

 private:
  void List(const char* label, std::span<const f80> values);
  common::TextFileWriter file_;
};

}  // namespace flatdesign
