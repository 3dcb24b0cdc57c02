// Which of the three flat-response designs a run makes.
#pragma once

namespace flatdesign {

enum class Variant {
  TarnwellZero,     // odd order, zero phase, low-pass-like
  TarnwellShift90,  // odd order, 90 degrees, high-pass-like
  Bracklow,         // order a multiple of 4, 90 degrees, band-pass
};

inline bool IsShift90(Variant v) { return v != Variant::TarnwellZero; }

}  // namespace flatdesign
