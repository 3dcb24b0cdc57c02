// The complex frequency response of any real taps, as scipy.signal.freqz
// gives it for b = taps, a = 1, but summed in extended precision.
#pragma once

#include <span>

#include "common/evaluation.h"
#include "common/extended.h"

namespace kit {

using common::Evaluation;
using common::f80;

// H(f) = sum over n of h[n] e^{-i 2 pi f n}, f in fs units (any real f),
// for each frequency: re[k] + i im[k]. Each point is Horner's rule in
// e^{-i 2 pi f} from the last tap to the first, on its own, so the values do
// not depend on how the points are spread over the pool (evaluation.threads
// 1: the calling thread alone). re and im hold freqs.size() values; taps
// must not be empty.
void FrequencyResponse(std::span<const f80> taps, std::span<const f80> freqs, std::span<f80> re, std::span<f80> im,
                       const Evaluation& evaluation = {});

}  // namespace kit
