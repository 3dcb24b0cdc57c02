/*
 * Picks the start language, swaps the application's Qt translators and words catalogue messages
 * and exceptions. InstallLanguage keeps the translators and the current language in step;
 * MessageText and ErrorText read that language at each call, so text already produced keeps its
 * old wording.
 */
#include "qtview/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "qtview/settings.h"

namespace qtview {
namespace {

std::atomic<Language> current{Language::Japanese};

struct Installed {
  std::unique_ptr<QTranslator> ours;
  std::unique_ptr<QTranslator> qt;
};

Installed& Translators() {
  static Installed installed;
  return installed;
}

}  // namespace

Language StartLanguage(const std::optional<std::string>& option, bool useRemembered) {
  // A value that ParseLanguage rejects does not end the search: with an unknown option and
  // FIRPAIR_LANG naming a language, the variable decides.
  if (option) {
    if (const auto l = ParseLanguage(*option)) return *l;
  }
  if (const char* env = std::getenv("FIRPAIR_LANG")) {
    if (const auto l = ParseLanguage(env)) return *l;
  }
  if (useRemembered) {
    if (const auto l = ParseLanguage(ProgramSettings().value(kLanguageKey).toString().toStdString())) return *l;
  }
  return Language::Japanese;
}

void InstallLanguage(Language language) {
  Installed& installed = Translators();
  // Both pointers are null on the first call, hence the test.
  for (auto* t : {installed.ours.get(), installed.qt.get()})
    if (t) QCoreApplication::removeTranslator(t);
  installed.ours = std::make_unique<QTranslator>();
  installed.qt = std::make_unique<QTranslator>();
  const QString code = QString::fromStdString(LanguageCode(language));
  // A failed load is tolerated: that translator stays uninstalled, and tr() falls back to its
  // source text.
  if (installed.ours->load(QStringLiteral(":/i18n/firpair_") + code + QStringLiteral(".qm")))
    QCoreApplication::installTranslator(installed.ours.get());
  // Qt's own texts (the buttons of message boxes, the file dialogs).
  if (installed.qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(installed.qt.get());
  // Stored last, so CurrentLanguage() names the previous language until both translators are
  // swapped.
  current.store(language);
}

Language CurrentLanguage() { return current.load(); }

QString MessageText(const common::Message& message) {
  return QString::fromStdString(common::Render(message, CurrentLanguage()));
}

QString ErrorText(const std::exception& e) {
  return QString::fromStdString(common::Describe(e, CurrentLanguage()));
}

}  // namespace qtview
