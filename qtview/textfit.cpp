#include "qtview/textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace qtview {
namespace {

int Stretch(const QFont& font) { return font.stretch() > 0 ? font.stretch() : 100; }

bool IsClosing(QChar c) {
  static const QString closing = QStringLiteral("。、，．）」』】〕〉》！？・ー)]}.,;:!?'\"");
  return closing.contains(c) || c.isSpace() || c == kWordJoiner || c == kNoBreakSpace;
}

// Where the caption of a radio group starts on its frame line (the window's
// group box style) and what it keeps free at the right.
constexpr int kGroupTitleLeft = 8;
constexpr int kGroupTitleRight = 8;

}  // namespace

FittedText FitText(const QFont& font, const QString& text, int room) {
  FittedText fit{font, text, false};
  if (room <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room) return fit;
  for (int stretch = Stretch(font) - 1; stretch >= kNarrowestStretch; --stretch) {
    fit.font.setStretch(stretch);
    if (QFontMetrics(fit.font).horizontalAdvance(text) <= room) return fit;
  }
  fit.font.setStretch(kNarrowestStretch);
  fit.text = QFontMetrics(fit.font).elidedText(text, Qt::ElideRight, room);
  fit.elided = true;
  return fit;
}

int TextRoom(const QLabel& label) { return label.contentsRect().width() - 2 * label.margin(); }

int TextRoom(const QAbstractButton& button) {
  const QStyle* style = button.style();
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = QRect(QPoint(0, 0), button.size());
  if (qobject_cast<const QRadioButton*>(&button))
    return style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button).width();
  if (qobject_cast<const QCheckBox*>(&button))
    return style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width();
  // The style centres a button's text in its face and keeps a margin.
  return style->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width() -
         style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
}

int TextRoom(const QGroupBox& box) { return box.width() - kGroupTitleLeft - kGroupTitleRight; }

namespace {

template <class W>
void Apply(W& widget, const QFont& base, const QString& text, int room) {
  const FittedText fit = FitText(base, text, room);
  widget.setFont(fit.font);
  widget.setToolTip(fit.elided ? text : QString());
  if constexpr (std::is_same_v<W, QGroupBox>) {
    widget.setTitle(fit.text);
  } else {
    widget.setText(fit.text);
  }
}

}  // namespace

void ShowFitted(QLabel& label, const QFont& base, const QString& text) { Apply(label, base, text, TextRoom(label)); }

void ShowFitted(QAbstractButton& button, const QFont& base, const QString& text) {
  Apply(button, base, text, TextRoom(button));
}

void ShowFitted(QGroupBox& box, const QFont& base, const QString& text) {
  // The title's font is the box's; its items keep their own.
  Apply(box, base, text, TextRoom(box));
}

bool IsLoneCharacter(const QString& text) {
  int letters = 0;
  for (const QChar c : text)
    if (!IsClosing(c)) ++letters;
  return letters == 1;
}

QString MemoDisplayText(const QStringList& lines) {
  QStringList shown;
  for (const QString& line : lines) {
    if (!shown.isEmpty() && !shown.back().trimmed().isEmpty() && IsLoneCharacter(line)) {
      shown.back() += line;
    } else {
      shown << line;
    }
  }
  for (QString& line : shown) {
    // The last character that is not closing punctuation, and the one
    // before it: no break between them.
    int last = static_cast<int>(line.size()) - 1;
    while (last >= 0 && IsClosing(line[last])) --last;
    if (last < 1) continue;
    // Words of Latin letters break only at spaces: a last word of one
    // letter keeps the space before it; Japanese breaks between any two
    // characters.
    const QChar before = line[last - 1];
    if (before == QLatin1Char(' ')) {
      line[last - 1] = kNoBreakSpace;
    } else if (!before.isSpace() && (before.unicode() >= 0x2E80 || line[last].unicode() >= 0x2E80)) {
      line.insert(last, kWordJoiner);
    }
  }
  return shown.join(QLatin1Char('\n'));
}

}  // namespace qtview
