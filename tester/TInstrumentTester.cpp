/*
 * Runs the production tester window. It owns a TesterSession built on the set-up window's
 * primitives and calibration, and it acts as that session's operator, so the session's prompts,
 * input requests and status changes come back through Ask, Input and StatusChanged. Button clicks
 * call session procedures under a wait cursor and then refresh the per-test progress bars, which a
 * one-second timer also refreshes. Connecting comes first: the connector callback links the
 * instrument, then the session looks up the serial's record. The tests group is shown only for a
 * known record or after a type has been set. Window position and the test data folder persist in
 * the tester settings file.
 */
#include "TInstrumentTester.h"

#include "platform/Dialogs.h"
#include "platform/PrivateProfile.h"
#include "platform/WaitCursor.h"
#include "tester/TesterFiles.h"
#include "translation/Translator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

vela::tester::TInstrumentTester* InstrumentTester = nullptr;

namespace vela::tester {
namespace {

constexpr QPoint kDesignPosition(120, 60);

// Each call opens a fresh profile on the fixed settings file name, so reads and writes never share
// a cached object.
platform::PrivateProfile testerSettings()
{
    return platform::PrivateProfile(QString::fromLatin1(kTesterSettingsFile));
}

QString section()
{
    return QString::fromLatin1(kTesterSection);
}

void tell(const char* text, const char* caption)
{
    TranslatedMessageBox(QString::fromLatin1(text), QString::fromLatin1(caption), platform::MB_OK);
}

} // namespace

// The session receives this window as its operator, so every prompt a test raises is shown by Ask
// or Input below.
TInstrumentTester::TInstrumentTester(service::TVelaLiteSetup& setup, QWidget* parent)
    : QMainWindow(parent), m_setup(setup),
      m_session(std::make_unique<TesterSession>(setup.primitives(), setup.calibration(), *this))
{
    setObjectName(QStringLiteral("InstrumentTester"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Instrument Tester")));
    // Controls must exist before connectHandlers, because it connects to the widget pointers that
    // buildControls fills in.
    buildControls();
    connectHandlers();
    // The tests stay hidden until a connect or a type setting shows them.
    showTests(false);
    const platform::PrivateProfile ini = testerSettings();
    // With no saved Left/Top the window opens at the design position, 120 and 60.
    move(ini.readInteger(section(), QStringLiteral("Left"), kDesignPosition.x()),
         ini.readInteger(section(), QStringLiteral("Top"), kDesignPosition.y()));
    // The program folder is still empty here, so with no saved path the data path stays empty
    // until ShowTester supplies the folder.
    setTestDataPath(ini.readString(section(), QStringLiteral("Test Data Path")));
    // The timer polls the session's progress counters every 1000 ms, so the bars move even while
    // no status change is reported.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TInstrumentTester::Timer1Timer);
    Timer1.start();
}

TInstrumentTester::~TInstrumentTester()
{
    // Writes only if closeEvent has not already written since the last reset, so the settings are
    // not written twice for one close.
    storePosition();
}

void TInstrumentTester::connectHandlers()
{
    // Maps each button's clicked signal to a handler taking no arguments, so the clicked bool is
    // dropped.
    const auto on = [this](QPushButton* b, void (TInstrumentTester::*fn)()) {
        connect(b, &QPushButton::clicked, this, fn);
    };
    on(btFastConnect, &TInstrumentTester::btFastConnectClick);
    on(btSetInstrumentType, &TInstrumentTester::SetInstrumentTypeClick);
    on(btSetTesterFolderPath, &TInstrumentTester::SetTesterFolderPathClick);
    on(btPotSetup, &TInstrumentTester::PotSetupClick);
    on(btMultiRead, &TInstrumentTester::MultiReadClick);
    on(btContinuousRead, &TInstrumentTester::ContinuousReadClick);
    on(btMirrorCorrection, &TInstrumentTester::MirrorCorrectionClick);
    on(btLinearity, &TInstrumentTester::LinearityClick);
    on(btCleanInstrument, &TInstrumentTester::CleanInstrumentClick);
    on(btTestAll, &TInstrumentTester::TestAllClick);
    on(btCancelTest, &TInstrumentTester::CancelTestClick);
    on(btSwitchOff, &TInstrumentTester::SwitchOffClick);
    on(btSetCalDate, &TInstrumentTester::SetCalDateClick);
    // Edits in these controls go straight into the session, so the next record it writes uses the
    // current standard, its serial and the recalibration choice.
    connect(cbCalibrationStandard, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { m_session->setStandard(name); });
    connect(StandardSerialNumber, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_session->setStandardSerial(text); });
    connect(cbRecal, &QCheckBox::toggled, this, [this](bool on) { m_session->setRecalibrateBeforeLinearity(on); });
}

void TInstrumentTester::storePosition()
{
    if (m_positionStored)
        return;
    m_positionStored = true;
    platform::PrivateProfile ini = testerSettings();
    ini.writeInteger(section(), QStringLiteral("Top"), y());
    ini.writeInteger(section(), QStringLiteral("Left"), x());
}

void TInstrumentTester::closeEvent(QCloseEvent* event)
{
    // The position is saved before m_onClose runs, because that callback can end the program.
    storePosition();
    m_positionStored = false;   // a later destruction stores the position again
    QMainWindow::closeEvent(event);
    if (m_onClose)
        m_onClose();
}

void TInstrumentTester::setTestDataPath(const QString& path)
{
    // An empty path falls back to the program folder, and the label shows whatever the session
    // kept.
    m_session->setDataPath(path.isEmpty() ? m_programFolder : path);
    lbTestDataPath->setText(m_session->dataPath());
}

void TInstrumentTester::ShowTester(const QString& programFolder)
{
    m_programFolder = programFolder;
    // Re-reads the saved path now that m_programFolder is set, so an empty saved value resolves to
    // the program folder.
    const QString saved = testerSettings().readString(section(), QStringLiteral("Test Data Path"));
    setTestDataPath(saved);
    show();
    raise();
    // Loaded after show so its message boxes appear over a visible window.
    LoadStandardList();
}

// ---- Operator -------------------------------------------------------------------------------

int TInstrumentTester::Ask(const TesterPrompt& p)
{
    // The template text is translated first and then filled, so translations are looked up on the
    // unfilled wording, not on text with values in it.
    const int answer = platform::dialogs().messageBox(p.filled(vela::TranslateText(p.text)),
                                                      vela::TranslateText(p.caption), p.flags);
    // An OK to the switch-off prompt is recorded so TestAllClick can hide the tests once the run
    // returns.
    if (p.kind == PromptKind::SwitchOff && answer == platform::IDOK)
        m_switchedOff = true;
    return answer;
}

QString TInstrumentTester::Input(const QString& caption, const QString& prompt, const QString& def, bool* accepted)
{
    return platform::dialogs().inputBox(vela::TranslateText(caption), vela::TranslateText(prompt), def, accepted);
}

void TInstrumentTester::StatusChanged(TestId test, const QString& text)
{
    QString shown = text;
    // Only these known phrases are translated inside the status text and the rest stays as sent.
    // For example, a text containing "Failure" shows the translated word in place. The tooltip
    // keeps the untranslated original.
    for (const char* phrase : {"Not Completed", "Testing Active", "Pass", "Failure"})
        shown.replace(QLatin1String(phrase), vela::TranslateText(QString::fromLatin1(phrase)));
    passFail[size_t(test)]->setText(shown);
    passFail[size_t(test)]->setToolTip(text);
    // Refreshes the bars at once instead of waiting up to a second for the timer.
    Timer1Timer();
}

// ---- Lists ------------------------------------------------------------------------------------

bool TInstrumentTester::fillList(QComboBox* box, const NameList& list)
{
    // With no entries the box keeps what it had.
    if (!list.names.isEmpty()) {
        // Clearing before adding keeps a reload from duplicating entries.
        box->clear();
        box->addItems(list.names);
    }
    return true;
}

bool TInstrumentTester::LoadStandardList()
{
    const NameList list = loadStandardList(testDataPath());
    // A missing file leaves the box unchanged and reports the failure to the caller.
    if (!list.found) {
        tell("Standards file not found", "Tester Error");
        return false;
    }
    fillList(cbCalibrationStandard, list);
    // The file's default is 1-based. For example, Default Standard = 3 selects the third entry,
    // and 0 means no default, so the operator is asked to choose.
    if (list.defaultEntry != 0) {
        cbCalibrationStandard->setCurrentIndex(list.defaultEntry - 1);
        // Pushed explicitly in case the index did not change and no currentTextChanged was
        // emitted.
        m_session->setStandard(cbCalibrationStandard->currentText());
    } else {
        tell("Select Standard type from list box", "Tester");
    }
    return true;
}

bool TInstrumentTester::LoadTypeList()
{
    const NameList list = loadTypeList(testDataPath());
    if (!list.found) {
        tell("Instrument Types file not found", "Tester Error");
        return false;
    }
    fillList(cbInstrumentType, list);
    // Selects the file's 1-based default entry in the 0-based box.
    cbInstrumentType->setCurrentIndex(list.defaultEntry - 1);
    // Setting a type only becomes possible once a type list has been loaded.
    btSetInstrumentType->setEnabled(true);
    tell("Select instrument type from list box and press Set Instrument Type button", "Tester");
    return true;
}

// ---- Connect and record --------------------------------------------------------------------------

void TInstrumentTester::showTests(bool on)
{
    gbInstrumentTests->setVisible(on);
    btTestAll->setVisible(on);
    btCancelTest->setVisible(on);
    // Hiding the tests also hides final set-up, but showing them leaves final set-up to the
    // caller.
    if (!on)
        gbFinalSetup->setVisible(false);
}

void TInstrumentTester::showConfig()
{
    // Copies the session's record into the controls; targetGloss holds the three angles in the
    // order 20, 60, 85.
    const TesterConfig& c = m_session->config();
    cbInstrumentType->setCurrentText(c.instrumentType);
    InstrumentStatus->setText(c.instrumentStatus);
    FinalTarget20->setText(c.targetGloss[0]);
    FinalTarget60->setText(c.targetGloss[1]);
    FinalTarget85->setText(c.targetGloss[2]);
    StandardSerialNumber->setText(c.standardSerial);
    CalibrationDate->setText(c.calibrationDate);
}

void TInstrumentTester::btFastConnectClick()
{
    platform::WaitCursor cursor;
    // Disabled for the whole attempt so a second click cannot start another connect, and
    // re-enabled on every path below.
    btFastConnect->setEnabled(false);
    showTests(false);
    // With no connector set, a click does nothing beyond resetting the view.
    if (m_connector && m_connector()) {
        // Disabled until the connect result says a type list is needed.
        btSetInstrumentType->setEnabled(false);
        // The serial is taken from the set-up window's label, trimmed of blanks.
        SerialNumber->setText(m_setup.SerialLabel->text().trimmed());
        switch (m_session->AfterConnect(SerialNumber->text())) {
        case ConnectResult::Known:
            showConfig();
            showTests(true);
            // Final set-up is shown only when the session's FinalCheck says so.
            gbFinalSetup->setVisible(m_session->FinalCheck());
            break;
        case ConnectResult::New:
            // The session may have changed the serial, so its version replaces the label's text.
            SerialNumber->setText(m_session->serial());
            // Loading the list enables Set Instrument Type and tells the operator to choose.
            LoadTypeList();
            break;
        case ConnectResult::TypeListMissing:
            SerialNumber->setText(m_session->serial());
            tell("Instrument Types file not found", "Tester Error");
            break;
        case ConnectResult::BadSerial:
            tell("Serial number not valid: use letters, digits, blanks, - and _ only", "Tester Error");
            break;
        case ConnectResult::Stopped:
            break;
        }
    }
    btFastConnect->setEnabled(true);
}

void TInstrumentTester::SetInstrumentTypeClick()
{
    bool completed = false;
    // The standard is synced first so the record written for the new type carries the standard
    // shown.
    m_session->setStandard(cbCalibrationStandard->currentText());
    const RecordError error = m_session->SetInstrumentType(cbInstrumentType->currentText(), &completed);
    if (error == RecordError::TypeFileMissing) {
        tell("Instrument Default Configuration file not found", "Tester Error");
        return;
    }
    if (error == RecordError::RecordNotWritten) {
        tell("The instrument record could not be written", "Tester Error");
        return;
    }
    showConfig();
    // The tests appear only when the session reports the set-up complete; on an incomplete set-up
    // the config is shown but the tests stay hidden.
    if (completed)
        showTests(true);
}

void TInstrumentTester::SetTesterFolderPathClick()
{
    const QString path = TranslatedInputBox(QStringLiteral("Enter Tester Folder Path"), QStringLiteral("Set-up Instruction"),
                                            testDataPath());
    // Input of 516 characters or more is ignored and the current path is kept.
    if (path.size() >= 516)
        return;
    setTestDataPath(path);
    // An empty entry is saved as empty, so each start falls back to the program folder again.
    testerSettings().writeString(section(), QStringLiteral("Test Data Path"), path);
}

// ---- Tests -------------------------------------------------------------------------------------

void TInstrumentTester::runTest(bool (TesterSession::*test)())
{
    platform::WaitCursor cursor;
    (m_session.get()->*test)();
    // Refreshes the bars once the procedure returns instead of waiting for the timer.
    Timer1Timer();
}

void TInstrumentTester::PotSetupClick()
{
    // A non-zero tag on the set-up window's calibrate button makes this button a cancel control.
    if (m_setup.calibrateTag() != 0) {
        // Pressed while the pot routine runs: cancel it.
        m_setup.btCalibrate->setEnabled(false);
        // The tag is reset so the next press starts Pot Set-up again instead of cancelling.
        m_setup.btCalibrate->setProperty("tag", 0);
        m_setup.calibration().Cancel();
        return;
    }
    runTest(&TesterSession::PotSetup);
}

void TInstrumentTester::MultiReadClick() { runTest(&TesterSession::MultiRead); }
void TInstrumentTester::ContinuousReadClick() { runTest(&TesterSession::ContinuousRead); }
void TInstrumentTester::MirrorCorrectionClick() { runTest(&TesterSession::MirrorCorrection); }
void TInstrumentTester::LinearityClick() { runTest(&TesterSession::Linearity); }

void TInstrumentTester::CleanInstrumentClick()
{
    platform::WaitCursor cursor;
    m_session->CleanInstrument();
}

void TInstrumentTester::setTestButtonsEnabled(bool on)
{
    // Connect and the standard box are included so neither the instrument nor the standard can
    // change mid-run; Cancel Test is left out so it stays usable.
    for (QWidget* w : {static_cast<QWidget*>(btFastConnect), static_cast<QWidget*>(btPotSetup),
                       static_cast<QWidget*>(btMultiRead), static_cast<QWidget*>(btContinuousRead),
                       static_cast<QWidget*>(btMirrorCorrection), static_cast<QWidget*>(btLinearity),
                       static_cast<QWidget*>(btCleanInstrument), static_cast<QWidget*>(cbCalibrationStandard),
                       static_cast<QWidget*>(btTestAll)})
        w->setEnabled(on);
}

void TInstrumentTester::TestAllClick()
{
    // A record made again in the middle of the run would be half old, half new.
    const bool typeEnabled = btSetInstrumentType->isEnabled();
    btSetInstrumentType->setEnabled(false);
    setTestButtonsEnabled(false);
    // Cleared first so only a switch-off answered during this run hides the tests.
    m_switchedOff = false;
    m_session->TestAll();
    setTestButtonsEnabled(true);
    btSetInstrumentType->setEnabled(typeEnabled);
    if (m_switchedOff)
        showTests(false);
    Timer1Timer();
}

void TInstrumentTester::CancelTestClick()
{
    m_session->CancelTest();
}

void TInstrumentTester::SwitchOffClick()
{
    m_session->SwitchOff();
    showTests(false);
}

void TInstrumentTester::SetCalDateClick()
{
    // The typed standard serial goes to the session before the date is written into the record.
    m_session->setStandardSerial(StandardSerialNumber->text());
    // The date is today's date in the locale's short format, and the field is updated only when
    // the session accepts it.
    if (m_session->SetCalibrationDate(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)))
        CalibrationDate->setText(m_session->config().calibrationDate);
}

void TInstrumentTester::Timer1Timer()
{
    for (int t = 0; t < kTestCount; ++t) {
        QProgressBar* bar = progress[size_t(t)];
        // A maximum of at least 1 keeps a zero range from turning the bar into a busy indicator;
        // for example, a max of 0 with progress 5 shows 1 of 1.
        bar->setMaximum(std::max(1, m_session->progressMax(TestId(t))));
        bar->setValue(std::clamp(m_session->progress(TestId(t)), 0, bar->maximum()));
    }
}

} // namespace vela::tester
