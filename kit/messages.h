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

// A coefficient file refused (kit/coefread.h): %1 the file, %2 why; %1 the
// line, %2 what is wrong there.
inline constexpr MessageId kCoefInFile = FIR_MESSAGE("kit.coef-in-file", "%1: %2");
inline constexpr MessageId kCoefAtLine = FIR_MESSAGE("kit.coef-at-line", "line %1: %2");
// What the name is instead of a file.
inline constexpr MessageId kCoefFifo = FIR_MESSAGE("kit.coef-fifo", "a FIFO (named pipe), not a file");
inline constexpr MessageId kCoefDevice = FIR_MESSAGE("kit.coef-device", "a device, not a file");
inline constexpr MessageId kCoefSocket = FIR_MESSAGE("kit.coef-socket", "a socket, not a file");
inline constexpr MessageId kCoefNotRegular = FIR_MESSAGE("kit.coef-not-regular", "not a regular file");
// %1 the most bytes read, in MiB.
inline constexpr MessageId kCoefTooLarge =
    FIR_MESSAGE("kit.coef-too-large", "larger than %1 MiB, not a coefficient file of these programs");
inline constexpr MessageId kCoefBinary = FIR_MESSAGE("kit.coef-binary", "a binary file, not a coefficient text");
inline constexpr MessageId kCoefEmpty = FIR_MESSAGE("kit.coef-empty", "the file is empty");
// %1 the text (its first 40 characters).
inline constexpr MessageId kCoefNotNumber = FIR_MESSAGE("kit.coef-not-number", "not a number: %1");
inline constexpr MessageId kCoefNotFinite = FIR_MESSAGE("kit.coef-not-finite", "not a finite number: %1");
inline constexpr MessageId kCoefNoTaps = FIR_MESSAGE("kit.coef-no-taps", "no taps in the file");
// %1 the most taps read.
inline constexpr MessageId kCoefTooManyTaps =
    FIR_MESSAGE("kit.coef-too-many-taps", "more than %1 taps: not a coefficient file of these programs");
inline constexpr MessageId kCoefNotMirrored = FIR_MESSAGE(
    "kit.coef-not-mirrored",
    "the taps are neither mirrored (zero phase) nor mirrored with the sign reversed (90 degrees)");
// "k-su.efc": %1 the header's key; %1 (and %2) the counts.
inline constexpr MessageId kCoefHeaderNumber =
    FIR_MESSAGE("kit.coef-header-number", "the header has no whole number \"%1 : \"");
inline constexpr MessageId kCoefHeaderPhase =
    FIR_MESSAGE("kit.coef-header-phase", "the header's phase is neither \"zero\" nor \"shift90\"");
inline constexpr MessageId kCoefMoreEntries = FIR_MESSAGE("kit.coef-more-entries", "more entries than coefNum %1");
inline constexpr MessageId kCoefNoEnd = FIR_MESSAGE("kit.coef-no-end", "no \"end;\" after the coefficient list");
inline constexpr MessageId kCoefEntryCount =
    FIR_MESSAGE("kit.coef-entry-count", "%1 entries where coefNum says %2");
// JSON: %1 the parser's own words; %1 the tap's index.
inline constexpr MessageId kCoefJsonDepth =
    FIR_MESSAGE("kit.coef-json-depth", "the JSON nests deeper than a coefficient export");
inline constexpr MessageId kCoefNotJson = FIR_MESSAGE("kit.coef-not-json", "not valid JSON (%1)");
inline constexpr MessageId kCoefJsonNoTaps = FIR_MESSAGE("kit.coef-json-no-taps", "the JSON has no \"taps\" list");
inline constexpr MessageId kCoefJsonTapNumber =
    FIR_MESSAGE("kit.coef-json-tap-number", "tap %1 of the JSON is not a number");
inline constexpr MessageId kCoefJsonTapFinite =
    FIR_MESSAGE("kit.coef-json-tap-finite", "tap %1 of the JSON is not finite");
inline constexpr MessageId kCoefJsonPhase =
    FIR_MESSAGE("kit.coef-json-phase", "the JSON's phase is neither \"zero\" nor \"shift90\"");
inline constexpr MessageId kCoefJsonPhaseMismatch =
    FIR_MESSAGE("kit.coef-json-phase-mismatch", "the taps do not have the phase the JSON's phase states");
// Text and CSV: %1 the index read, %2 the one expected.
inline constexpr MessageId kCoefThreeColumns = FIR_MESSAGE("kit.coef-three-columns", "expected three columns n,h,csd");
inline constexpr MessageId kCoefTwoColumns = FIR_MESSAGE("kit.coef-two-columns", "expected two columns n,h");
inline constexpr MessageId kCoefTapIndex = FIR_MESSAGE("kit.coef-tap-index", "tap index %1 where %2 comes next");
inline constexpr MessageId kCoefOneNumber = FIR_MESSAGE("kit.coef-one-number", "expected one number per line");

// A coefficient list that does not fit its order (kit/taps.h): %1 the order;
// %1 the order, %2 the entries it needs, %3 those the list has.
inline constexpr MessageId kTapsNegativeOrder = FIR_MESSAGE("kit.taps-negative-order", "negative order %1");
inline constexpr MessageId kTapsEntryCount =
    FIR_MESSAGE("kit.taps-entry-count", "order %1 needs %2 entries, the list has %3");
inline constexpr MessageId kTapsCentre =
    FIR_MESSAGE("kit.taps-centre", "the centre tap of a 90-degree filter must be zero");

inline constexpr const MessageId* kAll[] = {
    &kQuantizeRange,  &kQuantizeBounds, &kCannotRead,     &kExportForm,     &kExportRefused,
    &kOneFilterPair,  &kOneFilterSets,  &kNeedsWordLength, &kNeedsExportOne, &kNeedsExportTwo,
    &kNameRefused,    &kNameEmpty,      &kNameStart,      &kNameCharacters, &kNameReserved,
    &kNameKeyword,    &kNameStd,        &kNamePredefined, &kNameStandardHeader,
    &kNoPassband,     &kMinBitsOrQuantize, &kOptimiseNeedsWordLength, &kMinBitsTarget, &kTargetNotMet,
    &kCoefInFile, &kCoefAtLine, &kCoefFifo, &kCoefDevice, &kCoefSocket, &kCoefNotRegular, &kCoefTooLarge,
    &kCoefBinary, &kCoefEmpty, &kCoefNotNumber, &kCoefNotFinite, &kCoefNoTaps, &kCoefTooManyTaps,
    &kCoefNotMirrored, &kCoefHeaderNumber, &kCoefHeaderPhase, &kCoefMoreEntries, &kCoefNoEnd, &kCoefEntryCount,
    &kCoefJsonDepth, &kCoefNotJson, &kCoefJsonNoTaps, &kCoefJsonTapNumber, &kCoefJsonTapFinite, &kCoefJsonPhase,
    &kCoefJsonPhaseMismatch, &kCoefThreeColumns, &kCoefTwoColumns, &kCoefTapIndex, &kCoefOneNumber,
    &kTapsNegativeOrder, &kTapsEntryCount, &kTapsCentre,
};

}  // namespace kit::msg
