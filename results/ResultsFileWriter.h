#pragma once
// Writing results file images. A write goes to a temporary file beside the target that is
// renamed over it only when complete, so a failed write never destroys the previous file.
#include "results/ResultsFileImage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vela::results {

/// The bytes of an image as they lie on disk.
[[nodiscard]] QByteArray imageBytes(const ResultsFileImage& image);
[[nodiscard]] QByteArray imageBytes(const OpacityFileImage& image);

/// How a save stamps the trailer: the program's saves always set the base name and the write
/// date; a file made from a dump keeps the ones it names and fills only the empty ones.
enum class TrailerStamp { Always, WhenEmpty };

/// Writes an image as a save does: the trailer gets the file's base name and the write date
/// (as the stamp says), then the whole file is written atomically. False, with the file
/// untouched, when a count lies outside the record's capacity or the write fails (error: why).
[[nodiscard]] bool writeResultsImage(const QString& path, ResultsFileImage& image,
                                     TrailerStamp stamp = TrailerStamp::Always,
                                     const QDateTime& now = QDateTime::currentDateTime(),
                                     QString* error = nullptr);
[[nodiscard]] bool writeResultsImage(const QString& path, OpacityFileImage& image,
                                     TrailerStamp stamp = TrailerStamp::Always,
                                     const QDateTime& now = QDateTime::currentDateTime(),
                                     QString* error = nullptr);

} // namespace vela::results
