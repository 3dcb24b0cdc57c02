/*
 * Lets tests run windows and whole programs inside one process. App() builds the single
 * QApplication on its first call, and the other two helpers call it before doing anything else, so
 * a test may start with either of them.
 */
#include "qtview/testing.h"

#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <iostream>
#include <sstream>

#include "qtview/qttextpainter.h"

namespace qtview::testing {

QApplication& App() {
  // QApplication keeps references to argc and argv for its whole life, so they are static.
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    // What windows remember (QSettings) stays in a folder of the test's own.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // QApplication's constructor may take the locale from the environment on Unix, so the decimal
    // point is set back after it.
    std::setlocale(LC_NUMERIC, "C");
    InstallQtTextPainter();
    return a;
  }();
  return *app;
}

std::vector<std::string> CaptureMessageBoxes(const std::function<void()>& action) {
  App();
  std::vector<std::string> texts;
  QTimer timer;
  // A modal box blocks inside action() but runs its own event loop, where this timer still fires
  // and closes it.
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&texts] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      texts.push_back(box->text().toStdString());
      box->done(QMessageBox::Ok);
    }
  });
  timer.start();
  action();
  timer.stop();
  return texts;
}

ProgramRun RunInProcess(const ProgramSpec& spec, std::vector<std::string> args) {
  App();
  // The name goes in before the pointers are taken, since inserting moves the strings.
  args.insert(args.begin(), spec.name);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  auto* oldOut = std::cout.rdbuf(out.rdbuf());
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  const int status = RunProgram(static_cast<int>(args.size()), argv.data(), spec);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {status, out.str(), err.str()};
}

}  // namespace qtview::testing
