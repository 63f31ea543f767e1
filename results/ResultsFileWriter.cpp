/*
 * Serialises gloss and opacity images as their raw in-memory bytes and writes them through
 * platform::writeFileAtomically after stamping the trailer's base name and write time. Both public
 * overloads share one template. It checks the path and counts first, stamps a copy, and copies the
 * stamped trailer back into the caller's image only after the write succeeded, so a failed write
 * leaves the image as it was.
 */
#include "results/ResultsFileWriter.h"
#include "platform/AtomicWrite.h"

#include "results/ResultsFileReader.h"
#include "results/ResultsPaths.h"

#include <QFileInfo>

namespace vela::results {

QByteArray imageBytes(const ResultsFileImage& image)
{
    // The file layout is the struct's memory layout, sizeof image bytes in all.
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

QByteArray imageBytes(const OpacityFileImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

namespace {

void stamp(ResultsTrailer& trailer, const QString& path, TrailerStamp how, const QDateTime& now)
{
    // With Always, both fields are overwritten; otherwise only empty ones are filled, so a file
    // keeps its first base name and write time.
    if (how == TrailerStamp::Always || trailer.base().isEmpty())
        trailer.setBase(resBaseName(path));
    if (how == TrailerStamp::Always || trailer.written().isEmpty())
        trailer.setWritten(dateTimeText(now));
}

template <typename Image>
bool writeImage(const QString& path, Image& image, TrailerStamp how, const QDateTime& now, QString* error)
{
    // Counts are checked before writing, so a file this writes passes the reader's count check.
    if (path.isEmpty() || !hasValidCounts(image.record)) {
        if (error)
            *error = path.isEmpty() ? QStringLiteral("no file name")
                                    : QStringLiteral("the record's counts lie outside its capacity");
        return false;
    }
    Image stamped = image;
    stamp(stamped.trailer, path, how, now);
    if (!platform::writeFileAtomically(path, imageBytes(stamped), error))
        return false;
    // Only the trailer changes in the caller's image; the record was not touched by stamping.
    image.trailer = stamped.trailer;
    return true;
}

} // namespace

bool writeResultsImage(const QString& path, ResultsFileImage& image, TrailerStamp how,
                       const QDateTime& now, QString* error)
{
    return writeImage(path, image, how, now, error);
}

bool writeResultsImage(const QString& path, OpacityFileImage& image, TrailerStamp how,
                       const QDateTime& now, QString* error)
{
    return writeImage(path, image, how, now, error);
}

} // namespace vela::results
