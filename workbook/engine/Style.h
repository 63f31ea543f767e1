#pragma once
#include <QHashFunctions>
#include <QRgb>
#include <QString>

namespace vela::workbook {

/// Horizontal alignment; the numbers are the component's codes (HAlign property).
enum class HAlign : quint8 { General = 1, Left = 2, Center = 3, Right = 4, Fill = 5, Justify = 6, CenterAcross = 7 };
/// Vertical alignment.
enum class VAlign : quint8 { Top = 1, Center = 2, Bottom = 3 };

/// Line of a cell border; the numbers are kept in files.
enum class BorderLine : quint8 { None = 0, Thin = 1, Medium = 2, Thick = 3, Dashed = 4, Dotted = 5, Double = 6 };

/// @brief One side of a cell's border.
struct Border {
    BorderLine line = BorderLine::None;
    QRgb color = 0xFF000000;
    [[nodiscard]] bool isSet() const { return line != BorderLine::None; }
    friend bool operator==(const Border&, const Border&) = default;
};

/// @brief The look of a cell. Workbooks keep each distinct style once (see Workbook::styleId).
struct Style {
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;              ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRgb color = 0xFF000000;           ///< text colour
    QRgb background = 0;               ///< fill colour; alpha 0 = no fill
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat = QStringLiteral("General");
    bool locked = true;                ///< takes effect while the sheet is protected
    bool hiddenFormula = false;        ///< formula text not shown while the sheet is protected
    Border left, right, top, bottom;
    quint8 charSet = 0;                ///< character set of the font (FontCharSet; 0 = ANSI)

    [[nodiscard]] bool hasBorders() const { return left.isSet() || right.isSet() || top.isSet() || bottom.isSet(); }

    [[nodiscard]] bool hasBackground() const { return qAlpha(background) != 0; }
    friend bool operator==(const Style&, const Style&) = default;
};

inline size_t qHash(const Style& s, size_t seed = 0)
{
    return qHashMulti(seed, s.fontName, s.fontSize, s.bold, s.italic, s.underline, s.color, s.background,
                      int(s.hAlign), int(s.vAlign), s.wrap, s.numberFormat, s.locked, s.hiddenFormula,
                      int(s.left.line) | int(s.right.line) << 4 | int(s.top.line) << 8 | int(s.bottom.line) << 12,
                      s.left.color ^ s.right.color ^ s.top.color ^ s.bottom.color, s.charSet);
}

} // namespace vela::workbook
