/*
 * Asks the user for a file, a format and an optional word length, has kit write the coefficients,
 * and shows the measured figures in a table. RunExportAction() drives the sequence: AskExport()
 * runs the dialog, Choice() turns its widgets into a target, kit::RunExports() does the work and
 * ShowExportResult() lays out what ExportResult() collected. The dialog and its file-type list
 * share no index: a format is recognised by its filter text or its extension, so both must differ
 * between formats. The last format and word length pass from one dialog to the next through
 * QSettings.
 */
#include "qtview/exportdialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/quoted.h"
#include "qtview/language.h"
#include "qtview/messages.h"

namespace qtview {

using kit::ExportFormat;
using kit::NeedsQuantizer;
using kit::ParseQuantizeSpec;

namespace {

// Remembered per program; the word length is the one the analysis window's
// field shows.
constexpr const char* kFormatKey = "export/format";
constexpr const char* kWordLengthKey = "export/quantize";

// The string serves as file suffix, as the value stored under kFormatKey and as the key for
// finding that format again. Changing one makes a remembered choice of that format go
// unrecognised.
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

// Six significant digits, as the batch lines print them.
QString FigureText(common::f80 value) { return QString::number(static_cast<double>(value), 'g', 6); }

// A ratio in dB with its sign, three significant digits: "+0.985".
QString SignedDbText(common::f80 db) {
  if (std::isinf(db)) return db > 0 ? QStringLiteral("+inf") : QStringLiteral("-inf");
  // Only the plus sign is added here, since number() writes the minus itself: 0.98512 gives
  // "+0.985", -1.234 gives "-1.23" and zero gives "+0".
  return (db >= 0 ? QStringLiteral("+") : QString()) + QString::number(static_cast<double>(db), 'g', 3);
}

}  // namespace

// There must be at least one set, as front() is read unchecked. The first set alone decides
// whether there is a quantised column, while each row looks at its own set, so the sets must be
// quantised all together or not at all.
ExportResultTable ExportResult(const kit::PreparedExport& prepared) {
  ExportResultTable table;
  const bool pair = prepared.sets.size() > 1;
  const kit::PreparedSet& first = prepared.sets.front();
  table.columns << ExportDialog::tr("exact taps");
  if (first.quantized)
    table.columns << (first.quantized->fracChosen ? ExportDialog::tr("%1 bits, FRAC %2 (largest that fits)")
                                                  : ExportDialog::tr("%1 bits, FRAC %2"))
                         .arg(first.quantized->bits)
                         .arg(first.quantized->frac);
  if (pair && prepared.source.passband)
    table.band = ExportDialog::tr("measured over %1 ... %2 fs (deviation of the gain from 1)")
                     .arg(FigureText(prepared.source.passband->low), FigureText(prepared.source.passband->high));
  const QString deviation = pair && prepared.source.measuredBand ? ExportDialog::tr("deviation")
                                                                 : ExportDialog::tr("passband deviation");
  for (const kit::PreparedSet& set : prepared.sets) {
    // Applies one figure function to the exact and then to the quantised measurement, so both
    // cells of a row hold the same quantity. A set with `quantized` must have `quantizedMeasured`
    // too, which is read unchecked. In a pair, a set named A gets the label "A: peak gain".
    const auto row = [&](const QString& label, const auto& figure) {
      table.labels << (pair ? QStringLiteral("%1: %2").arg(QString::fromStdString(set.name), label) : label);
      QStringList cells{figure(set.measured)};
      if (set.quantized) cells << figure(*set.quantizedMeasured);
      table.cells.push_back(cells);
    };
    // This one check covers the ripple as well, so passRippleDb must be present whenever
    // passbandDeviation is, in the exact and the quantised measurement alike.
    if (set.measured.passbandDeviation) {
      row(deviation, [](const kit::MeasuredGain& m) { return FigureText(*m.passbandDeviation); });
      row(ExportDialog::tr("ripple peak to peak (dB)"),
          [](const kit::MeasuredGain& m) { return FigureText(*m.passRippleDb); });
    }
    row(ExportDialog::tr("peak gain"), [](const kit::MeasuredGain& m) { return FigureText(m.peakGain); });
    row(ExportDialog::tr("peak gain at (fs)"), [](const kit::MeasuredGain& m) { return FigureText(m.peakFrequency); });
    if (!set.quantized) continue;
    // What the word length costs: the ratio of the two deviations above.
    const auto quantisedOnly = [&](const QString& label, const QString& text) {
      table.labels << (pair ? QStringLiteral("%1: %2").arg(QString::fromStdString(set.name), label) : label);
      table.cells.push_back({QString(), text});
    };
    if (set.measured.passbandDeviation)
      quantisedOnly(ExportDialog::tr("quantisation cost (dB)"),
                    SignedDbText(kit::DeviationRatioDb(*set.measured.passbandDeviation,
                                                       *set.quantizedMeasured->passbandDeviation)));
    quantisedOnly(ExportDialog::tr("saturated taps"), QString::number(set.quantized->saturated.size()));
  }
  return table;
}

void ShowExportResult(QWidget* parent, const std::string& path, const kit::PreparedExport& prepared) {
  QDialog box(parent);
  box.setObjectName("exportSummary");
  box.setWindowTitle(ExportDialog::tr("Export coefficients"));
  // A dialog is a window of its own and does not take over its parent's font by itself.
  if (parent) box.setFont(parent->font());
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel(MessageText(common::Message(msg::kExported, {common::ShownFileName(path)})), &box));
  const ExportResultTable result = ExportResult(prepared);
  if (!result.band.isEmpty()) layout->addWidget(new QLabel(result.band, &box));
  // Rows are counted from the labels and columns from the headers, so `cells` needs one entry per
  // label: cells[r] below is not checked.
  auto* table = new QTableWidget(static_cast<int>(result.labels.size()), static_cast<int>(result.columns.size()), &box);
  table->setObjectName("exportTable");
  table->setHorizontalHeaderLabels(result.columns);
  table->setVerticalHeaderLabels(result.labels);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < table->columnCount(); ++c) {
      // value(c) gives an empty text where a row is shorter than the header. The table owns the
      // item once setItem() has taken it.
      auto* item = new QTableWidgetItem(result.cells[r].value(c));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(r, c, item);
    }
  // The sizes must be fitted to the contents first, because the sums below read the resulting
  // column widths and row heights.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  // The whole table without scrolling: it holds a dozen rows at most.
  int width = table->verticalHeader()->width() + 2 * table->frameWidth();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  table->setMinimumSize(width, height);
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.exec();
}

// The finished line also identifies the format: SelectedFormat() and the filterSelected handler
// build it anew and compare whole strings, so it must come out the same each time, translation
// included. QT_TRANSLATE_NOOP only marks a text; the lookup happens in the return, where a name
// without a translation comes back unchanged.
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

// The body has to read formats_, since the parameter has been moved from by then.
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
  quantize_->setPlaceholderText(tr("Empty: exact taps; BITS or BITS:FRAC, e.g. 16 or 18:17"));
  // Qt's own dialog lays itself out in a grid, and the new row goes below its last one; with three
  // columns the field spans the last two. Were the layout of another kind, the field would get no
  // row, but quantize_ would still exist for accept() and Choice().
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
  // filterSelected reports choices made by the user, so the suffix for the initial type is set by
  // hand.
  if (!formats_.empty()) setDefaultSuffix(Extension(formats_.front()));
  // The last type and word length of this program.
  const QSettings settings;
  const QString last = settings.value(kFormatKey).toString();
  // A missing setting, or a format this program does not offer, matches nothing and leaves the
  // first format selected. On a match the file name is set again, so that taps.txt becomes
  // taps.csv along with the type.
  for (ExportFormat f : formats_)
    if (last == Extension(f)) {
      SelectFormat(f);
      selectFile(baseName + "." + Extension(f));
    }
  // The remembered text is not parsed here; accept() checks it like a typed one.
  quantize_->setText(settings.value(kWordLengthKey).toString());
}

// Finds the format by rebuilding each filter line. With no match it falls back to the first
// format, or to plain taps when none were given.
ExportFormat ExportDialog::SelectedFormat() const {
  const QString filter = selectedNameFilter();
  for (ExportFormat f : formats_)
    if (ExportFilter(f) == filter) return f;
  return formats_.empty() ? ExportFormat::Txt : formats_.front();
}

// Each check that fails returns before QFileDialog::accept(), which is what keeps the dialog open.
void ExportDialog::accept() {
  const QString text = quantize_->text().trimmed();
  const auto refuse = [this](const QString& why) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), why, QMessageBox::Ok, this);
    box.exec();
    quantize_->setFocus();
  };
  if (!text.isEmpty()) {
    try {
      // Called only for its exception. Choice() parses the same trimmed text again, so a text that
      // passes here gives the result there.
      ParseQuantizeSpec(text.toStdString());
    } catch (const std::exception& e) {
      return refuse(ErrorText(e));
    }
  }
  // A typed extension of one of the types chooses that type; another one
  // is written only when the user says so.
  const QString typed = QFileInfo(selectedFiles().value(0)).suffix();
  // Case is ignored, so TAPS.CSV agrees with the CSV type. The suffix is what follows the last
  // dot: taps.v2 is asked about as ".v2". A name without a suffix skips this block.
  if (!typed.isEmpty() && typed.compare(Extension(SelectedFormat()), Qt::CaseInsensitive) != 0) {
    bool known = false;
    for (ExportFormat f : formats_)
      if (typed.compare(Extension(f), Qt::CaseInsensitive) == 0) SelectFormat(f), known = true;
    if (!known) {
      QMessageBox box(QMessageBox::Question, windowTitle(),
                      tr("“.%1” is not the extension of %2. Write it as %2 all the same?")
                          .arg(typed, ExportFilter(SelectedFormat())),
                      QMessageBox::Yes | QMessageBox::No, this);
      box.setObjectName("extensionMismatch");
      // Closing the box without an answer counts as No.
      if (box.exec() != QMessageBox::Yes) return;
    }
  }
  // Read only now, because a typed extension may have switched the type: taps.coe typed under CSV
  // becomes COE and then needs a word length.
  const ExportFormat format = SelectedFormat();
  if (NeedsQuantizer(format) && text.isEmpty())
    return refuse(tr("Xilinx COE and Intel MIF files hold integer taps: fill in the word length under Quantise "
                     "(e.g. 16 or 18:17)."));
  // Stored once the checks above have passed, but before the base class has its say: it can still
  // keep the dialog open, for instance when the user declines to overwrite a file. An empty word
  // length is stored too, so clearing the field is remembered.
  QSettings settings;
  settings.setValue(kFormatKey, QString(Extension(format)));
  settings.setValue(kWordLengthKey, text);
  QFileDialog::accept();
}

// The suffix is set here as well because selecting a filter from code does not emit
// filterSelected. The file name stays as it is.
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
  // encodeName() yields the bytes the file system expects, which need not be the UTF-8 that
  // QString::toStdString() would give.
  choice.target.path = QFile::encodeName(QFileInfo(file).absoluteFilePath()).toStdString();
  const std::string text = quantize_->text().trimmed().toStdString();
  if (!text.empty()) choice.quantize = ParseQuantizeSpec(text);
  return choice;
}

std::optional<ExportChoice> AskExport(QWidget* parent, std::vector<ExportFormat> formats, const QString& baseName) {
  ExportDialog dialog(parent, std::move(formats), baseName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Choice() reads the live widgets, so it has to run before the dialog goes out of scope.
  return dialog.Choice();
}

void ShowExportBox(QWidget* parent, const common::Message& text) {
  QMessageBox box(QMessageBox::Information, ExportDialog::tr("Export coefficients"), MessageText(text), QMessageBox::Ok,
                  parent);
  if (parent) box.setFont(parent->font());
  box.setObjectName("exportSummary");
  box.exec();
}

void RunExportAction(QWidget* parent, const QString& baseName, const std::optional<kit::ExportSource>& source,
                     const common::Evaluation& evaluation) {
  if (!source) {
    ShowExportBox(parent, common::Message(msg::kNoCoefficients));
    return;
  }
  // The number of sets in the source decides which formats are offered.
  const std::optional<ExportChoice> choice = AskExport(parent, kit::ExportFormats(source->sets.size()), baseName);
  if (!choice) return;
  // accept() refuses the same case while the dialog is open; this check keeps an integer format
  // without a quantiser from reaching RunExports() whatever the dialog does.
  if (NeedsQuantizer(choice->target.format) && !choice->quantize) {
    ShowExportBox(parent, common::Message(msg::kNeedsWordLength));
    return;
  }
  kit::ExportPlan plan;
  plan.targets = {choice->target};
  plan.options.quantize = choice->quantize;
  plan.options.evaluation = evaluation;
  std::vector<std::string> lines;  // the batch run's lines; the window shows a table
  // Nothing here catches exceptions, so one thrown by the export passes to the caller and no
  // result box appears; an empty result shows none either.
  if (const auto prepared = kit::RunExports(plan, *source, {}, lines))
    ShowExportResult(parent, choice->target.path, *prepared);
}

}  // namespace qtview
