// The texts that the Qt-free parts put on the screen or print, listed for
// Qt Linguist (context "CoreText"; see language.h). Texts already in English
// get their Japanese in firpair_ja.ts, Japanese ones their English in
// firpair_en.ts; each file keeps a text that is already in its language as
// it is. %1, %2, ... stand for pieces that are translated on their own
// (numbers, names, or other entries).
#include <QtGlobal>

#include "qtview/language.h"

namespace qtview {

// QT_TRANSLATE_NOOP yields its second argument unchanged, so the list holds source texts and
// translates nothing itself; the macro is there for lupdate, which finds the literals by scanning
// the source. Qt looks a translation up by context and exact source text, so full-width letters
// and digits, ideographic spaces and double spaces all count. An entry must match the text the
// program produces character for character, or the lookup misses and the source text is shown. The
// context has to stay a plain literal in every entry, because lupdate cannot evaluate a variable
// or constant.
const std::vector<const char*>& CoreTextCatalogue() {
  // Built once, on the first call, and the initialisation is thread-safe; the pointers refer to
  // string literals, which last as long as the program. Adjacent literals join into one entry, so
  // the space closing the first half of a split text belongs to the key. Numbered places may move
  // in a translation: "option %1 needs a value %2" with --order and TEXT reads "option --order
  // needs a value TEXT". Limits are written out as text: the order range 3 to 499 stands in a memo
  // line, a refusal message and an option's help, so a changed limit means changing all three and
  // their translations.
  static const std::vector<const char*> catalogue = {
      // Window titles of the forms.
      QT_TRANSLATE_NOOP("CoreText", "Tarnwell  奇数次平坦特性フィルタ係数設計ツール"),
      QT_TRANSLATE_NOOP("CoreText", "Bracklow  偶数次９０度移相平坦特性フィルタ係数設計ツール"),
      QT_TRANSLATE_NOOP("CoreText", "Quenmoor 　ＰＰＦフィルタ係数設計ツール"),
      QT_TRANSLATE_NOOP("CoreText", "Drevanta 可変位相シフタ シミュレータ"),
      // Radio items.
      QT_TRANSLATE_NOOP("CoreText", "奇数次零位相特性　　（ＬＰＦ的）"),
      QT_TRANSLATE_NOOP("CoreText", "奇数次９０度移相特性（ＨＰＦ的）"),
      QT_TRANSLATE_NOOP("CoreText", "零位相特性"),
      QT_TRANSLATE_NOOP("CoreText", "９０度移相特性"),
      // The designers' memos (one entry a line) and the cycle line of a run.
      QT_TRANSLATE_NOOP("CoreText", "　　【注意事項】"),
      QT_TRANSLATE_NOOP("CoreText", "　ｏｒｄｅｒの設定範囲 ： ３～４９９"),
      QT_TRANSLATE_NOOP("CoreText", "　ｏｒｄｅｒの値は奇数として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "　ｏｒｄｅｒとｆｐａｓｓ（ｆｓ単位）の関係"),
      QT_TRANSLATE_NOOP("CoreText", "によっては、設計ができない場合"),
      QT_TRANSLATE_NOOP("CoreText", "があります（ダイアローグの表示"),
      QT_TRANSLATE_NOOP("CoreText", "に従って下さい）。"),
      QT_TRANSLATE_NOOP("CoreText", "　ｏｒｄｅｒの設定範囲 ： ８～１０００"),
      QT_TRANSLATE_NOOP("CoreText", "　ｏｒｄｅｒの値は４の倍数として下さ"),
      QT_TRANSLATE_NOOP("CoreText", "い。"),
      QT_TRANSLATE_NOOP("CoreText", "（設計中…）"),
      QT_TRANSLATE_NOOP("CoreText", "（中止しました）"),
      QT_TRANSLATE_NOOP("CoreText", "(fast: %1 exchanges)"),
      // The flat designers' messages.
      QT_TRANSLATE_NOOP("CoreText", "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "ｏｒｄｅｒの値は奇数として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "ｆｐａｓｓの値は正の実数（０を除く）として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。"),
      QT_TRANSLATE_NOOP("CoreText",
                        "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "ｆｐａｓｓ（ｆｓ）"),
      QT_TRANSLATE_NOOP("CoreText", "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。"),
      QT_TRANSLATE_NOOP("CoreText",
                        "ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "ｆｐａｓｓ１（ｆｓ）"),
      QT_TRANSLATE_NOOP("CoreText", "設計不能　：　%1ｏｒｄｅｒまたは%2の値を変えて下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "偏差が全て０となりました。"),
      QT_TRANSLATE_NOOP("CoreText", "%1回の繰り返しで収束しませんでした。"),
      QT_TRANSLATE_NOOP("CoreText", "設計収束範囲オーバー　：　ｏｒｄｅｒを%1以下にするか、%2を%3以上にして下さい"),
      QT_TRANSLATE_NOOP("CoreText", "設計収束範囲オーバー　：　ｏｒｄｅｒを%1以下にするか、%2を%3以下にして下さい"),
      QT_TRANSLATE_NOOP("CoreText", "設計収束範囲オーバー　：　%1を%2以上にして下さい"),
      QT_TRANSLATE_NOOP("CoreText", "設計収束範囲オーバー　：　%1を%2以下にして下さい"),
      // Quenmoor's messages.
      QT_TRANSLATE_NOOP("CoreText", "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "orderを1以上にして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "fsampleを0より大きい値にして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "orderを2000以下にして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "fcenter(fs単位)を0～0.5の範囲として下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "alphaが大きすぎます。alphaの値を小さくして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "この設定では係数が有限の値になりません。fcenter,fsample,alphaの値を見直して下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。"),
      QT_TRANSLATE_NOOP("CoreText", "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。"),
      QT_TRANSLATE_NOOP("CoreText",
                        "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。"),
      // Texts in the pictures.
      QT_TRANSLATE_NOOP("CoreText", "注).赤い点は収束中の中間データです。"),
      QT_TRANSLATE_NOOP("CoreText", "■フィルタ係数プロフィール"),
      QT_TRANSLATE_NOOP("CoreText", "■周波数特性（ゲイン軸：リニア）"),
      QT_TRANSLATE_NOOP("CoreText", "■周波数特性（ゲイン軸：ログ）"),
      // Conversion and file errors.
      QT_TRANSLATE_NOOP("CoreText", "%1 is not a valid integer value"),
      QT_TRANSLATE_NOOP("CoreText", "%1 is not a valid integer value (outside -2147483648 to 2147483647)"),
      QT_TRANSLATE_NOOP("CoreText", "%1 is not a valid floating point value"),
      QT_TRANSLATE_NOOP("CoreText", "%1 is not a valid floating point value (out of range)"),
      QT_TRANSLATE_NOOP("CoreText", "Cannot write file %1: %2"),
      QT_TRANSLATE_NOOP("CoreText", "Cannot read file %1: %2"),
      QT_TRANSLATE_NOOP("CoreText", "Cannot open file %1: %2"),
      QT_TRANSLATE_NOOP("CoreText", "Cannot write picture file %1 (%2)"),
      QT_TRANSLATE_NOOP("CoreText", "Cannot change to the folder %1"),
      // A failure after files were written says which (common::WrittenNote).
      QT_TRANSLATE_NOOP("CoreText", "%1; %2 was written"),
      QT_TRANSLATE_NOOP("CoreText", "%1; %2 were written"),
      // The window's own messages.
      QT_TRANSLATE_NOOP("CoreText", "No coefficients yet: design first."),
      QT_TRANSLATE_NOOP("CoreText", "Exported: %1"),
      QT_TRANSLATE_NOOP("CoreText", "Another run is writing into this folder; try again when it has finished."),
      // The quantiser's word length, refused (a batch option, the windows' field).
      QT_TRANSLATE_NOOP("CoreText", "--quantize %1: %2 must be a whole number from %3 to %4 (BITS or BITS:FRAC)"),
      QT_TRANSLATE_NOOP("CoreText", "--quantize: BITS must be 2 to 64 and FRAC 0 to 126"),
      QT_TRANSLATE_NOOP("CoreText", "Up to %1 designs are compared at once: remove one first (File > Remove compared design)."),
      // Usage errors of a batch run.
      QT_TRANSLATE_NOOP("CoreText", "unknown option %1 (see %2 --help)"),
      QT_TRANSLATE_NOOP("CoreText", "option %1 takes no value"),
      QT_TRANSLATE_NOOP("CoreText", "option %1 needs a value %2"),
      QT_TRANSLATE_NOOP("CoreText", "no analysis for this program"),
      // The designers' progress and figures (the status bar).
      QT_TRANSLATE_NOOP("CoreText", "cycle 0, initial reference set"),
      QT_TRANSLATE_NOOP("CoreText", "cycle %1, deviation spread %2"),
      QT_TRANSLATE_NOOP("CoreText", "ripple %1, stop gain of the internal response %2 dB, pass ripple %3 dB, %4 cycles"),
      QT_TRANSLATE_NOOP("CoreText", "designed fcenter(fs) : %1  %2"),
      QT_TRANSLATE_NOOP("CoreText", "designed fcenter(fs) : %1"),
      // What the programs say about themselves (About, --help).
      QT_TRANSLATE_NOOP("CoreText", "filter order (a multiple of 4, 8 to 1000; default 36)"),
      QT_TRANSLATE_NOOP("CoreText", "lower passband edge, in the units of fsample (default 0.05)"),
      QT_TRANSLATE_NOOP("CoreText", "sampling frequency (default 1)"),
      QT_TRANSLATE_NOOP("CoreText", "uncheck deleteSideEndCoef: keep the two zero end taps"),
      QT_TRANSLATE_NOOP("CoreText", "filter order (odd, 3 to 499; default 39)"),
      QT_TRANSLATE_NOOP("CoreText", "passband edge, in the units of fsample (default 0.45)"),
      QT_TRANSLATE_NOOP("CoreText", "select the 90-degree type (the edge is not mirrored)"),
      QT_TRANSLATE_NOOP("CoreText", "filter order, 1 to 2000 (default 60)"),
      QT_TRANSLATE_NOOP("CoreText", "centre frequency, in the unit of fsample (default 0.25)"),
      QT_TRANSLATE_NOOP("CoreText", "Kaiser window parameter (default 7.000)"),
      QT_TRANSLATE_NOOP("CoreText", "the 90-degree phase-shifting type instead of zero phase"),
      QT_TRANSLATE_NOOP("CoreText", "write i, input, u, v, m of the last redraw's 301 steps"),
      QT_TRANSLATE_NOOP("CoreText", "save the picture as PNG after the run"),
      // The export options (--help).
      QT_TRANSLATE_NOOP("CoreText", "after a completed design, write the full-length taps as txt, csv, json, h, coe or "
                                    "mif (coe and mif need --quantize); repeatable"),
      QT_TRANSLATE_NOOP("CoreText", "export BITS-bit integers scaled by 2^FRAC (BITS 2-64, FRAC 0-126; without FRAC the "
                                    "largest that fits)"),
      QT_TRANSLATE_NOOP("CoreText", "the header's array name (default %1)"),
      QT_TRANSLATE_NOOP("CoreText", "also write the full-length taps; FORMAT txt, csv, json, h, coe or mif (repeatable)"),
      QT_TRANSLATE_NOOP("CoreText", "exports hold BITS-bit integers, tap * 2^FRAC (BITS 2..64, FRAC 0..126)"),
      QT_TRANSLATE_NOOP("CoreText", "array name in an h export (default %1)"),
      QT_TRANSLATE_NOOP("CoreText", "write the built-in pair (u and v, 70 taps each) as txt, csv, json or h; repeatable"),
      QT_TRANSLATE_NOOP("CoreText", "export the taps as BITS-bit integers scaled by 2^FRAC (2-64, 0-126)"),
      QT_TRANSLATE_NOOP("CoreText", "the header's array prefix (default %1)"),
      QT_TRANSLATE_NOOP("CoreText", "Designs an odd-order equiripple-flat FIR filter (zero phase or 90 degrees), "
                                    "writing monitor.txt and k-su.efc."),
      QT_TRANSLATE_NOOP("CoreText", "Designs an even-order (multiple of 4) 90-degree equiripple-flat band-pass "
                                    "FIR filter, writing monitor.txt and k-su.efc."),
      QT_TRANSLATE_NOOP("CoreText", "Kaiser-window PPF coefficients shifted to a centre frequency; writes k-su.efc."),
      QT_TRANSLATE_NOOP("CoreText", "phase shifter simulator: a test wave through a zero-phase / 90-degree FIR pair, "
                                    "mixed by an angle"),
  };
  // Every call hands out the same vector by const reference, so nothing is copied and a caller may
  // keep the reference until static objects are destroyed at exit. The elements are C string
  // pointers: comparing two of them with == compares addresses, so a search for a text has to
  // compare contents. The bytes are in the compiler's execution character set, which must be UTF-8
  // for the Japanese entries to match, since Qt reads source texts as UTF-8. Memo sentences that
  // run over several lines are separate entries, such as the one holding only the end of a word,
  // so each line is looked up alone.
  return catalogue;
}

}  // namespace qtview
