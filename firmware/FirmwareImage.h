#pragma once
// Loading a firmware image file: the ".H16" extension rule, the size limit, the soundness
// check and the conversion into the record stream. Files only; no dialogs.
#include <QByteArray>
#include <QString>

namespace vela::firmware {

/// @brief A firmware image as loaded: where it came from and what goes to the boot loader.
struct FirmwareImage {
    QString folder;     ///< drive and folder with a trailing separator (kept as "Old Path")
    QString name;       ///< the file's name with the extension ".H16" (kept as "Hex Filename")
    QByteArray text;    ///< the file as read
    QByteArray stream;  ///< the record stream
};

/// @brief How a load ended.
enum class ImageLoad {
    Loaded,
    NotOpened,  ///< missing, a folder, unreadable or too large
    Refused,    ///< read, but not a sound Intel HEX image
};

/// @brief The path a chosen file is opened by: the chosen one when its extension is ".H16"
/// in any case, else its folder and name with ".H16" in place of the extension.
[[nodiscard]] QString ImagePath(const QString& chosen);

/// @brief Loads the image a chosen path names (after ImagePath; on a case-sensitive file
/// system the file is found without regard to case). reason says why it was not loaded.
ImageLoad LoadFirmwareImage(const QString& chosen, FirmwareImage& image, QString* reason = nullptr);

} // namespace vela::firmware
