#include "kit/lattice_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using common::CoefPhase;
using common::f80;

// Gaussian elimination with partial pivoting on a copy: the plain solve
// the factor is checked against.
std::vector<double> Solve(std::vector<double> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c])) pivot = r;
    for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double m = a[r * n + c] / a[c * n + c];
      for (std::size_t k = c; k < n; ++k) a[r * n + k] -= m * a[c * n + k];
      b[r] -= m * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t r = n; r-- > 0;) {
    double sum = b[r];
    for (std::size_t k = r + 1; k < n; ++k) sum -= a[r * n + k] * x[k];
    x[r] = sum / a[r * n + r];
  }
  return x;
}

struct Case {
  const char* what;
  CoefPhase phase;
  std::vector<long> twice;
  f80 low, high;
};

// A passband that leaves out part of the band, so that the Gram matrix is
// far from diagonal, for both parities of the distances and both phases.
const Case kCases[] = {
    {"zero phase, centre tap", CoefPhase::Zero, {0, 2, 4, 6, 8, 10}, 0, 0.3L},
    {"zero phase, even length", CoefPhase::Zero, {1, 3, 5, 7, 9}, 0, 0.35L},
    {"90 degrees, odd distances", CoefPhase::Shift90, {1, 3, 5, 7, 9, 11}, 0.05L, 0.4L},
    {"90 degrees, even length", CoefPhase::Shift90, {1, 3, 5, 7}, 0.1L, 0.5L},
};

kit::TrigTerms Terms(const Case& c) {
  kit::TrigTerms t{c.phase, c.twice, {}};
  for (std::size_t j = 0; j < c.twice.size(); ++j) t.scale.push_back(0.25 * static_cast<double>(j + 1));
  return t;
}

void Grid(const Case& c, std::vector<f80>& f, std::vector<double>& w) {
  for (int i = 0; i <= 40; ++i) {
    f.push_back(c.low + (c.high - c.low) * i / 40);
    w.push_back(1 + 0.5 * std::sin(0.7 * i));  // uneven weights, as Lawson's iteration makes
  }
}

TEST(Lattice, GramMatchesTheTermByTermSum) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<f80> f;
    std::vector<double> w;
    Grid(c, f, w);
    const kit::TrigTerms t = Terms(c);
    const std::vector<double> fast = kit::TrigGram(t, f, w), plain = kit::TrigGramDirect(t, f, w);
    ASSERT_EQ(fast.size(), plain.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
      EXPECT_NEAR(fast[i], plain[i], 1e-13 * std::fabs(plain[i]) + 1e-14) << i;
    }
  }
}

// The factor rebuilds the matrix, and each centre of the nearest plane is the least-squares best value of its
// coordinate with the later ones fixed at their integers and the earlier
// ones free: the minimiser of (q - y)^T G (q - y) over q_0..q_i, solved
// plainly from the leading block.
TEST(Lattice, CholeskyAndNearestPlaneAgainstPlainSolves) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<f80> f;
    std::vector<double> w;
    Grid(c, f, w);
    const std::size_t n = c.twice.size();
    const std::vector<double> g = kit::TrigGramDirect(Terms(c), f, w);
    std::vector<double> l = g;
    ASSERT_TRUE(kit::Cholesky(l, n));
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) sum += l[i * n + k] * l[j * n + k];
        EXPECT_NEAR(sum, g[i * n + j], 1e-12 * g[i * n + i]) << i << "," << j;
        if (j > i) {
          EXPECT_EQ(l[i * n + j], 0) << i << "," << j;
        }
      }
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) y[i] = 3.3 * std::sin(1.9 * static_cast<double>(i) + 0.4) + 0.1;

    const std::vector<std::int64_t> low(n, -100), high(n, 100);
    std::vector<double> centres;
    const std::vector<std::int64_t> q = kit::NearestPlane(l, n, y, low, high, &centres);
    ASSERT_EQ(q.size(), n);
    ASSERT_EQ(centres.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      SCOPED_TRACE("coordinate " + std::to_string(i));
      // Block [0..i] of G (q - y) = 0 with q_p fixed for p > i.
      const std::size_t m = i + 1;
      std::vector<double> a(m * m), rhs(m);
      for (std::size_t r = 0; r < m; ++r) {
        for (std::size_t k = 0; k < m; ++k) a[r * m + k] = g[r * n + k];
        rhs[r] = 0;
        for (std::size_t k = 0; k < n; ++k) rhs[r] += g[r * n + k] * y[k];
        for (std::size_t k = m; k < n; ++k) rhs[r] -= g[r * n + k] * static_cast<double>(q[k]);
      }
      const double best = Solve(a, rhs)[i];
      EXPECT_NEAR(centres[i], best, 1e-7 * (1 + std::fabs(best)));
      EXPECT_EQ(q[i], std::llround(centres[i]));
    }
  }
}

// A diagonal Gram matrix makes the nearest plane plain rounding, and the
// bounds hold the integers, a NaN target included.
TEST(Lattice, NearestPlaneOnADiagonalAndAtItsBounds) {
  const std::size_t n = 4;
  std::vector<double> l(n * n, 0);
  for (std::size_t i = 0; i < n; ++i) l[i * n + i] = 1 + static_cast<double>(i);
  const std::vector<double> y{0.4, -2.6, 7.49, -0.51};
  EXPECT_EQ(kit::NearestPlane(l, n, y, std::vector<std::int64_t>(n, -10), std::vector<std::int64_t>(n, 10)),
            (std::vector<std::int64_t>{0, -3, 7, -1}));
  EXPECT_EQ(kit::NearestPlane(l, n, y, std::vector<std::int64_t>{1, -2, 0, -5}, std::vector<std::int64_t>{3, 0, 5, 5}),
            (std::vector<std::int64_t>{1, -2, 5, -1}));
  const std::vector<double> bad{NAN, 1e300, -1e300, 0};
  EXPECT_EQ(kit::NearestPlane(l, n, bad, std::vector<std::int64_t>{INT64_MIN, 0, 0, 0},
                              std::vector<std::int64_t>{0, INT64_MAX, 3, 0}),
            (std::vector<std::int64_t>{INT64_MIN, INT64_MAX, 0, 0}));
}

TEST(Lattice, CholeskyRefusesAMatrixThatIsNotPositiveDefinite) {
  std::vector<double> g{1, 2, 2, 1};
  EXPECT_FALSE(kit::Cholesky(g, 2));
}

}  // namespace
