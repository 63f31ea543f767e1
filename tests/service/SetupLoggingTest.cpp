// The set-up window's keypad, logging and EEPROM dump on the offscreen platform against the
// virtual instrument, feeding a real general chart. Logging steps are run by calling the
// timer's handler, so nothing waits for the timer.
#include "SetupSimFixture.h"
#include "charts/TGeneralChart.h"
#include "platform/PrivateProfile.h"
#include "service/DataLogging.h"
#include "service/TVelaLiteSetup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace vela;
using namespace vela::service;

namespace {

// As the program binds it: logging feeds the general chart; the sheet requests are recorded.
class ChartLogging : public ServiceLogHost {
public:
    explicit ChartLogging(charts::TGeneralChart& chart) : m_chart(chart) {}
    void showGeneralChart(const QString& folder, int mode) override { m_chart.ShowGeneralChart(folder, mode); }
    bool addChartValue(float value) override { return m_chart.AddChartValue(value); }
    // Sheet requests are only recorded, as "folder|path", so tests can check what was asked for.
    void showGeneralSheet(const QString& folder, const QString& path) override { sheets << folder + '|' + path; }
    QStringList sheets;

private:
    charts::TGeneralChart& m_chart;
};

class SetupLogging : public test::SetupSimFixture {
protected:
    void SetUp() override
    {
        SetupSimFixture::SetUp();
        // A correction of 1000 leaves readings unscaled: the 61.2 tile reads 61.2, and 845
        // centivolts read as 8.45 V.
        m_sim->withState([](sim::InstrumentState& s) {
            s.setWord(link::mem::kMirrorCorrection20, 1000);
            s.channels[0].tileGloss = 61.2;
            s.batteryCentivolts = 845;
        });
        chart = std::make_unique<charts::TGeneralChart>();
        // The host is built before the window and released after it in TearDown, since the window
        // keeps a pointer to it.
        host = std::make_unique<ChartLogging>(*chart);
        window = std::make_unique<TVelaLiteSetup>(nullptr, m_link.get());
        window->setLogHost(host.get());
        // A dump pause of 0 keeps the EEPROM dump test fast.
        window->setEepromDumpPauseMs(0);
        window->setServiceMode(true);
    }
    void TearDown() override
    {
        window.reset();
        host.reset();
        chart.reset();
        // Each test must end with no dialog shown that it did not expect.
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        SetupSimFixture::TearDown();
    }
    /// Runs n logging steps as the timer would.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            window->Timer1Timer();
    }
    // Reads the chart model rather than the drawn line, so values kept but not drawn also count.
    [[nodiscard]] QList<float> logged() const
    {
        const auto& v = chart->model().values();
        return QList<float>(v.begin(), v.end());
    }
    std::unique_ptr<charts::TGeneralChart> chart;
    std::unique_ptr<ChartLogging> host;
    std::unique_ptr<TVelaLiteSetup> window;
};

TEST_F(SetupLogging, ServiceModeOffersTheGroupTheDumpAndTheMenuItemsAndOffWithdrawsThem)
{
    // Without service mode the logging group and dump are hidden and the menu items are off;
    // logging starts switched off with an interval of "1".
    TVelaLiteSetup fresh(nullptr, m_link.get());
    EXPECT_TRUE(fresh.gbDataLogging->isHidden());
    EXPECT_TRUE(fresh.EepromDump->isHidden());
    EXPECT_FALSE(fresh.Graph1->isEnabled());
    EXPECT_FALSE(fresh.Results1->isEnabled());
    for (QToolButton* key : {fresh.UpArrow, fresh.DownArrow, fresh.ReadButton, fresh.AngleButton})
        EXPECT_FALSE(key->isHidden()) << key->objectName().toStdString();
    EXPECT_TRUE(fresh.EnableDataLogging->isChecked());
    EXPECT_EQ(fresh.TimerInterval->text(), "1");
    EXPECT_FALSE(fresh.Timer1->isActive());

    EXPECT_FALSE(window->gbDataLogging->isHidden());
    EXPECT_FALSE(window->EepromDump->isHidden());
    EXPECT_TRUE(window->Graph1->isEnabled());
    EXPECT_TRUE(window->Results1->isEnabled());
    window->EnableBatteryLogging->click();
    ASSERT_TRUE(window->Timer1->isActive());
    // Leaving service mode hides the group and stops a running timer.
    window->setServiceMode(false);
    EXPECT_TRUE(window->gbDataLogging->isHidden());
    EXPECT_FALSE(window->Timer1->isActive()) << "no logging behind a hidden group";
    EXPECT_FALSE(window->Graph1->isEnabled());
}

TEST_F(SetupLogging, GlossLoggingAtOneSecondDrawsAGrowingLine)
{
    // The chart opens on the program folder with scale mode 4.
    window->Graph1->trigger();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->resultsFolder(), window->programFolder());
    EXPECT_EQ(chart->scaleMode(), 4);
    window->rbEnableGlossLogging->click();
    // Logging starts with a 100 ms tick, the interval field locked and non-stats mode set first.
    EXPECT_EQ(window->Timer1->interval(), 100);
    EXPECT_FALSE(window->TimerInterval->isEnabled());
    EXPECT_EQ(m_sim->transcript().back().received.trimmed(), "!NM0001") << "non-stats mode first";
    for (int n = 1; n <= 3; ++n) {
        steps(1);
        EXPECT_EQ(chart->drawnPoints().size(), n);
    }
    // The first tick switches the timer to the field's 1 s.
    EXPECT_EQ(window->Timer1->interval(), 1000) << "the first tick set the real interval";
    EXPECT_EQ(logged(), (QList<float>{61.2f, 61.2f, 61.2f}));
    // Readings show padded to six characters with one decimal.
    EXPECT_EQ(window->Gloss->text(), "  61.2");
    EXPECT_EQ(window->lbLogStatus->text(), "Values logged: 3");

    // EnableDataLogging is the "off" choice: it stops the timer and unlocks the field.
    window->EnableDataLogging->click();
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_TRUE(window->TimerInterval->isEnabled());
}

TEST_F(SetupLogging, BatteryLoggingDrawsTheVoltageAndTheIntervalRuleApplies)
{
    window->TimerInterval->setText(QStringLiteral("5"));
    window->EnableBatteryLogging->click();
    steps(2);
    // Five seconds become a 5000 ms interval, and each step logs 8.45 for 845 centivolts.
    EXPECT_EQ(window->Timer1->interval(), 5000);
    EXPECT_EQ(window->TimerInterval->text(), "5");
    EXPECT_EQ(logged(), (QList<float>{8.45f, 8.45f}));
    EXPECT_EQ(window->BatteryVolts->text(), "  8.45 v");
    EXPECT_EQ(window->ReadBatteryVoltage(), 8.45);
}

TEST_F(SetupLogging, BadIntervalsAreReplacedAndSaidWithoutStoppingLogging)
{
    // "abc" and "-4" become 1 s, shown as "1", with a note in the status line; "0" gives a 100 ms
    // tick, stays "0" and gets no note.
    const struct {
        const char* text;
        int interval;
        const char* shown;
    } cases[] = {{"abc", 1000, "1"}, {"-4", 1000, "1"}, {"0", 100, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Logging is stopped first so the interval field accepts new text.
        window->EnableDataLogging->click();
        window->TimerInterval->setText(QString::fromLatin1(c.text));
        window->EnableBatteryLogging->click();
        steps(1);
        EXPECT_EQ(window->Timer1->interval(), c.interval);
        EXPECT_EQ(window->TimerInterval->text(), c.shown);
        EXPECT_TRUE(window->Timer1->isActive());
        const bool noted = window->lbLogStatus->text().contains(QStringLiteral("whole number of seconds"));
        EXPECT_EQ(noted, QByteArray(c.text) != "0");
    }
    // One value per case: logging never stopped on a bad interval.
    EXPECT_EQ(logged().size(), 3);
}

TEST_F(SetupLogging, ABatteryReplyOf0AndAFailedStepLogNothingAndSaySo)
{
    window->EnableBatteryLogging->click();
    steps(1);
    // A battery reply of 0 is not logged; only the first 8.45 stays.
    m_sim->withState([](sim::InstrumentState& s) { s.batteryCentivolts = 0; });
    steps(1);
    EXPECT_EQ(logged().size(), 1);
    EXPECT_EQ(window->lbLogStatus->text(), "Battery voltage 0: nothing logged.");
    refuse("BV");
    steps(1);
    EXPECT_EQ(window->lbLogStatus->text(), "No reply from the instrument: nothing logged.");
    // With coms errors off, failures go to the status line only, and logging goes on.
    EXPECT_TRUE(dialogs().shown().isEmpty()) << "messages only while coms errors are on";
    EXPECT_TRUE(window->Timer1->isActive());
}

TEST_F(SetupLogging, UnpluggingWhileLoggingSkipsStepsAndKeepsWhatWasLogged)
{
    window->rbEnableGlossLogging->click();
    steps(2);
    // While unplugged, steps log nothing but leave a status, release busy and restore the cursor;
    // the earlier two values stay.
    m_sim->unplug();
    steps(2);
    EXPECT_EQ(logged().size(), 2);
    EXPECT_FALSE(window->lbLogStatus->text().isEmpty());
    EXPECT_FALSE(window->busy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    m_sim->plug();
}

TEST_F(SetupLogging, AFullChartStopsLoggingAndKeepsEveryValue)
{
    // The chart is filled to two below capacity: the first step adds one, and the second reaches
    // the 10000-value capacity named in the status.
    for (int i = 0; i < charts::kGeneralChartCapacity - 2; ++i)
        chart->model().add(1.0f);   // logged earlier
    window->EnableBatteryLogging->click();
    steps(1);
    EXPECT_TRUE(window->Timer1->isActive());
    steps(1);   // value 10000: kept, not drawn, and logging stops
    EXPECT_FALSE(window->Timer1->isActive());
    // A full chart switches logging to the off choice, and the last value is kept in the model.
    EXPECT_TRUE(window->EnableDataLogging->isChecked());
    EXPECT_TRUE(window->lbLogStatus->text().contains(QStringLiteral("10000 values")));
    EXPECT_EQ(chart->model().count(), charts::kGeneralChartCapacity);
    EXPECT_EQ(chart->model().values().back(), 8.45f);
}

TEST_F(SetupLogging, StepsSkipWhileBusyAndClosingTheWindowStopsLogging)
{
    window->EnableBatteryLogging->click();
    {
        // While the core is busy, steps log nothing, yet the first one still sets the 1 s
        // interval.
        BusyScope busy(window->core());
        steps(2);
    }
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(window->Timer1->interval(), 1000) << "the interval is still set while busy";
    window->show();
    // Closing the window stops logging and selects the off choice.
    window->close();
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_TRUE(window->EnableDataLogging->isChecked());
}

TEST_F(SetupLogging, KeyImagesSendTheirKeys)
{
    window->UpArrow->pressed();
    window->DownArrow->pressed();
    window->ReadButton->pressed();
    window->AngleButton->pressed();
    QList<QByteArray> keys;
    for (const QByteArray& f : frames())
        if (f.startsWith("!KP") || f.startsWith("!ML"))
            keys << f;
    // Each key sends its KP code and then KP0000 as release: Up 0004, Down 0008, Read 0001 after
    // an ML0000, Angle 0002 followed by ML0000.
    EXPECT_EQ(keys, (QList<QByteArray>{"!KP0004", "!KP0000", "!KP0008", "!KP0000",
                                       "!ML0000", "!KP0001", "!KP0000",
                                       "!KP0002", "!KP0000", "!ML0000"}));

    // With coms errors on, a refused key command shows exactly one message.
    window->EnableComsErrors->click();
    refuse("KP");
    dialogs().expectMessage(QStringLiteral("Vela-DuzirIriz DownKey Down command failure."));
    window->DownArrow->pressed();
    EXPECT_EQ(dialogs().messages().size(), 1);
}

TEST_F(SetupLogging, ResultsOpensTheSheetOnTheLogFile)
{
    window->Results1->trigger();
    // Results opens the sheet on datalog.csv in the program folder.
    EXPECT_EQ(host->sheets, QStringList{window->programFolder() + "|datalog.csv"});
}

TEST_F(SetupLogging, EepromDumpButtonWritesTheDumpAndAFailureIsReported)
{
    m_link->SetTimeBase(300);   // 1048 exchanges in a row: room for a slow moment of a busy machine
    window->EepromDump->click();
    const QByteArray dump = test::readAll(settingsDir() + "/Eepromdump.ini");
    EXPECT_TRUE(dump.startsWith("[Eeprom Dump]\r\nloc 0= "));
    // Every dump line begins after a CRLF, the first after the header, so counting "\r\nloc "
    // counts the words.
    EXPECT_EQ(dump.count("\r\nloc "), kEepromDumpWords);
    EXPECT_TRUE(dialogs().shown().isEmpty());

    refuse("RE", 5);
    refuse("RE", 5);   // the read and its second try
    // A failed read and its retry give one message, write no file and leave the cursor restored.
    dialogs().expectMessage(QStringLiteral("Eepromdump.ini was not written"));
    window->EepromDump->click();
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
