// The QC report's pages: head, header fields, advice, batch table, charts, signature.
#include "report/QcReport.h"
#include "report/ReportCharts.h"

#include "charts/SlotStyle.h"
#include "platform/AtomicWrite.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <numeric>

namespace vela::report {
namespace {

// Dots per inch of the PDF. Every length drawn is in these device units, and mm() converts to
// them.
constexpr int kResolution = 300;
// Batches beyond this count are listed in the table but left off the results chart.
constexpr int kChartedBatches = 15;  // as many as the results chart has slots

/// Lays out text top to bottom on the pages of a PDF.
class Pages {
public:
    // The page rectangle is the painter's viewport as it stood when the Pages object was made.
    // Every x passed to text() is measured from its left edge, and m_y runs down from its top.
    Pages(QPdfWriter& pdf, QPainter& p, Translate translate)
        : m_pdf(pdf), m_p(p), m_tr(std::move(translate)), m_page(p.viewport())
    {
        m_y = m_page.top();
    }
    QString tr(const char* text) const
    {
        const QString s = QString::fromUtf8(text);
        return m_tr ? m_tr(s) : s;
    }
    void font(double points, bool bold = false)
    {
        QFont f(QStringLiteral("Sans Serif"));
        f.setPointSizeF(points);
        f.setBold(bold);
        m_p.setFont(f);
    }
    // Height of one line in the painter's current font, so it changes with every font() call.
    [[nodiscard]] double lineHeight() const { return QFontMetricsF(m_p.font(), m_p.device()).height(); }
    // Starts a new page when the next height would cross the bottom of the page. Callers reserve
    // the whole block they are about to draw before drawing it.
    void need(double height)
    {
        if (m_y + height > m_page.bottom()) {
            m_pdf.newPage();
            m_y = m_page.top();
        }
    }
    // A negative width runs to the right edge of the page. The text is centred vertically in one
    // line's height, and the cursor does not move until advance() is called.
    void text(const QString& t, double x = 0, double width = -1, int align = Qt::AlignLeft)
    {
        const double w = width < 0 ? m_page.width() - x : width;
        m_p.drawText(QRectF(m_page.left() + x, m_y, w, lineHeight()), align | Qt::AlignVCenter, t);
    }
    void advance(double lines = 1) { m_y += lineHeight() * lines; }
    [[nodiscard]] double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    [[nodiscard]] const QRectF& page() const { return m_page; }
    [[nodiscard]] QPainter& painter() { return m_p; }
    // For example, 25.4 mm gives 300 units and 45 mm gives about 531.5.
    [[nodiscard]] double mm(double v) const { return v * kResolution / 25.4; }

private:
    QPdfWriter& m_pdf;
    QPainter& m_p;
    Translate m_tr;
    QRectF m_page;
    double m_y = 0;
};

void drawHead(Pages& pg, const QcReportData& d, const ReportTemplate& tmpl)
{
    // An empty logo path or an unreadable image simply leaves the logo out.
    const QImage logo = tmpl.logo.isEmpty() ? QImage() : QImage(tmpl.logo);
    if (!logo.isNull()) {
        const QSizeF box(pg.mm(45), pg.mm(20));
        // Fits the logo into 45 by 20 mm with its aspect kept, at the top right; for example, a
        // 400 by 100 image becomes about 531.5 by 132.9 units.
        const QSizeF size = QSizeF(logo.size()).scaled(box, Qt::KeepAspectRatio);
        pg.painter().drawImage(QRectF(pg.page().right() - size.width(), pg.page().top(), size.width(), size.height()),
                               logo);
    }
    pg.font(16, true);
    // The company typed into the header wins over the template's company.
    pg.text(d.header.company.isEmpty() ? tmpl.company : d.header.company);
    pg.advance(1.2);
    pg.font(13, true);
    pg.text(pg.tr("Quality Control Report"));
    pg.advance(1.6);
    pg.font(10);
    // With limit figures, this gives, for example, "Std (80 - 90, target 85)" when there is a
    // target and no warning band; without figures it is just the set's name.
    const QString limits = d.header.limits
        ? QStringLiteral("%1 (%2 - %3%4%5)")
              .arg(d.header.limitSet)
              .arg(d.header.limits->lower)
              .arg(d.header.limits->upper)
              .arg(d.header.limits->target ? QStringLiteral(", ") + pg.tr("target") + QLatin1Char(' ')
                                                 + QString::number(*d.header.limits->target)
                                           : QString())
              .arg(d.header.limits->warningBand ? QStringLiteral(", ") + pg.tr("warning band") + QLatin1Char(' ')
                                                      + QString::number(*d.header.limits->warningBand)
                                                : QString())
        : d.header.limitSet;
    // The report date is the moment of writing, not of gathering.
    const QList<std::pair<QString, QString>> fields{
        {pg.tr("Product"), d.header.product},
        {pg.tr("Operator"), d.header.operatorName},
        {pg.tr("Instrument"), d.header.instrument},
        {pg.tr("Serial number"), d.header.serialNumber},
        {pg.tr("Calibration date"), d.header.calibrationDate},
        {pg.tr("Limit set"), limits.isEmpty() ? pg.tr("(limits typed in the sheet)") : limits},
        {pg.tr("Report date"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
    };
    // Labels take a 40 mm column and values start at 42 mm, giving each field one line of height
    // 1.15.
    for (const auto& [label, value] : fields) {
        pg.font(10, true);
        pg.text(label + QLatin1Char(':'), 0, pg.mm(40));
        pg.font(10);
        pg.text(value, pg.mm(42));
        pg.advance(1.15);
    }
    pg.advance(0.5);
}

void drawAdvice(Pages& pg, const QcReportData& d)
{
    if (d.advice.isEmpty())
        return;
    pg.font(10, true);
    pg.text(pg.tr("Angle advice"));
    pg.advance(1.1);
    pg.font(9);
    // For example, nine advice lines show six, followed by "... and 3 more batches with the same
    // advice.".
    constexpr int kShown = 6;  // the rest are counted, so the batch table stays on the first page
    for (int i = 0; i < d.advice.size() && i < kShown; ++i) {
        pg.need(pg.lineHeight());
        pg.text(d.advice[i]);
        pg.advance(1.05);
    }
    if (d.advice.size() > kShown) {
        pg.text(pg.tr("... and %1 more batches with the same advice.").arg(d.advice.size() - kShown));
        pg.advance(1.05);
    }
    pg.advance(0.5);
}

/// Column widths that fit every heading and cell in its font; what the page has over is shared
/// out in the proportions the table was designed with, and a page too small narrows them all.
QList<double> fitColumns(Pages& pg, const QList<std::pair<QString, double>>& cols, const QList<QStringList>& rows)
{
    // Headings are measured in the bold 9-point font and cells in the plain one, because row 0 is
    // drawn bold.
    pg.font(9, true);
    const QFontMetricsF heading(pg.painter().font(), pg.painter().device());
    pg.font(9, false);
    const QFontMetricsF cell(pg.painter().font(), pg.painter().device());
    QList<double> widths;
    double designed = 0;
    for (int i = 0; i < cols.size(); ++i) {
        double need = pg.mm(4);
        for (int r = 0; r < rows.size(); ++r)
            need = std::max(need, (r == 0 ? heading : cell).horizontalAdvance(rows[r].value(i)) + pg.mm(3));
        widths << need;
        designed += cols[i].second;
    }
    // Example: minimum widths of 100 and 200 with weights 1 and 3. On a page 700 wide, the spare
    // 400 gives 200 and 500. On a page 150 wide, both are scaled by half to 50 and 100.
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double spare = pg.page().width() - total;
    for (int i = 0; i < widths.size(); ++i)
        widths[i] = spare >= 0 ? widths[i] + spare * cols[i].second / designed
                               : widths[i] * pg.page().width() / total;
    return widths;
}

void drawTable(Pages& pg, const QcReportData& d)
{
    // The second number in each pair is the column's weight for sharing out spare width. In an
    // opacity report the Std Dev heading and cells are empty, but the column still takes its
    // share.
    const QList<std::pair<QString, double>> cols{
        {pg.tr("Batch"), 12},          {pg.tr("File"), 30},
        {pg.tr("Date / Time"), 46},    {pg.tr("Angle"), 14},
        {d.opacity ? pg.tr("Black Readings") : pg.tr("Samples"), 20},
        {d.opacity ? pg.tr("Opacity %") : pg.tr("Mean"), 20},
        {d.opacity ? QString() : pg.tr("Std Dev"), 18}, {pg.tr("Status"), 20}};
    QList<QStringList> rows;
    QStringList head;
    for (const auto& c : cols)
        head << c.first;
    rows << head;
    for (int i = 0; i < d.batches.size(); ++i) {
        const ReportBatch& b = d.batches[i];
        // A warning is appended to the status as "status / warning".
        const QString status = b.warning.isEmpty() ? b.status : b.status + QStringLiteral(" / ") + b.warning;
        rows << QStringList{QString::number(i + 1), b.name, b.date, b.angle, QString::number(b.samples),
                            b.hasMean ? QString::number(b.mean, 'f', 2) : QString(),
                            d.opacity ? QString() : QString::number(b.stdDev, 'f', 2), status};
    }
    const QList<double> widths = fitColumns(pg, cols, rows);
    // Each row reserves 1.2 lines, so a page break never splits it. Every cell is drawn 2 mm
    // narrower than its column to leave a gap before the next one.
    const auto row = [&pg, &widths](const QStringList& cells, bool bold) {
        pg.need(pg.lineHeight() * 1.2);
        pg.font(9, bold);
        double x = 0;
        for (int i = 0; i < widths.size(); ++i) {
            // Counts and figures align right; the status is a word and reads from the left.
            const bool figure = i >= 4 && i < widths.size() - 1;
            pg.text(cells.value(i), x, widths[i] - pg.mm(2), figure ? Qt::AlignRight : Qt::AlignLeft);
            x += widths[i];
        }
        pg.advance(1.15);
    };
    // Three lines are reserved so the title, headings and at least one row start on the same page.
    pg.need(pg.lineHeight() * 3);
    pg.font(11, true);
    pg.text(pg.tr("Batches"));
    pg.advance(1.3);
    row(rows.first(), true);
    // The rule under the headings is drawn at the y the heading row advanced to.
    pg.painter().drawLine(QPointF(pg.page().left(), pg.y()), QPointF(pg.page().right(), pg.y()));
    for (int i = 1; i < rows.size(); ++i)
        row(rows[i], false);
    pg.font(10, true);
    // The room is checked after the font is set, because lineHeight follows the current font.
    pg.need(pg.lineHeight() * 1.5);
    pg.advance(0.3);
    pg.text(pg.tr("%1 of %2 batches pass (%3%)")
                .arg(d.passes.passes)
                .arg(d.passes.filled)
                .arg(d.passes.percent));
    pg.advance(1.5);
}

PaintedChart resultsChart(Pages& pg, const QcReportData& d)
{
    PaintedChart c{pg.tr("Results Chart"), pg.tr("Sample"), d.opacity ? pg.tr("Opacity %") : pg.tr("Gloss"), {}, {}};
    for (int i = 0; i < d.batches.size() && i < kChartedBatches; ++i) {
        PaintedSeries s;
        s.colour = charts::normalStyle(i).colour;
        s.name = d.batches[i].name;
        // Samples are plotted against their position, starting at 1.
        for (size_t k = 0; k < d.batches[i].included.size(); ++k)
            s.points << QPointF(double(k + 1), d.batches[i].included[k]);
        // The colour follows the batch's row position, so a batch with no samples is skipped but
        // keeps its colour slot unused.
        if (!s.points.isEmpty())
            c.series << s;
    }
    if (c.series.isEmpty())
        c.emptyNote = pg.tr("No samples to chart.");
    return c;
}

QList<PaintedChart> controlCharts(Pages& pg, const QcReportData& d)
{
    const charts::ControlChartData& cc = d.control;
    PaintedChart ind{pg.tr("Control Chart") + QStringLiteral(" - ") + pg.tr("Individuals"), pg.tr("Batch"),
                     d.opacity ? pg.tr("Opacity %") : pg.tr("Mean"), {}, {}};
    PaintedChart mr{pg.tr("Moving range"), pg.tr("Batch"), pg.tr("Moving range"), {}, {}};
    // Without any points the note asks for results files. An invalid chart that has points gets
    // the note that two batches are needed. Both charts show the same note.
    if (!cc.valid) {
        ind.emptyNote = cc.points.isEmpty()
                            ? pg.tr("No batches to chart: add results files to the analysis sheet.")
                            : pg.tr("One batch has no moving range: a control chart needs two batches or more.");
        mr.emptyNote = ind.emptyNote;
        return {ind, mr};
    }
    const int n = int(cc.points.size());
    // A flat line across the chart from batch 1 to batch n at height y.
    const auto level = [n](double y, const QColor& colour, bool dashed, const QString& name) {
        return PaintedSeries{{QPointF(1, y), QPointF(n, y)}, colour, dashed, true, 0, name};
    };
    PaintedSeries values{{}, QColor(0x20, 0x40, 0xA0), false, true, 3, pg.tr("Batch mean")};
    PaintedSeries outside{{}, QColor(0xC0, 0x30, 0x30), false, false, 6, pg.tr("Outside limits")};
    PaintedSeries run{{}, QColor(0xE0, 0x90, 0x10), false, false, 5, pg.tr("Run of 8")};
    for (int i = 0; i < n; ++i) {
        values.points << QPointF(i + 1, cc.points[i].value);
        // A point outside the limits is marked only as outside, even when it is also part of a
        // run.
        if (cc.points[i].outside)
            outside.points << QPointF(i + 1, cc.points[i].value);
        else if (cc.points[i].inRun)
            run.points << QPointF(i + 1, cc.points[i].value);
    }
    ind.series = {level(cc.upper, QColor(0xC0, 0x30, 0x30), true, pg.tr("UCL") + QStringLiteral(" %1").arg(cc.upper, 0, 'f', 2)),
                  level(cc.centre, QColor(0x20, 0x80, 0x20), false, pg.tr("Centre") + QStringLiteral(" %1").arg(cc.centre, 0, 'f', 2)),
                  level(cc.lower, QColor(0xC0, 0x30, 0x30), true, pg.tr("LCL") + QStringLiteral(" %1").arg(cc.lower, 0, 'f', 2)),
                  values, run, outside};
    PaintedSeries ranges{{}, QColor(0x20, 0x40, 0xA0), false, true, 3, pg.tr("Moving range")};
    // Range i compares batches i+1 and i+2, so it is plotted at x = i+2 and the first range sits
    // at batch 2.
    for (int i = 0; i < cc.movingRanges.size(); ++i)
        ranges.points << QPointF(i + 2, cc.movingRanges[i]);
    mr.series = {level(cc.rangeUpper, QColor(0xC0, 0x30, 0x30), true, pg.tr("UCL") + QStringLiteral(" %1").arg(cc.rangeUpper, 0, 'f', 2)),
                 level(cc.averageRange, QColor(0x20, 0x80, 0x20), false, pg.tr("Average") + QStringLiteral(" %1").arg(cc.averageRange, 0, 'f', 2)),
                 ranges, PaintedSeries{{QPointF(1, 0)}, Qt::transparent, false, false, 0, {}}};
    return {ind, mr};
}

void drawCharts(Pages& pg, const QcReportData& d)
{
    const double w = pg.page().width();
    // Each chart uses the full page width and moves to a new page when its height does not fit. It
    // leaves a 4 mm gap below.
    const auto chart = [&pg, w](const PaintedChart& c, double heightMm) {
        pg.need(pg.mm(heightMm));
        paintChart(pg.painter(), QRectF(pg.page().left(), pg.y(), w, pg.mm(heightMm)), c);
        pg.setY(pg.y() + pg.mm(heightMm + 4));
    };
    chart(resultsChart(pg, d), 85);
    const QList<PaintedChart> cc = controlCharts(pg, d);
    chart(cc[0], 85);
    chart(cc[1], 55);
}

void drawSignature(Pages& pg, const ReportTemplate& tmpl)
{
    pg.font(10);
    // Six lines are reserved so the lines, labels and footer stay together on one page.
    pg.need(pg.lineHeight() * 6);
    pg.advance(1.5);
    const double third = pg.page().width() / 3;
    const QStringList labels{pg.tr("Approved by"), pg.tr("Date"), pg.tr("Signature")};
    for (int i = 0; i < labels.size(); ++i) {
        const double x = pg.page().left() + third * i;
        pg.painter().drawLine(QPointF(x, pg.y()), QPointF(x + third - pg.mm(8), pg.y()));
    }
    for (int i = 0; i < labels.size(); ++i)
        pg.text(labels[i], third * i, third);
    pg.advance(2);
    if (!tmpl.footer.isEmpty()) {
        pg.font(8);
        pg.text(tmpl.footer, 0, -1, Qt::AlignHCenter);
    }
}

} // namespace

bool writeQcReport(const QString& path, const QcReportData& data, const ReportTemplate& tmpl,
                   const Translate& translate, QString* error)
{
    // The PDF is built in memory. The inner scope ends the painter, writer and buffer before the
    // bytes are handed on, so the file on disk only ever receives a finished document.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kResolution);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("QC Report"));
        pdf.setCreator(QStringLiteral("VelaSoft"));
        QPainter painter;
        // When painting cannot start, the function returns before anything is written to path.
        if (!painter.begin(&pdf)) {
            if (error)
                *error = QStringLiteral("the PDF cannot be started");
            return false;
        }
        Pages pages(pdf, painter, translate);
        drawHead(pages, data, tmpl);
        drawAdvice(pages, data);
        drawTable(pages, data);
        drawCharts(pages, data);
        drawSignature(pages, tmpl);
        painter.end();
    }
    // The bytes are written in one step through writeFileAtomically, which reports its own failure
    // through error.
    return platform::writeFileAtomically(path, bytes, error);
}

} // namespace vela::report
