/*
 * Turns a path the user chose into an image ready to send. ImagePath forces the .H16 extension,
 * readImageText reads the whole file under a size limit, CheckImage must report no problem, and
 * only then ConvertImage builds the record stream. Each failure returns its own ImageLoad value
 * with a reason, and the image is written only on success.
 */
#include "FirmwareImage.h"

#include "firmware/HexImage.h"
#include "platform/Paths.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace vela::firmware {
namespace {

const QString kExtension = QStringLiteral("H16");

// Hands why to the caller only when it asked for a reason, then passes how through so each failure
// is a single return.
ImageLoad notLoaded(ImageLoad how, const QString& why, QString* reason)
{
    if (reason)
        *reason = why;
    return how;
}

/// The whole file, or why it cannot be read; refuses folders and files that do not fit.
bool readImageText(const QString& path, QByteArray& text, QString& why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        why = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    if (!info.isFile()) {
        why = QStringLiteral("%1 is not a file").arg(path);
        return false;
    }
    // Files of kImageTextCapacity bytes or more are refused before opening, so the single read
    // below takes the whole file.
    if (info.size() >= kImageTextCapacity) {
        why = QStringLiteral("%1 is %2 bytes; an image must be smaller than %3 bytes")
                  .arg(path).arg(info.size()).arg(kImageTextCapacity);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    text = file.read(kImageTextCapacity);
    return true;
}

} // namespace

QString ImagePath(const QString& chosen)
{
    const QFileInfo info(chosen);
    if (info.suffix().compare(kExtension, Qt::CaseInsensitive) == 0)
        return chosen;
    // Keeps the folder as typed, for either separator: '/data/fw/app.hex' gives slash 8 and
    // '/data/fw/app.H16'; a bare 'app.hex' gives -1, so left(0) is empty and the result is
    // 'app.H16'.
    const qsizetype slash = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    return chosen.left(slash + 1) + info.completeBaseName() + u'.' + kExtension;
}

ImageLoad LoadFirmwareImage(const QString& chosen, FirmwareImage& image, QString* reason)
{
    const QString path = ImagePath(chosen);
    QByteArray text;
    QString why;
    // Only the open uses the case-resolved path; folder and name below come from path as ImagePath
    // made it.
    if (!readImageText(platform::resolveCase(path), text, why))
        return notLoaded(ImageLoad::NotOpened, why, reason);
    if (const QString problem = CheckImage(text); !problem.isEmpty())
        return notLoaded(ImageLoad::Refused, problem, reason);
    const QFileInfo info(path);
    // Native separators and exactly one trailing separator, so folder + name gives the path again.
    image.folder = QDir::toNativeSeparators(info.absolutePath());
    if (!image.folder.endsWith(QDir::separator()))
        image.folder += QDir::separator();
    image.name = info.completeBaseName() + u'.' + kExtension;
    image.text = text;
    image.stream = ConvertImage(text);
    return ImageLoad::Loaded;
}

} // namespace vela::firmware
