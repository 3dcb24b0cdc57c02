#include "qtview/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "qtview/settings.h"

namespace qtview {
namespace {

constexpr char kCoreContext[] = "CoreText";

std::atomic<Language> current{Language::Japanese};

struct Installed {
  std::unique_ptr<QTranslator> ours;
  std::unique_ptr<QTranslator> qt;
};

Installed& Translators() {
  static Installed installed;
  return installed;
}

// A catalogue entry with pieces: its source as an anchored expression, each
// %N a lazy group, and the numbers in the order they stand.
struct Pattern {
  const char* source;
  QRegularExpression expression;
  std::vector<int> numbers;
  qsizetype literal = 0;  // the length of its fixed text; longer ones are tried first
};

const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = [] {
    std::vector<Pattern> list;
    static const QRegularExpression marker(QStringLiteral("%(\\d)"));
    for (const char* source : CoreTextCatalogue()) {
      const QString text = QString::fromUtf8(source);
      if (!text.contains(marker)) continue;
      Pattern p{source, {}, {}, 0};
      QString expression = QStringLiteral("^");
      qsizetype at = 0;
      for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString fixed = text.mid(at, m.capturedStart() - at);
        expression += QRegularExpression::escape(fixed) + QStringLiteral("(.+?)");
        p.literal += fixed.size();
        p.numbers.push_back(m.captured(1).toInt());
        at = m.capturedEnd();
      }
      expression += QRegularExpression::escape(text.mid(at)) + QStringLiteral("$");
      p.literal += text.size() - at;
      p.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
      // Compiled now: the pictures' texts are translated on worker threads.
      p.expression.optimize();
      list.push_back(std::move(p));
    }
    std::stable_sort(list.begin(), list.end(), [](const Pattern& a, const Pattern& b) { return a.literal > b.literal; });
    return list;
  }();
  return patterns;
}

QString Translate(const QString& text, int depth) {
  if (text.isEmpty()) return text;
  const QByteArray utf8 = text.toUtf8();
  const QString exact = QCoreApplication::translate(kCoreContext, utf8.constData());
  if (exact != text) return exact;
  if (depth > 4) return text;
  for (const Pattern& p : Patterns()) {
    const auto m = p.expression.match(text);
    if (!m.hasMatch()) continue;
    // A text already in the language comes back as it is, but its pieces
    // still get their own translation.
    QString result = QCoreApplication::translate(kCoreContext, p.source);
    for (std::size_t i = 0; i < p.numbers.size(); ++i) {
      const QString piece = Translate(m.captured(static_cast<int>(i) + 1), depth + 1);
      result.replace(QStringLiteral("%") + QString::number(p.numbers[i]), piece);
    }
    return result;
  }
  return text;
}

}  // namespace

Language StartLanguage(const std::optional<std::string>& option, bool useRemembered) {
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
  for (auto* t : {installed.ours.get(), installed.qt.get()})
    if (t) QCoreApplication::removeTranslator(t);
  installed.ours = std::make_unique<QTranslator>();
  installed.qt = std::make_unique<QTranslator>();
  const QString code = QString::fromStdString(LanguageCode(language));
  if (installed.ours->load(QStringLiteral(":/i18n/firpair_") + code + QStringLiteral(".qm")))
    QCoreApplication::installTranslator(installed.ours.get());
  // Qt's own texts (the buttons of message boxes, the file dialogs).
  if (installed.qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(installed.qt.get());
  current.store(language);
}

Language CurrentLanguage() { return current.load(); }

QString MessageText(const common::Message& message) {
  return QString::fromStdString(common::Render(message, CurrentLanguage()));
}

QString ErrorText(const std::exception& e) {
  if (dynamic_cast<const common::MessageError*>(&e)) return QString::fromStdString(common::Describe(e, CurrentLanguage()));
  return CoreText(e.what());
}

QString CoreText(const std::string& text) { return Translate(QString::fromStdString(text), 0); }

std::string CoreTextStd(const std::string& text) { return CoreText(text).toStdString(); }

}  // namespace qtview
