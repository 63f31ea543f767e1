// The results chart window: printing, copying to the clipboard and the CSV export.
#include "charts/ChartCsvDialog.h"
#include "charts/ChartText.h"
#include "charts/PrintLayout.h"
#include "charts/ResultsChartView.h"
#include "charts/ResultsCsv.h"
#include "charts/TfrmResultsChart.h"
#include "platform/Dialogs.h"
#include "translation/Translator.h"

#include <QChart>
#include <QClipboard>
#include <QDate>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

namespace vela::charts {

namespace {

// Prints, copies and exports the results chart. PrintGraphClick shows the print dialog on a
// printer that is created once and reused. PrintChart sets m_printing and the view's printing
// flag, draws a heading, cursor readings when cursors are placed, and then the chart through
// renderChart. Afterwards it clears both flags and repaints. CopyGraphClick puts a grab of the
// view on the clipboard, and SaveAs2Click writes the model's export blocks as CSV. Each command
// calls repaintChart first, which hides the crosshair, so it never appears in the output.
QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

// Text placed with its top-left corner at a printer position.
void printAt(QPainter& painter, int x, int y, const QString& text)
{
    // The 100000 by 1000 box combined with TextDontClip lets text run past any edge, so only the
    // top-left corner decides where it lands.
    painter.drawText(QRect(x, y, 100000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     text);
}

// Restores the screen cursor however printing ends.
struct BusyCursor {
    // Each object pushes exactly one override cursor and pops exactly one, which is why copying is
    // deleted: a copy would restore twice.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

QPrinter* TfrmResultsChart::printer()
{
    // The printer is built on first use and then kept, so settings chosen in printer setup still
    // apply at the next print.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setResolution(kPrintResolution);
    }
    return m_printer.get();
}

void TfrmResultsChart::SetupPrinter1Click()
{
    repaintChart();
    platform::dialogs().printerSetup(printer());
}

void TfrmResultsChart::PrintGraphClick()
{
    repaintChart();
    QPrinter* job = printer();
    // The resolution is set again before every dialog, so the job uses kPrintResolution whatever
    // setup left on the shared printer.
    job->setResolution(kPrintResolution);
    // Short-circuit: cancelling the dialog ends silently, and the error box only appears when the
    // dialog was accepted but PrintChart failed.
    if (platform::dialogs().printDialog(job) && !PrintChart(job)) {
        vela::TranslatedMessageBox(QStringLiteral("Unable to print Chart"),
                                   QStringLiteral("Results Chart Error"), platform::MB_OK);
    }
    repaintChart();
}

bool TfrmResultsChart::PrintChart(QPrinter* job)
{
    if (!job)
        return false;
    // While m_printing is set, ChartMouseMove ignores the mouse, so no crosshair or cursor move
    // can happen mid-page.
    m_printing = true;
    m_view->setPrinting(true);
    repaintChart();
    BusyCursor busy;
    QPainter painter;
    // If begin fails, ok stays false and nothing is drawn, but the flags below are still reset.
    bool ok = painter.begin(job);
    if (ok) {
        painter.setFont(QFont(QStringLiteral("Arial"), PrintLayout{}.fontPointSize));
        painter.setPen(Qt::black);
        // The date in the operator's language, as the rest of the heading.
        const QString date = translation::translator().locale().toString(QDate::currentDate(),
                                                                          QLocale::ShortFormat);
        const QString heading = T("Corvane Gloss Chart                     Date :") + date;
        // The layout depends on the page width and the heading's measured width in the printer
        // font.
        const PrintLayout layout =
            printLayout(job->width(), painter.fontMetrics().horizontalAdvance(heading));
        printAt(painter, layout.heading.x(), layout.heading.y(), heading);
        int row = layout.cursorRow;
        // The cursor row is printed only once cursors are placed; otherwise layout.cursorRow goes
        // unused.
        if (m_model.cursorsPlaced()) {
            const CursorShape& c1 = m_model.cursor(CursorId::C1);
            const CursorShape& c2 = m_model.cursor(CursorId::C2);
            printAt(painter, layout.c1Caption, row, T("C1 : "));
            printAt(painter, layout.c1Values, row, printCursorText(c1.x, c1.v));
            printAt(painter, layout.c2Caption, row, T("C2 : "));
            printAt(painter, layout.c2Values, row, printCursorText(c2.x, c2.v));
            printAt(painter, layout.rateCaption, row, T("Rate of change"));
            printAt(painter, layout.rateValue, row, printRateText(m_model.rate()));
        }
        renderChart(&painter, layout.chart, job->resolution());
        ok = painter.end();
    }
    // These flags are cleared on both the success and failure paths, so the window returns to
    // normal drawing.
    m_printing = false;
    m_view->setPrinting(false);
    repaintChart();
    return ok;
}

void TfrmResultsChart::renderChart(QPainter* painter, const QRect& target, int resolution)
{
    // Lay the chart out at the size the target has on paper, in screen units, so its texts and
    // lines keep their proportions; then draw it scaled into the target.
    const double scale = std::max(1.0, resolution / 96.0);
    // Worked example: at resolution 600 the scale is 6.25, so a target 4000 units wide is laid out
    // 640 wide. Any resolution at or below 96 keeps the scale at 1. The screen size is saved so it
    // can be restored afterwards.
    const QSizeF screenSize = m_chart->size();
    m_chart->resize(QSizeF(target.width() / scale, target.height() / scale));
    if (QGraphicsLayout* l = m_chart->layout())
        l->activate();
    // syncMargins reads the new chart size to wrap the legend and size the 3D depth. The layout is
    // activated before it so the size is current, and after it so the new margins apply before
    // rendering.
    syncMargins();
    if (QGraphicsLayout* l = m_chart->layout())
        l->activate();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // The chart's scene rectangle is stretched into the target. Because the layout already has the
    // target's shape divided by scale, ignoring the aspect ratio barely distorts it.
    m_chart->scene()->render(painter, QRectF(target), m_chart->sceneBoundingRect(),
                             Qt::IgnoreAspectRatio);
    painter->restore();
    // Restores the on-screen size and margins so the window looks as it did before printing.
    m_chart->resize(screenSize);
    syncMargins();
    if (QGraphicsLayout* l = m_chart->layout())
        l->activate();
}

void TfrmResultsChart::CopyGraphClick()
{
    repaintChart();
    // With no clipboard, nothing is copied and nothing is reported.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setPixmap(m_view->grab());
}

bool TfrmResultsChart::exportCsv(const QString& path) const
{
    // The heading carries the model's axis units, and each export block adds its rows. The whole
    // text is built first, then written in a single call.
    QByteArray bytes = resultsCsvHeading(m_model.xUnits(), m_model.yUnits());
    for (const QList<float>& block : m_model.exportBlocks())
        bytes += resultsCsvRows(block.constData(), int(block.size()));
    return writeResultsCsv(path, bytes);
}

void TfrmResultsChart::SaveAs2Click()
{
    repaintChart();
    const QString path = askChartCsvPath(m_resultsFolder);
    if (path.isEmpty())
        return;
    // A file that cannot be written ends the command quietly.
    (void)exportCsv(path);
}

} // namespace vela::charts
