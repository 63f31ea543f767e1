/*
 * Holds one language file in a fixed 65535-byte table and answers look-ups by finding "[English]"
 * in it and taking the following line as the translation. Loading copies the file's text-mode
 * bytes into the zero-filled table and records how many are real; a failed load leaves the table
 * in force. Every look-up writes the debug search fields, tells the observer, and may log a missed
 * text to an INI file under the current caption. The vela:: free functions forward to the single
 * static Translator.
 */
#include "Translator.h"

#include "LanguageLocale.h"
#include "platform/Ansi.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace vela::translation {
namespace {

// After CR LF pairs fold to LF, twice the table size still leaves kTableSize bytes: 131070 raw
// bytes of CR LF pairs become 65535.
constexpr qint64 kRawReadLimit = 2 * kTableSize;  // enough for CR LF pairs to fold

// Reads a file as text mode does: CR LF pairs become LF; at most kTableSize bytes are kept.
std::optional<QByteArray> readTextMode(const QString& path)
{
    QFile f(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray raw = f.read(kRawReadLimit);
    raw.replace("\r\n", "\n");
    // Bytes past kTableSize are dropped, so keys beyond that point are never found.
    raw.truncate(kTableSize);
    return raw;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A translation line that is valid UTF-8 with characters beyond ASCII was saved in the wrong
// code page: read as Windows-1252 it would show two odd characters for each accented letter.
bool isUtf8Text(const char* data, qsizetype size)
{
    bool multiByte = false;
    for (qsizetype i = 0; i < size;) {
        const auto c = uchar(data[i]);
        // follow is the count of continuation bytes: C3 A9 ("é") gives 1; leads C0, C1, above F4
        // and stray continuation bytes give -1.
        const int follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 && c >= 0xC2 ? 1 : (c & 0xF0) == 0xE0 ? 2
                         : (c & 0xF8) == 0xF0 && c <= 0xF4 ? 3 : -1;
        // A sequence running past the end of the line also means the line is not UTF-8.
        if (follow < 0 || i + follow >= size)
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((uchar(data[i + k]) & 0xC0) != 0x80)
                return false;
        multiByte = multiByte || follow > 0;
        i += follow + 1;
    }
    // Pure ASCII returns false, so an unaccented translation is read as Windows-1252 unchanged.
    return multiByte;
}

// A file that lost a translation line has the next entry's key where the translation belongs;
// showing "[Open]" as a caption helps nobody, so that entry counts as missing.
bool isKeyLine(const char* data, qsizetype size)
{
    // At least three bytes, e.g. "[a]", so "[]" alone is not taken as a key.
    return size >= 3 && data[0] == '[' && data[size - 1] == ']';
}

} // namespace

Translator::Translator() : m_table(kTableSize, '\0'), m_programDir(platform::programDirectory()) {}

void Translator::setCaption(const QString& caption)
{
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

bool Translator::LoadTranslationFile(QString& name)
{
    if (name.isEmpty())
        return false;
    return LoadTranslationPath(platform::joinPath(m_programDir, QStringLiteral("\\SYS\\") + name + ".txt"), name);
}

QString Translator::languageFolder() const
{
    return platform::joinPath(m_programDir, QStringLiteral("\\SYS"));
}

bool Translator::LoadTranslationPath(QString path, QString& name)
{
    {
        QFileInfo info(path);
        // Any other extension (".TXT" included) is read as ".txt" beside it.
        if (info.suffix() != QStringLiteral("txt"))
            path = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".txt");
        path = platform::resolveCase(path);
        if (const auto data = readTextMode(path)) {
            // Zeroing first stops the tail of a longer earlier file lingering past the new
            // m_dataLength.
            m_table.fill('\0');
            std::memcpy(m_table.data(), data->constData(), size_t(data->size()));
            m_dataLength = data->size();
            m_languageName = QFileInfo(path).completeBaseName();
            name = m_languageName + QStringLiteral(".txt");
            setCaption(QStringLiteral("Translation File: %1").arg(name));
            m_loaded = true;
            return true;
        }
        name.clear();
        setCaption(QStringLiteral("Translation File: "));
    }
    return false;
}

QLocale Translator::locale() const
{
    if (!m_loaded)
        return QLocale::system();
    return localeOfLanguage(m_languageName).value_or(QLocale::system());
}

bool Translator::LookUpTranslation(const QString& text, QString* translation, int* position)
{
    m_searchText = text;
    m_foundText.clear();
    if (position)
        *position = 0;
    // "Open" becomes the key "[Open]" in the ANSI code page; indexOf takes its first occurrence in
    // the table.
    const QByteArray key = '[' + platform::toAnsi(text) + ']';
    const char* table = m_table.constData();
    // end bounds the table, while m_dataLength bounds the bytes the file filled.
    const qsizetype end = kTableSize;
    const qsizetype at = m_table.indexOf(key);
    bool found = false;
    if (at >= 0 && !text.isNull()) {
        qsizetype eol = at + key.size();
        // Walks to the end of the key line, at most 256 bytes past the key's start.
        while (eol < end && eol <= at + 256 && !isLineEnd(table[eol]) && eol < m_dataLength)
            ++eol;
        // The translation line has to exist: a key line that ends the file has none.
        const bool keyLineEnds = eol < end && eol <= at + 256 && eol + 1 < m_dataLength;
        if (keyLineEnds) {
            const qsizetype start = eol + 1;
            qsizetype tEnd = start;
            // The file's end also ends its last line.
            while (tEnd < end && tEnd < start + 256 && tEnd < m_dataLength && !isLineEnd(table[tEnd]))
                ++tEnd;
            const bool readable = !isUtf8Text(table + start, tEnd - start) && !isKeyLine(table + start, tEnd - start);
            // The translation must end within 255 bytes: a 255-byte line is taken, one of 256 or
            // more is not.
            if (readable && tEnd < start + 256 && (tEnd >= m_dataLength || isLineEnd(table[tEnd]))) {
                m_foundText = platform::fromAnsi(table + start, tEnd - start);
                // The location is the translation's byte offset in the table, shown by the debug
                // panel.
                m_location = QString::number(start);
                if (translation)
                    *translation = m_foundText;
                if (position)
                    *position = int(start);
                found = true;
            }
        }
    }
    // Emitted on every look-up, found or not.
    Q_EMIT debugFieldsChanged();
    if (m_observer)
        m_observer->lookedUp(text, found);
    if (!found && m_logMissing && !text.isEmpty())
        logMissing(text);
    return found;
}

void Translator::search()
{
    if (!LookUpTranslation(m_searchText, nullptr, nullptr)) {
        // Overrides the empty found text that the failed look-up left, then emits again so the
        // panel shows the message.
        m_foundText = QStringLiteral("No Match Found!!");
        m_location.clear();
        Q_EMIT debugFieldsChanged();
    }
}

QString Translator::missingLogPath() const
{
    if (!m_logPath.isEmpty())
        return m_logPath;
    // The executable's base name, or "VelaSoft" when no application object exists yet.
    const QString base = QCoreApplication::instance()
                             ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                             : QStringLiteral("VelaSoft");
    const QString dir = platform::executableDirectory();
    if (QFileInfo(dir).isWritable())
        return dir + u'/' + base + QStringLiteral(".INI");
    return platform::PrivateProfile::settingsDirectory() + u'/' + base + QStringLiteral(".INI");
}

void Translator::logMissing(const QString& text)
{
    platform::PrivateProfile log(missingLogPath());
    // Each missed text is a key under a section named after the current caption; it is written as
    // "0" only when it has no value yet, so repeats do not rewrite it.
    if (!log.value(m_caption, text))
        log.writeString(m_caption, text, QStringLiteral("0"));
}

QString Translator::TranslateText(const QString& text)
{
    // Before any load the English text returns without a look-up, so no debug update, observer
    // call or log happens; TranslateToBuffer below searches the zeroed table anyway, misses and
    // may log.
    if (!m_loaded)
        return text;
    QString out;
    return LookUpTranslation(text, &out, nullptr) ? out : text;
}

bool Translator::TranslateToBuffer(QString& buffer, const QString& text)
{
    QString out;
    const bool found = LookUpTranslation(text, &out, nullptr);
    buffer = found ? out : text;
    return found;
}

// Text and caption are translated separately; either falls back to its English when missing.
int Translator::TranslatedMessageBox(const QString& text, const QString& caption, int flags)
{
    QString t, c;
    TranslateToBuffer(t, text);
    TranslateToBuffer(c, caption);
    return platform::dialogs().messageBox(t, c, flags);
}

QString Translator::TranslatedInputBox(const QString& caption, const QString& prompt,
                                       const QString& def)
{
    QString c, p;
    TranslateToBuffer(c, caption);
    TranslateToBuffer(p, prompt);
    bool accepted = false;
    const QString entered = platform::dialogs().inputBox(c, p, def, &accepted);
    // A cancelled box gives back the default, not what was typed.
    return accepted ? entered : def;
}

Translator& translator()
{
    // A function-local static: built on the first call, and C++ makes that initialisation happen
    // once even across threads.
    static Translator instance;
    return instance;
}

} // namespace vela::translation

namespace vela {
QString TranslateText(const QString& text)
{
    return translation::translator().TranslateText(text);
}
bool TranslateToBuffer(QString& buffer, const QString& text)
{
    return translation::translator().TranslateToBuffer(buffer, text);
}
int TranslatedMessageBox(const QString& text, const QString& caption, int flags)
{
    return translation::translator().TranslatedMessageBox(text, caption, flags);
}
QString TranslatedInputBox(const QString& caption, const QString& prompt, const QString& def)
{
    return translation::translator().TranslatedInputBox(caption, prompt, def);
}
} // namespace vela
