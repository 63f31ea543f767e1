// velactl res: dump, make and csv on real files, through the real program.
#include "ResultsFixtures.h"
#include "TestSupport.h"
#include "Velactl.h"
#include "results/ResultsFileImage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

using namespace vela::test;

namespace {

using CliRun = vela::test::ProgramRun;

// Each test gets its own temporary folder, which is removed along with the fixture; file() builds
// paths inside it.
class ResultsCliTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(ResultsCliTest, DumpThenMakeReproducesTheFile)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"gloss.res", glossFixture()}, {"pac.res", opacityFixture()}};
    // For both a gloss and an opacity fixture, the JSON from dump, given to make as its input,
    // must rebuild the file byte for byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(file(QLatin1String(c.name)), c.bytes);
        const CliRun dump = velactl({QStringLiteral("res"), QStringLiteral("dump"),
                                  file(QLatin1String(c.name))});
        ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
        const CliRun make =
            velactl({QStringLiteral("res"), QStringLiteral("make"),
                     file(QStringLiteral("made.res"))},
                    dump.out);
        ASSERT_EQ(make.code, 0) << make.err.toStdString();
        EXPECT_EQ(readAll(file(QStringLiteral("made.res"))), c.bytes);
    }
}

TEST_F(ResultsCliTest, MakeFillsAnEmptyBaseNameAndWriteDateAsASaveDoes)
{
    writeAll(file(QStringLiteral("gloss.res")), glossFixture());
    const CliRun dump =
        velactl({QStringLiteral("res"), QStringLiteral("dump"), file(QStringLiteral("gloss.res"))});
    ASSERT_EQ(dump.code, 0);
    QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    QJsonObject trailer = json[QStringLiteral("trailer")].toObject();
    ASSERT_FALSE(trailer.isEmpty()) << dump.out.toStdString();
    // With both fields blanked, make has to fill them as a save does: the base name from the
    // output file name, the date from the clock.
    trailer[QStringLiteral("baseName")] = QString();
    trailer[QStringLiteral("writeDate")] = QString();
    json[QStringLiteral("trailer")] = trailer;
    // A second of slack on each side covers the clock ticking over between the test and the
    // velactl process.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const CliRun make = velactl({QStringLiteral("res"), QStringLiteral("make"),
                                 file(QStringLiteral("Edited Batch.res"))},
                                QJsonDocument(json).toJson());
    ASSERT_EQ(make.code, 0) << make.err.toStdString();
    const CliRun again = velactl({QStringLiteral("res"), QStringLiteral("dump"),
                                  file(QStringLiteral("Edited Batch.res"))});
    const QJsonObject made = QJsonDocument::fromJson(again.out).object()[QStringLiteral("trailer")].toObject();
    EXPECT_EQ(made[QStringLiteral("baseName")].toString(), QStringLiteral("Edited Batch"));
    // The write date is the time of the make, as the program writes dates.
    QStringList during;
    // Written dates carry whole seconds, so every second in the window is formatted and the
    // written date must match one of them; a make lasting 0.4 s leaves three or four candidates.
    for (QDateTime t = before; t <= QDateTime::currentDateTime().addSecs(1); t = t.addSecs(1))
        during << vela::results::dateTimeText(t);
    EXPECT_TRUE(during.contains(made[QStringLiteral("writeDate")].toString()))
        << made[QStringLiteral("writeDate")].toString().toStdString();
}

TEST_F(ResultsCliTest, LegacyFilesAreDumpedAfterConversion)
{
    // A legacy file is converted when it is read; its angle of 75 comes back as text with the
    // degree sign.
    writeAll(file(QStringLiteral("old.res")), legacyFixture(75, 11.0f));
    const CliRun dump =
        velactl({QStringLiteral("res"), QStringLiteral("dump"), file(QStringLiteral("old.res"))});
    ASSERT_EQ(dump.code, 0);
    const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    EXPECT_EQ(json[QStringLiteral("angleText")].toString(), QStringLiteral("75 \u00B0"));
    EXPECT_EQ(json[QStringLiteral("samples")].toArray().size(), 10);
    const CliRun csv =
        velactl({QStringLiteral("res"), QStringLiteral("csv"), file(QStringLiteral("old.res"))});
    ASSERT_EQ(csv.code, 0);
    // Lines end in CRLF: the header plus ten sample rows gives 11 line ends. The first rows show
    // sample 1 tagged and sample 2 not.
    EXPECT_TRUE(csv.out.startsWith("Sample,Value,Tagged,Comment\r\n1,1,1,\r\n2,2,0,\r\n"));
    EXPECT_EQ(csv.out.count("\r\n"), 11);
}

TEST_F(ResultsCliTest, AFileWithoutItsTrailerIsDumpedAndSaidToBeIncomplete)
{
    // Cut to its first 43448 bytes, the file has no trailer; dump still exits with 0, but it warns
    // on standard error.
    writeAll(file(QStringLiteral("old.res")), glossFixture().left(43448));
    const CliRun dump =
        velactl({QStringLiteral("res"), QStringLiteral("dump"), file(QStringLiteral("old.res"))});
    ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
    EXPECT_TRUE(dump.err.contains("incomplete")) << dump.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    EXPECT_EQ(json[QStringLiteral("samples")].toArray().size(), 3);
    // Made again, it is a whole file: the record as it was, a new record's trailer.
    const CliRun make = velactl(
        {QStringLiteral("res"), QStringLiteral("make"), file(QStringLiteral("whole.res"))}, dump.out);
    ASSERT_EQ(make.code, 0) << make.err.toStdString();
    const QByteArray whole = readAll(file(QStringLiteral("whole.res")));
    // Make writes the full size again: the cut part unchanged, followed by a new trailer.
    ASSERT_EQ(whole.size(), 43832);
    EXPECT_EQ(whole.left(43448), glossFixture().left(43448));
    float extra1 = 0;
    // memcpy reads the float without relying on the buffer's alignment; the comparison takes the
    // file's byte order to be the host's.
    std::memcpy(&extra1, whole.constData() + 43448, 4);
    EXPECT_EQ(extra1, 100.0f);
    // Built from a char pointer, the QByteArray stops at the first zero byte, so this checks the
    // base name taken from whole.res.
    EXPECT_EQ(QByteArray(whole.constData() + 43469), QByteArray("whole"));
}

TEST_F(ResultsCliTest, BadInputFailsWithAReasonAndWritesNothing)
{
    // 100 bytes are too few for a record, so dump fails with code 1 and writes nothing to standard
    // output.
    writeAll(file(QStringLiteral("short.res")), glossFixture().left(100));
    CliRun r = velactl(
        {QStringLiteral("res"), QStringLiteral("dump"), file(QStringLiteral("short.res"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("shorter")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    writeAll(file(QStringLiteral("keep.res")), glossFixture());
    // Three inputs that make must refuse: text that is not JSON, JSON holding only a kind, and
    // empty input. Each fails with a reason, and keep.res must stay exactly as it was.
    for (const QByteArray& input : {QByteArray("not json"), QByteArray("{\"kind\":\"gloss\"}"),
                                    QByteArray()}) {
        r = velactl(
            {QStringLiteral("res"), QStringLiteral("make"), file(QStringLiteral("keep.res"))},
            input);
        EXPECT_EQ(r.code, 1);
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_EQ(readAll(file(QStringLiteral("keep.res"))), glossFixture());

    // An unknown res subcommand is a usage error, with code 2.
    r = velactl({QStringLiteral("res"), QStringLiteral("shred"), file(QStringLiteral("keep.res"))});
    EXPECT_EQ(r.code, 2);
}

// Asked for help, velactl lists its commands on standard output and succeeds; no command at
// all is still a usage error.
TEST_F(ResultsCliTest, HelpListsTheCommandsAndSucceeds)
{
    // Both spellings print the command list to standard output and exit with 0, unlike a call with
    // no arguments at all.
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const CliRun r = velactl({QString::fromLatin1(flag)});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.contains("res dump FILE")) << r.out.toStdString();
    }
    EXPECT_EQ(velactl({}).code, 2);
}

} // namespace
