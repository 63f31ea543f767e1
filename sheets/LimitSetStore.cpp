/*
 * Reads and writes the limit-sets file as JSON: an object with a version number and a "limitSets"
 * array holding one object per set. load parses the whole file, checks each entry's fields and
 * then validates the list, filling m_sets only when nothing is wrong. save validates the new list,
 * then loads the file on disk through a second store, so a file this code cannot parse is reported
 * rather than replaced. It then writes atomically, and only after a successful write does it
 * replace m_sets.
 */
#include "sheets/LimitSetStore.h"

#include "platform/AtomicWrite.h"
#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vela::sheets {
namespace {

// A file is accepted only when its "version" equals this number exactly; any other value or a
// missing version is reported as not a limit sets file.
constexpr int kFormatVersion = 1;
const QString kFileName = QStringLiteral("Limit Sets.json");

LimitProblem damaged(const QString& why)
{
    return {QStringLiteral("The limit sets file is damaged (%1). Repair or remove it."), why};
}

QJsonValue optionalNumber(const std::optional<double>& v)
{
    // An absent optional is written as JSON null, which fromJson reads back as absent.
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonObject toJson(const LimitSet& s)
{
    // The name is trimmed on write; find and validateAll also compare trimmed names, so the stored
    // form matches how names are looked up.
    return {{QStringLiteral("name"), s.name.trimmed()},
            {QStringLiteral("geometry"), s.geometry},
            {QStringLiteral("lower"), s.lower},
            {QStringLiteral("upper"), s.upper},
            {QStringLiteral("target"), optionalNumber(s.target)},
            {QStringLiteral("warningBand"), optionalNumber(s.warningBand)}};
}

/// One set of the file; false when a field is missing or of the wrong type.
bool fromJson(const QJsonValue& v, LimitSet& s)
{
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    const auto number = [&o](const char* key, double& into) {
        const QJsonValue n = o.value(QLatin1String(key));
        into = n.toDouble();
        return n.isDouble();
    };
    // A missing or null key leaves the optional untouched; it starts empty because parse passes a
    // fresh LimitSet each time.
    const auto optional = [&o](const char* key, std::optional<double>& into) {
        const QJsonValue n = o.value(QLatin1String(key));
        if (n.isUndefined() || n.isNull())
            return true;
        into = n.toDouble();
        return n.isDouble();
    };
    if (!o.value(QStringLiteral("name")).isString() || !o.value(QStringLiteral("geometry")).isString())
        return false;
    s.name = o.value(QStringLiteral("name")).toString();
    s.geometry = o.value(QStringLiteral("geometry")).toString();
    return number("lower", s.lower) && number("upper", s.upper) && optional("target", s.target)
           && optional("warningBand", s.warningBand);
}

/// Parses the file's bytes; a null problem and the sets, or the problem.
LimitProblem parse(const QByteArray& bytes, QList<LimitSet>& sets)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return damaged(error.errorString());
    const QJsonObject root = doc.object();
    // For a document that is not an object, object() is empty, so the version reads as 0 and the
    // check fails.
    if (!doc.isObject() || root.value(QStringLiteral("version")).toInt() != kFormatVersion
        || !root.value(QStringLiteral("limitSets")).isArray())
        return damaged(QStringLiteral("not a limit sets file"));
    for (const QJsonValue& v : root.value(QStringLiteral("limitSets")).toArray()) {
        LimitSet s;
        if (!fromJson(v, s))
            return damaged(QStringLiteral("limit set %1 is incomplete").arg(sets.size() + 1));
        sets << s;
    }
    // Structural damage is reported before validation, and validateAll's problem is returned
    // without being wrapped as damage.
    return LimitSetStore::validateAll(sets);
}

} // namespace

LimitSetStore::LimitSetStore(QString path) : m_path(std::move(path)) {}

QString LimitSetStore::defaultPath()
{
    return platform::PrivateProfile::settingsDirectory() + u'/' + kFileName;
}

bool LimitSetStore::load(LimitProblem* problem)
{
    // Clearing first means that every failing path leaves sets() empty, as the header promises.
    m_sets.clear();
    // A file that does not exist yet is not a problem; the store simply starts with no sets.
    if (!QFileInfo::exists(m_path))
        return true;
    QFile f(m_path);
    LimitProblem found;
    QList<LimitSet> sets;
    if (!f.open(QIODevice::ReadOnly))
        found = {QStringLiteral("The limit sets file cannot be read: %1"), f.errorString()};
    else
        found = parse(f.readAll(), sets);
    if (!found.isNull()) {
        if (problem)
            *problem = found;
        return false;
    }
    m_sets = sets;
    return true;
}

const LimitSet* LimitSetStore::find(const QString& name) const
{
    // The comparison ignores surrounding spaces and case, so " Matt " finds a set named "matt".
    for (const LimitSet& s : m_sets)
        if (s.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

LimitProblem LimitSetStore::validateAll(const QList<LimitSet>& sets)
{
    for (int i = 0; i < sets.size(); ++i) {
        if (LimitProblem p = validateLimitSet(sets[i]); !p.isNull())
            return p;
        // Each set is compared with every earlier set, so the message names the later of the two
        // duplicates.
        for (int j = 0; j < i; ++j)
            if (sets[j].name.trimmed().compare(sets[i].name.trimmed(), Qt::CaseInsensitive) == 0)
                return {QStringLiteral("Two limit sets are named %1."), sets[i].name.trimmed()};
    }
    return {};
}

bool LimitSetStore::save(const QList<LimitSet>& sets, LimitProblem* problem)
{
    LimitProblem found = validateAll(sets);
    if (found.isNull()) {
        // A file this program cannot read may hold what a lab typed by hand: keep it.
        LimitSetStore onDisk(m_path);
        // A missing file loads without a problem, so a first save goes ahead; a damaged file sets
        // found and stops the write.
        onDisk.load(&found);
    }
    if (found.isNull()) {
        QJsonArray list;
        for (const LimitSet& s : sets)
            list.append(toJson(s));
        const QJsonObject root{{QStringLiteral("version"), kFormatVersion}, {QStringLiteral("limitSets"), list}};
        QString error;
        // The settings folder may not exist before the first save, and the write needs it.
        if (!QFileInfo(m_path).absoluteDir().exists())
            QDir().mkpath(QFileInfo(m_path).absolutePath());
        if (!platform::writeFileAtomically(m_path, QJsonDocument(root).toJson(), &error))
            found = {QStringLiteral("The limit sets file cannot be written: %1"), error};
    }
    if (!found.isNull()) {
        if (problem)
            *problem = found;
        return false;
    }
    // The in-memory list changes only after the file has been written, so it never holds sets that
    // are not on disk.
    m_sets = sets;
    return true;
}

} // namespace vela::sheets
