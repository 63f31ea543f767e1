// An exported xlsx opened by LibreOffice shows the engine's values. Skipped when LibreOffice
// (soffice) is not installed.
#include "TestSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vela::workbook;

namespace {

// Builds a sheet of samples with formulas that cover errors, booleans, text results and a number
// format, hides a column, exports it as xlsx, and has LibreOffice convert that file to CSV. Each
// CSV row must then match the engine's own values-only CSV of the same workbook.
TEST(XlsxExport, LibreOfficeShowsTheSameValues)
{
    // findExecutable searches the PATH; an empty result skips the test instead of failing it.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Workbook wb;
    Sheet* s = wb.sheet(0);
    wb.renameSheet(0, QStringLiteral("Results Samples data"));
    const double samples[] = {61.2, 60.8, 59.9, 62.4, 60.0};
    // Rows 9 to 13 hold a sample in A, a Yes/No flag in B and, in D, a formula that repeats A only
    // when B is "No". With i == 2, row 11 is flagged Yes, so D11 is the empty text and the COUNT
    // over D9:D13 sees four numbers.
    for (int i = 0; i < 5; ++i) {
        s->setNumber(9 + i, 1, samples[i]);
        s->setText(9 + i, 2, i == 2 ? QStringLiteral("Yes") : QStringLiteral("No"));
        // %1 takes the row number in both places, so for i = 0 the formula is =IF(B9="No",A9,"").
        s->setFormula(9 + i, 4, QStringLiteral("=IF(B%1=\"No\",A%1,\"\")").arg(9 + i));
    }
    s->setText(1, 1, QStringLiteral("Sample, \"quoted\""));
    // Traced through the data, D holds 61.2, 60.8, 62.4 and 60.0: COUNT gives 4, MAX 62.4, AVERAGE
    // 244.4 / 4 = 61.1, and A7 gives PASS because 61.1 > 60.
    s->setFormula(3, 1, QStringLiteral("=COUNT(D9:D13)"));
    s->setFormula(4, 1, QStringLiteral("=MAX(D9:D13)"));
    s->setFormula(5, 1, QStringLiteral("=AVERAGE(D9:D13)"));
    s->setFormula(6, 1, QStringLiteral("=STDEV(D9:D13)"));
    s->setFormula(7, 1, QStringLiteral("=IF(A5>60,\"PASS\",\"FAIL\")"));
    // B3 is a division error, B4 the boolean 4 > 3, B5 a rounded standard deviation, and B6 the
    // text "61.10 GU". Both programs must print each of these the same way.
    s->setFormula(3, 2, QStringLiteral("=1/0"));
    s->setFormula(4, 2, QStringLiteral("=A3>3"));
    s->setFormula(5, 2, QStringLiteral("=ROUND(A6,3)"));
    s->setFormula(6, 2, QStringLiteral("=TEXT(A5,\"0.00\")&\" GU\""));
    // The 0.00 format on A5 makes the average appear as 61.10. LibreOffice's CSV matches this only
    // because its filter writes cells as shown.
    Style fixed;
    fixed.numberFormat = QStringLiteral("0.00");
    s->setStyle(5, 1, fixed);
    s->setColumnHidden(3, true);

    // QTemporaryDir deletes itself at the end of the scope, taking the xlsx and both CSVs with it.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("book.xlsx"));
    QString error;
    ASSERT_TRUE(WorkbookFile::write(wb, xlsx, FileType::Excel, &error)) << error.toStdString();
    QProcess p;
    p.start(soffice, {// A profile kept between runs: creating one takes most of the time.
                      QStringLiteral("-env:UserInstallation=file://") + QDir::temp().filePath(QStringLiteral("vela-lo-profile")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      // comma, double quote, UTF-8, from line 1, cell contents as shown
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"),
                      QStringLiteral("--outdir"), dir.path(), xlsx});
    // waitForFinished returns false if soffice does not start or runs past 180 s (three minutes).
    ASSERT_TRUE(p.waitForFinished(180000));
    // soffice names its output after the input's base name, so book.xlsx becomes book.csv in
    // --outdir.
    const QByteArray fromOffice = vela::test::readAll(dir.filePath(QStringLiteral("book.csv")));
    // A missing or empty CSV means the conversion failed, and soffice's stderr is shown as the
    // reason.
    ASSERT_FALSE(fromOffice.isEmpty()) << p.readAllStandardError().constData();
    const QString ours = dir.filePath(QStringLiteral("ours.csv"));
    ASSERT_TRUE(WorkbookFile::write(wb, ours, FileType::CsvValues));
    // Both texts are trimmed as a whole and line by line, so a final newline or a CR line end does
    // not count as a difference.
    QList<QByteArray> a = vela::test::readAll(ours).trimmed().split('\n');
    QList<QByteArray> b = fromOffice.trimmed().split('\n');
    // The row counts must be equal first, so that b[i] stays in range in the loop.
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].trimmed(), b[i].trimmed()) << "row " << i + 1;
}

} // namespace

namespace {

// Formats, frozen panes and defined names of an export, as LibreOffice reads them: the shown
// values through a CSV conversion, panes and names through a flat OpenDocument conversion.
TEST(XlsxExport, LibreOfficeReadsFormatsFrozenPanesAndNames)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Workbook wb;
    Sheet* s = wb.sheet(0);
    // With the codes below, 1234.5678 shows as 1,234.57, 0.256 as 25.6% and the serial 43831 as
    // 1-Jan-20. These are the three fields expected from LibreOffice.
    s->setNumber(1, 1, 1234.5678);
    s->setNumber(1, 2, 0.256);
    s->setNumber(1, 3, 43831);  // 2020-01-01
    const char* codes[] = {"#,##0.00", "0.0%", "d-mmm-yy"};
    for (int c = 1; c <= 3; ++c) {
        Style st;
        st.numberFormat = QString::fromLatin1(codes[c - 1]);
        // Only column 1 is bold. All three cells get a thin black bottom border, which the fods
        // text is checked for later.
        st.bold = c == 1;
        st.bottom = {BorderLine::Thin, 0xFF000000};
        s->setStyle(1, c, st);
    }
    // The unzipped sheet part must read xSplit="2" ySplit="1", so the first argument is the frozen
    // row count and the second the column count.
    s->setFrozen(1, 2);
    // defineName returns an empty string on success. Range(1, 1, 1, 3) spans A1:C1.
    ASSERT_EQ(wb.defineName(QStringLiteral("Readings"), 0, Range(1, 1, 1, 3)), QString());

    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("formats.xlsx"));
    ASSERT_TRUE(WorkbookFile::write(wb, xlsx, FileType::Excel));
    // Both conversions share the same kept profile. The lambda reports only whether soffice
    // finished in time, so each output file is checked separately afterwards.
    auto convert = [&](const QString& filter) {
        QProcess p;
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + QDir::temp().filePath(QStringLiteral("vela-lo-profile")),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                          QStringLiteral("--outdir"), dir.path(), xlsx});
        return p.waitForFinished(180000);
    };
    ASSERT_TRUE(convert(QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true")));
    // The first field is quoted because its thousands comma is also the field separator (44 in the
    // filter options).
    EXPECT_EQ(vela::test::readAll(dir.filePath(QStringLiteral("formats.csv"))).trimmed(),
              QByteArray("\"1,234.57\",25.6%,1-Jan-20"));
    // fods is the flat OpenDocument spreadsheet, a single XML file, so it can be searched as plain
    // bytes.
    ASSERT_TRUE(convert(QStringLiteral("fods")));
    const QByteArray fods = vela::test::readAll(dir.filePath(QStringLiteral("formats.fods")));
    ASSERT_FALSE(fods.isEmpty());
    EXPECT_TRUE(fods.contains("table:named-range table:name=\"Readings\"")) << "name not read";
    // Only the leading "0." of the border width is matched, so any width below one unit passes.
    EXPECT_TRUE(fods.contains("fo:border-bottom=\"0.")) << "border not read";
    // A headless conversion keeps no view settings, so the frozen pane is read from the
    // export's sheet part itself.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // Without unzip, the frozen-pane checks are skipped and the test ends on the checks above.
    if (unzip.isEmpty())
        return;
    QProcess part;
    // unzip -p writes the named member of the archive to stdout, so the XML never touches the
    // disk.
    part.start(unzip, {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(part.waitForFinished(30000));
    const QByteArray sheetXml = part.readAllStandardOutput();
    // On failure, the first 600 bytes of the sheet XML are printed to show which split was
    // written.
    EXPECT_TRUE(sheetXml.contains("xSplit=\"2\" ySplit=\"1\"")) << sheetXml.left(600).constData();
    EXPECT_TRUE(sheetXml.contains("state=\"frozen\""));
}

} // namespace
