#include "qtview/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>
#include <system_error>

#include "common/errors.h"
#include "qtview/analysiswindow.h"
#include "qtview/canvasimage.h"
#include "qtview/version.h"

namespace qtview {

using common::InOutError;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MainWindow::MainWindow(common::ui::Form& form, const ProgramSpec& spec, QWidget* parent)
    : QMainWindow(parent), form_(form), spec_(spec) {
  formWindow_ = new FormWindow(form, this);
  formWindow_->SetMainButton(spec.mainButton);
  setCentralWidget(formWindow_);
  setWindowTitle(formWindow_->windowTitle());
  setFont(formWindow_->font());
  BuildMenus();
  BuildStatusBar();
  formWindow_->onMainStarting = [this] { return OnMainStarting(); };
  formWindow_->onMainDone = [this](bool cancelled) {
    OnMainDone(cancelled);
    if (!cancelled) FollowDesign();
  };
  formWindow_->onHandlerDone = [this] { FollowPair(); };
  formWindow_->onBusyChanged = [this](bool running) { OnBusyChanged(running); };
  formWindow_->onProgress = [this](const std::string& text) { status_->setText(Q(text)); };
  if (form.rect.left != 0 || form.rect.top != 0) move(form.rect.left, form.rect.top);
  resize(minimumSizeHint().expandedTo(sizeHint()));
}

std::function<void()> MainWindow::Guarded(std::function<void()> work) {
  return [this, work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& e) {
      ShowError(e);
    }
  };
}

void MainWindow::BuildMenus() {
  BuildFileMenu();
  BuildEditMenu();
  BuildViewMenu();
  BuildHelpMenu();
  BuildPictureMenu();
}

void MainWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  exportAction_ = file->addAction("&Export coefficients…");
  exportAction_->setObjectName("actionExport");
  exportAction_->setEnabled(static_cast<bool>(spec_.exportCoefficients));
  connect(exportAction_, &QAction::triggered, this, Guarded([this] { spec_.exportCoefficients(form_, this); }));

  saveAction_ = file->addAction("&Save picture…");
  saveAction_->setObjectName("actionSavePicture");
  saveAction_->setShortcut(QKeySequence::Save);
  connect(saveAction_, &QAction::triggered, this, Guarded([this] {
    const QString path = QFileDialog::getSaveFileName(this, "Save picture", QDir::current().filePath("picture.png"),
                                                      "PNG pictures (*.png)");
    if (!path.isEmpty()) SavePicture(path);
  }));
  QAction* folder = file->addAction("&Working folder…");
  folder->setObjectName("actionWorkingFolder");
  connect(folder, &QAction::triggered, this, Guarded([this] {
    const QString dir = QFileDialog::getExistingDirectory(this, "Working folder", QDir::currentPath());
    if (!dir.isEmpty()) SetWorkingFolder(dir);
  }));
  QAction* open = file->addAction("&Open output folder");
  open->setObjectName("actionOpenFolder");
  connect(open, &QAction::triggered, this, [] { QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::currentPath())); });
  file->addSeparator();
  QAction* quit = file->addAction("&Quit");
  quit->setShortcut(QKeySequence::Quit);
  quit->setShortcutContext(Qt::ApplicationShortcut);
  connect(quit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  copyAction_ = edit->addAction("&Copy picture");
  copyAction_->setObjectName("actionCopyPicture");
  copyAction_->setShortcut(QKeySequence::Copy);
  // Ctrl+C copies the picture only where the picture has the focus; in an
  // edit or the memo it copies their text as usual.
  copyAction_->setShortcutContext(Qt::WidgetShortcut);
  connect(copyAction_, &QAction::triggered, this, [this] { CopyPicture(); });
  QAction* taps = edit->addAction("Copy coefficients as &text");
  taps->setObjectName("actionCopyCoefficients");
  taps->setEnabled(static_cast<bool>(spec_.coefficientsText));
  connect(taps, &QAction::triggered, this, [this] { CopyCoefficients(); });
}

void MainWindow::BuildViewMenu() {
  QMenu* view = menuBar()->addMenu("&View");
  QAction* analysis = view->addAction("&Response analysis");
  analysis->setObjectName("actionAnalysis");
  analysis->setEnabled(HasAnalysis(spec_));
  connect(analysis, &QAction::triggered, this, Guarded([this] { OpenAnalysis(); }));
}

void MainWindow::BuildHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  QAction* about = help->addAction("&About");
  connect(about, &QAction::triggered, this, [this] {
    QMessageBox box(QMessageBox::Information, "About " + QCoreApplication::applicationName(),
                    Q(VersionText(spec_.name)) + "\n\n" + Q(spec_.summary),
                    QMessageBox::Ok, this);
    box.setFont(font());
    box.exec();
  });
}

// The picture's own menu offers saving and copying it; without a picture
// both stay off.
void MainWindow::BuildPictureMenu() {
  QWidget* picture = formWindow_->WidgetFor(spec_.pictureControl);
  if (!picture) {
    saveAction_->setEnabled(false);
    copyAction_->setEnabled(false);
    return;
  }
  picture->addAction(copyAction_);
  picture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(picture, &QWidget::customContextMenuRequested, this, [this, picture](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(saveAction_);
    menu.addAction(copyAction_);
    menu.exec(picture->mapToGlobal(at));
  });
}

void MainWindow::BuildStatusBar() {
  status_ = new QLabel(this);
  status_->setObjectName("statusText");
  folder_ = new QLabel(this);
  folder_->setObjectName("statusFolder");
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cancelButton");
  cancel_->setVisible(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { formWindow_->RequestStop(); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, [this] { formWindow_->RequestStop(); });
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(cancel_);
  statusBar()->addPermanentWidget(folder_);
  statusBar()->setSizeGripEnabled(true);
  folder_->setText(FolderText());
}

QString MainWindow::StatusText() const { return status_->text(); }
QString MainWindow::FolderText() const { return "Folder: " + QDir::currentPath(); }

const common::ui::Image* MainWindow::Picture() const { return form_.FindAs<common::ui::Image>(spec_.pictureControl); }

std::map<std::string, MainWindow::Stamp> MainWindow::Stamps() const {
  std::map<std::string, Stamp> stamps;
  for (const std::string& name : spec_.outputFiles) {
    std::error_code ec;
    Stamp s;
    s.exists = std::filesystem::exists(name, ec);
    if (s.exists) {
      s.time = std::filesystem::last_write_time(name, ec);
      s.size = std::filesystem::file_size(name, ec);
    }
    stamps[name] = s;
  }
  return stamps;
}

bool MainWindow::OnMainStarting() {
  // A batch run in the same folder is over in a moment; a longer one (or
  // another window's design) keeps the folder, and the click is dropped.
  auto lock = common::FolderLock::TryTake(std::chrono::seconds(2));
  if (!lock) {
    formWindow_->ShowMessage("Another run is writing into this folder; try again when it has finished.");
    return false;
  }
  folderLock_ = std::move(*lock);
  before_ = Stamps();
  status_->setText("Designing…");
  return true;
}

void MainWindow::OnMainDone(bool cancelled) {
  folderLock_.Release();
  const auto after = Stamps();
  QStringList written;
  for (const auto& [name, stamp] : after)
    if (stamp.exists && !(before_[name] == stamp)) written << Q(name);
  QString text = cancelled ? "Cancelled. " : "";
  if (written.isEmpty()) {
    text += "No file written.";
  } else {
    text += "Wrote " + written.join(", ") + " in " + QDir::currentPath();
    if (!cancelled && spec_.figures) {
      const std::string figures = spec_.figures(form_);
      if (!figures.empty()) text += "  |  " + Q(figures);
    }
  }
  status_->setText(text);
}

void MainWindow::OnBusyChanged(bool running) {
  cancel_->setVisible(running);
  for (QAction* a : {saveAction_, copyAction_}) a->setEnabled(!running && Picture());
  exportAction_->setEnabled(!running && static_cast<bool>(spec_.exportCoefficients));
  if (running) status_->setText("Running…");
}

void MainWindow::SavePicture(const QString& path) {
  const common::ui::Image* image = Picture();
  if (!image) throw InOutError("no picture named " + spec_.pictureControl);
  SaveCanvasPng(image->canvas, path.toStdString());
  status_->setText("Saved picture " + QFileInfo(path).absoluteFilePath());
}

void MainWindow::CopyPicture() {
  if (const common::ui::Image* image = Picture()) QApplication::clipboard()->setImage(CanvasImage(image->canvas).copy());
}

void MainWindow::CopyCoefficients() {
  if (!spec_.coefficientsText) return;
  const std::string text = spec_.coefficientsText(form_);
  if (text.empty()) {
    status_->setText("No coefficients yet: design first.");
    return;
  }
  QApplication::clipboard()->setText(Q(text));
  status_->setText("Copied the coefficients.");
}

void MainWindow::SetWorkingFolder(const QString& folder) {
  if (!QDir::setCurrent(folder)) throw InOutError("Cannot change to the folder \"" + folder.toStdString() + "\"");
  folder_->setText(FolderText());
}

AnalysisWindow* MainWindow::OpenAnalysis() {
  if (!HasAnalysis(spec_)) return nullptr;
  if (!analysis_) {
    analysis_ = new AnalysisWindow(this);
    // Its own top-level window beside the form, closed with it.
    analysis_->setWindowFlag(Qt::Window);
    analysis_->setFont(font());
    if (spec_.pairInput) {
      FollowPair();
    } else {
      FollowDesign();
    }
    analysis_->PlaceBeside(this);
  }
  analysis_->show();
  analysis_->raise();
  analysis_->activateWindow();
  return analysis_;
}

void MainWindow::FollowDesign() {
  if (!analysis_ || !spec_.analysisInput) return;
  if (const auto input = spec_.analysisInput(form_)) analysis_->SetDesign(*input);
}

void MainWindow::FollowPair() {
  if (!analysis_ || !spec_.pairInput) return;
  const auto pair = spec_.pairInput(form_);
  // Handlers that leave the angle as it was keep the view and its zoom.
  if (!pair || (shownAngle_ && *shownAngle_ == pair->angleDegrees)) return;
  shownAngle_ = pair->angleDegrees;
  analysis_->SetPair(*pair);
}

void MainWindow::ShowError(const std::exception& e) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), Q(e.what()), QMessageBox::Ok, this);
  box.setFont(font());
  box.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A running design stops after its current step; the window then closes.
  formWindow_->RequestStop();
  event->accept();
}

}  // namespace qtview
