// velactl log and velactl eeprom dump through the real program against the virtual instrument.
#include "SetupSimFixture.h"
#include "Velactl.h"

#include <QFile>
#include <QFileInfo>

namespace {

using vela::test::ProgramRun;
using vela::test::velactl;

// Each test runs the velactl program against the simulator's device path and checks its exit code,
// its output and what the simulator received.
class LogCli : public vela::test::SetupSimFixture {
protected:
    void SetUp() override
    {
        SetupSimFixture::SetUp();
        m_link.reset();   // velactl opens the line itself
        m_sim->withState([](vela::sim::InstrumentState& s) {
            // With the correction word at 1000, the gloss log prints the tile value 72.4 as it was
            // set.
            s.setWord(vela::link::mem::kMirrorCorrection20, 1000);
            s.channels[0].tileGloss = 72.4;
            // 903 centivolts print as 9.03.
            s.batteryCentivolts = 903;
        });
    }
    // Numbers are passed as raw text so that tests can give invalid ones; the interval defaults to
    // "0" and the timebase is always 100.
    QStringList logArgs(const char* what, const char* count, const char* interval = "0") const
    {
        return {QStringLiteral("log"), QStringLiteral("--port"), m_sim->devicePath(),
                QStringLiteral("--timebase"), QStringLiteral("100"), QStringLiteral("--what"),
                QString::fromLatin1(what), QStringLiteral("--interval"), QString::fromLatin1(interval),
                QStringLiteral("--count"), QString::fromLatin1(count)};
    }
};

TEST_F(LogCli, LogsValuesOneALineAndWritesTheChartsCsv)
{
    const QString csv = tempPath(QStringLiteral("battery.csv"));
    ProgramRun run = velactl(logArgs("battery", "3") << QStringLiteral("--csv") << csv);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "9.03\n9.03\n9.03\n");
    // Checked byte for byte: a heading row, an empty row, then one row per value with its 1-based
    // index and three decimals, each row ended by a lone CR.
    EXPECT_EQ(vela::test::readAll(csv),
              QByteArray("Description,X units, Y unints\r,,,\r,1,9.030\r,2,9.030\r,3,9.030\r"));

    run = velactl(logArgs("gloss", "2"));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "72.4\n72.4\n");
    QList<QByteArray> sent;
    // Collects what the simulator received, trimmed, over both runs.
    for (const vela::sim::Exchange& e : m_sim->transcript())
        sent << e.received.trimmed();
    EXPECT_TRUE(sent.contains("!NM0001")) << "gloss logging switches to non-stats mode";
    EXPECT_TRUE(sent.contains("!KP0001"));
}

// Each case must exit with code 2, print nothing, and name the offending option in the error text:
// a non-number or negative interval, a count of 0 or above 10000, or an unknown --what.
TEST_F(LogCli, BadArgumentsAreRefusedBeforeAnythingIsSent)
{
    const struct {
        QStringList args;
        const char* reason;
    } cases[] = {
        {logArgs("battery", "3", "abc"), "--interval"},
        {logArgs("battery", "3", "-1"), "--interval"},
        {logArgs("battery", "0"), "--count"},
        {logArgs("battery", "10001"), "at most 10000"},
        {logArgs("voltage", "3"), "--what"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ProgramRun run = velactl(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
    // Not one exchange took place over all five runs.
    EXPECT_TRUE(m_sim->transcript().empty());
}

TEST_F(LogCli, AnUnwritableCsvPathIsRefusedBeforeLogging)
{
    const ProgramRun run = velactl(logArgs("battery", "2") << QStringLiteral("--csv")
                                                           << tempPath(QStringLiteral("missing/dir/log.csv")));
    // Exit code 1, not the 2 of the argument errors, and the path is checked before the first
    // command is sent.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("cannot write")) << run.err.toStdString();
    EXPECT_TRUE(m_sim->transcript().empty());
}

TEST_F(LogCli, SkippedStepsAreReportedAndTheLoggedValuesKept)
{
    m_sim->withState([](vela::sim::InstrumentState& s) { s.batteryCentivolts = 0; });
    const QString csv = tempPath(QStringLiteral("zero.csv"));
    const ProgramRun run = velactl(logArgs("battery", "2") << QStringLiteral("--csv") << csv);
    // A run in which every step is skipped exits with 1 and prints no values; the CSV keeps only
    // its two heading rows.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count("Battery voltage 0: nothing logged."), 2) << run.err.toStdString();
    EXPECT_EQ(vela::test::readAll(csv), QByteArray("Description,X units, Y unints\r,,,\r"));
}

TEST_F(LogCli, EepromDumpWritesTheWindowsKeys)
{
    const QString out = tempPath(QStringLiteral("backup.ini"));
    const ProgramRun run = velactl({QStringLiteral("eeprom"), QStringLiteral("dump"), QStringLiteral("--port"),
                                    m_sim->devicePath(), QStringLiteral("--out"), out,
                                    QStringLiteral("--pause"), QStringLiteral("0")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, out.toUtf8() + ": 1048 words\n");
    const QList<QByteArray> lines = vela::test::readAll(out).split('\n');
    // One line per word after the heading, with the 1048 words at even addresses from 0 to 2094.
    ASSERT_EQ(lines.size(), 1 + 1048 + 1);   // heading, the words, nothing after the last CR LF
    EXPECT_EQ(lines[0], "[Eeprom Dump]\r");
    const vela::sim::InstrumentState memory = m_sim->state();
    for (int address : {0, 2, 820, 2040, 2042, 2064, 2094}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(lines[1 + address / 2],
                  "loc " + QByteArray::number(address) + "= " + QByteArray::number(memory.word(address)) + "=\r");
    }

    // A bare name given to velactl lands where the command runs.
    const ProgramRun here = velactl({QStringLiteral("eeprom"), QStringLiteral("dump"), QStringLiteral("--port"),
                                     m_sim->devicePath(), QStringLiteral("--out"), QStringLiteral("here.ini"),
                                     QStringLiteral("--pause"), QStringLiteral("0")},
                                    {}, workDir());
    ASSERT_EQ(here.code, 0) << here.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("here.ini"))));

    // The expected "address 6" below is twice the 3 given here, in line with words at even
    // addresses.
    refuse("RE", 3);
    refuse("RE", 3);   // the read and its second try
    const ProgramRun failed = velactl({QStringLiteral("eeprom"), QStringLiteral("dump"), QStringLiteral("--port"),
                                       m_sim->devicePath(), QStringLiteral("--timebase"), QStringLiteral("100"),
                                       QStringLiteral("--out"), tempPath(QStringLiteral("b2.ini")),
                                       QStringLiteral("--pause"), QStringLiteral("0")});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.contains("address 6")) << failed.err.toStdString();
    // A failed dump leaves no file behind.
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("b2.ini"))));
}

} // namespace
