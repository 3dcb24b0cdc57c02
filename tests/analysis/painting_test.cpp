// The analysis views painted as the programs paint them (each curve's chart
// item on Qt's thread pool) against the plain painting (Qt Charts on the
// painting thread): the same pixels, on the programs' own designs with
// quantised taps of several word lengths, zoomed, with compared files.
#include <gtest/gtest.h>

#include <QImage>
#include <QSettings>
#include <cmath>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "flatdesign/program.h"
#include "kit/taps.h"
#include "qtview/analysiswindow.h"
#include "qtview/language.h"
#include "qtview/testing.h"

namespace {

using common::f80;
using kit::AnalysisView;

// Every test here works in a scratch folder of its own, which also takes the window's settings.
// The language has to be put back after each test, because Paint installs each row's language and
// leaves it installed.
class PaintingOfDesigns : public common::testing::InScratchDir {
 protected:
  void SetUp() override {
    qtview::testing::App();
    InScratchDir::SetUp();
    // Dir() belongs to the base fixture, so this follows InScratchDir::SetUp().
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(Dir().string()));
  }
  void TearDown() override {
    // The last row is in English, but an ASSERT that ends the test at a Japanese row would
    // otherwise leave that language to whatever runs next.
    qtview::InstallLanguage(common::Language::English);
    InScratchDir::TearDown();
  }
};

// The form lives only for this call, so the input goes back by value. A failed batch run is
// recorded by EXPECT and does not stop the function; a form without analysis input gives an empty
// AnalysisInput. Options without a value, such as --shift90, are passed with "".
kit::AnalysisInput Design(flatdesign::Program program, const std::vector<std::pair<std::string, std::string>>& options) {
  const qtview::ProgramSpec spec = flatdesign::DesignerProgram(program);
  auto form = spec.createForm();
  form->Create();
  common::ParsedArgs args;
  for (const auto& [name, value] : options) args.Set(name, value);
  EXPECT_EQ(spec.runBatch(*form, args).status, 0);
  return spec.analysisInput(*form).value_or(kit::AnalysisInput{});
}

// A windowed low-pass of `length` taps: another design's curve over the view.
qtview::ComparedTaps Compared(std::size_t length) {
  qtview::ComparedTaps c{"compared.txt", std::vector<f80>(length), common::CoefPhase::Zero};
  // For 257 taps the centre is 128, so x runs from -128 to 128 and is exactly 0 at n = 128. An
  // even length has its centre between two taps, and x is never 0.
  const f80 centre = (static_cast<f80>(length) - 1) / 2;
  for (std::size_t n = 0; n < length; ++n) {
    const f80 x = static_cast<f80>(n) - centre;
    // At x = 0 the quotient would be 0/0, so its limit 0.45 is used. The second factor is 1 in the
    // middle and about 0.08 at the ends; dividing by centre + 1 also keeps a single tap, where
    // centre is 0, from dividing by zero.
    c.taps[n] = (x == 0 ? 0.45L : std::sin(common::kPi * x * 0.45L) / (common::kPi * x)) *
                (0.54L + 0.46L * std::cos(common::kPi * x / (centre + 1)));
  }
  return c;
}

// One case, painted both ways. The design is only pointed to, so it must outlive the row.
struct Row {
  const char* name;
  const kit::AnalysisInput* design;
  const char* bits;  // the word length, "" for none
  AnalysisView view;
  std::pair<f80, f80> zoom;  // {0, 0}: the whole range
  int compared;              // files of Compared(257)
  common::Language language = common::Language::English;
};

// The saved picture (as --analysis writes it) and then, zoomed when the row
// says so, the window as it paints itself.
std::vector<QImage> Paint(const Row& row, bool onPool) {
  // Installed before the window is constructed, so that the window is built with the row's
  // language already in place.
  qtview::InstallLanguage(row.language);
  qtview::AnalysisWindow window;
  window.SetSynchronous(true);
  // The only setting that differs between the two paintings of a row; anything else that differed
  // would show up as a pixel difference.
  window.SetPaintedOnPool(onPool);
  window.resize(900, 640);
  window.SetDesign(*row.design);
  EXPECT_EQ(window.SetWordLength(row.bits), "");
  for (int i = 0; i < row.compared; ++i) window.AddComparison(Compared(257));
  // Saved before the zoom, so this picture shows the whole range. Both paintings of a row write
  // the same view.png, which works because the image is loaded back at once, before the next call
  // overwrites it.
  window.SaveView(row.view, "view.png", {800, 500});
  std::vector<QImage> images{QImage("view.png")};
  // {0, 0} fails this test and leaves the range alone.
  if (row.zoom.second > row.zoom.first) {
    if (row.view == AnalysisView::Magnitude) {
      window.SetMagnitudeRange(row.zoom.first, row.zoom.second);
    } else {
      window.SetRippleRange(row.zoom.first, row.zoom.second);
    }
  }
  // RGB32 has no alpha channel, so the two grabs are compared by colour alone.
  images.push_back(window.grab().toImage().convertToFormat(QImage::Format_RGB32));
  return images;
}

// Returns "" for equal images, otherwise a text for the failure message. Sizes go first because
// the loop reads both images at the coordinates of `a`. Two null images also count as equal, which
// is why the test checks separately that the plain picture was loaded.
std::string Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int count = 0;
  // Set only while the count is still 0. The scan goes row by row, so differences at (5,2) and
  // (1,3) give "2 pixels differ, the first at 5,2".
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = {x, y};
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
         std::to_string(first.y());
}

TEST_F(PaintingOfDesigns, PooledPaintingGivesThePlainPixels) {
  using flatdesign::Program;
  const auto tarnwell = Design(Program::Tarnwell, {});
  const auto tarnwell499 = Design(Program::Tarnwell, {{"--order", "499"}, {"--fpass", "0.49"}, {"--engine", "fast"}});
  const auto tarnwell90 = Design(Program::Tarnwell, {{"--shift90", ""}, {"--fpass", "0.05"}});
  const auto bracklow = Design(Program::Bracklow, {});
  const auto bracklow1000 = Design(Program::Bracklow, {{"--order", "1000"}, {"--fpass1", "0.005"}, {"--engine", "fast"}});
  const auto M = AnalysisView::Magnitude, R = AnalysisView::Ripple;
  const Row rows[] = {
      {"tarnwell 8 bits magnitude", &tarnwell, "8", M, {0, 0}, 0},
      {"tarnwell 12 bits ripple", &tarnwell, "12", R, {0, 0}, 0},
      {"tarnwell 16 bits ripple zoomed", &tarnwell, "16", R, {0.1L, 0.2L}, 0},
      {"tarnwell 20 bits magnitude zoomed", &tarnwell, "20", M, {0.3L, 0.45L}, 0},
      {"tarnwell compared, magnitude", &tarnwell, "12", M, {0, 0}, 2},
      {"tarnwell compared, ripple in Japanese", &tarnwell, "16", R, {0, 0}, 1, common::Language::Japanese},
      {"tarnwell 499 16 bits ripple", &tarnwell499, "16", R, {0, 0}, 0},
      {"tarnwell 499 8 bits ripple zoomed", &tarnwell499, "8", R, {0.2L, 0.21L}, 0},
      {"tarnwell 499 20 bits magnitude zoomed", &tarnwell499, "20", M, {0.485L, 0.5L}, 1},
      {"tarnwell 90 degrees 12 bits magnitude", &tarnwell90, "12", M, {0, 0}, 0},
      {"tarnwell 90 degrees 16 bits ripple, Japanese", &tarnwell90, "16", R, {0, 0}, 0, common::Language::Japanese},
      {"bracklow 8 bits ripple", &bracklow, "8", R, {0, 0}, 0},
      {"bracklow 20 bits magnitude", &bracklow, "20", M, {0, 0}, 1},
      {"bracklow 1000 16 bits ripple", &bracklow1000, "16", R, {0, 0}, 0},
      {"bracklow 1000 16 bits magnitude", &bracklow1000, "16", M, {0, 0}, 0},
      {"bracklow 1000 12 bits ripple zoomed, compared", &bracklow1000, "12", R, {0.1L, 0.102L}, 4},
      {"bracklow 1000 without word length, magnitude zoomed", &bracklow1000, "", M, {0.001L, 0.01L}, 0},
  };
  // Differences are EXPECTs, so one bad row does not keep the later ones from being compared.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<QImage> plain = Paint(row, false), pooled = Paint(row, true);
    ASSERT_EQ(plain.size(), pooled.size());
    EXPECT_FALSE(plain[0].isNull());
    EXPECT_EQ(Difference(plain[0], pooled[0]), "") << "the saved picture";
    EXPECT_EQ(Difference(plain[1], pooled[1]), "") << "the window's own painting";
  }
}

}  // namespace
