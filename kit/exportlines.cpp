// The exports of one line a tap: txt and csv, and the integer files of the
// FPGA tools, Xilinx .coe and Intel .mif.
#include <string>

#include "kit/csd.h"
#include "kit/exportparts.h"

namespace kit::exportparts {

namespace {

std::string TapText(const PreparedSet& set, std::size_t n) {
  return set.quantized ? std::to_string(set.quantized->taps[n]) : ExtendedText(set.taps[n]);
}

std::string WordNote(const PreparedExport& p) {
  const PreparedSet& set = p.sets.front();
  return p.name + ": " + std::to_string(set.taps.size()) + " taps, " + std::to_string(set.quantized->bits) +
         "-bit two's complement, FRAC " + std::to_string(set.quantized->frac) + " (tap = value * 2^-" +
         std::to_string(set.quantized->frac) + "), " + std::to_string(set.quantized->saturated.size()) +
         " saturated";
}

}  // namespace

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

}  // namespace kit::exportparts
