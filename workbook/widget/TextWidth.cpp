/*
 * Measures the pixel width of a text in the font a cell style names, for the engine's column
 * fitting.
 */
#include "TextWidth.h"

#include <QFont>
#include <QFontMetricsF>

namespace vela::workbook {

double textWidth(const QString& text, const Style& style)
{
    QFont f(style.fontName);
    f.setPointSizeF(style.fontSize);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    return QFontMetricsF(f).horizontalAdvance(text);
}

} // namespace vela::workbook
