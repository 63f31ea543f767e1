#pragma once
// Tagged sections at the end of a native workbook body (version 3 and later). Each piece of
// workbook state that came after the fixed layout keeps its own section; a reader skips the
// tags it does not know, so older and newer programs open each other's files.
#include "workbook/engine/ByteStream.h"

#include <QString>
#include <array>
#include <span>

namespace vela::workbook {

class Workbook;

/// @brief One kind of tagged section: its four-character tag and its writer and reader.
struct VtsSection {
    std::array<char, 4> tag;
    /// Writes the section's contents; writing nothing leaves the section out of the file.
    void (*write)(const Workbook& wb, ByteWriter& out);
    /// Reads what write wrote into a workbook whose sheets, cells and styles are already read.
    /// Returns false with a reason for damaged contents (the whole file is then refused).
    bool (*read)(Workbook& wb, ByteReader& in, QString& error);
};

/// The sections this program writes and reads, in writing order (VtsSections.cpp).
[[nodiscard]] std::span<const VtsSection> vtsSections();

/// The largest section a reader accepts.
inline constexpr quint32 kVtsMaxSection = quint32(1) << 28;

} // namespace vela::workbook
