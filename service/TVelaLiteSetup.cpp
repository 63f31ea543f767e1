// The set-up window: creation, settings, binding of the controls, the read, write and serial
// number operations.
#include "TVelaLiteSetup.h"
#include "platform/WaitCursor.h"

#include <algorithm>

#include "link/FloatFormat.h"
#include "link/InstrumentLink.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

// Starts as nullptr; nothing in this file assigns it.
vela::service::TVelaLiteSetup* VelaLiteSetup = nullptr;

namespace vela::service {
namespace {

// One section name serves both the window placement and the settings keys read below.
const QString kSection = QStringLiteral("Panel Vela Lite Setup");
// The position of the designed form, used only until a saved placement is restored.
constexpr QPoint kDesignPosition(259, 118);   // Left, Top


} // namespace

// Reads six lamp target voltages from the settings file, with key i filling LampTargets[i]. A
// missing key takes its default, so with no stored keys every angle gets 0.25 except 75 degrees,
// which gets 0.2. Each double is narrowed to float.
LampTargets readLampTargets()
{
    const platform::PrivateProfile ini = platform::settingsFile();
    const char* keys[] = {"Target 20 degree mV", "Target 60 degree mV", "Target 75 degree mV",
                          "Target 85 degree mV", "Target 45 degree mV", "Target 45_0 degree mV"};
    const double defaults[] = {0.25, 0.25, 0.2, 0.25, 0.25, 0.25};
    LampTargets targets{};
    // The loop runs to targets.size(), which is six, the length of both the key and the default
    // tables.
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i] = float(ini.readReal(kSection, QString::fromLatin1(keys[i]), defaults[i]));
    return targets;
}

// Order matters here. Controls must exist before menus and connections refer to them, and the
// link's header reads are wired before anything is read. The move comes before readSettings so
// that a saved placement overrides the design position.
TVelaLiteSetup::TVelaLiteSetup(QWidget* parent, link::InstrumentLink* link)
    : QMainWindow(parent), m_setup(link)
{
    setObjectName(QStringLiteral("VelaLiteSetup"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Vela-Gloss Lite Setup   ")));
    buildControls();
    buildMenus();
    connectHandlers();
    connect(&m_setup.Link(), &link::InstrumentLink::slotHeaderRead, this, &TVelaLiteSetup::showSlotTarget);
    applyFactoryState();
    // Kept for Programming1Click, which passes it to the programming window hook.
    m_programFolder = platform::programDirectory();
    move(kDesignPosition);
    readSettings();
}

TVelaLiteSetup::~TVelaLiteSetup()
{
    // Saved under the same section that readSettings restores from.
    platform::savePlacement(this, kSection);
}

void TVelaLiteSetup::readSettings()
{
    platform::restorePlacement(this, kSection);
    m_lampTargets = readLampTargets();
    // Falls back to 10.0, the member's initial value, when the key is missing. The number is then
    // written to the edit, where values() reads it back as text.
    m_maxGlossCalibChange =
        platform::settingsFile().readReal(kSection, QStringLiteral("Max Gloss Calib Change"), 10.0);
    MaxGlossCalibChange->setText(link::FormatFloat(QStringLiteral("0.0"), m_maxGlossCalibChange));
}

void TVelaLiteSetup::connectHandlers()
{
    // Wraps the repeated button-to-member connection; clicked carries a bool that the no-argument
    // handlers drop.
    const auto on = [this](QPushButton* b, void (TVelaLiteSetup::*fn)()) {
        connect(b, &QPushButton::clicked, this, fn);
    };
    on(ReadSetup, &TVelaLiteSetup::ReadSetupClick);
    on(Setup, &TVelaLiteSetup::SetupClick);
    on(SetSerialNo, &TVelaLiteSetup::SetSerialNoClick);
    on(SoakTest, &TVelaLiteSetup::SoakTestClick);
    on(ResetAll, &TVelaLiteSetup::ResetAllClick);
    on(SwitchOff, &TVelaLiteSetup::SwitchOffClick);
    on(AngleSetup, &TVelaLiteSetup::AngleSetupClick);
    on(ToggleAlwaysOn, &TVelaLiteSetup::ToggleAlwaysOnClick);
    on(GainChange, &TVelaLiteSetup::GainChangeClick);
    on(NoneStatsMode, &TVelaLiteSetup::NoneStatsModeClick);
    on(SetCorrection, &TVelaLiteSetup::SetCorrectionClick);
    on(btAngleKey, &TVelaLiteSetup::PressAngleKey);
    // The read key needs a lambda because TakeReading takes an argument: true asks it to release
    // the key after reading.
    connect(btReadKey, &QPushButton::clicked, this, [this] { TakeReading(true); });
    connect(EnableComsErrors, &QCheckBox::clicked, this, &TVelaLiteSetup::EnableComsErrorsClick);
    // valueChanged also fires for a programmatic setValue, so when showValues sets these sliders
    // to a different value, their change handlers run too.
    connect(tbInstrumentOnTime, &QSlider::valueChanged, this, &TVelaLiteSetup::tbInstrumentOnTimeChange);
    connect(TBRefDiode, &QSlider::valueChanged, this, &TVelaLiteSetup::TBRefDiodeChange);
    connect(TBSignalDiode, &QSlider::valueChanged, this, &TVelaLiteSetup::TBSignalDiodeChange);
    // A level chosen with the keys or the mouse is sent when the track bar is let go.
    connect(TBRefDiode, &QSlider::sliderReleased, this, &TVelaLiteSetup::TBRefDiodeKeyUp);
    connect(TBSignalDiode, &QSlider::sliderReleased, this, &TVelaLiteSetup::TBSignalDiodeKeyUp);
    // editingFinished comes on Return or when focus leaves the edit, so a typed level is handled
    // once per edit, not once per keystroke.
    connect(RefPot, &QLineEdit::editingFinished, this, &TVelaLiteSetup::RefPotExit);
    connect(SignalPot, &QLineEdit::editingFinished, this, &TVelaLiteSetup::SignalPotExit);
    Gloss->installEventFilter(this);   // a click on the reading refreshes it
    // Arrow keys move a pot track bar; the level is sent when the key is let go.
    TBRefDiode->installEventFilter(this);
    TBSignalDiode->installEventFilter(this);
    // These menu actions are created in buildMenus, which the constructor calls before this
    // method.
    connect(Configuration1, &QAction::triggered, this, &TVelaLiteSetup::Configuration1Click);
    connect(Programming1, &QAction::triggered, this, &TVelaLiteSetup::Programming1Click);
    connect(Exit1, &QAction::triggered, this, &TVelaLiteSetup::Exit1Click);
}

void TVelaLiteSetup::showSlotTarget(int slot)
{
    // A header cut short by a time-out holds no trustworthy target, and a set-up write would
    // send whatever the edit shows: only a complete read replaces it.
    const link::SlotData& data = m_setup.Link().Slot(slot);
    if (!data.countValid)
        return;
    // Slots 0, 1 and 2 select the 20, 60 and 85 degree edits, in that order.
    QLineEdit* const targets[] = {SetupTargetGloss20, SetupTargetGloss60, SetupTargetGloss85};
    targets[slot]->setText(link::viewOf(data.header).targetGloss);
}

void TVelaLiteSetup::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The hook runs on every show, not only the first; while it is unset, showing does nothing
    // extra.
    if (m_reopenPort)
        m_reopenPort();
}

bool TVelaLiteSetup::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release on the Gloss edit starts a refresh, and the event still goes on to the edit.
    if (watched == Gloss && event->type() == QEvent::MouseButtonRelease)
        GlossClick();
    // Holding an arrow key produces auto-repeated releases; only the real release at the end sends
    // the level, and it sends it once.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (watched == TBRefDiode)
            TBRefDiodeKeyUp();
        else if (watched == TBSignalDiode)
            TBSignalDiodeKeyUp();
    }
    // Nothing is consumed here: the base result is returned, so the watched widgets still handle
    // every event themselves.
    return QMainWindow::eventFilter(watched, event);
}

void TVelaLiteSetup::showMessages(const Outcome& outcome, bool always)
{
    // With always false, messages appear only while communication errors are enabled; every caller
    // in this file passes true. Each message is translated and shown in its own box, one after
    // another.
    if (!always && !m_comsErrors)
        return;
    for (const SetupMessage& m : outcome.messages) {
        const SetupMessage shown = translatedMessage(m);
        platform::dialogs().messageBox(shown.text, shown.caption, platform::MB_OK);
    }
}

// ---- Binding -------------------------------------------------------------------------------

SetupModel TVelaLiteSetup::checkedModel() const
{
    // The single-angle buttons are tested first. If none of them is checked and Triple is not
    // checked, the result is Dual, which is also what an all-unchecked group yields.
    if (RBSingle20Degree->isChecked())
        return SetupModel::Single20;
    if (RBSingle60Degree->isChecked())
        return SetupModel::Single60;
    if (RBSingle45Degree->isChecked())
        return SetupModel::Single45;
    if (RBSingle45_0Degree->isChecked())
        return SetupModel::Single45_0;
    return RBTripleAngle->isChecked() ? SetupModel::Triple : SetupModel::Dual;
}

void TVelaLiteSetup::checkModel(SetupModel model)
{
    // The array is indexed by the enum's value, so this order must match SetupModel; for example,
    // int(Single45) must be 2.
    QRadioButton* buttons[] = {RBSingle20Degree, RBSingle60Degree, RBSingle45Degree,
                               RBSingle45_0Degree, RBDualAngle, RBTripleAngle};
    buttons[int(model)]->setChecked(true);
}

SetupValues TVelaLiteSetup::values() const
{
    // Copies every control's state into one SetupValues; texts are taken as typed, and nothing is
    // parsed or checked here.
    SetupValues v;
    v.model = checkedModel();
    v.partnerBrand = CBBrevantaInstrument->isChecked();
    v.statsInstrument = CBStatsInstrument->isChecked();
    v.passFailLimits = PassFailTestLimits->isChecked();
    v.divideBy10Ranging = cbUseDivideby10Ranging->isChecked();
    v.readOnTimeOps = cbReadontimeops->isChecked();
    v.enableCorrection = cbEnableCorrection->isChecked();
    v.configWord = DefWord->text();
    v.firmwareVersion = FirmwareVer->text();
    v.serialText = SerialLabel->text();
    v.prefix = Prefix->text();
    v.year = Year->text();
    v.month = Month->text();
    v.serialNo = SerialNo->text();
    v.suffix = Suffix->text();
    v.target20 = SetupTargetGloss20->text();
    v.target60 = SetupTargetGloss60->text();
    v.target85 = SetupTargetGloss85->text();
    v.mirror20 = MirrorConnection20->text();
    v.mirror60 = MirrorCorrection60->text();
    v.minSupplyVoltage = MinSupplyVoltage->text();
    v.bulbSettlingTime = BulbSettingTime->text();
    v.maxGlossCalibChange = MaxGlossCalibChange->text();
    v.divideBy10Range = DivideBy10Range->text();
    // Limits come from limitEdits, so once the interface window is bound, its edits are the
    // source, not this window's hidden ones.
    const std::array<QLineEdit*, 6> limits = limitEdits();
    v.limits20 = {limits[0]->text(), limits[1]->text(), limits[2]->text()};
    v.limits60 = {limits[3]->text(), limits[4]->text(), limits[5]->text()};
    v.onTime = tbInstrumentOnTime->value();
    v.language = Languages->currentIndex();
    v.autoCalibration = AutoCalibration->isChecked();
    v.signalPot = TBSignalDiode->value();
    v.refPot = TBRefDiode->value();
    return v;
}

void TVelaLiteSetup::showValues(const SetupValues& v)
{
    checkModel(v.model);
    CBBrevantaInstrument->setChecked(v.partnerBrand);
    CBStatsInstrument->setChecked(v.statsInstrument);
    PassFailTestLimits->setChecked(v.passFailLimits);
    cbUseDivideby10Ranging->setChecked(v.divideBy10Ranging);
    cbReadontimeops->setChecked(v.readOnTimeOps);
    cbEnableCorrection->setChecked(v.enableCorrection);
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {DefWord, &v.configWord}, {FirmwareVer, &v.firmwareVersion}, {SerialLabel, &v.serialText},
        {Prefix, &v.prefix}, {Year, &v.year}, {Month, &v.month}, {SerialNo, &v.serialNo},
        {Suffix, &v.suffix}, {SetupTargetGloss20, &v.target20}, {SetupTargetGloss60, &v.target60},
        {SetupTargetGloss85, &v.target85}, {MirrorConnection20, &v.mirror20},
        {MirrorCorrection60, &v.mirror60}, {MinSupplyVoltage, &v.minSupplyVoltage},
        {BulbSettingTime, &v.bulbSettlingTime}, {MaxGlossCalibChange, &v.maxGlossCalibChange},
        {DivideBy10Range, &v.divideBy10Range}, {HighLimit20Degree, &v.limits20.high},
        {LowLimit20Degree, &v.limits20.low}, {Difference20Degree, &v.limits20.difference},
        {HighLimit60Degree, &v.limits60.high}, {LowLimit60Degree, &v.limits60.low},
        {Difference60Degree, &v.limits60.difference}};
    for (const auto& [edit, text] : texts)
        edit->setText(*text);
    // The table above already filled this window's own limit edits; this second pass fills
    // whatever limitEdits returns, so bound interface edits get the same values. When nothing is
    // bound, the window's own edits are simply written twice.
    const QString* limitTexts[] = {&v.limits20.high, &v.limits20.low, &v.limits20.difference,
                                   &v.limits60.high, &v.limits60.low, &v.limits60.difference};
    const std::array<QLineEdit*, 6> limits = limitEdits();
    for (size_t i = 0; i < limits.size(); ++i)
        limits[i]->setText(*limitTexts[i]);
    tbInstrumentOnTime->setValue(v.onTime);
    // An index outside the combo's items, such as -1 or one past the last, clears the selection
    // instead of choosing an item.
    Languages->setCurrentIndex(v.language >= 0 && v.language < Languages->count() ? v.language : -1);
    AutoCalibration->setChecked(v.autoCalibration);
    // The first argument picks the pot: false for the signal diode, true for the reference.
    setPotControls(false, v.signalPot);
    setPotControls(true, v.refPot);
}

void TVelaLiteSetup::bindInterfaceLimits(const std::array<QLineEdit*, 6>& edits)
{
    // Hiding this window's own group leaves one visible set of limit edits.
    m_interfaceLimits = edits;
    gbPassFailLimits->setVisible(false);
}

std::array<QLineEdit*, 6> TVelaLiteSetup::limitEdits() const
{
    // Bound edits are used only when all six are non-null. The default array is all null, and even
    // one null entry falls back to this window's own edits.
    if (std::all_of(m_interfaceLimits.begin(), m_interfaceLimits.end(), [](QLineEdit* e) { return e; }))
        return m_interfaceLimits;
    return {HighLimit20Degree, LowLimit20Degree, Difference20Degree,
            HighLimit60Degree, LowLimit60Degree, Difference60Degree};
}

// ---- Read, write, serial number ---------------------------------------------------------------

int TVelaLiteSetup::readDoneMark() const
{
    // A property that was never set reads as 0 through toInt.
    return ReadSetup->property("tag").toInt();
}

int TVelaLiteSetup::setupTag() const
{
    return Setup->property("tag").toInt();
}

void TVelaLiteSetup::ReadSetupClick()
{
    // Clearing the mark and disabling Set-up happen before the busy check, so even an ignored
    // click leaves the window marked as not read.
    ReadSetup->setProperty("tag", 0);
    Setup->setEnabled(false);
    if (busy())
        return;
    SetupValues v = values();
    Outcome out;
    {
        platform::WaitCursor cursor;
        // v starts as the current control values, and ReadSetup updates it from the instrument.
        out = m_setup.ReadSetup(v);
        showValues(v);   // what was read before a failure stays shown
    }
    // Messages are shown whatever the communication-errors setting.
    showMessages(out, true);
    if (out.ok) {
        Setup->setEnabled(true);
        // Only a successful read enables Set-up and sets the mark to 1.
        ReadSetup->setProperty("tag", 1);
    }
}

void TVelaLiteSetup::SetupClick()
{
    // The success tag goes to 0 first, so a refused or failed write never leaves a 1 from an
    // earlier one.
    Setup->setProperty("tag", 0);
    if (busy()) {
        // Dropped, not queued: the completed flag of an earlier write must not stand for it.
        (void)m_setup.WriteSetup(values());
        return;
    }
    Outcome out;
    {
        platform::WaitCursor cursor;
        out = m_setup.WriteSetup(values());
    }
    // Example: when the outcome's ok is false, the tag stays 0 and the messages still appear.
    Setup->setProperty("tag", out.ok ? 1 : 0);
    showMessages(out, true);
}

void TVelaLiteSetup::SetSerialNoClick()
{
    if (busy())
        return;
    SetupValues v = values();
    Outcome out;
    {
        platform::WaitCursor cursor;
        // The serial label's current text is passed along with the rest of the values, which the
        // call fills in.
        out = m_setup.WriteSerialNumber(SerialLabel->text(), v);
    }
    // Only success copies the updated parts back; on failure the edits keep what the user typed.
    if (out.ok) {
        Prefix->setText(v.prefix);
        SerialLabel->setText(v.serialText);
        Year->setText(v.year);
        Month->setText(v.month);
        SerialNo->setText(v.serialNo);
        Suffix->setText(v.suffix);
    }
    showMessages(out, true);
}

void TVelaLiteSetup::Configuration1Click()
{
    // While a hook is unset, its menu item does nothing.
    if (m_showInterface)
        m_showInterface();
}

void TVelaLiteSetup::Programming1Click()
{
    if (m_showProgramming)
        m_showProgramming(m_programFolder);
}

void TVelaLiteSetup::Exit1Click()
{
    close();
}

void TVelaLiteSetup::setServiceMode(bool on)
{
    // Shows or hides these three items; they are hidden rather than disabled, so they disappear
    // from the window.
    Configuration1->setVisible(on);
    Programming1->setVisible(on);
    SoakTest->setVisible(on);
}

} // namespace vela::service
