// The general chart window: printing, the bitmap copy, the CSV export and the transfer of the
// values into the general sheet.
#include "charts/ChartCsvDialog.h"
#include "charts/PrintLayout.h"
#include "charts/TGeneralChart.h"
#include "platform/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "translation/Translator.h"

#include <QChart>
#include <QChartView>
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

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

// Restores the screen cursor and the printing flag however printing ends.
class PrintingScope {
public:
    explicit PrintingScope(bool& flag) : m_flag(flag)
    {
        m_flag = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~PrintingScope()
    {
        QGuiApplication::restoreOverrideCursor();
        m_flag = false;
    }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

QPrinter* TGeneralChart::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setResolution(kPrintResolution);
    }
    return m_printer.get();
}

void TGeneralChart::PrintClick()
{
    // Printed at once on the current printer, without a dialog.
    if (!PrintChart(printer()))
        vela::TranslatedMessageBox(QStringLiteral("Unable to print Chart"),
                                   QStringLiteral("General Chart Error"), platform::MB_OK);
}

bool TGeneralChart::PrintChart(QPrinter* job)
{
    if (!job)
        return false;
    forgetCrossHair();
    repaintChart();
    PrintingScope scope(m_printing);
    job->setResolution(kPrintResolution);
    QPainter painter;
    if (!painter.begin(job))
        return false;
    painter.setFont(QFont(QStringLiteral("Arial"), 14));
    painter.setPen(Qt::black);
    const QString date = translation::translator().locale().toString(QDate::currentDate(), QLocale::ShortFormat);
    painter.drawText(QRect(0, 0, job->width(), 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     T("General Chart                    Date :") + date);
    renderChart(&painter, generalChartPrintRect(job->width()), job->resolution());
    return painter.end();
}

void TGeneralChart::renderChart(QPainter* painter, const QRect& target, int resolution)
{
    // Lay the chart out at its size on paper in screen units, then draw it scaled.
    const double scale = std::max(1.0, resolution / 96.0);
    const QSizeF screenSize = m_chart->size();
    m_chart->resize(QSizeF(target.width() / scale, target.height() / scale));
    if (QGraphicsLayout* l = m_chart->layout())
        l->activate();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    m_chart->scene()->render(painter, QRectF(target), m_chart->sceneBoundingRect(), Qt::IgnoreAspectRatio);
    painter->restore();
    m_chart->resize(screenSize);
    if (QGraphicsLayout* l = m_chart->layout())
        l->activate();
}

void TGeneralChart::Copy1Click()
{
    repaintChart();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setPixmap(m_view->grab());
}

bool TGeneralChart::exportCsv(const QString& path, QString* error) const
{
    // Every stored value, also while the line is held.
    return platform::writeFileAtomically(
        path, generalChartCsv(m_model.description, m_model.xUnits, m_model.yUnits, m_model.values()),
        error, platform::InPlace::WhenFolderIsReadOnly);
}

void TGeneralChart::SaveasClick()
{
    repaintChart();
    const QString path = askChartCsvPath(m_resultsFolder);
    if (path.isEmpty())
        return;
    // The logged values exist nowhere else: a file that cannot be written is reported, so the
    // operator can choose another place before the data is lost.
    if (!exportCsv(path)) {
        platform::dialogs().messageBox(T("Unable to save chart data to") + QLatin1Char(' ') + path,
                                       T("General Chart Error"), platform::MB_OK);
    }
}

void TGeneralChart::DatatoSheetClick()
{
    repaintChart();
    m_host->valuesToSheet(m_resultsFolder, false, m_model.values());
}

void TGeneralChart::DatatoSheetTemplate1Click()
{
    repaintChart();
    m_host->valuesToSheet(m_resultsFolder, true, m_model.values());
}

} // namespace vela::charts
