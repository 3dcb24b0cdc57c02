// The figures under the views: passband deviation, ripple and peak gain of
// the exact and quantised taps, measured as the exports measure them, and
// the quantisation cost.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "qtview/analysisparts.h"

namespace qtview {

using namespace chartbase;

namespace {

// The passband ripple in dB of the figures table: the one figure
// kit::MeasuredGain states (peak to peak, as datasheets give it, once the
// measurement carries it), never computed a second time here.
QString RippleDbText(const kit::MeasuredGain& m) {
  return m.passRippleDb ? QString::number(static_cast<double>(*m.passRippleDb), 'g', 7) : QString("-");
}

}  // namespace

void AnalysisWindow::BuildNotes() {
  // Below the tabs, in as little height as they need: the figures of the
  // exact and quantised taps with their note, and (once there are any) the
  // pinned markers of the shown view.
  p_->notes = new QWidget;
  auto* row = p_->notesRow = new QBoxLayout(QBoxLayout::LeftToRight, p_->notes);
  row->setContentsMargins(0, 0, 0, 0);
  p_->figures = new QTableWidget(7, 2);
  p_->figures->setObjectName("figures");
  p_->figures->setHorizontalHeaderLabels({tr("exact taps"), tr("quantised taps")});
  p_->figures->setVerticalHeaderLabels({tr("passband deviation"), tr("passband ripple (dB)"), tr("peak gain"),
                                        tr("peak at (fs)"), tr("rounded deviation"), tr("bits found"), tr("adders")});
  p_->figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every column as wide as its widest number: a narrow table scrolls
  // sideways (room kept for the scroll bar) rather than cut a digit.
  p_->figures->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  p_->figures->horizontalHeader()->setStretchLastSection(true);
  p_->figures->setTextElideMode(Qt::ElideNone);
  p_->figures->setWordWrap(false);
  p_->figures->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  const int rowHeight = p_->figures->fontMetrics().height() + 6;
  p_->figures->verticalHeader()->setDefaultSectionSize(rowHeight);
  // The whole table where there is room; on a short screen (the splitter
  // above it moved down) it scrolls, down to three rows.
  p_->figures->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  p_->figures->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const int scrollBar = p_->figures->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int chrome = 2 * p_->figures->frameWidth() + 2 + scrollBar;
  p_->figures->setMaximumHeight(rowHeight * 8 + chrome);
  p_->figures->setMinimumHeight(rowHeight * 4 + chrome);
  row->addWidget(p_->figures, 3);
  auto* side = new QVBoxLayout;
  side->addWidget(p_->optimise);  // the word length's, made with the bar
  p_->figuresNote = new QLabel;
  p_->figuresNote->setWordWrap(true);
  p_->figuresNote->setObjectName("figuresNote");
  p_->figuresNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  side->addWidget(p_->figuresNote, 1);
  BuildPinList(side, rowHeight);
  row->addLayout(side, 2);

}

void AnalysisWindow::RecomputeFigures() {
  figures_.reset();
  p_->figures->clearContents();
  p_->figuresNote->clear();
  if (!design_ || synchronous_) return;  // pictures show no table
  auto input = design_;
  Launch<kit::ResponseFigures>(figuresGeneration_, [input] { return kit::MeasureResponse(*input); },
                               [this, input](const kit::ResponseFigures& f, std::uint64_t) { ShowFigures(f, *input); });
}

void AnalysisWindow::ShowFigures(const kit::ResponseFigures& f, const AnalysisInput& input) {
  figures_ = f;
  const auto cell = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p_->figures->setItem(row, column, item);
  };
  const auto fill = [&](int column, const kit::MeasuredGain& m) {
    cell(0, column, m.passbandDeviation ? Sig(*m.passbandDeviation) : "-");
    cell(1, column, RippleDbText(m));
    cell(2, column, Sig(m.peakGain));
    cell(3, column, Sig(m.peakFrequency));
  };
  fill(0, f.exact);
  if (f.quantized) fill(1, *f.quantized);
  // The word length's own figures: the deviation of the rounded taps beside
  // the optimised ones, the bits "min D" found, the adders of a
  // multiplierless transposed form (README, "What each tap costs").
  for (int row = 4; row < 7; ++row) cell(row, 0, "-");
  if (f.quantized && p_->found) {
    cell(4, 1, p_->found->roundedDeviation ? Sig(*p_->found->roundedDeviation) : QString("-"));
    cell(5, 1, p_->found->bits ? QString::number(*p_->found->bits) : QString("-"));
    cell(6, 1, QString::number(p_->found->adders));
  }
  QString note;
  if (f.quantized && f.exact.passbandDeviation && f.quantized->passbandDeviation &&
      *f.exact.passbandDeviation > 0)
    note = tr("Quantisation cost: passband deviation %1 \u2192 %2, %3 dB.")
               .arg(Sig(*f.exact.passbandDeviation), Sig(*f.quantized->passbandDeviation))
               .arg(static_cast<double>(20 * std::log10(*f.quantized->passbandDeviation /
                                                       *f.exact.passbandDeviation)),
                    0, 'f', 1);
  if (input.designRipple) {
    const f80 d = *input.designRipple / 2;
    note += tr(" Stop gain %1 dB (status bar): the level of the internal response H, 20\u00b7log10 of "
               "the logged ripple; the filter's gain is 2H \u2212 1.")
                .arg(static_cast<double>(20 * std::log10(d)), 0, 'f', 3);
  }
  p_->figuresNote->setText(note.trimmed());
}

}  // namespace qtview
