// Quenmoor's messages (see common/message.h): the refusals in their
// priority, then the two warnings. The code of each (after "quenmoor.") is
// what Python's DesignRefused.code and Design.warning_code show.
#pragma once

#include "common/message.h"

namespace ppfdesign::msg {

using common::MessageId;

// One sentence serves all four fields, since the check tests them together and does not record
// which one failed.
inline constexpr MessageId kShape =
    FIR_MESSAGE("quenmoor.shape", "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。");
inline constexpr MessageId kOrderZero = FIR_MESSAGE("quenmoor.order-zero", "orderを1以上にして下さい。");
inline constexpr MessageId kSampleZero = FIR_MESSAGE("quenmoor.fsample-zero", "fsampleを0より大きい値にして下さい。");
// The limit is spelled out in the sentence, while the check compares with kMaxOrder; change both
// together.
inline constexpr MessageId kOrderRange = FIR_MESSAGE("quenmoor.order-range", "orderを2000以下にして下さい。");
// The range applies to fcenter / fsample and includes both ends: 24000 at 48000 gives 0.5 and
// passes this check.
inline constexpr MessageId kCentreRange =
    FIR_MESSAGE("quenmoor.fcenter-range", "fcenter(fs単位)を0～0.5の範囲として下さい。");
inline constexpr MessageId kZeroAtDc = FIR_MESSAGE(
    "quenmoor.zero-at-dc", "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。");
// Depends on phase type and order together: at exactly 0.5, zero phase refuses order 61 but lets
// order 60 through.
inline constexpr MessageId kZeroAtHalf = FIR_MESSAGE(
    "quenmoor.zero-at-half", "0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。");
inline constexpr MessageId kAlpha = FIR_MESSAGE("quenmoor.alpha", "alphaが大きすぎます。alphaの値を小さくして下さい。");
// Given at three points of the design: the table cannot be built, the peak gain is not positive,
// or the scaled table is not finite.
inline constexpr MessageId kNotFinite = FIR_MESSAGE(
    "quenmoor.not-finite", "この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。");
inline constexpr MessageId kPeakHigh = FIR_MESSAGE(
    "quenmoor.peak-high", "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。");
// Takes fc of exactly 0.25 as well, because only a value above 0.25 selects kPeakHigh.
inline constexpr MessageId kPeakLow = FIR_MESSAGE(
    "quenmoor.peak-low", "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。");
// A peak gain of 1.00002 lies 0.00002 above 1, past the 0.00001 limit, and gives this one.
inline constexpr MessageId kDeviation = FIR_MESSAGE(
    "quenmoor.deviation", "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。");
// A peak gain of 1.000005 falls between the two limits and gives this milder one.
inline constexpr MessageId kSlightDeviation =
    FIR_MESSAGE("quenmoor.slight-deviation",
                "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。");

// The form's title and radio items, and the pictures' titles.
inline constexpr MessageId kCaption = FIR_MESSAGE("quenmoor.form.caption", "Quenmoor 　ＰＰＦフィルタ係数設計ツール");
// The form adds this item first, so it has index 0; the run treats index 1 and up as the 90-degree
// type.
inline constexpr MessageId kItemZero = FIR_MESSAGE("quenmoor.form.item-zero", "零位相特性");
inline constexpr MessageId kItemShift90 = FIR_MESSAGE("quenmoor.form.item-shift90", "９０度移相特性");
inline constexpr MessageId kProfileTitle = FIR_MESSAGE("quenmoor.picture.profile", "■フィルタ係数プロフィール");
inline constexpr MessageId kLinearTitle = FIR_MESSAGE("quenmoor.picture.linear", "■周波数特性（ゲイン軸：リニア）");
inline constexpr MessageId kDecibelTitle = FIR_MESSAGE("quenmoor.picture.decibel", "■周波数特性（ゲイン軸：ログ）");

// The status bar: %1 the designed centre, %2 the warning.
inline constexpr MessageId kDesigned = FIR_MESSAGE("quenmoor.status.designed", "designed fcenter(fs) : %1");
inline constexpr MessageId kDesignedWarned = FIR_MESSAGE("quenmoor.status.designed-warned", "designed fcenter(fs) : %1  %2");

// Kept by hand: a message declared above is listed only once its address is added here.
inline constexpr const MessageId* kAll[] = {
    &kDesigned, &kDesignedWarned,
    &kCaption, &kItemZero, &kItemShift90, &kProfileTitle, &kLinearTitle, &kDecibelTitle,
    &kShape,  &kOrderZero, &kSampleZero, &kOrderRange, &kCentreRange, &kZeroAtDc,       &kZeroAtHalf,
    &kAlpha,  &kNotFinite, &kPeakHigh,   &kPeakLow,    &kDeviation,   &kSlightDeviation,
};

}  // namespace ppfdesign::msg
