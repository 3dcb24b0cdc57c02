// Helpers for tests that drive real Qt windows.
#pragma once

#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include "qtview/app.h"

namespace qtview::testing {

// The test process's QApplication (made on first use) with the Qt glyph
// painter installed.
QApplication& App();

// Runs `action`; every modal message box that opens meanwhile is read and
// closed with OK. Returns their texts in order.
std::vector<std::string> CaptureMessageBoxes(const std::function<void()>& action);

// A program run in this process as from a shell, `args` after the program's
// name, with what it printed on standard output and standard error.
struct ProgramRun {
  int status;
  std::string out, err;
};
ProgramRun RunInProcess(const ProgramSpec& spec, std::vector<std::string> args);

}  // namespace qtview::testing
