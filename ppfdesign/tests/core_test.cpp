// The design as a plain call: no form, no canvas, no Qt.
#include "ppfdesign/core.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numtext.h"
#include "common/testsupport.h"
#include "ppfdesign/tests/run_cases.h"

namespace ppfdesign {
namespace {

using namespace ppfdesign::runcases;

// With the default fsample of 1, fcenter is already the normalised frequency in fs.
PpfTexts Texts(const std::string& order, const std::string& fcenter, const std::string& fsample = "1",
               const std::string& alpha = "7.000") {
  return PpfTexts{order, fcenter, fsample, alpha};
}

// A refused input is reported with EXPECT, because ASSERT cannot be used in a function that
// returns a value. The default-constructed design then avoids dereferencing an empty request.
PpfDesign Designed(const PpfTexts& texts, bool shift90, common::Evaluation how = {}) {
  const PpfCheck check = CheckPpfInputs(texts, shift90);
  EXPECT_TRUE(check.request) << (check.refusal ? MessageText(*check.refusal) : "");
  return check.request ? DesignPpf(*check.request, how) : PpfDesign{};
}

// Runs each tabulated case through the check and, if it passes, the design. A "-" stands for a
// read-back that was not produced, so a missing text differs from an empty one.
TEST(DesignPpf, MessagesAcceptanceAndReadBacks) {
  for (const RunCase& c : RunCases()) {
    SCOPED_TRACE(Describe(c));
    const PpfCheck check = CheckPpfInputs(PpfTexts{c.order, c.fcenter, c.fsample, c.alpha}, c.shift90);
    EXPECT_EQ(check.fcText.value_or("-"), c.edit6);
    // Exactly one of request and refusal is set. This is an ASSERT because the branches below
    // dereference whichever one the case should have.
    ASSERT_NE(check.request.has_value(), check.refusal.has_value());
    std::string message, edit5 = "-";
    bool accepted = false;
    if (check.refusal) {
      message = MessageText(*check.refusal);
    } else {
      const PpfDesign design = DesignPpf(*check.request);
      EXPECT_EQ(design.request.texts.order, c.order);
      accepted = design.accepted;
      if (design.designedCentre) edit5 = common::FloatToStr(*design.designedCentre);
      if (design.refusal) message = MessageText(*design.refusal);
      if (design.warning) message = MessageText(design.warning->message);
      // Refusal and warning exclude each other, so the two assignments to message above cannot
      // hide one another.
      EXPECT_FALSE(design.refusal && design.warning);
      EXPECT_EQ(design.accepted, !design.refusal.has_value());
      // A refused design lists no entries; an accepted one lists coefNum of them, not the full
      // capacity of the table.
      EXPECT_EQ(design.entries.size(), design.accepted ? design.request.shape.coefNum : 0u);
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(edit5, c.edit5);
  }
}

// Order 61 gives 61 div 2 + 1 = 31 entries and an odd shape. The typed texts must survive
// unchanged beside the normalised numbers.
TEST(CheckPpfInputs, RequestCarriesTypedAndNormalisedValues) {
  const PpfCheck check = CheckPpfInputs(Texts("61", "3000", "48000", "9.5"), true);
  ASSERT_TRUE(check.request);
  const PpfRequest& r = *check.request;
  EXPECT_EQ(r.texts.fcenter, "3000");
  EXPECT_EQ(r.texts.fsample, "48000");
  EXPECT_TRUE(r.shift90);
  EXPECT_EQ(r.order, 61);
  // The quotient is 1/16, so exact equality is a fair test here.
  EXPECT_EQ(r.fc, 0.0625L);  // 3000 / 48000, exact in binary
  EXPECT_EQ(r.alpha, 9.5L);
  EXPECT_EQ(r.shape.coefNum, 31);
  EXPECT_TRUE(r.shape.oddOrder);
  EXPECT_TRUE(r.shape.shift90);
  EXPECT_EQ(check.fcText, "0.0625");
}

// 99999999999 lies above 2147483647, the largest 32-bit signed value. The failure arrives as an
// exception that quotes the typed text, not as a refusal in the returned check.
TEST(CheckPpfInputs, OrderBeyondThirtyTwoBitsIsAConversionError) {
  try {
    CheckPpfInputs(Texts("99999999999", "0.25"), false);
    FAIL() << "no conversion error";
  } catch (const common::ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("99999999999"), std::string::npos);
  }
}

TEST(DesignPpf, DefaultRecordIsTheGoldenFile) {
  // "k-su.efc" of the defaults as the program wrote it before the design
  // became a call of its own (build of commit aff34d3, `quenmoor --batch`),
  // which an independent implementation matched byte for byte. The tiny odd
  // entries keep the sign their cosine rounding gives them.
  const PpfDesign design = Designed(PpfTexts{}, false);
  ASSERT_TRUE(design.accepted);
  EXPECT_FALSE(design.warning);
  const char* values[] = {
      " 0.071722088943806710", "-0.000000000000000000", "-0.070695854152874840", " 0.000000000000000000",
      " 0.067692393114957750", "-0.000000000000000000", "-0.062929514691898670", "-0.000000000000000000",
      " 0.056744845823512290", "-0.000000000000000000", "-0.049561158373259420", "-0.000000000000000000",
      " 0.041844136676572420", "-0.000000000000000000", "-0.034057793437969580", " 0.000000000000000000",
      " 0.026622849848897770", " 0.000000000000000000", "-0.019882775365052240", " 0.000000000000000000",
      " 0.014080947640265790", "-0.000000000000000000", "-0.009350746917078300", " 0.000000000000000000",
      " 0.005718599474241470", " 0.000000000000000000", "-0.003118301347872000", " 0.000000000000000000",
      " 0.001413625375717220", "-0.000000000000000000", "-0.000425413287926880",
  };
  // Compared as one string, so line ends, signs of zero and the blank lines after "end;" all
  // count. At fc 0.25 entry k carries cos(k pi / 2), which is why every second value prints as
  // zero.
  std::string expected =
      "name : \r\norder : 60\r\nphase : zero\r\ncharacter : PPF\r\ncoefNum : 31\r\n"
      "coefType : real\r\ncoefList :\r\n";
  for (const char* v : values) expected += std::string(v) + "\r\n";
  expected += "end;\r\n\r\n\r\n";
  EXPECT_EQ(common::CoefficientFileText(design.Record()), expected);
  // The peak on the scan grid, at fc itself, is exactly 1 after acceptance.
  ASSERT_TRUE(design.peak);
  // Index 25000 on the scan grid is 25000 / 100000 = 0.25 fs.
  EXPECT_EQ(design.peak->index, 25000);
  EXPECT_TRUE(common::testing::NearL(PpfResponse(design.table, design.request.shape, 0.25L), 1,
                                     common::testing::kChainTol));
}

TEST(DesignPpf, NinetyDegreeOddOrderRecord) {
  // The first entries of the same build's file for --order 61 --shift90.
  const PpfDesign design = Designed(Texts("61", "0.25"), true);
  ASSERT_TRUE(design.accepted);
  const std::vector<std::string> lines = common::testing::CrLfLines(common::CoefficientFileText(design.Record()));
  // Seven header lines, 31 coefficients, then "end;" and three empty pieces left by the closing
  // line ends. The first coefficient is therefore lines[7].
  ASSERT_EQ(lines.size(), 7u + 31u + 4u);
  EXPECT_EQ(lines[1], "order : 61");
  EXPECT_EQ(lines[2], "phase : shift90");
  EXPECT_EQ(lines[4], "coefNum : 31");
  // Odd order puts the entries at half-tap distances, so their sines are taken at pi/4, 3 pi/4 and
  // 5 pi/4. That gives the signs +, +, - and no zero entries, unlike the even-order record.
  EXPECT_EQ(lines[7], " 0.049846793062828370");
  EXPECT_EQ(lines[8], " 0.049500628900577440");
  EXPECT_EQ(lines[9], "-0.048814487570949210");
}

TEST(DesignPpf, PeakRefusalKeepsTheTableAtUnitGainAtTheCentre) {
  // Order 1 is cos(pi f) / cos(pi fc): at fc 0.2 the peak at 0 is
  // 1 / cos(0.2 pi) = 1.2360680 and the design is refused; the table keeps
  // c[0] = 1 / (2 cos(0.2 pi)).
  const PpfDesign refused = Designed(Texts("1", "0.2"), false);
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.refusal, PpfMessage::kPeakLow);
  ASSERT_TRUE(refused.peak);
  EXPECT_NEAR(static_cast<double>(refused.peak->gain), 1.2360680, 0.5e-7);
  // 0.618 shows that the table was not divided by the peak: 0.618 / 1.236 would have left 0.5.
  EXPECT_NEAR(static_cast<double>(refused.table[0]), 0.61803399, 0.5e-8);
  EXPECT_TRUE(refused.entries.empty());

  // At fc 0.1 it is accepted with the large-deviation warning, and the one
  // written value is 0.5.
  const PpfDesign accepted = Designed(Texts("1", "0.1"), false);
  // The peak at 0 is 1 / cos(0.1 pi) = 1.0514622, well into the large deviation. Dividing c[0] =
  // 0.5257311 by it gives the 0.5 checked below.
  ASSERT_TRUE(accepted.accepted);
  ASSERT_TRUE(accepted.warning);
  EXPECT_EQ(accepted.warning->which, Deviation::Large);
  EXPECT_EQ(MessageText(accepted.warning->message), kDeviation);
  ASSERT_EQ(accepted.entries.size(), 1u);
  EXPECT_TRUE(common::testing::NearL(accepted.entries[0].value, 0.5L, common::testing::kUlpTol));
}

// The comparisons are exact, with no tolerance: the fast scan uses approximate values only to pick
// candidate points and sums those directly, so gain and index must match the plain scan.
TEST(DesignPpf, FastAndPlainGiveTheSameBits) {
  const PpfDesign plain = Designed(Texts("133", "0.123", "1", "20"), true, common::Evaluation::Plain());
  const PpfDesign fast = Designed(Texts("133", "0.123", "1", "20"), true);
  ASSERT_TRUE(plain.accepted);
  EXPECT_EQ(common::CoefficientFileText(plain.Record()), common::CoefficientFileText(fast.Record()));
  EXPECT_EQ(plain.peak->index, fast.peak->index);
  EXPECT_EQ(plain.peak->gain, fast.peak->gain);
}

// The pairs bracket the two limits from both sides: Slight begins between 1.0000019 and 1.0000021,
// Large between 1.0000099 and 1.0000101. The test is one-sided, so 0.9 counts as None although it
// is further from 1 than the others.
TEST(DeviationOf, Thresholds) {
  EXPECT_EQ(DeviationOf(1.0000021L), Deviation::Slight);
  EXPECT_EQ(DeviationOf(1.0000019L), Deviation::None);
  EXPECT_EQ(DeviationOf(1.0000101L), Deviation::Large);
  EXPECT_EQ(DeviationOf(1.0000099L), Deviation::Slight);
  EXPECT_EQ(DeviationOf(0.9L), Deviation::None);
}

}  // namespace
}  // namespace ppfdesign
