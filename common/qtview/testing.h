// Helpers for tests that drive real Qt windows.
#pragma once

#include <QApplication>
#include <functional>
#include <string>
#include <vector>

namespace common::testing {

// The test process's QApplication (made on first use) with the Qt glyph
// painter installed.
QApplication& App();

// Runs `action`; every modal message box that opens meanwhile is read and
// closed with OK. Returns their texts in order.
std::vector<std::string> CaptureMessageBoxes(const std::function<void()>& action);

}  // namespace common::testing
