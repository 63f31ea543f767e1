#pragma once
// Text measuring for the workbook engine's layout questions (column fitting): the fonts live
// here, in the widget layer, and the engine takes this function.
#include "workbook/engine/Style.h"

#include <QString>

namespace vela::workbook {

/// @brief Width in pixels of a text drawn in a cell style's font (name, size, bold, italic).
[[nodiscard]] double textWidth(const QString& text, const Style& style);

} // namespace vela::workbook
