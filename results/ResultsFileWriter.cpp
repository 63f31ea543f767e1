#include "results/ResultsFileWriter.h"

#include "results/ResultsFileReader.h"
#include "results/ResultsPaths.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vela::results {

QByteArray imageBytes(const ResultsFileImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

QByteArray imageBytes(const OpacityFileImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return false;
    // Replacing the file by a rename would pass over a read-only file's protection.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

void stamp(ResultsTrailer& trailer, const QString& path, TrailerStamp how, const QDateTime& now)
{
    if (how == TrailerStamp::Always || trailer.base().isEmpty())
        trailer.setBase(resBaseName(path));
    if (how == TrailerStamp::Always || trailer.written().isEmpty())
        trailer.setWritten(dateTimeText(now));
}

template <typename Image>
bool writeImage(const QString& path, Image& image, TrailerStamp how, const QDateTime& now)
{
    if (path.isEmpty() || !hasValidCounts(image.record))
        return false;
    Image stamped = image;
    stamp(stamped.trailer, path, how, now);
    if (!writeFileAtomically(path, imageBytes(stamped)))
        return false;
    image.trailer = stamped.trailer;
    return true;
}

} // namespace

bool writeResultsImage(const QString& path, ResultsFileImage& image, TrailerStamp how,
                       const QDateTime& now)
{
    return writeImage(path, image, how, now);
}

bool writeResultsImage(const QString& path, OpacityFileImage& image, TrailerStamp how,
                       const QDateTime& now)
{
    return writeImage(path, image, how, now);
}

} // namespace vela::results
