/*
 * Turns the events of a design run into lines of text and sends them to a file or to a caller's
 * string. The observer methods build their lines with the text functions and pass them to Line,
 * the one place that knows which of the two is in use. The set-up lists, the cycle lines and the
 * final figures appear in the order the run reports them, as nothing is buffered or sorted here.
 */
#include "flatdesign/monitorlog.h"

#include <cmath>

#include "common/numtext.h"
#include "flatdesign/monitorlog_internal.h"

namespace flatdesign {
namespace {

using common::IntToStr;
using common::ScientificText;

// Text wider than the field is kept whole, so a six-digit cycle number in a field of 5 widens its
// line instead of losing digits.
std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string CycleHeaderText(int cycle) { return "cycle-" + PadLeft(IntToStr(cycle), 5); }

std::string ZeroDeviationText(int cycle, int node, int steps) {
  return IntToStr(cycle) + " : " + IntToStr(node) + " / count = " + IntToStr(steps);
}

// The last field is the largest deviation over the smallest: 0.003 and 0.002 give 1.5, and 1 means
// fully levelled. A zero minimum gets a dash, since the division would have no finite result.
std::string RippleLineText(f80 maxDeviation, f80 minDeviation) {
  std::string line = "(ripple =" + ScientificText(maxDeviation, 16) + " ~" +
                     ScientificText(minDeviation, 16);
  if (minDeviation == 0) {
    line += "// -)";
  } else {
    line += "//" + common::FixedText(maxDeviation / minDeviation, 12, 6) + ")";
  }
  return line;
}

std::string DecibelFieldText(f80 decibels) {
  if (std::isfinite(decibels)) return common::FixedText(decibels, 10, 5);
  return PadLeft(decibels < 0 ? "-INF" : "INF", 10);
}

MonitorLog::MonitorLog() { file_.emplace(kMonitorFileName); }

// Keeps the address of the string, which therefore has to outlive the log.
MonitorLog::MonitorLog(std::string& text) : text_(&text) {}

void MonitorLog::Line(const std::string& line) {
  // Each constructor sets up just one target, so a null text_ means file_ holds a writer.
  if (text_ != nullptr) {
    *text_ += line;
    *text_ += "\r\n";
  } else {
    file_->WriteLine(line);
  }
}

void MonitorLog::List(const char* label, std::span<const f80> values) {
  Line(label);
  for (std::size_t i = 0; i < values.size(); ++i) {
    Line(IntToStr(static_cast<long long>(i)) + "  " + ScientificText(values[i], 23));
  }
}

void MonitorLog::SetUpAngles(std::span<const f80> nodeAngle) {
  List("/w/", nodeAngle);
  Line("");
  Line(IntToStr(static_cast<long long>(nodeAngle.size())));
  Line("");
}

void MonitorLog::SetUpCosines(std::span<const f80> nodeCosine) {
  List("/cw/", nodeCosine);
  Line("");
}

void MonitorLog::SetUpWeights(std::span<const f80> nodeWeight) {
  List("/a/", nodeWeight);
  Line("");
}

void MonitorLog::SetUpDelta(f80 delta) {
  Line("delta = " + ScientificText(delta, 23));
  Line("");
  Line("");
}

void MonitorLog::SetUpValues(std::span<const f80> nodeValue) { List("/r/", nodeValue); }

void MonitorLog::CycleHeader(int cycle) { Line(CycleHeaderText(cycle)); }

void MonitorLog::ZeroDeviation(int cycle, int node, int steps) {
  Line(ZeroDeviationText(cycle, node, steps));
}

void MonitorLog::RippleLine(f80 maxDeviation, f80 minDeviation) {
  Line(RippleLineText(maxDeviation, minDeviation));
}

void MonitorLog::ContinueLine(bool another) {
  Line(another ? "*** Continue ***" : "*** End ***");
  Line("");
}

void MonitorLog::Transformed(std::span<const f80> cosineCoef, const QualityFigures& figures) {
  Line("DFT process");
  for (std::size_t j = 0; j < cosineCoef.size(); ++j) {
    Line("[" + IntToStr(static_cast<long long>(j)) + "]" +
                    ScientificText(cosineCoef[j], 23));
  }
  Line("");
  Line("ripple      =" + ScientificText(figures.ripple, 15));
  Line("stopGain  =" + DecibelFieldText(figures.stopGain) + " (dB)");
  Line("passRipple =" + DecibelFieldText(figures.passRipple) + "(dB)");
}

// Closes the file whatever the outcome; a log into a string has nothing to close.
void MonitorLog::Finished(DesignOutcome) {
  if (file_) file_->Close();
}

}  // namespace flatdesign
