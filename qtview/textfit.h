// Texts of a form drawn inside the controls' declared sizes, in either
// language: a text that is too wide for its control is drawn with narrower
// glyphs, down to kNarrowestStretch; what is still too wide then is elided
// ("…"), and the control shows the full text as its tooltip.
// Memos wrap their lines to their width and never leave a single character
// on a line of its own.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QWidget;

namespace qtview {

// The readable floor: glyphs are drawn at no less than 80 % of their width.
inline constexpr int kNarrowestStretch = 80;

struct FittedText {
  QFont font;
  QString text;  // the text, or its elided form
  bool elided = false;
};

// `text` in `font` inside `room` pixels (see above).
FittedText FitText(const QFont& font, const QString& text, int room);

// The pixels a control's text has at the widget's current size, as the
// widget's style lays it out: a label's contents, the text beside a check or
// radio indicator, a button's face, a group box's title on its frame line.
int TextRoom(const QLabel& label);
int TextRoom(const QAbstractButton& button);
int TextRoom(const QGroupBox& box);

// Sets the widget's text fitted to its room (font, text, tooltip). `base`
// is the control's font at full width.
void ShowFitted(QLabel& label, const QFont& base, const QString& text);
void ShowFitted(QAbstractButton& button, const QFont& base, const QString& text);
void ShowFitted(QGroupBox& box, const QFont& base, const QString& text);

// The text a read-only memo shows for its lines: a line that holds a single
// character (with its closing punctuation) joins the line before it, and the
// last two characters of every line are held together, so that wrapping
// never leaves one character alone on a line.
QString MemoDisplayText(const QStringList& lines);

// Whether a text is no more than one character with closing punctuation and
// spaces ("い。", "4."), the kind that must not stand alone on a line.
bool IsLoneCharacter(const QString& text);

// The characters MemoDisplayText adds to hold characters together.
inline constexpr QChar kWordJoiner = QChar(0x2060);
inline constexpr QChar kNoBreakSpace = QChar(0x00A0);

}  // namespace qtview
