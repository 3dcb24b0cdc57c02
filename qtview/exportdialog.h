// File > Export coefficients…: a save dialog whose file type selects the
// format, with a field for the word length and fraction of the quantiser.
#pragma once

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "kit/export.h"
#include "common/message.h"
#include "kit/taps.h"

class QLineEdit;

namespace qtview {

using kit::ExportFormat;
using kit::ExportTarget;
using kit::QuantizeSpec;

struct ExportChoice {
  ExportTarget target;  // an absolute path
  std::optional<QuantizeSpec> quantize;
};

class ExportDialog : public QFileDialog {
  Q_DECLARE_TR_FUNCTIONS(ExportDialog)

 public:
  // `formats`: those the program can write, in the order of the type list.
  ExportDialog(QWidget* parent, std::vector<ExportFormat> formats, const QString& baseName);

  // The field: "" for the exact taps, "BITS" or "BITS:FRAC".
  QLineEdit* QuantizeField() const { return quantize_; }
  // Selects the file type of `format` (one of those given).
  void SelectFormat(ExportFormat format);

  // What the accepted dialog asks for. A file name without the type's
  // extension gets it. Throws UsageError for a bad quantiser text.
  ExportChoice Choice() const;

 protected:
  // Save: a word length that cannot be used, or coe and mif without one,
  // keep the dialog open on the chosen file and type with a box saying why;
  // otherwise the type and the word length are remembered for this program
  // (QSettings; the analysis window's word-length field shares the latter).
  void accept() override;

 private:
  ExportFormat SelectedFormat() const;
  std::vector<ExportFormat> formats_;
  QLineEdit* quantize_;
};

// Opens the dialog in the working folder; nothing when it is cancelled.
std::optional<ExportChoice> AskExport(QWidget* parent, std::vector<ExportFormat> formats, const QString& baseName);

// File > Export coefficients… as a whole: the dialog offering the formats
// the source can be written as, then kit::RunExports of the chosen file,
// then ShowExportResult. Without a source a box
// says to design first; coe and mif without a word length are refused with
// a box before anything is written; a failed write reaches the window's
// error box.
void RunExportAction(QWidget* parent, const QString& baseName, const std::optional<kit::ExportSource>& source,
                     const common::Evaluation& evaluation = {});

// A box of the export action ("exportSummary"), in the window's font.
void ShowExportBox(QWidget* parent, const common::Message& text);

// The measured figures of an export as a small table: a row a figure
// (passband deviation, ripple peak to peak, peak gain and where, and with a
// word length the quantisation cost and the saturated taps), the exact taps
// in the first column and the quantised ones in the second (only with a
// word length). A pair's rows start with each set's name.
struct ExportResultTable {
  QString band;           // "measured over A ... B fs" for a pair; else empty
  QStringList columns;    // the headers of the figure columns
  QStringList labels;     // a row's label
  std::vector<QStringList> cells;  // a row's figures, one per column ("" where none)
};
ExportResultTable ExportResult(const kit::PreparedExport& prepared);

// The result box after an export ("exportSummary"): the file written, then
// the table ("exportTable").
void ShowExportResult(QWidget* parent, const std::string& path, const kit::PreparedExport& prepared);

// The file-type line of a format, e.g. "C/C++ header (*.h)".
QString ExportFilter(ExportFormat format);

}  // namespace qtview
