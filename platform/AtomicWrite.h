#pragma once
// The one way the program replaces a file: the bytes go to a temporary file beside it, which is
// renamed over the old one only once everything is written, so a failed or interrupted save
// leaves the previous file whole. Results, workbooks, settings, CSV exports and logs use it.
#include <QByteArray>
#include <QString>

namespace vela::platform {

/// Whether a file that may be written but whose folder may not (no temporary file can go
/// beside it) is written in place instead of refused.
enum class InPlace { Never, WhenFolderIsReadOnly };

/// @brief Writes bytes to path atomically. Refuses an empty path, a folder, a missing folder
/// and an existing read-only file (a rename would pass over its protection). error: why not.
[[nodiscard]] bool writeFileAtomically(const QString& path, const QByteArray& bytes,
                                       QString* error = nullptr, InPlace inPlace = InPlace::Never);

} // namespace vela::platform
