// The Qt layer's messages (see common/message.h): the batch runner's usage
// errors and the pictures it writes.
#pragma once

#include "common/message.h"

namespace qtview::msg {

using common::MessageId;

// %1 what was typed, %2 the program.
inline constexpr MessageId kUnknownOption = FIR_MESSAGE("qtview.unknown-option", "unknown option %1 (see %2 --help)");
// %1 the option.
inline constexpr MessageId kTakesNoValue = FIR_MESSAGE("qtview.takes-no-value", "option %1 takes no value");
// %1 the option, %2 the value's name.
inline constexpr MessageId kNeedsValue = FIR_MESSAGE("qtview.needs-value", "option %1 needs a value %2");
inline constexpr MessageId kNoAnalysis = FIR_MESSAGE("qtview.no-analysis", "no analysis for this program");
// %1 the file, %2 the reason (the system's, or the encoder's failure).
inline constexpr MessageId kCannotWritePicture =
    FIR_MESSAGE("qtview.cannot-write-picture", "Cannot write picture file %1 (%2)");
inline constexpr MessageId kEncoderFailed = FIR_MESSAGE("qtview.encoder-failed", "the PNG encoder failed");
// %1 the folder.
inline constexpr MessageId kCannotChangeFolder =
    FIR_MESSAGE("qtview.cannot-change-folder", "Cannot change to the folder %1");

inline constexpr MessageId kFolderBusy =
    FIR_MESSAGE("qtview.folder-busy", "Another run is writing into this folder; try again when it has finished.");
// %1 the program.
inline constexpr MessageId kNothingExported =
    FIR_MESSAGE("qtview.nothing-exported", "%1: nothing exported: the design was refused");

inline constexpr const MessageId* kAll[] = {
    &kFolderBusy, &kNothingExported, &kUnknownOption, &kTakesNoValue, &kNeedsValue, &kNoAnalysis, &kCannotWritePicture, &kEncoderFailed,
    &kCannotChangeFolder,
};

}  // namespace qtview::msg
