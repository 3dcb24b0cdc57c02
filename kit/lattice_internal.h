// The linear algebra behind the integer-tap search's lattice step, for its
// tests: the weighted Gram matrix of a cosine or sine series over a set of
// frequencies, its Cholesky factor, and Babai's nearest-plane rounding.
// Matrices are n x n, row-major, in double (the step only proposes taps;
// the measured figure in extended precision judges them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/taps.h"

namespace kit {

// The terms of a series t_j(f) = scale_j * cos(pi * twice_j * f) (zero phase)
// or sin(...) (90 degrees): `twice` holds twice each term's distance from the
// centre, all even or all odd, so that every sum and difference of two
// distances is a whole number; `f` in fs units.
struct TrigTerms {
  CoefPhase phase = CoefPhase::Zero;
  std::vector<long> twice;
  std::vector<double> scale;
};

// G_jk = sum_i weight_i t_j(f_i) t_k(f_i). Each product of two terms is a
// sum of two cosines of whole multiples of 2 pi f, so G is the sum of a
// Toeplitz and a Hankel matrix made of sum_i weight_i cos(2 pi m f_i): about
// points x largest distance work, not points x n^2.
std::vector<double> TrigGram(const TrigTerms& terms, std::span<const f80> f, std::span<const double> weight);

// The same sum, term by term, to check it against.
std::vector<double> TrigGramDirect(const TrigTerms& terms, std::span<const f80> f, std::span<const double> weight);

// Replaces the symmetric positive-definite `g` (n x n) by its Cholesky factor
// L, lower triangular with g = L L^T (zeros above the diagonal). False, with
// `g` left in pieces, when a pivot is not positive.
bool Cholesky(std::vector<double>& g, std::size_t n);

// Babai's nearest plane: integers q near the minimiser of
// (q - y)^T G (q - y), G = L L^T, within [low, high]. The coordinates are
// rounded from the last to the first, each to the nearest integer to the
// least-squares best value given the ones already rounded (the remaining
// ones free and real), then clamped to its bounds. `centres`, when given,
// receives those best values before rounding.
std::vector<std::int64_t> NearestPlane(const std::vector<double>& l, std::size_t n, std::span<const double> y,
                                       std::span<const std::int64_t> low, std::span<const std::int64_t> high,
                                       std::vector<double>* centres = nullptr);

}  // namespace kit
