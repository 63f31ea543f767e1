#pragma once
// The report's charts drawn with a painter: a frame with axes and grid, lines and marks. The
// report must be made where no widgets exist (velactl), so it does not use the chart windows.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace vela::report {

/// @brief One line of a painted chart.
struct PaintedSeries {
    QList<QPointF> points;
    QColor colour;
    bool dashed = false;
    bool line = true;         ///< false: marks only
    double markSize = 0;      ///< in points; 0: no marks
    QString name;             ///< shown in the legend when not empty
};

/// @brief A chart to paint: its title, axis titles and series.
struct PaintedChart {
    QString title, xTitle, yTitle;
    QList<PaintedSeries> series;
    QString emptyNote;  ///< drawn in the frame when there is nothing to plot
};

/// Paints the chart into the rectangle (device units of the painter).
void paintChart(QPainter& painter, const QRectF& rect, const PaintedChart& chart);

} // namespace vela::report
