// The preferences dialog: stored choices, port and type rules, and its set-up flows through
// the set-up window against the virtual instrument.
#include "SetupSimFixture.h"
#include "platform/PrivateProfile.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

using namespace vela;
using namespace vela::service;

namespace {

// Settings section that the preferences dialog reads at construction and writes when destroyed.
const QString kSection = QStringLiteral("Panel Preferences");

class PreferencesDialog : public test::SetupSimFixture {
protected:
    // The dialog is released before the window because it was built with a pointer to that window.
    void TearDown() override
    {
        m_prefs.reset();
        m_window.reset();
        SetupSimFixture::TearDown();
    }
    // The dialog is always built on a fresh window over the fixture's link; its callbacks count
    // connection-timer restarts and report m_expired as the connection state.
    TPreferences& create()
    {
        m_link->SetMemoryBase(4096);   // as the connect routine sets it for this instrument
        m_window = std::make_unique<TVelaLiteSetup>(nullptr, m_link.get());
        m_prefs = std::make_unique<TPreferences>(nullptr, m_window.get());
        // m_restarts lets tests check how many restarts a read or write asked for, one for each,
        // as the tests below show.
        m_prefs->setRestartConnectionTimer([this] { ++m_restarts; });
        m_prefs->setConnectionExpired([this] { return m_expired; });
        return *m_prefs;
    }
    // Values must be stored before create, since the dialog reads its choices when constructed.
    void store(const QString& key, const QString& value)
    {
        platform::settingsFile().writeString(kSection, key, value);
    }
    // Returns the checked instrument-type buttons in a fixed order, so an equality check proves
    // exactly which one is checked and an empty list means none is.
    [[nodiscard]] QList<QRadioButton*> checkedTypes() const
    {
        QList<QRadioButton*> out;
        for (QRadioButton* rb : {m_prefs->rbVelaGloss, m_prefs->rbVelaDuzirIriz, m_prefs->rbVelaCurve,
                                 m_prefs->rbVelaPac, m_prefs->rbVelaCurveVerion3})
            if (rb->isChecked())
                out << rb;
        return out;
    }
    std::unique_ptr<TVelaLiteSetup> m_window;
    std::unique_ptr<TPreferences> m_prefs;
    int m_restarts = 0;
    bool m_expired = false;
};

} // namespace

TEST_F(PreferencesDialog, DefaultsWithoutSettings)
{
    TPreferences& p = create();
    EXPECT_EQ(p.port(), 0);
    // With no settings, exactly one type is checked: DuzirIriz.
    EXPECT_EQ(checkedTypes(), QList<QRadioButton*>{p.rbVelaDuzirIriz});
    EXPECT_FALSE(p.cbHighSpeedComs->isChecked() || p.cbDoubleClickTagChange->isChecked());
    EXPECT_FALSE(p.Setup->isEnabled() || p.ReadSetup->isEnabled());
    EXPECT_EQ(p.SetupTargetGloss20->text(), "88.0");
    EXPECT_EQ(p.SetupTargetGloss85->text(), "93.0");
    EXPECT_EQ(p.LowLimit60Degree->text(), "0.0");
    EXPECT_FALSE(p.gbPassFailLimits->isVisibleTo(&p));
    EXPECT_EQ(p.windowTitle(), "Preferences");
    // The tool tip keeps its label until the slider moves; at 120 it reads "120 seconds".
    EXPECT_EQ(p.tbInstrumentOnTime->toolTip(), "Instrument On Time") << "until the bar moves";
    EXPECT_EQ(p.findChild<QCheckBox*>(QStringLiteral("PassFailTestLimits")), p.PassFailTestLimits)
        << "the hidden box belongs to the dialog";
    // Showing the dialog with port 0 selects automatic detection.
    p.ShowPreferences();
    EXPECT_TRUE(p.AutoDetect->isChecked());
    EXPECT_FALSE(p.PassFailTestLimits->isVisible());
    p.tbInstrumentOnTime->setValue(120);
    EXPECT_EQ(p.tbInstrumentOnTime->toolTip(), "120 seconds");
    p.hide();
}

TEST_F(PreferencesDialog, StoredChoicesFollowTheTypeAndPortRules)
{
    store(QStringLiteral("Port"), QStringLiteral("12"));
    store(QStringLiteral("Vela Pac Enabled"), QStringLiteral("1"));
    store(QStringLiteral("High Speed Comms"), QStringLiteral("1"));
    TPreferences& p = create();
    EXPECT_EQ(checkedTypes(), QList<QRadioButton*>{p.rbVelaPac}) << "the last true type wins";
    EXPECT_TRUE(p.highSpeedComs());
    // The stored port 12 survives construction; showing the dialog turns it back into auto-detect,
    // port 0.
    EXPECT_EQ(p.port(), 12) << "kept until the dialog is shown";
    p.ShowPreferences();
    EXPECT_TRUE(p.AutoDetect->isChecked());
    EXPECT_EQ(p.port(), 0);
    p.hide();

    // All types stored false: none is checked.
    m_prefs.reset();
    // Each of the five type keys stored false: no button ends up checked and the dialog does not
    // report the command protocol type.
    for (const char* key : {"Vela Gloss Lite Enabled", "Vela Gloss Enabled", "Vela Pac Enabled",
                            "Vela Curve Enabled", "Vela Curve Version 3"})
        store(QString::fromLatin1(key), QStringLiteral("0"));
    // Rebuilt on the same window so the constructor reads the keys just stored.
    m_prefs = std::make_unique<TPreferences>(nullptr, m_window.get());
    EXPECT_TRUE(checkedTypes().isEmpty());
    EXPECT_FALSE(m_prefs->commandProtocolType());
}

TEST_F(PreferencesDialog, NonCommandTypeMovesAutoDetectToCom1)
{
    TPreferences& p = create();
    p.ShowPreferences();
    ASSERT_TRUE(p.AutoDetect->isChecked());
    // Picking a non-command type while auto-detect is selected moves the choice to the first COM
    // button, port 1, and hides auto-detect and the instrument configuration group.
    p.rbVelaPac->click();
    EXPECT_TRUE(p.Com[0]->isChecked());
    EXPECT_EQ(p.port(), 1);
    EXPECT_FALSE(p.AutoDetect->isVisible());
    EXPECT_FALSE(p.gbInstrumentConfiguration->isVisible());
    // Returning to a command type brings those controls back but keeps port 1.
    p.rbVelaDuzirIriz->click();
    EXPECT_TRUE(p.AutoDetect->isVisible());
    EXPECT_TRUE(p.gbInstrumentConfiguration->isVisible());
    EXPECT_EQ(p.port(), 1);
    // Ports are button index plus one: Com[4] gives port 5.
    p.Com[4]->click();
    EXPECT_EQ(p.port(), 5);
    p.hide();

    // Destroying the dialog saves its choices; the DuzirIriz choice is stored under the "Vela
    // Gloss Lite Enabled" key and Pac is stored false.
    m_prefs.reset();
    const platform::PrivateProfile ini = platform::settingsFile();
    EXPECT_EQ(ini.readInteger(kSection, QStringLiteral("Port"), -1), 5);
    EXPECT_TRUE(ini.readBool(kSection, QStringLiteral("Vela Gloss Lite Enabled"), false));
    EXPECT_FALSE(ini.readBool(kSection, QStringLiteral("Vela Pac Enabled"), true));
}

TEST_F(PreferencesDialog, ComButtonsShowTheirDevices)
{
    qputenv("VELA_COM3", "/tmp/vela/COM3");
    TPreferences& p = create();
    // The variable is unset before the check, so the label must have been filled at construction.
    qunsetenv("VELA_COM3");
    EXPECT_EQ(p.lbComDevice[2]->text(), "/tmp/vela/COM3");
}

TEST_F(PreferencesDialog, ReadInstrumentSetupCopiesTheInstrumentConfiguration)
{
    TPreferences& p = create();
    m_sim->clearTranscript();
    // The read starts with the LB probe, then reads memory with RE.
    p.ReadInstrumentSetup();
    EXPECT_EQ(frames().front(), "!LBa5a5");
    EXPECT_EQ(frames().at(1), "!RE07f8");
    // A complete read sets the read flag to 1, enables both buttons and copies every value,
    // including on-time 90 and language index 3.
    EXPECT_EQ(p.readFlag(), 1);
    EXPECT_TRUE(p.Setup->isEnabled() && p.ReadSetup->isEnabled());
    EXPECT_EQ(p.FirmwareVer->text(), "4.12");
    EXPECT_EQ(p.SerialLabel->text(), "KN0805123412");
    EXPECT_EQ(p.SetupTargetGloss20->text(), "90.5");
    EXPECT_EQ(p.SetupTargetGloss85->text(), "99.5");
    EXPECT_EQ(p.HighLimit20Degree->text(), "80.0");
    EXPECT_EQ(p.Difference60Degree->text(), "6.5");
    EXPECT_EQ(p.onTimePosition(), 90);
    EXPECT_EQ(p.Languages->currentIndex(), 3);
    EXPECT_TRUE(p.cbReadontimeops->isChecked());
    EXPECT_TRUE(p.PassFailTestLimits->isChecked());
    // The pass/fail group and the 85 degree target appear because the read instrument has
    // pass/fail limits on.
    EXPECT_TRUE(p.gbPassFailLimits->isVisibleTo(&p));
    EXPECT_TRUE(p.SetupTargetGloss85->isVisibleTo(&p));
    // One connection-timer restart for the read, and no dialog on success.
    EXPECT_EQ(m_restarts, 1);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

// With the instrument's memory busy, the probe gets an answer, the read stops after that single
// frame, the flag stays 0, the buttons keep their earlier state and no restart is asked for.
TEST_F(PreferencesDialog, AnsweredProbeEndsTheReadSilently)
{
    TPreferences& p = create();
    p.setSetupButtonsEnabled(true);
    m_sim->withState([](sim::InstrumentState& s) { s.memoryBusy = true; });
    m_sim->clearTranscript();
    p.ReadInstrumentSetup();
    EXPECT_EQ(frames(), QList<QByteArray>{"!LBa5a5"});
    EXPECT_EQ(p.readFlag(), 0);
    EXPECT_TRUE(p.Setup->isEnabled() && p.ReadSetup->isEnabled()) << "the buttons keep their state";
    EXPECT_EQ(m_restarts, 0);
}

// A refused firmware read shows its message, leaves Setup off but Read Setup on so the read can be
// retried, copies nothing, and still restarts the timer once.
TEST_F(PreferencesDialog, FailedReadLeavesSetupDisabled)
{
    TPreferences& p = create();
    refuse("VV");
    dialogs().expectMessage(QStringLiteral("Vela-DuzirIriz Firmware Version read failure."));
    p.ReadInstrumentSetup();
    EXPECT_EQ(p.readFlag(), 0);
    EXPECT_FALSE(p.Setup->isEnabled());
    EXPECT_TRUE(p.ReadSetup->isEnabled());
    EXPECT_EQ(p.SetupTargetGloss20->text(), "88.0") << "nothing copied without a complete read";
    EXPECT_EQ(m_restarts, 1);
}

TEST_F(PreferencesDialog, SetupHandsTheValuesToTheSetupWindow)
{
    TPreferences& p = create();
    p.ReadInstrumentSetup();
    p.SetupTargetGloss20->setText(QStringLiteral("327.65"));
    p.SetupTargetGloss60->setText(QStringLiteral("327.7"));
    p.HighLimit20Degree->setText(QStringLiteral("77.7"));
    p.tbInstrumentOnTime->setValue(120);
    p.Languages->setCurrentIndex(5);
    p.cbAutomaticCalibration->setChecked(true);
    m_sim->clearTranscript();
    dialogs().expectMessage(QStringLiteral("Set-up completed."));
    p.SetupClick();
    const QList<QByteArray> f = frames();
    // Words go as hex: TT7ffd is 32765, the 327.65 target in hundredths; ts0ccd is 3277, 327.7 in
    // tenths; HL0309 is 777, the 77.7 limit in tenths; OT0078 is 120 seconds; LS0005 is language
    // 5.
    for (const char* frame : {"!TT7ffd", "!ts0ccd", "!HL0309", "!OT0078", "!LS0005", "!CT0001"})
        EXPECT_TRUE(f.contains(frame)) << frame;
    // The write begins with an LE frame before any value.
    EXPECT_EQ(f.front(), "!LE07f8");
    EXPECT_TRUE(p.Setup->isEnabled() && p.ReadSetup->isEnabled());
    // Two restarts: one from the read above, one from this write.
    EXPECT_EQ(m_restarts, 2);
    EXPECT_EQ(m_window->SetupTargetGloss20->text(), "327.65");

    // An expired connection: the buttons do nothing.
    m_expired = true;
    m_sim->clearTranscript();
    p.SetupClick();
    p.ReadSetupClick();
    EXPECT_TRUE(frames().isEmpty());
}

namespace {

/// @brief What the status line showed at each step of the progress bar during an operation.
struct StatusSteps {
    QList<int> values;
    QStringList texts;
};

} // namespace

TEST_F(PreferencesDialog, ReadAndWriteShowTheirProgressAndResultInTheStatusLine)
{
    TPreferences& p = create();
    auto* status = p.findChild<QLabel*>(QStringLiteral("lbStatus"));
    auto* bar = p.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(bar, nullptr);
    StatusSteps steps;
    // Each bar value is stored with the status text shown at that moment, so every step pairs with
    // its text.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
        steps.values << v;
        steps.texts << status->text();
    });
    // At least 10 steps, never falling, starting under the "during" text, the next to last at 85
    // or more and the last at 100.
    const auto expectRising = [&](const char* what, const QString& during) {
        SCOPED_TRACE(what);
        ASSERT_GE(steps.values.size(), 10) << "too few steps shown";
        EXPECT_TRUE(std::is_sorted(steps.values.begin(), steps.values.end()));
        EXPECT_EQ(steps.texts.first(), during);
        // Before the end the bar has come close to it: the steps counted match the work.
        EXPECT_GE(steps.values.at(steps.values.size() - 2), 85);
        EXPECT_EQ(steps.values.last(), 100);
    };

    p.ReadInstrumentSetup();
    expectRising("read", QStringLiteral("Reading Set-up. Please Wait!"));
    EXPECT_EQ(status->text(), QStringLiteral("Set-up read completed."));

    // Cleared so the write's steps are checked on their own.
    steps = {};
    dialogs().expectMessage(QStringLiteral("Set-up completed."));
    p.SetupClick();
    expectRising("write", QStringLiteral("Writing Set-up. Please Wait!"));
    EXPECT_EQ(status->text(), QStringLiteral("Set-up completed."));

    // A failure ends with its result and the bar back at the start, as a failed connect does.
    refuse("RL");
    dialogs().expectMessage(QStringLiteral("Vela-DuzirIriz Single Diode set point read failure."));
    p.ReadInstrumentSetup();
    EXPECT_EQ(status->text(), QStringLiteral("Vela-DuzirIriz set-up read failure."));
    EXPECT_EQ(bar->value(), 0);
    // A refused on-time write ends the same way with "Vela-Gloss not set-up.".
    refuse("OT");
    dialogs().expectMessage(QStringLiteral("Vela-Gloss not set-up."));
    p.SetupClick();
    EXPECT_EQ(status->text(), QStringLiteral("Vela-Gloss not set-up."));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}
