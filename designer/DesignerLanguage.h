#pragma once
// The designer's language: a Qt translation looked up beside the program by the locale's
// abbreviation, then by its first two letters; without one the built-in English stays.
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace vela::designer {

/// Folders searched for translations: the program's folder, then the installed data folder.
[[nodiscard]] QStringList languageFolders();
/// Loads and installs the first translation found for localeName (e.g. "de_DE") in folders,
/// with Qt's own texts of that language when present. Returns the file loaded, or empty when
/// none was found (which is not an error and says nothing).
QString installLanguage(const QStringList& folders, const QString& localeName);

} // namespace vela::designer
