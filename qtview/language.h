// The language of a program's texts: Japanese (the default, the forms as
// they were written) or English, chosen by --lang, FIRPAIR_LANG or View >
// Language (remembered in the settings file).
//
// Texts of our own Qt code are marked for Qt Linguist (tr(), written in
// English and translated to Japanese in i18n/firpair_ja.ts). Texts that the
// Qt-free parts produce (the forms' captions, items and memo lines, their
// messages, the designers' progress and figures, the pictures' titles) are
// catalogue messages (common/message.h), worded here by MessageText in the
// current language. The options' help is the option table's
// (qtview/options.h).
#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "common/message.h"

namespace qtview {

using common::Language;
using common::LanguageCode;
using common::ParseLanguage;

// The language to start in: --lang when given, else FIRPAIR_LANG when set to
// a language, else the remembered choice (windows only), else Japanese.
Language StartLanguage(const std::optional<std::string>& option, bool useRemembered);

// Installs the translators of that language (ours and Qt's own dialogs)
// into the running application, replacing those of the previous one.
void InstallLanguage(Language language);
Language CurrentLanguage();

// A message, and the words of an exception (its message when it carries
// one), in the current language.
QString MessageText(const common::Message& message);
QString ErrorText(const std::exception& e);

}  // namespace qtview
