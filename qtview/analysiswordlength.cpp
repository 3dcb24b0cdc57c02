// The word-length field: the design's taps quantised as an export of that
// word length holds them, "min D" and the optimised taps searched off the UI
// thread, and drevanta's pair quantised at one scale for both filters.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "kit/csd.h"
#include "kit/export.h"
#include "kit/taps.h"
#include "kit/wordlength.h"
#include "qtview/analysisparts.h"
#include "qtview/language.h"

namespace qtview {

// The field, its Optimise box and its note, for the bar (BuildBar).
QHBoxLayout* AnalysisWindow::BuildWordLength() {
  auto* word = new QHBoxLayout;
  word->addWidget(new QLabel(tr("Word length:")));
  p_->wordLength = new QLineEdit;
  p_->wordLength->setObjectName("wordLength");
  p_->wordLength->setPlaceholderText(tr("Exact (BITS[:FRAC])"));
  // Wide enough for its placeholder, which says what it takes.
  p_->wordLength->setMaximumWidth(
      std::max(150, p_->wordLength->fontMetrics().horizontalAdvance(p_->wordLength->placeholderText()) + 24));
  p_->wordLength->setToolTip(tr("BITS[:FRAC]: the taps rounded to BITS-bit integers; min D: the smallest word length "
                                "whose taps keep the passband deviation within D"));
  word->addWidget(p_->wordLength);
  p_->optimise = new QCheckBox(tr("Optimise"));
  p_->optimise->setObjectName("optimise");
  p_->optimise->setToolTip(tr("Search integer taps better than rounding (a second or two)"));
  // Shown above the figures' note (BuildNotes), where it takes no width
  // from the bar.
  connect(p_->optimise, &QCheckBox::toggled, this, [this] { SetWordLength(p_->wordLength->text()); });
  p_->wordNote = new QLabel;
  p_->wordNote->setStyleSheet("color: #b00");
  p_->wordNote->setWordWrap(true);
  word->addWidget(p_->wordNote, 1);
  connect(p_->wordLength, &QLineEdit::editingFinished, this, [this] { SetWordLength(p_->wordLength->text()); });
  return word;
}

QString AnalysisWindow::SetWordLength(const QString& text) { return Quantise(text, true); }

// The design of the program with the taps quantised at `text`; a new word
// length keeps the pins of the design (read again), a new design does not.
QString AnalysisWindow::Quantise(const QString& text, bool keepPins) {
  const QString trimmed = text.trimmed();
  if (p_->wordLength->text() != trimmed) p_->wordLength->setText(trimmed);
  QString refusal;
  if (p_->searchStop) p_->searchStop->store(true);
  ++searchGeneration_;
  p_->found.reset();
  if (given_) {
    auto input = std::make_shared<AnalysisInput>(*given_);
    bool searching = false;
    if (!trimmed.isEmpty()) {
      try {
        // "min D": the smallest word length for a passband deviation.
        const bool minimum = trimmed.startsWith("min ");
        std::optional<kit::QuantizeSpec> spec;
        std::optional<f80> target;
        if (minimum) {
          target = kit::ParseDeviationTarget(trimmed.mid(4).trimmed().toStdString());
        } else {
          spec = kit::ParseQuantizeSpec(trimmed.toStdString());
        }
        if ((minimum || p_->optimise->isChecked()) && input->passband.empty())
          throw std::invalid_argument(tr("min D and optimise measure the passband deviation, and this design has "
                                         "no passband").toStdString());
        if (minimum || p_->optimise->isChecked()) {
          SearchWordLength(spec, target, keepPins);
          searching = true;
        } else {
          const kit::QuantizedTaps q = kit::Quantize(input->taps, input->phase, *spec);
          input->quantizedTaps = kit::ScaledBack(q);
          p_->found = Parts::WordFound{std::nullopt, std::nullopt, kit::CountAdders(q.taps).total};
        }
      } catch (const std::exception& e) {
        refusal = ErrorText(e);
      }
    }
    design_ = input;
    ShowDesign(keepPins);
    if (searching) p_->wordNote->setText(tr("Searching…"));
    if (searching) return refusal;
  } else if (pair_) {
    refusal = QuantisePair(trimmed, keepPins);
  }
  p_->wordNote->setText(refusal.isEmpty() ? QString() : tr("Not used: %1").arg(refusal));
  if (refusal.isEmpty() && !synchronous_) QSettings().setValue(kWordLengthKey, trimmed);
  return refusal;
}

void AnalysisWindow::SearchWordLength(const std::optional<kit::QuantizeSpec>& spec, std::optional<f80> target,
                                      bool keepPins) {
  auto input = given_;
  auto stop = p_->searchStop = std::make_shared<std::atomic<bool>>(false);
  kit::WordLengthOptions options;
  options.minBits = target;
  options.optimise = p_->optimise->isChecked();
  const QString text = p_->wordLength->text();
  struct Found {
    std::optional<kit::PreparedExport> prepared;
    QString refusal;
  };
  Launch<Found>(
      searchGeneration_,
      [input, spec, options, stop] {
        kit::WordLengthOptions o = options;
        o.search.stop = stop.get();
        try {
          return Found{kit::PrepareWordLength(input->taps, input->phase, input->passband.front(), spec, o), {}};
        } catch (const std::exception& e) {
          return Found{std::nullopt, QString::fromStdString(e.what())};
        }
      },
      [this, input, keepPins, text](const Found& found, std::uint64_t) {
        p_->wordNote->setText(found.refusal.isEmpty() ? QString() : tr("Not used: %1").arg(found.refusal));
        if (!found.prepared) return;
        const kit::PreparedSet& set = found.prepared->sets.front();
        auto shown = std::make_shared<AnalysisInput>(*input);
        shown->quantizedTaps = kit::ScaledBack(*set.quantized);
        Parts::WordFound word;
        if (found.prepared->minBits) word.bits = found.prepared->minBits->bits;
        if (set.optimised) word.roundedDeviation = set.optimised->roundedDeviation;
        word.adders = kit::CountAdders(set.quantized->taps).total;
        p_->found = word;
        design_ = shown;
        ShowDesign(keepPins);
        if (!synchronous_) QSettings().setValue(kWordLengthKey, text);
      });
}

QString AnalysisWindow::WordLength() const { return p_->wordLength->text(); }

// Both filters of the pair at the word length, at one scale as their export
// holds them; "" leaves the pair exact.
QString AnalysisWindow::QuantisePair(const QString& text, bool keepPins) {
  QString refusal;
  quantPair_.reset();
  if (!text.isEmpty()) {
    try {
      const kit::QuantizeSpec spec = kit::ParseQuantizeSpec(text.toStdString());
      const std::vector<kit::PhasedTaps> sets = {{pair_->zeroPhase, CoefPhase::Zero},
                                                 {pair_->shift90, CoefPhase::Shift90}};
      const auto quantized = kit::QuantizeTogether(sets, spec);
      auto q = std::make_shared<PairInput>(*pair_);
      q->zeroPhase = kit::ScaledBack(quantized[0]);
      q->shift90 = kit::ScaledBack(quantized[1]);
      quantPair_ = q;
    } catch (const std::exception& e) {
      refusal = ErrorText(e);
    }
  }
  if (!keepPins)
    for (auto& pins : p_->pins) pins.clear();
  RecomputePair();
  DrawTaps(true);
  if (keepPins) RereadPins();
  ShowPins();
  return refusal;
}

}  // namespace qtview
