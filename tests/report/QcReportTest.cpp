// QC reports of a sheet of twenty batches with a shift after batch 12: every section in the
// PDF's text, its pages rendered; the same through velactl, with a limit set and bad input.
#include "SheetsFixtures.h"
#include "Velactl.h"
#include "report/QcReport.h"
#include "sheets/AnalysisTemplates.h"
#include "sheets/LimitSetStore.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace vela::sheets;
using namespace vela::test;
using vela::report::ReportHeader;

namespace {

// With -layout, cells printed on one PDF line stay on one text line, which the regular expressions
// below rely on; "-" sends the text to standard output. A failure is recorded, but whatever output
// came is still returned.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// Renders every page to PNG; returns how many pages came out.
int renderedPages(const QString& pdf, const QString& dir)
{
    // 40 dpi is enough to prove that each page renders; every page becomes a PNG named from the
    // "page" prefix, so dir must start empty or older images are counted too.
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                                         QDir(dir).filePath(QStringLiteral("page"))});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return int(QDir(dir).entryList({QStringLiteral("page*.png")}).size());
}

// With 48 to 60 and target 52, both levels of about 50 and 52 GU pass and the 75 GU batch fails.
LimitSet blueEnamel()
{
    LimitSet s;
    s.name = QStringLiteral("Blue Enamel");
    s.lower = 48;
    s.upper = 60;
    s.target = 52;
    s.warningBand = 2;
    return s;
}

class QcReportTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        QString error;
        // A fatal failure here skips the test body, so no test runs without its gloss template.
        ASSERT_TRUE(buildTemplate(wb, SheetKind::Gloss, &error)) << error.toStdString();
        book.prepareNewSheet(SheetKind::Gloss, {});
    }
    /// Twenty batches: twelve about 50 GU, then eight about 52 GU; the last one at 75 GU
    /// measured at 60 degrees, which the angle advice should name.
    void addTwenty()
    {
        for (int i = 0; i < 20; ++i) {
            // Worked values: i = 0 gives 49.7 and i = 1 gives 50.3; i = 12 gives 51.9 and i = 13
            // gives 52.1. The alternation keeps each level's mean steady while consecutive batches
            // still differ.
            const float level = i < 12 ? 50.0f + (i % 2 ? 0.3f : -0.3f) : 52.0f + (i % 2 ? 0.1f : -0.1f);
            // Only i = 19, which is Batch20, is moved to 75, above the upper limit of 60 and
            // beyond 70 GU.
            const float mean = i == 19 ? 75.0f : level;
            vela::results::ResultsFileImage image = glossImage({mean - 0.5f, mean, mean + 0.5f, mean});
            image.record.meanGloss = mean;
            image.record.stdDev = 0.4f;
            image.record.cvRatio = 0.8f;
            // Padded to two digits, so the names run Batch01 to Batch20, as the report text checks
            // expect.
            image.trailer.setBase(QStringLiteral("Batch%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            // Each file sits in the test's temporary folder under its base name, so velactl can
            // later be given Batch03.res directly.
            const QString path = tempPath(image.trailer.base() + QStringLiteral(".res"));
            saveImage(path, image);
            // A failed ASSERT here only leaves addTwenty early; the calling test carries on with
            // fewer rows and then fails its batch counts.
            ASSERT_EQ(book.addGlossRow(readGloss(path), path).status, AddStatus::Added);
        }
    }
    vela::workbook::Workbook wb;
    // book is built on wb, so wb must be declared before it, since members are constructed in
    // declaration order.
    AnalysisBook book{wb};
    AnalysisHost host;
};

TEST_F(QcReportTest, TwentyBatchesGiveEverySectionAndRenderablePages)
{
    addTwenty();
    // A null return means the limit set was applied.
    ASSERT_TRUE(book.applyLimitSet(blueEnamel()).isNull());
    ReportHeader header;
    header.product = QStringLiteral("Cabinet door, blue");
    header.operatorName = QStringLiteral("R. Okafor");
    header.serialNumber = QStringLiteral("G-0123");
    header.calibrationDate = QStringLiteral("2026-11-02");
    header.limits = blueEnamel();
    vela::report::ReportTemplate tmpl{QStringLiteral("Nordlicht Coatings Ltd"), QString(),
                                      QStringLiteral("Form QC-7, issue 3")};
    // gatherReport collects what the PDF will show from the book, the host and the header, so
    // these checks test the data before anything is drawn.
    const vela::report::QcReportData data = vela::report::gatherReport(book, host, header);
    ASSERT_EQ(data.batches.size(), 20);
    EXPECT_TRUE(data.control.valid);
    // The header leaves the instrument unset, so gatherReport fills it in; the value is checked as
    // given.
    EXPECT_EQ(data.header.instrument, QStringLiteral("VL:G00000000123"));
    EXPECT_EQ(data.header.limitSet, QStringLiteral("Blue Enamel"));
    EXPECT_EQ(data.passes.passes, 19);  // the 75 GU batch fails the upper limit of 60
    // Only Batch20 gets advice; the other means, about 50 to 52 GU, lie within 10 to 70 GU, where
    // no other angle is advised.
    ASSERT_EQ(data.advice.size(), 1);
    EXPECT_TRUE(data.advice[0].startsWith(QStringLiteral("Batch20: High gloss"))) << data.advice[0].toStdString();

    const QString pdf = tempPath(QStringLiteral("report.pdf"));
    QString error;
    // The empty translator leaves every heading in English, which is what the text checks below
    // look for.
    ASSERT_TRUE(vela::report::writeQcReport(pdf, data, tmpl, {}, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    // Each string gets its own trace, so a failure names the missing piece; the pass line follows
    // from 19 passes out of 20, which is 95%.
    for (const char* expected :
         {"Nordlicht Coatings Ltd", "Quality Control Report", "Cabinet door, blue", "R. Okafor", "VL:G00000000123",
          "G-0123", "2026-11-02", "Blue Enamel (48 - 60, target 52, warning band 2)", "Angle advice",
          "Measure at 20", "Batches", "Batch01", "Batch12", "Batch20", "Pass / Warn", "Fail",
          "19 of 20 batches pass (95%)", "Results Chart", "Control Chart - Individuals", "Moving range", "UCL",
          "Run of 8", "Approved by", "Signature", "Form QC-7, issue 3"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)));
    }
    // A fresh temporary folder means only this PDF's pages are counted; two or more are expected.
    QTemporaryDir pages;
    EXPECT_GE(renderedPages(pdf, pages.path()), 2);
}

TEST_F(QcReportTest, BatchColumnsWidenForLongerWords)
{
    // Other languages' headings and status words are longer than the English the columns were
    // drawn for: each stays apart from its neighbours.
    addTwenty();
    // No limit set is applied here, so the first row's status and warning are set by hand to put
    // long words in those columns.
    vela::report::QcReportData data = vela::report::gatherReport(book, host, {});
    ASSERT_EQ(data.batches.size(), 20);
    data.batches[0].status = QStringLiteral("Non conforme");
    data.batches[0].warning = QStringLiteral("Alerte");
    // Only these two headings are lengthened; every other string comes back unchanged.
    const auto translate = [](const QString& english) {
        if (english == QLatin1String("Std Dev"))
            return QStringLiteral("Écart type");
        if (english == QLatin1String("Date / Time"))
            return QStringLiteral("Date / Heure de mesure");
        return english;
    };
    const QString pdf = tempPath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(vela::report::writeQcReport(pdf, data, {}, translate, nullptr));
    const QString text = pdfText(pdf);
    // Batch01's line must end with a two-decimal number and then "status / warning"; because the
    // text keeps its layout, a single match proves the wider column kept them on one line.
    const QRegularExpression batchLine(QStringLiteral("Batch01 .*\\d\\.\\d\\d +Non conforme / Alerte"));
    EXPECT_TRUE(batchLine.match(text).hasMatch()) << text.toStdString();
    // One or more spaces between the headings means each longer heading ends before the next one
    // begins.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Date / Heure de mesure +Angle")).match(text).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Mean +Écart type +Status")).match(text).hasMatch()) << text.toStdString();
}

TEST_F(QcReportTest, OneBatchGivesANoteInsteadOfAControlChart)
{
    // Three readings with a mean of 6 make a single batch, too few for a moving range.
    vela::results::ResultsFileImage image = glossImage({5, 6, 7});
    image.record.meanGloss = 6;
    const QString path = saveImage(tempPath(QStringLiteral("Only.res")), image);
    ASSERT_EQ(book.addGlossRow(readGloss(path), path).status, AddStatus::Added);
    const vela::report::QcReportData data = vela::report::gatherReport(book, host, {});
    EXPECT_FALSE(data.control.valid);
    ASSERT_EQ(data.advice.size(), 1);  // 6 GU at 60 degrees: measure at 85
    const QString pdf = tempPath(QStringLiteral("one.pdf"));
    ASSERT_TRUE(vela::report::writeQcReport(pdf, data, {}, {}, nullptr));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("a control chart needs two batches or more")));
    EXPECT_TRUE(text.contains(QStringLiteral("Measure at 85")));
}

TEST_F(QcReportTest, VelactlReportsABookWithALimitSetAndRefusesBadInput)
{
    addTwenty();
    const QString bookPath = tempPath(QStringLiteral("lab.vts"));
    QString error;
    // The book is written in the current format so that velactl, running as a separate process,
    // can load it.
    ASSERT_TRUE(vela::workbook::WorkbookFile::write(wb, bookPath, vela::workbook::FileType::VtsCurrent, &error));
    LimitSetStore store;
    // The saved store is where velactl looks up the set by name; it is asked for in lower case
    // below, so the lookup does not depend on case.
    ASSERT_TRUE(store.save({blueEnamel()}));
    // The bytes are read now so that the report can later be shown to leave the book unchanged on
    // disk.
    const QByteArray bookBytes = [&] {
        QFile f(bookPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const QString pdf = tempPath(QStringLiteral("cli.pdf"));
    ProgramRun r = velactl({QStringLiteral("report"), bookPath, QStringLiteral("--out"), pdf, QStringLiteral("--limits"),
                            QStringLiteral("blue enamel"), QStringLiteral("--product"), QStringLiteral("Door")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Blue Enamel (48 - 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("19 of 20 batches pass (95%)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Batch20")));
    QFile book(bookPath);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_EQ(book.readAll(), bookBytes);  // the book itself keeps its limits

    // One results file makes a report of its own.
    const QString one = tempPath(QStringLiteral("one.pdf"));
    // Batch03.res was written by addTwenty into the same temporary folder.
    r = velactl({QStringLiteral("report"), tempPath(QStringLiteral("Batch03.res")), QStringLiteral("--out"), one});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    text = pdfText(one);
    EXPECT_TRUE(text.contains(QStringLiteral("Batch03")));
    EXPECT_TRUE(text.contains(QStringLiteral("a control chart needs two batches or more")));

    // Failures while running exit with 1 and usage errors with 2; a missing --out counts as a
    // usage error. Each case's message must appear on standard error.
    const struct {
        const char* what;
        QStringList args;
        int code;
        const char* message;
    } bad[] = {
        {"unknown limit set", {bookPath, QStringLiteral("--out"), pdf, QStringLiteral("--limits"), QStringLiteral("Red")}, 1, "no limit set named Red"},
        {"no output", {bookPath}, 2, "usage: velactl report"},
        {"missing book", {tempPath(QStringLiteral("none.vts")), QStringLiteral("--out"), pdf}, 1, "none.vts"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        r = velactl(QStringList{QStringLiteral("report")} + b.args);
        EXPECT_EQ(r.code, b.code);
        EXPECT_TRUE(r.err.contains(b.message)) << r.err.toStdString();
    }
}

} // namespace
