/*
 * Turns messages held as an id and arguments into finished text, in a chosen language or as the
 * program wrote them. Both Render overloads and RenderAsWritten go through RenderIn, which picks a
 * template, words the arguments and hands both to FillTemplate. Template finds a translation
 * through an index kept per language, and Describe takes the same path for an exception that
 * carries a message.
 */
#include "common/message.h"

#include <mutex>
#include <unordered_map>

#include "common/message_internal.h"
#include "common/quoted.h"

namespace common {
namespace {

using internal::CatalogueEntry;

// id -> entry of one language's table, made on first use (the pictures are
// painted on worker threads: a function-local static is built once).
const std::unordered_map<std::string_view, const CatalogueEntry*>& Index(Language language) {
  const auto build = [](std::span<const CatalogueEntry> table) {
    std::unordered_map<std::string_view, const CatalogueEntry*> index;
    // The keys are views of the table's own ids and the values point into the table, so its
    // entries must stay in place as long as these statics live. With a repeated id, emplace keeps
    // the first entry.
    for (const CatalogueEntry& e : table) index.emplace(e.id, &e);
    return index;
  };
  static const auto japanese = build(internal::CatalogueTable(Language::Japanese));
  static const auto english = build(internal::CatalogueTable(Language::English));
  return language == Language::English ? english : japanese;
}

std::string RenderIn(const Message& message, std::optional<Language> language) {
  std::string_view text = message.id().text;
  if (language) {
    if (const auto t = Template(message.id(), *language)) text = *t;
  }
  std::vector<std::string> args;
  args.reserve(message.args().size());
  for (const MessageArg& a : message.args()) {
    switch (a.kind()) {
      case MessageArg::Kind::Plain: args.push_back(a.text()); break;
      case MessageArg::Kind::Typed: args.push_back(QuotedForMessage(a.text(), a.quote())); break;
      // The language is passed down, none included, so inner and outer text match. The recursion
      // ends because a nested message is a const copy made before its holder and cannot contain
      // it.
      case MessageArg::Kind::Nested: args.push_back(RenderIn(*a.nested(), language)); break;
    }
  }
  return FillTemplate(text, args);
}

}  // namespace

std::optional<Language> ParseLanguage(std::string_view text) {
  const std::string_view code = text.substr(0, 2);
  // Two letters count only when the text ends there or a separator follows: "en_GB" passes, "eng"
  // does not.
  const bool whole = text.size() == 2 || (text.size() > 2 && (text[2] == '_' || text[2] == '-' || text[2] == '.'));
  if (code == "ja" && whole) return Language::Japanese;
  if (code == "en" && whole) return Language::English;
  return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

std::string_view MessageId::Code() const {
  const std::string_view whole = id;
  const auto dot = whole.find('.');
  if (dot == std::string_view::npos) return whole;
  const std::string_view code = whole.substr(dot + 1);
  // Without a second dot, find gives npos and substr keeps the rest: "flat.order-odd" yields
  // "order-odd".
  return code.substr(0, code.find('.'));
}

MessageArg::MessageArg(std::string text) : text_(std::move(text)) {}

MessageArg::MessageArg(const Message& message)
    : kind_(Kind::Nested), nested_(std::make_shared<const Message>(message)) {}

MessageArg MessageArg::Typed(std::string text, char quote) {
  MessageArg arg(std::move(text));
  arg.kind_ = Kind::Typed;
  arg.quote_ = quote;
  return arg;
}

std::optional<std::string_view> Template(const MessageId& id, Language language) {
  const auto& index = Index(language);
  const auto it = index.find(id.id);
  // A translation of another source text is one of an earlier wording.
  if (it == index.end() || std::string_view(it->second->source) != id.text) return std::nullopt;
  return std::string_view(it->second->translation);
}

std::string FillTemplate(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      // %3 with two arguments fails the range test, so the percent sign is copied below and the 3
      // on the next turn. Only one digit is read: %12 is argument 1 followed by a 2.
      if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
        out += args[static_cast<std::size_t>(next - '1')];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Render(const Message& message, Language language) { return RenderIn(message, language); }

std::string RenderAsWritten(const Message& message) { return RenderIn(message, std::nullopt); }

std::string Render(const Message& message, std::optional<Language> language) { return RenderIn(message, language); }

std::string Describe(const std::exception& e, std::optional<Language> language) {
  if (const auto* m = dynamic_cast<const MessageError*>(&e)) return Render(m->message(), language);
  return e.what();
}

}  // namespace common
