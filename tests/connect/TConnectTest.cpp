// The Connect window on the offscreen platform, bound to the real preferences dialog and
// set-up window, against vela-sim.
#include "ConnectFixture.h"
#include "connect/TConnect.h"
#include "platform/WaitCursor.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"
#include "translation/Translator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vela::test {
namespace {

// Builds the set-up window, the preferences dialog and the Connect window on the fixture's link,
// and destroys them in reverse order.
class TConnectTest : public ConnectFixture {
protected:
    // Creation follows the constructors: the set-up window takes the link, the preferences dialog
    // takes the set-up window, and the Connect window is bound to both before ShowConnect; the
    // instrument type button is checked before ShowConnect so the window opens for that type.
    void makeWindows()
    {
        m_setup = std::make_unique<service::TVelaLiteSetup>(nullptr, m_link.get());
        m_setup->core().setSerialPauseMs(0);
        m_prefs = std::make_unique<service::TPreferences>(nullptr, m_setup.get());
        m_prefs->rbVelaDuzirIriz->setChecked(true);
        m_window = std::make_unique<connect::TConnect>(nullptr, m_link.get());
        m_window->bindPreferences(m_prefs.get(), m_setup.get());
        prepareSession(m_window->session());
        m_window->ShowConnect(workDir(), 1);
    }
    // The Connect window goes first because bindPreferences handed it the preferences dialog and
    // set-up window, then the preferences dialog before the set-up window it was built on; the
    // fixture's own teardown runs last.
    void TearDown() override
    {
        m_window.reset();
        m_prefs.reset();
        m_setup.reset();
        ConnectFixture::TearDown();
    }

    std::unique_ptr<service::TVelaLiteSetup> m_setup;
    std::unique_ptr<service::TPreferences> m_prefs;
    std::unique_ptr<connect::TConnect> m_window;
};

// Before a connect the identity box is hidden and every model button disabled; the click finishes
// the whole exchange before returning, so status, progress and identity are checked at once. A
// dual-angle instrument enables the first two buttons only.
TEST_F(TConnectTest, ConnectShowsTheIdentityAndEnablesTheModelsButtons)
{
    makeWindows();
    connect::TConnect& w = *m_window;
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.lbStatus->text().startsWith(QStringLiteral("Make sure instrument is ON")));
    EXPECT_FALSE(w.gbVelaDuzirIrizSetup->isVisible());
    for (QPushButton* b : w.btDegree)
        EXPECT_FALSE(b->isEnabled());
    w.btConnect->click();
    EXPECT_EQ(w.lbStatus->text(), QStringLiteral("Connection established and data down loaded correctly"));
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    EXPECT_TRUE(w.gbVelaDuzirIrizSetup->isVisible());
    EXPECT_EQ(w.lbDualAngle->text(), QStringLiteral("Dual Angle Instrument"));
    EXPECT_EQ(w.FirmwareVer->text(), QStringLiteral("3.25"));
    // The serial shown is the preferences dialog's serial in upper case, and it must not be empty
    // so the comparison is not between two blanks.
    EXPECT_EQ(w.SerialLabel->text(), m_prefs->SerialLabel->text().toUpper());
    EXPECT_FALSE(w.SerialLabel->text().isEmpty());
    EXPECT_EQ(w.Angle->text(), QStringLiteral("ALL"));
    EXPECT_TRUE(w.btDegree[0]->isEnabled());
    EXPECT_TRUE(w.btDegree[1]->isEnabled());
    EXPECT_FALSE(w.btDegree[2]->isEnabled());
    EXPECT_TRUE(m_prefs->Setup->isEnabled());
    EXPECT_EQ(m_prefs->lbTarget60->text(), QStringLiteral("60 \u00B0 Gloss Standard"));
    EXPECT_TRUE(connect::InstrumentConnected() == false);  // no program window installed
    // An upload saves, enables its delete button and closes the window.
    w.btDegree[1]->click();
    ASSERT_EQ(w.session().savedFiles().size(), 1);
    EXPECT_TRUE(w.DeleteAll[1]->isEnabled());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Counts every exchange on the link and how many happened while the hourglass was forced, across
// three scripted prompts: the Save Results dialog, the delete question answered yes, and the
// not-found message after the simulator is switched off.
TEST_F(TConnectTest, TheHourglassShowsWhileTheProgramWorksAndNeverOverAPrompt)
{
    makeWindows();
    connect::TConnect& w = *m_window;
    w.session().setSaveStem(QString());  // the operator names the file
    int exchanges = 0;
    int busyExchanges = 0;
    QObject::connect(m_link.get(), &link::InstrumentLink::exchanged, &w, [&] {
        ++exchanges;
        busyExchanges += platform::cursorForced() ? 1 : 0;
    });
    w.btConnect->click();
    ASSERT_TRUE(w.btDegree[1]->isEnabled());
    dialogs().expectSave(QStringLiteral("Save Results"), tempPath(QStringLiteral("60Degree/mine.res")));
    w.btDegree[1]->click();
    ASSERT_EQ(w.session().savedFiles().size(), 1);
    dialogs().expectMessage(QStringLiteral("Do you wish to delete angle samples"), platform::IDYES);
    w.DeleteAll[1]->click();
    // Powering the simulated instrument off, with offHoldMs at 60000, makes the following connect
    // fail with the not-found message.
    m_sim->withState([](sim::InstrumentState& st) { st.poweredOn = false; st.offHoldMs = 60000; });
    dialogs().expectMessage(QStringLiteral("was not found on selected communication ports"));
    w.btConnect->click();

    EXPECT_GT(exchanges, 0);
    EXPECT_EQ(busyExchanges, exchanges) << "every exchange with the instrument is work";
    // Each recorded prompt notes whether the busy cursor was up when it was shown; none may have
    // it.
    ASSERT_EQ(dialogs().shown().size(), 3);
    for (const platform::DialogRecord& prompt : dialogs().shown())
        EXPECT_FALSE(prompt.busyCursor) << prompt.text.toStdString();
    EXPECT_FALSE(platform::cursorForced()) << "every hourglass is taken back";
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TConnectTest, SingleAndOpacityModelsRelabelTheButtons)
{
    // startModel changes the simulated model, and makeWindows is called again so fresh windows
    // replace the previous ones.
    startModel(sim::Model::Single45);
    makeWindows();
    m_window->btConnect->click();
    // A single-angle 45 instrument relabels the second slot and the preferences target for 45
    // degrees, and enables only that slot.
    EXPECT_EQ(m_window->lbDualAngle->text(), QStringLiteral("Single Angle 45\u00B0 Instrument"));
    EXPECT_EQ(m_window->btDegree[1]->text(), QStringLiteral("45 \u00B0 Samples Upload"));
    EXPECT_EQ(m_window->DeleteAll[1]->text(), QStringLiteral("Delete All 45 \u00B0 Samples"));
    EXPECT_EQ(m_prefs->lbTarget60->text(), QStringLiteral("45\u00B0 Gloss Standard"));
    EXPECT_FALSE(m_window->btDegree[0]->isEnabled());
    EXPECT_TRUE(m_window->btDegree[1]->isEnabled());

    // The opacity model uses the first slot for batch uploads, hides its delete button and checks
    // the set-up window's single 45/0 option.
    startModel(sim::Model::Opacity);
    makeWindows();
    m_window->btConnect->click();
    EXPECT_EQ(m_window->lbDualAngle->text(), QStringLiteral("Opacity Instrument"));
    EXPECT_EQ(m_window->btDegree[0]->text(), QStringLiteral("Batchs Opacity Upload"));
    EXPECT_TRUE(m_window->btDegree[0]->isEnabled());
    EXPECT_FALSE(m_window->DeleteAll[0]->isVisible());
    EXPECT_TRUE(m_setup->RBSingle45_0Degree->isChecked());
    // The batch upload listens for the opacity output.
    m_window->btDegree[0]->click();
    EXPECT_TRUE(m_window->session().listening());
    EXPECT_TRUE(m_window->lbStatus->text().startsWith(QStringLiteral("If NO results uploaded")));
}

// Timer1Timer is called directly to expire the connection: the identity box hides, the model
// buttons and the preferences Setup button are disabled, and the set-up window's read-done mark
// returns to 0.
TEST_F(TConnectTest, ExpiryAndFailedConnect)
{
    makeWindows();
    m_window->btConnect->click();
    ASSERT_FALSE(m_window->expired());
    m_window->Timer1Timer();
    EXPECT_TRUE(m_window->expired());
    EXPECT_FALSE(m_window->gbVelaDuzirIrizSetup->isVisible());
    EXPECT_FALSE(m_window->btDegree[0]->isEnabled());
    EXPECT_FALSE(m_prefs->Setup->isEnabled());
    EXPECT_EQ(m_setup->readDoneMark(), 0);
    // A failed connect hides the identity and leaves progress at 0.
    m_window->btConnect->click();
    ASSERT_TRUE(m_window->gbVelaDuzirIrizSetup->isVisible());
    m_sim->withState([](sim::InstrumentState& st) { st.poweredOn = false; st.offHoldMs = 60000; });
    dialogs().expectMessage(QStringLiteral("was not found on selected communication ports"));
    m_window->btConnect->click();
    EXPECT_FALSE(m_window->gbVelaDuzirIrizSetup->isVisible());
    EXPECT_EQ(m_window->ProgressBar1->value(), 0);
    EXPECT_TRUE(m_window->btConnect->isEnabled());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// The type is switched to the older gloss instrument and ShowConnect is called again so the window
// lays itself out for that type; the connect then leaves the session listening for output.
TEST_F(TConnectTest, OlderInstrumentTypeShowsItsMessageAndListens)
{
    makeWindows();
    m_prefs->rbVelaGloss->setChecked(true);
    m_window->ShowConnect(workDir(), 1);
    EXPECT_TRUE(m_window->lbVelaGlossConnectMessage->isVisible());
    EXPECT_FALSE(m_window->btDegree[1]->isVisible());
    EXPECT_FALSE(m_window->DeleteAll[1]->isVisible());
    m_window->btConnect->click();
    EXPECT_TRUE(m_window->session().listening());
    EXPECT_TRUE(m_window->lbStatus->text().startsWith(QStringLiteral("Please output the results")));
}

TEST_F(TConnectTest, ButtonCaptionsShowTranslatedBeforeAndAfterAConnect)
{
    translation::Translator& t = translation::translator();
    t.setProgramDirectory(workDir());
    t.setMissingLogPath(tempPath(QStringLiteral("missing.INI")));
    writeAll(tempPath(QStringLiteral("sys/German.txt")),
             "[20 \xB0 Samples Upload]\r\n20 \xB0 Proben laden\r\n"
             "[Delete All 85 \xB0 Samples]\r\nAlle 85 \xB0 Proben l\xF6schen\r\n");
    QString name = QStringLiteral("German");
    ASSERT_TRUE(t.LoadTranslationFile(name));
    makeWindows();
    // Captions are copied before the empty table is loaded, so restoring the shared translator
    // leaves the compared values unchanged.
    const QString btDegree20 = m_window->btDegree[0]->text();
    const QString deleteAll85 = m_window->DeleteAll[2]->text();
    const QString degree20 = m_window->Degree[0]->text();
    // A connect sets the captions the instrument's model names, translated as well.
    m_window->btConnect->click();
    const QString afterConnect = m_window->btDegree[0]->text();
    const QString deleteAfterConnect = m_window->DeleteAll[2]->text();
    // Leave the shared translator as other tests expect it: an empty table.
    writeAll(tempPath(QStringLiteral("sys/Empty.txt")), "");
    name = QStringLiteral("Empty");
    ASSERT_TRUE(t.LoadTranslationFile(name));
    EXPECT_EQ(btDegree20, QStringLiteral("20 \u00B0 Proben laden"));
    EXPECT_EQ(deleteAll85, QStringLiteral("Alle 85 \u00B0 Proben l\u00F6schen"));
    // The Degree label of the first slot shows the same translated caption as its upload button.
    EXPECT_EQ(degree20, btDegree20);
    EXPECT_EQ(afterConnect, btDegree20);
    EXPECT_EQ(deleteAfterConnect, deleteAll85);
}

} // namespace
} // namespace vela::test
