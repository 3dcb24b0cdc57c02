// The clean-up step of the derivation on its own, for the derivation's tests.
// Not for other modules.
#pragma once

#include <span>

#include "flatdesign/derivation.h"

namespace flatdesign {

// Tiny negative residues of the transform (above -5e-19) become exact zeros;
// positive ones and larger negative values stay.
void CleanUpCoefficients(std::span<f80> cosineCoef);

}  // namespace flatdesign
