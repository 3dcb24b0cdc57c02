// The main window around a form: a menu bar above the form's client area and
// a status bar below it that says where the files went, what the design
// achieved and how a long run is getting on.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qtview/app.h"
#include "qtview/formwindow.h"
#include "common/textfile.h"
#include "qtview/language.h"

class QAction;
class QDockWidget;
class QLabel;
class QPushButton;
class QTimer;

namespace qtview {

using common::f80;

class AnalysisWindow;

// Where the analysis dock goes when it is first shown: beside the form when
// the screen has room for a readable dock there, else below it, else beside
// it all the same (the form then scrolls in what is left). `window` is the
// main window's frame at the form's declared size; `extent` the dock's
// width (beside) or height (below), pixels.
struct DockPlace {
  Qt::DockWidgetArea area;
  int extent;
  bool operator==(const DockPlace&) const = default;
};
DockPlace AnalysisDockPlace(const QSize& window, const QRect& available);

class MainWindow : public QMainWindow {
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

 public:
  MainWindow(common::ui::Form& form, const ProgramSpec& spec, QWidget* parent = nullptr);

  FormWindow& Form() { return *formWindow_; }
  QString StatusText() const;
  QString FolderText() const;

  // The menu actions' work, without their dialogs.
  void SavePicture(const QString& path);  // throws InOutError
  void CopyPicture();
  void CopyCoefficients();
  // Changes to the folder and remembers it for the next start from the
  // desktop; throws InOutError when it cannot.
  void SetWorkingFolder(const QString& folder);
  // Started from the desktop: the remembered working folder when it is
  // still there, else a folder of its own among the user's documents,
  // $XDG_DOCUMENTS_DIR/FIR pair tools/PROGRAM, made when the program first
  // writes a file.
  void UseDesktopFolder();
  // File > Open output folder; false (and a word in the status bar) when no
  // program could be started to show it.
  bool OpenOutputFolder();
  // Puts the window where it was when it last closed, if that is inside a
  // screen now; else keeps it inside the screen it opens on.
  void RestorePlace();
  // View > Language: the window's texts in that language from now on, and
  // at the next start.
  void SetLanguage(Language language);
  // View > Response analysis: shows the analysis of the current design or
  // pair in a dock of this window (beside the form where the screen has
  // room; floatable; its place kept with saveState), nullptr for a program
  // without one. Analysis() is nullptr before it was first shown.
  AnalysisWindow* OpenAnalysis();
  AnalysisWindow* Analysis() const { return analysis_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  void BuildMenus();
  void BuildFileMenu();
  void BuildEditMenu();
  void BuildViewMenu();
  void BuildHelpMenu();
  void BuildPictureMenu();
  // The work of a menu action, its failure shown in an error box.
  std::function<void()> Guarded(std::function<void()> work);
  void BuildStatusBar();
  // An action's or menu's text, kept to be shown again in another language.
  void Name(QAction* action, const char* text);
  void Retranslate();
  // Makes and enters the desktop folder when it was not made yet.
  void EnterPendingFolder();
  bool OnMainStarting();
  // Says what the click wrote; true when it wrote a coefficient file.
  bool OnMainDone(bool cancelled);
  void OnBusyChanged(bool running);
  void ShowError(const std::exception& e);
  const common::ui::Image* Picture() const;
  std::map<std::string, Stamp> Stamps() const;
  void FollowDesign();
  // The analysis of the fields as typed, a short pause after the last edit.
  void Preview();
  void PlaceAnalysis();
  bool AnalysisCoversForm() const;
  void FollowPair();

  common::ui::Form& form_;
  const ProgramSpec& spec_;
  FormWindow* formWindow_;
  QLabel* status_;
  QLabel* folder_;
  QPushButton* cancel_;
  std::map<std::string, Stamp> before_;
  QAction* exportAction_ = nullptr;
  QAction* saveAction_ = nullptr;  // the picture's actions, off while a run goes on
  QAction* copyAction_ = nullptr;
  common::FolderLock folderLock_;  // held from a click of the main button to its end
  AnalysisWindow* analysis_ = nullptr;
  QDockWidget* dock_ = nullptr;
  QAction* analysisAction_ = nullptr;
  std::vector<std::pair<QAction*, const char*>> named_;
  QString pendingFolder_;  // the desktop folder, until it is made
  std::optional<f80> shownAngle_;  // the pair's angle the analysis shows
  QTimer* previewTimer_ = nullptr;  // restarted by each edit of a previewed field
};

}  // namespace qtview
