#include "shiftersim/core.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace shiftersim {
namespace {

std::string Hex(f80 value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

// Steps to the bit. Obtained once by shiftersim/tests/golden_values.py, an
// independent reckoning from the written formulas with every operation
// rounded to extended (mpmath, 64-bit mantissa) and sine and cosine rounded
// once from 200 bits; cross-checked against the program's traces over all
// waves at 0, 7, 33 and 90 degrees. glibc's sinl and cosl miss the correctly
// rounded value by one unit in a few samples of "sweepSin" and "sq1_3_5", so
// only steps where both reckonings agree are listed.
//
// They hold: the waves' products in their written order (input), the filter
// sums paired and added in increasing k (u, v), and the angle as the product
// with 2 pi before the division by 360, mixed as u cos + v sin (m at 7 and 33
// degrees, where another order of the angle's operations changes m).
TEST(ShifterCore, GoldenSteps) {
  struct Golden {
    int wave, degrees, i;
    f80 input, u, v, m;
  };
  const Golden cases[] = {
      {2, 0, 0, 0xa.0804d19eecdbfa9p-68L, 0xe.bbc713e16be318p-77L, -0xe.bbc713e16be318p-77L,
       0xe.bbc713e16be318p-77L},
      {2, 0, 110, 0x8p-3L, 0xa.6bd9822ccdeafcdp-4L, 0xc.36ca8645b4ce951p-4L,
       0xa.6bd9822ccdeafcdp-4L},
      {2, 7, 150, 0x8p-3L, 0xa.6bd9822ccdeafc7p-4L, 0xc.36ca8645b4ce955p-4L,
       0xb.d5061cb5e0b98e9p-4L},
      {2, 33, 150, 0x8p-3L, 0xa.6bd9822ccdeafc7p-4L, 0xc.36ca8645b4ce955p-4L,
       0xf.646b62497b252bap-4L},
      {4, 0, 10, 0xa.0305b3d429ba804p-6L, 0xc.14ab9cd0180828ep-15L, -0xa.3bb3f55aa410f24p-13L,
       0xc.14ab9cd0180828ep-15L},
      {4, 0, 69, 0xe.e2ba71715929952p-4L, 0xf.52cd4ddbf9d7f5cp-4L, 0xd.8e1969794db45a7p-5L,
       0xf.52cd4ddbf9d7f5cp-4L},
      {4, 0, 150, -0xb.504f333f9de64adp-4L, 0xd.b696bd632b41cbap-4L, 0x8.20d50a7e11c20bp-4L,
       0xd.b696bd632b41cbap-4L},
      {4, 7, 200, 0xa.0804d19eecdbfa9p-66L, -0xd.0c79be6a63e1bbdp-4L, -0x9.2bb3705a6134dcep-4L,
       -0xe.11b05e066d0ef08p-4L},
      {4, 33, 300, -0xe.5a482b5e9653bbdp-60L, -0xb.1c2e6294bc5487bp-4L, 0xb.7c942dc3fb3541bp-4L,
       -0xc.3f1bb113b7496bep-6L},
      {5, 0, 104, 0xd.6780f76cde8f97bp-4L, -0xd.52b99d8d45d7685p-4L, 0xe.87e3a696188e92dp-5L,
       -0xd.52b99d8d45d7685p-4L},
      {5, 0, 200, 0xd.666666666666666p-4L, -0x9.34e87d8afaf8965p-4L, 0xf.f9171c4d1e0e5e6p-4L,
       -0x9.34e87d8afaf8965p-4L},
  };
  for (const Golden& g : cases) {
    SCOPED_TRACE(::testing::Message() << kWaveNames[g.wave] << " at " << g.degrees << ", step "
                                      << g.i);
    const Step s = SimulateWave(g.wave, g.degrees)[g.i];
    EXPECT_EQ(s.i, g.i);
    EXPECT_EQ(Hex(s.input), Hex(g.input));
    EXPECT_EQ(Hex(s.u), Hex(g.u));
    EXPECT_EQ(Hex(s.v), Hex(g.v));
    EXPECT_EQ(Hex(s.m), Hex(g.m));
  }
}

// A unit sample at 50 walks through both filters: the steps from 50 on are
// the taps, and nothing comes out before or after them.
TEST(ShifterCore, ImpulseGivesBackTheTaps) {
  const TapPair taps = BuiltInTaps();
  ASSERT_EQ(taps.zeroPhase.size(), 70u);
  ASSERT_EQ(taps.shift90.size(), 70u);
  for (const Step& s : SimulateWave(0, 90)) {
    SCOPED_TRACE(s.i);
    EXPECT_EQ(s.input, s.i == 50 ? 1.0L : 0.0L);
    const int j = s.i - 50;
    EXPECT_EQ(s.u, j >= 0 && j < 70 ? taps.zeroPhase[j] : 0.0L);
    EXPECT_EQ(s.v, j >= 0 && j < 70 ? taps.shift90[j] : 0.0L);
  }
  for (int j = 0; j < 70; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(taps.zeroPhase[j], taps.zeroPhase[69 - j]);
    EXPECT_EQ(taps.shift90[j], -taps.shift90[69 - j]);
  }
  // The centre pair is the largest entry, 10427/16384; the ends are the odd
  // last entry, 47/16384, which the 90-degree filter takes first negated.
  EXPECT_EQ(taps.zeroPhase[34], 0.63641357421875L);
  EXPECT_EQ(taps.shift90[35], 0.63641357421875L);
  EXPECT_EQ(taps.zeroPhase[0], 0.00286865234375L);
  EXPECT_EQ(taps.shift90[0], -0.00286865234375L);
  EXPECT_EQ(taps.zeroPhase[33], -0.2115478515625L);
}

// Every call starts from silence and owns its state: repeated calls, and
// calls on several threads at once, give the same steps.
TEST(ShifterCore, CallsShareNothing) {
  std::vector<Steps> serial;
  for (int w = 0; w < kWaveCount; ++w) serial.push_back(SimulateWave(w, 33));
  std::vector<Steps> parallel(kWaveCount);
  std::vector<std::thread> threads;
  for (int w = kWaveCount - 1; w >= 0; --w)
    threads.emplace_back([&parallel, w] {
      for (int repeat = 0; repeat < 20; ++repeat) parallel[w] = SimulateWave(w, 33);
    });
  for (auto& t : threads) t.join();
  for (int w = 0; w < kWaveCount; ++w)
    for (int i = 0; i < kStepCount; ++i) {
      SCOPED_TRACE(::testing::Message() << kWaveNames[w] << " step " << i);
      ASSERT_EQ(parallel[w][i].input, serial[w][i].input);
      ASSERT_EQ(parallel[w][i].m, serial[w][i].m);
    }
}

// A wave index outside the list feeds silence: every step is 0.
TEST(ShifterCore, UnknownWaveIsSilent) {
  for (int w : {-1, 6})
    for (const Step& s : SimulateWave(w, 45)) {
      EXPECT_EQ(s.input, 0.0L);
      EXPECT_EQ(s.u, 0.0L);
      EXPECT_EQ(s.v, 0.0L);
      EXPECT_EQ(s.m, 0.0L);
    }
}

}  // namespace
}  // namespace shiftersim
