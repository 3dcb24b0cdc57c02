#include "qtview/qttextpainter.h"

#include "qtview/canvasimage.h"
#include "qtview/language.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace qtview {

using common::Canvas;
using common::Font;
using common::Rgb;
using common::SetTextPainter;
using common::TextPainter;

namespace {

class QtTextPainter : public TextPainter {
 public:
  void Paint(Canvas& canvas, long long x, long long y, const common::Message& text, Rgb brushColor,
             const Font& font) override {
    if (canvas.Width() == 0 || canvas.Height() == 0) return;
    // Far-off positions cannot touch the surface; keep them inside int range.
    if (x < -100000 || x > 100000 || y < -100000 || y > 100000) return;
    QImage image = CanvasImage(canvas);
    QPainter painter(&image);
    QFont qfont = ToQFont(font.family, font.pixelHeight, font.bold);
    if (font.stretch != 100) qfont.setStretch(font.stretch);
    painter.setFont(qfont);
    // The pictures' notes and titles in the program's language; numbers and
    // names (no catalogue message) as they are.
    const QString qtext = MessageText(text);
    const QFontMetrics metrics(qfont);
    const QRect cell(static_cast<int>(x), static_cast<int>(y), metrics.horizontalAdvance(qtext), metrics.height());
    painter.fillRect(cell, QColor::fromRgb(brushColor));
    painter.setPen(QColor::fromRgb(font.color));
    painter.drawText(static_cast<int>(x), static_cast<int>(y) + metrics.ascent(), qtext);
  }
};

}  // namespace

QFont ToQFont(const std::string& family, int pixelHeight, bool bold) {
  QFont font;
  font.setFamilies({QString::fromStdString(family), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 12);
  font.setBold(bold);
  // Whole pixels in the font colour only, as on the plots' other dots.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont ToWidgetFont(const Font& font) {
  QFont qfont = ToQFont(font.family, font.pixelHeight, font.bold);
  qfont.setStretch(96);
  return qfont;
}

void InstallQtTextPainter() { SetTextPainter(std::make_shared<QtTextPainter>()); }

}  // namespace qtview
