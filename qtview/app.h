// Program entry shared by the four programs: the window, or a batch run.
//
//   PROGRAM                 opens the window (FormCreate runs first)
//   PROGRAM --batch [opts]  builds the form without a window, applies the
//                           options, presses the main button, prints results
//   PROGRAM --help          lists the options
//   PROGRAM --version       prints VersionText (qtview/version.h)
//
// Batch exit status: 0 success, 1 input refused by the program's own message,
// 2 conversion, input/output or usage error.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cmdline.h"
#include "common/form.h"
#include "kit/analysis.h"
#include "kit/export.h"

class QWidget;

namespace qtview {

using common::Canvas;
using kit::AnalysisInput;
using kit::AnalysisView;
using kit::PairInput;

using common::Option;
using common::ParsedArgs;

// What a batch run's press of the main button came to: 0, or 1 when the
// program refused the input with its own message. A refusal that came
// before anything was drawn or written (a target that cannot be met)
// leaves the picture unwritten too.
struct BatchRun {
  BatchRun(int status) : status(status) {}  // NOLINT: a plain status converts
  BatchRun(int status, bool nothingWritten) : status(status), nothingWritten(nothingWritten) {}
  int status = 0;
  bool nothingWritten = false;
};

struct ProgramSpec {
  std::string name;     // "tarnwell": the command name in help and messages
  std::string summary;  // one line for --help and About (marked QT_TRANSLATE_NOOP("Options", ...))
  // The program's own options; the shared ones (qtview/options.h) are
  // added around them. Each is checked before anything runs.
  std::vector<Option> options;
  std::string example;  // one example command line for --help
  // Builds the form model (controls and defaults); the runner calls Create().
  std::function<std::unique_ptr<common::ui::Form>()> createForm;
  // Applies the options to the created form and runs its handlers.
  // Conversion and input/output errors propagate (exit status 2).
  std::function<BatchRun(common::ui::Form&, const ParsedArgs&)> runBatch;
  // Prints the read-back texts on standard output after the run.
  std::function<void(common::ui::Form&, std::ostream&)> report;
  // The image saved by --picture.
  std::string pictureControl = "Image1";

  // The window's side (all optional).
  std::string mainButton = "Button1";  // pressed by Enter in an edit
  // The files a design writes into the working folder; the status bar names
  // those a click of the main button changed.
  std::vector<std::string> outputFiles;
  // Options whose value names a further file the run writes ("--traces");
  // "-" is standard output, which the program's batch run writes through
  // common::WriteOutputFile.
  std::vector<std::string> outputOptions;
  // What the design achieved, for the status bar after a click of the main
  // button that wrote a file.
  std::function<std::optional<common::Message>(const common::ui::Form&)> figures;
  // The full-length taps, one per line (Edit > Copy coefficients as text);
  // empty text while there are none.
  std::function<std::string(const common::ui::Form&)> coefficientsText;
  // File > Export coefficients…; the parent is the main window.
  std::function<void(common::ui::Form&, QWidget* parent)> exportCoefficients;

  // What --export writes (kit::RunExports, after the run, when it made a
  // design): the design as the export library takes it, nothing while there
  // is none. Without it the program has no export options.
  std::function<std::optional<kit::ExportSource>(const common::ui::Form&)> exportSource;
  std::size_t exportSets = 1;  // tap sets in one export (drevanta's pair: 2)
  // Whether the designs have a passband to measure a deviation over, as
  // --min-bits and --optimise need (quenmoor's are measured by their peak).
  bool exportPassband = true;

  // The response analysis (View > Response analysis, --analysis VIEW:FILE).
  // A design program gives its last design, nothing while there is none; the
  // window follows it after each click of the main button.
  std::function<std::optional<AnalysisInput>(const common::ui::Form&)> analysisInput;
  // drevanta gives its pair at the current angle; the window follows each
  // change of the angle.
  std::function<std::optional<PairInput>(const common::ui::Form&)> pairInput;
  // The views the program has (--analysis refuses others before the run).
  std::vector<AnalysisView> analysisViews;
  // A preview of the fields as typed, for the analysis while the user edits
  // one of previewFields: the design of a quick engine, or why the fields
  // are refused. Nothing when the program gives none (it cannot preview).
  struct Preview {
    std::optional<AnalysisInput> input;
    std::optional<common::Message> refusal;
  };
  std::function<std::optional<Preview>(const common::ui::Form&)> preview;
  std::vector<std::string> previewFields;
};

// Whether the program offers the response analysis.
inline bool HasAnalysis(const ProgramSpec& spec) { return !spec.analysisViews.empty(); }

// The size of the pictures --analysis saves, pixels: 800 x 500, the pair
// view's three charts 800 x 900.
inline constexpr int kAnalysisPictureWidth = 800;
inline int AnalysisPictureHeight(AnalysisView view) { return view == AnalysisView::Pair ? 900 : 500; }

int RunProgram(int argc, char** argv, const ProgramSpec& spec);

// Saves a canvas as PNG; throws InOutError when the file cannot be written.
void SaveCanvasPng(const Canvas& canvas, const std::string& path);

}  // namespace qtview
