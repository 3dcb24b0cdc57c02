#include "qtview/app.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "common/numtext.h"
#include "common/outputs.h"
#include "qtview/analysiswindow.h"
#include "common/quoted.h"
#include "kit/coefread.h"
#include "kit/taps.h"
#include "qtview/canvasimage.h"
#include "qtview/language.h"
#include "qtview/mainwindow.h"
#include "qtview/messages.h"
#include "qtview/settings.h"
#include "qtview/qttextpainter.h"
#include "qtview/version.h"
#include "common/textfile.h"

namespace qtview {

using common::Canvas;
using common::CoefPhase;
using common::ForgetWrittenFiles;
using common::InOutError;
using common::Message;
using common::MessageArg;
using common::InstallInterruptCleanup;
using common::QuotedForMessage;
using common::TryReplaceFileContent;
using common::WrittenNote;
using common::WrittenFiles;
using kit::AnalysisRequest;
using kit::AnalysisViewName;
using kit::ParseAnalysisRequest;
using kit::ExportPlan;
using kit::Quantize;
using kit::QuantizeSpec;
using kit::ScaledBack;

namespace {

// What Qt sees of the command line: the program's name alone. The options
// are the program's own, and their values are not Qt's to read ("-platform"
// given as a file name would pick a platform or a plugin folder).
int& QtArgc() {
  static int argc = 1;
  return argc;
}
char** QtArgv(char** argv) {
  static char* qtArgv[] = {argv[0], nullptr};
  return qtArgv;
}

class UsageError : public common::MessageError {
 public:
  using common::MessageError::MessageError;
  explicit UsageError(const std::string& text) : MessageError(common::Message(common::msg::kVerbatim, {text})) {}
};

// The program's own options and the common ones.
std::vector<BatchOption> AllOptions(const ProgramSpec& spec) {
  std::vector<BatchOption> all = spec.options;
  all.push_back({"--picture", "FILE.png", "save the picture as PNG after the run"});
  if (HasAnalysis(spec)) {
    std::string views;
    for (AnalysisView view : spec.analysisViews) views += (views.empty() ? "" : ", ") + AnalysisViewName(view);
    all.push_back({"--analysis", "VIEW:FILE",
                   "save a view of the response analysis (" + views + ") as .png or .svg; repeatable"});
  }
  if (spec.analysisInput)
    all.push_back({"--compare", "FILE",
                   "overlay the taps of a coefficient file (txt, csv, json, k-su.efc or one number a line) on the "
                   "--analysis views; up to 4"});
  return all;
}

// The help in English as it always was; with --lang (or FIRPAIR_LANG) in the
// language asked for.
void PrintHelp(const ProgramSpec& spec, std::ostream& out, bool translated) {
  const auto say = [translated](const char* text) {
    return translated ? QCoreApplication::translate("Help", text).toStdString() : std::string(text);
  };
  const auto core = [translated](const std::string& text) { return translated ? CoreTextStd(text) : text; };
  const std::string& n = spec.name;
  out << say(QT_TRANSLATE_NOOP("Help", "Usage:")) << " " << n << "                     "
      << say(QT_TRANSLATE_NOOP("Help", "open the window")) << "\n"
      << "       " << n << " --batch [options]   " << say(QT_TRANSLATE_NOOP("Help", "run once without a window")) << "\n"
      << "       " << n << " --help\n"
      << "       " << n << " --version\n"
      << "       " << n << " --lang ja|en ...    "
      << say(QT_TRANSLATE_NOOP("Help", "Japanese (the default) or English, window and batch run alike")) << "\n"
      << "       " << n << " --desktop           "
      << say(QT_TRANSLATE_NOOP("Help", "as the desktop entry starts it: in the remembered working folder")) << "\n\n"
      << core(spec.summary) << "\n\n" << say(QT_TRANSLATE_NOOP("Help", "Batch options:")) << "\n";
  for (const BatchOption& o : AllOptions(spec)) {
    std::string head = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    if (head.size() < 26) head.resize(26, ' ');
    out << head << " " << core(o.help) << "\n";
  }
  out << "\n"
      << say(QT_TRANSLATE_NOOP("Help", "Exit status: 0 success, 1 input refused by the program's message,\n"
                                       "2 conversion, input/output or usage error."))
      << "\n";
  if (!spec.example.empty()) out << "\n" << say(QT_TRANSLATE_NOOP("Help", "Example:")) << "\n  " << spec.example << "\n";
}

BatchArgs ParseBatchArgs(const ProgramSpec& spec, const std::vector<std::string>& args) {
  const std::vector<BatchOption> all = AllOptions(spec);
  BatchArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    if (name == "--batch") continue;
    const auto eq = name.find('=');
    const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
    if (inlineValue) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const auto it = std::find_if(all.begin(), all.end(), [&](const BatchOption& o) { return o.name == name; });
    if (it == all.end() && name == "--analysis") throw UsageError(Message(msg::kNoAnalysis));
    if (it == all.end()) throw UsageError(Message(msg::kUnknownOption, {MessageArg::Typed(args[i]), spec.name}));
    if (it->valueName.empty()) {
      if (inlineValue) throw UsageError(Message(msg::kTakesNoValue, {name}));
    } else if (!inlineValue) {
      if (i + 1 >= args.size()) throw UsageError(Message(msg::kNeedsValue, {name, it->valueName}));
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

// Batch texts pass unchanged unless a language was asked for (--lang,
// FIRPAIR_LANG): the output of a plain batch run stays as it always was.
bool batchTranslated = false;
std::optional<Language> batchLanguage;
std::string BatchText(const std::string& text) { return batchTranslated ? CoreTextStd(text) : text; }
// An error's words: its message in the language asked for (as written
// without one), or, for an error that carries none, its text.
std::string BatchError(const std::exception& e) {
  if (dynamic_cast<const common::MessageError*>(&e)) return common::Describe(e, batchLanguage);
  return BatchText(e.what());
}

// A late error, the files written before it and the outputs it left out.
std::string BatchWrittenAfter(const std::exception& e, const std::vector<std::string>& files,
                              const std::vector<std::string>& left = {}) {
  if (const auto* m = dynamic_cast<const common::MessageError*>(&e))
    return common::Render(common::NotWrittenAfter(common::WrittenAfter(m->message(), files), left), batchLanguage);
  return BatchText(e.what()) + WrittenNote(files) + common::NotWrittenNote(left);
}

// Messages that the window would show in a box go to standard error.
class StderrSink : public common::ui::MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << BatchText(text) << std::endl; }
  void Show(const common::Message& message) override {
    std::cerr << common::Render(message, batchLanguage) << std::endl;
  }
};

// The --analysis requests, each checked against what the program shows
// before anything runs.
std::vector<AnalysisRequest> AnalysisRequests(const ProgramSpec& spec, const BatchArgs& parsed) {
  std::vector<AnalysisRequest> requests;
  for (const std::string& text : parsed.GetAll("--analysis")) {
    const auto request = ParseAnalysisRequest(text);
    if (!request)
      throw UsageError("--analysis needs VIEW:FILE with VIEW magnitude, ripple, taps or pair and FILE ending in "
                       ".png or .svg, not " + QuotedForMessage(text));
    if (std::find(spec.analysisViews.begin(), spec.analysisViews.end(), request->view) == spec.analysisViews.end())
      throw UsageError("no " + AnalysisViewName(request->view) + " view for " + spec.name);
    requests.push_back(*request);
  }
  return requests;
}

// The --compare files, read and checked before anything runs (a "k-su.efc"
// named here is the one of the previous run).
std::vector<ComparedTaps> ComparedFiles(const BatchArgs& parsed, bool analysis) {
  const std::vector<std::string> paths = parsed.GetAll("--compare");
  if (paths.empty()) return {};
  if (!analysis) throw UsageError("--compare overlays the --analysis views: give --analysis VIEW:FILE too");
  if (paths.size() > static_cast<std::size_t>(kMaxComparedTaps))
    throw UsageError("--compare: at most " + std::to_string(kMaxComparedTaps) + " files");
  std::vector<ComparedTaps> compared;
  for (const std::string& path : paths) {
    try {
      const kit::CoefficientFile file = kit::ReadCoefficientFile(path);
      std::string name = std::filesystem::path(path).filename().string();
      if (file.fracGuessed) name += " (integers / 2^" + std::to_string(*file.fracGuessed) + ")";
      compared.push_back({name, file.taps, file.phase});
    } catch (const kit::CoefReadError& e) {
      throw UsageError(std::string("--compare: ") + e.what());
    }
  }
  return compared;
}

// Renders the requested views of the form's design; InOutError when a
// picture cannot be written or the design has nothing for a view.
// With --quantize the quantised taps (scaled back) are overlaid on the
// exact ones, as the exports of the same run hold them.
// `saved` counts the views written; `failedAt` is the view whose writing
// failed, when one did.
void SaveAnalysisPictures(const ProgramSpec& spec, const common::ui::Form& form, const std::vector<AnalysisRequest>& requests,
                          const std::optional<QuantizeSpec>& quantize, const std::vector<ComparedTaps>& compared,
                          std::size_t& saved, bool& failedAt) {
  // Written through the checked writer, so a failure's note names the
  // pictures already saved as well as the design's files.
  const auto size = [](AnalysisView view) { return QSize(kAnalysisPictureWidth, AnalysisPictureHeight(view)); };
  if (spec.pairInput) {
    const auto pair = spec.pairInput(form);
    if (!pair) throw InOutError("no pair to analyse");
    for (const AnalysisRequest& r : requests) {
      failedAt = true;
      SaveAnalysisView(*pair, r.view, r.path, size(r.view));
      failedAt = false;
      ++saved;
    }
    return;
  }
  auto design = spec.analysisInput(form);
  if (!design) throw InOutError("no design to analyse");
  if (quantize) design->quantizedTaps = ScaledBack(Quantize(design->taps, design->phase, *quantize));
  for (const AnalysisRequest& r : requests)
    if (r.view == AnalysisView::Ripple && design->passband.empty())
      throw InOutError("no ripple view: the " + spec.name + " design has no passband");
  for (const AnalysisRequest& r : requests) {
    failedAt = true;
    SaveAnalysisView(*design, r.view, r.path, size(r.view), compared);
    failedAt = false;
    ++saved;
  }
}

// The export arguments of the command line; none when the program has no
// export (ParseBatchArgs has refused the options then).
kit::ExportArgs ExportArgsOf(const BatchArgs& parsed) {
  return {parsed.GetAll("--export"), parsed.Get("--quantize"), parsed.Get("--export-name")};
}

// Every file the run may write, in the order it would write them.
std::vector<common::PlannedOutput> PlannedOutputs(const ProgramSpec& spec, const BatchArgs& parsed,
                                                  const ExportPlan& exports,
                                                  const std::vector<AnalysisRequest>& analysis) {
  std::vector<common::PlannedOutput> outputs;
  outputs.push_back({common::kFolderLockName, "the folder's lock"});
  for (const std::string& file : spec.outputFiles) outputs.push_back({file, "the design's own file"});
  for (const std::string& option : spec.outputOptions)
    if (const auto file = parsed.Get(option)) outputs.push_back({*file, option});
  for (const kit::ExportTarget& target : exports.targets) outputs.push_back({target.path, "--export"});
  if (const auto picture = parsed.Get("--picture")) outputs.push_back({*picture, "--picture"});
  for (const AnalysisRequest& request : analysis) outputs.push_back({request.path, "--analysis"});
  return outputs;
}

int RunBatch(char** argv, const ProgramSpec& spec, const std::vector<std::string>& args,
             std::optional<Language> language) {
  batchTranslated = language.has_value();
  batchLanguage = language;
  BatchArgs parsed;
  std::vector<AnalysisRequest> analysis;
  std::vector<ComparedTaps> compared;
  ExportPlan exports;
  try {
    parsed = ParseBatchArgs(spec, args);
    analysis = AnalysisRequests(spec, parsed);
    compared = ComparedFiles(parsed, !analysis.empty());
    if (spec.checkBatch) spec.checkBatch(parsed);
    if (spec.exportSource) exports = kit::PlanExports(ExportArgsOf(parsed), spec.name, spec.exportSets);
    if (const auto refusal = common::SameFileRefusal(PlannedOutputs(spec, parsed, exports, analysis)))
      throw UsageError(*refusal);
  } catch (const UsageError& e) {
    // Said before Qt is set up: the translators need an application.
    std::unique_ptr<QCoreApplication> app;
    if (language) {
      if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(QtArgc(), QtArgv(argv));
      InstallLanguage(*language);
    }
    std::cerr << spec.name << ": " << BatchError(e) << std::endl;
    return 2;
  } catch (const std::invalid_argument& e) {  // kit::ExportUsageError and checkBatch's
    std::cerr << spec.name << ": error: " << BatchText(e.what()) << std::endl;
    return 2;
  }
  // Glyphs are painted with Qt, which needs a platform: the offscreen one
  // needs no display.
  // An application made earlier in the process (a test's) is used as it is.
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    qInstallMessageHandler(QuietQtMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The analysis views are widgets; the rest needs only the painter.
    if (analysis.empty()) {
      app = std::make_unique<QGuiApplication>(QtArgc(), QtArgv(argv));
    } else {
      app = std::make_unique<QApplication>(QtArgc(), QtArgv(argv));
    }
  }
  QCoreApplication::setApplicationName(QString::fromStdString(ProgramTitle(spec.name)));
  std::setlocale(LC_NUMERIC, "C");
  if (language) InstallLanguage(*language);
  InstallQtTextPainter();

  // The run's files in this folder are one group: another run's wait.
  // A run that cannot hold the folder writes nothing.
  common::FolderLock folderLock;
  try {
    folderLock = common::FolderLock::Take([&spec] {
      std::cerr << spec.name << ": waiting for another run in this folder to finish (\"" << common::kFolderLockName
                << "\")" << std::endl;
    });
  } catch (const InOutError& e) {
    std::cerr << spec.name << ": error: " << BatchError(e) << std::endl;
    return 2;
  }
  StderrSink sink;
  std::unique_ptr<common::ui::Form> form = spec.createForm();
  form->SetMessageSink(&sink);
  int status = 0;
  bool runFailed = false;
  // After a file could not be written nothing more is: the outputs still to
  // come are named in the message as not written.
  bool writeFailed = false;
  const std::optional<std::string> picture = parsed.Get("--picture");
  const auto laterOutputs = [&](std::size_t exportsDone, bool withPicture, std::size_t viewsDone) {
    std::vector<std::string> later;
    for (std::size_t i = exportsDone; i < exports.targets.size(); ++i) later.push_back(exports.targets[i].path);
    if (picture && withPicture) later.push_back(*picture);
    for (std::size_t i = viewsDone; i < analysis.size(); ++i) later.push_back(analysis[i].path);
    return later;
  };
  std::vector<std::string> exportLines;
  ForgetWrittenFiles();
  try {
    form->Create();
    status = spec.runBatch(*form, parsed);
    if (!exports.targets.empty()) {
      const std::optional<kit::ExportSource> source = status == 0 ? spec.exportSource(*form) : std::nullopt;
      if (source) {
        kit::RunExports(exports, *source, WrittenFiles(), exportLines);
      } else {
        form->ShowMessage(Message(msg::kNothingExported, {spec.name}));
      }
    }
  } catch (const common::LateError& e) {
    // After the design: its read-back texts stand, as after a late picture.
    // The export that failed is the one after those written.
    std::cerr << spec.name << ": error: " << BatchWrittenAfter(e, {}, laterOutputs(exportLines.size() + 1, true, 0))
              << std::endl;
    status = 2;
    writeFailed = true;
  } catch (const InOutError& e) {
    std::cerr << spec.name << ": error: " << BatchWrittenAfter(e, WrittenFiles(), laterOutputs(0, true, 0))
              << std::endl;
    status = 2;
    runFailed = true;
    writeFailed = true;
  } catch (const std::exception& e) {
    // A text that does not convert: the picture shows the form as the
    // window would after the error.
    std::cerr << spec.name << ": error: " << BatchError(e) << std::endl;
    status = 2;
    runFailed = true;
  }
  // The read-back texts belong to the run; a picture that fails after it
  // does not take them away.
  const std::vector<std::string> runFiles = WrittenFiles();
  if (picture && !writeFailed) {
    try {
      auto* image = form->FindAs<common::ui::Image>(spec.pictureControl);
      if (!image) throw InOutError("no picture named " + spec.pictureControl);
      SaveCanvasPng(image->canvas, *picture);
    } catch (const std::exception& e) {
      std::cerr << spec.name << ": error: "
                << BatchWrittenAfter(e, runFiles,
                                     laterOutputs(exports.targets.size(), false, status == 0 ? 0 : analysis.size()))
                << std::endl;
      status = 2;
      writeFailed = true;
    }
  }
  // Only a design that was made is drawn; a refused one has said why.
  if (!analysis.empty() && status == 0) {
    std::size_t saved = 0;
    bool failedAt = false;
    try {
      if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw InOutError("the analysis views need a widget application");
      SaveAnalysisPictures(spec, *form, analysis, exports.options.quantize, compared, saved, failedAt);
    } catch (const std::exception& e) {
      std::cerr << spec.name << ": error: "
                << BatchWrittenAfter(e, WrittenFiles(),
                                     laterOutputs(exports.targets.size(), false, saved + (failedAt ? 1 : 0)))
                << std::endl;
      status = 2;
    }
  }
  // The program's own read-back lines, then what was exported.
  if (!runFailed) {
    if (spec.report && batchTranslated && CurrentLanguage() == Language::English) {
      // Each read-back line in English; in Japanese they are the form's own.
      std::ostringstream report;
      spec.report(*form, report);
      std::istringstream lines(report.str());
      for (std::string line; std::getline(lines, line);) std::cout << CoreTextStd(line) << "\n";
    } else if (spec.report) {
      spec.report(*form, std::cout);
    }
    for (const std::string& line : exportLines) std::cout << line << "\n";
  }
  std::cout.flush();
  return status;
}

int RunWindow(char** argv, const ProgramSpec& spec, const std::optional<std::string>& language,
              bool desktop) {
  QApplication app(QtArgc(), QtArgv(argv));
  QCoreApplication::setApplicationName(QString::fromStdString(ProgramTitle(spec.name)));
  InstallLanguage(StartLanguage(language, true));
  // Lets the desktop match the window to its installed entry and icon.
  const QString desktopId = QString::fromStdString(DesktopId(spec.name));
  QGuiApplication::setDesktopFileName(desktopId);
  QApplication::setWindowIcon(QIcon::fromTheme(desktopId));
  std::setlocale(LC_NUMERIC, "C");
  InstallQtTextPainter();
  std::unique_ptr<common::ui::Form> form = spec.createForm();
  MainWindow window(*form, spec);
  // Started from the desktop the files go to a folder of the program's own;
  // from a terminal they go where the user is.
  if (desktop) window.UseDesktopFolder();
  window.RestorePlace();
  window.Form().RunHandler([&form] { form->Create(); });
  window.show();
  return app.exec();
}

}  // namespace

std::optional<std::string> BatchArgs::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second.back();
}

std::vector<std::string> BatchArgs::GetAll(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

void SaveCanvasPng(const Canvas& canvas, const std::string& path) {
  // The encoder's success says nothing about the disk: encode to memory,
  // then write as every other file is written, each step checked.
  const auto fail = [&path](const common::MessageArg& reason) {
    return InOutError(Message(msg::kCannotWritePicture, {MessageArg::Typed(path, '"'), reason}));
  };
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!CanvasImage(canvas).save(&buffer, "PNG")) throw fail(Message(msg::kEncoderFailed));
  buffer.close();
  if (auto f = TryReplaceFileContent(path, std::string(png.constData(), static_cast<std::size_t>(png.size()))))
    throw fail(std::string(std::strerror(f->error)));
}

int RunProgram(int argc, char** argv, const ProgramSpec& spec) {
  std::vector<std::string> args(argv + 1, argv + argc);
  InstallInterruptCleanup();
  SetSettingsProgram(QString::fromStdString(spec.name));
  // A plain QSettings() opens the same file as ProgramSettings.
  QCoreApplication::setOrganizationName(kSettingsOrganization);
  QSettings::setDefaultFormat(QSettings::IniFormat);
  // --lang applies to the window and the batch run alike; --desktop to the
  // window alone (a batch run always works in the current folder).
  std::optional<std::string> languageOption;
  bool desktop = false;
  for (std::size_t i = 0; i < args.size();) {
    std::string value;
    if (args[i] == "--desktop") {
      desktop = true;
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (args[i] == "--lang" && i + 1 < args.size()) {
      value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (args[i].rfind("--lang=", 0) == 0) {
      value = args[i].substr(7);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (args[i] == "--lang") {
      std::cerr << spec.name << ": option --lang needs a value ja or en" << std::endl;
      return 2;
    } else {
      ++i;
      continue;
    }
    if (!ParseLanguage(value)) {
      std::cerr << spec.name << ": --lang takes ja or en, not " << QuotedForMessage(value) << std::endl;
      return 2;
    }
    languageOption = value;
  }
  // A batch run is translated only when a language was asked for.
  batchLanguage.reset();
  if (languageOption) {
    batchLanguage = ParseLanguage(*languageOption);
  } else if (const char* env = std::getenv("FIRPAIR_LANG")) {
    batchLanguage = ParseLanguage(env);
  }
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      if (batchLanguage) {
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(QtArgc(), QtArgv(argv));
        InstallLanguage(*batchLanguage);
        PrintHelp(spec, std::cout, true);
      } else {
        PrintHelp(spec, std::cout, false);
      }
      return 0;
    }
  }
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    std::cout << VersionText(spec.name) << std::endl;
    return 0;
  }
  if (std::find(args.begin(), args.end(), "--batch") != args.end())
    return RunBatch(argv, spec, args, batchLanguage);
  if (!args.empty()) {
    std::cerr << spec.name << ": " << common::Render(Message(msg::kUnknownOption, {MessageArg::Typed(args[0]), spec.name}), batchLanguage) << std::endl;
    return 2;
  }
  return RunWindow(argv, spec, languageOption, desktop);
}

}  // namespace qtview
