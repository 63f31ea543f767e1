#pragma once
// The locale that goes with each of the program's language files, and Qt's own translations
// (standard dialogs, message-box buttons) for it.
#include <QLocale>
#include <QString>
#include <optional>

namespace vela::translation {

/// @brief The locale of a language file's base name ("German" gives German as written in
/// Germany); nothing for a name that is not one of the program's languages.
[[nodiscard]] std::optional<QLocale> localeOfLanguage(const QString& baseName);

/// @brief Replaces Qt's own translations in the application by the ones for locale: the
/// catalogue Debian's Qt translation package installs ("qt_" + language). English, or a
/// language without a catalogue, leaves Qt's texts English. True when a catalogue is in force.
bool installQtTranslations(const QLocale& locale);

} // namespace vela::translation
