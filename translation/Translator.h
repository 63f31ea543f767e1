#pragma once
// The translation table and its look-up. Every caption, hint, message and prompt of the
// program passes through here with its English text as the key.
#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>

namespace vela::translation {

inline constexpr int kTableSize = 65535;
inline constexpr int kMaxTextLength = 177;
inline constexpr int kMaxTranslationLength = 255;

/// @brief Told of every look-up with its English text; the text census records them to learn
/// which texts the program asks for. Does nothing by default.
class LookupObserver {
public:
    virtual ~LookupObserver() = default;
    virtual void lookedUp(const QString& text, bool found)
    {
        (void)text;
        (void)found;
    }
};

/// What the language window says when a translation file cannot be loaded.
inline constexpr const char* kLoadError = "Error opening translation template, please check for file and try again.";
inline constexpr const char* kLoadErrorCaption = "Translation File Error";

/// @brief The loaded translation file and the look-up rules; owned by the translation window
/// but usable without it.
class Translator : public QObject {
    Q_OBJECT
public:
    Translator();

    /// Loads program directory + "\SYS\" + name + ".txt" (false for an empty name). On return
    /// name holds the loaded file name (base + ".txt"), or is empty when the file could not be
    /// read; the table in force stays. The window tells the operator (kLoadError).
    bool LoadTranslationFile(QString& name);
    /// Loads the file at path (another extension is read as the ".txt" beside it), as above.
    bool LoadTranslationPath(QString path, QString& name);
    /// The program's language folder, where the operator is asked to choose a file.
    [[nodiscard]] QString languageFolder() const;
    bool LookUpTranslation(const QString& text, QString* translation, int* position);
    [[nodiscard]] QString TranslateText(const QString& text);
    bool TranslateToBuffer(QString& buffer, const QString& text);
    int TranslatedMessageBox(const QString& text, const QString& caption, int flags);
    QString TranslatedInputBox(const QString& caption, const QString& prompt, const QString& def);

    void setProgramDirectory(const QString& dir) { m_programDir = dir; }
    [[nodiscard]] const QString& programDirectory() const { return m_programDir; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] const QString& caption() const { return m_caption; }
    /// Base name of the loaded language file ("German"); empty before the first load.
    [[nodiscard]] const QString& languageName() const { return m_languageName; }
    /// The locale of the loaded language, for dates and Qt's own texts; the system's while
    /// no file of one of the program's languages is loaded.
    [[nodiscard]] QLocale locale() const;
    [[nodiscard]] const QByteArray& table() const { return m_table; }

    // The debug search panel's fields: every look-up writes them.
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    [[nodiscard]] const QString& foundText() const { return m_foundText; }
    [[nodiscard]] const QString& location() const { return m_location; }
    void setSearchText(const QString& t) { m_searchText = t; }
    /// The "Search" button: look up searchText(); "No Match Found!!" when missing.
    void search();

    void setLogMissing(bool on) { m_logMissing = on; }
    [[nodiscard]] bool logMissing() const { return m_logMissing; }
    /// The missing-text log: beside the program file when that folder is writable, else in
    /// the settings folder; named like the program with ".INI".
    [[nodiscard]] QString missingLogPath() const;
    void setMissingLogPath(const QString& path) { m_logPath = path; }
    /// Tells observer of every look-up from now on (nullptr: nobody).
    void setLookupObserver(LookupObserver* observer) { m_observer = observer; }

Q_SIGNALS:
    void captionChanged(const QString& caption);
    void debugFieldsChanged();

private:
    void setCaption(const QString& caption);
    void logMissing(const QString& text);

    QByteArray m_table;
    qsizetype m_dataLength = 0;  // bytes of the table that came from the file
    bool m_loaded = false;
    QString m_programDir;
    QString m_languageName;
    QString m_caption = QStringLiteral("Translation");
    QString m_searchText, m_foundText, m_location = QStringLiteral("0");
    bool m_logMissing = true;
    QString m_logPath;
    LookupObserver* m_observer = nullptr;
};

/// @brief The program's one translator (created on first use).
[[nodiscard]] Translator& translator();

} // namespace vela::translation

namespace vela {
// The translation operations every module calls.
[[nodiscard]] QString TranslateText(const QString& text);
bool TranslateToBuffer(QString& buffer, const QString& text);
int TranslatedMessageBox(const QString& text, const QString& caption, int flags);
QString TranslatedInputBox(const QString& caption, const QString& prompt, const QString& def);
} // namespace vela
