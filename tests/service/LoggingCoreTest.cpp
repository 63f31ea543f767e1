// Service logging without a window, against the virtual instrument on a real pseudo-terminal:
// the interval rule, the battery and gloss steps, the keypad and the EEPROM dump.
#include "SetupSimFixture.h"
#include "platform/PrivateProfile.h"
#include "service/DataLogging.h"

#include <QFile>

using namespace vela;
using namespace vela::service;

namespace {

/// The lines of a file's "Eeprom Dump" section (without their CR LF).
QList<QByteArray> dumpLines(const QString& path)
{
    // Trims each line, which drops the CR, resets the in-section flag at every heading, and keeps
    // only the non-empty lines under an exact "[Eeprom Dump]" heading.
    QList<QByteArray> out;
    bool in = false;
    for (QByteArray line : test::readAll(path).split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            in = line == "[Eeprom Dump]";
        else if (in && !line.isEmpty())
            out << line;
    }
    return out;
}

TEST(LoggingInterval, EditTextAndCurrentIntervalGiveTheNextTimer)
{
    struct Case {
        const char* text;
        int currentMs;
        int timerMs;
        const char* shown;
        bool invalid;
        const char* why;
    };
    // In every row the text shown is the resulting timer in whole seconds: 3000 shows "3" and 100
    // shows "0".
    const Case cases[] = {
        {"5", 100, 5000, "5", false, "the first tick sets the asked interval"},
        {"5", 5000, 5000, "5", false, "unchanged from then on"},
        {" 2 ", 5000, 2000, "2", false, "blanks around the number are taken"},
        {"0", 100, 100, "0", false, "0 leaves the start interval: steps every 100 ms, edit 100/1000"},
        {"0", 3000, 3000, "3", false, "0 later leaves the interval in force"},
        {"abc", 100, 1000, "1", true, "not an integer counts as 1"},
        {"", 100, 1000, "1", true, "empty counts as 1"},
        {"1.5", 100, 1000, "1", true, "a fraction is not a whole number of seconds"},
        {"-5", 100, 1000, "1", true, "negative: 1 s instead of logging every 100 ms"},
        {"99999999", 100, 86400000, "86400", true, "beyond a day: a day, without overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Takes the edit text and the timer now running, and returns the next timer, the text to
        // put back in the edit, and whether the entry was rejected.
        const IntervalStep step = nextInterval(QString::fromLatin1(c.text), c.currentMs);
        EXPECT_EQ(step.timerMs, c.timerMs);
        EXPECT_EQ(step.editText, QString::fromLatin1(c.shown));
        EXPECT_EQ(step.invalid, c.invalid);
    }
}

class LoggingCore : public test::SetupSimFixture {
protected:
    void SetUp() override
    {
        SetupSimFixture::SetUp();
        m_sim->withState([](sim::InstrumentState& s) {
            s.setWord(link::mem::kMirrorCorrection20, 1000);   // readings as the tile
            s.channels[0].tileGloss = 47.3;
            s.batteryCentivolts = 812;
        });
        // Built over the fixture's link after the simulator state is set.
        m_setup = std::make_unique<InstrumentSetup>(m_link.get());
    }
    std::unique_ptr<InstrumentSetup> m_setup;
};

TEST_F(LoggingCore, BatteryStepLogsTheVoltageAndAReplyOfZeroLogsNothing)
{
    LogStep step = runLogStep(*m_setup, LogWhat::Battery);
    EXPECT_TRUE(step.logged);
    EXPECT_DOUBLE_EQ(step.value, 8.12);
    // One battery command and nothing else.
    EXPECT_EQ(frames(), QList<QByteArray>{"!BV0000"});

    m_sim->withState([](sim::InstrumentState& s) { s.batteryCentivolts = 0; });
    step = runLogStep(*m_setup, LogWhat::Battery);
    // The exchange itself worked; only the zero value is skipped, with a reason.
    EXPECT_TRUE(step.outcome.ok);
    EXPECT_FALSE(step.logged);
    EXPECT_EQ(step.skipped, "Battery voltage 0: nothing logged.");

    // With the command refused, the step reports that no reply came and carries exactly one
    // failure message.
    refuse("BV");
    step = runLogStep(*m_setup, LogWhat::Battery);
    EXPECT_FALSE(step.logged);
    EXPECT_EQ(step.skipped, "No reply from the instrument: nothing logged.");
    ASSERT_EQ(step.outcome.messages.size(), 1);
    EXPECT_EQ(step.outcome.messages[0].text, "Vela-DuzirIriz Updating Battery voltage command failure.");
}

TEST_F(LoggingCore, GlossStepPressesReadAndLogsTheFreshReading)
{
    LogStep step = runLogStep(*m_setup, LogWhat::Gloss);
    EXPECT_TRUE(step.logged);
    EXPECT_NEAR(step.value, 47.3, 1e-9);
    EXPECT_EQ(step.reading.gloss.value_or(QString()), "  47.3");
    // The key press and release (KP 1, then KP 0) come before the LG, AG and NS frames, so the
    // value logged is read after the press.
    EXPECT_EQ(frames(), (QList<QByteArray>{"!ML0002", "!KP0001", "!KP0000", "!LG0000", "!AG0000", "!NS0000"}));

    refuse("LG");   // the reading after the key press is lost: nothing stale is logged
    step = runLogStep(*m_setup, LogWhat::Gloss);
    EXPECT_FALSE(step.logged);
    // A lost reading is skipped with a reason instead of being logged.
    EXPECT_FALSE(step.skipped.isEmpty());
}

TEST_F(LoggingCore, StepsAreDroppedWhileTheWindowIsBusy)
{
    // Held for the whole test, so both steps are dropped.
    BusyScope busy(*m_setup);
    for (LogWhat what : {LogWhat::Battery, LogWhat::Gloss}) {
        const LogStep step = runLogStep(*m_setup, what);
        EXPECT_FALSE(step.ran);
        EXPECT_FALSE(step.logged);
    }
    // Dropped steps send nothing at all.
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(LoggingCore, KeyImagesPressAndReleaseTheirKeys)
{
    LiveReading reading;
    EXPECT_TRUE(m_setup->PressKey(link::key::kUp, QStringLiteral("up")).ok);
    EXPECT_TRUE(m_setup->PressKey(link::key::kDown, QStringLiteral("down")).ok);
    EXPECT_EQ(m_sim->state().measureScreen, false) << "the menu keys left the measurement screen";
    EXPECT_TRUE(m_setup->PressReadKey(reading).ok);   // Read leaves the menu, measures nothing
    EXPECT_FALSE(reading.gloss.has_value());
    EXPECT_TRUE(m_sim->state().measureScreen);
    EXPECT_TRUE(m_setup->PressReadKey(reading).ok);   // now it measures and refreshes
    EXPECT_EQ(reading.gloss.value_or(QString()), "  47.3");
    // Each key sends its press code followed by a release 0; the first Read sends no LG, AG or NS
    // frames, and the second one does.
    EXPECT_EQ(frames(), (QList<QByteArray>{"!KP0004", "!KP0000", "!KP0008", "!KP0000",
                                           "!ML0000", "!KP0001", "!KP0000",
                                           "!ML0000", "!KP0001", "!KP0000", "!LG0000", "!AG0000", "!NS0000"}));

    refuse("KP");   // a failed press sends no release
    const Outcome out = m_setup->PressKey(link::key::kUp, QStringLiteral("Vela-DuzirIriz UpKey Down command failure."));
    EXPECT_FALSE(out.ok);
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_EQ(out.messages[0].text, "Vela-DuzirIriz UpKey Down command failure.");
    // The refused press is the last frame sent.
    EXPECT_EQ(frames().last(), "!KP0004");
}

TEST_F(LoggingCore, EepromDumpWrites1048KeysEqualToTheInstrumentsMemory)
{
    m_link->SetTimeBase(300);   // 1048 exchanges in a row: room for a slow moment of a busy machine
    const EepromDumpResult result = dumpEeprom(*m_setup, 0);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    // With no path given, the dump goes to Eepromdump.ini in the settings folder.
    EXPECT_EQ(result.path, settingsDir() + "/Eepromdump.ini");
    const sim::InstrumentState memory = m_sim->state();
    // Each word is the key "loc ADDRESS= VALUE" with an empty value.
    const QList<QByteArray> lines = dumpLines(result.path);
    ASSERT_EQ(lines.size(), kEepromDumpWords);
    for (int i = 0; i < kEepromDumpWords; ++i) {
        SCOPED_TRACE(i);
        // Line i holds address 2i.
        EXPECT_EQ(lines[i], "loc " + QByteArray::number(2 * i) + "= " + QByteArray::number(memory.word(2 * i)) + "=");
    }
    const QByteArray bytes = test::readAll(result.path);
    // The raw bytes keep their CR LF endings, which dumpLines trims away.
    EXPECT_TRUE(bytes.startsWith("[Eeprom Dump]\r\nloc 0= " + QByteArray::number(memory.word(0)) + "=\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nloc 2040= " + QByteArray::number(memory.word(2040)) + "=\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nloc 2094= " + QByteArray::number(memory.word(2094)) + "=\r\n"));
}

TEST_F(LoggingCore, ASecondDumpReplacesTheFirstAndKeepsOtherSections)
{
    const QString path = tempPath(QStringLiteral("dump.ini"));
    // A file with one section before and one after an older dump of two words.
    test::writeAll(path, "[Notes]\r\nbench=3\r\n[Eeprom Dump]\r\nloc 0= 77=\r\nloc 2= 1=\r\n[Tail]\r\nx=1\r\n");
    m_sim->withState([](sim::InstrumentState& s) { s.setWord(2040, 0xBEEF); });
    m_link->SetTimeBase(300);
    ASSERT_TRUE(dumpEeprom(*m_setup, 0, path).written);
    const QList<QByteArray> lines = dumpLines(path);
    EXPECT_EQ(lines.size(), kEepromDumpWords) << "no key of the old dump is left";
    EXPECT_EQ(lines.value(1020), "loc 2040= 48879=");
    EXPECT_EQ(lines.value(0), "loc 0= " + QByteArray::number(m_sim->state().word(0)) + "=");
    const platform::PrivateProfile ini(path);
    // The other sections survive the rewrite.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Notes"), QStringLiteral("bench"), 0), 3);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tail"), QStringLiteral("x"), 0), 1);
}

TEST_F(LoggingCore, ADumpWithAWordUnreadWritesNothingAndSaysSo)
{
    const QString path = tempPath(QStringLiteral("dump.ini"));
    test::writeAll(path, "[Eeprom Dump]\r\nloc 0= 5=\r\n");
    m_link->SetTimeBase(300);
    // A single refusal is covered by the second try, so this dump completes.
    refuse("RE", 100);   // a lost reply is tried again and the dump goes on
    ASSERT_TRUE(dumpEeprom(*m_setup, 0, tempPath(QStringLiteral("retried.ini"))).written);
    refuse("RE", 100);
    refuse("RE", 100);   // the second try fails too: the dump stops there
    const EepromDumpResult result = dumpEeprom(*m_setup, 0, path);
    EXPECT_FALSE(result.written);
    // The dump stopped after 100 words, leaving kEepromDumpWords - 100 counted as failed, and the
    // error names address 200, which is twice the word index.
    EXPECT_EQ(result.words.size(), 100) << "the dump stopped at the word it could not read";
    EXPECT_EQ(result.failed, kEepromDumpWords - 100);
    EXPECT_TRUE(result.error.contains(QStringLiteral("address 200"))) << result.error.toStdString();
    EXPECT_EQ(test::readAll(path), "[Eeprom Dump]\r\nloc 0= 5=\r\n") << "the earlier dump is untouched";

    // A busy window skips the dump entirely and reports that it did not run.
    BusyScope busy(*m_setup);
    EXPECT_FALSE(dumpEeprom(*m_setup, 0, path).ran) << "a busy window dumps nothing";
}

TEST_F(LoggingCore, AnUnpluggedInstrumentStopsTheDumpAtOnce)
{
    // With the instrument gone, the first word already fails and the dump stops: every word counts
    // as failed and no file is created.
    m_sim->unplug();
    const EepromDumpResult result = dumpEeprom(*m_setup, 0, tempPath(QStringLiteral("gone.ini")));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failed, kEepromDumpWords);
    EXPECT_TRUE(result.words.isEmpty());
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("gone.ini"))));
}

} // namespace
