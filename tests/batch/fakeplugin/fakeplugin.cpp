// A stand-in platform plugin that only leaves a mark: loaded from a folder of
// the command line, it creates "qt-plugin-loaded" in the working folder. Its
// metadata names the "offscreen" platform, so that Qt would pick it.
#include <QObject>
#include <QtPlugin>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[gnu::constructor]] void LeaveMark() {
  const int fd = ::open("qt-plugin-loaded", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace

class FakePlatformPlugin : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "fakeplugin.json")
};

#include "fakeplugin.moc"
