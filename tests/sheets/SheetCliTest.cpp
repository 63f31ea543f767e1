// velactl sheet, through the real program, on the shipped templates and real results files.
#include "SheetsFixtures.h"
#include "Velactl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace vela::test;

namespace {

using CliRun = vela::test::ProgramRun;

// Each test gets a fresh QTemporaryDir, removed with the fixture; file() places books and results
// files in it, so tests share no files.
class SheetCliTest : public ::testing::Test {
protected:
    // Runs velactl from VELA_RUN_DIR, where the shipped templates are, so `sheet new` succeeds;
    // the one test that needs another folder calls vela::test::velactl itself.
    static CliRun velactl(const QStringList& args)
    {
        return vela::test::velactl(args, {}, QStringLiteral(VELA_RUN_DIR));
    }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Reads the JSON array that `sheet rows` prints. A failed run is recorded with its stderr but
    // does not stop the test, and output that is not a JSON array gives an empty array.
    QJsonArray rows(const QString& book) const
    {
        const CliRun r = velactl({QStringLiteral("sheet"), QStringLiteral("rows"), book});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).array();
    }
    // Makes a book of the given kind with `sheet new --kind` and returns its path in the temporary
    // folder. The path is returned even when creation failed, so the first sign of a failure is
    // the EXPECT here.
    QString newBook(const char* kind, const QString& name)
    {
        const CliRun r = velactl({QStringLiteral("sheet"), QStringLiteral("new"), QStringLiteral("--kind"),
                                  QLatin1String(kind), file(name)});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return file(name);
    }
    QTemporaryDir m_dir;
};

// Rows are numbered from 3, so a becomes row 3 and b row 4. Excluding a's sample 4 (95) leaves
// {40, 42, 44}: mean 42, SD 2, C.V. about 4.8%, a pass. b's {10, 90, 50} has mean 50, SD 40 and
// C.V. 80%, a fail.
TEST_F(SheetCliTest, AddTagReanalyseAndRows)
{
    const QString book = newBook("gloss", QStringLiteral("lab.vts"));
    saveImage(file(QStringLiteral("a.res")), glossImage({40, 42, 44, 95}));
    saveImage(file(QStringLiteral("b.res")), glossImage({10, 90, 50}));
    // The second path has no extension, yet the expected output names b.res, so add resolves it to
    // the results file.
    CliRun r = velactl({QStringLiteral("sheet"), QStringLiteral("add"), book, file(QStringLiteral("a.res")),
                        file(QStringLiteral("b"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("3 %1\n4 %2\n").arg(file(QStringLiteral("a.res")), file(QStringLiteral("b.res"))).toUtf8());
    // Adding a listed file again adds nothing.
    r = velactl({QStringLiteral("sheet"), QStringLiteral("add"), book, file(QStringLiteral("a.res"))});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.isEmpty());

    // --sample counts from 1, so sample 4 is index 3 in the file's tags and comments. The new
    // state is printed as Yes.
    r = velactl({QStringLiteral("sheet"), QStringLiteral("tag"), book, QStringLiteral("--row"), QStringLiteral("3"),
                 QStringLiteral("--sample"), QStringLiteral("4"), QStringLiteral("--exclude"),
                 QStringLiteral("--comment"), QStringLiteral("thumb print")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("row 3 sample 4: Yes\n"));
    // Re-analysing writes the tag, the comment and the kept samples' statistics into a.res. These
    // replace the figures glossImage stores as the instrument's, such as mean 3.
    r = velactl({QStringLiteral("sheet"), QStringLiteral("reanalyse"), book});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const vela::results::ResultsFileImage a = readGloss(file(QStringLiteral("a.res")));
    EXPECT_EQ(a.record.tags[3], 1);
    EXPECT_EQ(a.record.comment(3), QStringLiteral("thumb print"));
    const Stats s = statsOf({40, 42, 44});
    EXPECT_FLOAT_EQ(a.record.meanGloss, float(s.mean));
    // One object per batch row, then a final totals object. count stays 4, while mean and cv come
    // from the 3 kept samples; one of two filled rows passes, so passPercent is 50.
    const QJsonArray json = rows(book);
    ASSERT_EQ(json.size(), 3);
    const QJsonObject first = json[0].toObject();
    EXPECT_EQ(first[QStringLiteral("row")].toInt(), 3);
    EXPECT_EQ(first[QStringLiteral("base")].toString(), QStringLiteral("a"));
    EXPECT_EQ(first[QStringLiteral("count")].toInt(), 4);
    EXPECT_NEAR(first[QStringLiteral("mean")].toDouble(), s.mean, 1e-4);
    EXPECT_NEAR(first[QStringLiteral("cv")].toDouble(), s.cv, 1e-4);
    EXPECT_EQ(first[QStringLiteral("status")].toString(), QStringLiteral("Pass"));
    EXPECT_EQ(json[1].toObject()[QStringLiteral("status")].toString(), QStringLiteral("Fail"));
    const QJsonObject total = json[2].toObject();
    EXPECT_EQ(total[QStringLiteral("passes")].toInt(), 1);
    EXPECT_EQ(total[QStringLiteral("filled")].toInt(), 2);
    EXPECT_EQ(total[QStringLiteral("passPercent")].toInt(), 50);
}

// Runs in m_dir, where no templates are; lab.vts is relative, so it is made there. It must equal,
// byte for byte, a book made from the run-time tree's template.
TEST_F(SheetCliTest, NewInAFolderWithoutTemplatesMakesTheShippedOne)
{
    const vela::test::ProgramRun r = vela::test::velactl(
        {QStringLiteral("sheet"), QStringLiteral("new"), QStringLiteral("--kind"), QStringLiteral("gloss"),
         QStringLiteral("lab.vts")},
        {}, m_dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The same book as one made from the template of the run-time tree.
    const QString shipped = newBook("gloss", QStringLiteral("shipped.vts"));
    EXPECT_EQ(readAll(file(QStringLiteral("lab.vts"))), readAll(shipped));
}

TEST_F(SheetCliTest, OpacityBooksTakeOpacityBatches)
{
    const QString book = newBook("opacity", QStringLiteral("pac.vts"));
    saveImage(file(QStringLiteral("p1.res")), opacityImage({4, 4.2f}, {46, 47}));
    saveImage(file(QStringLiteral("p2.res")), opacityImage({3, 3.2f, 3.4f}, {45, 44, 43}));
    const CliRun r = velactl({QStringLiteral("sheet"), QStringLiteral("add"), book, file(QStringLiteral("p1.res")),
                              file(QStringLiteral("p2.res"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // p2 becomes row 4, which is json[1]. Its black mean is 3.2 and its white mean 44, so result3
    // is 3.2 / 44 × 100 ≈ 7.27, replacing the 33 that opacityImage stored.
    const QJsonArray json = rows(book);
    ASSERT_EQ(json.size(), 3);
    EXPECT_EQ(json[1].toObject()[QStringLiteral("blackCount")].toInt(), 3);
    // The further batch was written back on adding: its results are the sheet's.
    const double black = statsOf({3, 3.2, 3.4}).mean, white = statsOf({45, 44, 43}).mean;
    EXPECT_NEAR(json[1].toObject()[QStringLiteral("result3")].toDouble(), black / white * 100, 1e-4);
    EXPECT_FLOAT_EQ(readOpacity(file(QStringLiteral("p2.res"))).record.result3, float(black / white * 100));
    EXPECT_EQ(json[1].toObject()[QStringLiteral("status")].toString(), QStringLiteral("Pass"));
}

TEST_F(SheetCliTest, RefusalsSayWhyAndLeaveTheBookAsItWas)
{
    const QString book = newBook("gloss", QStringLiteral("lab.vts"));
    saveImage(file(QStringLiteral("a.res")), glossImage({40, 42}));
    saveImage(file(QStringLiteral("p.res")), opacityImage({4}, {46}));
    // cut.res keeps only the first 300 bytes of a.res; notes.csv is a one-sheet CSV given in place
    // of a book.
    writeAll(file(QStringLiteral("cut.res")), readAll(file(QStringLiteral("a.res"))).left(300));
    writeAll(file(QStringLiteral("notes.csv")), "a,b\n");
    ASSERT_EQ(velactl({QStringLiteral("sheet"), QStringLiteral("add"), book, file(QStringLiteral("a.res"))}).code, 0);
    // Snapshot taken after the one good add. Every refused command below must leave the book at
    // exactly these bytes, and this is checked once, after the loop.
    const QByteArray before = readAll(book);
    // Each case gives the arguments after `sheet`, the expected exit status and text that the
    // single stderr line must contain. Status 1 is for a refused file, book or row; 2 is for a
    // usage error such as a non-numeric row, an unknown kind or an unknown command. Row 2 is a
    // heading, and a.res has only two samples; --dir names the temporary folder, which holds no
    // templates.
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{QStringLiteral("add"), book, file(QStringLiteral("missing.res"))}, 1, "missing.res"},
        {{QStringLiteral("add"), book, file(QStringLiteral("cut.res"))}, 1, "cut.res"},
        {{QStringLiteral("add"), book, file(QStringLiteral("p.res"))}, 1, "an opacity results file"},
        {{QStringLiteral("add"), file(QStringLiteral("none.vts")), file(QStringLiteral("a.res"))}, 1, "none.vts"},
        {{QStringLiteral("add"), file(QStringLiteral("notes.csv")), file(QStringLiteral("a.res"))}, 1, "fewer than 3 sheets"},
        {{QStringLiteral("tag"), book, QStringLiteral("--row"), QStringLiteral("2"), QStringLiteral("--sample"),
          QStringLiteral("1")}, 1, "not a batch row"},
        {{QStringLiteral("tag"), book, QStringLiteral("--row"), QStringLiteral("3"), QStringLiteral("--sample"),
          QStringLiteral("3")}, 1, "no sample 3"},
        {{QStringLiteral("tag"), book, QStringLiteral("--row"), QStringLiteral("x"), QStringLiteral("--sample"),
          QStringLiteral("1")}, 2, "usage"},
        {{QStringLiteral("new"), QStringLiteral("--kind"), QStringLiteral("gloss"), QStringLiteral("--dir"),
          m_dir.path(), file(QStringLiteral("x.vts"))}, 1, "template"},
        {{QStringLiteral("new"), QStringLiteral("--kind"), QStringLiteral("matt"), file(QStringLiteral("x.vts"))}, 2, "usage"},
        {{QStringLiteral("shuffle"), book}, 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = velactl(QStringList{QStringLiteral("sheet")} + c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(readAll(book), before);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("x.vts"))));
}

// b.res is made owner-read-only after both files are listed, so re-analysing cannot write it. The
// run exits 1 naming b.res, b.res keeps its bytes and its row keeps the stored mean 3. a.res still
// gets the statistics of {40, 42, 90}, mean about 57.33.
TEST_F(SheetCliTest, ReanalyseReportsAFileItCannotWriteAndKeepsItsRow)
{
    const QString book = newBook("gloss", QStringLiteral("lab.vts"));
    saveImage(file(QStringLiteral("a.res")), glossImage({40, 42, 90}));
    saveImage(file(QStringLiteral("b.res")), glossImage({50, 52, 54}));
    ASSERT_EQ(velactl({QStringLiteral("sheet"), QStringLiteral("add"), book, file(QStringLiteral("a.res")),
                       file(QStringLiteral("b.res"))}).code, 0);
    QFile(file(QStringLiteral("b.res"))).setPermissions(QFileDevice::ReadOwner);
    const QByteArray locked = readAll(file(QStringLiteral("b.res")));
    const CliRun r = velactl({QStringLiteral("sheet"), QStringLiteral("reanalyse"), book});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("b.res")) << r.err.toStdString();
    EXPECT_EQ(readAll(file(QStringLiteral("b.res"))), locked);
    EXPECT_FLOAT_EQ(readGloss(file(QStringLiteral("a.res"))).record.meanGloss, float(statsOf({40, 42, 90}).mean));
    const QJsonArray json = rows(book);
    EXPECT_NEAR(json[0].toObject()[QStringLiteral("mean")].toDouble(), statsOf({40, 42, 90}).mean, 1e-4);
    EXPECT_EQ(json[1].toObject()[QStringLiteral("mean")].toDouble(), 3);  // the file's own, kept
}

} // namespace
