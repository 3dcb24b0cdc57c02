// The main window around a form: a menu bar above the form's client area and
// a status bar below it that says where the files went, what the design
// achieved and how a long run is getting on.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "qtview/app.h"
#include "qtview/formwindow.h"
#include "common/textfile.h"

class QAction;
class QLabel;
class QPushButton;

namespace qtview {

using common::f80;

class AnalysisWindow;

class MainWindow : public QMainWindow {
 public:
  MainWindow(common::ui::Form& form, const ProgramSpec& spec, QWidget* parent = nullptr);

  FormWindow& Form() { return *formWindow_; }
  QString StatusText() const;
  QString FolderText() const;

  // The menu actions' work, without their dialogs.
  void SavePicture(const QString& path);  // throws InOutError
  void CopyPicture();
  void CopyCoefficients();
  void SetWorkingFolder(const QString& folder);
  // View > Response analysis: opens the window (one, non-modal) on the
  // current design or pair; nullptr before it was first opened.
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
  bool OnMainStarting();
  void OnMainDone(bool cancelled);
  void OnBusyChanged(bool running);
  void ShowError(const std::exception& e);
  const common::ui::Image* Picture() const;
  std::map<std::string, Stamp> Stamps() const;
  void FollowDesign();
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
  std::optional<f80> shownAngle_;  // the pair's angle the analysis shows
};

}  // namespace qtview
