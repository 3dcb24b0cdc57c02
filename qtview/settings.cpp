/*
 * Keeps one settings file per program and moves window positions in and out of it. The name given
 * at start decides the path, and each ProgramSettings built later works the path out again, so the
 * name has to be set before the first window reads or saves anything. Places are stored as client
 * rectangles; restoring and fitting both add the frame's margins before comparing with a screen's
 * available area.
 */
#include "qtview/settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace qtview {
namespace {

QString& ProgramName() {
  static QString name;
  return name;
}

// The frame's extra around the client area: known once the window was
// shown; a typical title bar before that.
QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  if (window.isVisible() && frame != client)
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  return {0, 30, 0, 0};
}

}  // namespace

void SetSettingsProgram(const QString& program) { ProgramName() = program; }

QString SettingsPath() {
  QString title = ProgramName();
  if (title.isEmpty()) title = QCoreApplication::applicationName();
  // Only the first letter is raised, so "tarnwell" gives Tarnwell.ini; title[0] must not be
  // touched on an empty string.
  if (!title.isEmpty()) title[0] = title[0].toUpper();
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + kSettingsOrganization + "/" +
         title + ".ini";
}

ProgramSettings::ProgramSettings() : QSettings(SettingsPath(), QSettings::IniFormat) {}

void SaveWindowPlace(const QWidget& window, const QString& key) {
  ProgramSettings settings;
  // geometry() leaves the frame out and RestoreWindowPlace sets it with setGeometry, so repeated
  // saving and restoring does not shift the window by its title bar.
  settings.setValue(key, window.geometry());
}

bool RestoreWindowPlace(QWidget& window, const QString& key) {
  const QRect place = ProgramSettings().value(key).toRect();
  // A key that was never saved yields a null rectangle, which ends here.
  if (!place.isValid()) return false;
  const QMargins frame = FrameMargins(window);
  const QRect framed = place.marginsAdded(frame);
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The whole framed rectangle must lie on one screen, so a place straddling two screens is
    // refused.
    if (!screen->availableGeometry().contains(framed)) continue;
    window.setGeometry(place);
    return true;
  }
  return false;
}

void FitIntoScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  QRect client = window.geometry();
  const int maxWidth = area.width() - frame.left() - frame.right();
  // With an area 1000 high and the assumed 30-pixel title bar, the client area may be 970 high.
  // Shrinking comes before moving, otherwise an oversized window could not satisfy both edges.
  const int maxHeight = area.height() - frame.top() - frame.bottom();
  if (client.width() > maxWidth) client.setWidth(maxWidth);
  if (client.height() > maxHeight) client.setHeight(maxHeight);
  // Right and bottom first, so that the left and top edges win.
  if (client.right() + frame.right() > area.right()) client.moveRight(area.right() - frame.right());
  if (client.bottom() + frame.bottom() > area.bottom()) client.moveBottom(area.bottom() - frame.bottom());
  if (client.left() - frame.left() < area.left()) client.moveLeft(area.left() + frame.left());
  if (client.top() - frame.top() < area.top()) client.moveTop(area.top() + frame.top());
  if (client != window.geometry()) window.setGeometry(client);
}

}  // namespace qtview
