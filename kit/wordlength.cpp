#include "kit/wordlength.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "common/numtext.h"
#include "kit/lattice_internal.h"
#include "kit/messages.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;

// The annealing's allowance for a worse step, as a share of the largest
// error it starts from (a step of one LSB moves the response by a good part
// of the error), and the number of runs from the best taps found, which
// share the budget.
constexpr double kFirstTemperature = 0.1, kLastTemperature = 0.002;
constexpr int kRuns = 4;

// The lattice step's rounds and its ridge (a share of the Gram matrix's mean
// diagonal), and the share of the budget after which no descent from a
// further start of it begins.
constexpr int kLatticeRounds = 32;
constexpr double kRidge = 1e-3, kStartShare = 0.5;

// The search's state: the half of the integer taps from the centre on, the
// taps it may move, and the amplitude on a working grid, in double (the
// search only compares candidates; MeasureGain, in extended precision,
// judges the result).
class Search {
 public:
  Search(std::span<const f80> exact, CoefPhase phase, const QuantizedTaps& rounded, const Passband& band,
         const SearchLimits& limits)
      : limits_(limits), start_(Clock::now()) {
    const std::size_t length = exact.size();
    const std::size_t centre = CentreIndex(length);
    const bool centreTap = length % 2 == 1;
    const std::int64_t top = rounded.bits == 64 ? INT64_MAX : (std::int64_t{1} << (rounded.bits - 1)) - 1;
    high_ = top;
    low_ = phase == CoefPhase::Shift90 ? -top : -top - 1;
    for (std::size_t k = 0; centre + k < length; ++k) {
      half_.push_back(rounded.taps[centre + k]);
      rounded_.push_back(rounded.taps[centre + k]);
      exact_.push_back(static_cast<double>(std::ldexp(exact[centre + k], rounded.frac)));
      // Exact zeros (structural ones, a 90-degree centre) stay zero.
      if (exact[centre + k] != 0) free_.push_back(k);
    }
    // The working grid: every s-th point of the 64-per-tap grid inside the
    // band, about 24 a period of the fastest term, and the band's edges,
    // where an equiripple passband has its deviation.
    const long intervals = GainGridIntervals(length);
    const f80 farthest = centreTap ? static_cast<f80>(length - 1) / 2 : static_cast<f80>(length) / 2 - 0.5L;
    const long step = std::max(1L, static_cast<long>(2 * intervals / (24 * std::max<f80>(farthest, 1))));
    std::vector<f80>& f = f_;
    f = {band.low, band.high};
    for (long i = 0; i <= intervals; i += step) {
      const f80 fi = static_cast<f80>(i) / static_cast<f80>(2 * intervals);
      if (fi > band.low && fi < band.high) f.push_back(fi);
    }
    points_ = f.size();
    terms_.phase = phase;
    basis_.resize(free_.size() * points_);
    for (std::size_t j = 0; j < free_.size(); ++j) {
      const std::size_t k = free_[j];
      const f80 distance = centreTap ? static_cast<f80>(k) : static_cast<f80>(k) + 0.5L;
      const f80 weight = std::ldexp(centreTap && k == 0 ? 1.0L : 2.0L, -rounded.frac);
      terms_.twice.push_back(static_cast<long>(centreTap ? 2 * k : 2 * k + 1));
      terms_.scale.push_back(static_cast<double>(weight));
      for (std::size_t i = 0; i < points_; ++i) {
        const f80 angle = 2 * common::kPi * f[i] * distance;
        basis_[j * points_ + i] =
            static_cast<double>(weight * (phase == CoefPhase::Zero ? std::cos(angle) : std::sin(angle)));
      }
    }
    amplitude_.resize(points_);
  }

  // Descends from the current taps with the surrogate sum of (error / E)^(2^m)
  // over the grid, which for a large power leans on the largest errors as the
  // maximum does but also rewards a step that lowers one of several equal
  // peaks. Singles first; when none helps, pairs of the most promising.
  // False when a limit ended it.
  bool Descend(int m) {
    for (;;) {
      Recompute();
      scale_ = 1 / std::max(WorkingMax(), 1e-300);
      power_ = m;
      current_ = Objective(nullptr, 0, nullptr, 0).sum;
      bool improved = false;
      singles_.clear();
      for (std::size_t j = 0; j < free_.size(); ++j) {
        for (int delta : {1, -1}) {
          if (!InRange(j, delta)) continue;
          if (Exhausted()) return false;
          const Value v = Objective(&basis_[j * points_], delta, nullptr, 0);
          if (v.sum < current_ * (1 - 1e-12)) {
            Apply(j, delta);
            current_ = v.sum;
            Consider(v.max);
            improved = true;
          } else {
            singles_.push_back({v.sum, j, delta});
          }
        }
      }
      if (improved) continue;
      if (!TryPairs()) return !Exhausted();
    }
  }

  // Simulated annealing on the largest error itself, from the best taps
  // found: a random step of one LSB is taken when it lowers the error or, by
  // chance, raises it by little, the allowance shrinking from a few percent of
  // the error to nothing as `budget` grid points are evaluated. The allowance
  // of each step is drawn first, so that a candidate is dropped at the first
  // point beyond it. False when a limit ended it.
  bool Anneal(double budget, std::mt19937_64& random) {
    half_ = best_;
    Recompute();
    double current = WorkingMax();
    const double first = kFirstTemperature * current, last = kLastTemperature * current;
    const double start = work_;
    std::vector<std::size_t> order(points_);
    std::vector<double> error(points_);
    const auto sortByError = [&] {
      for (std::size_t i = 0; i < points_; ++i) order[i] = i, error[i] = std::fabs(std::fabs(amplitude_[i]) - 1);
      std::sort(order.begin(), order.end(), [&error](std::size_t a, std::size_t b) { return error[a] > error[b]; });
    };
    sortByError();
    std::uniform_int_distribution<std::size_t> pick(0, free_.size() - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double temperature = first;
    long steps = 0;
    while (work_ - start < budget) {
      if (Exhausted()) return false;
      if ((++steps & 255) == 1) temperature = first * std::pow(last / first, (work_ - start) / budget);
      // A single step, or two taps stepped at once (which can move a peak
      // without shifting the gain at 0 or the band's mean).
      const std::size_t j = pick(random);
      const int delta = random() % 2 ? 1 : -1;
      const bool pair = random() % 4 == 0;
      const std::size_t j2 = pick(random);
      const int delta2 = random() % 2 ? 1 : -1;
      if (!InRange(j, delta)) continue;
      if (pair && (j2 == j || !InRange(j2, delta2))) continue;
      const double limit = current - temperature * std::log(1 - unit(random));
      const double* b = &basis_[j * points_];
      const double* b2 = &basis_[j2 * points_];
      const double d2 = pair ? delta2 : 0.0;
      // The points in the order of their error, largest first: most
      // candidates fail at one of the first few.
      double worst = 0;
      std::size_t n = 0;
      for (; n < points_; ++n) {
        const std::size_t i = order[n];
        worst = std::max(worst, std::fabs(std::fabs(amplitude_[i] + delta * b[i] + d2 * b2[i]) - 1));
        if (worst > limit) break;
      }
      // A step's draws and logarithm cost about as much as 48 points
      // besides its points.
      work_ += static_cast<double>(n + 1 + 48);
      if (n < points_) continue;
      if (pair) Apply(j2, delta2);
      Apply(j, delta);
      current = worst;
      Consider(current);
      // The sums drift by rounding over many steps: start them afresh now and then.
      if (moves_ % 4096 == 0) Recompute(), current = WorkingMax();
      if (moves_ % 1024 == 0) sortByError();
    }
    return true;
  }

  // The lattice step: the integers nearest the exact taps in the weighted
  // least-squares sense over the grid (Babai's nearest plane: each tap's
  // rounding error passed on to the taps not yet rounded), the weights then
  // raised where the integers' error is large (Lawson's iteration, which
  // leads a least-squares fit towards the smallest largest error), `rounds`
  // times. The exact taps are the target rather than the least-squares fit
  // to the band, since their error is the equiripple one and the fit's is
  // largest at the band's edges. Each round's integers are kept as a start
  // for the descents, best first; the best of them and the rounding becomes
  // the current taps. False when a limit ended it.
  bool Lattice(int rounds) {
    const std::size_t n = free_.size();
    std::vector<std::int64_t> low(n), high(n);
    std::vector<double> target(n);
    for (std::size_t j = 0; j < n; ++j) {
      const std::int64_t r = rounded_[free_[j]];
      low[j] = r - low_ > kReach ? r - kReach : low_;
      high[j] = high_ - r > kReach ? r + kReach : high_;
      target[j] = exact_[free_[j]];
    }
    std::vector<double> weight(points_, 1.0);
    const double widest = static_cast<double>(terms_.twice.back()), size = static_cast<double>(n);
    for (int round = 0; round < rounds; ++round) {
      if (Exhausted()) return false;
      std::vector<double> g = TrigGram(terms_, f_, weight);
      // A ridge of a thousandth of the mean diagonal keeps the factor sound
      // where the band leaves a direction almost unseen (a band up to near
      // half the rate has several), and the integers near the exact taps
      // along it.
      double trace = 0;
      for (std::size_t j = 0; j < n; ++j) trace += g[j * n + j];
      for (std::size_t j = 0; j < n; ++j) g[j * n + j] += kRidge * trace / size;
      // The Gram sums, the factor and one evaluation.
      work_ += static_cast<double>(points_) * (widest / 2 + size) + size * size * size / 6;
      if (!Cholesky(g, n)) break;
      const std::vector<std::int64_t> q = NearestPlane(g, n, target, low, high);
      for (std::size_t j = 0; j < n; ++j) half_[free_[j]] = q[j];
      Recompute();
      const double worst = WorkingMax();
      Consider(worst);
      starts_.push_back({worst, half_});
      // w <- sqrt(w) |e|: Lawson's step, damped, which keeps the rounds
      // from swinging between two sets of peaks; normalised to a mean of 1
      // and kept from vanishing.
      double total = 0;
      for (std::size_t i = 0; i < points_; ++i) {
        weight[i] = std::sqrt(weight[i]) * std::fabs(std::fabs(amplitude_[i]) - 1);
        total += weight[i];
      }
      if (!(total > 0)) break;
      const double mean = total / static_cast<double>(points_);
      for (double& w : weight) w = std::max(w / mean, 1e-9);
    }
    std::stable_sort(starts_.begin(), starts_.end(),
                     [](const LatticeStart& a, const LatticeStart& b) { return a.worst < b.worst; });
    half_ = best_;
    return true;
  }

  // The lattice's starts, best first.
  std::vector<std::vector<std::int64_t>> Starts() const {
    std::vector<std::vector<std::int64_t>> out;
    for (const LatticeStart& s : starts_)
      if (std::find(out.begin(), out.end(), s.half) == out.end()) out.push_back(s.half);
    return out;
  }

  // Makes `half` the current taps; its distance from the rounding counts as
  // that many steps of one LSB.
  void MoveTo(const std::vector<std::int64_t>& half) {
    half_ = half;
    for (std::size_t k = 0; k < half_.size(); ++k) moves_ += std::llabs(half_[k] - rounded_[k]);
  }
  double Work() const { return work_; }

  void Start() {
    Recompute();
    best_ = half_;
    bestMax_ = WorkingMax();
  }
  bool HasFreeTaps() const { return !free_.empty(); }
  const std::vector<std::int64_t>& Best() const { return best_; }
  double BestMax() const { return bestMax_; }
  long Moves() const { return moves_; }
  SearchEnd End() const { return end_; }

 private:
  struct Value {
    double sum, max;
  };
  struct LatticeStart {
    double worst;
    std::vector<std::int64_t> half;
  };
  struct Single {
    double sum;
    std::size_t j;
    int delta;
  };

  // Within the word, and near the rounded taps: at most kReach LSB away.
  static constexpr std::int64_t kReach = 4;
  bool InRange(std::size_t j, int delta) const {
    const std::int64_t q = half_[free_[j]], r = rounded_[free_[j]];
    return delta > 0 ? q < high_ && q - r < kReach : q > low_ && r - q < kReach;
  }

  void Recompute() {
    std::fill(amplitude_.begin(), amplitude_.end(), 0.0);
    for (std::size_t j = 0; j < free_.size(); ++j) {
      const double q = static_cast<double>(half_[free_[j]]);
      if (q == 0) continue;
      const double* b = &basis_[j * points_];
      for (std::size_t i = 0; i < points_; ++i) amplitude_[i] += q * b[i];
    }
  }

  double WorkingMax() const {
    double worst = 0;
    for (double a : amplitude_) worst = std::max(worst, std::fabs(std::fabs(a) - 1));
    return worst;
  }

  // The surrogate and the largest error with up to two taps stepped.
  Value Objective(const double* b1, int d1, const double* b2, int d2) {
    // Each point costs the surrogate's squarings besides its sum.
    work_ += static_cast<double>(points_) * (1 + power_);
    double sum = 0, worst = 0;
    for (std::size_t i = 0; i < points_; ++i) {
      double a = amplitude_[i];
      if (b1) a += d1 * b1[i];
      if (b2) a += d2 * b2[i];
      const double e = std::fabs(std::fabs(a) - 1);
      worst = std::max(worst, e);
      double t = e * scale_;
      for (int n = 0; n < power_; ++n) t *= t;
      sum += t;
    }
    return {sum, worst};
  }

  void Apply(std::size_t j, int delta) {
    half_[free_[j]] += delta;
    const double* b = &basis_[j * points_];
    for (std::size_t i = 0; i < points_; ++i) amplitude_[i] += delta * b[i];
    ++moves_;
    work_ += static_cast<double>(points_);
  }

  void Consider(double max) {
    if (max < bestMax_) {
      bestMax_ = max;
      best_ = half_;
    }
  }

  // Pairs among the singles that came closest to helping: a step that
  // helps one peak and hurts another, joined with one that undoes the harm.
  bool TryPairs() {
    constexpr std::size_t kCandidates = 24;
    const std::size_t n = std::min(kCandidates, singles_.size());
    std::partial_sort(singles_.begin(), singles_.begin() + static_cast<std::ptrdiff_t>(n), singles_.end(),
                      [](const Single& a, const Single& b) { return a.sum < b.sum; });
    double bestSum = current_ * (1 - 1e-12);
    std::optional<std::pair<Single, Single>> chosen;
    double chosenMax = 0;
    for (std::size_t x = 0; x < n; ++x)
      for (std::size_t y = x + 1; y < n; ++y) {
        const Single& a = singles_[x];
        const Single& b = singles_[y];
        if (a.j == b.j) continue;
        if (Exhausted()) return false;
        const Value v = Objective(&basis_[a.j * points_], a.delta, &basis_[b.j * points_], b.delta);
        if (v.sum < bestSum) bestSum = v.sum, chosen = {a, b}, chosenMax = v.max;
      }
    if (!chosen) return false;
    Apply(chosen->first.j, chosen->first.delta);
    Apply(chosen->second.j, chosen->second.delta);
    Consider(chosenMax);
    return true;
  }

  bool Exhausted() {
    if (end_ != SearchEnd::Converged) return true;
    if (limits_.stop && limits_.stop->load(std::memory_order_relaxed)) end_ = SearchEnd::Interrupted;
    else if (work_ > limits_.budget) end_ = SearchEnd::StepLimit;
    else if ((++checks_ & 63) == 0 &&
             std::chrono::duration<double>(Clock::now() - start_).count() > limits_.seconds)
      end_ = SearchEnd::TimeLimit;
    return end_ != SearchEnd::Converged;
  }

  const SearchLimits& limits_;
  Clock::time_point start_;
  std::int64_t low_ = 0, high_ = 0;
  std::vector<std::int64_t> half_, best_, rounded_;
  std::vector<std::size_t> free_;
  std::size_t points_ = 0;
  std::vector<double> basis_, amplitude_;
  std::vector<f80> f_;
  std::vector<double> exact_;
  TrigTerms terms_;
  std::vector<Single> singles_;
  std::vector<LatticeStart> starts_;
  double scale_ = 1, current_ = 0, bestMax_ = 0, work_ = 0;
  int power_ = 3;
  long moves_ = 0, checks_ = 0;
  SearchEnd end_ = SearchEnd::Converged;
};

QuantizedTaps FromHalf(const QuantizedTaps& rounded, const std::vector<std::int64_t>& half, CoefPhase phase) {
  QuantizedTaps q = rounded;
  const std::size_t length = q.taps.size(), centre = CentreIndex(length);
  for (std::size_t k = 0; k < half.size(); ++k) {
    q.taps[centre + k] = half[k];
    if (length % 2 == 1 && k == 0) continue;
    q.taps[length - 1 - centre - k] = phase == CoefPhase::Shift90 ? -half[k] : half[k];
  }
  // A tap held at the word's limit by the rounding stays listed while it
  // is still there.
  q.saturated.clear();
  for (std::size_t n : rounded.saturated)
    if (q.taps[n] == rounded.taps[n]) q.saturated.push_back(n);
  return q;
}

f80 Deviation(const QuantizedTaps& q, CoefPhase phase, const Passband& band, const Evaluation& evaluation) {
  return *MeasureGain(ScaledBack(q), phase, band, evaluation).passbandDeviation;
}

}  // namespace

OptimisedTaps OptimiseTaps(std::span<const f80> exact, CoefPhase phase, const QuantizedTaps& rounded,
                           const Passband& band, const Evaluation& evaluation, const SearchLimits& limits) {
  OptimisedTaps result;
  result.quantized = rounded;
  result.roundedDeviation = Deviation(rounded, phase, band, evaluation);
  result.deviation = result.roundedDeviation;
  Search search(exact, phase, rounded, band, limits);
  if (!search.HasFreeTaps()) return result;
  search.Start();
  // The best of the search so far, verified by the measured figure.
  const auto verify = [&] {
    const QuantizedTaps candidate = FromHalf(rounded, search.Best(), phase);
    if (candidate.taps == result.quantized.taps) return;
    const f80 deviation = Deviation(candidate, phase, band, evaluation);
    if (deviation < result.deviation) result.quantized = candidate, result.deviation = deviation;
  };
  // The lattice step; from each of its starts, best first (the rounding's
  // descent is its own when nothing beat it), descents of the surrogate, its
  // power raised step by step towards the largest error, while a share of
  // the budget lasts; annealing from the best found with most of the rest;
  // a last descent.
  bool running = search.Lattice(kLatticeRounds);
  verify();
  std::vector<std::vector<std::int64_t>> starts{search.Best()};
  for (std::vector<std::int64_t>& s : search.Starts())
    if (s != starts.front()) starts.push_back(std::move(s));
  for (const std::vector<std::int64_t>& start : starts) {
    if (!running || search.Work() > kStartShare * limits.budget) break;
    search.MoveTo(start);
    for (int m : {2, 3, 4, 5, 6, 7, 8}) {
      running = search.Descend(m);
      verify();
      if (!running) break;
    }
  }
  std::mt19937_64 random(20270103);
  const double annealing = std::max(0.0, std::min(0.8 * limits.budget, 0.95 * limits.budget - search.Work())) / kRuns;
  for (int run = 0; run < kRuns && running; ++run) {
    running = search.Anneal(annealing, random);
    verify();
  }
  if (running) search.Descend(8);
  verify();
  result.moves = search.Moves();
  result.end = search.End();
  return result;
}

std::string SearchEndText(SearchEnd end, const SearchLimits& limits) {
  switch (end) {
    case SearchEnd::Converged: return "converged";
    case SearchEnd::StepLimit: return "stopped at its step limit";
    case SearchEnd::TimeLimit: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", limits.seconds);
      return std::string("stopped at its time limit (") + buffer + " s)";
    }
    case SearchEnd::Interrupted: return "stopped by Ctrl+C";
  }
  return {};
}

f80 ParseDeviationTarget(std::string_view text) {
  f80 value = 0;
  try {
    value = common::StrToFloat(std::string(text));
  } catch (const std::exception&) {
    value = 0;
  }
  if (!std::isfinite(value) || !(value > 0))
    throw UsageError(common::Message(msg::kMinBitsTarget, {common::MessageArg::Typed(std::string(text), '"')}));
  return value;
}

}  // namespace kit
