/*
 * Runs a program described by a ProgramSpec, from its command line to its exit status. RunProgram
 * answers help and version requests first, then chooses between one batch run and the window. Both
 * modes keep the same order: the Qt application, then the numeric locale and the text painter, and
 * only then the form. A batch run parses its options before any of this, and afterwards carries
 * one status through Create, the program's batch function, the picture and the report.
 */
#include "common/qtview/app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "common/numtext.h"
#include "common/qtview/canvasimage.h"
#include "common/qtview/mainwindow.h"
#include "common/qtview/qttextpainter.h"
#include "common/qtview/version.h"

namespace common {
namespace {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Title(const std::string& name) {
  std::string t = name;
  if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

// The program's own options and the common ones.
std::vector<BatchOption> AllOptions(const ProgramSpec& spec) {
  std::vector<BatchOption> all = spec.options;
  all.push_back({"--picture", "FILE.png", "save the picture as PNG after the run"});
  return all;
}

void PrintHelp(const ProgramSpec& spec, std::ostream& out) {
  out << "Usage: " << spec.name << "                     open the window\n"
      << "       " << spec.name << " --batch [options]   run once without a window\n"
      << "       " << spec.name << " --help\n"
      << "       " << spec.name << " --version\n\n"
      << spec.summary << "\n\nBatch options:\n";
  for (const BatchOption& o : AllOptions(spec)) {
    std::string head = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    // Help texts line up behind a 26-character column: "  --picture FILE.png" has 20 characters
    // and gets 6 spaces. A longer head is not cut and pushes its help text right.
    if (head.size() < 26) head.resize(26, ' ');
    out << head << " " << o.help << "\n";
  }
  out << "\nExit status: 0 success, 1 input refused by the program's message,\n"
      << "2 conversion, input/output or usage error.\n";
  if (!spec.example.empty()) out << "\nExample:\n  " << spec.example << "\n";
}

BatchArgs ParseBatchArgs(const ProgramSpec& spec, const std::vector<std::string>& args) {
  const std::vector<BatchOption> all = AllOptions(spec);
  BatchArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    if (name == "--batch") continue;
    const auto eq = name.find('=');
    // Only the first '=' splits, so --picture=a=b.png gives the name --picture and the value
    // a=b.png.
    const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
    if (inlineValue) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const auto it = std::find_if(all.begin(), all.end(), [&](const BatchOption& o) { return o.name == name; });
    if (it == all.end()) throw UsageError("unknown option '" + args[i] + "' (see " + spec.name + " --help)");
    if (it->valueName.empty()) {
      if (inlineValue) throw UsageError("option " + name + " takes no value");
    } else if (!inlineValue) {
      if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value " + it->valueName);
      // The next argument is taken as the value whatever it looks like, even with leading dashes,
      // and the raised index keeps it from being read as an option.
      value = args[++i];
    }
    parsed.Set(name, value);
  }
  return parsed;
}

// Standard error carries the program's own messages in batch mode; Qt's
// notes about the session (no runtime folder, say) would only blur them.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << std::endl;
}

// Messages that the window would show in a box go to standard error.
class StderrSink : public ui::MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << text << std::endl; }
};

int RunBatch(int argc, char** argv, const ProgramSpec& spec, const std::vector<std::string>& args) {
  BatchArgs parsed;
  try {
    parsed = ParseBatchArgs(spec, args);
  } catch (const UsageError& e) {
    std::cerr << spec.name << ": " << e.what() << std::endl;
    return 2;
  }
  // Glyphs are painted with Qt, which needs a platform: the offscreen one
  // needs no display.
  // An application made earlier in the process (a test's) is used as it is.
  std::unique_ptr<QGuiApplication> app;
  // The handler and the platform variable come before the application, since its constructor
  // already reads the platform and may log. app is declared ahead of the form, so the form is
  // destroyed while Qt still lives.
  if (!QCoreApplication::instance()) {
    qInstallMessageHandler(QuietQtMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  QCoreApplication::setApplicationName(QString::fromStdString(Title(spec.name)));
  // Qt's application constructor takes over the user's locale on Unix, so this must follow it:
  // otherwise the C library could read and write 1,5 for 1.5.
  std::setlocale(LC_NUMERIC, "C");
  InstallQtTextPainter();

  StderrSink sink;
  std::unique_ptr<ui::Form> form = spec.createForm();
  // Set before Create, so that messages from creating the form have a place to go; the sink is
  // declared first and so outlives the form.
  form->SetMessageSink(&sink);
  int status = 0;
  try {
    form->Create();
    status = spec.runBatch(*form, parsed);
  } catch (const std::exception& e) {
    std::cerr << spec.name << ": error: " << e.what() << std::endl;
    status = 2;
  }
  // The picture is saved even when the run threw or returned 1, and shows what was drawn until
  // then. A failure to save turns any status into 2, which also holds back the report.
  if (auto picture = parsed.Get("--picture")) {
    try {
      auto* image = form->FindAs<ui::Image>(spec.pictureControl);
      if (!image) throw InOutError("no picture named " + spec.pictureControl);
      SaveCanvasPng(image->canvas, *picture);
    } catch (const std::exception& e) {
      std::cerr << spec.name << ": error: " << e.what() << std::endl;
      status = 2;
    }
  }
  if (status != 2 && spec.report) spec.report(*form, std::cout);
  std::cout.flush();
  return status;
}

int RunWindow(int argc, char** argv, const ProgramSpec& spec) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QString::fromStdString(Title(spec.name)));
  // Lets the desktop match the window to its installed entry and icon.
  const QString desktopId = QString::fromStdString(DesktopId(spec.name));
  QGuiApplication::setDesktopFileName(desktopId);
  QApplication::setWindowIcon(QIcon::fromTheme(desktopId));
  std::setlocale(LC_NUMERIC, "C");
  InstallQtTextPainter();
  std::unique_ptr<ui::Form> form = spec.createForm();
  MainWindow window(*form, spec);
  // Create runs once the window is bound to the form, so that an exception shows as a message box
  // and the widgets are refreshed from the new state. The form is declared first and outlives the
  // window.
  window.Form().RunHandler([&form] { form->Create(); });
  window.show();
  return app.exec();
}

}  // namespace

std::optional<std::string> BatchArgs::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  // The last value given wins. back() needs a non-empty list, so a name may be stored only along
  // with a value.
  return it->second.back();
}

std::vector<std::string> BatchArgs::All(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

void SaveCanvasPng(const Canvas& canvas, const std::string& path) {
  const QImage image = CanvasImage(canvas);
  if (!image.save(QString::fromStdString(path), "PNG"))
    throw InOutError("Cannot write picture file \"" + path + "\"");
}

int RunProgram(int argc, char** argv, const ProgramSpec& spec) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is looked for in all arguments before anything else, so --batch --help prints the text
  // and runs nothing.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      PrintHelp(spec, std::cout);
      return 0;
    }
  }
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    std::cout << VersionText(spec.name) << std::endl;
    return 0;
  }
  if (std::find(args.begin(), args.end(), "--batch") != args.end()) return RunBatch(argc, argv, spec, args);
  if (!args.empty()) {
    std::cerr << spec.name << ": unknown option '" << args[0] << "' (see " << spec.name << " --help)" << std::endl;
    return 2;
  }
  return RunWindow(argc, argv, spec);
}

}  // namespace common
