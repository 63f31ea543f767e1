#pragma once
// Firmware images in Intel HEX text: the soundness check made before anything is sent, and
// the conversion into the binary record stream the boot loader receives.
#include <QByteArray>
#include <QString>

namespace vela::firmware {

/// Files of this size or more do not fit the image text with its terminating zero.
inline constexpr qint64 kImageTextCapacity = 800000;

/// @brief The record stream of an image text, record by record in file order: for each ':'
/// the bytes 0x3A, count, address high, address low and type; for record types 0, 1 and 2
/// also every following pair of hex characters up to the next ':', LF or CR (the data and
/// the record checksum). Other types send the five bytes alone. The text ends at its end or
/// at a NUL; a header without eight hex digits adds nothing, and a character that is not a
/// hex digit ends a record's pairs.
[[nodiscard]] QByteArray ConvertImage(const QByteArray& text);

/// @brief Why an image text must not be sent, or empty when it is sound: every non-blank
/// line is one record (':' and an even number of hex digits) whose length matches its count
/// and whose checksum is right, of a known type with the length that type has, and the file
/// ends with the end-of-file record, after which nothing but blank lines follows.
[[nodiscard]] QString CheckImage(const QByteArray& text);

} // namespace vela::firmware
