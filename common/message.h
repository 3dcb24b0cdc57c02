// Messages as data: an id with its arguments, worded only when it is shown.
//
// Each layer declares the messages it raises in its own messages.h, with
// FIR_MESSAGE(id, template): the id ("flat.order-odd": the layer, a dot and
// the stable code that Python shows) and the template as the program was
// written (the Japanese of the forms, or the English of the platform's
// errors), %1 to %9 standing for the arguments. The other language lives in
// Qt Linguist's files, i18n/firpair_ja.ts and i18n/firpair_en.ts, one
// context per id; the build turns both into the tables this renderer reads,
// so the window, batch mode, the pictures and the Python module word a
// message alike, with or without Qt.
//
// An argument is put in as it is, in one pass: a %2 inside a typed text or a
// file name is never read as a placeholder.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class Language { Japanese, English };

// "ja" or "en" (also "ja_JP.UTF-8", "en_GB" and the like); nothing else.
std::optional<Language> ParseLanguage(std::string_view text);
const char* LanguageCode(Language language);  // "ja", "en"

// A catalogue entry. Declare one with FIR_MESSAGE in the layer's messages.h
// (lupdate reads FIR_MESSAGE as QT_TRANSLATE_NOOP: context id, source text).
struct MessageId {
  const char* id;
  const char* text;  // the template as written
  // The code after the layer's prefix ("order-odd" of "flat.order-odd"); a
  // third part tells messages of one code apart ("convergence-range" of
  // "flat.convergence-range.at-most").
  std::string_view Code() const;
};

#define FIR_MESSAGE(id, text) ::common::MessageId{id, text}

class Message;

// One argument: a text of the program's own (a number, a name, a format) put
// in as it is, a text the user typed or named (a file) quoted as
// QuotedForMessage does, or another message worded in the same language.
class MessageArg {
 public:
  MessageArg(std::string text);  // NOLINT: a plain text converts
  MessageArg(const char* text) : MessageArg(std::string(text)) {}  // NOLINT
  MessageArg(const Message& message);  // NOLINT
  static MessageArg Typed(std::string text, char quote = '\'');

  enum class Kind { Plain, Typed, Nested };
  Kind kind() const { return kind_; }
  // Plain and Typed: the text as given (unquoted).
  const std::string& text() const { return text_; }
  char quote() const { return quote_; }
  const Message* nested() const { return nested_.get(); }

 private:
  Kind kind_ = Kind::Plain;
  std::string text_;
  char quote_ = '\'';
  std::shared_ptr<const Message> nested_;
};

class Message {
 public:
  Message(const MessageId& id, std::vector<MessageArg> args = {}) : id_(&id), args_(std::move(args)) {}  // NOLINT

  const MessageId& id() const { return *id_; }
  const std::vector<MessageArg>& args() const { return args_; }

 private:
  const MessageId* id_;
  std::vector<MessageArg> args_;
};

// The message in `language`; a template the catalogue lacks in that language
// is worded as written (the catalogue test fails for it).
std::string Render(const Message& message, Language language);
// As written: the output of a batch run without --lang, exactly as before
// the languages came (the forms' Japanese, the platform's English).
std::string RenderAsWritten(const Message& message);
// Either of the two: a language, or none for as written.
std::string Render(const Message& message, std::optional<Language> language);

// The template of `id` in `language`, or none when the catalogue lacks it.
std::optional<std::string_view> Template(const MessageId& id, Language language);

// Fills %1 to %9 of `text` with `args`, in one pass; "%%" is a percent sign.
// A placeholder without an argument stays as it is.
std::string FillTemplate(std::string_view text, const std::vector<std::string>& args);

// An error that carries its message: what() is the message as written.
class MessageError : public std::runtime_error {
 public:
  explicit MessageError(Message message)
      : std::runtime_error(RenderAsWritten(message)), message_(std::move(message)) {}
  const Message& message() const { return message_; }

 private:
  Message message_;
};

// The words of any exception: its message in `language` when it carries one,
// else what() as it is.
std::string Describe(const std::exception& e, std::optional<Language> language);

}  // namespace common
