// The fast engine: a Parks-McClellan exchange on the passband of the
// flat-response problem, in the extended format.
//
// Methods, after the published descriptions (no code taken from anywhere):
//   T. W. Parks and J. H. McClellan, "Chebyshev approximation for nonrecursive
//     digital filters with linear phase", IEEE Trans. Circuit Theory 19(2),
//     1972: the exchange of a reference of n + 1 points on which the error
//     alternates with a levelled deviation delta, moved each time to the
//     extrema of the new error.
//   J.-P. Berrut and L. N. Trefethen, "Barycentric Lagrange interpolation",
//     SIAM Review 46(3), 2004: the interpolant through the levelled values in
//     the second ("true") barycentric form inside the passband, in the first
//     ("modified Lagrange") form where the transform samples it outside.
//   S.-I. Filip, "A robust and scalable implementation of the Parks-McClellan
//     algorithm for designing FIR filters", ACM TOMS 43(1), 2016: extrema
//     located on a grid a fixed multiple of the reference size between the
//     reference points and refined locally (here by successive parabolic
//     interpolation).
//
// The problem is the exchange engine's: a response H(omega) = 1/2 + the odd
// cosine terms a_1 cos(omega) + a_3 cos(3 omega) + ... + a_(N-1) cos((N-1)
// omega), N = designN, levelled to 1 on the passband 0 <= omega <= 2 pi w
// (w the half width); the mirror symmetry H(pi - omega) = 1 - H(omega) makes
// the stopband's error the passband's. With x = cos(omega) and u = cos(2
// omega) the odd part is x S(u), S a polynomial of degree n - 1 (n = N / 2
// unknowns), so the exchange runs on the passband alone, on n + 1 points:
// half the nodes of the exchange engine's symmetric reference.
#include "flatdesign/fastengine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "flatdesign/fastengine_internal.h"

namespace flatdesign {
namespace {

using common::kPi;

// Grid points per reference interval in the search for the extrema.
constexpr int kSamplesPerInterval = 6;
// Each extremum found on the grid is refined until its step falls below
// this fraction of the two grid steps around it (a position this close puts
// the error within about 1e-14 of its peak, relative), or after so many
// evaluations.
constexpr f80 kRefineTolerance = 1e-7L;
constexpr int kMaxRefinements = 12;
// Converged: the largest error exceeds the levelled deviation by less than
// this, relative.
constexpr f80 kTolerance = 1e-10L;
// Rounding can keep the spread above kTolerance on the largest designs: a
// spread below this that has stopped falling for kStallIterations exchanges
// is as level as the format allows.
constexpr f80 kStallTolerance = 1e-8L;
constexpr int kStallIterations = 2;
// The final coefficients must reproduce the levelled reference to this,
// relative to delta, and no error found may exceed delta by more.
constexpr f80 kCheckTolerance = 1e-7L;

struct Extremum {
  f80 omega;
  f80 error;
};

int Sign(f80 v) { return v < 0 ? -1 : 1; }

// The exchange of one design: n unknowns, the passband 0 ... edge (radians,
// below pi / 2).
class Exchange {
 public:
  Exchange(int n, f80 edge) : n_(n), edge_(edge) {}

  f80 Delta() const { return delta_; }
  const std::vector<f80>& Reference() const { return ref_; }

  // The levelled interpolant of a reference of n + 1 ascending angles;
  // false when it is degenerate (coinciding points, a non-finite delta).
  bool Level(std::vector<f80> ref);

  // H(omega) - 1 of the current interpolant.
  f80 Error(f80 omega) const { return std::cos(omega) * Interpolate(std::cos(2 * omega)) - 0.5L; }

  // The alternating extrema of the current error (n + 1 of them, or fewer
  // when the error does not alternate often enough) and the largest error
  // found anywhere.
  std::vector<Extremum> Extrema(f80* maxError) const;

  // a_1, a_3, ..., a_(2n-1) of the current response, by a type-I cosine
  // transform of 2n + 1 samples over 0 ... pi.
  std::vector<f80> OddCoefficients() const;

 private:
  f80 Interpolate(f80 u) const;     // S(u), second form: inside the passband
  f80 Extrapolate(f80 u) const;     // S(u), first form: anywhere
  // The extremum near a grid point omega from it and its two neighbours.
  Extremum Refine(f80 lo, f80 hi, f80 omega, f80 error, f80 errorLo, f80 errorHi) const;

  int n_;
  f80 edge_;
  f80 delta_ = 0;
  std::vector<f80> ref_;
  // The interpolation nodes (the reference without one middle point), their
  // barycentric weights and the values of S there.
  std::vector<f80> nodeU_, weight_, value_;
};

bool Exchange::Level(std::vector<f80> ref) {
  ref_ = std::move(ref);
  const int m = n_ + 1;
  std::vector<f80> u(static_cast<std::size_t>(m)), x(u.size()), w(u.size());
  for (int i = 0; i < m; ++i) {
    u[i] = std::cos(2 * ref_[i]);
    x[i] = std::cos(ref_[i]);
  }
  for (int i = 0; i < m; ++i) {
    f80 p = 1;
    for (int j = 0; j < m; ++j)
      if (j != i) p *= u[i] - u[j];
    if (p == 0 || !std::isfinite(p)) return false;
    w[i] = 1 / p;
  }
  // The degree-n interpolant of the values (1/2 + (-1)^i delta) / x_i has
  // degree n - 1 exactly when its leading coefficient, sum w_i value_i,
  // vanishes: that fixes delta.
  f80 num = 0, den = 0;
  for (int i = 0; i < m; ++i) {
    num += w[i] * (0.5L / x[i]);
    den += (i % 2 == 0 ? w[i] : -w[i]) / x[i];
  }
  delta_ = -num / den;
  if (!std::isfinite(delta_)) return false;
  const int dropped = m / 2;
  nodeU_.clear(), weight_.clear(), value_.clear();
  for (int i = 0; i < m; ++i) {
    if (i == dropped) continue;
    nodeU_.push_back(u[i]);
    weight_.push_back(w[i] * (u[i] - u[dropped]));
    value_.push_back((0.5L + (i % 2 == 0 ? delta_ : -delta_)) / x[i]);
  }
  return true;
}

f80 Exchange::Interpolate(f80 u) const {
  f80 num = 0, den = 0;
  const std::size_t k = nodeU_.size();
  for (std::size_t i = 0; i < k; ++i) {
    const f80 d = u - nodeU_[i];
    if (d == 0) return value_[i];
    const f80 t = weight_[i] / d;
    num += t * value_[i];
    den += t;
  }
  return num / den;
}

f80 Exchange::Extrapolate(f80 u) const {
  f80 l = 1, sum = 0;
  const std::size_t k = nodeU_.size();
  for (std::size_t i = 0; i < k; ++i) {
    const f80 d = u - nodeU_[i];
    if (d == 0) return value_[i];
    l *= d;
    sum += weight_[i] * value_[i] / d;
  }
  return l * sum;
}

Extremum Exchange::Refine(f80 lo, f80 hi, f80 omega, f80 error, f80 errorLo, f80 errorHi) const {
  // Successive parabolic interpolation on s E, keeping a bracket a < c < b
  // whose middle point is the best so far; a vertex outside the bracket
  // halves its larger side instead.
  const int s = Sign(error);
  f80 a = lo, c = omega, b = hi;
  f80 ga = s * errorLo, gc = s * error, gb = s * errorHi;
  const f80 close = kRefineTolerance * (hi - lo);
  for (int r = 0; r < kMaxRefinements; ++r) {
    const f80 da = c - a, db = b - c;
    const f80 sa = (gc - ga) / da, sb = (gb - gc) / db;
    const f80 curvature = (sb - sa) / ((da + db) / 2);
    f80 t = c - ((sa * db + sb * da) / (da + db)) / curvature;
    if (!(curvature < 0) || !(t > a && t < b)) t = da > db ? (a + c) / 2 : (c + b) / 2;
    if (std::fabs(t - c) < close) break;
    const f80 gt = s * Error(t);
    if (gt > gc) {
      if (t < c) b = c, gb = gc; else a = c, ga = gc;
      c = t, gc = gt;
    } else {
      if (t < c) a = t, ga = gt; else b = t, gb = gt;
    }
  }
  return {c, s * gc};
}

std::vector<Extremum> Exchange::Extrema(f80* maxError) const {
  // The grid: the reference points, the ends of the passband and
  // kSamplesPerInterval steps across each interval between them.
  std::vector<f80> bounds;
  bounds.reserve(ref_.size() + 2);
  if (ref_.front() > 0) bounds.push_back(0);
  bounds.insert(bounds.end(), ref_.begin(), ref_.end());
  if (ref_.back() < edge_) bounds.push_back(edge_);
  std::vector<f80> grid;
  grid.reserve(bounds.size() * kSamplesPerInterval + 1);
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const f80 lo = bounds[i], step = (bounds[i + 1] - lo) / kSamplesPerInterval;
    for (int k = 0; k < kSamplesPerInterval; ++k) grid.push_back(lo + k * step);
  }
  grid.push_back(bounds.back());
  std::vector<f80> e(grid.size());
  for (std::size_t j = 0; j < grid.size(); ++j) e[j] = Error(grid[j]);

  std::vector<Extremum> found;
  const std::size_t last = grid.size() - 1;
  for (std::size_t j = 0; j <= last; ++j) {
    const f80 v = e[j];
    const int s = Sign(v);
    const bool aboveLeft = j == 0 || s * v >= s * e[j - 1];
    const bool aboveRight = j == last || s * v >= s * e[j + 1];
    if (v == 0 || !aboveLeft || !aboveRight) continue;
    if (j == 0 || j == last) {
      found.push_back({grid[j], v});
    } else {
      found.push_back(Refine(grid[j - 1], grid[j + 1], grid[j], v, e[j - 1], e[j + 1]));
    }
  }

  // One extremum per run of equal signs, the largest; then the excess taken
  // from the end with the smaller error.
  std::vector<Extremum> alt;
  f80 largest = 0;
  for (const Extremum& x : found) {
    largest = std::max(largest, std::fabs(x.error));
    if (!alt.empty() && Sign(alt.back().error) == Sign(x.error)) {
      if (std::fabs(x.error) > std::fabs(alt.back().error)) alt.back() = x;
    } else {
      alt.push_back(x);
    }
  }
  const std::size_t want = static_cast<std::size_t>(n_) + 1;
  while (alt.size() > want) {
    if (std::fabs(alt.front().error) < std::fabs(alt.back().error)) {
      alt.erase(alt.begin());
    } else {
      alt.pop_back();
    }
  }
  *maxError = largest;
  return alt;
}

std::vector<f80> Exchange::OddCoefficients() const {
  const int big = 2 * n_;  // N: the transform's sample intervals over 0 ... pi
  std::vector<f80> table(static_cast<std::size_t>(2 * big));
  for (int k = 0; k < 2 * big; ++k) table[k] = std::cos(kPi * k / big);
  // Samples of H - 1/2 = x S(u) at omega_k = pi k / N, k < N / 2; by the
  // symmetry the sample at N - k is the negative, and at pi / 2 it is 0.
  std::vector<f80> p(static_cast<std::size_t>(n_));
  for (int k = 0; k < n_; ++k) {
    const f80 omega = kPi * k / big;
    const f80 x = table[k], u = table[2 * k];
    p[k] = x * (omega <= edge_ ? Interpolate(u) : Extrapolate(u));
  }
  std::vector<f80> a(static_cast<std::size_t>(n_));
  for (int j = 0; j < n_; ++j) {
    const long c = 2 * j + 1;
    f80 sum = p[0] / 2;
    for (int k = 1; k < n_; ++k) sum += p[k] * table[static_cast<std::size_t>((c * k) % (2 * big))];
    a[j] = sum * 4 / big;
  }
  return a;
}

// H(omega) - 1 of the odd cosine series a, by Clenshaw's recurrence on
// cos((2j+1) omega), whose terms obey y_(j+1) = 2 cos(2 omega) y_j - y_(j-1).
f80 SeriesError(const std::vector<f80>& a, f80 omega) {
  const f80 alpha = 2 * std::cos(2 * omega);
  f80 b1 = 0, b2 = 0;
  for (std::size_t j = a.size(); j-- > 0;) {
    const f80 b0 = a[j] + alpha * b1 - b2;
    b2 = b1;
    b1 = b0;
  }
  return std::cos(omega) * (b1 - b2) - 0.5L;
}

// The initial reference: n + 1 points of the passband at the Chebyshev
// extrema of u = cos(2 omega) over its range u0 ... 1, from omega = 0 to the
// edge. The minimax reference lies close to them: the first exchange errs by
// at most about twice its levelled deviation, and four to six more level the
// largest designs (a reference scaled from the design of half the size, as
// Filip suggests, did no better here).
std::vector<f80> ChebyshevReference(int n, f80 edge) {
  const f80 u0 = std::cos(2 * edge);
  std::vector<f80> ref(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const f80 u = (1 + u0) / 2 + (1 - u0) / 2 * std::cos(kPi * i / n);
    ref[i] = std::acos(std::clamp(u, -1.0L, 1.0L)) / 2;
  }
  ref.front() = 0;
  ref.back() = edge;
  return ref;
}

struct Solved {
  FastOutcome outcome = FastOutcome::NotConverged;
  std::string failure;
  std::unique_ptr<Exchange> exchange;
  std::vector<Extremum> extrema;  // of the final response
  f80 maxError = 0;
  int iterations = 0;
};

Solved Solve(int n, f80 edge, const FastEngineSettings& settings, const FastProgress& progress) {
  Solved out;
  std::vector<f80> ref = ChebyshevReference(n, edge);
  out.exchange = std::make_unique<Exchange>(n, edge);
  Exchange& ex = *out.exchange;
  f80 bestSpread = 1e30L;
  int stalled = 0;
  for (int it = 1;; ++it) {
    out.iterations = it;
    if (!ex.Level(ref)) {
      out.failure = "the reference collapsed (coinciding points or an infinite deviation)";
      return out;
    }
    f80 maxError = 0;
    std::vector<Extremum> next = ex.Extrema(&maxError);
    const f80 level = std::fabs(ex.Delta());
    if (next.size() != static_cast<std::size_t>(n) + 1 || !std::isfinite(maxError) || maxError == 0) {
      out.failure = "the error alternates on " + std::to_string(next.size()) + " extrema, " +
                    std::to_string(n + 1) + " needed";
      return out;
    }
    const f80 spread = (maxError - level) / maxError;
    if (progress && !progress(it, maxError, level)) {
      out.outcome = FastOutcome::Cancelled;
      return out;
    }
    if (spread < bestSpread / 2) {
      bestSpread = spread;
      stalled = 0;
    } else {
      ++stalled;
    }
    if (spread < kTolerance || (spread < kStallTolerance && stalled >= kStallIterations)) {
      out.outcome = FastOutcome::Completed;
      out.extrema = std::move(next);
      out.maxError = maxError;
      return out;
    }
    if (it >= settings.iterationLimit) {
      out.failure = "not level after " + std::to_string(it) + " exchanges (spread " +
                    std::to_string(static_cast<double>(spread)) + ")";
      return out;
    }
    ref.clear();
    for (const Extremum& x : next) ref.push_back(x.omega);
  }
}

// The passband frequency (fs units) where the gain shows H at omega.
f80 FrequencyOf(Variant variant, f80 omega) {
  switch (variant) {
    case Variant::TarnwellZero: return omega / kPi;
    case Variant::TarnwellShift90: return 0.5L - omega / kPi;
    case Variant::Bracklow: break;
  }
  return 0.25L - omega / (2 * kPi);
}

}  // namespace

FastEngineSettings& FastEngineDefaults() {
  static FastEngineSettings settings;
  return settings;
}

FastDesignResult RunFastDesign(const DesignRequest& request, const FastProgress& progress) {
  return RunFastDesign(request, FastEngineDefaults(), progress);
}

FastDesignResult RunFastDesign(const DesignRequest& request, const FastEngineSettings& settings,
                               const FastProgress& progress) {
  FastDesignResult result;
  FlatDesignResult& design = result.design;
  design.variant = request.variant;
  design.designN = request.designN;
  design.fpassFs = request.fpassFs;
  design.outcome = DesignOutcome::NotSettled;

  const int n = request.designN / 2;
  // The edge as the exchange engine places its edge node.
  const f80 edge = 2 * request.halfWidth * kPi;
  if (n < 2 || request.designN % 2 != 0 || !(edge > 0 && edge < kPi / 2)) {
    result.failure = "no passband of this design the fast engine can level";
    return result;
  }
  Solved solved = Solve(n, edge, settings, progress);
  design.cycles = solved.iterations;
  if (solved.outcome == FastOutcome::Cancelled) {
    result.outcome = FastOutcome::Cancelled;
    design.outcome = DesignOutcome::Cancelled;
    return result;
  }
  if (solved.outcome != FastOutcome::Completed) {
    result.failure = solved.failure;
    return result;
  }
  const Exchange& ex = *solved.exchange;
  const std::vector<f80> a = ex.OddCoefficients();

  // The coefficients must carry what the interpolant levelled: the error
  // alternates at the reference with |delta|, and no extremum found exceeds
  // it by more than the tolerance.
  const f80 level = std::fabs(ex.Delta());
  const std::vector<f80>& ref = ex.Reference();
  f80 largest = 0;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    const f80 e = SeriesError(a, ref[i]);
    const int expected = Sign(ex.Delta()) * (i % 2 == 0 ? 1 : -1);
    if (Sign(e) != expected || std::fabs(std::fabs(e) - level) > kCheckTolerance * level) {
      result.failure = "the coefficients do not reproduce the levelled reference";
      return result;
    }
    largest = std::max(largest, std::fabs(e));
  }
  for (const Extremum& x : solved.extrema) largest = std::max(largest, std::fabs(SeriesError(a, x.omega)));
  if (largest > level * (1 + kCheckTolerance)) {
    result.failure = "the coefficients err by more than the levelled deviation";
    return result;
  }

  const VariantRules& rules = Rules(request.variant);
  // The cosine coefficients as the transform of the exchange engine gives
  // them: H = c_0 + 2 (c_1 cos(omega) + c_2 cos(2 omega) + ...), c_0 = 1/2,
  // so c_k = a_k / 2. The 90-degree responses are the zero-phase ones
  // mirrored about pi / 2: the odd coefficients change sign.
  std::vector<f80> coef(static_cast<std::size_t>(request.designN) + 1, 0.0L);
  coef[0] = 0.5L;
  for (int j = 0; j < n; ++j) coef[static_cast<std::size_t>(2 * j + 1)] = (rules.shift90 ? -a[j] : a[j]) / 2;
  CleanUpCoefficients(coef);

  design.outcome = DesignOutcome::Completed;
  design.cosineCoef = coef;
  design.recordOrder = RecordOrder(request.variant, request.order, request.deleteSideEndCoef);
  design.phase = rules.phase;
  design.character = rules.character;
  design.entries = CoefficientEntries(request.variant, coef, request.order, request.deleteSideEndCoef);
  design.figures = ComputeQualityFigures(largest);
  design.stopGainText = StopGainText(largest);

  result.outcome = FastOutcome::Completed;
  result.levelledDeviation = level;
  // The edge point maps back onto the edge up to a rounding: held inside.
  const common::Passband band = PassbandOf(request.variant, request.fpassFs);
  std::vector<std::pair<f80, int>> points;
  for (std::size_t i = 0; i < ref.size(); ++i)
    points.push_back({std::clamp(FrequencyOf(request.variant, ref[i]), band.low, band.high),
                      Sign(ex.Delta()) * (i % 2 == 0 ? 1 : -1)});
  std::sort(points.begin(), points.end());
  for (const auto& [f, s] : points) {
    result.referenceFs.push_back(f);
    result.referenceSign.push_back(s);
  }
  return result;
}

EngineRun RunDesignWith(DesignEngine engine, const DesignRequest& request, const common::Evaluation& evaluation,
                        DesignObserver& observer) {
  EngineRun run;
  if (engine == DesignEngine::Fast) {
    FastDesignResult fast =
        RunFastDesign(request, [&observer](int, f80, f80) { return !observer.StopRequested(); });
    if (fast.outcome != FastOutcome::NotConverged) {
      run.used = DesignEngine::Fast;
      run.levelledDeviation = fast.levelledDeviation;
      run.result = std::move(fast.design);
      observer.Finished(run.result.outcome);
      return run;
    }
    run.fellBack = true;
    run.fallbackReason = fast.failure;
  }
  run.used = DesignEngine::Exchange;
  run.result = RunFlatDesign(request, evaluation, observer);
  return run;
}

}  // namespace flatdesign
