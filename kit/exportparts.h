// What the files of the export (kit/export.h) share: the figures worded as
// the files and the read-back lines word them, and the text of each format
// family (exportlines.cpp: txt, csv, coe and mif; exportjson.cpp;
// exportheader.cpp). Only those files include this.
#pragma once

#include <string>

#include "kit/csd.h"
#include "kit/export.h"

namespace kit::exportparts {

// One set of taps (a design), not a pair or more.
bool Single(const PreparedExport& p);
// Six significant digits.
std::string Figure(f80 value);
// A ratio in dB with its sign, three significant digits.
std::string SignedDb(f80 db);
// The word length --min-bits found, the integers --optimise found, and the
// adders of the quantised taps, as one line each.
std::string MinBitsText(const WordLengthFound& m);
std::string OptimisedText(const OptimisedSet& o);
std::string AddersText(const AdderCount& a);

// The text of each format; coe and mif of a quantised single set.
std::string TapLines(const PreparedExport& p, bool numbered);  // csv when numbered, else txt
std::string CoeText(const PreparedExport& p);
std::string MifText(const PreparedExport& p);
std::string JsonText(const PreparedExport& p);
std::string HeaderText(const PreparedExport& p);

}  // namespace kit::exportparts
