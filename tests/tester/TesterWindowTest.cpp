// The tester window against vela-sim: a new instrument from connect to the calibration date.
#include "TesterWindowHarness.h"

#include "service/TVelaLiteSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace vela::test {
namespace {

class TesterWindow : public SetupSimFixture {
protected:
    void SetUp() override
    {
        SetupSimFixture::SetUp();
        // The widget count is taken before any window is built, so that TearDown can compare
        // against it once both windows are gone.
        m_widgetsBefore = QApplication::allWidgets().size();
        copyExampleTree(workDir());
        // Any link and simulator left over from the base fixture are dropped, the link first, and
        // then a fresh Dual-model state is started and a new link is opened on it.
        m_link.reset();
        m_sim.reset();
        sim::InstrumentState s;
        sim::applyModel(s, sim::Model::Dual);
        m_sim = startSim(s);
        m_link = openLink(*m_sim);
        // The link is registered globally so that the set-up code reaches the simulator; TearDown
        // clears it only after both windows are destroyed.
        link::setInstrumentLink(m_link.get());
        m_link->SetMemoryBase(0);
        m_setup = std::make_unique<service::TVelaLiteSetup>(nullptr, m_link.get());
        // With the serial pause at zero, the set-up does not wait between exchanges on the
        // simulated line.
        m_setup->core().setSerialPauseMs(0);
        // The tester window holds references to both the set-up and the simulator, so it is built
        // after them and reset before them.
        m_tester = std::make_unique<SimTesterWindow>(*m_setup, *m_sim);
    }
    void TearDown() override
    {
        m_tester.reset();
        m_setup.reset();
        link::setInstrumentLink(nullptr);
        // Flushing deferred deletes removes controls that were scheduled with deleteLater, so they
        // are not counted as leftovers in the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every control belongs to its window: none outlives it.
        EXPECT_EQ(QApplication::allWidgets().size(), m_widgetsBefore);
        SetupSimFixture::TearDown();
    }
    qsizetype m_widgetsBefore = 0;
    std::unique_ptr<service::TVelaLiteSetup> m_setup;
    std::unique_ptr<SimTesterWindow> m_tester;
};

TEST_F(TesterWindow, NewInstrumentThroughTestAllAndTheCalibrationDate)
{
    SimTesterWindow& w = *m_tester;
    dialogs().allowAllMessages();
    // ShowTester loads the standards list from the copied tree: two standards, with the first one
    // selected, and the test group stays hidden until a type is set.
    w.ShowTester(workDir());
    EXPECT_EQ(w.cbCalibrationStandard->count(), 2);
    EXPECT_EQ(w.cbCalibrationStandard->currentText(), QStringLiteral("Reference Set A-1021"));
    EXPECT_FALSE(w.gbInstrumentTests->isVisible());

    // The queued answer is given to the serial-number prompt that the fast connect raises.
    dialogs().expectInput(QStringLiteral("Enter Instrument Serial Number"), QStringLiteral("KN0805123499"));
    w.btFastConnect->click();
    EXPECT_EQ(w.SerialNumber->text(), QStringLiteral("KN0805123499"));
    EXPECT_EQ(w.cbInstrumentType->count(), 3);
    ASSERT_TRUE(w.btSetInstrumentType->isEnabled());
    // Before any test runs, the simulator's calibration-date bytes still hold the model's default
    // text.
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray(" CFG Inst."));

    w.cbInstrumentType->setCurrentText(QStringLiteral("Dual 20-60"));
    // Setting the type loads that type's default file, which fills the final 60 target (93.1) and
    // the set-up's 20 target (88.2).
    w.btSetInstrumentType->click();
    ASSERT_TRUE(w.gbInstrumentTests->isVisibleTo(&w));
    EXPECT_EQ(w.FinalTarget60->text(), QStringLiteral("93.1"));
    EXPECT_EQ(m_setup->SetupTargetGloss20->text(), QStringLiteral("88.2"));

    // Each test's prompts pass through SimTesterWindow::Ask, which puts the asked tile glosses
    // under the simulated channels; the switch-off prompt is cancelled because switchOffAtEnd is
    // false.
    w.btTestAll->click();
    for (int t = 0; t < tester::kTestCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(w.passFail[size_t(t)]->text(), QStringLiteral("Pass"));
        EXPECT_EQ(w.progress[size_t(t)]->value(), w.progress[size_t(t)]->maximum());
    }
    EXPECT_TRUE(w.btTestAll->isEnabled());
    // The test run has rewritten the calibration-date bytes, so they no longer hold the model
    // default.
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("Linearity "));
    EXPECT_EQ(m_setup->calibrateTag(), 0);

    // The standard serial is entered before the date is set, so that both are written to the
    // record in one step.
    w.StandardSerialNumber->setText(QStringLiteral("A-1021/77"));
    dialogs().expectInput(QStringLiteral("Enter Calibration Date"), QStringLiteral("13/12/2026"));
    w.btSetCalDate->click();
    EXPECT_EQ(w.CalibrationDate->text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("13/12/2026"));
    // The record file is named after the instrument serial number and lives in the work tree.
    const platform::PrivateProfile rec(tester::paths::record(workDir(), QStringLiteral("KN0805123499")));
    EXPECT_EQ(rec.readString(QStringLiteral("General"), QStringLiteral("Calibration Date")), QStringLiteral("13/12/2026"));
    EXPECT_EQ(rec.readString(QStringLiteral("General"), QStringLiteral("Standard Serial Number")), QStringLiteral("A-1021/77"));

    // The next connection finds the record and offers the final set-up.
    dialogs().allowAllMessages();
    // No serial answer is queued here; the second connect finds the existing record, shows the
    // final set-up group and restores the earlier pass result.
    w.btFastConnect->click();
    EXPECT_TRUE(w.gbFinalSetup->isVisibleTo(&w));
    EXPECT_EQ(w.passFail[0]->text(), QStringLiteral("Pass"));
    // Every dialog raised during the walk matched an expectation or the allowance.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TesterWindow, MissingListsAndAPathThatDoesNotExist)
{
    SimTesterWindow& w = *m_tester;
    // The settings file points the tester at a folder that does not exist; ShowTester keeps that
    // path, reports the missing standards file and leaves the list empty.
    const QString nowhere = tempPath(QStringLiteral("no/such/folder"));
    platform::PrivateProfile(QString::fromLatin1(tester::kTesterSettingsFile))
        .writeString(QString::fromLatin1(tester::kTesterSection), QStringLiteral("Test Data Path"), nowhere);
    dialogs().expectMessage(QStringLiteral("Standards file not found"));
    w.ShowTester(workDir());
    EXPECT_EQ(w.testDataPath(), nowhere);
    EXPECT_EQ(w.cbCalibrationStandard->count(), 0);

    // The operator points the tester at the tree, whose type list and one type file are gone.
    QFile::remove(tester::paths::typeList(workDir()));
    QFile::remove(tester::paths::typeFile(workDir(), QStringLiteral("Dual 20-60")));
    dialogs().expectInput(QStringLiteral("Set-up Instruction"), workDir());
    // The folder button asks for the path with the Set-up Instruction prompt and stores the answer
    // in the settings file.
    w.btSetTesterFolderPath->click();
    EXPECT_EQ(platform::PrivateProfile(QString::fromLatin1(tester::kTesterSettingsFile))
                  .readString(QString::fromLatin1(tester::kTesterSection), QStringLiteral("Test Data Path")),
              workDir());
    dialogs().expectMessage(QStringLiteral("Instrument Types file not found"));
    // A failed list load keeps the set-type button disabled.
    EXPECT_FALSE(w.LoadTypeList());
    EXPECT_FALSE(w.btSetInstrumentType->isEnabled());
    // No connect has run, so the serial is set directly; this lets SetInstrumentTypeClick get as
    // far as looking up the type file.
    w.session().setSerial(QStringLiteral("KN0805123499"));
    w.cbInstrumentType->setCurrentText(QStringLiteral("Dual 20-60"));
    dialogs().expectMessage(QStringLiteral("Instrument Default Configuration file not found"));
    w.SetInstrumentTypeClick();
    // When the type file is missing, no record file is created for the serial.
    EXPECT_FALSE(QFile::exists(w.session().recordPath()));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

} // namespace
} // namespace vela::test
