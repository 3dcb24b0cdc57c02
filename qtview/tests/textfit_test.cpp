// Fitting texts into their boxes: narrowing to the floor, then eliding; a
// memo's lines joined, narrowed and, where they must, wrapped without a
// lone character on a line.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "qtview/qttextpainter.h"
#include "qtview/testing.h"
#include "qtview/textfit.h"

namespace {

using qtview::ArrangeMemo;
using qtview::FitText;
using qtview::IsLoneCharacter;
using qtview::kNarrowestStretch;

// The application must exist before fonts are measured, so each test gets its font from here.
QFont Base() {
  qtview::testing::App();
  return qtview::ToWidgetFont(common::Font{});
}

TEST(FitText, NarrowsToTheFloorThenElidesKeepingTheWholeForTheTooltip) {
  const QFont base = Base();
  const QString text = QString::fromUtf8("奇数次零位相特性　　（ＬＰＦ的）");
  // The rooms below are fractions of this measured width, so the test does not depend on which
  // font the machine supplies.
  const int full = QFontMetrics(base).horizontalAdvance(text);
  // Room enough: nothing changes.
  auto fit = FitText(base, text, full);
  EXPECT_EQ(fit.text, text);
  EXPECT_EQ(fit.font.stretch(), base.stretch());
  // A little short: narrower glyphs, the whole text.
  fit = FitText(base, text, full * 9 / 10);
  EXPECT_EQ(fit.text, text);
  EXPECT_FALSE(fit.elided);
  EXPECT_LT(fit.font.stretch(), base.stretch());
  EXPECT_GE(fit.font.stretch(), kNarrowestStretch);
  EXPECT_LE(QFontMetrics(fit.font).horizontalAdvance(fit.text), full * 9 / 10);
  // Far too short: the floor, and elided.
  fit = FitText(base, text, full / 2);
  EXPECT_TRUE(fit.elided);
  EXPECT_EQ(fit.font.stretch(), kNarrowestStretch);
  // U+2026 is the single ellipsis character that Qt's elidedText() puts at the cut.
  EXPECT_TRUE(fit.text.endsWith(QChar(0x2026)));
  EXPECT_LE(QFontMetrics(fit.font).horizontalAdvance(fit.text), full / 2);
}

TEST(ArrangeMemo, JoinsALoneCharacterLineAndDropsTheEmptyEnd) {
  const QFont base = Base();
  // The second line is one letter and a full stop. Closing punctuation is not counted, so it is a
  // lone character and joins the line before it. The empty line in the middle stays; the two at
  // the end go.
  const QStringList lines = {QString::fromUtf8("　ｏｒｄｅｒの値は４の倍数として下さ"), QString::fromUtf8("い。"), "", "(rep = 5)", "",
                             ""};
  const auto view = ArrangeMemo(base, lines, QSize(400, 400), 15);
  EXPECT_EQ(view.text, QString::fromUtf8("　ｏｒｄｅｒの値は４の倍数として下さい。\n\n(rep = 5)"));
  EXPECT_FALSE(view.scrolls);
}

TEST(ArrangeMemo, WrapsWhatCannotFitWithoutALoneCharacterOrLeadingPunctuation) {
  const QFont base = Base();
  // The English row ends in "4.", which also counts as a lone character, so a wrap just before it
  // has to take more text down.
  const struct {
    const char* name;
    QString line;
  } rows[] = {
      {"japanese", QString::fromUtf8("　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係によっては、設計ができない場合があります。")},
      {"english", "Some combinations of order and fpass cannot be designed at all, see 4."},
      {"japanese ending in one character", QString::fromUtf8("によっては、設計ができない場合があります")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const int room : {60, 90, 120, 150}) {
      SCOPED_TRACE(room);
      // The height of 1000 keeps the scroll bar away; with one, the 15 given for its width would
      // be taken off the room.
      const auto view = ArrangeMemo(base, {row.line}, QSize(room, 1000), 15);
      const QStringList pieces = view.text.split('\n');
      ASSERT_GT(pieces.size(), 1);
      // Wrapped text goes back to the base stretch, so the pieces are measured with the font the
      // view returns.
      const QFontMetrics metrics(view.font);
      QString joined;
      for (const QString& piece : pieces) {
        SCOPED_TRACE(piece.toStdString());
        EXPECT_LE(metrics.horizontalAdvance(piece), room);
        EXPECT_FALSE(IsLoneCharacter(piece));
        EXPECT_FALSE(piece.startsWith(QString::fromUtf8("、")) || piece.startsWith(QString::fromUtf8("。")) ||
                     piece.startsWith(QString::fromUtf8("）")) || piece.startsWith(','));
        joined += piece;
      }
      // Nothing lost but the spaces at the breaks.
      EXPECT_EQ(QString(joined).remove(' ').toStdString(), QString(row.line).remove(' ').toStdString());
    }
  }
}

TEST(ArrangeMemo, AScrollBarWhenTheLinesAreMoreThanTheBoxHolds) {
  const QFont base = Base();
  const int spacing = QFontMetrics(base).lineSpacing();
  QStringList lines;
  for (int i = 0; i < 10; ++i) lines << QString("line %1").arg(i);
  // The exact boundary: ten lines fit in ten line spacings, and one pixel less brings the bar.
  EXPECT_FALSE(ArrangeMemo(base, lines, QSize(200, 10 * spacing), 15).scrolls);
  EXPECT_TRUE(ArrangeMemo(base, lines, QSize(200, 10 * spacing - 1), 15).scrolls);
}

}  // namespace
