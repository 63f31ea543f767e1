/*
 * Writes a sheet's drawing objects into an xlsx worksheet through libxlsxwriter: buttons become
 * form buttons, charts become native charts fed from their cell range, and other objects are
 * skipped. placement() turns an object's two cell anchors into the top-left cell, the pixel
 * offsets into that cell and the pixel size that the library expects. It measures columns and rows
 * the way an xlsx reader lays them out. All of this is compiled only when libxlsxwriter is
 * available.
 */
#include "workbook/engine/XlsxObjects.h"

#ifdef VELA_HAVE_XLSXWRITER
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/Sheet.h"

#include <cmath>
#include <vector>

namespace vela::workbook {
namespace {

constexpr double kDefaultChartWidth = 480.0;   // pixels of an xlsx chart at scale 1
constexpr double kDefaultChartHeight = 288.0;

// Pixels as the xlsx reader lays columns and rows out: 7 per character plus 5, 4/3 per point.
double colPixels(const Sheet& s, int c) { return s.isColumnHidden(c) ? 0.0 : std::round(s.columnWidth(c) * 7.0 + 5.0); }
// Example: a width of 8.43 gives round(64.01) = 64 pixels, and a height of 15 points gives 20;
// hidden columns and rows take no pixels.
double rowPixels(const Sheet& s, int r) { return s.isRowHidden(r) ? 0.0 : std::round(s.rowHeight(r) * 96.0 / 72.0); }

// Wraps the sheet name in single quotes and doubles any inner quote, as formula references
// require.
QString quotedSheet(const Sheet& s)
{
    QString name = s.name();
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

QByteArray rangeRef(const Sheet& s, const Range& r)
{
    return (QLatin1Char('=') + quotedSheet(s) + QLatin1Char('!') + rangeName(r, true)).toUtf8();
}

// Line, and any kind not listed, give a line chart.
uint8_t chartType(ChartKind k)
{
    switch (k) {
    case ChartKind::Column: return LXW_CHART_COLUMN;
    case ChartKind::Bar: return LXW_CHART_BAR;
    case ChartKind::Area: return LXW_CHART_AREA;
    case ChartKind::Scatter: return LXW_CHART_SCATTER;
    case ChartKind::Line: break;
    }
    return LXW_CHART_LINE;
}

// Where an object goes in the xlsx: its top-left cell, the offset into it and its size.
struct Placement {
    lxw_row_t row = 0;
    lxw_col_t col = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    double width = 0;
    double height = 0;
};

// The two anchors may be stored in either order, so left/right and top/bottom are chosen
// separately. The width runs from the left anchor's fraction to the right anchor's fraction.
// Example with 64-pixel columns, from column 2 at 0.5 to column 4 at 0.25: xOffset is 32 and width
// is -32 + 16 + 64 + 64 = 112.
Placement placement(const Sheet& s, const DrawingObject& o)
{
    const bool fromLeft = o.from.cell.col < o.to.cell.col || (o.from.cell.col == o.to.cell.col && o.from.fx <= o.to.fx);
    const bool fromTop = o.from.cell.row < o.to.cell.row || (o.from.cell.row == o.to.cell.row && o.from.fy <= o.to.fy);
    const CellAnchor& l = fromLeft ? o.from : o.to;
    const CellAnchor& r = fromLeft ? o.to : o.from;
    const CellAnchor& t = fromTop ? o.from : o.to;
    const CellAnchor& b = fromTop ? o.to : o.from;
    Placement p;
    p.row = lxw_row_t(t.cell.row - 1);
    p.col = lxw_col_t(l.cell.col - 1);
    p.xOffset = int32_t(std::lround(l.fx * colPixels(s, l.cell.col)));
    p.yOffset = int32_t(std::lround(t.fy * rowPixels(s, t.cell.row)));
    p.width = -l.fx * colPixels(s, l.cell.col) + r.fx * colPixels(s, r.cell.col);
    for (int c = l.cell.col; c < r.cell.col; ++c)
        p.width += colPixels(s, c);
    p.height = -t.fy * rowPixels(s, t.cell.row) + b.fy * rowPixels(s, b.cell.row);
    for (int row = t.cell.row; row < b.cell.row; ++row)
        p.height += rowPixels(s, row);
    return p;
}

} // namespace

void writeXlsxCharts(lxw_workbook* book, lxw_worksheet* ws, const Sheet& s)
{
    for (const DrawingObject& o : s.objects().all()) {
        if (o.type == ObjectType::Button) {
            // Buttons are form controls of the xlsx too (without a macro).
            const Placement at = placement(s, o);
            const QByteArray caption = o.text.toUtf8();
            lxw_button_options opt{};
            opt.caption = const_cast<char*>(caption.constData());
            // Sizes are clamped to 1..4000 pixels so they fit the library's 16-bit fields.
            opt.width = uint16_t(std::clamp(at.width, 1.0, 4000.0));
            opt.height = uint16_t(std::clamp(at.height, 1.0, 4000.0));
            opt.x_offset = at.xOffset;
            opt.y_offset = at.yOffset;
            worksheet_insert_button(ws, at.row, at.col, &opt);
            continue;
        }
        // Only chart objects with a valid source range are written.
        const Range r = o.chartRange;
        if (o.type != ObjectType::Chart || !r.isValid())
            continue;
        // The same table reading as on screen: a text first column labels the rows, a first
        // row of texts names the series.
        const bool labelColumn = r.colCount() > 1 && s.value(std::min(r.row1 + 1, r.row2), r.col1).isText();
        bool headerRow = false;
        // A header row needs more than one row and text in any first-row cell past the label
        // column.
        if (r.rowCount() > 1)
            for (int c = r.col1 + (labelColumn ? 1 : 0); c <= r.col2 && !headerRow; ++c)
                headerRow = s.value(r.row1, c).isText();
        const int firstRow = r.row1 + (headerRow ? 1 : 0);
        const int firstCol = r.col1 + (labelColumn ? 1 : 0);
        // No chart is made when removing the labels and the header leaves no values.
        if (firstRow > r.row2 || firstCol > r.col2)
            continue;
        lxw_chart* chart = workbook_add_chart(book, chartType(o.chartKind));
        if (!chart)
            continue;
        const QByteArray categories = labelColumn ? rangeRef(s, Range(firstRow, r.col1, r.row2, r.col1)) : QByteArray();
        // Each data column becomes one series; when there is a header row, that column's header
        // cell names the series by sheet name, row and column.
        for (int c = firstCol; c <= r.col2; ++c) {
            const QByteArray values = rangeRef(s, Range(firstRow, c, r.row2, c));
            lxw_chart_series* series = chart_add_series(chart, labelColumn ? categories.constData() : nullptr,
                                                        values.constData());
            if (series && headerRow)
                chart_series_set_name_range(series, s.name().toUtf8().constData(), lxw_row_t(r.row1 - 1),
                                            lxw_col_t(c - 1));
        }
        // With only one series the legend is hidden.
        if (r.col2 == firstCol)
            chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
        const Placement at = placement(s, o);
        lxw_chart_options opt{};
        opt.x_offset = at.xOffset;
        opt.y_offset = at.yOffset;
        // The library sizes charts as scales of 480 × 288 pixels, so an object 240 pixels wide
        // gives x_scale 0.5; neither scale goes below 0.05.
        opt.x_scale = std::max(0.05, at.width / kDefaultChartWidth);
        opt.y_scale = std::max(0.05, at.height / kDefaultChartHeight);
        worksheet_insert_chart_opt(ws, at.row, at.col, chart, &opt);
    }
}

} // namespace vela::workbook
#endif
