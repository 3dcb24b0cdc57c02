// The texts that the Qt-free parts put on the screen or print, listed for
// Qt Linguist (context "CoreText"; see language.h). Texts already in English
// get their Japanese in firpair_ja.ts, Japanese ones their English in
// firpair_en.ts; each file keeps a text that is already in its language as
// it is. %1, %2, ... stand for pieces that are translated on their own
// (numbers, names, or other entries).
#include <QtGlobal>

#include "qtview/language.h"

namespace qtview {

const std::vector<const char*>& CoreTextCatalogue() {
  static const std::vector<const char*> catalogue = {
      // The window's own messages.
      QT_TRANSLATE_NOOP("CoreText", "No coefficients yet: design first."),
      QT_TRANSLATE_NOOP("CoreText", "Exported: %1"),
      // The quantiser's word length, refused (a batch option, the windows' field).
      QT_TRANSLATE_NOOP("CoreText", "--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)"),
      QT_TRANSLATE_NOOP("CoreText", "--quantize: BITS must be 2 to 64 and FRAC 0 to 126"),
      QT_TRANSLATE_NOOP("CoreText", "Up to %1 designs are compared at once: remove one first (File > Remove compared design)."),
      // What the programs say about themselves (About, --help).
      QT_TRANSLATE_NOOP("CoreText", "Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), "
                                    "writing monitor.txt and k-su.efc."),
      QT_TRANSLATE_NOOP("CoreText", "Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass "
                                    "FIR filter, writing monitor.txt and k-su.efc."),
      QT_TRANSLATE_NOOP("CoreText", "Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc."),
      QT_TRANSLATE_NOOP("CoreText", "phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, "
                                    "mixed by an angle"),
  };
  return catalogue;
}

}  // namespace qtview
