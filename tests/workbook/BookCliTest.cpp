// velactl book eval and convert, run as a program on real files.
#include "TestSupport.h"
#include "Velactl.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vela::workbook;

namespace {

using CliRun = vela::test::ProgramRun;
using vela::test::velactl;

class BookCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sheet 1 holds a number, a formula built on it, a text with a comma and quotes, a
        // division by zero and a comparison. Sheet 2 stays empty, and sheet 3 refers across to
        // sheet 1.
        Workbook wb;
        Sheet* a = wb.sheet(0);
        wb.renameSheet(0, QStringLiteral("Samples"));
        a->setNumber(1, 1, 0.1);
        a->setFormula(1, 2, QStringLiteral("=A1+0.2"));
        a->setText(2, 1, QStringLiteral("a, \"b\""));
        a->setFormula(2, 2, QStringLiteral("=1/0"));
        a->setFormula(3, 3, QStringLiteral("=A1>0"));
        a->setFormula(3, 1, QStringLiteral("=2/3"));
        Sheet* b = wb.addSheet(QStringLiteral("Empty one"));
        Q_UNUSED(b);
        // With A1 = 0.1 and B1 = 0.1 + 0.2, the sum is 0.4, and 0.4 * 1E+20 gives the 4E+19 that
        // eval prints.
        wb.addSheet(QStringLiteral("Stats"))->setFormula(1, 1, QStringLiteral("=SUM(Samples!A1:B1)*1E+20"));
        path = dir.filePath(QStringLiteral("book.vts"));
        // Every test starts from this file, written in the current native format into its own
        // temporary folder.
        ASSERT_TRUE(WorkbookFile::write(wb, path, FileType::VtsCurrent));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(BookCli, EvalPrintsEverySheetAsCsvOfValues)
{
    const CliRun r = velactl({QStringLiteral("book"), QStringLiteral("eval"), path});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // Each sheet begins with a "# sheet n: name" line, and an empty sheet has only that line.
    // Sheet 1 rows end in commas up to its third column, and the text cell is quoted with its
    // inner quotes doubled.
    EXPECT_EQ(r.out, QByteArray("# sheet 1: Samples\n"
                                "0.1,0.3,\n"
                                "\"a, \"\"b\"\"\",#DIV/0!,\n"
                                "0.666666666666667,,TRUE\n"
                                "# sheet 2: Empty one\n"
                                "# sheet 3: Stats\n"
                                "4E+19\n"));
}

TEST_F(BookCli, ConvertByExtensionAndBack)
{
    // convert chooses the output format from the target's extension alone.
    for (const char* ext : {"csv", "txt", "htm", "xlsx", "vts"}) {
        const QString out = dir.filePath(QStringLiteral("out.") + QLatin1String(ext));
        const CliRun r = velactl({QStringLiteral("book"), QStringLiteral("convert"), path, out});
        EXPECT_EQ(r.code, 0) << ext << r.err.constData();
        EXPECT_FALSE(vela::test::readAll(out).isEmpty()) << ext;
    }
    const CliRun back = velactl({QStringLiteral("book"), QStringLiteral("eval"), dir.filePath(QStringLiteral("out.csv"))});
    ASSERT_EQ(back.code, 0);
    // Reading the CSV back gives a single sheet named after the file, and its first row matches
    // the computed values 0.1 and 0.3.
    EXPECT_TRUE(back.out.startsWith("# sheet 1: out\n0.1,0.3,\n")) << back.out.constData();
    // With the extra trailing argument, the output still starts with the computed values 0.1 and
    // 0.3.
    const CliRun values = velactl({QStringLiteral("book"), QStringLiteral("convert"), path, dir.filePath(QStringLiteral("v.csv")), QStringLiteral("12")});
    EXPECT_EQ(values.code, 0);
    EXPECT_TRUE(vela::test::readAll(dir.filePath(QStringLiteral("v.csv"))).startsWith("0.1,0.3"));
}

TEST_F(BookCli, BadInputFailsWithAReason)
{
    const QString bad = dir.filePath(QStringLiteral("bad.vts"));
    // Only a signature and two more bytes are written, so eval must report the file as truncated
    // and exit with a nonzero code.
    vela::test::writeAll(bad, "VTSB\x00\x01");
    CliRun r = velactl({QStringLiteral("book"), QStringLiteral("eval"), bad});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("truncated")) << r.err.constData();
    r = velactl({QStringLiteral("book"), QStringLiteral("convert"), path, dir.filePath(QStringLiteral("x.doc"))});
    // An output extension that no format claims exits with code 2.
    EXPECT_EQ(r.code, 2);
    r = velactl({QStringLiteral("book"), QStringLiteral("frobnicate")});
    // An unknown subcommand also exits with code 2 and prints the usage.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("usage"));
}

} // namespace
