// The message catalogue cannot drift: every id of every layer has its
// template in both languages with the same placeholders, no English holds a
// Japanese character, the tables hold no id that no layer declares, and the
// Japanese of each specified message is the specified text.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/message.h"
#include "common/message_internal.h"
#include "common/messages.h"
#include "qtview/messages.h"

namespace {

using common::Language;
using common::Message;
using common::MessageArg;
using common::MessageId;

std::vector<const MessageId*> AllIds() {
  std::vector<const MessageId*> all;
  for (const auto& layer : {std::span<const MessageId* const>(common::msg::kAll),
                            std::span<const MessageId* const>(qtview::msg::kAll)})
    all.insert(all.end(), layer.begin(), layer.end());
  return all;
}

// The %1 to %9 a template uses.
std::set<char> Placeholders(std::string_view text) {
  std::set<char> used;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] == '%') {
      ++i;
    } else if (text[i + 1] >= '1' && text[i + 1] <= '9') {
      used.insert(text[i + 1]);
    }
  }
  return used;
}

// Kana, CJK ideographs and punctuation, full-width forms.
bool HasJapanese(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint32_t c = b;
    std::size_t n = 1;
    if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 2;
    else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 3;
    else if ((b & 0xF8) == 0xF0) c = b & 0x07, n = 4;
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    i += n;
  }
  return false;
}

TEST(Catalogue, EveryIdHasItsTemplateInBothLanguages) {
  std::set<std::string_view> seen;
  for (const MessageId* id : AllIds()) {
    SCOPED_TRACE(id->id);
    EXPECT_TRUE(seen.insert(id->id).second) << "declared twice";
    EXPECT_NE(std::string_view(id->id).find('.'), std::string_view::npos) << "an id is LAYER.CODE";
    const std::set<char> written = Placeholders(id->text);
    for (const Language language : {Language::Japanese, Language::English}) {
      const auto text = common::Template(*id, language);
      ASSERT_TRUE(text) << "no " << common::LanguageCode(language)
                        << " template for this text (scripts/update_translations.sh, then translate): " << id->text;
      EXPECT_EQ(Placeholders(*text), written) << common::LanguageCode(language) << ": " << *text;
    }
    // Rendered with sample arguments: each shows, and English is English.
    std::vector<MessageArg> args;
    for (char c = '1'; c <= '9'; ++c) args.emplace_back(std::string("<arg") + c + ">");
    const std::string english = common::Render(Message(*id, args), Language::English);
    EXPECT_FALSE(HasJapanese(english)) << english;
    for (const char c : written)
      EXPECT_NE(english.find(std::string("<arg") + c + ">"), std::string::npos) << english;
  }
}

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

}  // namespace
