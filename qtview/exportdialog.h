// File > Export coefficients…: a save dialog whose file type selects the
// format, with a field for the word length and fraction of the quantiser.
#pragma once

#include <QCoreApplication>
#include <QFileDialog>
#include <optional>
#include <string>
#include <vector>

#include "kit/export.h"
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
  // extension gets it. Throws ExportUsageError for a bad quantiser text.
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
// then a box with the file and the measured summary. Without a source a box
// says to design first; coe and mif without a word length are refused with
// a box before anything is written; a failed write reaches the window's
// error box.
void RunExportAction(QWidget* parent, const QString& baseName, const std::optional<kit::ExportSource>& source,
                     const common::Evaluation& evaluation = {});

// A box of the export action ("exportSummary"), in the window's font.
void ShowExportBox(QWidget* parent, const std::string& text);

// The file-type line of a format, e.g. "C/C++ header (*.h)".
QString ExportFilter(ExportFormat format);

}  // namespace qtview
