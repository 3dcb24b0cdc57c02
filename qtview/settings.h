// What a program remembers between starts: one INI file per program in the
// XDG config folder, $XDG_CONFIG_HOME/firpair/Tarnwell.ini and so on
// (~/.config when the variable is unset), named by the program's title.
// Every window of a program reads and writes the same file; each keeps its
// keys in a group of its own ("window/...", "analysis/...", "export/...").
// The program entry also makes it the file of a plain QSettings()
// (organisation "firpair", the title as application name, INI format).
//
// The form's fields are not remembered: every start shows their initial
// values.
#pragma once

#include <QSettings>
#include <QString>

class QWidget;

namespace qtview {

// Names the program whose file ProgramSettings opens ("tarnwell"); the
// program entry calls it once at start. Until then the application name is
// used.
void SetSettingsProgram(const QString& program);
inline constexpr char kSettingsOrganization[] = "firpair";

// The file's path. The folder is looked up on each call, so a changed
// XDG_CONFIG_HOME (a test's) takes effect at once.
QString SettingsPath();

// The program's settings file; changes reach the disk when the object goes
// out of scope (or on sync()).
class ProgramSettings : public QSettings {
 public:
  ProgramSettings();
};

// Keys of the main window's group.
inline constexpr char kWorkingFolderKey[] = "window/workingFolder";
inline constexpr char kGeometryKey[] = "window/geometry";
inline constexpr char kLanguageKey[] = "window/language";
// The docks' places (QMainWindow::saveState).
inline constexpr char kStateKey[] = "window/state";

// Saves a top-level window's place and size under `key`.
void SaveWindowPlace(const QWidget& window, const QString& key);
// Puts a window back where it was saved under `key`, only when that place
// lies inside the available area of a screen that is there now; returns
// whether it did. Otherwise the window keeps the place it has.
bool RestoreWindowPlace(QWidget& window, const QString& key);
// Moves and shrinks a top-level window as needed so that its frame lies
// inside the available geometry of the screen it is on (menus, panels and
// docks excluded).
void FitIntoScreen(QWidget& window);

}  // namespace qtview
