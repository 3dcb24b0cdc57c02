#include "qtview/analysiswindow.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/errors.h"
#include "common/outputs.h"
#include "common/textfile.h"
#include "kit/taps.h"
#include "qtview/analysisparts.h"
#include "qtview/chartpainting.h"
#include "qtview/language.h"
#include "qtview/messages.h"

namespace qtview {

using common::InOutError;
using common::TryReplaceFileContent;

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent), p_(std::make_unique<Parts>()) {
  setWindowTitle(tr("Response analysis"));
  resize(900, 660);
  auto* layout = new QVBoxLayout(this);
  BuildBar();
  p_->shownNote = new QLabel;
  p_->shownNote->setObjectName("shownNote");
  p_->shownNote->setWordWrap(true);
  p_->shownNote->setStyleSheet("background: #fff3c4; padding: 3px");
  p_->shownNote->setVisible(false);
  layout->addWidget(p_->shownNote);
  // The views above, the figures and pins below: a splitter between them
  // gives a short screen's height to whichever the user reads.
  auto* split = new QSplitter(Qt::Vertical);
  split->setObjectName("analysisSplit");
  split->setChildrenCollapsible(false);
  auto* views = new QWidget;
  auto* viewsLayout = new QVBoxLayout(views);
  viewsLayout->setContentsMargins(0, 0, 0, 0);
  p_->tabs = new QTabWidget;
  p_->tabs->setCornerWidget(p_->saveButton, Qt::TopRightCorner);
  viewsLayout->addWidget(p_->tabs, 1);
  split->addWidget(views);
  layout->addWidget(split, 1);
  BuildMagnitude();
  BuildRipple();
  BuildTaps();
  BuildPair();
  p_->readout = new QLabel;
  p_->readout->setObjectName("readout");
  p_->readout->setWordWrap(true);
  p_->readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
  viewsLayout->addWidget(p_->readout);
  // The legend of the shown view in full, wrapped: a chart's own legend
  // cuts names (a compared file's) that do not fit its one row.
  p_->legend = new QLabel;
  p_->legend->setObjectName("legend");
  p_->legend->setWordWrap(true);
  p_->legend->setTextFormat(Qt::RichText);
  viewsLayout->insertWidget(viewsLayout->indexOf(p_->tabs) + 1, p_->legend);
  BuildNotes();
  split->addWidget(p_->notes);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 0);
  p_->split = split;
  connect(split, &QSplitter::splitterMoved, this, [this] { p_->splitMoved = true; });
  connect(p_->tabs, &QTabWidget::currentChanged, this, [this](int index) {
    LeaveView();
    ShowPins();
    UpdateLegend();
    if (index == Index(AnalysisView::Ripple) && rippleStale_) RecomputeRipple(true);
    // A comparison added or removed while another view was shown.
    if (index == Index(AnalysisView::Ripple) && rippleCurvesStale_) RecomputeRipple(false);
    if (index == Index(AnalysisView::Magnitude) && magnitudeStale_) RecomputeMagnitude();
  });
  connect(p_->scale, &QComboBox::currentIndexChanged, this, [this] { ResetZoom(); });
  connect(p_->unit, &QComboBox::currentIndexChanged, this, [this] { ResetZoom(); });
  p_->wordLength->setText(QSettings().value(kWordLengthKey).toString());
}

// Defined here, where Parts is a complete type, as the unique_ptr that holds it needs for
// deletion.
AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::BuildBar() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(tr("&File"));
  QAction* open = file->addAction(tr("&Open coefficients…"));
  open->setObjectName("actionOpenCoefficients");
  connect(open, &QAction::triggered, this, [this] { OpenCoefficientsAsked(); });
  p_->removeMenu = file->addMenu(tr("&Remove compared design"));
  p_->removeMenu->setEnabled(false);
  QAction* save = file->addAction(tr("&Save view…"));
  layout->setMenuBar(menus);

  // The view's scale and unit with the save button; the word length with
  // its note. Side by side, or one above the other when narrow (Arrange).
  auto* views = new QHBoxLayout;
  p_->scale = new QComboBox;
  p_->scale->setObjectName("scale");
  p_->scale->addItems({tr("Linear"), "dB"});
  p_->unit = new QComboBox;
  p_->unit->addItems({"fs", "fsample"});
  views->addWidget(p_->scale);
  views->addWidget(p_->unit);
  auto* saveButton = new QPushButton(tr("Save view…"));
  saveButton->setObjectName("saveView");
  // Beside the view's tabs, so that the bar stays narrow in a narrow dock.
  p_->saveButton = saveButton;
  views->addStretch(1);
  QHBoxLayout* word = BuildWordLength();
  connect(saveButton, &QPushButton::clicked, this, [this] { SaveViewAsked(); });
  connect(save, &QAction::triggered, this, [this] { SaveViewAsked(); });
  p_->barRows = new QBoxLayout(QBoxLayout::LeftToRight);
  p_->barRows->addLayout(views);
  p_->barRows->addLayout(word, 1);
  layout->addLayout(p_->barRows);
}

void AnalysisWindow::SetPaintedOnPool(bool onPool) {
  for (int view = 0; view < 4; ++view)
    for (QChart* chart : ChartsOn(view)) chartbase::SetPaintedOnPool(chart, onPool);
}

std::vector<QChart*> AnalysisWindow::ChartsOn(int view) const {
  if (view == Index(AnalysisView::Pair)) return {p_->charts[3], p_->errorChart, p_->suppressionChart};
  if (view < 0 || view > 3) return {};
  return {p_->charts[view]};
}

void AnalysisWindow::UpdateLegend() {
  if (pictureOnly_) return;  // pictures keep the charts' own legends
  QStringList items;
  for (QChart* chart : ChartsOn(p_->tabs->currentIndex())) {
    chart->legend()->setVisible(false);
    for (QLegendMarker* m : chart->legend()->markers())
      if (m->series()->isVisible() && !m->series()->property(chartbase::kNoLegend).toBool() && !m->label().isEmpty())
        items << QString("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                     .arg(m->brush().color().name(), m->label().toHtmlEscaped().replace(' ', "&nbsp;"));
  }
  p_->legend->setText(items.join(" &nbsp; "));
}

void AnalysisWindow::SaveViewAsked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save view"), QDir::current().filePath("view.png"),
                                                    tr("PNG pictures (*.png);;SVG drawings (*.svg)"));
  if (path.isEmpty()) return;
  const int index = p_->tabs->currentIndex();
  try {
    SaveView(static_cast<AnalysisView>(index), QFile::encodeName(path).toStdString(), p_->pages[index]->size());
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
  }
}

// Finished results are delivered through the event loop, so the wait has to process events instead
// of sleeping. Returns false if a computation is still under way when the time is up.
bool AnalysisWindow::WaitIdle(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (pending_ > 0 && timer.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // One more pass for the layout and paint events that the last applied result has posted.
  QApplication::processEvents();
  return pending_ == 0;
}

// Factor from frequencies in units of fs to those on the magnitude axis. With fsample 48000 and
// the second unit chosen, 0.5 is shown as 24000. It is 1 while there is neither a design nor a
// pair.
double AnalysisWindow::FrequencyScale() const {
  const double fsample = design_ ? design_->fsample : pair_ ? pair_->fsample : 1;
  return p_->unit->currentIndex() == 1 ? fsample : 1;
}

bool AnalysisWindow::Decibels() const { return p_->scale->currentIndex() == 1; }

// The number of pixel columns the curves are computed for. Before a layout a window 900 wide is
// taken as 780 columns, and the result is at least 100.
int AnalysisWindow::PlotWidth(AnalysisView view) const {
  const int w = static_cast<int>(p_->charts[Index(view)]->plotArea().width());
  // Before the first layout the plot area is empty: take the window's width.
  return w > 10 ? w : std::max(100, width() - 120);
}

QChart* AnalysisWindow::ChartOf(AnalysisView view) const { return p_->charts[Index(view)]; }

// Frequencies in units of fs, or tap numbers for the taps view, in ascending order. The reference
// stays with the window, and its content changes with the next drawing of that view.
const std::vector<f80>& AnalysisWindow::Samples(AnalysisView view) const { return p_->grid[Index(view)]; }

void AnalysisWindow::SetShown(Shown shown) {
  shown_ = shown;
  switch (shown) {
    case Shown::Current: p_->shownNote->clear(); break;
    case Shown::Previous: p_->shownNote->setText(tr("The last run did not finish: these views show the previous design.")); break;
    case Shown::Preview: p_->shownNote->setText(tr("Preview of the fields: the design has not run yet.")); break;
  }
  p_->shownNote->setVisible(shown != Shown::Current);
}

void AnalysisWindow::ShowPreviewRefusal(const QString& why) {
  shown_ = Shown::Preview;
  p_->shownNote->setText(why);
  p_->shownNote->setVisible(true);
}

QString AnalysisWindow::ShownNote() const { return p_->shownNote->isVisible() ? p_->shownNote->text() : QString(); }

void AnalysisWindow::SetDesign(const AnalysisInput& input) {
  SetShown(Shown::Current);
  given_ = std::make_shared<const AnalysisInput>(input);
  pair_.reset();
  quantPair_.reset();
  p_->tabs->setTabVisible(Index(AnalysisView::Magnitude), true);
  p_->tabs->setTabVisible(Index(AnalysisView::Ripple), !input.passband.empty());
  p_->tabs->setTabVisible(Index(AnalysisView::Pair), false);
  p_->scale->setEnabled(true);
  p_->wordLength->setEnabled(true);
  p_->figures->setVisible(true);
  p_->figuresNote->setVisible(true);
  setWindowTitle(tr("Response analysis - %1").arg(QString::fromStdString(input.program)));
  Quantise(p_->wordLength->text(), false);  // a refusal shows beside the field
}

void AnalysisWindow::ShowDesign(bool keepPins) {
  if (!keepPins)
    for (auto& pins : p_->pins) pins.clear();
  p_->rippleAnalysis.reset();
  if (pictureOnly_) {
    const double k = FrequencyScale();
    settingRange_ = true;
    p_->magX->setRange(0, 0.5 * k);
    settingRange_ = false;
    rippleStale_ = true;
    return;
  }
  ResetZoom();
  // The extreme search is the dearest part of a design: it runs when its
  // view is first shown, so the window opens on the magnitude at once.
  rippleStale_ = true;
  if (p_->tabs->currentIndex() == Index(AnalysisView::Ripple)) RecomputeRipple(true);
  DrawTaps(true);
  RecomputeFigures();
  if (keepPins) RereadPins();
  ShowPins();
}

void AnalysisWindow::SetPair(const PairInput& pair) {
  pair_ = std::make_shared<const PairInput>(pair);
  design_.reset();
  given_.reset();
  figures_.reset();
  p_->tabs->setTabVisible(Index(AnalysisView::Magnitude), false);
  p_->tabs->setTabVisible(Index(AnalysisView::Ripple), false);
  p_->tabs->setTabVisible(Index(AnalysisView::Pair), true);
  p_->scale->setEnabled(false);
  p_->wordLength->setEnabled(true);
  p_->figures->setVisible(false);
  p_->figuresNote->setVisible(false);
  setWindowTitle(tr("Response analysis - %1").arg("drevanta"));
  settingRange_ = true;
  for (QValueAxis* x : p_->pairX) x->setRange(0, 0.5);
  settingRange_ = false;
  QuantisePair(p_->wordLength->text().trimmed(), false);
}

void AnalysisWindow::ShowView(AnalysisView view) { p_->tabs->setCurrentIndex(Index(view)); }

// Takes fractions of fs and scales them to the axis. The curves follow from the range signal, so a
// call with the range already shown computes nothing.
void AnalysisWindow::SetMagnitudeRange(f80 f0, f80 f1) {
  const double k = FrequencyScale();
  p_->magX->setRange(static_cast<double>(f0) * k, static_cast<double>(f1) * k);
}

// This axis is always in units of fs, whatever unit is chosen. While the extreme search is
// outstanding the new range draws nothing, and the search sets the axis back to the whole
// passband.
void AnalysisWindow::SetRippleRange(f80 f0, f80 f1) {
  p_->ripX->setRange(static_cast<double>(f0), static_cast<double>(f1));
}

void AnalysisWindow::ResetZoom() {
  if (pair_) {
    for (QValueAxis* x : p_->pairX) x->setRange(0, 0.5);
    return;
  }
  if (!design_) return;
  const double k = FrequencyScale();
  settingRange_ = true;
  p_->magX->setTitleText(k == 1 ? tr("Frequency (fs)") : tr("Frequency (fsample units)"));
  p_->magY->setTitleText(Decibels() ? tr("Gain (dB)") : tr("Gain"));
  p_->magX->setRange(0, 0.5 * k);
  settingRange_ = false;
  p_->gain->clear();
  p_->quantGain->clear();
  magnitudeState_.points = 0;
  RecomputeMagnitude();
}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

// Narrow (a dock beside a form on a laptop's screen), the bar's two halves
// and the figures and pins stand one above the other; wide, side by side.
void AnalysisWindow::Arrange() {
  const bool narrow = width() < kNarrowWidth;
  const auto direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  if (p_->barRows && p_->barRows->direction() != direction) p_->barRows->setDirection(direction);
  if (p_->notesRow && p_->notesRow->direction() != direction) p_->notesRow->setDirection(direction);
  // The views take what the notes leave at their least, until the user
  // moves the splitter.
  if (p_->split && !p_->splitMoved) {
    const int total = p_->split->height();
    const int notes = std::min(p_->notes->minimumSizeHint().height(), total / 2);
    p_->split->setSizes({total - notes, notes});
  }
}


namespace {
// The page drawn at `size` as SVG (titled) or PNG into `bytes`; false when
// the encoder failed.
bool Encoded(QWidget* page, bool svgFile, QSize size, const QString& title, QByteArray& bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool encoded = false;
  if (svgFile) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter(&svg);
    page->render(&painter);
    encoded = painter.end();
  } else {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->render(&painter);
    painter.end();
    encoded = image.save(&buffer, "PNG");
  }
  buffer.close();
  return encoded;
}
}  // namespace

void AnalysisWindow::SaveView(AnalysisView view, const std::string& path, QSize size) {
  QWidget* page = p_->pages[Index(view)];
  rippleStale_ = false;  // computed below, at the picture's width
  ShowView(view);
  // Lay the page out at the picture's size and compute its curves for that
  // width before it is drawn. A hidden window (batch pictures) is laid out
  // off the screen, so that its charts get their real plot areas; a window
  // on the screen keeps its size, and its page is drawn at the page's.
  if (!isVisible()) {
    setAttribute(Qt::WA_DontShowOnScreen);
    show();
    QApplication::processEvents();
    resize(size + (this->size() - page->size()));
    QApplication::processEvents();
  }
  if (page->size() != size) {
    page->resize(size);
    if (page->layout()) page->layout()->activate();
  }
  QApplication::sendPostedEvents();
  const bool wasSynchronous = synchronous_;
  synchronous_ = true;
  switch (view) {
    case AnalysisView::Magnitude:
      p_->gain->clear();  // fitted afresh
      RecomputeMagnitude();
      break;
    case AnalysisView::Ripple: RecomputeRipple(true); break;
    case AnalysisView::Taps: DrawTaps(pictureOnly_); break;
    case AnalysisView::Pair: RecomputePair(); break;
  }
  synchronous_ = wasSynchronous;
  // The charts lay out their new ranges, labels and sizes on posted events,
  // each round of layout posting the next.
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }

  // A saved view carries its charts' own legends.
  const std::vector<QChart*> charts = ChartsOn(Index(view));
  for (QChart* c : charts) c->legend()->setVisible(true);
  for (int round = 0; round < 2 && !pictureOnly_; ++round) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  // Encoded in memory, then written as every other file is: atomically,
  // each step checked, so a full disk or a protected target is reported.
  // Standard output ("-") takes a PNG.
  QByteArray bytes;
  const bool encoded = Encoded(page, path.ends_with(".svg"), size, p_->tabs->tabText(Index(view)), bytes);
  const auto fail = [&path](const common::MessageArg& reason) {
    return InOutError(common::Message(msg::kCannotWritePicture, {common::MessageArg::Typed(path, '"'), reason}));
  };
  UpdateLegend();
  if (!encoded) throw fail(common::Message(msg::kViewEncoderFailed));
  const std::string content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (path == common::kStandardStream) return common::PutStandardOutput(content);
  if (auto f = TryReplaceFileContent(path, content)) throw fail(std::string(std::strerror(f->error)));
}

namespace {
template <class Input>
void SaveWith(const Input& input, AnalysisView view, const std::string& path, QSize size,
              const std::vector<ComparedTaps>& compared) {
  AnalysisWindow window;
  window.SetSynchronous(true);
  window.SetPictureOnly(true);
  // The picture shows what the run computed: no word length of the window.
  window.SetWordLength("");
  if constexpr (std::is_same_v<Input, PairInput>) {
    window.SetPair(input);
  } else {
    window.SetDesign(input);
    for (const ComparedTaps& c : compared) window.AddComparison(c);
  }
  window.SaveView(view, path, size);
}
}  // namespace

void SaveAnalysisView(const AnalysisInput& input, AnalysisView view, const std::string& path, QSize size,
                      const std::vector<ComparedTaps>& compared) {
  SaveWith(input, view, path, size, compared);
}

// Pairs are not compared with other designs, so the list passed on is empty.
void SaveAnalysisView(const PairInput& pair, AnalysisView view, const std::string& path, QSize size) {
  SaveWith(pair, view, path, size, {});
}

}  // namespace qtview

