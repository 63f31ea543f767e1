/*
 * Opens documents and starts programs through two hooks that can be replaced. openExternal and
 * startProgram call an installed function when there is one, and otherwise fall back to
 * QDesktopServices and a detached QProcess. openHelp builds on both: it starts a help viewer on
 * the compiled file if it can, and falls back to opening the matching HTML pages in the browser.
 */
#include "Launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vela::platform {
namespace {

std::function<bool(const QString&)>& opener()
{
    // Empty until setExternalOpener runs. An empty std::function tests false, so passing an empty
    // one restores the desktop default.
    static std::function<bool(const QString&)> fn;
    return fn;
}

std::function<bool(const QString&, const QStringList&)>& starter()
{
    static std::function<bool(const QString&, const QStringList&)> fn;
    return fn;
}

// Viewers of compiled help that Debian packages, in order of preference.
const char* const kHelpViewers[] = {"xchm", "kchmviewer"};

} // namespace

bool openExternal(const QString& pathOrUrl)
{
    if (opener())
        return opener()(pathOrUrl);
    // Anything containing "://" is treated as an address; everything else is treated as a local
    // file path.
    const bool isUrl = pathOrUrl.contains(QStringLiteral("://"));
    const QUrl url = isUrl ? QUrl(pathOrUrl) : QUrl::fromLocalFile(QDir::fromNativeSeparators(pathOrUrl));
    return QDesktopServices::openUrl(url);
}

void setExternalOpener(std::function<bool(const QString&)> fn)
{
    opener() = std::move(fn);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void setProgramStarter(std::function<bool(const QString&, const QStringList&)> fn)
{
    starter() = std::move(fn);
}

QString helpViewer()
{
    if (qEnvironmentVariableIsSet("VELA_HELP_VIEWER")) {
        const QString chosen = qEnvironmentVariable("VELA_HELP_VIEWER");
        // A variable that is set but empty also gives no viewer, just as "none" does.
        return chosen == QStringLiteral("none") ? QString() : chosen;
    }
    for (const char* name : kHelpViewers) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString helpPages(const QString& compiledFile)
{
    const QFileInfo info(QDir::fromNativeSeparators(compiledFile));
    // completeBaseName drops only the last suffix. A bare name has "." as its path, so "x.chm"
    // gives "./help/x/index.html".
    return info.path() + QStringLiteral("/help/") + info.completeBaseName() + QStringLiteral("/index.html");
}

HelpShown openHelp(const QString& compiledFile)
{
    QString file = QDir::fromNativeSeparators(compiledFile);
    const QFileInfo info(file);
    // A ".hlp" suffix, in any letter case, is replaced by ".chm" in the same folder. The pages
    // used in the fallback below come from that new name too.
    if (info.suffix().compare(QStringLiteral("hlp"), Qt::CaseInsensitive) == 0)
        file = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".chm");
    const QString viewer = helpViewer();
    // The viewer is tried only when the compiled file exists. A missing file goes straight to the
    // HTML pages.
    if (!viewer.isEmpty() && QFileInfo::exists(file) && startProgram(viewer, {file}))
        return HelpShown::Viewer;
    // Without a viewer (or with one that would not start) the same pages open in the browser.
    const QString pages = helpPages(file);
    if (QFileInfo::exists(pages) && openExternal(pages))
        return HelpShown::Browser;
    return HelpShown::Failed;
}

} // namespace vela::platform
