/*
 * Reads and writes INI-style settings files line by line, keeping every line as it was read, so
 * comments, order and unknown entries survive a write. The constructor places a bare file name in
 * the settings directory and loads the file. Readers search the loaded lines. Each writer reloads
 * the file, changes one line, and rewrites the whole file atomically, in the encoding and line
 * ending it was read with.
 */
#include "PrivateProfile.h"

#include "Ansi.h"
#include "AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vela::platform {
namespace {

// At most 16 MiB (16 × 1024 × 1024 bytes) of a file are loaded.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// A section header line "[name]": returns the name, trimmed.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    // Text after the first ']' is ignored, so "[ Main ] ;x" gives "Main".
    return t.mid(1, close - 1).trimmed();
}

// "key=value": returns the trimmed key; lines without '=' are not entries.
std::optional<QString> keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.trimmed().startsWith(u';'))
        return std::nullopt;
    // The key ends at the first '=', so "a=b=c" has key "a" and value "b=c". A line starting with
    // ';' is a comment even when it contains '='.
    return line.left(eq).trimmed();
}

QString valueOf(const QString& line)
{
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    // A single pair of matching outer quotes is removed: "'x'" gives x. A lone quote character is
    // kept, because the size check needs two characters.
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) ||
                          (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool same(const QString& a, const QString& b)
{
    // Section and key names both match regardless of letter case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range [first, end) of the lines of the first matching section; first = header line.
std::optional<std::pair<qsizetype, qsizetype>> findSection(const QStringList& lines,
                                                            const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        // Only the first section with this name counts. Later sections with the same name are
        // never read or written.
        if (!name || !same(*name, section.trimmed()))
            continue;
        qsizetype end = i + 1;
        // A section runs to the next header line or to the end of the file, so blank lines and
        // comments after its entries belong to it.
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

} // namespace

QString PrivateProfile::settingsDirectory()
{
    // The order is VELA_SETTINGS_DIR, then $XDG_CONFIG_HOME/VelaSoft, then ~/.config/VelaSoft.
    const QString env = qEnvironmentVariable("VELA_SETTINGS_DIR");
    if (!env.isEmpty())
        return env;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/VelaSoft");
}

QString PrivateProfile::resolve(const QString& fileName)
{
    // A name containing either kind of separator is used as a path as it stands; a relative one is
    // taken from the current directory.
    if (fileName.contains(u'/') || fileName.contains(u'\\'))
        return fileName;
    return settingsDirectory() + u'/' + fileName;
}

PrivateProfile::PrivateProfile(const QString& fileName) : m_path(resolve(fileName))
{
    reload();
}

void PrivateProfile::reload()
{
    m_lines.clear();
    QFile f(m_path);
    // A missing or unreadable file, or a folder, leaves no lines. m_ansi and m_eol are not touched
    // on this path.
    if (QFileInfo(m_path).isDir() || !f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.read(kMaxFileSize);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Bytes that are not valid UTF-8 are decoded as ANSI instead. m_ansi remembers this, so store
    // writes the file back in the same encoding.
    m_ansi = utf8.hasError();
    if (m_ansi)
        text = fromAnsi(bytes.constData(), bytes.size());
    // A single CRLF anywhere makes every write use CRLF. A lone CR and a lone LF both count as
    // line breaks.
    m_eol = bytes.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    m_lines = text.split(u'\n');
    // A final line break leaves an empty last element. Dropping it keeps store, which adds m_eol
    // after the join, from adding a blank line on every write.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

std::optional<QString> PrivateProfile::value(const QString& section, const QString& key) const
{
    const auto range = findSection(m_lines, section);
    if (!range)
        return std::nullopt;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        const auto k = keyOf(m_lines[i]);
        if (k && same(*k, key.trimmed()))
            return valueOf(m_lines[i]);
    }
    return std::nullopt;
}

QString PrivateProfile::readString(const QString& section, const QString& key,
                                   const QString& def) const
{
    return value(section, key).value_or(def);
}

int PrivateProfile::readInteger(const QString& section, const QString& key, int def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    // Only plain decimal integers are accepted: "+5", "0x10" or "5.0" give def. A value too large
    // for int fails toInt and also gives def.
    static const QRegularExpression kInt(QStringLiteral("^-?[0-9]+$"));
    if (!kInt.match(*v).hasMatch())
        return def;
    bool ok = false;
    const int n = v->toInt(&ok);
    return ok ? n : def;
}

bool PrivateProfile::readBool(const QString& section, const QString& key, bool def) const
{
    // Any non-zero integer reads as true. Text that is not an integer gives the default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double PrivateProfile::readReal(const QString& section, const QString& key, double def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const double d = v->toDouble(&ok);
    return ok ? d : def;
}

QStringList PrivateProfile::sections() const
{
    QStringList out;
    for (const QString& line : m_lines)
        if (const auto n = sectionName(line))
            out << *n;
    return out;
}

QStringList PrivateProfile::keys(const QString& section) const
{
    QStringList out;
    if (const auto range = findSection(m_lines, section))
        for (qsizetype i = range->first + 1; i < range->second; ++i)
            if (const auto k = keyOf(m_lines[i]))
                out << *k;
    return out;
}

bool PrivateProfile::writeString(const QString& section, const QString& key, const QString& value)
{
    return store(section, key, value);
}

bool PrivateProfile::writeInteger(const QString& section, const QString& key, int value)
{
    return store(section, key, QString::number(value));
}

bool PrivateProfile::writeBool(const QString& section, const QString& key, bool value)
{
    return store(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool PrivateProfile::writeReal(const QString& section, const QString& key, double value)
{
    // Written with 15 significant digits.
    return store(section, key, QString::number(value, 'g', 15));
}

bool PrivateProfile::removeKey(const QString& section, const QString& key)
{
    return store(section, key, std::nullopt);
}

bool PrivateProfile::store(const QString& section, const QString& key,
                           const std::optional<QString>& value)
{
    // Reloading first means edits made to the file since this object loaded it, by another profile
    // or another program, are kept and not overwritten.
    reload();
    const QString entry = key.trimmed() + u'=' + value.value_or(QString());
    auto range = findSection(m_lines, section);
    if (!range) {
        // Removing a key from a section that does not exist changes nothing, writes nothing, and
        // counts as success.
        if (!value)
            return true;
        // A new section is added at the end of the file.
        m_lines << u'[' + section.trimmed() + u']' << entry;
    } else {
        bool done = false;
        // Only the first matching key in the section is replaced or removed; any later duplicates
        // stay.
        for (qsizetype i = range->first + 1; i < range->second && !done; ++i) {
            const auto k = keyOf(m_lines[i]);
            if (!k || !same(*k, key.trimmed()))
                continue;
            if (value)
                m_lines[i] = entry;
            else
                m_lines.removeAt(i);
            done = true;
        }
        if (!done && value) {
            qsizetype at = range->second;
            // A new key goes after the section's last non-blank line. For example, the lines [A],
            // a=1, "", [B] give the range (0,3); at moves from 3 to 2, and b=2 lands before the
            // blank line, which stays between the sections.
            while (at > range->first + 1 && m_lines[at - 1].trimmed().isEmpty())
                --at;
            m_lines.insert(at, entry);
        }
    }
    const QFileInfo info(m_path);
    // The mkpath result is not checked here; a folder that cannot be made shows up as a false
    // result from writeFileAtomically.
    QDir().mkpath(info.absolutePath());
    const QString text = m_lines.join(m_eol) + m_eol;
    return writeFileAtomically(m_path, m_ansi ? toAnsi(text) : text.toUtf8());
}

PrivateProfile settingsFile()
{
    // A bare name like this one is placed in settingsDirectory() by resolve.
    return PrivateProfile(QString::fromLatin1(kSettingsFileName));
}

} // namespace vela::platform
