#pragma once
// Which English texts the program looks up, and how a language file compares with them. The
// texts come from two places: the sources (the literal arguments of the translation calls and
// of the small helpers that forward to them, the named text constants those calls use, and the
// modules' text tables) and, optionally, a run of the program that records every look-up (the
// captions of every window, which are set in layout code and translated in a loop).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vela::translation {

/// @brief One "[English]" entry of a language file with its translation and line number.
struct LanguageEntry {
    QString key;
    QString text;
    int line = 0;
};

/// @brief A translation file read as the look-up reads it: every "[key]" line followed by its
/// translation line (cp1252 decoded).
struct LanguageFileEntries {
    QList<LanguageEntry> entries;
    [[nodiscard]] QSet<QString> keys() const;
};

/// Reads the entries of a translation file's bytes (CR LF or LF line ends).
[[nodiscard]] LanguageFileEntries parseLanguageFile(const QByteArray& bytes);

/// @brief The texts found in the sources.
struct SourceTexts {
    QSet<QString> lookedUp;  ///< passed to a translation call (statically known)
    QSet<QString> literals;  ///< every string literal of the scanned files (decoded)
    QMap<QString, QString> where;  ///< looked-up text -> "file:line" of its first use
};

/// Scans one C++ source text and adds what it finds; definitions of named text constants are
/// shared across files, so call resolveConstants() after the last file.
class SourceScanner {
public:
    void scanFile(const QString& displayName, const QString& source);
    /// Adds the texts that translation calls passed by name (kSomeText) once every file is read.
    void resolveConstants();
    [[nodiscard]] const SourceTexts& texts() const { return m_texts; }

private:
    struct Use {
        QString name;
        QString where;
    };
    SourceTexts m_texts;
    QMap<QString, QString> m_constants;  // kName -> text
    QList<Use> m_namedUses;
};

/// Scans every .cpp and .h under the program's module folders of sourceRoot (not the tests,
/// benchmarks, demos, the virtual instrument, velactl or the designer).
[[nodiscard]] SourceTexts scanSourceTree(const QString& sourceRoot);

/// @brief How one language file compares with the program's texts.
struct CensusReport {
    QStringList missing;  ///< looked up by the program, not in the file
    QStringList unused;   ///< in the file, used by no text of the program
};

/// missing: texts of `used` that the file lacks; unused: keys that are neither in `used` nor a
/// literal anywhere in the sources (texts built at run time are kept that way).
[[nodiscard]] CensusReport compareLanguage(const LanguageFileEntries& file, const QSet<QString>& used,
                                           const QSet<QString>& literals);

/// Decodes the body of a C++ string literal (without its quotes): the escapes \n \t \\ \"
/// \' \xNN \NNN \uNNNN. Bytes are taken as UTF-8, which is how the sources are written.
[[nodiscard]] QString decodeCppLiteral(const QByteArray& body);

} // namespace vela::translation
