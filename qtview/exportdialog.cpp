#include "qtview/exportdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

#include "qtview/language.h"

namespace qtview {

using kit::ExportFormat;
using kit::NeedsQuantizer;
using kit::ParseQuantizeSpec;

namespace {

// Remembered per program; the word length is the one the analysis window's
// field shows.
constexpr const char* kFormatKey = "export/format";
constexpr const char* kWordLengthKey = "export/quantize";

const char* Extension(ExportFormat format) {
  switch (format) {
    case ExportFormat::Txt: return "txt";
    case ExportFormat::Csv: return "csv";
    case ExportFormat::Json: return "json";
    case ExportFormat::Header: return "h";
    case ExportFormat::Coe: return "coe";
    case ExportFormat::Mif: return "mif";
  }
  return "txt";
}

}  // namespace

QString ExportFilter(ExportFormat format) {
  const char* what = "";
  switch (format) {
    case ExportFormat::Txt: what = QT_TRANSLATE_NOOP("ExportDialog", "Plain taps"); break;
    case ExportFormat::Csv: what = "CSV"; break;
    case ExportFormat::Json: what = "JSON"; break;
    case ExportFormat::Header: what = QT_TRANSLATE_NOOP("ExportDialog", "C/C++ header"); break;
    case ExportFormat::Coe: what = QT_TRANSLATE_NOOP("ExportDialog", "Xilinx COE, quantised"); break;
    case ExportFormat::Mif: what = QT_TRANSLATE_NOOP("ExportDialog", "Intel MIF, quantised"); break;
  }
  return QString("%1 (*.%2)").arg(QCoreApplication::translate("ExportDialog", what), Extension(format));
}

ExportDialog::ExportDialog(QWidget* parent, std::vector<ExportFormat> formats, const QString& baseName)
    : QFileDialog(parent, tr("Export coefficients"), QDir::currentPath()), formats_(std::move(formats)) {
  // Qt's own dialog, so that the quantiser's field can sit under the type list.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (ExportFormat f : formats_) filters << ExportFilter(f);
  setNameFilters(filters);
  if (!formats_.empty()) selectFile(baseName + "." + Extension(formats_.front()));
  quantize_ = new QLineEdit(this);
  quantize_->setObjectName("exportQuantize");
  quantize_->setPlaceholderText(tr("empty: exact taps; BITS or BITS:FRAC, e.g. 16 or 18:17"));
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(tr("Quantise:"), this), row, 0);
    grid->addWidget(quantize_, row, 1, 1, grid->columnCount() - 1);
  }
  // The extension follows the chosen type.
  connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
    for (ExportFormat f : formats_)
      if (ExportFilter(f) == filter) setDefaultSuffix(Extension(f));
  });
  if (!formats_.empty()) setDefaultSuffix(Extension(formats_.front()));
  // The last type and word length of this program.
  const QSettings settings;
  const QString last = settings.value(kFormatKey).toString();
  for (ExportFormat f : formats_)
    if (last == Extension(f)) {
      SelectFormat(f);
      selectFile(baseName + "." + Extension(f));
    }
  quantize_->setText(settings.value(kWordLengthKey).toString());
}

ExportFormat ExportDialog::SelectedFormat() const {
  const QString filter = selectedNameFilter();
  for (ExportFormat f : formats_)
    if (ExportFilter(f) == filter) return f;
  return formats_.empty() ? ExportFormat::Txt : formats_.front();
}

void ExportDialog::accept() {
  const QString text = quantize_->text().trimmed();
  const auto refuse = [this](const QString& why) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), why, QMessageBox::Ok, this);
    box.exec();
    quantize_->setFocus();
  };
  if (!text.isEmpty()) {
    try {
      ParseQuantizeSpec(text.toStdString());
    } catch (const std::exception& e) {
      return refuse(CoreText(e.what()));
    }
  }
  const ExportFormat format = SelectedFormat();
  if (NeedsQuantizer(format) && text.isEmpty())
    return refuse(tr("Xilinx COE and Intel MIF files hold integer taps: fill in the word length under Quantise "
                     "(e.g. 16 or 18:17)."));
  QSettings settings;
  settings.setValue(kFormatKey, QString(Extension(format)));
  settings.setValue(kWordLengthKey, text);
  QFileDialog::accept();
}

void ExportDialog::SelectFormat(ExportFormat format) {
  selectNameFilter(ExportFilter(format));
  setDefaultSuffix(Extension(format));
}

ExportChoice ExportDialog::Choice() const {
  ExportChoice choice;
  choice.target.format = SelectedFormat();
  QString file = selectedFiles().value(0);
  const QString suffix = Extension(choice.target.format);
  if (QFileInfo(file).suffix().isEmpty()) file += "." + suffix;
  choice.target.path = QFileInfo(file).absoluteFilePath().toStdString();
  const std::string text = quantize_->text().trimmed().toStdString();
  if (!text.empty()) choice.quantize = ParseQuantizeSpec(text);
  return choice;
}

std::optional<ExportChoice> AskExport(QWidget* parent, std::vector<ExportFormat> formats, const QString& baseName) {
  ExportDialog dialog(parent, std::move(formats), baseName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

void ShowExportBox(QWidget* parent, const std::string& text) {
  QMessageBox box(QMessageBox::Information, ExportDialog::tr("Export coefficients"), CoreText(text), QMessageBox::Ok,
                  parent);
  if (parent) box.setFont(parent->font());
  box.setObjectName("exportSummary");
  box.exec();
}

void RunExportAction(QWidget* parent, const QString& baseName, const std::optional<kit::ExportSource>& source,
                     const common::Evaluation& evaluation) {
  if (!source) {
    ShowExportBox(parent, "No coefficients yet: design first.");
    return;
  }
  const std::optional<ExportChoice> choice = AskExport(parent, kit::ExportFormats(source->sets.size()), baseName);
  if (!choice) return;
  if (NeedsQuantizer(choice->target.format) && !choice->quantize) {
    ShowExportBox(parent, QT_TRANSLATE_NOOP("CoreText", "Xilinx COE and Intel MIF files hold integer taps: fill in the quantiser's word length (e.g. 16)."));
    return;
  }
  kit::ExportPlan plan;
  plan.targets = {choice->target};
  plan.options.quantize = choice->quantize;
  plan.options.evaluation = evaluation;
  std::vector<std::string> lines;  // "exported: FILE", then the summary
  kit::RunExports(plan, *source, {}, lines);
  std::string text = "Exported: " + choice->target.path + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) text += "\n" + lines[i];
  ShowExportBox(parent, text);
}

}  // namespace qtview
