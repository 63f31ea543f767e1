#pragma once
// The individuals and moving-range chart of a series of batch means: the centre line, the
// 3-sigma limits estimated from the average moving range, and the points a process engineer
// looks at first (outside the limits, or in a run of eight on one side of the centre line).
#include <QList>
#include <QString>

namespace vela::charts {

/// Points in a row on one side of the centre line that count as a run.
inline constexpr int kRunLength = 8;
/// d2 for moving ranges of two: sigma = average moving range / d2.
inline constexpr double kD2 = 1.128;
/// D4 for moving ranges of two: the moving-range chart's upper limit = D4 * average range.
inline constexpr double kD4 = 3.267;

/// @brief One point of the individuals chart.
struct ControlPoint {
    QString label;
    double value = 0;
    bool outside = false;  ///< beyond a control limit
    bool inRun = false;    ///< part of a run of kRunLength or more on one side
};

/// @brief The computed chart. Without two values there is no moving range and no limits:
/// valid is false and the points are still there.
struct ControlChartData {
    bool valid = false;
    QList<ControlPoint> points;
    QList<double> movingRanges;  ///< |x[i] - x[i-1]| for i >= 1
    double centre = 0;
    double averageRange = 0;
    double upper = 0;       ///< centre + 3 sigma
    double lower = 0;       ///< centre - 3 sigma
    double rangeUpper = 0;  ///< D4 * average moving range
    [[nodiscard]] double sigma() const { return averageRange / kD2; }
};

/// Computes the chart of values labelled by labels (labels may be shorter: numbers fill in).
[[nodiscard]] ControlChartData computeControlChart(const QList<double>& values, const QStringList& labels = {});

} // namespace vela::charts
