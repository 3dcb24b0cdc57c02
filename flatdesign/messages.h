// The flat designers' messages (see common/message.h): the refusals of a
// click in their priority, and a run that cannot settle. The code of each
// (the part after "tarnwell.", "bracklow." or "flat.") is what Python's
// DesignRefused.code shows.
#pragma once

#include "common/message.h"

namespace flatdesign::msg {

using common::MessageId;

inline constexpr MessageId kTarnwellOrderRange =
    FIR_MESSAGE("tarnwell.order-range", "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。");
inline constexpr MessageId kTarnwellOrderForm = FIR_MESSAGE("tarnwell.order-form", "ｏｒｄｅｒの値は奇数として下さい。");
inline constexpr MessageId kTarnwellFpass =
    FIR_MESSAGE("tarnwell.fpass", "ｆｐａｓｓの値は正の実数（０を除く）として下さい。");
inline constexpr MessageId kTarnwellPassbandRange = FIR_MESSAGE(
    "tarnwell.passband-range", "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。");
inline constexpr MessageId kFsample = FIR_MESSAGE("flat.fsample", "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。");
// Bracklow's order form has no message of its own: both say the same.
inline constexpr MessageId kBracklowOrderRange =
    FIR_MESSAGE("bracklow.order-range", "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。");
inline constexpr MessageId kBracklowOrderForm =
    FIR_MESSAGE("bracklow.order-form", "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。");
inline constexpr MessageId kBracklowFpass =
    FIR_MESSAGE("bracklow.fpass", "ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。");
inline constexpr MessageId kBracklowPassbandRange =
    FIR_MESSAGE("bracklow.passband-range",
                "ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。");

// The edge in fs units, as the composed messages name it.
inline constexpr MessageId kFpassFs = FIR_MESSAGE("tarnwell.term.fpass-fs", "ｆｐａｓｓ（ｆｓ）");
inline constexpr MessageId kFpass1Fs = FIR_MESSAGE("bracklow.term.fpass1-fs", "ｆｐａｓｓ１（ｆｓ）");

// Beyond the convergence limits: %1 the order limit, %2 the edge's name,
// %3 the edge's bound; without an order limit when it is below the range.
inline constexpr MessageId kConvergenceOrderAtLeast =
    FIR_MESSAGE("flat.convergence-range.order-at-least",
                "設計収束範囲オーバー　：　ｏｒｄｅｒを%1以下にするか、%2を%3以上にして下さい");
inline constexpr MessageId kConvergenceOrderAtMost =
    FIR_MESSAGE("flat.convergence-range.order-at-most",
                "設計収束範囲オーバー　：　ｏｒｄｅｒを%1以下にするか、%2を%3以下にして下さい");
// %1 the edge's name, %2 its bound.
inline constexpr MessageId kConvergenceAtLeast =
    FIR_MESSAGE("flat.convergence-range.at-least", "設計収束範囲オーバー　：　%1を%2以上にして下さい");
inline constexpr MessageId kConvergenceAtMost =
    FIR_MESSAGE("flat.convergence-range.at-most", "設計収束範囲オーバー　：　%1を%2以下にして下さい");

// A run that cannot settle: %1 the reason (one of the two below), %2 the
// edge's name.
inline constexpr MessageId kUnsettled = FIR_MESSAGE("flat.unsettled", "設計不能　：　%1ｏｒｄｅｒまたは%2の値を変えて下さい。");
inline constexpr MessageId kAllZero = FIR_MESSAGE("flat.all-zero", "偏差が全て０となりました。");
// %1 the cycle limit.
inline constexpr MessageId kNotSettled = FIR_MESSAGE("flat.not-settled", "%1回の繰り返しで収束しませんでした。");

// A design to a target that finds none (code "target-unmet"): %1 the target.
inline constexpr MessageId kTargetUnmetNearFast =
    FIR_MESSAGE("flat.target-unmet.near-fast",
                "target deviation %1 not met by the exact designs near the fast engine's answer");
// %2 the order, %3 what it reaches (one of the two below).
inline constexpr MessageId kTargetUnmetLargestOrder =
    FIR_MESSAGE("flat.target-unmet.largest-order", "target deviation %1 not met: the largest order of the design (%2) %3");
inline constexpr MessageId kTargetUnmetLargestConverging =
    FIR_MESSAGE("flat.target-unmet.largest-converging",
                "target deviation %1 not met: the largest order that converges at this edge (%2) %3");
// %2 the order, %3 the edge's name, %4 the edge, %5 what it reaches.
inline constexpr MessageId kTargetUnmetNarrowest =
    FIR_MESSAGE("flat.target-unmet.narrowest",
                "target deviation %1 not met: the narrowest passband that converges at order %2 (%3 %4) %5");
// %1 the deviation reached.
inline constexpr MessageId kTargetReaches = FIR_MESSAGE("flat.term.reaches", "reaches %1");
inline constexpr MessageId kTargetDoesNotSettle = FIR_MESSAGE("flat.term.does-not-settle", "does not settle");
// %1 the decimals, %2 fsample as typed.
inline constexpr MessageId kTargetGridTooFine =
    FIR_MESSAGE("flat.target-unmet.grid-too-fine", "the edge's grid (%1 decimals) is too fine for fsample %2");
// Why a typed target cannot be used (after the option and the value).
inline constexpr MessageId kTargetNotDecimal = FIR_MESSAGE(
    "flat.target-not-decimal", "the target must be a positive decimal number, such as 0.0001 or 1e-4");
inline constexpr MessageId kTargetOutOfRange = FIR_MESSAGE("flat.target-out-of-range", "the target is out of range");

// The forms' texts: the window titles, the radio items, the memos' notes
// (one message a line, broken where the Japanese breaks) and the cycle line.
inline constexpr MessageId kTarnwellCaption =
    FIR_MESSAGE("tarnwell.form.caption", "Tarnwell  奇数次平坦特性フィルタ係数設計ツール");
inline constexpr MessageId kBracklowCaption =
    FIR_MESSAGE("bracklow.form.caption", "Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール");
inline constexpr MessageId kItemZero = FIR_MESSAGE("tarnwell.form.item-zero", "奇数次零位相特性　　（ＬＰＦ的）");
inline constexpr MessageId kItemShift90 = FIR_MESSAGE("tarnwell.form.item-shift90", "奇数次９０度移相特性（ＨＰＦ的）");
inline constexpr MessageId kNotesTitle = FIR_MESSAGE("flat.form.notes-title", "　　【注意事項】");
inline constexpr MessageId kTarnwellNotesRange = FIR_MESSAGE("tarnwell.form.notes-range", "　ｏｒｄｅｒの設定範囲 ： ３～４９９");
inline constexpr MessageId kTarnwellNotesOdd = FIR_MESSAGE("tarnwell.form.notes-odd", "　ｏｒｄｅｒの値は奇数として下さい。");
inline constexpr MessageId kBracklowNotesRange = FIR_MESSAGE("bracklow.form.notes-range", "　ｏｒｄｅｒの設定範囲 ： ８～１０００");
inline constexpr MessageId kBracklowNotesFour1 = FIR_MESSAGE("bracklow.form.notes-four-1", "　ｏｒｄｅｒの値は４の倍数として下さ");
inline constexpr MessageId kBracklowNotesFour2 = FIR_MESSAGE("bracklow.form.notes-four-2", "い。");
inline constexpr MessageId kNotes1 = FIR_MESSAGE("flat.form.notes-1", "　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係");
inline constexpr MessageId kNotes2 = FIR_MESSAGE("flat.form.notes-2", "によっては、設計ができない場合");
inline constexpr MessageId kNotes3 = FIR_MESSAGE("flat.form.notes-3", "があります（ダイアローグの表示");
inline constexpr MessageId kNotes4 = FIR_MESSAGE("flat.form.notes-4", "に従って下さい）。");
inline constexpr MessageId kRunning = FIR_MESSAGE("flat.form.running", "（設計中…）");
inline constexpr MessageId kCancelled = FIR_MESSAGE("flat.form.cancelled", "（中止しました）");
// %1 the exchanges of the second engine.
inline constexpr MessageId kFastExchanges = FIR_MESSAGE("flat.form.fast-exchanges", "(fast: %1 exchanges)");

// The pictures' texts.
inline constexpr MessageId kRedDots = FIR_MESSAGE("flat.picture.red-dots", "注).赤い点は収束中の中間データです。");
inline constexpr MessageId kCharacteristicTitle =
    FIR_MESSAGE("flat.picture.characteristic", "### charactoristic ###");

// The status bar: a run's progress, and the figures of a completed design
// (%1 ripple, %2 stop gain, %3 pass ripple, %4 cycles).
inline constexpr MessageId kCycleZero = FIR_MESSAGE("flat.status.cycle-zero", "cycle 0, initial reference set");
// %1 the cycle, %2 the spread of its deviations.
inline constexpr MessageId kCycle = FIR_MESSAGE("flat.status.cycle", "cycle %1, deviation spread %2");
inline constexpr MessageId kFigures = FIR_MESSAGE(
    "flat.status.figures", "ripple %1, stop gain of the internal response %2 dB, pass ripple %3 dB, %4 cycles");

// --engine refused: %1 as typed.
inline constexpr MessageId kEngine = FIR_MESSAGE("flat.engine", "--engine %1: give fast or exchange");

inline constexpr const MessageId* kAll[] = {
    &kEngine,
    &kCycleZero, &kCycle, &kFigures,
    &kTarnwellCaption, &kBracklowCaption, &kItemZero, &kItemShift90, &kNotesTitle, &kTarnwellNotesRange,
    &kTarnwellNotesOdd, &kBracklowNotesRange, &kBracklowNotesFour1, &kBracklowNotesFour2, &kNotes1, &kNotes2,
    &kNotes3, &kNotes4, &kRunning, &kCancelled, &kFastExchanges, &kRedDots, &kCharacteristicTitle,
    &kTargetUnmetNearFast, &kTargetUnmetLargestOrder, &kTargetUnmetLargestConverging, &kTargetUnmetNarrowest,
    &kTargetReaches, &kTargetDoesNotSettle, &kTargetGridTooFine, &kTargetNotDecimal, &kTargetOutOfRange,
    &kTarnwellOrderRange, &kTarnwellOrderForm, &kTarnwellFpass, &kTarnwellPassbandRange, &kFsample,
    &kBracklowOrderRange, &kBracklowOrderForm, &kBracklowFpass, &kBracklowPassbandRange, &kFpassFs, &kFpass1Fs,
    &kConvergenceOrderAtLeast, &kConvergenceOrderAtMost, &kConvergenceAtLeast, &kConvergenceAtMost, &kUnsettled,
    &kAllZero, &kNotSettled,
};

}  // namespace flatdesign::msg
