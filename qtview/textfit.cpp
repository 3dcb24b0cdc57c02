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
#include <algorithm>

namespace qtview {
namespace {

int Stretch(const QFont& font) { return font.stretch() > 0 ? font.stretch() : 100; }

bool IsClosing(QChar c) {
  static const QString closing = QStringLiteral("。、，．）」』】〕〉》！？・ー)]}.,;:!?'\"");
  return closing.contains(c) || c.isSpace();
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
  // The style centres a button's text in its face, inside its frame.
  return style->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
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
  return letters <= 1 && !text.trimmed().isEmpty();
}

namespace {

bool InWord(QChar c) { return c.unicode() < 0x2E80 && c.isLetterOrNumber(); }

// Breaks a line into pieces no wider than `room`: before the last word
// (Latin letters) or character (Japanese) that fits, moved back so that no
// piece starts with closing punctuation and the last is no lone character.
QStringList Wrap(const QString& line, const QFontMetrics& metrics, int room) {
  QStringList pieces;
  QString rest = line;
  while (metrics.horizontalAdvance(rest) > room && rest.size() > 1) {
    qsizetype cut = 1;
    while (cut < rest.size() && metrics.horizontalAdvance(rest.left(cut + 1)) <= room) ++cut;
    // Not inside a word: back to its start when there is one.
    const auto wordStart = [&rest](qsizetype at) {
      if (at >= rest.size() || !InWord(rest[at]) || !InWord(rest[at - 1])) return at;
      qsizetype start = at;
      while (start > 0 && InWord(rest[start - 1])) --start;
      return start > 0 ? start : at;
    };
    cut = wordStart(cut);
    // Closing punctuation stays with the character before it.
    while (cut > 1 && cut < rest.size() && IsClosing(rest[cut]) && !rest[cut].isSpace()) --cut;
    // The rest must not be a lone character: one more character (or word)
    // goes down with it.
    if (IsLoneCharacter(rest.mid(cut)) && cut > 1) {
      --cut;
      while (cut > 1 && rest[cut].isSpace()) --cut;
      cut = wordStart(cut);
    }
    pieces << rest.left(cut);
    rest = rest.mid(cut);
    while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
  }
  pieces << rest;
  return pieces;
}

}  // namespace

MemoView ArrangeMemo(const QFont& base, const QStringList& lines, QSize inner, int bar) {
  QStringList shown;
  for (const QString& line : lines) {
    if (!shown.isEmpty() && !shown.back().trimmed().isEmpty() && IsLoneCharacter(line)) {
      shown.back() += line;
    } else {
      shown << line;
    }
  }
  while (!shown.isEmpty() && shown.back().trimmed().isEmpty()) shown.removeLast();

  MemoView view;
  for (const bool scrolls : {false, true}) {
    const int room = inner.width() - (scrolls ? bar : 0);
    view = MemoView{base, {}, scrolls};
    bool fits = false;
    for (int stretch = Stretch(base); stretch >= kNarrowestStretch && !fits; --stretch) {
      view.font.setStretch(stretch);
      const QFontMetrics metrics(view.font);
      fits = std::all_of(shown.begin(), shown.end(), [&](const QString& l) { return metrics.horizontalAdvance(l) <= room; });
    }
    QStringList visual = shown;
    if (!fits) {
      view.font = base;
      visual.clear();
      for (const QString& line : shown) visual << Wrap(line, QFontMetrics(base), room);
    }
    view.text = visual.join(QLatin1Char('\n'));
    if (scrolls || static_cast<int>(visual.size()) * QFontMetrics(view.font).lineSpacing() <= inner.height()) break;
  }
  return view;
}

}  // namespace qtview
