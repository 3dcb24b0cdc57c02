#include "qtview/mainwindow.h"

#include "qtview/messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QActionGroup>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <system_error>
#include <tuple>

#include "common/coeffile.h"
#include "common/errors.h"
#include "qtview/analysiswindow.h"
#include "qtview/canvasimage.h"
#include "qtview/settings.h"
#include "qtview/version.h"

namespace qtview {

using common::InOutError;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A status field: what does not fit is shortened with "…", the whole text
// always in its tooltip. A text with a tail (the design's figures after the
// files written) keeps the tail whole and shortens the head first, in its
// middle, so that the figures up to the cycle count show.
class StatusLabel : public QLabel {
 public:
  StatusLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode) {}
  void SetFullText(const QString& text, const QString& tail = {}) {
    head_ = text;
    tail_ = tail;
    updateGeometry();
    Show();
  }
  QString FullText() const { return tail_.isEmpty() ? head_ : head_ + kJoin + tail_; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  // As wide as the whole text (up to the maximum width); the bar gives less
  // where it has less.
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(FullText()) + m.left() + m.right() + 2 * margin() + 2,
            QLabel::sizeHint().height()};
  }
  static constexpr const char* kJoin = "  |  ";

 protected:
  // The cut depends on the width, so it is made again from the full text after a resize.
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Show();
  }

 private:
  void Show() {
    const QFontMetrics fm = fontMetrics();
    const int room = std::max(0, contentsRect().width());
    const QString whole = FullText();
    QString shown = fm.elidedText(whole, mode_, room);
    if (shown != whole && !tail_.isEmpty()) {
      const QString tail = kJoin + tail_;
      const int headRoom = room - fm.horizontalAdvance(tail);
      shown = headRoom >= fm.horizontalAdvance(head_.left(1) + QStringLiteral("…"))
                  ? fm.elidedText(head_, Qt::ElideMiddle, headRoom) + tail
                  : fm.elidedText(tail_, Qt::ElideRight, room);
    }
    setText(shown);
    setToolTip(whole);
  }
  Qt::TextElideMode mode_;
  QString head_, tail_;
};

// The cast holds because BuildStatusBar sets status_ to a StatusLabel; putting another kind of
// label there would break it.
StatusLabel* AsStatus(QLabel* label) { return static_cast<StatusLabel*>(label); }

// The form inside the window: at its declared size, or larger when the
// window grows (the form then grows its picture); on a screen too small for
// it the window may be smaller and the form scrolls.
class FormScroll : public QScrollArea {
 public:
  explicit FormScroll(QWidget* form) {
    setObjectName("formScroll");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(form);
  }
  QSize sizeHint() const override { return widget()->minimumSize(); }
  QSize minimumSizeHint() const override { return {160, 120}; }
};

// A dock narrower than this (pixels) does not show a view readably.
constexpr int kReadableDockWidth = 280, kReadableDockHeight = 300;
constexpr int kWantedDockWidth = 640, kWantedDockHeight = 480;

}  // namespace

MainWindow::MainWindow(common::ui::Form& form, const ProgramSpec& spec, QWidget* parent)
    : QMainWindow(parent), form_(form), spec_(spec) {
  formWindow_ = new FormWindow(form);
  formWindow_->SetMainButton(spec.mainButton);
  setCentralWidget(new FormScroll(formWindow_));
  setWindowTitle(formWindow_->windowTitle());
  setFont(formWindow_->font());
  BuildMenus();
  BuildStatusBar();
  formWindow_->onMainStarting = [this] { return OnMainStarting(); };
  formWindow_->onMainDone = [this](bool cancelled) {
    // A design is made when its coefficient file was written; a run that
    // was cancelled or refused leaves the previous design in the views.
    if (OnMainDone(cancelled) && !cancelled) {
      FollowDesign();
    } else if (analysis_ && analysis_->MagnitudeCurve().generation > 0) {
      analysis_->SetShown(AnalysisWindow::Shown::Previous);
    }
  };
  formWindow_->onHandlerDone = [this] { FollowPair(); };
  // While the user types an order or an edge, the analysis previews it: a
  // pause of 150 ms after the last keystroke, so that typing stays live.
  previewTimer_ = new QTimer(this);
  previewTimer_->setSingleShot(true);
  previewTimer_->setInterval(150);
  connect(previewTimer_, &QTimer::timeout, this, [this] { Preview(); });
  formWindow_->onEdited = [this](const std::string& name) {
    const auto& fields = spec_.previewFields;
    if (spec_.preview && std::find(fields.begin(), fields.end(), name) != fields.end()) previewTimer_->start();
  };
  formWindow_->onBusyChanged = [this](bool running) { OnBusyChanged(running); };
  // While a box of the form is open, the status bar says what it says.
  formWindow_->onMessage = [this](const QString& text) { AsStatus(status_)->SetFullText(text.simplified()); };
  formWindow_->onProgress = [this](const common::Message& text) { AsStatus(status_)->SetFullText(MessageText(text)); };
  if (form.rect.left != 0 || form.rect.top != 0) move(form.rect.left, form.rect.top);
  resize(minimumSizeHint().expandedTo(sizeHint()));
}

// Wraps a menu action so that a std::exception ends in an error box; it must not escape from a
// slot into Qt's event loop.
std::function<void()> MainWindow::Guarded(std::function<void()> work) {
  return [this, work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& e) {
      ShowError(e);
    }
  };
}

// Keeps the untranslated text beside the action, since Retranslate needs the source to call tr()
// again. The texts are marked with QT_TR_NOOP where they are written, because tr() on a variable
// gives Qt Linguist nothing to collect.
void MainWindow::Name(QAction* action, const char* text) {
  action->setText(tr(text));
  named_.emplace_back(action, text);
}

// The picture menu comes last because it reuses the save and copy actions that the file and edit
// menus create.
void MainWindow::BuildMenus() {
  BuildFileMenu();
  BuildEditMenu();
  BuildViewMenu();
  BuildHelpMenu();
  BuildPictureMenu();
}

void MainWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu(QString());
  // A menu's title is the text of its menuAction(), so titles are retranslated by the same list as
  // the entries.
  Name(file->menuAction(), QT_TR_NOOP("&File"));
  exportAction_ = file->addAction(QString());
  Name(exportAction_, QT_TR_NOOP("&Export coefficients…"));
  exportAction_->setObjectName("actionExport");
  exportAction_->setEnabled(static_cast<bool>(spec_.exportCoefficients));
  connect(exportAction_, &QAction::triggered, this, Guarded([this] {
    // Entered before the export, so that relative file names land in the working folder and not
    // where the program was started.
    EnterPendingFolder();
    spec_.exportCoefficients(form_, this);
  }));

  saveAction_ = file->addAction(QString());
  Name(saveAction_, QT_TR_NOOP("&Save picture…"));
  saveAction_->setObjectName("actionSavePicture");
  saveAction_->setShortcut(QKeySequence::Save);
  connect(saveAction_, &QAction::triggered, this, Guarded([this] {
    EnterPendingFolder();
    const QString path = QFileDialog::getSaveFileName(this, tr("Save picture"), QDir::current().filePath("picture.png"),
                                                      tr("PNG pictures (*.png)"));
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty()) SavePicture(path);
  }));
  QAction* folder = file->addAction(QString());
  Name(folder, QT_TR_NOOP("&Working folder…"));
  folder->setObjectName("actionWorkingFolder");
  connect(folder, &QAction::triggered, this, Guarded([this] {
    const QString start = pendingFolder_.isEmpty() ? QDir::currentPath() : pendingFolder_;
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Working folder"), start);
    if (!dir.isEmpty()) SetWorkingFolder(dir);
  }));
  QAction* open = file->addAction(QString());
  Name(open, QT_TR_NOOP("&Open output folder"));
  open->setObjectName("actionOpenFolder");
  connect(open, &QAction::triggered, this, [this] { OpenOutputFolder(); });
  file->addSeparator();
  QAction* quit = file->addAction(QString());
  Name(quit, QT_TR_NOOP("&Quit"));
  quit->setShortcut(QKeySequence::Quit);
  // The shortcut also works while another window of the program, such as the analysis, is active.
  quit->setShortcutContext(Qt::ApplicationShortcut);
  connect(quit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu(QString());
  Name(edit->menuAction(), QT_TR_NOOP("&Edit"));
  copyAction_ = edit->addAction(QString());
  Name(copyAction_, QT_TR_NOOP("&Copy picture"));
  copyAction_->setObjectName("actionCopyPicture");
  copyAction_->setShortcut(QKeySequence::Copy);
  // Ctrl+C copies the picture only where the picture has the focus; in an
  // edit or the memo it copies their text as usual.
  copyAction_->setShortcutContext(Qt::WidgetShortcut);
  connect(copyAction_, &QAction::triggered, this, [this] { CopyPicture(); });
  QAction* taps = edit->addAction(QString());
  Name(taps, QT_TR_NOOP("Copy coefficients as &text"));
  taps->setObjectName("actionCopyCoefficients");
  taps->setEnabled(static_cast<bool>(spec_.coefficientsText));
  connect(taps, &QAction::triggered, this, [this] { CopyCoefficients(); });
}

void MainWindow::BuildViewMenu() {
  QMenu* view = menuBar()->addMenu(QString());
  Name(view->menuAction(), QT_TR_NOOP("&View"));
  analysisAction_ = view->addAction(QString());
  Name(analysisAction_, QT_TR_NOOP("&Response analysis"));
  analysisAction_->setObjectName("actionAnalysis");
  analysisAction_->setEnabled(HasAnalysis(spec_));
  analysisAction_->setCheckable(true);
  connect(analysisAction_, &QAction::triggered, this, Guarded([this] {
    if (analysisAction_->isChecked()) {
      OpenAnalysis();
    } else if (dock_) {
      dock_->hide();
    }
  }));

  // Each language is named in itself, so that it can be found whichever
  // one is shown.
  QMenu* language = view->addMenu(QString());
  Name(language->menuAction(), QT_TR_NOOP("&Language"));
  auto* choice = new QActionGroup(language);
  for (const auto& [lang, name, id] : {std::tuple{Language::Japanese, "日本語", "actionLanguageJa"},
                                       std::tuple{Language::English, "English", "actionLanguageEn"}}) {
    QAction* a = language->addAction(QString::fromUtf8(name));
    a->setObjectName(id);
    a->setCheckable(true);
    a->setChecked(CurrentLanguage() == lang);
    choice->addAction(a);
    connect(a, &QAction::triggered, this, [this, lang = lang] { SetLanguage(lang); });
  }
}

void MainWindow::BuildHelpMenu() {
  QMenu* help = menuBar()->addMenu(QString());
  Name(help->menuAction(), QT_TR_NOOP("&Help"));
  QAction* about = help->addAction(QString());
  Name(about, QT_TR_NOOP("&About"));
  connect(about, &QAction::triggered, this, [this] {
    QMessageBox box(QMessageBox::Information, tr("About %1").arg(QCoreApplication::applicationName()),
                    Q(VersionText(spec_.name)) + "\n\n" + QCoreApplication::translate("Options", spec_.summary.c_str()),
                    QMessageBox::Ok, this);
    box.setObjectName("aboutBox");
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
  // A WidgetShortcut fires only for a focused widget that holds the action, so without this line
  // Ctrl+C would do nothing on the picture.
  picture->addAction(copyAction_);
  picture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(picture, &QWidget::customContextMenuRequested, this, [this, picture](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(saveAction_);
    menu.addAction(copyAction_);
    // The signal gives the point in the widget's coordinates, while exec() wants screen
    // coordinates. It returns once the menu has closed, so the menu can live on the stack.
    menu.exec(picture->mapToGlobal(at));
  });
}

void MainWindow::BuildStatusBar() {
  status_ = new StatusLabel(this, Qt::ElideRight);
  status_->setObjectName("statusText");
  folder_ = new StatusLabel(this, Qt::ElideMiddle);
  // A long folder leaves the status its room: shortened in its middle.
  folder_->setMaximumWidth(fontMetrics().averageCharWidth() * 48);
  folder_->setObjectName("statusFolder");
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("cancelButton");
  cancel_->setVisible(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { formWindow_->RequestStop(); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, [this] { formWindow_->RequestStop(); });
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(cancel_);
  statusBar()->addPermanentWidget(folder_);
  statusBar()->setSizeGripEnabled(true);
  AsStatus(folder_)->SetFullText(FolderText());
}

QString MainWindow::StatusText() const { return AsStatus(status_)->FullText(); }
QString MainWindow::FolderText() const {
  if (!pendingFolder_.isEmpty()) return tr("Folder: %1 (made when a file is first written)").arg(pendingFolder_);
  return tr("Folder: %1").arg(QDir::currentPath());
}

// Callers test the result for null before they use the canvas.
const common::ui::Image* MainWindow::Picture() const { return form_.FindAs<common::ui::Image>(spec_.pictureControl); }

// Relative names are resolved against the current folder, so the working folder has to be entered
// first. The error codes keep a file that vanishes between the calls from throwing.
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
  previewTimer_->stop();
  try {
    EnterPendingFolder();
  } catch (const std::exception& e) {
    ShowError(e);
    return false;
  }
  // A batch run in the same folder is over in a moment; a longer one (or
  // another window's design) keeps the folder, and the click is dropped.
  std::optional<common::FolderLock> lock;
  try {
    lock = common::FolderLock::TryTake(std::chrono::seconds(2));
  } catch (const std::exception& e) {
    ShowError(e);  // the folder cannot be locked: the click writes nothing
    return false;
  }
  if (!lock) {
    formWindow_->Show(common::Message(msg::kFolderBusy));
    return false;
  }
  folderLock_ = std::move(*lock);
  before_ = Stamps();
  AsStatus(status_)->SetFullText(tr("Designing…"));
  return true;
}

bool MainWindow::OnMainDone(bool cancelled) {
  folderLock_.Release();
  const auto after = Stamps();
  QStringList written;
  for (const auto& [name, stamp] : after)
    if (stamp.exists && !(before_[name] == stamp)) written << Q(name);
  QString text = cancelled ? tr("Cancelled.") + " " : QString();
  if (written.isEmpty()) {
    text += tr("No file written.");
  } else {
    text += tr("Wrote %1 in %2").arg(written.join(", "), QDir::currentPath());
    if (!cancelled && spec_.figures) {
      if (const std::optional<common::Message> figures = spec_.figures(form_)) {
        AsStatus(status_)->SetFullText(text, MessageText(*figures));
        return written.contains(Q(common::kCoefficientFileName));
      }
    }
  }
  AsStatus(status_)->SetFullText(text);
  return written.contains(Q(common::kCoefficientFileName));
}

// Saving, copying and exporting are off while a run works in the background. The picture's context
// menu shows the same save and copy actions, so it follows without further code.
void MainWindow::OnBusyChanged(bool running) {
  cancel_->setVisible(running);
  for (QAction* a : {saveAction_, copyAction_}) a->setEnabled(!running && Picture());
  exportAction_->setEnabled(!running && static_cast<bool>(spec_.exportCoefficients));
  if (running) AsStatus(status_)->SetFullText(tr("Running…"));
}

void MainWindow::SavePicture(const QString& path) {
  const common::ui::Image* image = Picture();
  if (!image) throw InOutError(common::Message(msg::kNoPicture, {spec_.pictureControl}));
  SaveCanvasPng(image->canvas, QFile::encodeName(path).toStdString());
  AsStatus(status_)->SetFullText(tr("Saved picture %1").arg(QFileInfo(path).absoluteFilePath()));
}

void MainWindow::CopyPicture() {
  if (const common::ui::Image* image = Picture()) {
    QApplication::clipboard()->setImage(CanvasImage(image->canvas).copy());
    AsStatus(status_)->SetFullText(tr("Copied the picture."));
  }
}

void MainWindow::CopyCoefficients() {
  if (!spec_.coefficientsText) return;
  const std::string text = spec_.coefficientsText(form_);
  // An empty text means that there is nothing to copy yet; the clipboard keeps what it held.
  if (text.empty()) {
    AsStatus(status_)->SetFullText(tr("No coefficients yet: design first."));
    return;
  }
  QApplication::clipboard()->setText(Q(text));
  AsStatus(status_)->SetFullText(tr("Copied the coefficients."));
}

void MainWindow::SetWorkingFolder(const QString& folder) {
  if (!QDir::setCurrent(folder)) throw InOutError(common::Message(msg::kCannotChangeFolder, {common::MessageArg::Typed(folder.toStdString(), '"')}));
  pendingFolder_.clear();
  ProgramSettings().setValue(kWorkingFolderKey, QDir::currentPath());
  AsStatus(folder_)->SetFullText(FolderText());
}

void MainWindow::UseDesktopFolder() {
  const QString remembered = ProgramSettings().value(kWorkingFolderKey).toString();
  if (!remembered.isEmpty() && QDir(remembered).exists() && QDir::setCurrent(remembered)) {
    pendingFolder_.clear();
  } else {
    QString documents = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    if (documents.isEmpty()) documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    pendingFolder_ = QDir(documents).filePath(QStringLiteral("FIR pair tools/") + Q(spec_.name));
    const QString fallback = pendingFolder_;
    if (QDir(pendingFolder_).exists() && QDir::setCurrent(pendingFolder_)) pendingFolder_.clear();
    // The folder chosen before is gone (or cannot be entered): say where the
    // files go instead, rather than write them elsewhere unannounced.
    if (!remembered.isEmpty())
      AsStatus(status_)->SetFullText(
          (QDir(remembered).exists() ? tr("The remembered working folder %1 cannot be entered; files go to %2.")
                                     : tr("The remembered working folder %1 no longer exists; files go to %2."))
              .arg(remembered, fallback));
  }
  AsStatus(folder_)->SetFullText(FolderText());
}

void MainWindow::EnterPendingFolder() {
  if (pendingFolder_.isEmpty()) return;
  const QString folder = pendingFolder_;
  if (!QDir().mkpath(folder) || !QDir::setCurrent(folder))
    throw InOutError(common::Message(msg::kCannotChangeFolder, {common::MessageArg::Typed(folder.toStdString(), '"')}));
  pendingFolder_.clear();
  AsStatus(folder_)->SetFullText(FolderText());
}

bool MainWindow::OpenOutputFolder() {
  const QString folder = pendingFolder_.isEmpty() ? QDir::currentPath() : pendingFolder_;
  // A pending folder may have been created by another program since, so the disk is asked before
  // the user is told that it does not exist.
  if (!pendingFolder_.isEmpty() && !QDir(folder).exists()) {
    AsStatus(status_)->SetFullText(tr("The folder %1 is made when the first file is written.").arg(folder));
    return false;
  }
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) return true;
  AsStatus(status_)->SetFullText(tr("Could not open %1: no program to show folders could be started (xdg-open).").arg(folder));
  return false;
}

void MainWindow::RestorePlace() {
  // The analysis dock's side, size or floating place, taken up when the
  // dock is first shown (PlaceAnalysis).
  restoreState(ProgramSettings().value(kStateKey).toByteArray());
  if (RestoreWindowPlace(*this, kGeometryKey)) return;
  FitIntoScreen(*this);
  // The frame is known once the window is shown: fitted again then.
  QTimer::singleShot(0, this, [this] { FitIntoScreen(*this); });
}

void MainWindow::SetLanguage(Language language) {
  // Stored even when the language is already shown: after a start with --lang or FIRPAIR_LANG,
  // choosing it in the menu makes it the remembered one. The translators are then replaced before
  // Retranslate, whose tr() calls read them.
  ProgramSettings().setValue(kLanguageKey, QString::fromStdString(LanguageCode(language)));
  if (language == CurrentLanguage()) return;
  InstallLanguage(language);
  Retranslate();
}

void MainWindow::Retranslate() {
  for (const auto& [action, text] : named_) action->setText(tr(text));
  for (QAction* a : findChildren<QAction*>()) {
    if (a->objectName() == "actionLanguageJa") a->setChecked(CurrentLanguage() == Language::Japanese);
    if (a->objectName() == "actionLanguageEn") a->setChecked(CurrentLanguage() == Language::English);
  }
  cancel_->setText(tr("Cancel"));
  AsStatus(status_)->SetFullText(QString());
  AsStatus(folder_)->SetFullText(FolderText());
  formWindow_->Retranslate();
  setWindowTitle(formWindow_->windowTitle());
  // The analysis is made again in the new language, in the same dock.
  if (analysis_) {
    const bool shown = dock_->isVisible();
    // Its curves are computed off the user interface thread: they end first.
    analysis_->WaitIdle(10000);
    analysis_->deleteLater();
    analysis_ = nullptr;
    shownAngle_.reset();
    if (shown) OpenAnalysis();
  }
}

AnalysisWindow* MainWindow::OpenAnalysis() {
  if (!HasAnalysis(spec_)) return nullptr;
  if (!analysis_) {
    analysis_ = new AnalysisWindow;
    analysis_->setFont(font());
    if (spec_.pairInput) {
      FollowPair();
    } else {
      FollowDesign();
    }
    const bool first = !dock_;
    if (first) {
      dock_ = new QDockWidget(this);
      dock_->setObjectName("analysisDock");
      dock_->setFont(font());
      connect(dock_, &QDockWidget::visibilityChanged, this, [this] { analysisAction_->setChecked(dock_->isVisible()); });
    }
    dock_->setWidget(analysis_);
    dock_->setWindowTitle(analysis_->windowTitle());
    connect(analysis_, &QWidget::windowTitleChanged, dock_, &QWidget::setWindowTitle);
    if (first) PlaceAnalysis();
  }
  dock_->show();
  dock_->raise();
  analysisAction_->setChecked(true);
  return analysis_;
}

DockPlace AnalysisDockPlace(const QSize& window, const QRect& available) {
  const int right = available.width() - window.width(), below = available.height() - window.height();
  if (right >= kReadableDockWidth) return {Qt::RightDockWidgetArea, std::min(right, kWantedDockWidth)};
  if (below >= kReadableDockHeight) return {Qt::BottomDockWidgetArea, std::min(below, kWantedDockHeight)};
  return {Qt::RightDockWidgetArea, kReadableDockWidth};
}

bool MainWindow::AnalysisCoversForm() const {
  if (!dock_->isFloating()) return false;
  const QRect frame = dock_->frameGeometry();
  const QWidget* form = centralWidget();
  const QRect shown(form->mapToGlobal(QPoint(0, 0)), form->size());
  bool onScreen = false;
  for (const QScreen* s : QGuiApplication::screens()) onScreen = onScreen || s->availableGeometry().contains(frame);
  return !onScreen || frame.intersects(shown);
}

void MainWindow::PlaceAnalysis() {
  // Where the user left it, unless that now hides the form or the screen.
  if (restoreDockWidget(dock_) && !AnalysisCoversForm()) return;
  dock_->setFloating(false);
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
  // The form's room at its declared size, the window's frame around it.
  const QSize frameExtra = frameGeometry().size() - size();
  const QSize natural = sizeHint() + frameExtra;
  const DockPlace place = AnalysisDockPlace(natural, available);
  addDockWidget(place.area, dock_);
  const bool beside = place.area == Qt::RightDockWidgetArea;
  // The window grows by the dock, as far as the screen lets it; the form
  // keeps what is left (and scrolls when that is less than it needs).
  QSize grown = beside ? QSize(natural.width() + place.extent, std::max(natural.height(), frameGeometry().height()))
                       : QSize(std::max(natural.width(), frameGeometry().width()), natural.height() + place.extent);
  grown = grown.boundedTo(available.size()) - frameExtra;
  resize(grown.expandedTo(minimumSizeHint()).boundedTo(available.size() - frameExtra));
  FitIntoScreen(*this);
  // The dock's extent holds the separator between it and the form, and
  // beside a form taller than the window, the form's scroll bar.
  int extent = place.extent - style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  if (beside && centralWidget()->height() < formWindow_->minimumHeight())
    extent = std::max(kReadableDockWidth, extent - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
  resizeDocks({dock_}, {extent}, beside ? Qt::Horizontal : Qt::Vertical);
}

void MainWindow::FollowDesign() {
  if (!analysis_ || !spec_.analysisInput) return;
  // Without a design to show, the window keeps what it had.
  if (const auto input = spec_.analysisInput(form_)) analysis_->SetDesign(*input);
}

void MainWindow::Preview() {
  // Only into an analysis the user looks at, and never over a running design.
  if (!analysis_ || !dock_ || !dock_->isVisible() || formWindow_->Running()) return;
  std::optional<ProgramSpec::Preview> preview;
  try {
    preview = spec_.preview(form_);
  } catch (const std::exception& e) {
    analysis_->ShowPreviewRefusal(ErrorText(e));
    return;
  }
  if (!preview) return;
  if (preview->refusal) {
    analysis_->ShowPreviewRefusal(MessageText(*preview->refusal));
  } else if (preview->input) {
    analysis_->SetDesign(*preview->input);
    analysis_->SetShown(AnalysisWindow::Shown::Preview);
  }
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
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorText(e), QMessageBox::Ok,
                  this);
  box.setFont(font());
  box.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A running design stops after its current step; the window then closes.
  formWindow_->RequestStop();
  SaveWindowPlace(*this, kGeometryKey);
  ProgramSettings().setValue(kStateKey, saveState());
  event->accept();
}

}  // namespace qtview
