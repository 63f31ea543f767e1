// The set-up window's controls, menus and factory state.
#include "TVelaLiteSetup.h"

#include "translation/Translator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vela::service {
namespace {

// Builds the set-up window's widgets, menus and starting state. Small helpers create each control
// with a translated caption and an object name. The `build*Group` methods each fill one group box
// and store its controls in window members, and `buildControls` places the groups on a four-column
// grid. `buildMenus` adds the menu bar actions. `applyFactoryState` then hides or disables items
// and zeroes the "tag" properties, so it needs both `buildControls` and `buildMenus` to have run
// first, because it dereferences the members they set.
QString txt(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

// Sets the object name and hands back the same pointer, so creating and naming a widget fit in one
// expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The starting text is used untranslated, since it is a number or empty; widths are held between
// 90 and 120 pixels so every edit lines up in its form column.
QLineEdit* edit(const char* name, const char* text, bool readOnly = false)
{
    auto* e = named(new QLineEdit(QString::fromLatin1(text)), name);
    e->setReadOnly(readOnly);
    e->setMinimumWidth(90);
    e->setMaximumWidth(120);
    return e;
}

QPushButton* button(const char* name, const char* caption)
{
    return named(new QPushButton(txt(caption)), name);
}

// The caption is translated; the checked state is the control's starting default.
QCheckBox* check(const char* name, const char* caption, bool checked)
{
    auto* c = named(new QCheckBox(txt(caption)), name);
    c->setChecked(checked);
    return c;
}

// Single step and page step are both `step`, so arrow keys and page clicks move by the same
// amount; the on-time bar, for example, moves 3 per press.
QSlider* trackBar(const char* name, int min, int max, int step, int position)
{
    auto* t = named(new QSlider(Qt::Horizontal), name);
    t->setRange(min, max);
    t->setSingleStep(step);
    t->setPageStep(step);
    t->setValue(position);
    return t;
}

QGroupBox* group(const char* name, const char* caption)
{
    return named(new QGroupBox(txt(caption)), name);
}

} // namespace

void TVelaLiteSetup::buildControls()
{
    auto* central = new QWidget(this);
    // The grid is set on the central widget, and every group added to it is reparented there.
    auto* grid = new QGridLayout(central);
    // Built in the order the keyboard walks them, then placed.
    QGroupBox* model = buildModelGroup();
    QGroupBox* options = buildOptionsGroup();
    QGroupBox* identity = buildIdentityGroup();
    QGroupBox* calibration = buildCalibrationGroup();
    QGroupBox* general = buildGeneralGroup();
    QGroupBox* limits = buildLimitsGroup();
    QGroupBox* pots = buildPotsGroup();
    QGroupBox* reading = buildReadingGroup();
    QGroupBox* service = buildServiceGroup();
    // The logging group is created here and filled by `buildLogging`, because it is a member that
    // `applyFactoryState` later hides.
    gbDataLogging = group("gbDataLogging", "Data Logging");
    buildLogging();
    QHBoxLayout* buttons = buildButtonRow();

    // Four columns: options spans rows 1–2 of column 0, service spans rows 0–1 of column 3, and
    // row 3 holds the button row across all four columns.
    grid->addWidget(model, 0, 0);
    grid->addWidget(options, 1, 0, 2, 1);
    grid->addWidget(identity, 0, 1);
    grid->addWidget(general, 1, 1);
    grid->addWidget(limits, 2, 1);
    grid->addWidget(calibration, 0, 2);
    grid->addWidget(pots, 1, 2);
    grid->addWidget(reading, 2, 2);
    grid->addWidget(service, 0, 3, 2, 1);
    grid->addWidget(gbDataLogging, 2, 3);
    grid->addLayout(buttons, 3, 0, 1, 4);
    setCentralWidget(central);
}

// The model the configuration word is built for.
QGroupBox* TVelaLiteSetup::buildModelGroup()
{
    gbModel = group("gbModel", "Instrument Model");
    auto* modelBox = new QVBoxLayout(gbModel);
    RBSingle20Degree = named(new QRadioButton(txt("Single 20 Degree")), "RBSingle20Degree");
    RBSingle60Degree = named(new QRadioButton(txt("Single 60 Degree")), "RBSingle60Degree");
    RBSingle45Degree = named(new QRadioButton(txt("Single 45 Degree")), "RBSingle45Degree");
    RBSingle45_0Degree = named(new QRadioButton(txt("Duo 45/0 Degree (PAC)")), "RBSingle45_0Degree");
    RBDualAngle = named(new QRadioButton(txt("Dual Angle")), "RBDualAngle");
    RBTripleAngle = named(new QRadioButton(txt("Triple Angle")), "RBTripleAngle");
    // Dual Angle is the default model; the radio buttons share `gbModel` as parent, so Qt keeps
    // only one of them checked.
    RBDualAngle->setChecked(true);
    for (QRadioButton* rb : {RBSingle20Degree, RBSingle60Degree, RBSingle45Degree,
                             RBSingle45_0Degree, RBDualAngle, RBTripleAngle})
        modelBox->addWidget(rb);
    return gbModel;
}

// Options of the configuration word and the word itself.
QGroupBox* TVelaLiteSetup::buildOptionsGroup()
{
    auto* gbOptions = group("gbOptions", "Options");
    auto* options = new QFormLayout(gbOptions);
    // By default Stats Instrument and Divide by 10 Ranging start checked; the rest start clear.
    CBBrevantaInstrument = check("CBBrevantaInstrument", "Brevanta Instrument", false);
    CBStatsInstrument = check("CBStatsInstrument", "Stats Instrument", true);
    PassFailTestLimits = check("PassFailTestLimits", "Pass Fail Test Limits", false);
    cbUseDivideby10Ranging = check("cbUseDivideby10Ranging", "Divide by 10 Ranging", true);
    cbReadontimeops = check("cbReadontimeops", "Read on time ops", false);
    cbEnableCorrection = check("cbEnableCorrection", "Enable Correction", false);
    AutoCalibration = check("AutoCalibration", "Auto Calibration", false);
    for (QCheckBox* c : {CBBrevantaInstrument, CBStatsInstrument, PassFailTestLimits,
                         cbUseDivideby10Ranging, cbReadontimeops, cbEnableCorrection, AutoCalibration})
        options->addRow(c);
    // The configuration word is read-only: it is shown, not typed.
    DefWord = edit("DefWord", "", true);
    options->addRow(txt("Configuration Word"), DefWord);
    return gbOptions;
}

// Firmware and serial number.
QGroupBox* TVelaLiteSetup::buildIdentityGroup()
{
    auto* gbIdentity = group("gbIdentity", "Instrument Identity");
    auto* identity = new QFormLayout(gbIdentity);
    FirmwareVer = edit("FirmwareVer", "", true);
    // Only the full serial label is editable; the prefix, year, month, number and suffix fields
    // beside it are read-only.
    SerialLabel = edit("SerialLabel", "");
    // `QLineEdit` cuts longer text to 15 characters.
    SerialLabel->setMaxLength(15);
    Prefix = edit("Prefix", "", true);
    Year = edit("Year", "", true);
    Month = edit("Month", "", true);
    SerialNo = edit("SerialNo", "", true);
    Suffix = edit("Suffix", "", true);
    identity->addRow(txt("Firmware Version"), FirmwareVer);
    identity->addRow(txt("Serial Number"), SerialLabel);
    identity->addRow(txt("Prefix"), Prefix);
    identity->addRow(txt("Year"), Year);
    identity->addRow(txt("Month"), Month);
    identity->addRow(txt("Serial No"), SerialNo);
    identity->addRow(txt("Suffix"), Suffix);
    SetSerialNo = button("SetSerialNo", "Set Serial &No");
    identity->addRow(SetSerialNo);
    return gbIdentity;
}

// Target gloss values and mirror corrections.
QGroupBox* TVelaLiteSetup::buildCalibrationGroup()
{
    auto* gbCalibration = group("gbCalibration", "Calibration");
    auto* cal = new QFormLayout(gbCalibration);
    // The starting targets are 88.0 at 20°, and 93.0 at both 60° and 85°.
    SetupTargetGloss20 = edit("SetupTargetGloss20", "88.0");
    SetupTargetGloss60 = edit("SetupTargetGloss60", "93.0");
    SetupTargetGloss85 = edit("SetupTargetGloss85", "93.0");
    MirrorConnection20 = edit("MirrorConnection20", "0.000");
    MirrorCorrection60 = edit("MirrorCorrection60", "0.000");
    // The limit on a calibration change starts at "10.0"; the divide-by-10 range beside it is
    // read-only.
    MaxGlossCalibChange = edit("MaxGlossCalibChange", "10.0");
    DivideBy10Range = edit("DivideBy10Range", "", true);
    cal->addRow(txt("20 \xb0 Gloss Standard"), SetupTargetGloss20);
    cal->addRow(txt("60 \xb0 Gloss Standard"), SetupTargetGloss60);
    cal->addRow(txt("85 \xb0 Gloss Standard"), SetupTargetGloss85);
    cal->addRow(txt("20 \xb0 Mirror Correction"), MirrorConnection20);
    cal->addRow(txt("60 \xb0 Mirror Correction"), MirrorCorrection60);
    SetCorrection = button("SetCorrection", "Set C&orrection");
    cal->addRow(SetCorrection);
    cal->addRow(txt("Max Gloss Calib Change"), MaxGlossCalibChange);
    cal->addRow(txt("Divide by 10 Range"), DivideBy10Range);
    return gbCalibration;
}

// Supply, bulb, language and on-time.
QGroupBox* TVelaLiteSetup::buildGeneralGroup()
{
    auto* gbGeneral = group("gbGeneral", "General Set-up");
    auto* general = new QFormLayout(gbGeneral);
    MinSupplyVoltage = edit("MinSupplyVoltage", "5.0");
    BulbSettingTime = edit("BulbSettingTime", "200");
    Languages = named(new QComboBox, "Languages");
    for (const char* item : kLanguageItems)
        Languages->addItem(txt(item));
    // The on-time bar starts at its minimum, moves in steps of 3, and draws a tick every 10 units.
    tbInstrumentOnTime = trackBar("tbInstrumentOnTime", kOnTimeMin, kOnTimeMax, 3, kOnTimeMin);
    tbInstrumentOnTime->setTickPosition(QSlider::TicksBelow);
    tbInstrumentOnTime->setTickInterval(10);
    tbInstrumentOnTime->setToolTip(txt("Instrument On Time"));
    general->addRow(txt("Min Supply Voltage"), MinSupplyVoltage);
    general->addRow(txt("Bulb Setting Time"), BulbSettingTime);
    general->addRow(txt("Languages"), Languages);
    general->addRow(txt("On Time"), tbInstrumentOnTime);
    return gbGeneral;
}

// Pass/fail limits of the two angles the set-up sends.
QGroupBox* TVelaLiteSetup::buildLimitsGroup()
{
    gbPassFailLimits = group("gbPassFailLimits", "Pass Fail Limits");
    auto* limits = new QFormLayout(gbPassFailLimits);
    // Each angle starts with limits of 0.0 to 100.0 and a difference of 10.0.
    HighLimit20Degree = edit("HighLimit20Degree", "100.0");
    LowLimit20Degree = edit("LowLimit20Degree", "0.0");
    Difference20Degree = edit("Difference20Degree", "10.0");
    HighLimit60Degree = edit("HighLimit60Degree", "100.0");
    LowLimit60Degree = edit("LowLimit60Degree", "0.0");
    Difference60Degree = edit("Difference60Degree", "10.0");
    limits->addRow(txt("20 \xb0 High Limit"), HighLimit20Degree);
    limits->addRow(txt("20 \xb0 Low Limit"), LowLimit20Degree);
    limits->addRow(txt("20 \xb0 Difference"), Difference20Degree);
    limits->addRow(txt("60 \xb0 High Limit"), HighLimit60Degree);
    limits->addRow(txt("60 \xb0 Low Limit"), LowLimit60Degree);
    limits->addRow(txt("60 \xb0 Difference"), Difference60Degree);
    return gbPassFailLimits;
}

// Diode pots, their voltages and the calibration.
QGroupBox* TVelaLiteSetup::buildPotsGroup()
{
    auto* gbPots = group("gbPots", "Diode Pots");
    auto* pots = new QFormLayout(gbPots);
    // Both diode bars start at `kPotDesign`, and the pot edits start with the text "63"; nothing
    // here links the bars to the edits.
    TBRefDiode = trackBar("TBRefDiode", kPotMin, kPotMax, 1, kPotDesign);
    TBSignalDiode = trackBar("TBSignalDiode", kPotMin, kPotMax, 1, kPotDesign);
    RefPot = edit("RefPot", "63");
    SignalPot = edit("SignalPot", "63");
    pots->addRow(txt("Ref Diode"), TBRefDiode);
    pots->addRow(txt("Ref Pot"), RefPot);
    pots->addRow(txt("Signal Diode"), TBSignalDiode);
    pots->addRow(txt("Signal Pot"), SignalPot);
    RefVolts = edit("RefVolts", "", true);
    SignalVolts = edit("SignalVolts", "", true);
    pots->addRow(txt("Ref Volts"), RefVolts);
    pots->addRow(txt("Signal Volts"), SignalVolts);
    btCalibrate = button("btCalibrate", "&Calibrate");
    // A tag of 0 means calibration is idle; `CalibrateClick` and `RunStateChanged` read and write
    // it.
    btCalibrate->setProperty("tag", 0);
    pots->addRow(btCalibrate);
    return gbPots;
}

// Live reading and the keys.
QGroupBox* TVelaLiteSetup::buildReadingGroup()
{
    auto* gbReading = group("gbReading", "Reading");
    auto* reading = new QFormLayout(gbReading);
    // The gloss field starts at "2000.0" and is read-only; `GlossText` returns whatever it holds.
    Gloss = edit("Gloss", "2000.0", true);
    Angle = edit("Angle", "", true);
    NoSamples = edit("NoSamples", "", true);
    reading->addRow(txt("Gloss"), Gloss);
    reading->addRow(txt("Angle"), Angle);
    reading->addRow(txt("No. Samples"), NoSamples);
    auto* keys = new QHBoxLayout;
    btReadKey = button("btReadKey", "Read &Key");
    btAngleKey = button("btAngleKey", "An&gle Key");
    keys->addWidget(btReadKey);
    keys->addWidget(btAngleKey);
    reading->addRow(keys);
    buildKeypad(reading);
    return gbReading;
}

// Service commands.
QGroupBox* TVelaLiteSetup::buildServiceGroup()
{
    auto* gbService = group("gbService", "Service");
    auto* service = new QGridLayout(gbService);
    SoakTest = button("SoakTest", "Soak &Test");
    ResetAll = button("ResetAll", "Reset &All");
    AngleSetup = button("AngleSetup", "Angle Set-&up");
    SwitchOff = button("SwitchOff", "Switch O&ff");
    ToggleAlwaysOn = button("ToggleAlwaysOn", "Always On / Auto Off");
    GainChange = button("GainChange", "&Gain Range");
    NoneStatsMode = button("NoneStatsMode", "Stats &Mode");
    EepromDump = button("EepromDump", "Eeprom Dump");
    // These labels sit beside the toggle buttons and name the state that each toggle is in.
    lbAlwaysOn = named(new QLabel(txt("Auto Off")), "lbAlwaysOn");
    lbGainRange = named(new QLabel(txt("Unity Gain")), "lbGainRange");
    lbStatsMode = named(new QLabel(txt("Stats Mode")), "lbStatsMode");
    EnableComsErrors = check("EnableComsErrors", "Enable Coms Errors", false);
    service->addWidget(ResetAll, 0, 0);
    service->addWidget(AngleSetup, 0, 1);
    service->addWidget(SwitchOff, 1, 0);
    service->addWidget(SoakTest, 1, 1);
    service->addWidget(ToggleAlwaysOn, 2, 0);
    service->addWidget(lbAlwaysOn, 2, 1);
    service->addWidget(GainChange, 3, 0);
    service->addWidget(lbGainRange, 3, 1);
    service->addWidget(NoneStatsMode, 4, 0);
    service->addWidget(lbStatsMode, 4, 1);
    service->addWidget(EnableComsErrors, 5, 0);
    service->addWidget(EepromDump, 5, 1);
    return gbService;
}

// Read Set-up and Set-up.
QHBoxLayout* TVelaLiteSetup::buildButtonRow()
{
    auto* buttons = new QHBoxLayout;
    ReadSetup = button("ReadSetup", "&Read Set-up");
    Setup = button("Setup", "&Set-up");
    // The stretch pushes Read Set-up and Set-up to the right edge.
    buttons->addStretch();
    buttons->addWidget(ReadSetup);
    buttons->addWidget(Setup);
    return buttons;
}

void TVelaLiteSetup::buildKeypad(QFormLayout* reading)
{
    // The instrument's four keys as pictures; each acts when pressed.
    const auto key = [](const char* name, const char* hint) {
        auto* b = named(new QToolButton, name);
        b->setToolTip(txt(hint));
        b->setAccessibleName(txt(hint));
        b->setMinimumSize(40, 32);
        return b;
    };
    UpArrow = key("UpArrow", "Up Key");
    // The up and down keys are drawn as arrows, while the read and angle keys carry translated
    // text.
    UpArrow->setArrowType(Qt::UpArrow);
    DownArrow = key("DownArrow", "Down Key");
    DownArrow->setArrowType(Qt::DownArrow);
    ReadButton = key("ReadButton", "Read Key");
    ReadButton->setText(txt("Read"));
    AngleButton = key("AngleButton", "Angle Key");
    AngleButton->setText(txt("Angle"));
    auto* row = new QHBoxLayout;
    for (QToolButton* b : {UpArrow, DownArrow, ReadButton, AngleButton})
        row->addWidget(b);
    row->addStretch();
    reading->addRow(txt("Keypad"), row);
}

void TVelaLiteSetup::buildLogging()
{
    auto* form = new QFormLayout(gbDataLogging);
    // Data Logging starts checked, which leaves the timer stopped until Battery or Gloss logging
    // is chosen.
    EnableDataLogging = named(new QRadioButton(txt("Enable Data Logging")), "EnableDataLogging");
    EnableBatteryLogging = named(new QRadioButton(txt("Enable Battery Logging")), "EnableBatteryLogging");
    rbEnableGlossLogging = named(new QRadioButton(txt("Enable Gloss Logging")), "rbEnableGlossLogging");
    EnableDataLogging->setChecked(true);
    for (QRadioButton* rb : {EnableDataLogging, EnableBatteryLogging, rbEnableGlossLogging})
        form->addRow(rb);
    // The interval is typed in whole seconds and starts at "1".
    TimerInterval = edit("TimerInterval", "1");
    BatteryVolts = edit("BatteryVolts", "", true);
    form->addRow(txt("Time Interval (s)"), TimerInterval);
    form->addRow(txt("Battery Volts"), BatteryVolts);
    lbLogStatus = named(new QLabel, "lbLogStatus");
    lbLogStatus->setWordWrap(true);
    lbLogStatus->setMinimumWidth(200);
    form->addRow(lbLogStatus);
    // The timer is owned by the window, so it is deleted with it. Its 100 ms interval is replaced
    // by `kLogStartIntervalMs` before any start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
}

void TVelaLiteSetup::buildMenus()
{
    // Only Exit sits under File; the other four actions sit directly on the menu bar.
    QMenu* file = menuBar()->addMenu(txt("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Configuration1 = named(menuBar()->addAction(txt("&Configuration")), "Configuration1");
    Programming1 = named(menuBar()->addAction(txt("&Programming")), "Programming1");
    Graph1 = named(menuBar()->addAction(txt("&Graph")), "Graph1");
    Results1 = named(menuBar()->addAction(txt("&Results")), "Results1");
    Exit1 = named(file->addAction(txt("E&xit")), "Exit1");
}

void TVelaLiteSetup::applyFactoryState()
{
    // Configuration and Programming are hidden outright, while Graph and Results stay visible but
    // greyed out.
    Configuration1->setVisible(false);
    Programming1->setVisible(false);
    Graph1->setEnabled(false);
    Results1->setEnabled(false);
    for (QRadioButton* rb : {RBSingle20Degree, RBSingle60Degree, RBSingle45Degree,
                             RBSingle45_0Degree, RBDualAngle, RBTripleAngle})
        rb->setEnabled(false);
    PassFailTestLimits->setEnabled(false);
    SetSerialNo->setEnabled(false);
    CBBrevantaInstrument->setEnabled(false);
    // The Brevanta box is also unchecked, so its hidden state always reads as clear.
    CBBrevantaInstrument->setChecked(false);
    CBBrevantaInstrument->setVisible(false);
    gbDataLogging->setVisible(false);
    SoakTest->setVisible(false);
    EepromDump->setVisible(false);
    Suffix->setVisible(false);
    // `setRowVisible` also hides the row's label. If the parent's layout is not a form layout, the
    // cast gives null and only the field stays hidden.
    if (auto* form = qobject_cast<QFormLayout*>(Suffix->parentWidget()->layout()))
        form->setRowVisible(Suffix, false);
    lbAlwaysOn->setVisible(false);
    // Each tag starts at 0, the state the buttons and labels read it as.
    lbGainRange->setProperty("tag", 0);
    lbStatsMode->setProperty("tag", 0);
    ReadSetup->setProperty("tag", 0);
    Setup->setProperty("tag", 0);
}

} // namespace vela::service
