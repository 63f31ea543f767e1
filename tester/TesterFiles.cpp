/*
 * Builds paths to the tester's list, type, standard and serial-record ini files under the data
 * folder's Tester subfolders, and reads the type and standard name lists from them. A list load
 * reports whether the file was readable, up to kMaxListEntries names, and its default entry.
 */
#include "TesterFiles.h"

#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vela::tester {
namespace {

QString join(const QString& dataPath, const QStringList& parts)
{
    QString out = dataPath;
    for (const QString& p : parts)
        out += QLatin1Char('/') + p;
    // cleanPath collapses doubled separators, so "C:/Data/" joined with "Tester" gives
    // "C:/Data/Tester".
    return QDir::cleanPath(out);
}

NameList loadList(const QString& path, const char* countKey, const char* defaultKey,
                  const char* section, const char* entryKey)
{
    NameList list;
    // An unreadable file gives found false, no names and a default of 0.
    if (!fileReadable(path))
        return list;
    list.found = true;
    const platform::PrivateProfile ini(path);
    const QString general = QStringLiteral("General");
    // The count is capped at kMaxListEntries, and a missing or negative count yields no names.
    const int n = std::min(ini.readInteger(general, QLatin1String(countKey), 0), kMaxListEntries);
    for (int i = 1; i <= n; ++i)
        list.names << ini.readString(QLatin1String(section), QString::fromLatin1(entryKey).arg(i));
    // A missing default key gives -1.
    list.defaultEntry = ini.readInteger(general, QLatin1String(defaultKey), -1);
    return list;
}

} // namespace

namespace paths {
QString typeList(const QString& p) { return join(p, {QStringLiteral("Tester"), QStringLiteral("Instrument Type"), QStringLiteral("Instruments.ini")}); }
QString typeFile(const QString& p, const QString& type) { return join(p, {QStringLiteral("Tester"), QStringLiteral("Instrument Type"), type + QStringLiteral(".ini")}); }
QString standardList(const QString& p) { return join(p, {QStringLiteral("Tester"), QStringLiteral("Standards"), QStringLiteral("Standards.ini")}); }
QString standardFile(const QString& p, const QString& std) { return join(p, {QStringLiteral("Tester"), QStringLiteral("Standards"), std + QStringLiteral(".ini")}); }
QString record(const QString& p, const QString& serial) { return join(p, {QStringLiteral("Tester"), QStringLiteral("Serial Numbers"), serial + QStringLiteral(".ini")}); }
} // namespace paths

bool fileReadable(const QString& path)
{
    const QFileInfo info(path);
    // Directories and missing paths fail before any open is tried.
    if (!info.isFile())
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

NameList loadTypeList(const QString& dataPath)
{
    return loadList(paths::typeList(dataPath), "Number of Types", "Default Type", "Types", "Type %1");
}

NameList loadStandardList(const QString& dataPath)
{
    return loadList(paths::standardList(dataPath), "Number of Standards", "Default Standard", "Standards",
                    "Standard %1");
}

QString angleSuffix(int angle)
{
    // Index 0 gives "20", and any index other than 0 or 1 gives "85".
    return angle == 0 ? QStringLiteral("20") : (angle == 1 ? QStringLiteral("??") : QStringLiteral("85"));
}

QString angleName(int angle, const QString& secondAngle)
{
    // Index 1 takes the caller's second-angle name, and the other indices match angleSuffix.
    return angle == 0 ? QStringLiteral("20") : (angle == 1 ? secondAngle : QStringLiteral("85"));
}

} // namespace vela::tester
