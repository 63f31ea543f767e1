#include "AtomicWrite.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vela::platform {
namespace {

bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, InPlace inPlace)
{
    if (path.isEmpty())
        return refuse(error, QStringLiteral("no file name"));
    const QFileInfo info(path);
    if (info.isDir())
        return refuse(error, QStringLiteral("%1 is a folder").arg(path));
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return refuse(error, QStringLiteral("%1 is read-only").arg(path));
    QSaveFile file(path);
    file.setDirectWriteFallback(inPlace == InPlace::WhenFolderIsReadOnly);
    // Unbuffered: a write that the disk cuts short is seen here. Through the device's buffer a
    // short file's bytes would only go out while committing, where a partial write goes unseen
    // and the cut file replaces the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return refuse(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return refuse(error, QStringLiteral("cannot write %1: %2").arg(path, why));
    }
    if (!file.commit())
        return refuse(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace vela::platform
