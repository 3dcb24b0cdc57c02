// The gain of a symmetric or antisymmetric filter, measured at its extremes:
// what quantising its taps costs.
#pragma once

#include <atomic>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "common/band.h"
#include "common/coeffile.h"
#include "common/evaluation.h"
#include "common/extended.h"

namespace kit {

using common::CoefPhase;
using common::Evaluation;
using common::f80;

using common::Passband;

struct MeasuredGain {
  // The grid over 0 ... 0.5 fs (both ends included) whose maximum the
  // figures never fall below: they are the refined extremes between its
  // points.
  long gridPoints = 0;
  f80 peakGain = 0;       // the largest |G|
  f80 peakFrequency = 0;  // fs units: the lowest frequency where it is found
  // With a passband: the largest ||G| - 1| over it, its two edges included,
  // d, and the passband ripple peak to peak as datasheets
  // state it, 20 log10((1 + d) / (1 - d)) (until 1.1.0: 20 log10(1 + d)).
  std::optional<f80> passbandDeviation;
  std::optional<f80> passRippleDb;
};

// Grid intervals over 0 ... 0.5 fs: at least 65536, never fewer than 64 per
// tap.
long GainGridIntervals(std::size_t length);

// MeasureGain ended early because its `stop` was set: there are no figures.
class MeasureStopped : public std::runtime_error {
 public:
  MeasureStopped() : std::runtime_error("the gain measurement was stopped") {}
};

// Samples the amplitude (a Clenshaw sum of the half from the centre on,
// gainmeasure_internal.h) at 16 points a period of its highest harmonic,
// refines every extremum that can hold a figure by Newton's method on the
// derivative, and sums the gain there (and at the ends and the passband's
// edges) in 128-bit precision; on the calling thread alone when
// evaluation.threads is 1 and on every core otherwise. Each point is
// computed on its own, so the figures do not depend on the thread count.
// `stop`, when given, is read before each point of the three parallel steps
// (at 65536 taps the whole takes seconds): once it is set, the measurement
// ends with the point each thread is at and throws MeasureStopped. A stop
// set after the last point is not seen and leaves the figures whole; an unset
// one changes no bit of them.
MeasuredGain MeasureGain(std::span<const f80> taps, CoefPhase phase, std::optional<Passband> passband,
                         const Evaluation& evaluation = {}, const std::atomic<bool>* stop = nullptr);

// |G(f)| - 1 at each frequency (fs units), summed in 128-bit precision as
// MeasureGain sums its extremes and rounded once: the sign and the size of a
// deviation of 1e-8 from a gain of 1 to the last bit of the extended format.
std::vector<f80> GainDeviationsAt(std::span<const f80> taps, CoefPhase phase, std::span<const f80> frequencies,
                                  const Evaluation& evaluation = {});

// 20 log10((1 + deviation) / (1 - deviation)), in dB: the ripple from the
// lowest to the highest gain of a band held within 1 +- deviation (infinite
// from a deviation of 1 on).
f80 PeakToPeakRippleDb(f80 deviation);

// What quantising costs over the passband: 20 log10(quantised / exact) of
// the two deviations, in dB (0 when both are 0, infinite when only the
// exact one is).
f80 DeviationRatioDb(f80 exact, f80 quantised);

}  // namespace kit
