// Texts of a form drawn inside the controls' declared sizes, in either
// language: a text that is too wide for its control is drawn with narrower
// glyphs, down to kNarrowestStretch; what is still too wide then is elided
// ("…"), and the control shows the full text as its tooltip.
// Memos show their lines in their width, with a scroll bar when they are
// more than the box holds, and never leave a single character on a line of
// its own.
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

// How a read-only memo shows its lines in its box.
struct MemoView {
  QFont font;
  QString text;  // the lines as shown, wrapped where they must be
  bool scrolls = false;  // the lines are more than the box shows: a scroll bar
};

// Arranges a memo's lines for a box of `inner` pixels inside its frame and
// margins, a scroll bar taking `bar` of its width when it is needed: a line
// of a single character (with its closing punctuation) joins the line
// before it; the empty lines at the end are left out; glyphs are narrowed
// (down to kNarrowestStretch) so that no line wraps; a line that still does
// not fit is broken before the last word or character that fits, never
// leaving one character alone on a line, nor starting one with closing
// punctuation.
MemoView ArrangeMemo(const QFont& base, const QStringList& lines, QSize inner, int bar);

// Whether a text is no more than one character with closing punctuation and
// spaces ("い。", "4.", "."), the kind that must not stand alone on a line.
bool IsLoneCharacter(const QString& text);

}  // namespace qtview
