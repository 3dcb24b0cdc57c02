// Hostile command lines and file-system trouble, one row each: the arguments,
// the exit status, a piece of each message, and the files afterwards. Every
// row starts from a folder holding a "k-su.efc" and a "monitor.txt" of an
// earlier run; only the files a row names may change, and nothing else (no
// temporary file) may be left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "common/testsupport.h"
#include "tests/batch/process.h"

namespace {

namespace fs = std::filesystem;
using common::testing::ReadFile;

// The carriage return and line feed are part of the mark: the files are written in binary and
// compared byte for byte, so a program that rewrites one with other text is noticed even when the
// size stays the same.
const char kPrevious[] = "an earlier run\r\n";
const std::string kCoef = "k-su.efc", kMonitor = "monitor.txt";
// Where the fake plugin lies; the file it would leave when loaded is no
// expected file, so the listing of the folder shows a load.
const std::string kPluginFolder = "--export", kPlugin = kPluginFolder + "/libqoffscreen.so";
// Kept in whole seconds, because AccessTime returns seconds only and the checks compare the two
// for equality.
constexpr time_t kFarBack = 946684800;  // 2000-01-01

// Returns void because ASSERT_EQ needs that. A failed assertion leaves this function only: the
// caller goes on, with the failure recorded.
void SetAccessTimeFarBack(const std::string& path) {
  // The first entry is the access time, the second the modification time. UTIME_OMIT leaves the
  // modification time as it is, so only the time under test moves.
  const struct timespec times[2] = {{kFarBack, 0}, {0, UTIME_OMIT}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
// Gives the time of the last recorded read. It must be called before the test itself reads the
// file, or the answer is about the test's own read.
time_t AccessTime(const std::string& path) {
  // Zeroed so that a failed stat gives 0 and not an indeterminate number. As 0 is not kFarBack, a
  // plugin that cannot be examined fails the comparison in the row test.
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_atim.tv_sec;
}
// Whether reading a file here shows in its access time (not on a noatime mount).
bool ReadsShowInAccessTime() {
  // The probe lies beside the plugin, so both are subject to the same mount options. The folder
  // must exist already, which Prepare sees to for FakeQtPlugin, and inside it the probe stays out
  // of the listing of the working folder.
  const std::string probe = kPluginFolder + "/probe";
  // The temporary stream closes at the end of the statement, so the byte is in the file before its
  // time is set and before it is read.
  std::ofstream(probe) << "x";
  SetAccessTimeFarBack(probe);
  (void)ReadFile(probe);
  // The time was far back just before the read. If it still is, reads leave no trace here and an
  // unchanged time on the plugin would prove nothing.
  return AccessTime(probe) != kFarBack;
}

enum class Folder {
  None,
  ReadOnlyFolder,    // run by an unprivileged user in a folder it may not write
  ReadOnlyCoefFile,  // run by an unprivileged user; "k-su.efc" is read-only
  CoefIsFolder,
  MonitorIsFolder,
  FakeQtPlugin,      // a platform plugin in "--export/" that marks its loading
  LinkToCoef,        // "link" is a symbolic link to "k-su.efc"
  // Files for --compare.
  CompareFifo,        // "p" is a FIFO
  CompareFolder,      // "d" is a folder
  CompareLoop,        // "loop" is a symbolic link to itself
  CompareUnreadable,  // run by an unprivileged user; "secret.txt" is root's, mode 0600
  CompareTiny,        // "tiny.txt" holds subnormal taps
  CompareBom,         // "bom.txt" starts with a UTF-8 byte-order mark
  // The folder's lock.
  LockIsLink,        // ".firpair.lock" is a symbolic link to "elsewhere", which is not there
  LockIsFifo,        // ".firpair.lock" is a FIFO
  LockUnreadable,    // run by an unprivileged user; ".firpair.lock" is root's, mode 0600
  StaleTemporary,    // ".monitor.txt.0123456789ab", left by a killed run
};

// The names a setup adds to the folder.
std::set<std::string> SetupNames(Folder setup) {
  switch (setup) {
    case Folder::FakeQtPlugin: return {"--export"};
    case Folder::LinkToCoef: return {"link"};
    case Folder::CompareFifo: return {"p"};
    case Folder::CompareFolder: return {"d"};
    case Folder::CompareLoop: return {"loop"};
    case Folder::CompareUnreadable: return {"secret.txt"};
    case Folder::CompareTiny: return {"tiny.txt"};
    case Folder::CompareBom: return {"bom.txt"};
    case Folder::LockIsLink:
    case Folder::LockIsFifo:
    case Folder::LockUnreadable: return {".firpair.lock"};
    default: return {};
  }
}

struct Row {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  int status;
  std::string outPart, errPart;
  std::set<std::string> rewritten = {};  // of the two earlier files
  std::set<std::string> created = {};
  Folder setup = Folder::None;
  bool batch = true;                // "--batch" goes first
  batchtest::Streams streams = {};  // standard output elsewhere, standard input from a file
  std::string standardInput = {};   // the text standard input gives
};

// The count must not be negative: the cast to an unsigned size would turn -1 into a huge length.
std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }
// The value is 1E4932, and the rows tell it from what lies above. It still converts, being under
// the largest extended value of about 1.18973E4932, so tarnwell refuses it by range with status 1.
// With two more zeros, 1E4934, it no longer converts and bracklow ends with status 2.
const std::string kHuge = "1" + Zeros(4932);              // beyond the extended range
// 4930 zeros after the point put the 1 in place 4931. As a sampling frequency it makes a huge but
// finite ratio: 0.25 / 1E-4931 = 2.5E4930, the number quenmoor's row expects to see.
const std::string kTiny = "0." + Zeros(4930) + "1";       // 1e-4931
// The smallest extended subnormal is about 3.6E-4951. This is less than half of that and rounds to
// zero, so the row expects the message that asks for a positive number other than 0.
const std::string kBelowTiny = "0." + Zeros(4950) + "1";  // 1e-4951: under the smallest subnormal
// Too large for 64 bits as well, so a wider integer type would not hold it either. At 40
// characters it is still quoted whole; the longer texts are cut after 64.
const std::string k40Digits = "1234567890123456789012345678901234567890";
// Parentheses, not braces, select the constructor that takes a count and a character. The rows
// expect 64 sevens and an ellipsis in the message.
const std::string k100kB(100000, '7');
// Raw escape bytes, as a terminal would obey them. A message that quotes this must show "\e" in
// place of the byte, which the rows spell "\\e" in C++.
const std::string kEscape = "\x1b[2J\x1b[31mX";

// What a designer prints for a refusal of each field (the start of it).
const std::string kTarnOrder = "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。";
const std::string kTarnFpass = "ｆｐａｓｓの値は正の実数（０を除く）として下さい。";
// Expected where the text is a proper positive number but its ratio to the sampling frequency is
// not between 0 and 0.5; text that is no such number gets kTarnFpass.
const std::string kTarnRange = "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるように";
// One message serves several fields of quenmoor: the rows expect it for a negative order and for
// an empty alpha.
const std::string kQuenShape = "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。";
// For text that is a whole number but does not fit 32 bits. Both limits themselves convert, and
// then the designer judges them.
const std::string kOutside = "is not a valid integer value (outside -2147483648 to 2147483647)";
// The end of a message about a picture that failed after the design was written. It tells the user
// which files are new although the status is 2.
const std::string kWritten = "; \"monitor.txt\" and \"k-su.efc\" were written";

std::vector<Row> Rows() {
  std::vector<Row> rows = {
      // tarnwell: the fields as typed, then the file system.
      {"defaults", "tarnwell", {}, 0, "(rep = 6)\n", "", {kCoef, kMonitor}},
      {"empty order", "tarnwell", {"--order", ""}, 1, "order < 95", kTarnOrder},
      {"blank order", "tarnwell", {"--order", " "}, 1, "", kTarnOrder},
      {"plus sign", "tarnwell", {"--order", "+39"}, 1, "", kTarnOrder},
      {"hex order", "tarnwell", {"--order", "0x27"}, 1, "", kTarnOrder},
      {"full-width digits", "tarnwell", {"--order", "３９"}, 1, "", kTarnOrder},
      {"32-bit edge", "tarnwell", {"--order", "2147483647"}, 1, "", kTarnOrder},
      {"32-bit edge, negative", "tarnwell", {"--order", "-2147483648"}, 1, "", kTarnOrder},
      {"past 32 bits", "tarnwell", {"--order", "2147483648"}, 2, "", "'2147483648' " + kOutside},
      {"40 digits", "tarnwell", {"--order", k40Digits}, 2, "", "'" + k40Digits + "' " + kOutside},
      {"exponent", "tarnwell", {"--fpass", "1e-3"}, 1, "", kTarnFpass},
      {"inf", "tarnwell", {"--fpass", "inf"}, 1, "", kTarnFpass},
      {"nan", "tarnwell", {"--fpass", "nan"}, 1, "", kTarnFpass},
      {"escape sequence", "tarnwell", {"--fpass", kEscape}, 1, "", kTarnFpass},
      {"1e4932", "tarnwell", {"--fpass", kHuge}, 1, "", kTarnRange},
      {"1e-4931 fsample", "tarnwell", {"--fsample", kTiny}, 1, "", kTarnRange},
      {"1e-4951", "tarnwell", {"--fpass", kBelowTiny}, 1, "", kTarnFpass},
      {"100 kB text", "tarnwell", {"--fpass", k100kB}, 2, "",
       "'" + std::string(64, '7') + "…' is not a valid floating point value (out of range)"},
      {"unknown option", "tarnwell", {"--ord\x1b[31m"}, 2, "", "unknown option '--ord\\e[31m'"},
      {"picture to /dev/full", "tarnwell", {"--picture", "/dev/full"}, 2, "(rep = 6)\n",
       "Cannot write picture file \"/dev/full\" (No space left on device)" + kWritten, {kCoef, kMonitor}},
      {"picture in a missing folder", "tarnwell", {"--picture", "nodir/x.png"}, 2, "(rep = 6)\n",
       "Cannot write picture file \"nodir/x.png\" (No such file or directory)" + kWritten, {kCoef, kMonitor}},
      {"picture saved", "tarnwell", {"--picture", "p.png"}, 0, "", "", {kCoef, kMonitor}, {"p.png"}},
      // Qt's own options as the values of ours are only file names.
      {"-platform as a file name", "tarnwell", {"--picture", "-platform", "--fpass", "0.45"}, 0, "(rep = 6)\n", "",
       {kCoef, kMonitor}, {"-platform"}},
      {"-platformpluginpath as a file name", "tarnwell", {"--picture", "-platformpluginpath", "--export", "txt:a.txt"},
       0, "(rep = 6)\n", "", {kCoef, kMonitor}, {"-platformpluginpath", "a.txt"}, Folder::FakeQtPlugin},
      {"k-su.efc is a folder", "tarnwell", {}, 2, "", "Cannot create file \"k-su.efc\": Is a directory",
       {kMonitor}, {}, Folder::CoefIsFolder},
      {"monitor.txt is a folder", "tarnwell", {}, 2, "", "Cannot create file \"monitor.txt\": Is a directory",
       {}, {}, Folder::MonitorIsFolder},
      {"read-only folder", "tarnwell", {}, 2, "", "Cannot create file \"monitor.txt\": Permission denied",
       {}, {}, Folder::ReadOnlyFolder},
      {"read-only k-su.efc", "tarnwell", {}, 2, "", "Cannot create file \"k-su.efc\": Permission denied",
       {kMonitor}, {}, Folder::ReadOnlyCoefFile},

      {"defaults", "bracklow", {}, 0, "(rep = 5)\n", "", {kCoef, kMonitor}},
      {"exponent order", "bracklow", {"--order", "1e3"}, 1, "",
       "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。"},
      {"blank in fsample", "bracklow", {"--fsample", " 1"}, 1, "",
       "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。"},
      {"1e4934", "bracklow", {"--fpass1", kHuge + "00"}, 2, "", "…' is not a valid floating point value (out of range)"},
      {"picture to /dev/full", "bracklow", {"--picture", "/dev/full"}, 2, "(rep = 5)\n",
       "(No space left on device)" + kWritten, {kCoef, kMonitor}},

      {"defaults", "quenmoor", {}, 0, "designed fcenter(fs) : 0.25\n", "", {kCoef}},
      {"signed order", "quenmoor", {"--order", "-60"}, 1, "fcenter(fs) : -", kQuenShape},
      {"empty alpha", "quenmoor", {"--alpha", ""}, 1, "", kQuenShape},
      {"past 32 bits", "quenmoor", {"--order", "99999999999"}, 2, "", "'99999999999' " + kOutside},
      {"1e-4931 fsample", "quenmoor", {"--fsample", kTiny}, 1, "fcenter(fs) : 2.5E4930",
       "fcenter(fs単位)を0～0.5の範囲として下さい。"},
      {"picture in a missing folder", "quenmoor", {"--picture", "nodir/x.png"}, 2, "designed fcenter(fs) : 0.25\n",
       "(No such file or directory); \"k-su.efc\" was written", {kCoef}},

      {"escape sequence", "drevanta", {"--phase", kEscape}, 2, "",
       "drevanta: error: '\\e[2J\\e[31mX' is not a valid integer value"},
      {"empty phase", "drevanta", {"--phase", ""}, 2, "", "'' is not a valid integer value"},
      {"full-width phase", "drevanta", {"--phase", "４５"}, 2, "", "'４５' is not a valid integer value"},
      {"past 32 bits", "drevanta", {"--phase", "2147483648"}, 2, "", kOutside},
      {"32-bit edge", "drevanta", {"--phase", "-2147483648", "--wave", "sin"}, 0, "Edit3: -2147483648\n", ""},
      {"100 kB phase", "drevanta", {"--phase", k100kB}, 2, "", "'" + std::string(64, '7') + "…' " + kOutside},
      {"escaped scroll", "drevanta", {"--scroll", kEscape}, 2, "", "--scroll \"\\e[2J\\e[31mX\": not a whole number"},
      {"scroll past the bar", "drevanta", {"--scroll", "181"}, 2, "", "outside the scroll bar's range"},
      {"traces in a missing folder", "drevanta", {"--traces", "nodir/t.csv"}, 2, "",
       "Cannot create file \"nodir/t.csv\": No such file or directory"},
      {"traces kept when the picture fails", "drevanta", {"--traces", "t.csv", "--picture", "/dev/full"}, 2,
       "wave: sweepSin\n", "(No space left on device); \"t.csv\" was written", {}, {"t.csv"}},

      // The export options and the outputs of one run.
      // Two outputs that land on one file are a usage error before anything is written.
      {"export over k-su.efc", "tarnwell", {"--export", "txt:k-su.efc"}, 2, "",
       "\"k-su.efc\" (the design's own file) and \"k-su.efc\" (--export) are one file"},
      {"export over k-su.efc in Japanese", "tarnwell", {"--lang", "ja", "--export", "txt:k-su.efc"}, 2, "",
       "\"k-su.efc\"（設計のファイル）と \"k-su.efc\"（--export）は同じファイルです"},
      {"export over ./monitor.txt", "tarnwell", {"--export", "csv:./monitor.txt"}, 2, "", "are one file"},
      {"two exports to one file", "bracklow", {"--export", "txt:a.txt", "--export", "csv:a.txt"}, 2, "",
       "\"a.txt\" (--export) and \"a.txt\" (--export) are one file"},
      {"export and picture to one file", "tarnwell", {"--export", "txt:p.png", "--picture", "./p.png"}, 2, "",
       "\"p.png\" (--export) and \"./p.png\" (--picture) are one file"},
      {"picture over k-su.efc", "quenmoor", {"--picture", "k-su.efc"}, 2, "", "are one file"},
      {"export through a link to k-su.efc", "tarnwell", {"--export", "txt:link"}, 2, "",
       "\"k-su.efc\" (the design's own file) and \"link\" (--export) are one file", {}, {}, Folder::LinkToCoef},
      {"traces and export to one file", "drevanta", {"--traces", "t.csv", "--export", "txt:t.csv"}, 2, "",
       "\"t.csv\" (--traces) and \"t.csv\" (--export) are one file"},
      {"analysis over the picture", "tarnwell", {"--analysis", "taps:p.png", "--picture", "p.png"}, 2, "",
       "are one file"},
      // A usage error writes nothing, the picture included.
      {"bad export with a picture", "tarnwell", {"--export", "bad", "--picture", "p.png"}, 2, "",
       "--export \"bad\": expected FORMAT:FILE"},
      {"bad word length over k-su.efc", "tarnwell", {"--export", "txt:a.txt", "--quantize", "99", "--picture",
       "k-su.efc"}, 2, "", "--quantize \"99\": BITS must be a whole number from 2 to 64"},
      {"coe without a word length", "quenmoor", {"--export", "coe:a.coe", "--picture", "p.png"}, 2, "",
       "--export \"coe:a.coe\": coe and mif files hold integer taps: give --quantize BITS[:FRAC] too"},
      {"coe of the pair", "drevanta", {"--export", "coe:a.coe", "--quantize", "16", "--picture", "p.png"}, 2, "",
       "coe and mif files hold one filter and drevanta's pair has two"},
      // A view the program lacks is refused before the run.
      {"ripple view of quenmoor", "quenmoor", {"--analysis", "ripple:r.png"}, 2, "", "no ripple view for quenmoor"},
      // What was typed is quoted escaped.
      {"escaped export format", "tarnwell", {"--export", "\x1b[31mxx:a"}, 2, "", "--export \"\\e[31mxx:a\""},
      {"escaped export name", "tarnwell", {"--export", "h:a.h", "--export-name", "a\x1b[2J"}, 2, "",
       "--export-name \"a\\e[2J\""},
      {"escaped word length", "bracklow", {"--export", "txt:a.txt", "--quantize", "\x1b[2J"}, 2, "",
       "--quantize \"\\e[2J\""},
      {"escaped export file written", "quenmoor", {"--export", "txt:\x1b[2Ja", "--export", "txt:nodir/b"}, 2,
       "exported: \"\\e[2Ja\"\n", "; \"k-su.efc\" and \"\\e[2Ja\" were written", {kCoef}, {"\x1b[2Ja"}},
      {"escaped pair file written", "drevanta", {"--export", "csv:\x1b[2Ja", "--export", "csv:nodir/b"}, 2,
       "exported: \"\\e[2Ja\"\n", "No such file or directory; \"\\e[2Ja\" was written", {}, {"\x1b[2Ja"}},
      // Names whose header would not compile.
      {"export name typeof", "tarnwell", {"--export", "h:a.h", "--export-name", "typeof"}, 2, "", "keyword"},
      {"export name std", "bracklow", {"--export", "h:a.h", "--export-name", "std"}, 2, "", "namespace"},
      {"export name int16_t", "tarnwell", {"--export", "h:a.h", "--quantize", "16", "--export-name", "int16_t"}, 2,
       "", "the name is one that <stdint.h> or <stddef.h> defines"},
      {"export name INT8_MAX", "quenmoor", {"--export", "h:a.h", "--quantize", "8", "--export-name", "INT8_MAX"}, 2,
       "", "<stdint.h> or <stddef.h>"},
      {"export name size_t", "drevanta", {"--export", "h:a.h", "--export-name", "size_t"}, 2, "",
       "<stdint.h> or <stddef.h>"},
      // A late export failure keeps the read-back lines, as a late picture failure does.
      {"late export failure", "tarnwell", {"--export", "txt:a.txt", "--export", "txt:nodir/b"}, 2,
       "(rep = 6)\n-69.858dB\nexported: a.txt\n",
       "Cannot create file \"nodir/b\": No such file or directory; \"monitor.txt\", \"k-su.efc\" and \"a.txt\" "
       "were written",
       {kCoef, kMonitor}, {"a.txt"}},
      {"late export failure", "quenmoor", {"--export", "txt:a.txt", "--export", "txt:nodir/b"}, 2,
       "designed fcenter(fs) : 0.25\nexported: a.txt\n", "; \"k-su.efc\" and \"a.txt\" were written", {kCoef},
       {"a.txt"}},
      {"late export failure", "drevanta", {"--traces", "t.csv", "--export", "txt:a.txt", "--export", "txt:nodir/b"},
       2, "ScrollBar1: 0\nexported: a.txt\n", "; \"t.csv\" and \"a.txt\" were written", {}, {"t.csv", "a.txt"}},
      // Nothing is written after a file could not be, and the message names what was not.
      {"late export failure leaves the picture out", "tarnwell", {"--export", "txt:/dev/full", "--picture", "p.png"},
       2, "(rep = 6)\n", "No space left on device" + kWritten + "; \"p.png\" was not written", {kCoef, kMonitor}},
      {"late export failure names what follows", "bracklow",
       {"--export", "txt:a.txt", "--export", "txt:nodir/b", "--export", "csv:c.csv", "--analysis", "taps:t.png"}, 2,
       "exported: a.txt\n", "\"k-su.efc\" and \"a.txt\" were written; \"c.csv\" and \"t.png\" were not written",
       {kCoef, kMonitor}, {"a.txt"}},
      {"design file failure leaves the picture out", "tarnwell", {"--picture", "p.png"}, 2, "",
       "Cannot create file \"k-su.efc\": Is a directory; \"monitor.txt\" was written; \"p.png\" was not written",
       {kMonitor}, {}, Folder::CoefIsFolder},
      {"picture failure leaves the views out", "quenmoor", {"--picture", "nodir/p.png", "--analysis", "taps:t.png"}, 2,
       "", "; \"k-su.efc\" was written; \"t.png\" was not written", {kCoef}},
      {"view failure leaves the later views out", "tarnwell",
       {"--analysis", "taps:t.png", "--analysis", "magnitude:nodir/m.png", "--analysis", "ripple:r.png"}, 2, "",
       "\"k-su.efc\" and \"t.png\" were written; \"r.png\" was not written", {kCoef, kMonitor}, {"t.png"}},

      // Compared files: what the name is, and the system's reason, before the run writes anything.
      {"compared FIFO", "tarnwell", {"--compare", "p", "--analysis", "taps:t.png"}, 2, "",
       "tarnwell: --compare: Cannot read file \"p\": a FIFO (named pipe), not a file", {}, {}, Folder::CompareFifo},
      {"compared folder", "tarnwell", {"--compare", "d", "--analysis", "taps:t.png", "--picture", "p.png"}, 2, "",
       "Cannot read file \"d\": Is a directory", {}, {}, Folder::CompareFolder},
      {"compared device", "bracklow", {"--compare", "/dev/zero", "--analysis", "magnitude:m.png"}, 2, "",
       "Cannot read file \"/dev/zero\": a device, not a file"},
      {"compared link loop", "quenmoor", {"--compare", "loop", "--analysis", "taps:t.png"}, 2, "",
       "Cannot read file \"loop\": Too many levels of symbolic links", {}, {}, Folder::CompareLoop},
      {"compared file not readable", "tarnwell", {"--compare", "secret.txt", "--analysis", "taps:t.png"}, 2, "",
       "Cannot read file \"secret.txt\": Permission denied", {}, {}, Folder::CompareUnreadable},
      {"compared subnormal taps", "tarnwell", {"--compare", "tiny.txt", "--analysis", "magnitude:m.png"}, 0,
       "(rep = 6)\n", "", {kCoef, kMonitor}, {"m.png"}, Folder::CompareTiny},
      {"compared byte-order mark", "tarnwell", {"--compare", "bom.txt", "--analysis", "taps:t.png"}, 0, "(rep = 6)\n",
       "", {kCoef, kMonitor}, {"t.png"}, Folder::CompareBom},
      // A run holds the folder's lock or says why it cannot, and writes nothing.
      {"lock is a symbolic link", "tarnwell", {"--picture", "p.png", "--export", "txt:a.txt"}, 2, "",
       "tarnwell: error: Cannot lock the folder: \".firpair.lock\" is a symbolic link or no plain file; remove it",
       {}, {}, Folder::LockIsLink},
      {"lock is a FIFO", "quenmoor", {"--picture", "p.png"}, 2, "", "\".firpair.lock\" is a symbolic link or no plain",
       {}, {}, Folder::LockIsFifo},
      {"lock may not be opened", "bracklow", {"--picture", "p.png"}, 2, "",
       "bracklow: error: Cannot lock the folder with \".firpair.lock\": Permission denied", {}, {},
       Folder::LockUnreadable},
      // A killed run's temporary goes at the next write of its file.
      {"stale temporary removed", "tarnwell", {}, 0, "(rep = 6)\n", "", {kCoef, kMonitor}, {}, Folder::StaleTemporary},
      // Figures at their edges: a passband gain through 0 (an infinite ripple), and of
      // bracklow's two equal maxima (its gain is symmetric about fs/4) the lower one.
      {"infinite quantised ripple", "tarnwell", {"--order", "3", "--quantize", "2", "--export", "json:e.json"}, 0,
       "2 bits, FRAC 1 (largest that fits): passband deviation 1, ripple inf dB peak to peak", "", {kCoef, kMonitor},
       {"e.json"}},
      {"lower of two equal maxima", "bracklow", {"--order", "8", "--export", "txt:a.txt"}, 0,
       "peak gain 1.22595 at 0.119931 fs\n", "", {kCoef, kMonitor}, {"a.txt"}},
      // Macros the compilers predefine are no array names.
      {"export name linux", "tarnwell", {"--export", "h:a.h", "--export-name", "linux", "--picture", "p.png"}, 2, "",
       "--export-name \"linux\": the name is a macro that gcc and g++ predefine"},
      {"export name unix", "drevanta", {"--export", "h:a.h", "--export-name", "unix"}, 2, "", "predefine"},

      // The command line: what was typed is said as typed, every value is
      // checked before anything is written, and the programs' streams.
      {"typed text kept", "tarnwell", {"--lang", "en", "--bogus%2"}, 2, "",
       "tarnwell: unknown option '--bogus%2'\nTry 'tarnwell --help'.\n"},
      {"-- ends the options", "tarnwell", {"--", "--order", "5"}, 2, "",
       "unexpected argument '--order': the program takes options only"},
      {"a batch option without --batch", "tarnwell", {"--order", "5"}, 2, "",
       "option '--order' works only with --batch", {}, {}, Folder::None, false},
      {"version with another option", "tarnwell", {"--version", "--bogus"}, 2, "", "unknown option '--bogus'", {}, {},
       Folder::None, false},
      {"version with a batch run", "tarnwell", {"--batch", "--version"}, 2, "",
       "option '--version' takes no other option than --lang", {}, {}, Folder::None, false},
      {"help with --lang", "bracklow", {"--help", "--lang", "en"}, 0, "--keep-side-end-coef", "", {}, {},
       Folder::None, false},
      {"help to a full disk", "quenmoor", {"--help"}, 2, "",
       "quenmoor: error: Cannot write to standard output: No space left on device", {}, {}, Folder::None, false,
       {"/dev/full", ""}},
      {"version to a full disk", "drevanta", {"--version"}, 2, "", "Cannot write to standard output", {}, {},
       Folder::None, false, {"/dev/full", ""}},
      {"read-backs to a full disk", "tarnwell", {}, 2, "", "Cannot write to standard output: No space left on device",
       {kCoef, kMonitor}, {}, Folder::None, true, {"/dev/full", ""}},
      {"bad engine with a picture", "tarnwell", {"--engine", "slow", "--picture", "p.png"}, 2, "",
       "--engine \"slow\": give fast or exchange"},
      {"bad wave with a picture", "drevanta", {"--wave", "saw", "--picture", "p.png"}, 2, "",
       "--wave \"saw\": neither a wave"},
      {"scroll past the bar with traces", "drevanta", {"--traces", "t.csv", "--scroll", "-181"}, 2, "",
       "outside the scroll bar's range -180 to 180"},
      {"bad language", "quenmoor", {"--lang", "fr", "--picture", "p.png"}, 2, "", "--lang \"fr\": give ja or en"},
      {"target that cannot be met", "tarnwell", {"--target-deviation", "1e-30", "--picture", "p.png"}, 1, "",
       "target deviation 1E-30 not met"},
      // "-": standard output for one output, standard input for --compare.
      {"json export to standard output", "tarnwell", {"--export", "json:-"}, 0, "\"program\": \"tarnwell\"",
       "(rep = 6)\n-69.858dB\nexported: -\n", {kCoef, kMonitor}},
      {"picture to standard output", "bracklow", {"--picture", "-"}, 0, "\x89PNG\r\n", "(rep = 5)\n",
       {kCoef, kMonitor}},
      {"two outputs to standard output", "tarnwell", {"--export", "txt:-", "--picture", "-"}, 2, "",
       "only one output of a run can go to standard output ('-')"},
      {"traces to standard output", "drevanta", {"--traces", "-"}, 0, "i,input,u,v,m\n0,0,0,0,0\n1,",
       "wave: sweepSin\nEdit3: 0\nScrollBar1: 0\n"},
      {"a view to standard output", "tarnwell", {"--analysis", "taps:-", "--analysis", "magnitude:m.svg"}, 0,
       "\x89PNG\r\n", "(rep = 6)\n", {kCoef, kMonitor}, {"m.svg"}},
      {"traces and a view to standard output", "drevanta", {"--traces", "-", "--analysis", "pair:-"}, 2, "",
       "only one output of a run can go to standard output ('-')"},
      {"two views to standard output", "tarnwell", {"--analysis", "taps:-", "--analysis", "magnitude:-"}, 2, "",
       "only one output of a run can go to standard output ('-')"},
      {"compare from standard input", "tarnwell", {"--compare", "-", "--analysis", "taps:t.png"}, 0, "(rep = 6)\n",
       "", {kCoef, kMonitor}, {"t.png"}, Folder::None, true, {}, "0.25\n0.5\n0.25\n"},
      {"compare standard input twice", "tarnwell", {"--compare", "-", "--compare", "-", "--analysis", "taps:t.png"},
       2, "", "--compare: standard input ('-') can be read once", {}, {}, Folder::None, true, {}, "0.5\n"},
      {"bad text on standard input", "tarnwell", {"--compare", "-", "--analysis", "taps:t.png"}, 2, "",
       "--compare: standard input: ", {}, {}, Folder::None, true, {}, "x\n"},
      // Names that are not UTF-8 reach the file system as they are.
      {"names that are not UTF-8", "tarnwell", {"--analysis", "taps:\xff.png", "--analysis", "magnitude:\xfe.png"},
       0, "", "", {kCoef, kMonitor}, {"\xff.png", "\xfe.png"}},
      {"two outputs to one name that is not UTF-8", "tarnwell", {"--analysis", "taps:\xff.png", "--picture",
       "./\xff.png"}, 2, "", "are one file"},
      {"picture and export names that are not UTF-8", "quenmoor", {"--picture", "\xfe", "--export", "txt:\xff"}, 0,
       "exported: \"\\xFF\"", "", {kCoef}, {"\xfe", "\xff"}},
  };
  // A bad target deviation writes nothing, the picture included.
  for (const char* value : {"nan", "abc", "inf", "", "0", "-1", "0x1p-10", "1,5", "1e-5000", " 1"})
    rows.push_back({"target deviation", "tarnwell", {"--picture", "p.png", "--target-deviation", value}, 2, "",
                    "tarnwell: --target-deviation \""});
  return rows;
}

class HostileInput : public common::testing::InScratchDir {
 protected:
  // Prepares the folder; returns whether the row runs as the unprivileged user.
  bool Prepare(Folder setup) {
    for (const std::string& name : {kCoef, kMonitor}) {
      const bool folder = (setup == Folder::CoefIsFolder && name == kCoef) ||
                          (setup == Folder::MonitorIsFolder && name == kMonitor);
      if (folder) {
        fs::create_directory(name);
      } else {
        std::ofstream(name, std::ios::binary) << kPrevious;
      }
    }
    if (setup == Folder::FakeQtPlugin) {
      fs::create_directory(kPluginFolder);
      fs::copy_file(FAKE_QT_PLUGIN, kPlugin);
      // Qt reads a plugin's metadata before it loads it: a read shows in the
      // access time, set far back (so that even relatime records a read).
      SetAccessTimeFarBack(kPlugin);
    }
    const bool nobody =
        setup == Folder::ReadOnlyFolder || setup == Folder::ReadOnlyCoefFile || setup == Folder::CompareUnreadable ||
        setup == Folder::LockUnreadable;
    if (nobody && ::geteuid() == 0) {
      for (const char* p : {".", "k-su.efc", "monitor.txt"}) EXPECT_EQ(::chown(p, batchtest::kNobody, batchtest::kNobody), 0);
    }
    if (setup == Folder::LinkToCoef) fs::create_symlink(kCoef, "link");
    if (setup == Folder::CompareFifo) {
      EXPECT_EQ(::mkfifo("p", 0600), 0);
    }
    if (setup == Folder::CompareFolder) fs::create_directory("d");
    if (setup == Folder::CompareLoop) fs::create_symlink("loop", "loop");
    if (setup == Folder::CompareUnreadable) {
      std::ofstream("secret.txt") << "0.5\n0.5\n";
      ::chmod("secret.txt", 0600);
    }
    if (setup == Folder::LockIsLink) fs::create_symlink("elsewhere", ".firpair.lock");
    if (setup == Folder::LockIsFifo) {
      EXPECT_EQ(::mkfifo(".firpair.lock", 0600), 0);
    }
    if (setup == Folder::LockUnreadable) {
      std::ofstream(".firpair.lock") << "";
      ::chmod(".firpair.lock", 0600);
    }
    if (setup == Folder::StaleTemporary) std::ofstream(".monitor.txt.0123456789ab") << "left by a killed run";
    if (setup == Folder::CompareTiny) std::ofstream("tiny.txt") << "4e-4951\n0.5\n0.5\n4e-4951\n";
    if (setup == Folder::CompareBom) std::ofstream("bom.txt") << "\xEF\xBB\xBF" "0.25\r\n0.5\r\n0.25\r\n";
    if (setup == Folder::ReadOnlyFolder) ::chmod(".", 0555);
    if (setup == Folder::ReadOnlyCoefFile) ::chmod(kCoef.c_str(), 0444);
    return nobody;
  }
};

TEST_F(HostileInput, EachRowGivesItsStatusMessagesAndFiles) {
  for (const Row& row : Rows()) {
    std::string program = batchtest::ProgramPath(row.program);
    if (program.empty()) continue;
    SCOPED_TRACE(std::string(row.program) + ": " + row.name);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    ::chmod(".", 0700);
    const bool nobody = Prepare(row.setup);
    if (nobody && ::geteuid() == 0) {
      std::string why;
      program = batchtest::ProgramForNobody(program, why);
      if (program.empty()) {
        std::cout << "[ SKIPPED ] " << row.program << ": " << row.name << ": " << why << std::endl;
        continue;
      }
    }
    std::vector<std::string> args;
    if (row.batch) args.push_back("--batch");
    args.insert(args.end(), row.args.begin(), row.args.end());
    batchtest::Streams streams = row.streams;
    const std::string input = fs::temp_directory_path() / ("hostile-input-" + std::to_string(::getpid()));
    if (!row.standardInput.empty()) {
      std::ofstream(input, std::ios::binary) << row.standardInput;
      streams.input = input;
    }
    const batchtest::Outcome r = batchtest::Run(program, args, nobody, streams);
    fs::remove(input);
    ::chmod(".", 0700);

    EXPECT_TRUE(r.exited) << "signal " << r.status;
    EXPECT_EQ(r.status, row.status) << r.err;
    EXPECT_NE(r.out.find(row.outPart), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(row.errPart), std::string::npos) << r.err;
    if (row.errPart.empty()) {
      EXPECT_EQ(r.err, "");
    }
    // Whatever was typed, nothing raw reaches the terminal and no message is long.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    if (row.outPart.rfind("\x89PNG", 0) != 0) {
      EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    }
    EXPECT_LT(r.err.size(), 1000u);

    std::set<std::string> expected{kCoef, kMonitor};
    expected.insert(row.created.begin(), row.created.end());
    const std::set<std::string> added = SetupNames(row.setup);
    expected.insert(added.begin(), added.end());
    if (row.setup == Folder::FakeQtPlugin) {
      // and no "qt-plugin-loaded"
      if (ReadsShowInAccessTime())
        EXPECT_EQ(AccessTime(kPlugin), kFarBack) << "Qt read the plugin folder of the command line";
      else
        std::cout << "(access times are not recorded here: only a load of the plugin is checked)" << std::endl;
    }
    std::set<std::string> present;
    for (const auto& e : fs::directory_iterator(".")) present.insert(e.path().filename().string());
    EXPECT_EQ(present, expected);
    for (const std::string& name : {kCoef, kMonitor}) {
      if (fs::is_directory(name)) continue;
      const bool rewritten = row.rewritten.count(name) != 0;
      EXPECT_EQ(ReadFile(name) == kPrevious, !rewritten) << name;
    }
    for (const std::string& name : row.created)
      EXPECT_TRUE(fs::is_regular_file(name) && fs::file_size(name) > 0) << name;
  }
}

// The read-back of an overflowed fpass(fs) or fcenter(fs) shows a finite,
// honest text, never INF or NAN.
TEST_F(HostileInput, OverflowedReadBackIsFinite) {
  // 1E4000 and 1E-4000 both convert, but their quotient, 1E8000, is far past the largest extended
  // value. The overflow thus arises in the division and not in reading the arguments.
  const std::string big = "1" + Zeros(4000), small = "0." + Zeros(3999) + "1";
  const struct {
    const char* program;
    std::vector<std::string> args;
    // Ends with the line feed, so the number must end there too. The leading ">" in three rows
    // marks a value above the largest one that can be shown.
    std::string shown;
  } rows[] = {
      // fpass(fs) itself is finite here; only the step to 5 decimals overflows.
      {"tarnwell", {"--fpass", kHuge}, "1E4932\n"},
      {"tarnwell", {"--fpass", big, "--fsample", small}, ">1.18973149535723E4932\n"},
      {"bracklow", {"--fpass1", big, "--fsample", small}, ">1.18973149535723E4932\n"},
      {"quenmoor", {"--fcenter", big, "--fsample", small}, "fcenter(fs) : >1.18973149535723E4932\n"},
  };
  for (const auto& row : rows) {
    const std::string program = batchtest::ProgramPath(row.program);
    if (program.empty()) continue;
    std::vector<std::string> args{"--batch"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const batchtest::Outcome r = batchtest::Run(program, args);
    SCOPED_TRACE(row.program);
    // Status 1, not 2: the arguments were read without trouble, and the designer refuses the
    // ratio.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(row.shown), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("INF"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NAN"), std::string::npos) << r.out;
  }
}

// A file on standard output that cannot be written fails the run once: the
// write that failed says so with the system's reason, and nothing after it
// says it again.
TEST_F(HostileInput, AFullStandardOutputIsSaidOnce) {
  const struct {
    const char* program;
    std::vector<std::string> args;
  } rows[] = {
      {"tarnwell", {"--export", "json:-"}},
      {"bracklow", {"--picture", "-"}},
      {"drevanta", {"--traces", "-"}},
      {"quenmoor", {"--analysis", "taps:-"}},
  };
  for (const auto& row : rows) {
    const std::string program = batchtest::ProgramPath(row.program);
    if (program.empty()) continue;
    SCOPED_TRACE(std::string(row.program) + " " + row.args.back());
    std::vector<std::string> args{"--batch"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const batchtest::Outcome r = batchtest::Run(program, args, false, {"/dev/full", ""});
    EXPECT_EQ(r.status, 2);
    const std::string said = "Cannot write to standard output";
    const std::size_t at = r.err.find(said + ": No space left on device");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << r.err;
  }
}

// drevanta builds its --wave message itself: the name is quoted escaped.
TEST_F(HostileInput, WaveNameIsEscaped) {
  const std::string program = batchtest::ProgramPath("drevanta");
  if (program.empty()) GTEST_SKIP();
  const batchtest::Outcome r = batchtest::Run(program, {"--batch", "--wave", kEscape});
  EXPECT_EQ(r.status, 2);
  // In double quotes here, whereas the conversion messages in the rows use single ones.
  EXPECT_NE(r.err.find("\"\\e[2J\\e[31mX\""), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

}  // namespace

// A full disk: the design's log cannot be written, and the files of the
// earlier run stay as they were. Only root may mount the small disk.
TEST_F(HostileInput, FullDiskLeavesTheEarlierFiles) {
  const std::string program = batchtest::ProgramPath("tarnwell");
  if (program.empty()) GTEST_SKIP() << "tarnwell is not built";
  // Checked before anything is created, so a skip for want of root leaves no trace.
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  fs::create_directory("disk");
  if (::mount("tmpfs", "disk", "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  // Kept to find the way back, for the working folder moves onto the small disk.
  const fs::path outside = fs::current_path();
  fs::current_path("disk");
  // 6735 bytes, more than one block of 4096, so a log cut short or partly overwritten would show
  // in the comparison.
  const std::string monitor = std::string(6733, 'm') + "\r\n", coef = "an earlier run\r\n";
  // Both files must be on the disk before it is filled; afterwards there is no room for them.
  std::ofstream(kMonitor, std::ios::binary) << monitor;
  std::ofstream(kCoef, std::ios::binary) << coef;
  {
    std::ofstream filler("filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Flushed after each block, or the stream would hold the bytes back and the lack of space
    // would not show in this loop. The first failure ends it.
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  {
    // Opened anew because the first stream stays in its failed state, and appending because the
    // blocks must be kept. Single bytes fill what was too small for a whole block.
    std::ofstream filler("filler", std::ios::binary | std::ios::app);
    while (filler.put('f') && filler.flush()) {
    }
  }
  const batchtest::Outcome r = batchtest::Run(program, {"--batch", "--order", "41"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("Cannot write file \"monitor.txt\": No space left on device"), std::string::npos) << r.err;
  // EXPECT_TRUE on the comparison keeps thousands of characters out of a failure message, where
  // EXPECT_EQ would print both texts.
  EXPECT_TRUE(ReadFile(kMonitor) == monitor) << "monitor.txt was changed";
  EXPECT_TRUE(ReadFile(kCoef) == coef) << "k-su.efc was changed";
  std::set<std::string> present;
  for (const auto& e : fs::directory_iterator(".")) present.insert(e.path().filename().string());
  // The failed run may leave no partial or temporary file either. The extra parentheses are needed
  // because the commas inside the braces would otherwise split the macro's arguments.
  EXPECT_EQ(present, (std::set<std::string>{"filler", kCoef, kMonitor}));
  // Leave before unmounting: a file system that is some process's working folder is busy and would
  // not be released.
  fs::current_path(outside);
  ::umount("disk");
}
