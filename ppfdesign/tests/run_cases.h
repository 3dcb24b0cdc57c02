// The runs of one click, as a table: what was typed, the message shown, and
// the read-back fields. Shared by the core's test (check and design alone)
// and the form's (the whole click), which must agree case for case.
#pragma once

#include <string>
#include <vector>

#include "ppfdesign/core.h"

namespace ppfdesign::runcases {

struct RunCase {
  std::string order, fcenter, fsample, alpha;
  bool shift90;
  const char* message;  // "" = none
  bool accepted;
  const char* edit6;  // "-" = not written
  const char* edit5;
};

// The sentences as the window shows them, written out here so that a slip
// in the code's own texts is caught.
inline constexpr const char* kShape = "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。";
inline constexpr const char* kOrderRange = "orderを2000以下にして下さい。";
inline constexpr const char* kCentreRange = "fcenter(fs単位)を0～0.5の範囲として下さい。";
inline constexpr const char* kZeroAtDc =
    "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。";
inline constexpr const char* kZeroAtHalf =
    "0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。";
inline constexpr const char* kSmaller = "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。";
inline constexpr const char* kLarger = "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。";
inline constexpr const char* kDeviation =
    "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。";
inline constexpr const char* kSlight =
    "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。";
inline constexpr const char* kOrderZero = "orderを1以上にして下さい。";
inline constexpr const char* kSampleZero = "fsampleを0より大きい値にして下さい。";
inline constexpr const char* kAlpha = "alphaが大きすぎます。alphaの値を小さくして下さい。";
inline constexpr const char* kNotFinite =
    "この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。";

inline std::vector<RunCase> RunCases() {
  const std::string tiny = "0." + std::string(4899, '0') + "1";  // 1e-4900
  const std::string hugeAlpha = "1" + std::string(30, '0');
  return {
      // Shape: every field is checked, by its own rule.
      {"60.0", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"-60", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"+60", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {" 60", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"", "0.25", "1", "7.000", false, kShape, false, "-", "-"},
      {"60", "", "1", "7.000", false, kShape, false, "-", "-"},
      {"60", "0.25", "１", "7.000", false, kShape, false, "-", "-"},
      {"60", "0.25", "1", "1e3", false, kShape, false, "-", "-"},
      {"60", ".25", "1", "7.000", true, kShape, false, "-", "-"},
      {"60", "0.25", "1", "-7", false, kShape, false, "-", "-"},
      // Range: the order first; fc from 0 to 0.5 inclusive.
      {"2000", "0.25", "1", "7.000", false, "", true, "0.25", "0.25"},
      {"2001", "0.6", "1", "7.000", false, kOrderRange, false, "0.6", "-"},
      {"60", "0.6", "1", "7.000", false, kCentreRange, false, "0.6", "-"},
      // fc 0.5: forced zeros for the zero-phase odd and the 90-degree even type.
      {"61", "1", "2", "7.000", false, kZeroAtHalf, false, "0.5", "-"},
      {"60", "1", "2", "7.000", true, kZeroAtHalf, false, "0.5", "-"},
      {"60", "1", "2", "7.000", false, "", true, "0.5", "0.5"},
      {"61", "1", "2", "7.000", true, "", true, "0.5", "0.5"},
      {"61", "0.5", "2", "7.000", false, "", true, "0.25", "0.25"},
      {"61", "0.5", "2", "7.000", true, "", true, "0.25", "0.25"},
      // fc 0: forced zero for both 90-degree types, a low-pass otherwise.
      {"60", "0", "1", "7.000", true, kZeroAtDc, false, "0", "-"},
      {"61", "0", "1", "7.000", true, kZeroAtDc, false, "0", "-"},
      {"60", "0", "1", "7.000", false, "", true, "0", "0"},
      {"61", "0", "1", "7.000", false, "", true, "0", "0"},
      // The peak: refused above 1.1, warnings after a complete design.
      {"60", "0.01", "1", "7.000", false, kLarger, false, "0.01", "0"},
      {"60", "0.49", "1", "7.000", false, kSmaller, false, "0.49", "0.5"},
      {"60", "0.02", "1", "7.000", false, kDeviation, true, "0.02", "0.0193"},
      {"60", "0.03", "1", "7.000", false, kSlight, true, "0.03", "0.0299"},
      {"60", "0.04", "1", "7.000", false, "", true, "0.04", "0.04"},
      {"1", "0.1", "1", "7.000", false, kDeviation, true, "0.1", "0"},
      {"1", "0.2", "1", "7.000", false, kLarger, false, "0.2", "0"},
      // Inputs that would divide by zero or leave the finite range.
      {"0", "0.25", "1", "7.000", false, kOrderZero, false, "-", "-"},
      {"60", "0.25", "0", "7.000", false, kSampleZero, false, "-", "-"},
      {"60", "0", "0.000", "7.000", false, kSampleZero, false, "-", "-"},
      {"60", "0.25", "1", hugeAlpha, false, kAlpha, false, "0.25", "-"},
      {"60", tiny, "1", "7.000", true, kNotFinite, false, "1E-4900", "-"},
  };
}

inline std::string Describe(const RunCase& c) {
  return "order '" + c.order + "' fcenter '" + c.fcenter + "' fsample '" + c.fsample + "' alpha '" +
         c.alpha + "'" + (c.shift90 ? " shift90" : "");
}

}  // namespace ppfdesign::runcases
