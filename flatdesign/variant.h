// The three flat-response designs and everything in which they differ: the
// order rule, the half width of the passband, the bounds shown back, the
// texts, the coefficient selection and the series the characteristic plot
// sums. Every stage asks this table instead of branching on the variant.
#pragma once

#include <string>

#include "common/coeffile.h"
#include "common/extended.h"
#include "common/message.h"
#include "common/band.h"

namespace flatdesign {

using common::f80;

enum class Variant {
  TarnwellZero,     // odd order, zero phase, low-pass-like
  TarnwellShift90,  // odd order, 90 degrees, high-pass-like
  Bracklow,         // order a multiple of 4, 90 degrees, band-pass
};

// The refusals of the checks, in the order of their priority.
struct RefusalTexts {
  const common::MessageId* orderRange;
  const common::MessageId* orderForm;
  const common::MessageId* fpassBad;
  const common::MessageId* fsampleBad;
  const common::MessageId* passbandRange;
  const common::MessageId* fpassName;  // in the composed and the run-stop messages
  bool boundAtLeast;  // the composed message asks for the edge at least (else at most) its bound
};

struct VariantRules {
  Variant variant;
  bool shift90;
  bool twoEdges;  // Bracklow: the passband has a lower and an upper edge
  int minOrder, maxOrder;
  const RefusalTexts* texts;
  // The passband hint reads prefix + bound + "(fs)".
  const char* passbandHintPrefix;
  common::CoefPhase phase;
  common::CoefCharacter character;
  // The characteristic plot sums coef x trig(multiple x theta): the multiple
  // of cosine coefficient c is c x multiplePerIndex.
  int multiplePerIndex;
};

const VariantRules& Rules(Variant variant);

// The order rule beside the range: odd (Tarnwell) or a multiple of 4.
bool OrderHasItsForm(Variant variant, int order);

// designN of an order (refused orders included: any int answers).
int DesignSize(Variant variant, int order);

// Half the passband width in fs units, from the passband edge in fs units.
f80 HalfWidth(Variant variant, f80 fpassFs);

// The passband bound shown back, from the convergence limit minHalfWidth.
f80 PassbandBound(Variant variant, f80 minHalfWidth);

// The order shown for the largest converging design size maxN.
long long ShownOrder(Variant variant, long long maxN);

bool PassbandOutOfRange(Variant variant, f80 fpassFs);

// The band where the filter's gain should be 1, in fs units: below the edge
// for the zero-phase type, above it for 90 degrees, between the edge and its
// mirror about fs/4 for Bracklow.
common::Passband PassbandOf(Variant variant, f80 fpassFs);

// The coefficient list of an order: its length and the order the file states.
int EntryCount(Variant variant, int order, bool deleteSideEndCoef);
int RecordOrder(Variant variant, int order, bool deleteSideEndCoef);

// Where entry i of the coefficient list comes from: cosine coefficient
// `index` times `sign` (exactly +1 or -1), or a zero by construction. The one
// place the selection and sign rule is written; the list, the plot's series
// and its plain formula all take it from here.
struct TapSource {
  bool structuralZero = false;
  int index = 0;
  f80 sign = 1;
};
TapSource EntrySource(Variant variant, int entry);

}  // namespace flatdesign
