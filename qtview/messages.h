// The Qt layer's messages (see common/message.h): the batch runner's usage
// errors and the pictures it writes.
#pragma once

#include "common/message.h"

namespace qtview::msg {

using common::MessageId;

// After a usage error: %1 the program.
inline constexpr MessageId kTryHelp = FIR_MESSAGE("qtview.try-help", "Try '%1 --help'.");
// "-" names standard output for one output of a run, standard input once.
inline constexpr MessageId kOneStandardOutput =
    FIR_MESSAGE("qtview.one-standard-output", "only one output of a run can go to standard output ('-')");
inline constexpr MessageId kStandardInputOnce =
    FIR_MESSAGE("qtview.standard-input-once", "--compare: standard input ('-') can be read once");
// An earlier write failed and its reason is gone.
inline constexpr MessageId kCannotWriteStandardOutputAtAll =
    FIR_MESSAGE("qtview.cannot-write-standard-output-at-all", "Cannot write to standard output");
// %1 the file, %2 the reason (the system's, or the encoder's failure).
inline constexpr MessageId kCannotWritePicture =
    FIR_MESSAGE("qtview.cannot-write-picture", "Cannot write picture file %1 (%2)");
inline constexpr MessageId kEncoderFailed = FIR_MESSAGE("qtview.encoder-failed", "the PNG encoder failed");
inline constexpr MessageId kViewEncoderFailed = FIR_MESSAGE("qtview.view-encoder-failed", "the encoder failed");
// %1 the folder.
inline constexpr MessageId kCannotChangeFolder =
    FIR_MESSAGE("qtview.cannot-change-folder", "Cannot change to the folder %1");

inline constexpr MessageId kFolderBusy =
    FIR_MESSAGE("qtview.folder-busy", "Another run is writing into this folder; try again when it has finished.");
// %1 the program.
inline constexpr MessageId kNothingExported =
    FIR_MESSAGE("qtview.nothing-exported", "%1: nothing exported: the design was refused");
// The design stands but its export was given up: %1 why.
inline constexpr MessageId kNotExported = FIR_MESSAGE("qtview.not-exported", "%1; nothing exported");

// The window's export and analysis: %1 the file exported; %1 the most
// designs compared at once.
inline constexpr MessageId kExported = FIR_MESSAGE("qtview.exported", "Exported: %1");
inline constexpr MessageId kNoCoefficients = FIR_MESSAGE("qtview.no-coefficients", "No coefficients yet: design first.");
inline constexpr MessageId kNeedsWordLength = FIR_MESSAGE(
    "qtview.needs-word-length",
    "Xilinx COE and Intel MIF files hold integer taps: fill in the quantiser's word length (e.g. 16).");
// What names a file of the design's own ("k-su.efc") in a refusal.
inline constexpr MessageId kDesignFile = FIR_MESSAGE("qtview.design-file", "the design's own file");
// --analysis refused: %1 the value as typed; %1 the view, %2 the program.
inline constexpr MessageId kAnalysisForm = FIR_MESSAGE(
    "qtview.analysis-form",
    "--analysis needs VIEW:FILE with VIEW magnitude, ripple, taps or pair and FILE ending in .png or .svg, not %1");
inline constexpr MessageId kNoView = FIR_MESSAGE("qtview.no-view", "no %1 view for %2");
// A ripple view asked of a design without a passband: %1 the program.
inline constexpr MessageId kNoRippleView =
    FIR_MESSAGE("qtview.no-ripple-view", "no ripple view: the %1 design has no passband");
// A program wired up wrongly: its spec names a picture its form lacks (%1
// the control's name), gives a pair or design to no view, or the batch
// runner draws the analysis views under an application without widgets.
// No command line reaches these; they word the fault instead of crashing.
inline constexpr MessageId kNoPicture = FIR_MESSAGE("qtview.no-picture", "no picture named %1");
inline constexpr MessageId kNoPairToAnalyse = FIR_MESSAGE("qtview.no-pair-to-analyse", "no pair to analyse");
inline constexpr MessageId kNoDesignToAnalyse = FIR_MESSAGE("qtview.no-design-to-analyse", "no design to analyse");
inline constexpr MessageId kAnalysisNeedsWidgets =
    FIR_MESSAGE("qtview.analysis-needs-widgets", "the analysis views need a widget application");
// --compare without --analysis; %1 the most files compared at once.
inline constexpr MessageId kCompareNeedsAnalysis = FIR_MESSAGE(
    "qtview.compare-needs-analysis", "--compare overlays the --analysis views: give --analysis VIEW:FILE too");
inline constexpr MessageId kCompareAtMost = FIR_MESSAGE("qtview.compare-at-most", "--compare: at most %1 files");
// --compare refused: %1 why (a coefficient file that cannot be read).
inline constexpr MessageId kCompareRefused = FIR_MESSAGE("qtview.compare-refused", "--compare: %1");
// --compare - : %1 why the text on standard input is refused; %1 the system's reason.
inline constexpr MessageId kStandardInputRefused = FIR_MESSAGE("qtview.standard-input-refused", "standard input: %1");
inline constexpr MessageId kCannotReadStandardInput =
    FIR_MESSAGE("qtview.cannot-read-standard-input", "Cannot read standard input: %1");
inline constexpr MessageId kTooManyCompared = FIR_MESSAGE(
    "qtview.too-many-compared", "Up to %1 designs are compared at once: remove one first (File > Remove compared design).");

inline constexpr const MessageId* kAll[] = {
    &kExported, &kNoCoefficients, &kNeedsWordLength, &kTooManyCompared,
    &kFolderBusy, &kNothingExported, &kNotExported,
    &kTryHelp, &kOneStandardOutput, &kStandardInputOnce,
    &kCannotWriteStandardOutputAtAll, &kCannotWritePicture, &kEncoderFailed, &kViewEncoderFailed,
    &kCannotChangeFolder, &kCompareRefused, &kStandardInputRefused, &kCannotReadStandardInput,
    &kAnalysisForm, &kNoView, &kNoRippleView, &kCompareNeedsAnalysis, &kCompareAtMost, &kDesignFile,
    &kNoPicture, &kNoPairToAnalyse, &kNoDesignToAnalyse, &kAnalysisNeedsWidgets,
};

}  // namespace qtview::msg
