// A band of frequencies: the passband a design levels, the band a
// measurement reads. The ground holds it so that the design cores and the
// filter kit speak of one type.
#pragma once

#include "common/extended.h"

namespace common {

// A frequency interval in fs units, 0 <= low <= high <= 0.5.
struct Passband {
  f80 low = 0;
  f80 high = 0.5L;
};

}  // namespace common
