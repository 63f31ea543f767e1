/*
 * Maps the program's language-file base names to QLocale values through a fixed table, and swaps
 * Qt's own translation catalogue in the running application for a given locale. localeOfLanguage
 * searches the table case-insensitively. installQtTranslations keeps at most one QTranslator in a
 * function-local static. It removes the old one on every call before deciding whether a new one
 * can be loaded, so a failed or English call leaves no stale catalogue behind. The locale returned
 * by the first function can be passed straight to the second.
 */
#include "LanguageLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace vela::translation {
namespace {

// One table row: the base name compared against a language file's name, and the three parts its
// QLocale is built from.
struct LanguageLocaleEntry {
    const char* baseName;
    QLocale::Language language;
    QLocale::Script script;
    QLocale::Territory territory;
};

// The twelve languages of the language window.
constexpr LanguageLocaleEntry kLocales[] = {
    {"US_English", QLocale::English, QLocale::LatinScript, QLocale::UnitedStates},
    {"UK_English", QLocale::English, QLocale::LatinScript, QLocale::UnitedKingdom},
    {"German", QLocale::German, QLocale::LatinScript, QLocale::Germany},
    {"Japanese", QLocale::Japanese, QLocale::JapaneseScript, QLocale::Japan},
    {"Simplified_Chinese", QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China},
    {"Traditional_Chinese", QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan},
    {"French", QLocale::French, QLocale::LatinScript, QLocale::France},
    {"Italian", QLocale::Italian, QLocale::LatinScript, QLocale::Italy},
    {"Canadian_French", QLocale::French, QLocale::LatinScript, QLocale::Canada},
    {"Dutch", QLocale::Dutch, QLocale::LatinScript, QLocale::Netherlands},
    {"Spanish", QLocale::Spanish, QLocale::LatinScript, QLocale::Spain},
    {"Swedish", QLocale::Swedish, QLocale::LatinScript, QLocale::Sweden},
};

// The one catalogue the application holds; replaced on every language change.
std::unique_ptr<QTranslator>& installedCatalogue()
{
    // A function-local static is created on first use and lives until exit; the unique_ptr owns
    // the translator for as long as it is installed.
    static std::unique_ptr<QTranslator> catalogue;
    return catalogue;
}

} // namespace

std::optional<QLocale> localeOfLanguage(const QString& baseName)
{
    for (const LanguageLocaleEntry& e : kLocales) {
        // Case-insensitive, so "german" and "GERMAN" both give German in Germany; the first
        // matching row wins.
        if (baseName.compare(QLatin1String(e.baseName), Qt::CaseInsensitive) == 0)
            return QLocale(e.language, e.script, e.territory);
    }
    return std::nullopt;
}

bool installQtTranslations(const QLocale& locale)
{
    std::unique_ptr<QTranslator>& current = installedCatalogue();
    // The old translator is uninstalled before it is deleted, so the application never holds a
    // pointer to a destroyed object.
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    // English needs no catalogue because Qt's texts are already English; without an application
    // instance there is nothing to install into.
    if (locale.language() == QLocale::English || !QCoreApplication::instance())
        return false;
    auto catalogue = std::make_unique<QTranslator>();
    // Qt builds candidate file names from "qt", "_" and the locale's UI languages (for German in
    // Germany, qt_de_DE before qt_de) in Qt's translations directory; on failure the new
    // translator is simply dropped.
    if (!catalogue->load(locale, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(catalogue.get());
    // Stored only after installation succeeds, so the static is non-null exactly when a catalogue
    // is in force.
    current = std::move(catalogue);
    return true;
}

} // namespace vela::translation
