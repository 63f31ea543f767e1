// The results chart window: the chart, its series and axes, and what the mouse does over it.
#include "charts/ChartIcons.h"
#include "charts/ChartText.h"
#include "charts/ResultsChartView.h"
#include "charts/TfrmResultsChart.h"
#include "translation/Translator.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRadialGradient>
#include <QValueAxis>
#include <cmath>

namespace vela::charts {

namespace {

// Builds the results chart and keeps it in step with m_model: kSlotCount data series, two
// two-point cursor series C1 and C2, a category left axis, a value bottom axis, a title, and
// custom depth, value-mark and legend items. Public commands change the model first, then the sync
// methods copy its state into series, styles, axes, cursor shapes, menu checks and margins.
// buildChart must run before any other method, since they all dereference what it creates. A mouse
// move either drags the selected cursor or draws a crosshair with a read-out, and a click on any
// series goes to the model's cursor logic.
const QMargins kChartMargins(4, 22, 12, 4);
constexpr qreal kDepthZ = 2.5;   // above the grid, below axes and series
constexpr qreal kMarksZ = 4.5;   // above the series
constexpr qreal kCrossZ = 7.0;   // above everything

QPen cursorPen()
{
    // A cosmetic pen stays 1.5 pixels wide even when renderChart scales the chart for printing.
    QPen pen(QColor(0x40, 0x40, 0x40), 1.5, Qt::DotLine);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

void TfrmResultsChart::buildChart()
{
    m_chart = new QChart();
    m_chart->setObjectName(QStringLiteral("Chart"));
    m_chart->setBackgroundRoundness(0);
    m_chart->setDropShadowEnabled(false);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    QRadialGradient gradient(0.5, 0.5, 0.75);
    // In bounding-box mode the centre (0.5, 0.5) and radius 0.75 are fractions of the chart
    // background, so the gradient grows with the window.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, QColor(0x80, 0xFF, 0xFF));
    gradient.setColorAt(1.0, Qt::white);
    m_chart->setBackgroundBrush(gradient);
    m_chart->setBackgroundPen(QPen(Qt::black, 1));
    m_chart->setPlotAreaBackgroundVisible(false);
    // These are the minimum margins; syncMargins widens the top for the legend and the top and
    // right for 3D depth.
    m_chart->setMargins(kChartMargins);
    // Our own legend wraps the fifteen titles into rows; the built-in one would cut them.
    m_chart->legend()->setVisible(false);

    // The title is a child item at a fixed position; syncMargins uses its width to decide where
    // the legend starts.
    m_title = new QGraphicsSimpleTextItem(m_chart);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(10.0);
    m_title->setFont(titleFont);
    m_title->setPos(10, 12);

    m_left = new QCategoryAxis();
    m_left->setObjectName(QStringLiteral("LeftAxis"));
    // Labels sit on their tick values instead of between category bounds, matching the tick values
    // syncAxes appends.
    m_left->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_left->setMinorTickCount(0);
    m_bottom = new QValueAxis();
    m_bottom->setObjectName(QStringLiteral("BottomAxis"));
    // Dynamic ticks anchored at 0; syncAxes sets the interval from sampleIncrement of the visible
    // range.
    m_bottom->setTickType(QValueAxis::TicksDynamic);
    m_bottom->setTickAnchor(0.0);
    m_bottom->setMinorTickCount(0);
    m_bottom->setLabelFormat(QStringLiteral("%.0f"));
    m_bottom->setTitleText(vela::TranslateText(QStringLiteral("Samples")));
    m_chart->addAxis(m_left, Qt::AlignLeft);
    m_chart->addAxis(m_bottom, Qt::AlignBottom);
    // Both axes must already be on the chart, because buildSeries attaches every series to them.
    buildSeries();

    // Z order from bottom to top: grid, depth, axes and series, marks and legend, crosshair.
    m_depth = new DepthItem(m_chart, &m_model, m_series);
    m_depth->setZValue(kDepthZ);
    m_marks = new ValueMarksItem(m_chart, &m_model, m_series, m_depth);
    m_marks->setZValue(kMarksZ);
    m_legend = new LegendItem(m_chart, &m_model);
    m_legend->setZValue(kMarksZ);
    m_crossV = new QGraphicsLineItem(m_chart);
    m_crossH = new QGraphicsLineItem(m_chart);
    // The crosshair starts hidden; only ChartMouseMove shows it.
    for (QGraphicsLineItem* line : {m_crossV, m_crossH}) {
        line->setZValue(kCrossZ);
        line->setVisible(false);
    }
    // Legend wrapping and depth room depend on the chart size, so every geometry change recomputes
    // the margins.
    connect(m_chart, &QGraphicsWidget::geometryChanged, this, [this] { syncMargins(); });
    // When the plot area moves, the crosshair's stored lines and the custom items' positions are
    // out of date.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        forgetCrossHair();
        m_depth->update();
        m_marks->update();
    });
    // Run last, because syncAxes updates m_depth and m_marks, which exist only from here on.
    syncAxes();
}

void TfrmResultsChart::buildSeries()
{
    for (int s = 0; s < kSlotCount; ++s) {
        auto* series = new QLineSeries();
        series->setObjectName(QString::fromLatin1(normalStyle(s).component));
        m_series[size_t(s)] = series;
        m_chart->addSeries(series);
        series->attachAxis(m_left);
        series->attachAxis(m_bottom);
        // The series pointer is captured so ChartClickSeries can tell a data series from a cursor
        // shape.
        connect(series, &QLineSeries::clicked, this, [this, series] { ChartClickSeries(series); });
        syncStyle(s);
        syncTitle(s);
    }
    const std::pair<QLineSeries**, const char*> cursors[] = {{&m_c1, "Series2"},
                                                              {&m_c2, "Series6"}};
    for (const auto& [member, name] : cursors) {
        auto* shape = new QLineSeries();
        *member = shape;
        shape->setObjectName(QString::fromLatin1(name));
        shape->setName(member == &m_c1 ? QStringLiteral("C1") : QStringLiteral("C2"));
        shape->setPen(cursorPen());
        shape->setPointLabelsFormat(member == &m_c1 ? QStringLiteral("C 1") : QStringLiteral("C 2"));
        // Two placeholder points; syncCursors replaces them with (x, 0) and (x, v).
        shape->append(0.0, 0.0);
        shape->append(0.0, 0.0);
        m_chart->addSeries(shape);
        shape->attachAxis(m_left);
        shape->attachAxis(m_bottom);
        // Only the second point, the top of the cursor line, shows the "C 1" or "C 2" label.
        shape->setPointConfiguration(1, QXYSeries::PointConfiguration::LabelVisibility, true);
        shape->setVisible(false);
        // Cursor shapes never get a legend entry; syncCursors hides it again after each update.
        updateLegendMarker(shape, false);
        connect(shape, &QLineSeries::clicked, this, [this, shape] { ChartClickSeries(shape); });
    }
}

QLineSeries* TfrmResultsChart::series(int slot) const
{
    // Returns nullptr for a slot outside the valid range.
    return isValidSlot(slot) ? m_series[size_t(slot)] : nullptr;
}

QLineSeries* TfrmResultsChart::cursorSeries(CursorId which) const
{
    // Any value other than C1 yields m_c2.
    return which == CursorId::C1 ? m_c1 : m_c2;
}

void TfrmResultsChart::updateLegendMarker(QLineSeries* series, bool visible)
{
    for (QLegendMarker* marker : m_chart->legend()->markers(series))
        marker->setVisible(visible);
}

void TfrmResultsChart::setChartTitle(const QString& text)
{
    m_title->setText(text);
    // Both guards let the title be set before the view or legend exist; syncMargins dereferences
    // m_legend.
    if (m_view)
        m_view->setAccessibleName(text);
    if (m_legend)
        syncMargins();
}

void TfrmResultsChart::syncSlot(int slot)
{
    // There is no range check here; every caller passes a slot it has already validated.
    m_series[size_t(slot)]->replace(m_model.points(slot));
    syncStyle(slot);
    m_depth->update();
    m_marks->update();
}

void TfrmResultsChart::syncStyle(int slot)
{
    QLineSeries* series = m_series[size_t(slot)];
    const SlotStyle style = m_model.style(slot);
    QPen pen(style.colour, style.lineWidth);
    pen.setCosmetic(true);
    series->setPen(pen);
    series->setLightMarker(markerImage(style));
    series->setMarkerSize(markerImageSize(style));
    series->setPointsVisible(true);
    // During buildSeries, m_marks and m_depth do not exist yet, so they are skipped.
    if (m_marks) {
        m_marks->update();
        m_depth->update();
    }
}

void TfrmResultsChart::syncTitle(int slot)
{
    const QString title = m_model.title(slot);
    m_series[size_t(slot)]->setName(title);
    // An empty title hides the slot's legend marker, so unused slots show no entry.
    updateLegendMarker(m_series[size_t(slot)], !title.isEmpty());
    // m_legend is still null while buildSeries runs, and syncMargins would dereference it.
    if (m_legend)
        syncMargins();
}

void TfrmResultsChart::syncAxes()
{
    const AxisState& left = m_model.leftAxis();
    // Old categories are removed first; otherwise the ticks from earlier ranges would pile up.
    for (const QString& label : m_left->categoriesLabels())
        m_left->remove(label);
    m_left->setStartValue(left.minimum);
    for (double tick : m_model.leftTicks())
        m_left->append(formatAxisLabel(tick), tick);
    m_left->setRange(left.minimum, left.maximum);

    const AxisState& bottom = m_model.bottomAxis();
    const double lo = bottom.minimum;
    // A collapsed or inverted range is widened by one: minimum 5 with maximum 5 becomes 5 to 6,
    // with interval sampleIncrement(1).
    const double hi = bottom.maximum > lo ? bottom.maximum : lo + 1.0;
    m_bottom->setRange(lo, hi);
    m_bottom->setTickInterval(sampleIncrement(hi - lo));
    // After a range change, the crosshair lines point at stale positions.
    forgetCrossHair();
    m_depth->update();
    m_marks->update();
}

void TfrmResultsChart::syncCursors()
{
    const std::pair<QLineSeries*, CursorId> shapes[] = {{m_c1, CursorId::C1}, {m_c2, CursorId::C2}};
    for (const auto& [shape, id] : shapes) {
        const CursorShape& c = m_model.cursor(id);
        shape->replace(QList<QPointF>{QPointF(c.x, 0.0), QPointF(c.x, c.v)});
        // Both shapes follow the model's cursorsActive; each draws a vertical line from 0 up to
        // its value.
        shape->setVisible(m_model.cursorsActive());
        updateLegendMarker(shape, false);
    }
    // The menu checks and the rate label mirror the model on every sync.
    SelectC1->setChecked(m_model.selection() == CursorSelection::C1);
    SelectC2->setChecked(m_model.selection() == CursorSelection::C2);
    HideC1C2->setChecked(m_model.hideTicked());
    Delta->setText(vela::TranslateText(QStringLiteral("Rate of Change")) + rateSuffix(m_model.rate()));
    Delta->setVisible(m_model.deltaVisible());
}

void TfrmResultsChart::syncMargins()
{
    QMargins margins = kChartMargins;
    // Worked example: a title 120 wide puts the legend at 150; on an 800-wide chart it then wraps
    // within 800 − 150 − 12 = 638.
    const double legendLeft = m_title->boundingRect().width() + 30.0;
    m_legend->setLeft(legendLeft);
    const double legendHeight = m_legend->heightFor(legendLeft, m_chart->size().width() - legendLeft - 12.0);
    // The top margin is at least 22, or the legend height plus 6: a height of 37.2 gives ceil 38 +
    // 6 = 44.
    margins.setTop(std::max(margins.top(), int(std::ceil(legendHeight)) + 6));
    if (m_depth && m_depth->is3D()) {
        // In 3D, the depth room for 80% of the chart size is added to the right and top margins.
        const QSizeF room = m_depth->depthRoom(m_chart->size() * 0.8);
        margins.setRight(margins.right() + int(room.width()));
        margins.setTop(margins.top() + int(room.height()));
    }
    m_chart->setMargins(margins);
}

void TfrmResultsChart::repaintChart()
{
    forgetCrossHair();
    // Repainting only hides the crosshair and schedules a viewport redraw; it does not copy data
    // from the model.
    if (m_view)
        m_view->viewport()->update();
}

void TfrmResultsChart::forgetCrossHair()
{
    if (m_crossV) {
        m_crossV->setVisible(false);
        m_crossH->setVisible(false);
    }
}

bool TfrmResultsChart::crossHairShown() const
{
    return m_crossV->isVisible() && m_crossH->isVisible();
}

QLineF TfrmResultsChart::crossHairHorizontal() const
{
    return m_crossH->line();
}

QString TfrmResultsChart::readOut() const
{
    return XYValue->text();
}

QString TfrmResultsChart::deltaText() const
{
    return Delta->text();
}

bool TfrmResultsChart::deltaShown() const
{
    return !Delta->isHidden();
}

bool TfrmResultsChart::PlotSlot(int slot)
{
    // If the model refuses the slot, nothing is synced and false is returned.
    if (!m_model.PlotSlot(slot))
        return false;
    syncSlot(slot);
    syncAxes();
    repaintChart();
    return true;
}

bool TfrmResultsChart::PlotReflectance()
{
    if (!m_model.PlotReflectance())
        return false;
    // Reflectance changes exactly the black and white slots, so only those two are resynced.
    syncSlot(kBlackSlot);
    syncSlot(kWhiteSlot);
    syncAxes();
    repaintChart();
    return true;
}

void TfrmResultsChart::SetGlossScale(double m)
{
    m_model.SetGlossScale(m);
    syncAxes();
}

void TfrmResultsChart::SetSampleAxis(int minimum)
{
    m_model.SetSampleAxis(minimum);
    syncAxes();
}

void TfrmResultsChart::ClearSlot(int slot)
{
    if (!isValidSlot(slot))
        return;
    m_model.ClearSlot(slot);
    syncSlot(slot);
    // The legend marker is hidden, and margins are recomputed because the legend may now need
    // fewer rows.
    updateLegendMarker(m_series[size_t(slot)], false);
    syncMargins();
}

void TfrmResultsChart::ClearAllSlots()
{
    for (int s = 0; s < kSlotCount; ++s) {
        // Order per slot: normal style, empty data, then an empty title, which also hides its
        // legend marker.
        SetNormalStyle(s);
        ClearSlot(s);
        SetSlotTitle({}, {}, s);
    }
}

void TfrmResultsChart::SetSlotTitle(const QString& path, const QString& label, int slot)
{
    if (!isValidSlot(slot))
        return;
    m_model.SetSlotTitle(path, label, slot);
    syncTitle(slot);
}

void TfrmResultsChart::SetNormalStyle(int slot)
{
    if (!isValidSlot(slot))
        return;
    m_model.SetNormalStyle(slot);
    syncStyle(slot);
}

void TfrmResultsChart::HighlightSlot(int slot)
{
    if (isValidSlot(slot)) {
        m_model.HighlightSlot(slot);
        // Every slot is restyled, since highlighting one can change how the others are drawn. An
        // invalid slot changes nothing but still repaints.
        for (int s = 0; s < kSlotCount; ++s)
            syncStyle(s);
    }
    repaintChart();
}

void TfrmResultsChart::ChartMouseMove(const QPoint& viewPos)
{
    if (m_printing)
        return;
    // The old crosshair is always hidden first; the else branch below is the only one that shows
    // it again.
    forgetCrossHair();
    // The series and the read-out live on the front face of the chart, in 2D and in 3D.
    const QPointF at = m_chart->mapFromScene(m_view->mapToScene(viewPos));
    const QRectF plot = m_chart->plotArea();
    // Outside the plot area the read-out is cleared and nothing else happens.
    if (!plot.contains(at)) {
        XYValue->clear();
        return;
    }
    // All data series share m_left and m_bottom, so mapping through series 0 gives the values for
    // any of them.
    const QPointF value = m_chart->mapToValue(at, m_series[0]);
    const ReadOut r = m_model.readOut(value.x(), value.y());
    if (m_model.selection() == CursorSelection::C1) {
        // The selected cursor follows the mouse's x, but takes its height from the model's
        // read-out value rather than the mouse's y.
        m_model.moveCursor(CursorId::C1, value.x(), r.value);
        syncCursors();
    } else if (m_model.selection() == CursorSelection::C2) {
        m_model.moveCursor(CursorId::C2, value.x(), r.value);
        syncCursors();
    } else {
        // The horizontal line sits at the model's lineY, clamped into the plot area; the vertical
        // line follows the mouse x.
        const double row = m_chart->mapToPosition(QPointF(value.x(), r.lineY), m_series[0]).y();
        QPen pen(m_crossHairColour, 1, Qt::SolidLine);
        pen.setCosmetic(true);
        m_crossV->setPen(pen);
        m_crossH->setPen(pen);
        m_crossV->setLine(QLineF(at.x(), plot.top(), at.x(), plot.bottom()));
        const double y = std::clamp(row, plot.top(), plot.bottom());
        m_crossH->setLine(QLineF(plot.left(), y, plot.right(), y));
        m_crossV->setVisible(true);
        m_crossH->setVisible(true);
    }
    // The read-out text is set in all three branches.
    XYValue->setText(r.text);
}

void TfrmResultsChart::ChartClickSeries(QLineSeries* series)
{
    if (series == m_c1)
        m_model.clickCursor(CursorId::C1);
    else if (series == m_c2)
        m_model.clickCursor(CursorId::C2);
    else
        m_model.clickOtherSeries();
    // A click on a data series also goes to the model, and then cursors and menus are resynced.
    syncCursors();
}

void TfrmResultsChart::SelectC1Click()
{
    m_model.SelectC1();
    syncCursors();
}

void TfrmResultsChart::SelectC2Click()
{
    m_model.SelectC2();
    syncCursors();
}

void TfrmResultsChart::HideC1C2Click()
{
    m_model.HideC1C2();
    syncCursors();
}

} // namespace vela::charts
