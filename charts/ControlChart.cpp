/*
 * Computes an individuals chart from a list of values. Each value becomes a labelled point, and
 * the centre line is their mean. Sigma comes from the average of the moving ranges, points beyond
 * centre ± 3 sigma are flagged, and markRuns then flags runs on one side of the centre. With fewer
 * than two values the points come back unflagged and valid stays false.
 */
#include "charts/ControlChart.h"

#include <QStringList>
#include <cmath>

namespace vela::charts {
namespace {

// Walks the points while holding the side of the current run (1 above, -1 below). A change of
// side, or a point exactly on the centre (side 0), closes the run. Example: eight points above and
// then one below gives close(0, 8), a length of 8, so all eight are marked.
void markRuns(ControlChartData& d)
{
    // A point on the centre line ends a run; a run is marked whole once it reaches the length.
    int start = 0;
    int side = 0;
    const auto close = [&d](int from, int to) {
        if (to - from >= kRunLength)
            for (int i = from; i < to; ++i)
                d.points[i].inRun = true;
    };
    for (int i = 0; i < d.points.size(); ++i) {
        const double v = d.points[i].value;
        const int s = v > d.centre ? 1 : (v < d.centre ? -1 : 0);
        if (s != side || s == 0) {
            if (side != 0)
                close(start, i);
            start = i;
            side = s;
        }
    }
    if (side != 0)
        close(start, int(d.points.size()));
}

} // namespace

ControlChartData computeControlChart(const QList<double>& values, const QStringList& labels)
{
    ControlChartData d;
    for (int i = 0; i < values.size(); ++i)
        d.points.append({i < labels.size() ? labels[i] : QString::number(i + 1), values[i], false, false});
    if (values.size() < 2)
        return d;
    double sum = 0;
    for (double v : values)
        sum += v;
    d.centre = sum / double(values.size());
    double ranges = 0;
    for (int i = 1; i < values.size(); ++i) {
        d.movingRanges << std::fabs(values[i] - values[i - 1]);
        ranges += d.movingRanges.constLast();
    }
    // movingRanges has values.size() - 1 entries, which is at least 1 after the early return, so
    // the division never divides by zero.
    d.averageRange = ranges / double(d.movingRanges.size());
    d.upper = d.centre + 3 * d.sigma();
    d.lower = d.centre - 3 * d.sigma();
    d.rangeUpper = kD4 * d.averageRange;
    for (ControlPoint& p : d.points)
        p.outside = p.value > d.upper || p.value < d.lower;
    markRuns(d);
    d.valid = true;
    return d;
}

} // namespace vela::charts
