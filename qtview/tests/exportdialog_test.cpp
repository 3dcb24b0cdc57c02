/*
 * Drives the export dialog as a user would, by choosing a type, filling in the word length or file
 * name and pressing Save. Each press yields the message boxes shown and whether the dialog closed,
 * and the accepted choice is then read from the dialog. The dialog remembers its last type and
 * word length in the application's settings, so these are emptied before each test.
 */
#include "qtview/exportdialog.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

#include "common/testsupport.h"
#include "qtview/testing.h"

namespace {

using kit::ExportFormat;

class ExportDialogTest : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    // The application comes first because a QSettings made without arguments finds its store
    // through the application's names. Clearing it keeps one test's remembered type out of the
    // next.
    qtview::testing::App();
    InScratchDir::SetUp();
    QSettings().clear();
  }
  // Save pressed: the boxes it showed, and whether the dialog closed.
  std::pair<std::vector<std::string>, bool> Save(qtview::ExportDialog& dialog) {
    // QFileDialog declares accept() protected, so the call goes through QDialog, where it is
    // public; being virtual, it still reaches the dialog's own version.
    const auto boxes = qtview::testing::CaptureMessageBoxes([&] { static_cast<QDialog&>(dialog).accept(); });
    return {boxes, dialog.result() == QDialog::Accepted};
  }
  const std::vector<ExportFormat> formats_{std::begin(kit::kEveryExportFormat), std::end(kit::kEveryExportFormat)};
};

TEST_F(ExportDialogTest, AWordLengthItCannotUseKeepsTheDialogOpenOnTheChosenType) {
  qtview::ExportDialog dialog(nullptr, formats_, "tarnwell");
  dialog.show();
  dialog.SelectFormat(ExportFormat::Coe);
  // The field reads as BITS or BITS:FRAC: 99 is refused for its BITS and 16:x for its FRAC.
  struct Case {
    const char* text;
    const char* message;
  } refused[] = {{"", "fill in the word length"}, {"99", "BITS"}, {"16:x", "FRAC"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    dialog.QuantizeField()->setText(c.text);
    const auto [boxes, closed] = Save(dialog);
    EXPECT_FALSE(closed);
    // Stops here on a wrong count, since boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
    EXPECT_EQ(dialog.selectedNameFilter(), qtview::ExportFilter(ExportFormat::Coe));
    EXPECT_TRUE(dialog.isVisible());
  }
  // The same dialog, after three refusals, must still accept a good value; 16 shows that FRAC may
  // be left out.
  dialog.QuantizeField()->setText("16");
  const auto [boxes, closed] = Save(dialog);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(closed);
  EXPECT_EQ(dialog.Choice().target.format, ExportFormat::Coe);
}

TEST_F(ExportDialogTest, ReopensAtTheLastTypeAndWordLengthOfTheProgram) {
  {
    qtview::ExportDialog first(nullptr, formats_, "tarnwell");
    first.show();
    first.SelectFormat(ExportFormat::Mif);
    first.QuantizeField()->setText("18:17");
    // The first dialog is accepted and then destroyed at the end of the block, so the second can
    // know its type and word length only from the settings.
    ASSERT_TRUE(Save(first).second);
  }
  qtview::ExportDialog again(nullptr, formats_, "tarnwell");
  EXPECT_EQ(again.selectedNameFilter(), qtview::ExportFilter(ExportFormat::Mif));
  EXPECT_EQ(again.QuantizeField()->text(), "18:17");
  // The suggested name takes the extension of the remembered type, not of the first in the list.
  EXPECT_TRUE(again.selectedFiles().value(0).endsWith("tarnwell.mif"));
  // A program without that type opens at its first.
  qtview::ExportDialog other(nullptr, {ExportFormat::Txt, ExportFormat::Csv}, "drevanta");
  EXPECT_EQ(other.selectedNameFilter(), qtview::ExportFilter(ExportFormat::Txt));
}

TEST_F(ExportDialogTest, ATypedExtensionChoosesItsTypeAndAnotherIsAskedAbout) {
  // An extension the dialog knows overrides the selected type and is saved in lower case: t.CSV
  // under Txt becomes t.csv. A name without one gets that of the selected type.
  struct Case {
    const char* file;
    ExportFormat selected, expected;
    bool asked;
    const char* savedAs;
  } cases[] = {
      {"t.json", ExportFormat::Txt, ExportFormat::Json, false, "t.json"},
      {"t.CSV", ExportFormat::Txt, ExportFormat::Csv, false, "t.csv"},
      {"t.h", ExportFormat::Json, ExportFormat::Header, false, "t.h"},
      {"t.txt", ExportFormat::Txt, ExportFormat::Txt, false, "t.txt"},
      {"t", ExportFormat::Csv, ExportFormat::Csv, false, "t.csv"},
      {"t.dat", ExportFormat::Txt, ExportFormat::Txt, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    qtview::ExportDialog dialog(nullptr, formats_, "tarnwell");
    dialog.show();
    dialog.SelectFormat(c.selected);
    dialog.selectFile(c.file);
    // The question is answered No by the capture: the dialog stays open.
    const auto [boxes, closed] = Save(dialog);
    EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(closed, !c.asked);
    if (c.asked) {
      EXPECT_NE(boxes[0].find(".dat"), std::string::npos) << boxes[0];
    } else {
      EXPECT_EQ(dialog.Choice().target.format, c.expected);
      // Compares the file name alone, because the folder part differs from run to run.
      EXPECT_EQ(QFileInfo(QString::fromStdString(dialog.Choice().target.path)).fileName().toStdString(), c.savedAs);
    }
  }
}

}  // namespace
