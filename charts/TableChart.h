#pragma once
// A chart of a table of numbers (one category label per row, one series per column) drawn with
// the charting engine onto any painter: the workbook's chart objects on screen, in print and
// in the print preview.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;

namespace vela::charts {

/// @brief The data of a table chart.
struct TableChartData {
    enum class Kind { Line = 0, Column = 1, Bar = 2, Area = 3, Scatter = 4 };
    Kind kind = Kind::Line;
    QStringList categories;                 ///< one per row (may be empty: 1, 2, 3, ...)
    QStringList seriesNames;                ///< one per series
    std::vector<std::vector<double>> series; ///< series[i][row]; NaN = no value
};

/// @brief Keeps a chart built from TableChartData and paints it at any size. Building is the
/// slow part, painting reuses it; setData rebuilds only the series values when the shape of
/// the data (kind and counts) stays the same.
class TableChart {
public:
    TableChart();
    ~TableChart();
    TableChart(const TableChart&) = delete;
    TableChart& operator=(const TableChart&) = delete;

    void setData(const TableChartData& data);
    /// Paints the chart into rect (painter units); the chart is laid out for rect's size.
    void paint(QPainter& painter, const QRectF& rect);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vela::charts
