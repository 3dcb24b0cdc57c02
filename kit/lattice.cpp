#include <algorithm>
#include <cmath>

#include "kit/lattice_internal.h"

namespace kit {

std::vector<double> TrigGram(const TrigTerms& terms, std::span<const f80> f, std::span<const double> weight) {
  const std::size_t n = terms.twice.size();
  long widest = 0;
  for (long d : terms.twice) widest = std::max(widest, d);
  // c[m] = sum_i weight_i cos(2 pi m f_i), by the recurrence
  // cos((m+1)x) = 2 cos x cos(mx) - cos((m-1)x) over all points at once (its
  // error grows only with m, to some 1e-13 at a thousand).
  std::vector<double> twoCos, before, now, weights;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (weight[i] == 0) continue;
    weights.push_back(weight[i]);
    twoCos.push_back(static_cast<double>(2 * std::cos(2 * common::kPi * f[i])));
    before.push_back(1);
    now.push_back(twoCos.back() / 2);
  }
  const std::size_t points = weights.size();
  std::vector<f80> c(static_cast<std::size_t>(widest) + 1, 0);
  for (std::size_t m = 0; m < c.size(); ++m) {
    double sum = 0;
    if (m == 0) {
      for (std::size_t i = 0; i < points; ++i) sum += weights[i];
    } else {
      for (std::size_t i = 0; i < points; ++i) {
        sum += weights[i] * now[i];
        const double next = twoCos[i] * now[i] - before[i];
        before[i] = now[i], now[i] = next;
      }
    }
    c[m] = sum;
  }
  // t_j t_k = s_j s_k (cos(2 pi |D_j - D_k|/2 f) +- cos(2 pi (D_j + D_k)/2 f)) / 2.
  const f80 sign = terms.phase == CoefPhase::Zero ? 1 : -1;
  std::vector<double> g(n * n);
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t k = 0; k <= j; ++k) {
      const long a = terms.twice[j], b = terms.twice[k];
      const f80 difference = c[static_cast<std::size_t>(std::labs(a - b) / 2)];
      const f80 sum = (difference + sign * c[static_cast<std::size_t>((a + b) / 2)]) / 2;
      g[j * n + k] = g[k * n + j] = static_cast<double>(sum * terms.scale[j] * terms.scale[k]);
    }
  return g;
}

std::vector<double> TrigGramDirect(const TrigTerms& terms, std::span<const f80> f, std::span<const double> weight) {
  const std::size_t n = terms.twice.size();
  std::vector<double> g(n * n, 0);
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t k = 0; k < n; ++k) {
      f80 sum = 0;
      for (std::size_t i = 0; i < f.size(); ++i) {
        const f80 aj = common::kPi * static_cast<f80>(terms.twice[j]) * f[i];
        const f80 ak = common::kPi * static_cast<f80>(terms.twice[k]) * f[i];
        const f80 tj = terms.phase == CoefPhase::Zero ? std::cos(aj) : std::sin(aj);
        const f80 tk = terms.phase == CoefPhase::Zero ? std::cos(ak) : std::sin(ak);
        sum += weight[i] * tj * tk;
      }
      g[j * n + k] = static_cast<double>(sum * terms.scale[j] * terms.scale[k]);
    }
  return g;
}

bool Cholesky(std::vector<double>& g, std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) {
    double* row = &g[j * n];
    for (std::size_t k = 0; k <= j; ++k) {
      const double* other = &g[k * n];
      double sum = row[k];
      for (std::size_t p = 0; p < k; ++p) sum -= row[p] * other[p];
      if (k < j) {
        row[k] = sum / other[k];
      } else {
        if (!(sum > 0)) return false;
        row[j] = std::sqrt(sum);
      }
    }
    std::fill(row + j + 1, row + n, 0.0);
  }
  return true;
}

namespace {

// The integer nearest `centre` within [low, high], clamped before the
// conversion so that no value outside the word (nor a NaN from a factor
// gone bad) reaches it.
std::int64_t NearestWithin(double centre, std::int64_t low, std::int64_t high) {
  if (!(centre > static_cast<double>(low))) return low;
  if (!(centre < static_cast<double>(high))) return high;
  return std::clamp(static_cast<std::int64_t>(std::nearbyint(centre)), low, high);
}

}  // namespace

std::vector<std::int64_t> NearestPlane(const std::vector<double>& l, std::size_t n, std::span<const double> y,
                                       std::span<const std::int64_t> low, std::span<const std::int64_t> high,
                                       std::vector<double>* centres) {
  // The cost is |L^T (q - y)|^2; row i of L^T holds L_pi for p >= i, so once
  // the coordinates after i are fixed, row i alone depends on q_i and the
  // rows before it can be brought to zero by the coordinates still free.
  std::vector<std::int64_t> q(n);
  std::vector<double> offset(n, 0);  // q_p - y_p of the coordinates rounded
  if (centres) centres->assign(n, 0);
  for (std::size_t i = n; i-- > 0;) {
    double sum = 0;
    for (std::size_t p = i + 1; p < n; ++p) sum += l[p * n + i] * offset[p];
    const double centre = y[i] - sum / l[i * n + i];
    if (centres) (*centres)[i] = centre;
    q[i] = NearestWithin(centre, low[i], high[i]);
    offset[i] = static_cast<double>(q[i]) - y[i];
  }
  return q;
}

}  // namespace kit
