/*
 * Holds the general chart's values together with their running extremes and a hold flag. add
 * reports whether a stored value is to be drawn, and fittedRange widens the extremes by a margin
 * picked from their span. The free functions build the CSV bytes and the printout rectangle.
 */
#include "charts/GeneralChartModel.h"

#include "platform/Ansi.h"

#include <algorithm>

namespace vela::charts {

double fittedMargin(double span)
{
    struct Band {
        double below;
        double margin;
    };
    // The first band whose bound exceeds the span gives the margin: span 7 gives 1, span 1500
    // gives 20, and 2000 or more falls through to 50. With no values the span is -20490 - 20480 =
    // -40970, so the margin is 0.5.
    static constexpr Band kBands[] = {{5, 0.5}, {10, 1}, {100, 5}, {1000, 10}, {2000, 20}};
    for (const Band& b : kBands)
        if (span < b.below)
            return b.margin;
    return 50;
}

GeneralChartModel::Added GeneralChartModel::add(float value)
{
    // Full is checked before storing, so at most 10000 values are held. The 10000th value is
    // stored and returns NotDrawn, unless hold is on.
    if (count() >= kGeneralChartCapacity)
        return Added::Full;
    m_values.push_back(value);
    // The comparisons of the redraw: a NaN never moves the extremes.
    if (!(m_max >= value))
        m_max = value;
    if (m_min > value)
        m_min = value;
    if (m_hold)
        return Added::Held;
    return count() > kGeneralChartMaxDrawn ? Added::NotDrawn : Added::Drawn;
}

void GeneralChartModel::clear()
{
    m_values.clear();
    m_max = kStartMaximum;
    m_min = kStartMinimum;
}

AxisRange GeneralChartModel::fittedRange() const
{
    const double p = fittedMargin(m_max - m_min);
    return {m_min - p, m_max + p};
}

QByteArray generalChartCsv(const QString& description, const QString& xUnits,
                           const QString& yUnits, const std::vector<float>& values)
{
    QByteArray out = "Description,X units, Y unints\r";
    out += ',' + platform::toAnsi(description) + ',' + platform::toAnsi(xUnits) + ','
         + platform::toAnsi(yUnits) + '\r';
    int n = 0;
    // Samples are numbered from 1, and each value is written with three decimals.
    for (float v : values)
        out += ',' + QByteArray::number(++n) + ',' + QString::asprintf("%3.3lf", double(v)).toLatin1() + '\r';
    return out;
}

QRect generalChartPrintRect(int pageWidth)
{
    return QRect(QPoint(pageWidth / 9, 700), QPoint(pageWidth - pageWidth / 9, 2400));
}

} // namespace vela::charts
