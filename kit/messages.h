// The filter kit's messages (see common/message.h): the quantiser's word
// length, the exports and the coefficient files refused.
#pragma once

#include "common/message.h"

namespace kit::msg {

using common::MessageId;

// %1 the word length as typed, %2 BITS or FRAC, %3 and %4 its range.
inline constexpr MessageId kQuantizeRange = FIR_MESSAGE(
    "kit.quantize-range", "--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)");
inline constexpr MessageId kQuantizeBounds =
    FIR_MESSAGE("kit.quantize-bounds", "--quantize: BITS must be 2 to 64 and FRAC 0 to 126");

// A coefficient file that cannot be read: %1 the file, %2 the reason (the
// system's, or what the file is instead).
inline constexpr MessageId kCannotRead = FIR_MESSAGE("kit.cannot-read", "Cannot read file %1: %2");

// The exports (kit/export.h). %1 the --export value as typed.
inline constexpr MessageId kExportForm = FIR_MESSAGE(
    "kit.export-form", "--export %1: expected FORMAT:FILE with FORMAT txt, csv, json, h, coe or mif");
// An --export refused: %1 the value as typed, %2 why.
inline constexpr MessageId kExportRefused = FIR_MESSAGE("kit.export-refused", "--export %1: %2");
// coe and mif of several sets: %1 the program, %2 the number of its sets.
inline constexpr MessageId kOneFilterPair = FIR_MESSAGE(
    "kit.one-filter.pair", "coe and mif files hold one filter and %1's pair has two: export it as txt, csv, json or h");
inline constexpr MessageId kOneFilterSets = FIR_MESSAGE(
    "kit.one-filter.sets", "coe and mif files hold one filter and %1 exports %2: export it as txt, csv, json or h");
// coe and mif of taps not quantised: %1 the option that gives the word length.
inline constexpr MessageId kNeedsWordLength =
    FIR_MESSAGE("kit.needs-word-length", "coe and mif files hold integer taps: give %1 too");
// An option of the export without --export: %1 (and %2) the options.
inline constexpr MessageId kNeedsExportOne =
    FIR_MESSAGE("kit.needs-export.one", "%1 acts on an export: give --export FORMAT:FILE too");
inline constexpr MessageId kNeedsExportTwo =
    FIR_MESSAGE("kit.needs-export.two", "%1 and %2 act on an export: give --export FORMAT:FILE too");

// --export-name refused: %1 the name as typed, %2 why (one of the kName*).
inline constexpr MessageId kNameRefused = FIR_MESSAGE("kit.name-refused", "--export-name %1: %2");
inline constexpr MessageId kNameEmpty = FIR_MESSAGE("kit.name-refused.empty", "the name is empty");
inline constexpr MessageId kNameStart =
    FIR_MESSAGE("kit.name-refused.start", "a C identifier starts with a letter or '_'");
inline constexpr MessageId kNameCharacters =
    FIR_MESSAGE("kit.name-refused.characters", "a C identifier holds only letters, digits and '_'");
inline constexpr MessageId kNameReserved =
    FIR_MESSAGE("kit.name-refused.reserved", "names with a leading '_' are reserved to the compiler");
inline constexpr MessageId kNameKeyword = FIR_MESSAGE("kit.name-refused.keyword", "the name is a keyword of C or C++");
inline constexpr MessageId kNameStd =
    FIR_MESSAGE("kit.name-refused.std", "the name is the namespace of the C++ standard library");
inline constexpr MessageId kNamePredefined =
    FIR_MESSAGE("kit.name-refused.predefined", "the name is a macro that gcc and g++ predefine");
inline constexpr MessageId kNameStandardHeader =
    FIR_MESSAGE("kit.name-refused.standard-header", "the name is one that <stdint.h> or <stddef.h> defines");

// The word length (kit/wordlength.h). %1 the program.
inline constexpr MessageId kNoPassband = FIR_MESSAGE(
    "kit.no-passband",
    "--min-bits and --optimise measure the passband deviation, and %1's designs have no passband (they are "
    "measured by their peak gain)");
inline constexpr MessageId kMinBitsOrQuantize = FIR_MESSAGE(
    "kit.min-bits-or-quantize",
    "--min-bits chooses the word length: give --min-bits D or --quantize BITS[:FRAC], not both");
inline constexpr MessageId kOptimiseNeedsWordLength = FIR_MESSAGE(
    "kit.optimise-needs-word-length",
    "--optimise searches quantised taps: give --quantize BITS[:FRAC] or --min-bits D too");
// %1 the target as typed.
inline constexpr MessageId kMinBitsTarget = FIR_MESSAGE(
    "kit.min-bits-target", "--min-bits %1: the target passband deviation must be a number above 0 (such as 5e-5)");
// No word length meets the target: %1 the target, %2 the smallest deviation
// reached, %3 at how many bits, %4 the exact taps' deviation.
inline constexpr MessageId kTargetNotMet = FIR_MESSAGE(
    "kit.target-not-met",
    "--min-bits %1: no word length up to 64 bits meets it (the smallest deviation is %2, at %3 bits; the exact "
    "taps' is %4)");

// %1 the system's reason.
inline constexpr MessageId kCannotWriteStandardOutput =
    FIR_MESSAGE("kit.cannot-write-standard-output", "Cannot write to standard output: %1");

inline constexpr const MessageId* kAll[] = {
    &kQuantizeRange,  &kQuantizeBounds, &kCannotRead,     &kExportForm,     &kExportRefused,
    &kOneFilterPair,  &kOneFilterSets,  &kNeedsWordLength, &kNeedsExportOne, &kNeedsExportTwo,
    &kNameRefused,    &kNameEmpty,      &kNameStart,      &kNameCharacters, &kNameReserved,
    &kNameKeyword,    &kNameStd,        &kNamePredefined, &kNameStandardHeader,
    &kNoPassband,     &kMinBitsOrQuantize, &kOptimiseNeedsWordLength, &kMinBitsTarget, &kTargetNotMet,
    &kCannotWriteStandardOutput,
};

}  // namespace kit::msg
