/*
 * Turns an analysis book into the data a QC report shows. Each batch row yields its texts, figures
 * and, for gloss books, its untagged samples loaded through the host. The row means that are
 * numbers are collected in order with their names and feed the control chart and the angle advice.
 * Header fields the caller left empty are then filled from the book.
 */
#include "report/QcReport.h"

#include "results/AngleAdvisor.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

namespace vela::report {
namespace {

QString tr(const Translate& translate, const QString& text)
{
    return translate ? translate(text) : text;
}

// Keeps the values whose tag is zero, in order; for example, values 50, 51 and 52 with tags 0, 1
// and 0 give 50 and 52.
std::vector<double> includedSamples(const results::ResultsRecord& r)
{
    std::vector<double> v;
    for (int i = 0; i < r.count(); ++i)
        if (r.tags[i] == 0)
            v.push_back(r.values[i]);
    return v;
}

} // namespace

QcReportData gatherReport(sheets::AnalysisBook& book, sheets::AnalysisHost& host, ReportHeader header,
                          const Translate& translate)
{
    QcReportData data;
    data.opacity = book.kind() == sheets::SheetKind::Opacity;
    const workbook::Sheet* batches = book.book().sheet(sheets::kBatchesSheet - 1);
    const sheets::ColumnTable& c = book.columns();
    QList<double> means;
    QStringList labels;
    for (int row : book.batchRows()) {
        ReportBatch b;
        const auto text = [&](int col) { return batches->displayText(row, col).trimmed(); };
        b.name = text(c.base);
        b.date = text(c.date);
        b.angle = text(c.angle);
        b.status = text(c.status);
        b.warning = book.warningAt(row);
        b.instrument = text(c.instrument);
        b.samples = int(batches->value(row, c.count).asNumber());
        // An opacity book's figure is read from the column the table calls stdDev, and a gloss
        // book's from mean. hasMean is false when that cell holds no number.
        const workbook::Value mean = batches->value(row, data.opacity ? c.stdDev : c.mean);
        b.hasMean = mean.isNumber();
        b.mean = mean.asNumber();
        b.stdDev = data.opacity ? 0 : batches->value(row, c.stdDev).asNumber();
        QString path = book.pathAt(row);
        results::ResultsFileImage gloss;
        results::OpacityFileImage opacity;
        // Samples are loaded only for gloss books. An opacity row, or a file the host cannot load,
        // keeps an empty included list.
        if (!data.opacity && host.loadResults(path, gloss, opacity))
            b.included = includedSamples(gloss.record);
        // Only rows with a numeric mean enter means and labels, so the two lists stay paired one
        // to one for the control chart.
        if (b.hasMean) {
            means << b.mean;
            labels << b.name;
            // The advice key is translated and then given the advised mean to one decimal, so
            // 61.24 becomes "61.2".
            if (!data.opacity)
                if (const results::AngleAdvice a = results::adviseAngle(b.angle, b.mean); !a.isNull())
                    data.advice << b.name + QStringLiteral(": ") + tr(translate, a.key).arg(a.mean, 0, 'f', 1);
        }
        data.batches << b;
    }
    data.control = charts::computeControlChart(means, labels);
    data.passes = book.countPassRows();
    // The instrument falls back to the first batch row's instrument, and the limit set to the
    // book's applied set, only when the caller left them empty.
    if (header.instrument.isEmpty() && !data.batches.isEmpty())
        header.instrument = data.batches.first().instrument;
    if (header.limitSet.isEmpty())
        header.limitSet = book.appliedLimitSet();
    data.header = header;
    return data;
}

} // namespace vela::report
