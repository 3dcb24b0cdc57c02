// "monitor.txt": the trace of one design run, written line by line as the run
// goes, so that whatever happened before a failure stays readable.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/textfile.h"
#include "flatdesign/core.h"

namespace flatdesign {

inline constexpr const char* kMonitorFileName = "monitor.txt";

// The log of a design run as an observer of it: every line is written as
// the run reaches it, and the file is closed when the run finishes.
class MonitorLog : public DesignObserver {
 public:
  // Creates or truncates "monitor.txt" in the working directory.
  MonitorLog();
  // Appends the same lines, CR LF included, to `text` instead of a file.
  explicit MonitorLog(std::string& text);

  void SetUpAngles(std::span<const f80> nodeAngle) override;  // with the node count
  void SetUpCosines(std::span<const f80> nodeCosine) override;
  void SetUpWeights(std::span<const f80> nodeWeight) override;
  void SetUpDelta(f80 delta) override;
  void SetUpValues(std::span<const f80> nodeValue) override;

  void CycleHeader(int cycle) override;
  void ZeroDeviation(int cycle, int node, int steps) override;
  void RippleLine(f80 maxDeviation, f80 minDeviation) override;
  void ContinueLine(bool another) override;

  // "DFT process", the coefficients and the three figures.
  void Transformed(std::span<const f80> cosineCoef, const QualityFigures& figures) override;
  void Finished(DesignOutcome outcome) override;

 private:
  void List(const char* label, std::span<const f80> values);
  void Line(const std::string& line);
  std::optional<common::TextFileWriter> file_;
  std::string* text_ = nullptr;
};

}  // namespace flatdesign
