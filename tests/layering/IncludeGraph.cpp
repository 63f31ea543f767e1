/*
 * Checks that every build target's source and header files include only what the target links, and
 * that the workbook engine avoids certain Qt headers. parseTargetManifest turns "key value" lines
 * into targets; the constructor records which target owns each listed .cpp or .h file, then
 * assignHeaders gives owners to headers found on disk but not listed. violations passes each owned
 * file to checkFile, which finds the owner of each include: a Qt module for a bare <Q...> header,
 * or the owning target of a quoted file found on disk. A message is added when that owner is
 * neither the target itself nor in reach, the transitive closure of its links.
 */
#include "IncludeGraph.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vela::test {
namespace {

// What each Qt module brings with it, as far as our targets use them.
const QHash<QString, QStringList>& qtModuleLinks()
{
    // Only consulted by reach for names that are not targets, so linking Qt6::Widgets also reaches
    // Qt6::Gui and Qt6::Core.
    static const QHash<QString, QStringList> links{
        {QStringLiteral("Qt6::Gui"), {QStringLiteral("Qt6::Core")}},
        {QStringLiteral("Qt6::Widgets"), {QStringLiteral("Qt6::Gui")}},
        {QStringLiteral("Qt6::PrintSupport"), {QStringLiteral("Qt6::Widgets")}},
        {QStringLiteral("Qt6::Charts"), {QStringLiteral("Qt6::Widgets")}},
        {QStringLiteral("Qt6::OpenGLWidgets"), {QStringLiteral("Qt6::Widgets")}},
        {QStringLiteral("Qt6::Svg"), {QStringLiteral("Qt6::Gui")}},
        {QStringLiteral("Qt6::SerialPort"), {QStringLiteral("Qt6::Core")}},
        {QStringLiteral("Qt6::Test"), {QStringLiteral("Qt6::Core")}},
    };
    return links;
}

// Text measuring and windows stay out of the workbook engine, whatever it links.
struct Forbidden {
    const char* folder;
    const char* header;
};
// A file whose path relative to the root starts with folder may not include header, matched by
// exact name.
constexpr Forbidden kForbidden[] = {
    {"workbook/engine", "QFont"}, {"workbook/engine", "QFontMetrics"},
    {"workbook/engine", "QFontMetricsF"}, {"workbook/engine", "QFontDatabase"},
};

bool isCode(const QString& path)
{
    return path.endsWith(QLatin1String(".cpp")) || path.endsWith(QLatin1String(".h"));
}

} // namespace

QList<BuildTarget> parseTargetManifest(const QString& text)
{
    QList<BuildTarget> targets;
    // Empty lines are skipped, and a line with no space is ignored.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        const QString key = line.left(space), value = line.mid(space + 1).trimmed();
        if (key == QLatin1String("target")) {
            // "target" opens a new target; every later key applies to the last one opened, and
            // keys before the first target are dropped.
            targets.append({value, {}, {}, {}});
        } else if (targets.isEmpty()) {
            continue;
        } else if (key == QLatin1String("dir")) {
            targets.last().dir = QDir::cleanPath(value);
        } else if (key == QLatin1String("source")) {
            // A relative source is joined to the dir set so far, so "dir" must come before it: dir
            // /src/a with source x.cpp gives /src/a/x.cpp.
            const QString path = QDir::isAbsolutePath(value) ? value : targets.last().dir + QLatin1Char('/') + value;
            targets.last().sources.append(QDir::cleanPath(path));
        } else if (key == QLatin1String("link")) {
            targets.last().links.append(value);
        }
    }
    return targets;
}

IncludeGraph::IncludeGraph(QList<BuildTarget> targets, QString root, QString qtIncludeRoot)
    : m_targets(std::move(targets)), m_root(QDir::cleanPath(root)), m_qtRoot(std::move(qtIncludeRoot))
{
    for (const BuildTarget& t : std::as_const(m_targets)) {
        m_links[t.name] = t.links;
        for (const QString& s : t.sources) {
            // The first target that lists a file owns it; later targets listing it again do not.
            if (!isCode(s) || m_owner.contains(s))
                continue;
            m_owner[s] = t.name;
            m_files[t.name].append(s);
        }
    }
    // Runs after every source has an owner, because a header may take the owner of its twin source
    // from any target.
    assignHeaders();
}

// A header belongs to the target of the source file beside it with the same name; other
// headers to the library of the nearest folder that has one (the core before the windows).
void IncludeGraph::assignHeaders()
{
    // Ranks "vela_" names not ending "_ui" 0, "vela_..._ui" 1 and anything else 2; the lowest rank
    // claims a shared folder, and ties keep the first target listed.
    const auto rank = [](const QString& name) {
        if (!name.startsWith(QLatin1String("vela_")))
            return 2;
        return name.endsWith(QLatin1String("_ui")) ? 1 : 0;
    };
    QHash<QString, QString> libraryOfDir;
    for (const BuildTarget& t : std::as_const(m_targets))
        if (!libraryOfDir.contains(t.dir) || rank(t.name) < rank(libraryOfDir.value(t.dir)))
            libraryOfDir[t.dir] = t.name;
    for (const BuildTarget& t : std::as_const(m_targets)) {
        QDirIterator it(t.dir, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString header = QDir::cleanPath(it.next());
            if (m_owner.contains(header))
                continue;
            // Replaces the ".h" suffix with ".cpp": "a/b.h" gives "a/b.cpp".
            const QString twin = header.left(header.size() - 2) + QStringLiteral(".cpp");
            QString owner = m_owner.value(twin);
            // Climbs from the header's folder while it still starts with the root; a header with
            // neither a twin nor a library folder stays unowned and is never checked.
            for (QString dir = QFileInfo(header).absolutePath(); owner.isEmpty() && dir.startsWith(m_root);
                 dir = QFileInfo(dir).absolutePath())
                owner = libraryOfDir.value(dir);
            if (owner.isEmpty())
                continue;
            m_owner[header] = owner;
            m_files[owner].append(header);
        }
    }
}

QString IncludeGraph::ownerOf(const QString& absolutePath) const
{
    return m_owner.value(QDir::cleanPath(absolutePath));
}

QSet<QString> IncludeGraph::reach(const QString& target) const
{
    QSet<QString> seen;
    QStringList todo{target};
    while (!todo.isEmpty()) {
        const QString t = todo.takeLast();
        // A target follows its manifest links, any other name the Qt module table, and a name
        // found in neither leads nowhere.
        const QStringList next = m_links.contains(t) ? m_links.value(t) : qtModuleLinks().value(t);
        for (const QString& l : next)
            if (!seen.contains(l)) {
                seen.insert(l);
                todo.append(l);
            }
    }
    return seen;
}

QString IncludeGraph::qtModuleOf(const QString& header) const
{
    // The first Qt* include folder that holds the header names the module: "QtWidgets" becomes
    // "Qt6::Widgets" after mid(2) drops "Qt".
    QDirIterator it(m_qtRoot, {QStringLiteral("Qt*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        if (QFileInfo::exists(dir + QLatin1Char('/') + header))
            return QStringLiteral("Qt6::") + QFileInfo(dir).fileName().mid(2);
    }
    return {};
}

void IncludeGraph::checkFile(const QString& target, const QString& file, QStringList& out) const
{
    QFile f(file);
    // A file that cannot be opened is skipped without a message.
    if (!f.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QSet<QString> reached = reach(target);
    const QString relative = QDir(m_root).relativeFilePath(file);
    const QString here = QFileInfo(file).absolutePath();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = include.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(2);
        for (const Forbidden& rule : kForbidden)
            if (relative.startsWith(QLatin1String(rule.folder)) && name == QLatin1String(rule.header))
                out << QStringLiteral("%1: includes <%2>, which %3 may not use").arg(relative, name, QLatin1String(rule.folder));
        QString needed;
        if (m.captured(1) == QLatin1String("<")) {
            // Only a bare name starting with Q maps to a Qt module; standard headers and slashed
            // forms such as <QtCore/QString> are not checked.
            if (name.startsWith(QLatin1Char('Q')) && !name.contains(QLatin1Char('/')))
                needed = qtModuleOf(name);
        } else {
            // A quoted include is looked up beside the file first, then from the root; the first
            // existing path decides, even when it has no owner.
            for (const QString& base : {here, m_root}) {
                const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
                if (QFileInfo::exists(path)) {
                    needed = m_owner.value(path);
                    break;
                }
            }
        }
        if (!needed.isEmpty() && needed != target && !reached.contains(needed))
            out << QStringLiteral("%1: includes %2 of %3, which %4 does not link").arg(relative, name, needed, target);
    }
}

QStringList IncludeGraph::violations() const
{
    QStringList out;
    for (const BuildTarget& t : m_targets)
        for (const QString& file : m_files.value(t.name))
            checkFile(t.name, file, out);
    // An include repeated in one file would otherwise give the same message twice.
    out.removeDuplicates();
    return out;
}

} // namespace vela::test
