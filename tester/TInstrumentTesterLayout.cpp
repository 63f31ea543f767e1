// The tester window's controls.
#include "TInstrumentTester.h"

#include "translation/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vela::tester {
namespace {

// Every caption passes through the translation service, read as Latin-1.
QString txt(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

// Object names are set to the system's control names, so code that looks widgets up by name finds
// them.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const char* name, const char* caption)
{
    return named(new QPushButton(txt(caption)), name);
}

QLineEdit* edit(const char* name, bool readOnly)
{
    auto* e = named(new QLineEdit, name);
    e->setReadOnly(readOnly);
    return e;
}

// The buddy lets the label's mnemonic move focus to its field.
QLabel* labelFor(const char* caption, QWidget* buddy)
{
    auto* l = new QLabel(txt(caption));
    l->setBuddy(buddy);
    return l;
}

} // namespace

void TInstrumentTester::buildControls()
{
    // Widgets are created without parents; adding them to layouts under central, which becomes
    // this window's central widget, gives them their owner.
    auto* central = new QWidget(this);
    auto* top = new QVBoxLayout(central);

    // Instrument: connect, serial number, type and standard.
    auto* gbInstrument = named(new QGroupBox(txt("Instrument")), "gbInstrument");
    auto* inst = new QGridLayout(gbInstrument);
    btFastConnect = button("btFastConnect", "&Connect");
    SerialNumber = edit("SerialNumber", true);
    cbInstrumentType = named(new QComboBox, "cbInstrumentType");
    // Editable, so a type not in the list can be typed; its current text is what
    // SetInstrumentTypeClick sends.
    cbInstrumentType->setEditable(true);
    cbInstrumentType->setMinimumWidth(200);
    btSetInstrumentType = button("btSetInstrumentType", "&Set Instrument Type");
    // Disabled until a type list has been loaded.
    btSetInstrumentType->setEnabled(false);
    cbCalibrationStandard = named(new QComboBox, "cbCalibrationStandard");
    cbCalibrationStandard->setMinimumWidth(200);
    // Kept for the record but never shown: a child of the group so the window owns it.
    InstrumentStatus = edit("InstrumentStatus", true);
    InstrumentStatus->setParent(gbInstrument);
    InstrumentStatus->setVisible(false);
    inst->addWidget(btFastConnect, 0, 0);
    inst->addWidget(labelFor("Serial Number", SerialNumber), 0, 1);
    inst->addWidget(SerialNumber, 0, 2);
    inst->addWidget(labelFor("Instrument Type", cbInstrumentType), 1, 1);
    inst->addWidget(cbInstrumentType, 1, 2);
    inst->addWidget(btSetInstrumentType, 1, 0);
    inst->addWidget(labelFor("Calibration Standard", cbCalibrationStandard), 2, 1);
    inst->addWidget(cbCalibrationStandard, 2, 2);
    top->addWidget(gbInstrument);

    // The tests: a button, a progress bar and a status label each.
    gbInstrumentTests = named(new QGroupBox(txt("Instrument Tests")), "gbInstrumentTests");
    auto* tests = new QGridLayout(gbInstrumentTests);
    // Row i fills progress[i] and passFail[i], which are indexed by TestId, so this order must
    // match TestId's order.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* bar;
        const char* label;
    } rows[kTestCount] = {
        {&btPotSetup, "btPotSetup", "Pot Set-up", "pbPotSetup", "lbPotSetupPassFail"},
        {&btMultiRead, "btMultiRead", "Multi Read", "pbMultiRead", "lbMultiReadPassFail"},
        {&btContinuousRead, "btContinuousRead", "Continuous Read", "pbContinuousRead", "lbContinuousReadPassFail"},
        {&btMirrorCorrection, "btMirrorCorrection", "Mirror Correction", "pbMirrorCorrection", "lbMirrorCorrectionPassFail"},
        {&btLinearity, "btLinearity", "Linearity", "pbLinearity", "lbLinearityPassFail"},
    };
    for (int i = 0; i < kTestCount; ++i) {
        *rows[i].button = button(rows[i].name, rows[i].caption);
        progress[size_t(i)] = named(new QProgressBar, rows[i].bar);
        progress[size_t(i)]->setRange(0, 100);
        progress[size_t(i)]->setValue(0);
        progress[size_t(i)]->setAccessibleName(txt(rows[i].caption));
        // Each status label starts with the translated kNotCompleted text until the session
        // reports a status.
        passFail[size_t(i)] = named(new QLabel(txt(kNotCompleted)), rows[i].label);
        passFail[size_t(i)]->setMinimumWidth(190);
        tests->addWidget(*rows[i].button, i, 0);
        tests->addWidget(progress[size_t(i)], i, 1);
        tests->addWidget(passFail[size_t(i)], i, 2);
    }
    cbRecal = named(new QCheckBox(txt("Re-calibrate before linearity test")), "cbRecal");
    cbRecal->setChecked(true);
    btCleanInstrument = button("btCleanInstrument", "Clean Instrument");
    btSwitchOff = button("btSwitchOff", "Switch Off");
    // The checkbox sits in the row after the last test and spans the bar and label columns.
    tests->addWidget(cbRecal, kTestCount, 1, 1, 2);
    auto* extra = new QHBoxLayout;
    extra->addWidget(btCleanInstrument);
    extra->addWidget(btSwitchOff);
    extra->addStretch();
    // Clean and Switch Off take the next row across all three columns, with a stretch keeping them
    // left.
    tests->addLayout(extra, kTestCount + 1, 0, 1, 3);
    top->addWidget(gbInstrumentTests);

    auto* run = new QHBoxLayout;
    btTestAll = button("btTestAll", "Test All");
    btCancelTest = button("btCancelTest", "Cancel Test");
    run->addWidget(btTestAll);
    run->addWidget(btCancelTest);
    run->addStretch();
    top->addLayout(run);

    // Final set-up: the targets the instrument was set to, the standard and the date.
    gbFinalSetup = named(new QGroupBox(txt("Final Set-up")), "gbFinalSetup");
    auto* fin = new QFormLayout(gbFinalSetup);
    FinalTarget20 = edit("FinalTarget20", true);
    FinalTarget60 = edit("FinalTarget60", true);
    FinalTarget85 = edit("FinalTarget85", true);
    // The only editable field in final set-up; its text is pushed to the session on every change.
    StandardSerialNumber = edit("StandardSerialNumber", false);
    CalibrationDate = edit("CalibrationDate", true);
    fin->addRow(labelFor("20 \xb0 Gloss Standard", FinalTarget20), FinalTarget20);
    fin->addRow(labelFor("60 \xb0 Gloss Standard", FinalTarget60), FinalTarget60);
    fin->addRow(labelFor("85 \xb0 Gloss Standard", FinalTarget85), FinalTarget85);
    fin->addRow(labelFor("Standard Serial Number", StandardSerialNumber), StandardSerialNumber);
    fin->addRow(labelFor("Calibration Date", CalibrationDate), CalibrationDate);
    btSetCalDate = button("btSetCalDate", "Set Calibration Date");
    fin->addRow(btSetCalDate);
    top->addWidget(gbFinalSetup);

    auto* folder = new QHBoxLayout;
    btSetTesterFolderPath = button("btSetTesterFolderPath", "Set Tester Folder Path");
    lbTestDataPath = named(new QLabel, "lbTestDataPath");
    // Selectable so the path can be copied.
    lbTestDataPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->addWidget(btSetTesterFolderPath);
    // A stretch factor of 1 gives the path label all of the spare width.
    folder->addWidget(lbTestDataPath, 1);
    top->addLayout(folder);
    setCentralWidget(central);
}

} // namespace vela::tester
