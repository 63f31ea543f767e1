/*
 * Keeps one chart in a private graphics scene and paints it onto any painter. setData either
 * rebuilds every series and axis through Impl::fill or, when the kind is Line or Scatter and the
 * series count is unchanged, only replaces the points and axis ranges. Both paths scale the value
 * axis with extremes, which ignores non-finite values. paint lays the chart out again only when
 * the target size differs from the last one, then renders the scene into the rectangle.
 */
#include "TableChart.h"

#include <QAbstractSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>

namespace vela::charts {

struct TableChart::Impl {
    QGraphicsScene scene;
    QChart* chart = nullptr;  // owned by the scene
    TableChartData::Kind kind = TableChartData::Kind::Line;
    // Starts at -1, so the first setData never takes the quick path and always builds the chart.
    qsizetype seriesCount = -1;
    // The size the chart was last laid out at; paint compares against it to skip a new layout when
    // the size is unchanged.
    QSizeF laidOut;

    void rebuild(const TableChartData& data);
    void fill(const TableChartData& data);
};

namespace {

// Returns the value axis range over all finite values. With no finite value it returns 0..1; a
// single distinct value v gives v-1..v+1. Otherwise 5% of the span is added on each side. Example:
// 2..10 gives a margin of 0.4 and 1.6..10.4. A positive minimum whose margin would cross zero is
// clamped to 0: 0.1..10 gives 0..10.495.
std::pair<double, double> extremes(const TableChartData& data)
{
    double lo = 0, hi = 0;
    bool any = false;
    for (const auto& s : data.series)
        for (double v : s) {
            if (!std::isfinite(v))
                continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    if (!any)
        return {0.0, 1.0};
    if (lo == hi)
        return {lo - 1.0, hi + 1.0};
    const double margin = (hi - lo) * 0.05;
    return {lo > 0 && lo - margin < 0 ? 0.0 : lo - margin, hi + margin};
}

} // namespace

// The scene takes ownership of the chart when it is added, so Impl needs no delete of its own.
TableChart::TableChart() : d(std::make_unique<Impl>())
{
    d->chart = new QChart;
    d->chart->setAnimationOptions(QChart::NoAnimation);
    d->chart->setBackgroundRoundness(0);
    d->chart->setMargins(QMargins(2, 2, 2, 2));
    d->scene.addItem(d->chart);
}

TableChart::~TableChart() = default;

// Clears all series and axes, records the kind and series count the quick path in setData checks,
// and shows the legend only for two or more series.
void TableChart::Impl::rebuild(const TableChartData& data)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    kind = data.kind;
    seriesCount = qsizetype(data.series.size());
    chart->legend()->setVisible(data.series.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

// Builds the chart from scratch. The row count is the length of the first series; the other series
// are read up to their own lengths in the bar branch and up to that row count in the line branch.
// A missing series name becomes "Series n", counting from 1.
void TableChart::Impl::fill(const TableChartData& data)
{
    rebuild(data);
    const auto [lo, hi] = extremes(data);
    const qsizetype rows = data.series.empty() ? 0 : qsizetype(data.series.front().size());
    auto name = [&](size_t i) {
        return qsizetype(i) < data.seriesNames.size() ? data.seriesNames[qsizetype(i)]
                                                      : QStringLiteral("Series %1").arg(i + 1);
    };
    auto* valueAxis = new QValueAxis;
    valueAxis->setRange(lo, hi);
    valueAxis->applyNiceNumbers();
    valueAxis->setLabelFormat(QStringLiteral("%.4g"));
    if (data.kind == TableChartData::Kind::Column || data.kind == TableChartData::Kind::Bar) {
        QAbstractBarSeries* bars = data.kind == TableChartData::Kind::Bar
            ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
            : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (size_t i = 0; i < data.series.size(); ++i) {
            auto* set = new QBarSet(name(i));
            QList<qreal> values;
            values.reserve(rows);
            for (double v : data.series[i])
                values.append(std::isfinite(v) ? v : 0.0);
            set->append(values);
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        QStringList labels = data.categories;
        // Rows without a category label are named by their 1-based number, and extra labels are
        // cut off. Example: labels A, B with 4 rows give A, B, 3, 4.
        for (qsizetype r = labels.size(); r < rows; ++r)
            labels.append(QString::number(r + 1));
        categories->append(labels.mid(0, rows));
        const bool horizontal = data.kind == TableChartData::Kind::Bar;
        chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        bars->attachAxis(categories);
        bars->attachAxis(valueAxis);
        return;
    }
    auto* xAxis = new QValueAxis;
    // A single row still gets the range 1..2, so the axis never has zero width.
    xAxis->setRange(1, std::max<qsizetype>(2, rows));
    xAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    for (size_t i = 0; i < data.series.size(); ++i) {
        QList<QPointF> points;
        points.reserve(rows);
        for (qsizetype r = 0; r < rows; ++r) {
            const double v = data.series[i][size_t(r)];
            if (std::isfinite(v))
                points.append(QPointF(double(r + 1), v));
        }
        QAbstractSeries* series = nullptr;
        if (data.kind == TableChartData::Kind::Scatter) {
            auto* s = new QScatterSeries;
            s->setMarkerSize(5);
            s->replace(points);
            series = s;
        } else {
            auto* line = new QLineSeries;
            line->replace(points);
            if (data.kind == TableChartData::Kind::Area) {
                auto* area = new QAreaSeries(line);
                // The area series does not take ownership of its line, so the line is parented to
                // it and is deleted with it when rebuild removes the series.
                line->setParent(area);
                series = area;
            } else {
                series = line;
            }
        }
        series->setName(name(i));
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(valueAxis);
    }
}

// Category labels, series names and the value axis label format are not touched on the quick path;
// only points and ranges change.
void TableChart::setData(const TableChartData& data)
{
    // Line and scatter charts of the same shape only swap their points: the quick path after
    // one cell of a long range changed.
    const bool sameShape = d->seriesCount == qsizetype(data.series.size()) && d->kind == data.kind
        && (data.kind == TableChartData::Kind::Line || data.kind == TableChartData::Kind::Scatter);
    if (!sameShape) {
        d->fill(data);
        return;
    }
    const auto [lo, hi] = extremes(data);
    const QList<QAbstractSeries*> all = d->chart->series();
    const qsizetype rows = data.series.empty() ? 0 : qsizetype(data.series.front().size());
    for (size_t i = 0; i < data.series.size() && qsizetype(i) < all.size(); ++i) {
        // Relies on chart->series() being in the order the series were added, one per data series.
        auto* xy = qobject_cast<QXYSeries*>(all[qsizetype(i)]);
        if (!xy)
            continue;
        QList<QPointF> points;
        points.reserve(rows);
        for (qsizetype r = 0; r < rows; ++r) {
            const double v = data.series[i][size_t(r)];
            if (std::isfinite(v))
                points.append(QPointF(double(r + 1), v));
        }
        xy->replace(points);
    }
    for (QAbstractAxis* axis : d->chart->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(axis)) {
            v->setRange(lo, hi);
            v->applyNiceNumbers();
        }
    for (QAbstractAxis* axis : d->chart->axes(Qt::Horizontal))
        if (auto* v = qobject_cast<QValueAxis*>(axis))
            v->setRange(1, std::max<qsizetype>(2, rows));
}

void TableChart::paint(QPainter& painter, const QRectF& rect)
{
    // A target smaller than 8 units in either direction is skipped.
    if (rect.width() < 8 || rect.height() < 8)
        return;
    if (d->laidOut != rect.size()) {
        d->chart->setGeometry(QRectF(QPointF(0, 0), rect.size()));
        d->scene.setSceneRect(QRectF(QPointF(0, 0), rect.size()));
        d->laidOut = rect.size();
    }
    // The scene is laid out at the origin and mapped onto rect, so rect's position only moves the
    // drawing.
    d->scene.render(&painter, rect, QRectF(QPointF(0, 0), rect.size()));
}

} // namespace vela::charts
