/*
 * Shows a window with an individuals chart of batch means above a moving-range chart, each built
 * fresh from ControlChartData by ShowControlChart, with a note label summarising limits and
 * flagged points. Each rebuild creates new QChart objects, hands them to the two views and deletes
 * the charts those views held before. renderTo draws the note and both views into any painter;
 * printing sends it a landscape printer page, and export sends it either a PDF page or a 1600 by
 * 1100 PNG image, built in memory and written in one call. The first window constructed registers
 * itself in frmControlChart and unregisters on destruction, and its placement is kept under the
 * same settings section.
 */
#include "charts/TfrmControlChart.h"

#include "charts/PrintLayout.h"
#include "platform/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScatterSeries>
#include <QToolBar>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

vela::charts::TfrmControlChart* frmControlChart = nullptr;

namespace vela::charts {
namespace {

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

// Settings section under which the window placement is restored and saved.
const QString kSection = QStringLiteral("Panel Control Chart");
const QColor kLimitColour(0xC0, 0x30, 0x30);
const QColor kCentreColour(0x20, 0x80, 0x20);
const QColor kRunColour(0xE0, 0x90, 0x10);

// Adds a horizontal line at y from batch 1 to batch count; a count below 2 still draws from 1 to 2
// so the line has length.
QLineSeries* level(QChart* chart, const QString& name, double y, int count, const QColor& colour, Qt::PenStyle style)
{
    auto* s = new QLineSeries;
    s->setName(name);
    s->append(1, y);
    s->append(std::max(count, 2), y);
    QPen pen(colour);
    pen.setWidthF(1.5);
    pen.setStyle(style);
    s->setPen(pen);
    chart->addSeries(s);
    return s;
}

// Must run after every series is added: only series present now are attached to the new axes. The
// x range extends half a batch past the first and last batch so their markers are not cut off;
// ticks fall on every batch, or every fifth from batch 1 when there are more than 30. Example: low
// 10, high 20 gives a pad of 0.8 and 9.2..20.8 before nice numbers; a span below 6.25 uses the
// minimum pad of 0.5.
void attachAxes(QChart* chart, int count, double low, double high, const QString& unit)
{
    auto* x = new QValueAxis;
    x->setRange(0.5, std::max(count, 2) + 0.5);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    x->setTickInterval(count > 30 ? 5 : 1);
    x->setTitleText(T("Batch"));
    auto* y = new QValueAxis;
    const double pad = std::max((high - low) * 0.08, 0.5);
    // Ranges are never negative: their axis starts at zero.
    y->setRange(low == 0 ? 0 : low - pad, high + pad);
    y->applyNiceNumbers();
    y->setTitleText(unit);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

QChart* newChart(const QString& title)
{
    auto* c = new QChart;
    c->setTitle(title);
    c->legend()->setAlignment(Qt::AlignRight);
    c->setBackgroundRoundness(0);
    return c;
}

} // namespace

// The two views share the height 3 to 2 under the note.
TfrmControlChart::TfrmControlChart()
{
    setObjectName(QStringLiteral("frmControlChart"));
    setWindowTitle(T("Control Chart"));
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    lbNote = new QLabel;
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setWordWrap(true);
    ChartI = new QChartView;
    ChartI->setObjectName(QStringLiteral("ChartI"));
    ChartI->setRenderHint(QPainter::Antialiasing);
    ChartMR = new QChartView;
    ChartMR->setObjectName(QStringLiteral("ChartMR"));
    ChartMR->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(lbNote);
    layout->addWidget(ChartI, 3);
    layout->addWidget(ChartMR, 2);
    setCentralWidget(centre);
    QToolBar* bar = addToolBar(T("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    QAction* print = bar->addAction(T("&Print..."), this, &TfrmControlChart::btPrintClick);
    print->setObjectName(QStringLiteral("btPrint"));
    QAction* exportAs = bar->addAction(T("&Export..."), this, &TfrmControlChart::btExportClick);
    exportAs->setObjectName(QStringLiteral("btExport"));
    QAction* close = bar->addAction(T("&Close"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("btClose"));
    resize(900, 680);
    platform::restorePlacement(this, kSection, true);
    // Runs the normal display path with default data, so both views hold charts this class deletes
    // later and the note text is set.
    ShowControlChart({}, QString(), QString());
    if (!frmControlChart)
        frmControlChart = this;
}

TfrmControlChart::~TfrmControlChart()
{
    platform::savePlacement(this, kSection, true);
    if (frmControlChart == this)
        frmControlChart = nullptr;
}

void TfrmControlChart::ShowControlChart(const ControlChartData& data, const QString& title, const QString& unit)
{
    m_data = data;
    m_title = title;
    buildIndividuals(unit);
    buildRanges(unit);
    if (data.valid) {
        // Counts the flagged points for the note; a point can count in both totals.
        int outside = 0, inRun = 0;
        for (const ControlPoint& p : data.points) {
            outside += p.outside ? 1 : 0;
            inRun += p.inRun ? 1 : 0;
        }
        lbNote->setText(T("Centre %1, limits %2 to %3 (3 sigma from the average moving range %4). "
                          "%5 outside the limits, %6 in runs of 8 on one side.")
                            .arg(data.centre, 0, 'f', 2)
                            .arg(data.lower, 0, 'f', 2)
                            .arg(data.upper, 0, 'f', 2)
                            .arg(data.averageRange, 0, 'f', 2)
                            .arg(outside)
                            .arg(inRun));
    } else {
        lbNote->setText(data.points.isEmpty()
                            ? T("No batches to chart: add results files to the analysis sheet.")
                            : T("One batch has no moving range: a control chart needs two batches or more."));
    }
}

// Plots each batch mean at x = 1..n as a line, plus a marker in exactly one of three scatter
// series: outside the limits wins over being in a run, and the rest go to "Within limits".
void TfrmControlChart::buildIndividuals(const QString& unit)
{
    // The view lets go of the chart it showed (at first its own empty one): it is ours to delete.
    QChart* old = ChartI->chart();
    m_individuals = newChart(m_title.isEmpty() ? T("Individuals") : m_title + QStringLiteral(" - ") + T("Individuals"));
    const int n = int(m_data.points.size());
    if (m_data.valid) {
        auto* line = new QLineSeries;
        line->setName(T("Batch mean"));
        auto* normal = new QScatterSeries;
        normal->setName(T("Within limits"));
        normal->setMarkerSize(7);
        auto* run = new QScatterSeries;
        run->setName(T("Run of 8"));
        run->setColor(kRunColour);
        run->setMarkerSize(10);
        auto* out = new QScatterSeries;
        out->setName(T("Outside limits"));
        out->setColor(kLimitColour);
        out->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        out->setMarkerSize(11);
        // Starts the axis range at the control limits and widens it to include every point, so
        // both limits and all means stay in view.
        double low = m_data.lower, high = m_data.upper;
        for (int i = 0; i < n; ++i) {
            const ControlPoint& p = m_data.points[i];
            line->append(i + 1, p.value);
            (p.outside ? out : p.inRun ? run : normal)->append(i + 1, p.value);
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
        m_individuals->addSeries(line);
        level(m_individuals, T("UCL"), m_data.upper, n, kLimitColour, Qt::DashLine);
        level(m_individuals, T("Centre"), m_data.centre, n, kCentreColour, Qt::SolidLine);
        level(m_individuals, T("LCL"), m_data.lower, n, kLimitColour, Qt::DashLine);
        for (QScatterSeries* s : {normal, run, out})
            m_individuals->addSeries(s);
        attachAxes(m_individuals, n, low, high, unit);
    }
    // The view takes the new chart before the old one is deleted, so it never refers to a deleted
    // chart.
    ChartI->setChart(m_individuals);
    delete old;
}

// The first moving range is plotted at batch 2, since each range needs the batch before it; values
// above the range limit are also marked. The y axis starts at zero and reaches at least the range
// limit.
void TfrmControlChart::buildRanges(const QString& unit)
{
    QChart* old = ChartMR->chart();
    m_ranges = newChart(T("Moving range"));
    if (m_data.valid) {
        auto* line = new QLineSeries;
        line->setName(T("Moving range"));
        auto* out = new QScatterSeries;
        out->setName(T("Above limit"));
        out->setColor(kLimitColour);
        out->setMarkerSize(9);
        double high = m_data.rangeUpper;
        for (int i = 0; i < m_data.movingRanges.size(); ++i) {
            const double r = m_data.movingRanges[i];
            line->append(i + 2, r);
            if (r > m_data.rangeUpper)
                out->append(i + 2, r);
            high = std::max(high, r);
        }
        m_ranges->addSeries(line);
        level(m_ranges, T("UCL"), m_data.rangeUpper, int(m_data.points.size()), kLimitColour, Qt::DashLine);
        level(m_ranges, T("Average"), m_data.averageRange, int(m_data.points.size()), kCentreColour, Qt::SolidLine);
        m_ranges->addSeries(out);
        attachAxes(m_ranges, int(m_data.points.size()), 0, high, unit);
    }
    ChartMR->setChart(m_ranges);
    delete old;
}

QString TfrmControlChart::note() const
{
    return lbNote->text();
}

// The note takes the top 8% of the target and the rest is split 60/40 between the charts, matching
// the views' 3 to 2 stretch on screen. Example: a height of 1100 gives a note of 88, an
// individuals chart of 607.2 and a moving-range chart of 404.8.
void TfrmControlChart::renderTo(QPainter& painter, const QRectF& target)
{
    const double noteHeight = target.height() * 0.08;
    QFont f = painter.font();
    f.setPointSizeF(9);
    painter.setFont(f);
    painter.drawText(QRectF(target.left(), target.top(), target.width(), noteHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lbNote->text());
    const double chartTop = target.top() + noteHeight;
    const double h = target.height() - noteHeight;
    ChartI->render(&painter, QRectF(target.left(), chartTop, target.width(), h * 0.6));
    ChartMR->render(&painter, QRectF(target.left(), chartTop + h * 0.6, target.width(), h * 0.4));
}

bool TfrmControlChart::PrintChart(QPrinter* printer)
{
    if (!printer)
        return false;
    // The page is forced to landscape to fit the wide charts.
    printer->setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    renderTo(painter, QRectF(painter.viewport()));
    return painter.end();
}

// Only a suffix of pdf, in any case, gives a PDF; every other name, including one without a
// suffix, gets PNG bytes.
bool TfrmControlChart::ExportChart(const QString& path, QString* error)
{
    QByteArray bytes;
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPrintResolution);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(windowTitle());
        QPainter painter(&pdf);
        renderTo(painter, QRectF(painter.viewport()));
        painter.end();
    } else {
        QImage image(1600, 1100, QImage::Format_ARGB32);
        // A new image's pixels are undefined, so it is filled white before drawing.
        image.fill(Qt::white);
        QPainter painter(&image);
        renderTo(painter, QRectF(image.rect()));
        painter.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // The whole file is built in memory first, so nothing is written until the bytes are complete.
    return platform::writeFileAtomically(path, bytes, error);
}

void TfrmControlChart::btPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(kPrintResolution);
    // A cancelled print dialog prints nothing and shows no message; only a failed print after
    // accepting is reported.
    if (platform::dialogs().printDialog(&printer) && !PrintChart(&printer))
        vela::TranslatedMessageBox(QStringLiteral("Unable to print Chart"), QStringLiteral("Control Chart Error"),
                                   platform::MB_OK);
}

void TfrmControlChart::btExportClick()
{
    platform::FileDialogRequest request;
    request.caption = T("Export Control Chart");
    request.fileName = QStringLiteral("Control Chart.png");
    request.filters = {T("PNG image (*.png)"), T("PDF document (*.pdf)")};
    request.defaultSuffix = QStringLiteral("png");
    const QString path = platform::dialogs().saveFile(request);
    QString error;
    // An empty path means the dialog was cancelled and nothing is written.
    if (!path.isEmpty() && !ExportChart(path, &error))
        platform::dialogs().messageBox(T("Unable to export the chart:") + QLatin1Char(' ') + error,
                                       T("Control Chart Error"), platform::MB_OK);
}

} // namespace vela::charts
