/*
 * Paints one chart with a QPainter into a rectangle: a bold title, a framed plot area, a
 * horizontal grid with value labels, x tick labels, both axis titles, the series clipped to the
 * frame, and a legend row below. boundsOf finds the data range, niceStep picks round grid
 * intervals, and the local map lambda turns data points into device points inside the plot
 * rectangle. The painter's state is saved on entry and restored on every return, so callers get
 * their pen, font and clip back.
 */
#include "report/ReportCharts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vela::report {
namespace {

/// A "nice" grid step for a span: 1, 2 or 5 times a power of ten, about six lines.
double niceStep(double span)
{
    // Aims for about six intervals. For example, span 13 gives raw 2.17 and power 1, which is
    // above 1 and 2 but within 5, so the step is 5; span 47 gives raw 7.83, above all three
    // multiples, so the step is 10.
    const double raw = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

// The defaults describe a unit square, which is what a chart with no points gets.
struct Bounds {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
};

Bounds boundsOf(const PaintedChart& chart)
{
    // The sentinels are inverted so that the first point replaces all four values.
    Bounds b{1e300, -1e300, 1e300, -1e300};
    for (const PaintedSeries& s : chart.series)
        for (const QPointF& p : s.points) {
            b.x0 = std::min(b.x0, p.x());
            b.x1 = std::max(b.x1, p.x());
            b.y0 = std::min(b.y0, p.y());
            b.y1 = std::max(b.y1, p.y());
        }
    // This is still inverted only when no series has any point.
    if (b.x0 > b.x1)
        return {};
    // A single x value, or several that lie closer than 1 apart, gets a span of 1 so that map
    // never divides by zero.
    if (b.x1 - b.x0 < 1)
        b.x1 = b.x0 + 1;
    // The y range is widened by 8% of its span on each side, or by at least 0.5. For example,
    // 20..70 becomes 16..74, and a flat 50 becomes 49.5..50.5, so a flat series still has height.
    const double pad = std::max((b.y1 - b.y0) * 0.08, 0.5);
    b.y0 -= pad;
    b.y1 += pad;
    return b;
}

} // namespace

void paintChart(QPainter& painter, const QRectF& rect, const PaintedChart& chart)
{
    painter.save();
    // Pen widths and mark sizes are given in points and multiplied by this, so the chart looks the
    // same on screen and on a high-resolution printer.
    const double pt = painter.device()->logicalDpiY() / 72.0;  // device units per point
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const double line = fm.height();
    // Title above, axis texts left and below, legend under the axis title.
    const int legendItems = int(std::count_if(chart.series.cbegin(), chart.series.cend(),
                                              [](const PaintedSeries& s) { return !s.name.isEmpty(); }));
    // The left margin fits a five-digit label with one decimal plus room for the rotated y title.
    // The top margin holds the title. The bottom margin holds the tick labels and the x title,
    // plus one more row when any series has a name for the legend.
    const QRectF plot = rect.adjusted(fm.horizontalAdvance(QStringLiteral("00000.0")) + line * 1.5, line * 1.6,
                                      -line * 0.5, -(line * 2.6 + (legendItems ? line * 1.3 : 0)));
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    // The title band is 1.4 lines tall, inside the 1.6-line top margin.
    painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), line * 1.4), Qt::AlignCenter, chart.title);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0.8 * pt));
    // The frame and title are drawn before the empty check, so an empty chart still shows them
    // around its note.
    painter.drawRect(plot);
    const Bounds b = boundsOf(chart);
    // A non-empty note replaces the plot even when series exist.
    if (chart.series.isEmpty() || !chart.emptyNote.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, chart.emptyNote);
        painter.restore();
        return;
    }
    const auto map = [&](const QPointF& p) {
        // The y axis is flipped because device y grows downward, so b.y0 lands on plot.bottom().
        return QPointF(plot.left() + (p.x() - b.x0) / (b.x1 - b.x0) * plot.width(),
                       plot.bottom() - (p.y() - b.y0) / (b.y1 - b.y0) * plot.height());
    };
    // Grid and axis labels.
    const double yStep = niceStep(b.y1 - b.y0);
    painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0.5 * pt));
    // The first grid line is the lowest multiple of the step at or above b.y0. For example, y0 16
    // with step 10 starts at 20.
    for (double y = std::ceil(b.y0 / yStep) * yStep; y <= b.y1; y += yStep) {
        const QPointF at = map({b.x0, y});
        // The pen is set again on each pass because the label below switches it to black.
        painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0.5 * pt));
        painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
        painter.setPen(Qt::black);
        // Labels are right-aligned in the left margin, just short of the frame. They show one
        // decimal only when the step is below 1.
        painter.drawText(QRectF(rect.left(), at.y() - line / 2, plot.left() - rect.left() - line * 0.3, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'f', yStep < 1 ? 1 : 0));
    }
    // The step is at least 1 because x labels are printed with no decimals, and smaller steps
    // would repeat labels.
    const double xStep = std::max(1.0, niceStep(b.x1 - b.x0));
    for (double x = std::ceil(b.x0 / xStep) * xStep; x <= b.x1; x += xStep) {
        // x positions get labels only; no vertical grid lines are drawn.
        const QPointF at = map({x, b.y0});
        painter.drawText(QRectF(at.x() - line * 2, plot.bottom(), line * 4, line), Qt::AlignCenter,
                         QString::number(x, 'f', 0));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + line, plot.width(), line), Qt::AlignCenter, chart.xTitle);
    painter.save();
    // The origin is moved to the left edge at the plot's vertical centre and rotated so that the y
    // title reads from bottom to top, centred along the plot height.
    painter.translate(rect.left() + line * 0.1, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter, chart.yTitle);
    painter.restore();
    // Series, clipped to the plot.
    painter.save();
    // Marks near the padded edges can reach past the frame; the clip trims them.
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PaintedSeries& s : chart.series) {
        QPen pen(s.colour, 1.2 * pt);
        if (s.dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        QPolygonF poly;
        for (const QPointF& p : s.points)
            poly << map(p);
        // A polyline needs at least two points; a single point shows only when it has marks.
        if (s.line && poly.size() > 1)
            painter.drawPolyline(poly);
        if (s.markSize > 0) {
            painter.setBrush(s.colour);
            // markSize is a diameter in points, so the radius is half of it in device units.
            const double r = s.markSize * pt / 2;
            for (const QPointF& p : poly)
                painter.drawEllipse(p, r, r);
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.restore();
    // Legend: a row of swatches and names under the axis title.
    double x = plot.left();
    // The legend row sits below the x title, which starts one line under the plot.
    const double y = plot.bottom() + line * 2.2;
    for (const PaintedSeries& s : chart.series) {
        if (s.name.isEmpty())
            continue;
        painter.setPen(QPen(s.colour, 2 * pt, s.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(QPointF(x, y + line / 2), QPointF(x + line * 1.5, y + line / 2));
        painter.setPen(Qt::black);
        const double w = fm.horizontalAdvance(s.name);
        painter.drawText(QRectF(x + line * 1.8, y, w + line, line), Qt::AlignLeft | Qt::AlignVCenter, s.name);
        // The step covers the swatch, its gap, the text width and a trailing space.
        x += line * 3 + w;
        // The row stops once less than six lines of width remain before the plot's right edge.
        // Named series after that point are not shown.
        if (x > plot.right() - line * 6)
            break;
    }
    painter.restore();
}

} // namespace vela::report
