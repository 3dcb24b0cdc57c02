// The ground's messages (see common/message.h): the platform's conversion
// and input/output errors, written in English as the platform words them.
#pragma once

#include "common/message.h"

namespace common::msg {

// %1 the typed text.
inline constexpr MessageId kNotInteger = FIR_MESSAGE("common.not-integer", "%1 is not a valid integer value");
inline constexpr MessageId kIntegerRange =
    FIR_MESSAGE("common.integer-range", "%1 is not a valid integer value (outside -2147483648 to 2147483647)");
inline constexpr MessageId kNotReal = FIR_MESSAGE("common.not-real", "%1 is not a valid floating point value");
inline constexpr MessageId kRealRange =
    FIR_MESSAGE("common.real-range", "%1 is not a valid floating point value (out of range)");

// %1 the file, %2 the system's reason (strerror, as the system words it).
inline constexpr MessageId kCannotCreate = FIR_MESSAGE("common.cannot-create", "Cannot create file %1: %2");
inline constexpr MessageId kCannotWrite = FIR_MESSAGE("common.cannot-write", "Cannot write file %1: %2");
inline constexpr MessageId kCannotReplace = FIR_MESSAGE("common.cannot-replace", "Cannot replace file %1: %2");

// The folder's lock: %1 the lock file, %2 the system's reason.
inline constexpr MessageId kCannotLock = FIR_MESSAGE("common.cannot-lock", "Cannot lock the folder with %1: %2");
inline constexpr MessageId kLockNotPlain = FIR_MESSAGE(
    "common.lock-not-plain", "Cannot lock the folder: %1 is a symbolic link or no plain file; remove it");

// A failure after files were written says which: %1 the failure, %2 the
// files ("a", "a" and "b", "a", "b" and "c").
inline constexpr MessageId kOneWritten = FIR_MESSAGE("common.one-written", "%1; %2 was written");
inline constexpr MessageId kManyWritten = FIR_MESSAGE("common.many-written", "%1; %2 were written");
// A failure that left outputs out says which: %1 the failure, %2 the files.
inline constexpr MessageId kOneNotWritten = FIR_MESSAGE("common.one-not-written", "%1; %2 was not written");
inline constexpr MessageId kManyNotWritten = FIR_MESSAGE("common.many-not-written", "%1; %2 were not written");
// The list of files: %1 the list so far, %2 the next file.
inline constexpr MessageId kListNext = FIR_MESSAGE("common.list-next", "%1, %2");
inline constexpr MessageId kListLast = FIR_MESSAGE("common.list-last", "%1 and %2");

// The command line (common/cmdline.h). %1 what was typed.
inline constexpr MessageId kUnknownOption = FIR_MESSAGE("common.unknown-option", "unknown option %1");
inline constexpr MessageId kUnexpectedArgument =
    FIR_MESSAGE("common.unexpected-argument", "unexpected argument %1: the program takes options only");
// %1 the option as typed.
inline constexpr MessageId kTakesNoValue = FIR_MESSAGE("common.takes-no-value", "option %1 takes no value");
// %1 the option as typed, %2 the value's name.
inline constexpr MessageId kNeedsValue = FIR_MESSAGE("common.needs-value", "option %1 needs a value %2");
// %1 the option as typed, %2 the option that makes a batch run.
inline constexpr MessageId kNeedsBatch = FIR_MESSAGE("common.needs-batch", "option %1 works only with %2");
// %1 --help or --version as typed.
inline constexpr MessageId kStandsAlone =
    FIR_MESSAGE("common.stands-alone", "option %1 takes no other option than --lang");
// A value refused: %1 the option, %2 the value, %3 why.
inline constexpr MessageId kBadValue = FIR_MESSAGE("common.bad-value", "%1 %2: %3");
// %1 the choices ("fast or exchange").
inline constexpr MessageId kGiveChoice = FIR_MESSAGE("common.give-choice", "give %1");
// The last of a list of choices: %1 the list so far, %2 the last.
inline constexpr MessageId kChoiceLast = FIR_MESSAGE("common.choice-last", "%1 or %2");

// A text that is no message of the catalogue (a library's own words): %1.
inline constexpr MessageId kVerbatim = FIR_MESSAGE("common.verbatim", "%1");

// Standard output ("-") that did not take all it was given: %1 the system's
// reason.
inline constexpr MessageId kCannotWriteStandardOutput =
    FIR_MESSAGE("common.cannot-write-standard-output", "Cannot write to standard output: %1");

// Two outputs of one run on one file: %1 and %3 the files, %2 and %4 what
// names them (an option, or the design's own file).
inline constexpr MessageId kSameFile = FIR_MESSAGE(
    "common.same-file", "%1 (%2) and %3 (%4) are one file: each output of a run needs a file of its own");

inline constexpr const MessageId* kAll[] = {
    &kSameFile, &kCannotWriteStandardOutput,
    &kNotInteger,  &kIntegerRange, &kNotReal,        &kRealRange,      &kCannotCreate, &kCannotWrite,
    &kCannotReplace, &kCannotLock, &kLockNotPlain,   &kOneWritten,     &kManyWritten,  &kOneNotWritten,
    &kManyNotWritten, &kListNext,  &kListLast,       &kVerbatim,
    &kUnknownOption, &kUnexpectedArgument, &kTakesNoValue, &kNeedsValue, &kNeedsBatch, &kStandsAlone, &kBadValue,
    &kGiveChoice, &kChoiceLast,
};

}  // namespace common::msg
