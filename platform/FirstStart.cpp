/*
 * Chooses the folder the program works in at start. chooseProgramDirectory asks installedSysFolder
 * whether this is an installed program. If it is, and the current directory has no sys folder,
 * fillProgramDirectory copies the missing shipped files into userProgramDirectory, and that folder
 * becomes current.
 */
#include "FirstStart.h"

#include "Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vela::platform {

QString installedSysFolder()
{
    // The path is resolved from the executable's folder, so /usr/bin gives
    // /usr/share/velasoft/sys.
    const QString sys = QDir::cleanPath(executableDirectory() + QStringLiteral("/../share/velasoft/sys"));
    return QFileInfo(sys).isDir() ? sys : QString();
}

QString userProgramDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/VelaSoft");
}

bool fillProgramDirectory(const QString& shippedSys, const QString& programDir)
{
    const QDir from(shippedSys);
    const QString to = programDir + QStringLiteral("/sys");
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    QDirIterator it(shippedSys, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + from.relativeFilePath(source);
        if (QFileInfo::exists(target))
            continue;
        // A failed copy does not stop the loop: the remaining files are still tried, and ok only
        // records that something failed.
        ok = QDir().mkpath(QFileInfo(target).path()) && QFile::copy(source, target) && ok;
        // Shipped files are read-only; the user's copies are theirs to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return ok;
}

QString chooseProgramDirectory()
{
    const QString shipped = installedSysFolder();
    // The relative "sys" is checked against the current directory, so starting inside a folder
    // that already has sys/ keeps that folder.
    if (shipped.isEmpty() || QFileInfo(QStringLiteral("sys")).isDir())
        return QDir::currentPath();
    const QString home = userProgramDirectory();
    // The result is ignored, so the program still moves to the user's folder when some copies
    // failed.
    fillProgramDirectory(shipped, home);
    QDir::setCurrent(home);
    return home;
}

} // namespace vela::platform
