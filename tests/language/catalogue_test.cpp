// The message catalogue cannot drift: every id of every layer has its
// template in both languages with the same placeholders, no English holds a
// Japanese character, the tables hold no id that no layer declares, and the
// Japanese of each of the programs' own messages is the text they have
// always shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/message.h"
#include "common/message_internal.h"
#include "common/messages.h"
#include "flatdesign/messages.h"
#include "kit/messages.h"
#include "ppfdesign/messages.h"
#include "qtview/messages.h"
#include "shiftersim/messages.h"

namespace {

using common::Language;
using common::Message;
using common::MessageArg;
using common::MessageId;

// Joins the six layers' kAll lists in the order written. Nothing is removed on the way, so an id
// listed twice reaches the duplicate check of the first test. A new layer has to be added here, or
// its templates go unchecked and its table entries are reported as undeclared.
std::vector<const MessageId*> AllIds() {
  std::vector<const MessageId*> all;
  // The explicit spans give the braced list one element type, which it needs even when the lists
  // are arrays of different lengths.
  for (const auto& layer : {std::span<const MessageId* const>(common::msg::kAll),
                            std::span<const MessageId* const>(kit::msg::kAll),
                            std::span<const MessageId* const>(qtview::msg::kAll),
                            std::span<const MessageId* const>(flatdesign::msg::kAll),
                            std::span<const MessageId* const>(ppfdesign::msg::kAll),
                            std::span<const MessageId* const>(shiftersim::msg::kAll)})
    all.insert(all.end(), layer.begin(), layer.end());
  return all;
}

// The %1 to %9 a template uses.
std::set<char> Placeholders(std::string_view text) {
  // A set drops order and repetition, so a translation may move or repeat its placeholders: "%2 %1
  // %1" and "%1 %2" compare equal.
  std::set<char> used;
  // Written as i + 1 < size() because size() - 1 would wrap around on an empty text. A single % at
  // the very end is passed over.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] == '%') {
      // Steps over the second % of an escaped pair, so in "%%1" the digit is plain text and not
      // placeholder 1.
      ++i;
    } else if (text[i + 1] >= '1' && text[i + 1] <= '9') {
      used.insert(text[i + 1]);
    }
  }
  return used;
}

// Kana, CJK ideographs and punctuation, full-width forms.
bool HasJapanese(std::string_view text) {
  // The loop has no step of its own; i moves on by the length of the sequence just decoded.
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, so that a byte above 0x7F is not sign-extended when it is widened into c.
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint32_t c = b;
    std::size_t n = 1;
    // The lead byte of a UTF-8 sequence gives its length, and the mask keeps its payload bits. Any
    // other byte stays a character of one byte, so i always advances.
    if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 2;
    else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 3;
    else if ((b & 0xF8) == 0xF0) c = b & 0x07, n = 4;
    // Each further byte adds six bits: E3 81 82 starts as 3, becomes 0xC1 and then 0x3042, which
    // is in the first range below. The bound on i + k keeps a sequence cut off at the end from
    // reading past the text.
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    // Code points from 0x3100 to 0x33FF, and those above 0xFFFF, do not count as Japanese here.
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    i += n;
  }
  return false;
}

// The placeholders of the text declared with the id are the reference for both languages, so a
// translation that loses or adds one fails even though it has a template.
TEST(Catalogue, EveryIdHasItsTemplateInBothLanguages) {
  std::set<std::string_view> seen;
  for (const MessageId* id : AllIds()) {
    SCOPED_TRACE(id->id);
    // insert() reports false in second when the same id string came earlier, in whichever layer.
    EXPECT_TRUE(seen.insert(id->id).second) << "declared twice";
    EXPECT_NE(std::string_view(id->id).find('.'), std::string_view::npos) << "an id is LAYER.CODE";
    const std::set<char> written = Placeholders(id->text);
    for (const Language language : {Language::Japanese, Language::English}) {
      // The assertion leaves the whole test at the first missing template, because the lines after
      // it dereference text. Later ids are then not checked in that run.
      const auto text = common::Template(*id, language);
      ASSERT_TRUE(text) << "no " << common::LanguageCode(language)
                        << " template for this text (scripts/update_translations.sh, then translate): " << id->text;
      EXPECT_EQ(Placeholders(*text), written) << common::LanguageCode(language) << ": " << *text;
    }
    // Rendered with sample arguments: each shows, and English is English.
    std::vector<MessageArg> args;
    // All nine arguments are supplied, whatever the template uses. The marks are plain ASCII, so a
    // Japanese character found in the result can only come from the template.
    for (char c = '1'; c <= '9'; ++c) args.emplace_back(std::string("<arg") + c + ">");
    const std::string english = common::Render(Message(*id, args), Language::English);
    EXPECT_FALSE(HasJapanese(english)) << english;
    for (const char c : written)
      EXPECT_NE(english.find(std::string("<arg") + c + ">"), std::string::npos) << english;
  }
}

// The reverse of the test above: that one goes from the declared ids to the tables, this one from
// the tables back to the ids. An entry left behind after its id was removed fails here.
TEST(Catalogue, TheTablesHoldOnlyDeclaredIds) {
  std::set<std::string_view> declared;
  for (const MessageId* id : AllIds()) declared.insert(id->id);
  for (const Language language : {Language::Japanese, Language::English}) {
    for (const auto& entry : common::internal::CatalogueTable(language)) {
      SCOPED_TRACE(entry.id);
      EXPECT_TRUE(declared.count(entry.id)) << "in i18n/firpair_" << common::LanguageCode(language)
                                            << ".ts but in no layer's list of messages (kAll)";
    }
  }
}

// The Japanese of every message the programs have always shown, word for
// word (composed messages with the arguments of their worked cases):
// a changed template fails here, and its English must follow it through
// Linguist before EveryIdHasItsTemplateInBothLanguages passes again.
TEST(Catalogue, TheJapaneseIsTheProgramsOwnText) {
  namespace f = flatdesign::msg;
  namespace p = ppfdesign::msg;
  // A message used as an argument of others; it is rendered in its place within the outer text.
  const Message fpassFs(f::kFpassFs);
  // Each row pairs a message, with its arguments already filled in, with the complete text
  // expected. The numbers are given by hand, so no design is run here.
  const struct {
    Message message;
    const char* japanese;
  } cases[] = {
      {Message(f::kTarnwellOrderRange), "ｏｒｄｅｒの値は３～４９９の範囲の整数として下さい。"},
      {Message(f::kTarnwellOrderForm), "ｏｒｄｅｒの値は奇数として下さい。"},
      {Message(f::kTarnwellFpass), "ｆｐａｓｓの値は正の実数（０を除く）として下さい。"},
      {Message(f::kFsample), "ｆｓａｍｐｌｅの値は正の実数（０を除く）として下さい。"},
      {Message(f::kTarnwellPassbandRange),
       "０＜ｆｐａｓｓ（ｆｓ）＜０．５となるようにｆｐａｓｓまたはｆｓａｍｐｌｅの値を加減して下さい。"},
      {Message(f::kBracklowOrderRange), "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。"},
      {Message(f::kBracklowOrderForm), "ｏｒｄｅｒの値は８～１０００の範囲の整数（４の倍数）として下さい。"},
      {Message(f::kBracklowFpass), "ｆｐａｓｓ１の値は正の実数（０を除く）として下さい。"},
      {Message(f::kBracklowPassbandRange),
       "ｆｐａｓｓ１（ｆｓ）が０．２５以下となるようにｆｐａｓｓ１またはｆｓａｍｐｌｅの値を加減して下さい。"},
      {Message(f::kConvergenceOrderAtMost, {"5", fpassFs, "0.119"}),
       "設計収束範囲オーバー　：　ｏｒｄｅｒを5以下にするか、ｆｐａｓｓ（ｆｓ）を0.119以下にして下さい"},
      {Message(f::kConvergenceOrderAtLeast, {"13", fpassFs, "0.381"}),
       "設計収束範囲オーバー　：　ｏｒｄｅｒを13以下にするか、ｆｐａｓｓ（ｆｓ）を0.381以上にして下さい"},
      {Message(f::kConvergenceAtLeast, {fpassFs, "0.043"}), "設計収束範囲オーバー　：　ｆｐａｓｓ（ｆｓ）を0.043以上にして下さい"},
      {Message(f::kConvergenceAtMost, {Message(f::kFpass1Fs), "0.2"}),
       "設計収束範囲オーバー　：　ｆｐａｓｓ１（ｆｓ）を0.2以下にして下さい"},
      {Message(p::kShape), "orderは正の整数、fcenter,fsample,alphaは正の実数として下さい。"},
      {Message(p::kOrderRange), "orderを2000以下にして下さい。"},
      {Message(p::kCentreRange), "fcenter(fs単位)を0～0.5の範囲として下さい。"},
      {Message(p::kZeroAtDc), "0fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0を超える値にして下さい。"},
      {Message(p::kZeroAtHalf), "0.5fsで応答が0となるタイプのフィルタです。fcenter(fs単位)を0.5未満の値にして下さい。"},
      {Message(p::kPeakHigh), "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を小さくして下さい。"},
      {Message(p::kPeakLow), "fcenterが設計可能範囲を超えています。fcenter(fs単位)の値を大きくして下さい。"},
      {Message(p::kDeviation), "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、設定値よりズレている可能性があります。"},
      {Message(p::kSlightDeviation),
       "設計された係数のｆｃｅｎｔｅｒ（ｆｓ単位）が、僅かに設定値よりズレている可能性があります。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.id().id);
    EXPECT_EQ(common::Render(c.message, Language::Japanese), c.japanese);
    // This call names no language, and still has to give the same text as the Japanese rendering
    // above.
    EXPECT_EQ(common::RenderAsWritten(c.message), c.japanese);
  }
}

// A message within a message is worded in the same language.
TEST(Catalogue, ComposedMessagesAreWordedInOneLanguage) {
  namespace f = flatdesign::msg;
  // Both arguments are messages themselves: the first gives the reason, the second names the
  // quantity to change. If the inner ones kept their declared wording, the English below would
  // contain Japanese.
  const Message allZero(f::kUnsettled, {Message(f::kAllZero), Message(f::kFpassFs)});
  EXPECT_EQ(common::RenderAsWritten(allZero),
            "設計不能　：　偏差が全て０となりました。ｏｒｄｅｒまたはｆｐａｓｓ（ｆｓ）の値を変えて下さい。");
  EXPECT_EQ(common::Render(allZero, Language::English), "Cannot design: Every deviation came out 0. Change order or fpass(fs).");
  // Nested one level deeper: "200" goes into the reason, and the reason into the outer text. The
  // number is plain text and stays the same in both languages.
  const Message notSettled(f::kUnsettled, {Message(f::kNotSettled, {"200"}), Message(f::kFpass1Fs)});
  EXPECT_EQ(common::Render(notSettled, Language::Japanese),
            "設計不能　：　200回の繰り返しで収束しませんでした。ｏｒｄｅｒまたはｆｐａｓｓ１（ｆｓ）の値を変えて下さい。");
  EXPECT_EQ(common::Render(notSettled, Language::English), "Cannot design: Not converged in 200 cycles. Change order or fpass1(fs).");
}

}  // namespace
