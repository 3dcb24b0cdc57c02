// The compared designs: coefficient files overlaid on the current design.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <stdexcept>
#include <string>

#include "kit/coefread.h"
#include "qtview/messages.h"
#include "qtview/analysisparts.h"
#include "qtview/language.h"

namespace qtview {

void AnalysisWindow::OpenCoefficientsAsked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open coefficients"), QDir::currentPath(),
                                                    tr("Coefficient files (*.txt *.csv *.json *.efc);;All files (*)"));
  if (path.isEmpty()) return;
  try {
    OpenCoefficients(path);
  } catch (const std::exception& e) {
    QMessageBox::warning(this, tr("Open coefficients"), ErrorText(e));
  }
}

void AnalysisWindow::OpenCoefficients(const QString& path) {
  const kit::CoefficientFile file = kit::ReadCoefficientFile(path.toStdString());
  std::string name = QFileInfo(path).fileName().toStdString();
  if (file.fracGuessed) name += " (integers / 2^" + std::to_string(*file.fracGuessed) + ")";
  AddComparison({name, file.taps, file.phase});
}

void AnalysisWindow::AddComparison(const ComparedTaps& taps) {
  if (static_cast<int>(compared_.size()) >= kMaxComparedTaps)
    throw common::MessageError(common::Message(msg::kTooManyCompared, {std::to_string(kMaxComparedTaps)}));
  compared_.push_back(taps);
  ComparisonsChanged();
}

void AnalysisWindow::RemoveComparison(int index) {
  if (index < 0 || index >= static_cast<int>(compared_.size())) return;
  compared_.erase(compared_.begin() + index);
  ComparisonsChanged();
}

int AnalysisWindow::ComparisonCount() const { return static_cast<int>(compared_.size()); }

// File > Remove compared design lists the files shown; the views redraw.
void AnalysisWindow::ComparisonsChanged() {
  p_->removeMenu->clear();
  p_->removeMenu->setEnabled(!compared_.empty());
  for (int i = 0; i < static_cast<int>(compared_.size()); ++i)
    connect(p_->removeMenu->addAction(QString::fromStdString(compared_[i].name)), &QAction::triggered, this,
            [this, i] { RemoveComparison(i); });
  // Only the view on show is computed again; another is when it is shown,
  // and a batch picture computes the one view it draws (SaveView).
  if (pictureOnly_) return;
  const int current = p_->tabs->currentIndex();
  if (current == Index(AnalysisView::Magnitude)) {
    RecomputeMagnitude();
  } else {
    magnitudeStale_ = true;
  }
  if (rippleStale_) return;  // its first showing computes everything
  if (current == Index(AnalysisView::Ripple)) {
    RecomputeRipple(false);
  } else {
    rippleCurvesStale_ = true;
  }
}

}  // namespace qtview
