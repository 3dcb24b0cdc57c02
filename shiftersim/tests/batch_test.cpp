/*
 * Runs the batch options against a real form and checks what they leave behind: the widgets, the
 * canvas, the traces file and the report. Pictures are compared pixel by pixel with those of a
 * second form, on which the same widgets are set and the same handlers called by hand. The inputs
 * are given by position as wave, phase, scroll and traces, with nullopt for an option that is not
 * given.
 */
#include "shiftersim/batch.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/testsupport.h"

namespace shiftersim {
namespace {

struct ShifterBatch : common::testing::InScratchDir {
  void SetUp() override {
    InScratchDir::SetUp();
    form.Create();
  }
  // Returns a copy of the canvas, so a picture taken before a run can still be compared after the
  // form has drawn again.
  std::vector<std::uint32_t> Pixels() const {
    const auto& c = form.Image1->canvas;
    return {c.Bits(), c.Bits() + c.Width() * c.Height()};
  }
  TForm1 form;
};

// The picture a user gets by the same actions in the window.
std::vector<std::uint32_t> PictureAfter(int wave, const std::string& typed,
                                        std::optional<int> scroll) {
  TForm1 f;
  f.Create();
  // The text goes in before the click, because the click's full redraw takes its angle from Edit3.
  f.Edit3->text = typed;
  f.RadioGroup1->itemIndex = wave;
  f.RadioGroup1Click();
  // Without a scroll value the handler is not called at all, which is not the same as scrolling to
  // 0: the typed angle stays in force.
  if (scroll) {
    f.ScrollBar1->position = *scroll;
    f.ScrollBar1Change();
  }
  const auto& c = f.Image1->canvas;
  return {c.Bits(), c.Bits() + c.Width() * c.Height()};
}

TEST_F(ShifterBatch, OptionsActInOrder) {
  // The full redraw runs at 45, then the scroll bar moves to -30 and its handler overwrites Edit3.
  // In the opposite order Edit3 would end at 45.
  RunBatch(form, {"square", "45", "-30", std::nullopt});
  EXPECT_EQ(form.RadioGroup1->itemIndex, 1);
  EXPECT_EQ(form.Edit3->text, "-30");
  EXPECT_EQ(Pixels(), PictureAfter(1, "45", -30));
}

TEST_F(ShifterBatch, WaveByNameOrIndex) {
  // The cases share one form, so each full redraw also has to cover everything the previous wave
  // drew.
  for (auto [text, index] : {std::pair{"sin", 2}, {"2", 2}, {"sq1_3_5", 5}, {"0", 0}}) {
    SCOPED_TRACE(text);
    RunBatch(form, {text, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(form.RadioGroup1->itemIndex, index);
    EXPECT_EQ(Pixels(), PictureAfter(index, "0", std::nullopt));
  }
}

TEST_F(ShifterBatch, PhaseAloneRedrawsTheCurrentWave) {
  RunBatch(form, {std::nullopt, "90", std::nullopt, std::nullopt});
  // 4 is kStartWave, the wave a new form has selected.
  EXPECT_EQ(form.RadioGroup1->itemIndex, 4);
  EXPECT_EQ(Pixels(), PictureAfter(4, "90", std::nullopt));
}

TEST_F(ShifterBatch, BadValuesAreRefusedBeforeAnythingRuns) {
  const auto start = Pixels();
  // 6 is one past the last index, and "Sin" shows that names are matched with their case. The last
  // two rows pair a good wave and phase with a bad scroll value: Edit3 staying at "0" proves that
  // the scroll value is checked before the phase is typed.
  const BatchInput bad[] = {
      {"saw", std::nullopt, std::nullopt, std::nullopt},
      {"6", std::nullopt, std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt, std::nullopt},
      {"Sin", std::nullopt, std::nullopt, std::nullopt},
      {"sin", "10", "181", std::nullopt},
      {"sin", "10", "x", std::nullopt},
  };
  for (const BatchInput& r : bad) {
    SCOPED_TRACE(r.wave.value_or("") + " " + r.scroll.value_or(""));
    EXPECT_THROW(RunBatch(form, r), common::UsageError);
    EXPECT_EQ(form.Edit3->text, "0");
    EXPECT_EQ(Pixels(), start);
  }
}

// A refusal is worded in either language, the value exactly as typed.
TEST_F(ShifterBatch, ARefusalIsWordedInEitherLanguage) {
  // The %1 in "saw%1" must come through as typed and not be filled in as a placeholder of the
  // message. -181 is one step below the bar's range.
  const struct {
    BatchInput input;
    const char* english;
    const char* japanese;
  } rows[] = {
      {{"saw%1", std::nullopt, std::nullopt, std::nullopt},
       "--wave \"saw%1\": neither a wave (impulse, square, sin, triangle, sweepSin, sq1_3_5) nor an index 0 to 5",
       "--wave \"saw%1\": 波形の名前（impulse, square, sin, triangle, sweepSin, sq1_3_5）か 0～5 の番号を指定して下さい"},
      {{"sin", std::nullopt, "1.5", std::nullopt}, "--scroll \"1.5\": not a whole number",
       "--scroll \"1.5\": 整数を指定して下さい"},
      {{"sin", std::nullopt, "-181", std::nullopt}, "--scroll \"-181\": outside the scroll bar's range -180 to 180",
       "--scroll \"-181\": スクロールバーの範囲 -180～180 の値を指定して下さい"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.english);
    try {
      RunBatch(form, row.input);
      ADD_FAILURE() << "accepted";
    } catch (const common::UsageError& e) {
      EXPECT_STREQ(e.what(), row.english);
      EXPECT_EQ(common::Describe(e, common::Language::English), row.english);
      EXPECT_EQ(common::Describe(e, common::Language::Japanese), row.japanese);
    }
  }
}

TEST_F(ShifterBatch, AngleThatIsNotAWholeNumberFails) {
  try {
    // The phase option has no check of its own, so the text reaches the redraw and fails there as
    // a ConvertError, not as a UsageError.
    RunBatch(form, {std::nullopt, "4.5", std::nullopt, std::nullopt});
    FAIL() << "no error";
  } catch (const common::ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("4.5"), std::string::npos) << e.what();
  }
}

// Every value reads back as the very extended value of the step.
TEST_F(ShifterBatch, TracesGiveBackTheExtendedValues) {
  const std::string path = "batch_test_traces.csv";
  RunBatch(form, {"sin", "33", std::nullopt, path});
  std::istringstream in(common::testing::ReadFile(path));
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "i,input,u,v,m");
  const auto traces = form.Traces();
  std::size_t rows = 0;
  while (std::getline(in, line)) {
    // Stops before a surplus line in the file could index past the recorded steps.
    ASSERT_LT(rows, traces.size());
    const Step& want = traces[rows];
    SCOPED_TRACE(line);
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], std::to_string(rows));
    const f80 expected[] = {want.input, want.u, want.v, want.m};
    for (int k = 0; k < 4; ++k) {
      f80 got = 0;
      const std::string& cell = cells[k + 1];
      const auto r = std::from_chars(cell.data(), cell.data() + cell.size(), got);
      // The whole cell has to be consumed. 21 significant digits are enough to restore a 64-bit
      // mantissa exactly, so the values are compared with no tolerance.
      EXPECT_EQ(r.ptr, cell.data() + cell.size()) << cell;
      EXPECT_EQ(got, expected[k]) << cell;
    }
    ++rows;
  }
  // A file cut short would pass the loop, so the number of rows is checked on its own.
  EXPECT_EQ(rows, 301u);
  EXPECT_THROW(
      RunBatch(form, {std::nullopt, std::nullopt, std::nullopt, "no/such/folder/t.csv"}),
      common::InOutError);
}

TEST_F(ShifterBatch, ReportNamesTheState) {
  RunBatch(form, {"triangle", std::nullopt, "-12", std::nullopt});
  std::ostringstream out;
  ReportState(form, out);
  // No phase was given: the -12 in Edit3 was written there by the scroll bar's handler.
  EXPECT_EQ(out.str(), "wave: triangle\nEdit3: -12\nScrollBar1: -12\n");
}

}  // namespace
}  // namespace shiftersim
