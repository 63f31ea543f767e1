/*
 * Draws one drawing object of any type with QPainter into the box spanned by two viewport points,
 * scaling line widths and font sizes by the view factor. GxChartCache holds one chart per sheet
 * and object. paint() rebuilds an entry's data from the sheet when cellsChanged() has marked it
 * stale, or when the object's range or chart kind differs from the last build, so unchanged charts
 * repaint without reading cells. chartData() turns a sheet range into category labels, series
 * names and numeric series.
 */
#include "GxObjectPainter.h"

#include "charts/TableChart.h"
#include "workbook/engine/Sheet.h"

#include <QPainter>
#include <QCoreApplication>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace vela::workbook {

struct GxChartCache::Entry {
    vela::charts::TableChart chart;
    int sheetId = 0;
    Range range;
    ChartKind kind = ChartKind::Line;
    // A new entry starts stale, so its first paint builds its data.
    bool stale = true;
};

GxChartCache::GxChartCache() = default;
GxChartCache::~GxChartCache() = default;

namespace {

// The chart's table: a first column of texts gives the category labels, the first row of texts
// the series names; every other column is a series.
vela::charts::TableChartData chartData(const Sheet& sheet, const DrawingObject& o)
{
    vela::charts::TableChartData data;
    data.kind = vela::charts::TableChartData::Kind(int(o.chartKind));
    // Only the part of the range that holds anything is read (a range of whole columns stays
    // quick), and at most kMaxSeries columns of it.
    constexpr int kMaxSeries = 255;
    // The range is cut to the used range's last row and column, and to kMaxSeries columns past its
    // first. A range that misses the used range gives an empty table.
    const Range used = sheet.usedRange();
    if (!o.chartRange.isValid() || !used.isValid() || !o.chartRange.intersects(used))
        return data;
    const Range r(o.chartRange.row1, o.chartRange.col1, std::min(o.chartRange.row2, used.row2),
                  std::min({o.chartRange.col2, used.col2, o.chartRange.col1 + kMaxSeries}));
    // The label column needs two or more columns and is judged by the first column's second cell,
    // or its only cell for a one-row range. The header row exists when any first-row cell past the
    // label column is text. Example: A1:C4 with text in A2 and B1 gives categories from A2:A4 and
    // series B and C named from row 1, with values from rows 2 to 4.
    const Value firstData = sheet.value(std::min(r.row1 + 1, r.row2), r.col1);
    const bool labelColumn = r.colCount() > 1 && firstData.isText();
    bool headerRow = false;
    if (r.rowCount() > 1)
        for (int c = r.col1 + (labelColumn ? 1 : 0); c <= r.col2 && !headerRow; ++c)
            headerRow = sheet.value(r.row1, c).isText();
    const int firstRow = r.row1 + (headerRow ? 1 : 0);
    const int firstCol = r.col1 + (labelColumn ? 1 : 0);
    const int rows = std::max(0, r.row2 - firstRow + 1);
    if (labelColumn)
        for (int row = firstRow; row <= r.row2; ++row)
            data.categories.append(sheet.displayText(row, r.col1));
    for (int c = firstCol; c <= r.col2; ++c) {
        data.seriesNames.append(headerRow ? sheet.displayText(r.row1, c) : columnName(c));
        // Cells that are not numbers stay NaN, so empty or text cells become gaps rather than
        // zeros.
        std::vector<double> values(size_t(rows), std::nan(""));
        for (int row = firstRow; row <= r.row2; ++row) {
            const Value v = sheet.value(row, c);
            if (v.isNumber())
                values[size_t(row - firstRow)] = v.asNumber();
        }
        data.series.push_back(std::move(values));
    }
    return data;
}

} // namespace

void GxChartCache::paint(QPainter& painter, const QRectF& rect, const Sheet& sheet,
                         const DrawingObject& o)
{
    // The key is the sheet id in the high 32 bits and the object id in the low 32, so equal object
    // ids on different sheets get separate entries.
    auto& entry = m_entries[(quint64(quint32(sheet.id())) << 32) | quint32(o.id)];
    if (!entry) {
        entry = std::make_shared<Entry>();
        entry->sheetId = sheet.id();
    }
    // The data is rebuilt only when the entry is marked stale or the object's range or kind no
    // longer match the last build.
    if (entry->stale || entry->range != o.chartRange || entry->kind != o.chartKind) {
        entry->chart.setData(chartData(sheet, o));
        entry->range = o.chartRange;
        entry->kind = o.chartKind;
        entry->stale = false;
    }
    entry->chart.paint(painter, rect);
}

void GxChartCache::cellsChanged(int sheetId, const Range& r)
{
    // Only marks entries stale; their cells are read again at their next paint.
    for (auto& e : m_entries)
        if (e->sheetId == sheetId && e->range.isValid() && e->range.intersects(r))
            e->stale = true;
}

void GxChartCache::clear() { m_entries.clear(); }

int GxChartCache::staleCount() const
{
    int n = 0;
    for (const auto& e : m_entries)
        n += e->stale ? 1 : 0;
    return n;
}

QRectF objectBox(QPointF a, QPointF b)
{
    return QRectF(a, b).normalized();
}

void paintDrawingObject(QPainter& painter, const DrawingObject& o, QPointF a, QPointF b,
                        double scale, const QFont& baseFont, const Sheet& sheet,
                        GxChartCache& charts)
{
    const QRectF box = objectBox(a, b);
    // save() and restore() keep the pen, brush, font and hints set here from reaching the next
    // object or the grid.
    painter.save();
    // A zero or negative width gives a transparent pen, so no outline shows. The width is points
    // times scale, and the pen is not cosmetic, so it also follows any painter transform.
    QPen pen(o.lineWidth > 0 ? QColor::fromRgba(o.lineColor) : QColor(Qt::transparent));
    pen.setWidthF(std::max(0.0, o.lineWidth) * scale);
    pen.setCosmetic(false);
    const QBrush fill = o.filled ? QBrush(QColor::fromRgba(o.fillColor)) : QBrush(Qt::NoBrush);
    // Only objects with a text need a font of their own.
    if (o.type == ObjectType::Button || o.type == ObjectType::CheckBox
        || o.type == ObjectType::ListBox || (o.type == ObjectType::Chart && !o.chartRange.isValid())) {
        QFont font = baseFont;
        if (!o.fontName.isEmpty())
            font.setFamily(o.fontName);
        // The font size is in points: 10 at a scale of 1.333 gives 13 pixels, and never less than
        // 1.
        font.setPixelSize(std::max(1, int(std::lround(o.fontSize * scale))));
        painter.setFont(font);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (o.type) {
    case ObjectType::Line:
        painter.setPen(pen);
        painter.drawLine(a, b);
        break;
    case ObjectType::Rectangle:
        painter.setRenderHint(QPainter::Antialiasing, false);  // square edges need no smoothing
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawRect(box);
        break;
    case ObjectType::Oval:
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawEllipse(box);
        break;
    case ObjectType::Arc: {
        // A quarter of an ellipse from the top-left to the bottom-right corner of the box.
        QPainterPath path(box.topLeft());
        // The ellipse is twice the box in size and centred on the box's bottom-left corner.
        // Starting at 90 degrees (its top, the box's top-left), the -90 sweep runs clockwise and
        // ends at its right point, the box's bottom-right.
        path.arcTo(QRectF(box.left() - box.width(), box.top(), 2 * box.width(), 2 * box.height()),
                   90, -90);
        painter.setPen(pen);
        if (o.filled) {
            // The fill is a quarter pie closed through the ellipse's centre at the box's
            // bottom-left; the outline is the arc alone.
            QPainterPath wedge = path;
            wedge.lineTo(box.bottomLeft());
            wedge.closeSubpath();
            painter.fillPath(wedge, fill);
        }
        painter.drawPath(path);
        break;
    }
    case ObjectType::Polygon: {
        QPolygonF poly;
        poly.reserve(o.points.size());
        for (const QPointF& p : o.points)
            poly.append(QPointF(box.left() + p.x() * box.width(), box.top() + p.y() * box.height()));
        painter.setPen(pen);
        painter.setBrush(fill);
        // Fewer than 3 points draw as a line; a large polygon draws unsmoothed to stay quick.
        if (poly.size() > 2000)
            painter.setRenderHint(QPainter::Antialiasing, false);
        if (poly.size() < 3)
            painter.drawPolyline(poly);
        else
            painter.drawPolygon(poly);
        break;
    }
    case ObjectType::Chart:
        painter.setPen(pen);
        painter.setBrush(QBrush(Qt::white));
        painter.drawRect(box);
        if (o.chartRange.isValid()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The chart is drawn 1 pixel inside the border drawn just above.
            charts.paint(painter, box.adjusted(1, 1, -1, -1), sheet, o);
        } else {
            painter.setPen(Qt::darkGray);
            painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QCoreApplication::translate("vela::workbook::TGxBookProxy", "No data range"));
        }
        break;
    case ObjectType::Button: {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The button gets a raised look from light top and left edges and dark bottom and right
        // ones.
        painter.fillRect(box, QColor(0xE1, 0xE1, 0xE1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        painter.setPen(QColor::fromRgba(o.textColor));
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, o.text);
        break;
    }
    case ObjectType::CheckBox: {
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (o.filled)
            painter.fillRect(box, fill);
        // The tick box is 13 points square but never taller than the box less 2 pixels; the
        // caption starts 6 points right of it.
        const double side = std::min(box.height() - 2, 13.0 * scale);
        const QRectF mark(box.left() + 2 * scale, box.center().y() - side / 2, side, side);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(mark);
        if (o.value != 0) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(Qt::black, std::max(1.0, 2 * scale)));
            painter.drawLine(QPointF(mark.left() + side * 0.2, mark.top() + side * 0.5),
                             QPointF(mark.left() + side * 0.42, mark.top() + side * 0.75));
            painter.drawLine(QPointF(mark.left() + side * 0.42, mark.top() + side * 0.75),
                             QPointF(mark.left() + side * 0.8, mark.top() + side * 0.22));
        }
        painter.setPen(QColor::fromRgba(o.textColor));
        painter.drawText(box.adjusted(side + 6 * scale, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         o.text);
        break;
    }
    case ObjectType::ListBox: {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        // The drop-down button is as wide as the box is high, but at most a third of the box's
        // width.
        const double arrow = std::min(box.width() / 3, box.height());
        const QRectF button(box.right() - arrow, box.top(), arrow, box.height());
        painter.fillRect(button.adjusted(1, 1, 0, 0), QColor(0xE1, 0xE1, 0xE1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        const QPointF c = button.center();
        const double h = arrow / 6;
        painter.drawPolygon(QPolygonF({c + QPointF(-h, -h / 2), c + QPointF(h, -h / 2), c + QPointF(0, h)}));
        painter.setPen(QColor::fromRgba(o.textColor));
        // value is a 1-based index into items: 2 with items a, b, c shows b; 0 or an index past
        // the end shows nothing.
        const QString shown = o.value >= 1 && o.value <= o.items.size() ? o.items[o.value - 1] : QString();
        painter.drawText(box.adjusted(3 * scale, 0, -arrow, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
        break;
    }
    }
    painter.restore();
}

} // namespace vela::workbook
