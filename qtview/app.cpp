#include "qtview/app.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <algorithm>
#include <cerrno>
#include <atomic>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "common/numtext.h"
#include "common/cmdline.h"
#include "common/outputs.h"
#include "qtview/analysiswindow.h"
#include "common/quoted.h"
#include "kit/coefread.h"
#include "kit/taps.h"
#include "qtview/canvasimage.h"
#include "qtview/language.h"
#include "qtview/mainwindow.h"
#include "qtview/messages.h"
#include "qtview/options.h"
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

using common::UsageError;

InOutError PictureError(const std::string& path, const common::MessageArg& reason) {
  return InOutError(Message(msg::kCannotWritePicture, {MessageArg::Typed(path, '"'), reason}));
}

// The canvas as a PNG file's bytes; `path` names it in a failure.
std::string PngBytes(const Canvas& canvas, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!CanvasImage(canvas).save(&buffer, "PNG")) throw PictureError(path, Message(msg::kEncoderFailed));
  buffer.close();
  return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

// Standard error carries the program's own messages in batch mode; Qt's
// notes about the session (no runtime folder, say) would only blur them.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << std::endl;
}

// Messages are worded as written unless a language was asked for (--lang,
// FIRPAIR_LANG): the output of a plain batch run stays as it always was.
std::optional<Language> batchLanguage;

// The language asked for, installed for words said before the run sets Qt
// up (a usage error, the help): the translators need an application, made
// here for the moment when none runs yet. Nothing without a language.
std::unique_ptr<QCoreApplication> SpeakBatchLanguage(char** argv) {
  std::unique_ptr<QCoreApplication> app;
  if (!batchLanguage) return app;
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(QtArgc(), QtArgv(argv));
  InstallLanguage(*batchLanguage);
  return app;
}
// An error's words: its message in the language asked for (as written
// without one), or, for an error that carries none, its text.
std::string BatchError(const std::exception& e) {
  if (dynamic_cast<const common::MessageError*>(&e)) return common::Describe(e, batchLanguage);
  return e.what();
}

// A late error, the files written before it and the outputs it left out.
std::string BatchWrittenAfter(const std::exception& e, const std::vector<std::string>& files,
                              const std::vector<std::string>& left = {}) {
  if (const auto* m = dynamic_cast<const common::MessageError*>(&e))
    return common::Render(common::NotWrittenAfter(common::WrittenAfter(m->message(), files), left), batchLanguage);
  return e.what() + WrittenNote(files) + common::NotWrittenNote(left);
}

// A usage error as GNU tools print it: the message, then where to look.
int ReportUsageError(const ProgramSpec& spec, const UsageError& error) {
  std::cerr << spec.name << ": " << common::Describe(error, batchLanguage) << "\n"
            << common::Render(Message(msg::kTryHelp, {spec.name}), batchLanguage) << std::endl;
  return 2;
}

// Standard output carries the results: a write that failed (a full disk, a
// closed pipe) fails the run. std::cout writes through to stdout (it is
// synchronised with stdio), whose buffer is flushed only here, so that the
// reason of a failure is the one seen. `checkedAlready`: standard output
// carried a file (and the read-back lines went to standard error), whose
// writes were checked where they were made and a failure said there.
int CheckStandardOutput(const ProgramSpec& spec, int status, bool checkedAlready = false) {
  const bool failedBefore = std::ferror(stdout) != 0 || !std::cout;
  const auto error = common::WriteStandardOutput({});
  if (!error && !failedBefore) return status;
  if (checkedAlready) return 2;
  const Message failure = error && !failedBefore
                              ? Message(common::msg::kCannotWriteStandardOutput, {std::string(std::strerror(*error))})
                              : Message(msg::kCannotWriteStandardOutputAtAll);
  std::cerr << spec.name << ": error: " << common::Render(failure, batchLanguage) << std::endl;
  return 2;
}

// The taps of a coefficient text given on standard input (--compare -).
kit::CoefficientFile ReadStandardInput() {
  std::string text(kit::kMaxCoefficientFileBytes + 1, '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const std::size_t n = std::fread(text.data() + done, 1, text.size() - done, stdin);
    if (n == 0) break;
    done += n;
  }
  if (std::ferror(stdin))
    throw kit::CoefReadError(Message(msg::kCannotReadStandardInput, {std::string(std::strerror(errno))}));
  text.resize(done);
  if (text.size() > kit::kMaxCoefficientFileBytes)
    throw kit::CoefReadError(Message(msg::kStandardInputRefused, {kit::TooLarge()}));
  try {
    return kit::ParseCoefficientText(text);
  } catch (const kit::CoefReadError& e) {
    throw kit::CoefReadError(Message(msg::kStandardInputRefused, {e.message()}));
  }
}

// Messages that the window would show in a box go to standard error.
class StderrSink : public common::ui::MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << text << std::endl; }
  void Show(const common::Message& message) override {
    std::cerr << common::Render(message, batchLanguage) << std::endl;
  }
};

// The --analysis requests, each checked against what the program shows
// before anything runs.
std::vector<AnalysisRequest> AnalysisRequests(const ProgramSpec& spec, const ParsedArgs& parsed) {
  std::vector<AnalysisRequest> requests;
  for (const std::string& text : parsed.GetAll("--analysis")) {
    const auto request = ParseAnalysisRequest(text);
    if (!request)
      throw UsageError(Message(msg::kAnalysisForm, {MessageArg::Typed(text)}));
    if (std::find(spec.analysisViews.begin(), spec.analysisViews.end(), request->view) == spec.analysisViews.end())
      throw UsageError(Message(msg::kNoView, {AnalysisViewName(request->view), spec.name}));
    requests.push_back(*request);
  }
  return requests;
}

// The --compare files, read and checked before anything runs (a "k-su.efc"
// named here is the one of the previous run).
std::vector<ComparedTaps> ComparedFiles(const ParsedArgs& parsed, bool analysis) {
  const std::vector<std::string> paths = parsed.GetAll("--compare");
  if (paths.empty()) return {};
  if (!analysis) throw UsageError(Message(msg::kCompareNeedsAnalysis));
  if (paths.size() > static_cast<std::size_t>(kMaxComparedTaps))
    throw UsageError(Message(msg::kCompareAtMost, {std::to_string(kMaxComparedTaps)}));
  std::vector<ComparedTaps> compared;
  if (std::count(paths.begin(), paths.end(), common::kStandardStream) > 1)
    throw UsageError(Message(msg::kStandardInputOnce));
  for (const std::string& path : paths) {
    try {
      const bool standardInput = path == common::kStandardStream;
      const kit::CoefficientFile file = standardInput ? ReadStandardInput() : kit::ReadCoefficientFile(path);
      std::string name = standardInput ? "standard input" : std::filesystem::path(path).filename().string();
      if (file.fracGuessed) name += " (integers / 2^" + std::to_string(*file.fracGuessed) + ")";
      compared.push_back({name, file.taps, file.phase});
    } catch (const kit::CoefReadError& e) {
      throw UsageError(Message(msg::kCompareRefused, {e.message()}));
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
                          const std::optional<QuantizeSpec>& quantize, const std::optional<std::vector<common::f80>>& searched,
                          const std::vector<ComparedTaps>& compared, std::size_t& saved, bool& failedAt) {
  // Written through the checked writer, so a failure's note names the
  // pictures already saved as well as the design's files.
  const auto size = [](AnalysisView view) { return QSize(kAnalysisPictureWidth, AnalysisPictureHeight(view)); };
  if (spec.pairInput) {
    const auto pair = spec.pairInput(form);
    if (!pair) throw InOutError(Message(msg::kNoPairToAnalyse));
    for (const AnalysisRequest& r : requests) {
      failedAt = true;
      SaveAnalysisView(*pair, r.view, r.path, size(r.view));
      failedAt = false;
      ++saved;
    }
    return;
  }
  auto design = spec.analysisInput(form);
  if (!design) throw InOutError(Message(msg::kNoDesignToAnalyse));
  if (quantize) design->quantizedTaps = ScaledBack(Quantize(design->taps, design->phase, *quantize));
  // --min-bits and --optimise: the integers the export found.
  if (searched) design->quantizedTaps = *searched;
  for (const AnalysisRequest& r : requests)
    if (r.view == AnalysisView::Ripple && design->passband.empty())
      throw InOutError(Message(msg::kNoRippleView, {spec.name}));
  for (const AnalysisRequest& r : requests) {
    failedAt = true;
    SaveAnalysisView(*design, r.view, r.path, size(r.view), compared);
    failedAt = false;
    ++saved;
  }
}

// The export arguments of the command line; none when the program has no
// export (the command line has refused the options then).
kit::ExportArgs ExportArgsOf(const ParsedArgs& parsed) {
  return {parsed.GetAll("--export"), parsed.Get("--quantize"), parsed.Get("--export-name"), true};
}

// The outputs that go to standard output ("-"): one at most, or the two
// would run into each other.
std::size_t StandardOutputs(const ProgramSpec& spec, const ParsedArgs& parsed, const ExportPlan& exports,
                            const std::vector<AnalysisRequest>& analysis) {
  std::size_t count = 0;
  for (const kit::ExportTarget& target : exports.targets) count += target.standardOutput ? 1 : 0;
  if (parsed.Get("--picture") == common::kStandardStream) ++count;
  for (const std::string& option : spec.outputOptions)
    if (parsed.Get(option) == common::kStandardStream) ++count;
  for (const AnalysisRequest& request : analysis) count += request.path == common::kStandardStream ? 1 : 0;
  return count;
}

kit::WordLengthArgs WordLengthArgsOf(const ParsedArgs& parsed) {
  return {parsed.Get("--min-bits"), parsed.Has("--optimise")};
}

// While the export searches integer taps, Ctrl+C ends the search and the
// run goes on with the best taps found; before and after, it interrupts the
// run as ever (the files being written are removed).
std::atomic<bool> searchStopped{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

class CtrlCStopsSearch {
 public:
  CtrlCStopsSearch() {
    struct sigaction action {};
    action.sa_handler = [](int) { searchStopped.store(true); };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, nullptr, &previous_);
    // A Ctrl+C the caller chose to ignore (nohup) stays ignored.
    if (previous_.sa_handler != SIG_IGN) ::sigaction(SIGINT, &action, nullptr);
  }
  ~CtrlCStopsSearch() { ::sigaction(SIGINT, &previous_, nullptr); }
  CtrlCStopsSearch(const CtrlCStopsSearch&) = delete;
  CtrlCStopsSearch& operator=(const CtrlCStopsSearch&) = delete;

 private:
  struct sigaction previous_ {};
};

// Every file the run may write, in the order it would write them.
std::vector<common::PlannedOutput> PlannedOutputs(const ProgramSpec& spec, const ParsedArgs& parsed,
                                                  const ExportPlan& exports,
                                                  const std::vector<AnalysisRequest>& analysis) {
  std::vector<common::PlannedOutput> outputs;
  outputs.push_back({common::kFolderLockName, "the folder's lock"});
  for (const std::string& file : spec.outputFiles) outputs.push_back({file, Message(msg::kDesignFile)});
  for (const std::string& option : spec.outputOptions)
    if (const auto file = parsed.Get(option); file && *file != common::kStandardStream)
      outputs.push_back({*file, option});
  for (const kit::ExportTarget& target : exports.targets)
    if (!target.standardOutput) outputs.push_back({target.path, "--export"});
  if (const auto picture = parsed.Get("--picture"))
    if (*picture != common::kStandardStream) outputs.push_back({*picture, "--picture"});
  for (const AnalysisRequest& request : analysis)
    if (request.path != common::kStandardStream) outputs.push_back({request.path, "--analysis"});
  return outputs;
}

int RunBatch(char** argv, const ProgramSpec& spec, const ParsedArgs& parsed) {
  std::vector<AnalysisRequest> analysis;
  std::vector<ComparedTaps> compared;
  ExportPlan exports;
  try {
    analysis = AnalysisRequests(spec, parsed);
    if (spec.exportSource)
      exports = kit::PlanExports(ExportArgsOf(parsed), spec.name, spec.exportSets, spec.exportPassband,
                                 WordLengthArgsOf(parsed));
    if (StandardOutputs(spec, parsed, exports, analysis) > 1) throw UsageError(Message(msg::kOneStandardOutput));
    if (const auto refusal = common::SameFileRefusal(PlannedOutputs(spec, parsed, exports, analysis)))
      throw UsageError(*refusal);
    compared = ComparedFiles(parsed, !analysis.empty());
  } catch (const UsageError& e) {
    const auto app = SpeakBatchLanguage(argv);
    return ReportUsageError(spec, e);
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
  if (batchLanguage) InstallLanguage(*batchLanguage);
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
  bool runFailed = false, nothingWritten = false;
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
  std::optional<std::vector<common::f80>> searchedTaps;
  ForgetWrittenFiles();
  try {
    form->Create();
    const BatchRun run = spec.runBatch(*form, parsed);
    status = run.status;
    nothingWritten = run.nothingWritten;
    if (!exports.targets.empty()) {
      const std::optional<kit::ExportSource> source = status == 0 ? spec.exportSource(*form) : std::nullopt;
      if (source) {
        const bool search = exports.wordLength.optimise || exports.wordLength.minBits;
        std::optional<CtrlCStopsSearch> ctrlC;
        if (search) {
          searchStopped.store(false);
          exports.wordLength.search.stop = &searchStopped;
          ctrlC.emplace();
        }
        const auto prepared = kit::RunExports(exports, *source, WrittenFiles(), exportLines);
        if (search && prepared && prepared->sets.front().quantized)
          searchedTaps = ScaledBack(*prepared->sets.front().quantized);
      } else {
        form->ShowMessage(Message(msg::kNothingExported, {spec.name}));
      }
    }
  } catch (const kit::TargetNotMet& e) {
    // The design stands; no word length makes its taps meet --min-bits.
    std::cerr << spec.name << ": " << common::Render(Message(msg::kNotExported, {e.message()}), batchLanguage)
              << std::endl;
    status = 1;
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
  if (picture && !writeFailed && !nothingWritten) {
    try {
      auto* image = form->FindAs<common::ui::Image>(spec.pictureControl);
      if (!image) throw InOutError(Message(msg::kNoPicture, {spec.pictureControl}));
      if (*picture == common::kStandardStream) {
        common::PutStandardOutput(PngBytes(image->canvas, *picture));
      } else {
        SaveCanvasPng(image->canvas, *picture);
      }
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
        throw InOutError(Message(msg::kAnalysisNeedsWidgets));
      SaveAnalysisPictures(spec, *form, analysis, exports.options.quantize, searchedTaps, compared, saved, failedAt);
    } catch (const std::exception& e) {
      std::cerr << spec.name << ": error: "
                << BatchWrittenAfter(e, WrittenFiles(),
                                     laterOutputs(exports.targets.size(), false, saved + (failedAt ? 1 : 0)))
                << std::endl;
      status = 2;
    }
  }
  // The program's own read-back lines, then what was exported; on standard
  // error when standard output carries a file.
  const bool standardOutputTaken = StandardOutputs(spec, parsed, exports, analysis) > 0;
  std::ostream& readBack = standardOutputTaken ? std::cerr : std::cout;
  if (!runFailed) {
    // The read-back lines are numbers and names: the same in both languages.
    if (spec.report) spec.report(*form, readBack);
    for (const std::string& line : exportLines) readBack << line << "\n";
  }
  if (&readBack == &std::cerr) readBack.flush();
  return CheckStandardOutput(spec, status, standardOutputTaken);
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

void SaveCanvasPng(const Canvas& canvas, const std::string& path) {
  // The encoder's success says nothing about the disk: encode to memory,
  // then write as every other file is written, each step checked.
  if (auto f = TryReplaceFileContent(path, PngBytes(canvas, path)))
    throw PictureError(path, std::string(std::strerror(f->error)));
}

int RunProgram(int argc, char** argv, const ProgramSpec& spec) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Room for every read-back line and the help: standard output is flushed
  // once, at the end, where a failure is seen with its reason.
  static char outputBuffer[1 << 16];
  static const bool buffered = std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer) == 0;
  (void)buffered;
  InstallInterruptCleanup();
  SetSettingsProgram(QString::fromStdString(spec.name));
  // A plain QSettings() opens the same file as ProgramSettings.
  QCoreApplication::setOrganizationName(kSettingsOrganization);
  QSettings::setDefaultFormat(QSettings::IniFormat);
  // One parser reads the whole line, against the program's one table.
  const std::vector<common::Option> table = ProgramOptions(spec);
  const common::ParsedCommandLine line = common::ParseCommandLine(table, args);
  const ParsedArgs& parsed = line.args;
  // A batch run, the help and the messages are translated only when a
  // language was asked for (a --lang refused is none).
  const std::optional<std::string> languageOption = parsed.Get("--lang");
  batchLanguage.reset();
  if (languageOption) {
    batchLanguage = ParseLanguage(*languageOption);
  } else if (const char* env = std::getenv("FIRPAIR_LANG")) {
    batchLanguage = ParseLanguage(env);
  }
  if (line.error) {
    const auto app = SpeakBatchLanguage(argv);
    return ReportUsageError(spec, *line.error);
  }
  if (parsed.Has("--help")) {
    const auto app = SpeakBatchLanguage(argv);
    std::cout << HelpText(spec, batchLanguage.has_value());
    return CheckStandardOutput(spec, 0);
  }
  if (parsed.Has("--version")) {
    std::cout << VersionText(spec.name) << "\n";
    return CheckStandardOutput(spec, 0);
  }
  if (parsed.Has("--batch")) return RunBatch(argv, spec, parsed);
  const bool desktop = parsed.Has("--desktop");
  return RunWindow(argv, spec, languageOption, desktop);
}

}  // namespace qtview
