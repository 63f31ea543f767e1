// The general chart window: construction, the line, the fitted scale, the read-out and the
// pop-up menu. Printing, copying and the exports are in TGeneralChartOutput.cpp.
#include "charts/TGeneralChart.h"

#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QGraphicsLineItem>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

// Set by the first window constructed and cleared only by that same window's destructor, so later
// instances never replace it.
vela::charts::TGeneralChart* GeneralChart = nullptr;

namespace vela::charts {

namespace {

// Settings section that holds the window's saved placement, read in the constructor and written in
// the destructor.
const QString kSection = QStringLiteral("Panel Vela Lite Chart");
// Default placement, applied before restorePlacement so that it only holds when no placement has
// been saved.
constexpr int kDesignTop = 309, kDesignLeft = 577, kDesignWidth = 640, kDesignHeight = 440;
const QColor kLineColour(0x00, 0x00, 0xFF);
// The 3D look: a depth of 20 % of the plot, seen from an elevation of 331 degrees.
constexpr double kDepthShare = 0.20;
// At 331 degrees the cosine is positive and the sine negative, so the depth vector points right
// and, in scene coordinates, up.
constexpr double kElevationDegrees = 331.0;

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

} // namespace

/// @brief The 3D look of the general chart: the plot is the front face of a slab whose depth
/// runs back up and to the right; its top and side walls are drawn outside the plot, in room
/// the chart's margins leave for them.
class GeneralDepthItem : public QGraphicsItem {
public:
    // Parented to the chart so it lives in the chart's scene; the z value of -1 puts the walls
    // behind the line (5) and the cross-hair (20).
    explicit GeneralDepthItem(QChart* chart) : QGraphicsItem(chart), m_chart(chart) { setZValue(-1); }

    // Margins are recomputed from the current chart size, so this is re-run on every geometry
    // change; prepareGeometryChange is needed because boundingRect depends on the depth. For a 640
    // by 440 chart the depth vector is about (38.5, -21.3), giving margins of 5, 26, 43 and 5
    // after truncation.
    void set3D(bool on)
    {
        prepareGeometryChange();
        m_on = on;
        const QPointF d = depthFor(m_chart->size());
        m_chart->setMargins(on ? QMargins(5, 5 + int(-d.y()), 5 + int(d.x()), 5) : QMargins(5, 5, 5, 5));
        update();
    }
    [[nodiscard]] bool is3D() const { return m_on; }
    // The rectangle grows upward by d.y (negative) and rightward by d.x, which covers both walls.
    [[nodiscard]] QRectF boundingRect() const override
    {
        const QPointF d = depthFor(m_chart->size());
        return m_chart->plotArea().adjusted(0, d.y(), d.x(), 0);
    }
    // The back face is the plot shifted by the depth vector; the two polygons join the plot's top
    // edge and right edge to the matching edges of the back face.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (!m_on)
            return;
        const QRectF plot = m_chart->plotArea();
        const QPointF d = depthFor(m_chart->size());
        const QRectF back = plot.translated(d);
        painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter->setBrush(QColor(0xE8, 0xE8, 0xE8));
        painter->drawPolygon(QPolygonF({plot.topLeft(), plot.topRight(), back.topRight(), back.topLeft()}));
        painter->setBrush(QColor(0xD8, 0xD8, 0xD8));
        painter->drawPolygon(QPolygonF({plot.topRight(), plot.bottomRight(), back.bottomRight(), back.topRight()}));
    }

private:
    /// The depth vector (right, and up as a negative y) for a chart of this size.
    static QPointF depthFor(const QSizeF& size)
    {
        // Depth is 10 % of the chart's shorter side; for 440 that is 44 pixels before the angle is
        // applied.
        const double depth = kDepthShare * 0.5 * std::min(size.width(), size.height());
        const double a = kElevationDegrees * M_PI / 180.0;
        return {depth * std::cos(a), depth * std::sin(a)};
    }

    QChart* m_chart;
    bool m_on = false;
};

/// @brief The logged line (Series1): the points in value units, drawn through the axes'
/// ranges at paint time. Appending a point adds it to the list and marks the plot for
/// repainting, so a new value costs the same with 10 or 9,999 points on the line; a change
/// of scale only changes the mapping.
class GeneralLineItem : public QGraphicsItem {
public:
    // Keeps the chart's axes by pointer without owning them; their current ranges are read at
    // every paint.
    GeneralLineItem(QChart* chart, QValueAxis* x, QValueAxis* y)
        : QGraphicsItem(chart), m_chart(chart), m_x(x), m_y(y)
    {
        setZValue(5);
        // Clipping is done in paint with setClipRect instead.
        setFlag(ItemClipsToShape, false);
    }
    void append(const QPointF& p)
    {
        m_points.append(p);
        update();
    }
    void append(const QList<QPointF>& points)
    {
        m_points.append(points);
        update();
    }
    void clear()
    {
        m_points.clear();
        update();
    }
    [[nodiscard]] const QPolygonF& points() const { return m_points; }
    // The bounding rectangle follows the plot area, so the scene must be told before it changes.
    void plotAreaChanged()
    {
        prepareGeometryChange();
        update();
    }
    // The 3 pixel margin leaves room for the square dot markers drawn on the plot's edges.
    [[nodiscard]] QRectF boundingRect() const override { return m_chart->plotArea().adjusted(-3, -3, 3, 3); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (m_points.isEmpty())
            return;
        const QRectF plot = m_chart->plotArea();
        const double dx = m_x->max() - m_x->min(), dy = m_y->max() - m_y->min();
        // An empty or inverted axis range would divide by zero in the scale below, so nothing is
        // drawn.
        if (dx <= 0 || dy <= 0)
            return;
        // Maps a value point to plot pixels: x goes to plot.left + (x - min) * width / dx, and y
        // is flipped from plot.bottom. With x from 0 to 9 on a plot 450 wide starting at 50, x = 3
        // lands at 200.
        QTransform toPlot;
        toPlot.translate(plot.left(), plot.bottom());
        toPlot.scale(plot.width() / dx, -plot.height() / dy);
        toPlot.translate(-m_x->min(), -m_y->min());
        const QPolygonF shown = toPlot.map(m_points);
        painter->save();
        // The clip extends 2 pixels past the plot so markers on the border are not cut in half.
        painter->setClipRect(plot.adjusted(-2, -2, 2, 2));
        QPen line(kLineColour, 1);
        // Cosmetic pens keep the 1 and 3 pixel widths whatever the transform.
        line.setCosmetic(true);
        painter->setPen(line);
        painter->drawPolyline(shown);
        QPen dots(kLineColour, 3, Qt::SolidLine, Qt::SquareCap);   // small-dot markers
        dots.setCosmetic(true);
        painter->setPen(dots);
        painter->drawPoints(shown);
        painter->restore();
    }

private:
    QChart* m_chart;
    QValueAxis* m_x;
    QValueAxis* m_y;
    QPolygonF m_points;
};

// buildChart must run before buildMenu, which calls m_depth->set3D and adds actions to m_popup.
TGeneralChart::TGeneralChart()
{
    setObjectName(QStringLiteral("GeneralChart"));
    setWindowTitle(T("General Chart"));
    buildChart();
    buildMenu();
    resize(kDesignWidth, kDesignHeight);
    move(kDesignLeft, kDesignTop);
    platform::restorePlacement(this, kSection);
    if (!GeneralChart)
        GeneralChart = this;
}

TGeneralChart::~TGeneralChart()
{
    platform::savePlacement(this, kSection);
    if (GeneralChart == this)
        GeneralChart = nullptr;
}

void TGeneralChart::buildChart()
{
    m_chart = new QChart;
    m_chart->legend()->setVisible(false);
    m_chart->setMargins(QMargins(5, 5, 5, 5));
    m_chart->setBackgroundRoundness(0);
    // With animation off, each appended value shows at once.
    m_chart->setAnimationOptions(QChart::NoAnimation);   // each value is drawn at once
    // The series holds no points: it ties the axes to the chart (read-out, scale) and names
    // the line's colour; GeneralLineItem draws the points.
    m_series = new QLineSeries;
    m_series->setObjectName(QStringLiteral("Series1"));
    m_series->setColor(kLineColour);
    m_chart->addSeries(m_series);
    m_left = new QValueAxis;
    m_left->setLabelFormat(QStringLiteral("%.2f"));
    m_bottom = new QValueAxis;
    m_bottom->setLabelFormat(QStringLiteral("%.0f"));
    // Both axes start at 0 to 1 so the line item's ranges are positive before any data arrives.
    m_bottom->setRange(0, 1);
    m_left->setRange(0, 1);
    m_chart->addAxis(m_left, Qt::AlignLeft);
    m_chart->addAxis(m_bottom, Qt::AlignBottom);
    // Attaching the axes is what lets mapToValue in GenChartMouseMove convert positions through
    // these axes.
    m_series->attachAxis(m_left);
    m_series->attachAxis(m_bottom);
    m_depth = new GeneralDepthItem(m_chart);
    m_line = new GeneralLineItem(m_chart, m_bottom, m_left);
    // Both cross-hair lines start hidden and are shown only while the pointer is inside the plot
    // area.
    m_crossV = new QGraphicsLineItem(m_chart);
    m_crossH = new QGraphicsLineItem(m_chart);
    for (QGraphicsLineItem* line : {m_crossV, m_crossH}) {
        line->setZValue(20);
        line->setVisible(false);
    }

    m_view = new QChartView(m_chart);
    m_view->setObjectName(QStringLiteral("GenChart"));
    m_view->setRenderHint(QPainter::Antialiasing, false);
    m_view->setCursor(Qt::CrossCursor);
    m_view->setMouseTracking(true);
    // Tracking must be on for the viewport to report moves with no button held; the event filter
    // forwards them.
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_view->mapToGlobal(at)); });
    // Re-applies the current 3D state so the margins follow the new chart size.
    connect(m_chart, &QChart::geometryChanged, this, [this] { m_depth->set3D(m_depth->is3D()); });
    // The cross-hair is in scene coordinates, so any change of plot area makes it stale.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        forgetCrossHair();
        m_line->plotAreaChanged();
    });
    // A range change only repaints; the points stay in value units and are re-mapped in paint.
    for (QValueAxis* axis : {m_left, m_bottom})
        connect(axis, &QValueAxis::rangeChanged, this, [this] { m_line->update(); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // The chart keeps 10 pixels free to the right and the read-out below it.
    layout->setContentsMargins(0, 0, 10, 4);
    layout->addWidget(m_view, 1);
    XYValue = new QLabel(central);
    XYValue->setObjectName(QStringLiteral("XYValue"));
    XYValue->setAccessibleName(QStringLiteral("XYValue"));
    // Reserves a line's height so the layout does not shift when the read-out is cleared.
    XYValue->setMinimumHeight(XYValue->fontMetrics().height() + 8);
    layout->addWidget(XYValue);
    setCentralWidget(central);
}

void TGeneralChart::buildMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds an action with an object name and connects its triggered signal to a handler; returns
    // the action so callers can make it checkable.
    const auto item = [this](const char* name, const QString& caption, void (TGeneralChart::*fn)()) {
        QAction* a = m_popup->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    ChartViewin3D = item("ChartViewin3D", T("Chart &View in 3D"), &TGeneralChart::ChartViewin3DClick);
    ChartViewin3D->setCheckable(true);
    // The checked state and the depth item start in agreement with 3D on.
    ChartViewin3D->setChecked(true);
    m_depth->set3D(true);
    item("DatatoSheet", T("&Data to Sheet"), &TGeneralChart::DatatoSheetClick);
    item("DatatoSheetTemplate1", T("Data to Sheet &Template"), &TGeneralChart::DatatoSheetTemplate1Click);
    item("Print", T("&Print"), &TGeneralChart::PrintClick);
    item("Saveas", T("&Save as"), &TGeneralChart::SaveasClick);
    item("Copy1", T("Copy"), &TGeneralChart::Copy1Click);
    item("CrossHairColour", T("&Cross Hair Colour"), &TGeneralChart::CrossHairColourClick);
    HoldChartUpdate = item("HoldChartUpdate", T("&Hold Chart Update"), &TGeneralChart::HoldChartUpdateClick);
    HoldChartUpdate->setCheckable(true);
    // The one item the program does not translate.
    item("ClearData", QStringLiteral("Cl&ear Data"), &TGeneralChart::ClearDataClick);
}

// Clears only the minimized flag that closeEvent set. On any exception the window is hidden, a
// message is shown and the exception is rethrown, so the function returns only true.
bool TGeneralChart::ShowGeneralChart(const QString& resultsFolder, int scaleMode)
{
    try {
        show();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_resultsFolder = resultsFolder;
        m_scaleMode = scaleMode;
        raise();
        activateWindow();
        drawPending();   // values kept while the window was closed come back
        return true;
    } catch (...) {
        hide();
        vela::TranslatedMessageBox(QStringLiteral("Unable to show Chart"),
                                   QStringLiteral("General Chart Error"), platform::MB_OK);
        throw;
    }
}

// Held returns true without drawing; NotDrawn and Full return false; only Drawn reaches
// drawPending.
bool TGeneralChart::AddChartValue(float value)
{
    switch (m_model.add(value)) {
    case GeneralChartModel::Added::Held: return true;
    case GeneralChartModel::Added::NotDrawn:
    case GeneralChartModel::Added::Full: return false;
    case GeneralChartModel::Added::Drawn: break;
    }
    drawPending();
    return true;
}

// drawPending brings the line up to the model's drawable count. If that count fell below what is
// drawn, the line is rebuilt from zero. For example, with 10 drawn and 12 wanted, points 10 and 11
// are appended in one batch.
void TGeneralChart::drawPending()
{
    // Only the values not yet on the line are appended: the line and scale are those of a
    // full redraw without replotting every point.
    const int drawn = int(m_line->points().size());
    const int wanted = m_model.drawable();
    if (wanted < drawn)
        m_line->clear();
    const std::vector<float>& values = m_model.values();
    const int from = int(m_line->points().size());
    // A single new value takes the one-point append.
    if (wanted == from + 1) {
        m_line->append(QPointF(from, double(values[size_t(from)])));
    } else if (wanted > from) {
        QList<QPointF> points;
        points.reserve(wanted - from);
        for (int i = from; i < wanted; ++i)
            points.append(QPointF(i, double(values[size_t(i)])));
        m_line->append(points);
    }
    syncAxes();
}

// The left axis is fitted only in the fitted scale mode and only once points exist. The range
// checks avoid a setRange that would emit rangeChanged and repaint for nothing.
void TGeneralChart::syncAxes()
{
    const int n = int(m_line->points().size());
    if (n > 0 && m_scaleMode == kFittedScaleMode) {
        const AxisRange r = m_model.fittedRange();
        if (m_left->min() != r.minimum || m_left->max() != r.maximum)
            m_left->setRange(r.minimum, r.maximum);
    }
    // The bottom axis follows the points.
    const double right = std::max(1, n - 1);
    if (m_bottom->max() != right || m_bottom->min() != 0)
        m_bottom->setRange(0, right);
}

// The window is hidden rather than destroyed; ShowGeneralChart clears the minimized flag again and
// redraws from the model.
void TGeneralChart::closeEvent(QCloseEvent* event)
{
    // Closing hides the window and empties the line; the values stay for the next show.
    event->accept();
    hide();
    setWindowState(windowState() | Qt::WindowMinimized);
    m_line->clear();
    forgetCrossHair();
}

bool TGeneralChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseMove)
            GenChartMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            forgetCrossHair();
    }
    // Always defers to the base filter, so the view still receives the moves it is sent.
    return QMainWindow::eventFilter(watched, event);
}

void TGeneralChart::forgetCrossHair()
{
    // Does nothing when the cross-hair lines are not yet created.
    if (m_crossV) {
        m_crossV->setVisible(false);
        m_crossH->setVisible(false);
    }
}

QList<QPointF> TGeneralChart::drawnPoints() const
{
    const QPolygonF& p = m_line->points();
    return QList<QPointF>(p.begin(), p.end());
}

bool TGeneralChart::crossHairShown() const
{
    return m_crossV->isVisible() && m_crossH->isVisible();
}

QString TGeneralChart::readOut() const
{
    return XYValue->text();
}

bool TGeneralChart::is3D() const
{
    return m_depth->is3D();
}

void TGeneralChart::repaintChart()
{
    m_chart->update();
    m_view->viewport()->update();
}

// Ignored while printing. The view position is mapped through the scene into chart coordinates.
// The text uses the axes' label formats, y first: y 12.5 and x 7.4 give "12.50", then the y units,
// " , ", "7", then the x units.
void TGeneralChart::GenChartMouseMove(const QPoint& viewPos)
{
    if (m_printing)
        return;
    forgetCrossHair();
    const QPointF at = m_chart->mapFromScene(m_view->mapToScene(viewPos));
    const QRectF plot = m_chart->plotArea();
    // Outside the plot the read-out is emptied and the cross-hair stays hidden.
    if (!plot.contains(at)) {
        XYValue->clear();
        return;
    }
    QPen pen(m_crossHairColour, 1, Qt::SolidLine);
    pen.setCosmetic(true);
    m_crossV->setPen(pen);
    m_crossH->setPen(pen);
    m_crossV->setLine(QLineF(at.x(), plot.top(), at.x(), plot.bottom()));
    m_crossH->setLine(QLineF(plot.left(), at.y(), plot.right(), at.y()));
    m_crossV->setVisible(true);
    m_crossH->setVisible(true);
    const QPointF value = m_chart->mapToValue(at, m_series);
    const QString y = QString::asprintf(m_left->labelFormat().toLatin1().constData(), value.y());
    const QString x = QString::asprintf(m_bottom->labelFormat().toLatin1().constData(), value.x());
    XYValue->setText(y + m_model.yUnits + QStringLiteral(" , ") + x + m_model.xUnits);
}

void TGeneralChart::ChartViewin3DClick()
{
    forgetCrossHair();
    // Takes the state from the checkable action, which Qt has already toggled before triggered
    // fires.
    m_depth->set3D(ChartViewin3D->isChecked());
    repaintChart();
}

void TGeneralChart::HoldChartUpdateClick()
{
    repaintChart();
    // The model decides from this flag whether new values are held or drawn.
    m_model.setHold(HoldChartUpdate->isChecked());
}

void TGeneralChart::ClearDataClick()
{
    // The line is emptied along with the model's values, so the next drawPending starts from zero.
    m_line->clear();
    repaintChart();
    m_model.clear();
}

void TGeneralChart::CrossHairColourClick()
{
    repaintChart();
    QColor colour = m_crossHairColour;
    QString caption = T("&Cross Hair Colour");
    // Removes the accelerator marker so the dialog title does not show an ampersand.
    caption.remove(QLatin1Char('&'));
    // The colour changes only when the dialog is accepted with a valid colour; it takes effect at
    // the next mouse move.
    if (platform::dialogs().chooseColor(caption, &colour) && colour.isValid())
        m_crossHairColour = colour;
}

} // namespace vela::charts
