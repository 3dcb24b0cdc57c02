// window_pictures OUT_FOLDER SUFFIX [--analysis]: the main window of each
// program, in each language, after one click of its main button, saved as
// OUT_FOLDER/PROGRAM-LANG[SUFFIX].png; with --analysis the analysis docked
// beside the form as well. Run on an X server of the screen's size
// (scripts/window_pictures.sh); the settings go to a scratch folder.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "flatdesign/program.h"
#include "ppfdesign/program.h"
#include "qtview/analysiswindow.h"
#include "qtview/language.h"
#include "qtview/mainwindow.h"
#include "qtview/settings.h"
#include "qtview/testing.h"
#include "shiftersim/program.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_pictures OUT_FOLDER SUFFIX [--analysis]\n");
    return 2;
  }
  QTemporaryDir config;
  // A folder of a fixed name: the status bar's text is the same each time.
  const QString work = QDir::temp().filePath("fir-pair-tools");
  QDir().mkpath(work);
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // The programs' own set-up: the C locale for numbers, the form's glyphs.
  qtview::testing::App();
  QDir::setCurrent(work);
  const QString out = QString::fromLocal8Bit(argv[1]), suffix = QString::fromLocal8Bit(argv[2]);
  const bool analysis = argc > 3 && QString(argv[3]) == "--analysis";
  const qtview::ProgramSpec specs[] = {flatdesign::DesignerProgram(flatdesign::Program::Tarnwell),
                                       flatdesign::DesignerProgram(flatdesign::Program::Bracklow),
                                       ppfdesign::QuenmoorSpec(), shiftersim::DrevantaProgram()};
  for (const auto& [language, code] : {std::pair{qtview::Language::Japanese, "ja"}, std::pair{qtview::Language::English, "en"}}) {
    qtview::InstallLanguage(language);
    for (const qtview::ProgramSpec& spec : specs) {
      QCoreApplication::setApplicationName(QString::fromStdString(spec.name));
      qtview::SetSettingsProgram(QString::fromStdString(spec.name));
      auto form = spec.createForm();
      qtview::MainWindow window(*form, spec);
      window.Form().RunHandler([&form] { form->Create(); });
      window.RestorePlace();
      window.show();
      if (!QTest::qWaitForWindowExposed(&window)) return 1;
      if (auto* button = window.findChild<QPushButton*>(QString::fromStdString(spec.mainButton))) {
        qtview::testing::CaptureMessageBoxes([&] {
          button->click();
          QElapsedTimer t;
          t.start();
          while (window.Form().Running() && t.elapsed() < 60000) QTest::qWait(20);
        });
      }
      if (analysis) {
        if (qtview::AnalysisWindow* a = window.OpenAnalysis()) a->WaitIdle(20000);
      }
      QTest::qWait(200);
      const QString path = out + "/" + QString::fromStdString(spec.name) + "-" + code + suffix + ".png";
      if (!window.grab().save(path)) {
        std::fprintf(stderr, "window_pictures: cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
      }
      std::printf("%s\n", path.toLocal8Bit().constData());
    }
  }
  return 0;
}
