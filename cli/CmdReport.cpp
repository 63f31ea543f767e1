// velactl report: a QC report (PDF) of an analysis workbook or of one results file, with the
// lab's report template and, when named, one of its limit sets. The book is not changed.
#include "Command.h"

#include "report/QcReport.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"
#include "sheets/LimitSetStore.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QFileInfo>
#include <cstdio>

namespace vela::cli {
namespace {

using namespace vela::sheets;

// Shared usage text, printed with exit code 2.
const QString kUsage = QStringLiteral(
    "usage: velactl report BOOK.vts|FILE.res --out REPORT.pdf [--limits NAME] [--product TEXT] "
    "[--operator TEXT] [--instrument TEXT] [--serial TEXT] [--calibrated TEXT] [--company TEXT]");

/// Reads the book, or makes one from the shipped template holding the single file.
int loadSource(const QString& path, workbook::Workbook& wb, AnalysisBook& book, AnalysisHost& host)
{
    QString error;
    if (QFileInfo(path).suffix().compare(QStringLiteral("res"), Qt::CaseInsensitive) != 0) {
        // The read error is prefixed with the path only when it does not already name it.
        if (workbook::WorkbookFile::read(wb, path, &error) == workbook::FileType::None)
            return fail(error.contains(path) ? error : QStringLiteral("%1: %2").arg(path, error));
        if (!book.isAnalysisBook())
            return fail(QStringLiteral("%1: not an analysis sheet (it has fewer than 3 sheets)").arg(path));
        // The book's recorded kind is used, with gloss when none is recorded.
        book.state().kind = book.recordedKind(SheetKind::Gloss);
        return 0;
    }
    QString filePath = QFileInfo(path).absoluteFilePath();
    results::ResultsFileImage gloss;
    results::OpacityFileImage opacity;
    if (!host.loadResults(filePath, gloss, opacity))
        return fail(host.problems().value(0, QStringLiteral("%1: cannot be read").arg(path)));
    // The loaded image's kind tag decides whether an opacity or a gloss template is built.
    const SheetKind kind = gloss.kind == results::kOpacityKind ? SheetKind::Opacity : SheetKind::Gloss;
    if (!buildTemplate(wb, kind, &error))
        return fail(error);
    book.prepareNewSheet(kind, {});
    if (book.addResultsFile(gloss, opacity, filePath).status != AddStatus::Added)
        return fail(QStringLiteral("%1: cannot be analysed").arg(path));
    return 0;
}

int report(const QStringList& args)
{
    const QStringList words = positional(args);
    const QString out = option(args, QStringLiteral("--out"));
    if (words.size() != 2 || out.isEmpty())
        return fail(kUsage, 2);
    workbook::Workbook wb;
    AnalysisBook book(wb);
    AnalysisHost host;
    // A non-zero code means loadSource has already printed the reason.
    if (const int rc = loadSource(words[1], wb, book, host))
        return rc;
    vela::report::ReportHeader header;
    // The limit store is loaded only when --limits appears, so a damaged store does not affect
    // reports without limits.
    if (args.contains(QStringLiteral("--limits"))) {
        LimitSetStore store;
        LimitProblem problem;
        if (!store.load(&problem))
            return fail(QStringLiteral("%1: %2").arg(store.path(), problem.text()));
        const LimitSet* set = store.find(option(args, QStringLiteral("--limits")));
        if (!set)
            return fail(QStringLiteral("no limit set named %1 in %2").arg(option(args, QStringLiteral("--limits")), store.path()));
        // Limits are applied to the book in memory only; the book on disk is not written.
        if (const LimitProblem p = book.applyLimitSet(*set); !p.isNull())
            return fail(p.text());
        header.limitSet = set->name;
        header.limits = *set;
    }
    vela::report::ReportTemplate tmpl = vela::report::ReportTemplate::load();
    // The company comes from the template unless --company overrides it; the other header fields
    // default to empty.
    header.company = option(args, QStringLiteral("--company"), tmpl.company);
    header.product = option(args, QStringLiteral("--product"));
    header.operatorName = option(args, QStringLiteral("--operator"));
    header.instrument = option(args, QStringLiteral("--instrument"));
    header.serialNumber = option(args, QStringLiteral("--serial"));
    header.calibrationDate = option(args, QStringLiteral("--calibrated"));
    const vela::report::QcReportData data = vela::report::gatherReport(book, host, header);
    QString error;
    if (!vela::report::writeQcReport(out, data, tmpl, {}, &error))
        return fail(QStringLiteral("%1: %2").arg(out, error));
    // Problems the host gathered are shown only after the PDF is written, as notes, and do not
    // change the exit code.
    for (const QString& p : host.problems())
        std::fprintf(stderr, "velactl: note: %s\n", p.toUtf8().constData());
    return 0;
}

const Registration reg("report", "report BOOK.vts|FILE.res --out REPORT.pdf [--limits NAME] [header options]", report);

} // namespace
} // namespace vela::cli
