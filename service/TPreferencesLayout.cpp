// The preferences dialog's controls and the texts it passes through the translation service.
#include "TPreferences.h"

#include "platform/DeviceMap.h"
#include "service/SetupValues.h"
#include "translation/Translator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace vela::service {
namespace {

// Captions and hints are plain byte literals read as Latin-1, so a byte above 0x7F, as in the
// angle captions, becomes the single character with that code instead of starting a UTF-8
// sequence.
QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

// Sets the object name that translateTexts later uses to find labels with findChild, and adds a
// tooltip only when a hint is given. It hands back the same pointer with its own type, so a widget
// can be built, named and stored in one expression.
template <class T>
T* named(T* widget, const char* name, const char* hint = nullptr)
{
    widget->setObjectName(latin1(name));
    if (hint)
        widget->setToolTip(latin1(hint));
    return widget;
}

// Every edit built here is held between 80 and 100 pixels wide; a caller that needs more, as the
// serial number edit does, raises the maximum afterwards. Read-only edits hold values the user
// cannot type, such as the firmware version.
QLineEdit* edit(const char* name, const char* text, const char* hint, bool readOnly = false)
{
    auto* e = named(new QLineEdit(latin1(text)), name, hint);
    e->setReadOnly(readOnly);
    e->setMinimumWidth(80);
    e->setMaximumWidth(100);
    return e;
}

// The buddy links the caption to its field, so a mnemonic in the caption moves focus to that field
// and assistive tools can read the caption as the field's name.
QLabel* label(const char* text, QWidget* buddy)
{
    auto* l = new QLabel(latin1(text));
    l->setBuddy(buddy);
    return l;
}

// Passes the widget's visible text back through TranslateText, trying button text, then label
// text, then group box title. Any other widget type falls through unchanged, and so does a null
// pointer from a failed findChild, because qobject_cast of null gives null. Text already
// translated is sent through again if this runs twice.
void translate(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(vela::TranslateText(b->text()));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(vela::TranslateText(l->text()));
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(vela::TranslateText(g->title()));
}

// Only the tooltip changes; visible text is left to translate.
void translateHint(QWidget* w)
{
    w->setToolTip(vela::TranslateText(w->toolTip()));
}

// Shared by the three target gloss edits and, unchanged, by the six limit edits built in
// buildLimitsGroup.
constexpr const char* kTargetHint = "Enter target gloss on calibration standard";

} // namespace

// Port buttons share one exclusive group whose ids equal the port number: Auto Detect is 0 and
// Com1 to Com8 are 1 to 8, so the checked id alone tells which port was chosen. Auto Detect spans
// both grid columns on row 0, and each port takes the row matching its number.
void TPreferences::buildPortGroup()
{
    gbCommunicationPort = named(new QGroupBox(latin1("Communication Port")), "gbCommunicationPort",
                                "Select communication port used to connect to instrument");
    auto* grid = new QGridLayout(gbCommunicationPort);
    m_ports = new QButtonGroup(this);
    AutoDetect = named(new QRadioButton(latin1("Auto Detect")), "AutoDetect",
                       "Auto Detect will attempt to find the Vela-DuzirIriz Instrument Remember "
                       "to have the instrument connected and on.");
    m_ports->addButton(AutoDetect, 0);
    grid->addWidget(AutoDetect, 0, 0, 1, 2);
    // Worked case for i = 2: the button is "Com3" with id 3 on grid row 3, and its device label is
    // named "lbCom3Device" in column 1.
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "Com" + QByteArray::number(i + 1);
        Com[size_t(i)] = named(new QRadioButton(latin1(name.constData())), name.constData());
        m_ports->addButton(Com[size_t(i)], i + 1);
        const QString device = platform::deviceForComPort(i + 1);
        // When the platform reports no device for the port, the label shows a dash so the column
        // stays filled.
        lbComDevice[size_t(i)] = named(new QLabel(device.isEmpty() ? latin1("-") : device),
                                       ("lb" + name + "Device").constData());
        lbComDevice[size_t(i)]->setAccessibleName(name + " device");
        lbComDevice[size_t(i)]->setStyleSheet(QStringLiteral("color: #555"));
        grid->addWidget(Com[size_t(i)], i + 1, 0);
        grid->addWidget(lbComDevice[size_t(i)], i + 1, 1);
    }
    cbHighSpeedComs = named(new QCheckBox(latin1("High Speed Coms")), "cbHighSpeedComs",
                            "Latest Glossmeters will allow faster communication speed. Please "
                            "refer the manual for the correct setting.");
    // Row 9 is the first free row under the eight port rows, and the box spans both columns.
    grid->addWidget(cbHighSpeedComs, 9, 0, 1, 2);
}

// Builds two independent boxes: software preferences, which holds one check box, and the
// instrument type choice.
void TPreferences::buildTypeGroup()
{
    gbSoftwarePreference = named(new QGroupBox(latin1("Software Preference")),
                                 "gbSoftwarePreference", "Your Software Preferences");
    auto* soft = new QVBoxLayout(gbSoftwarePreference);
    cbDoubleClickTagChange = named(new QCheckBox(latin1("Double Click Tag Change")),
                                   "cbDoubleClickTagChange", "Enable double click to change tag condition");
    soft->addWidget(cbDoubleClickTagChange);

    gbInstrumentType = named(new QGroupBox(latin1("Instrument Type")), "gbInstrumentType",
                             "Select the Instrument type you are connecting to");
    auto* types = new QVBoxLayout(gbInstrumentType);
    // Unlike the port group, buttons are added without ids, so the group hands out its own
    // negative ids and they carry no meaning here.
    m_types = new QButtonGroup(this);
    rbVelaGloss = named(new QRadioButton(latin1("Vela Gloss")), "rbVelaGloss");
    // The doubled ampersand shows one literal "&" rather than marking a mnemonic.
    rbVelaDuzirIriz = named(new QRadioButton(latin1("Vela Gloss Lite && Deda")), "rbVelaDuzirIriz");
    rbVelaCurve = named(new QRadioButton(latin1("Vela Curve")), "rbVelaCurve");
    rbVelaPac = named(new QRadioButton(latin1("Vela Pac")), "rbVelaPac");
    rbVelaCurveVerion3 = named(new QRadioButton(latin1("Vela Curve Verion3")), "rbVelaCurveVerion3");
    for (QRadioButton* rb : {rbVelaGloss, rbVelaDuzirIriz, rbVelaCurve, rbVelaPac, rbVelaCurveVerion3}) {
        m_types->addButton(rb);
        types->addWidget(rb);
    }
    // A fresh dialog starts with this type selected; because the group is exclusive, picking
    // another type unchecks it.
    rbVelaDuzirIriz->setChecked(true);
    lbAdditionalInstruments = named(new QLabel(latin1("Additional Instuments")), "lbAdditionalInstruments");
    // Built and laid out but hidden, so showing it later needs only setVisible.
    lbAdditionalInstruments->setVisible(false);
    types->addWidget(lbAdditionalInstruments);
}

// Laid out as a form: a check box row, three target rows, the read-only identity rows, on time,
// language, another check box, then the two action buttons.
void TPreferences::buildConfigurationGroup()
{
    gbInstrumentConfiguration =
        named(new QGroupBox(latin1("Instrument Configuration")), "gbInstrumentConfiguration",
              "Basic instrumentation configuration parameters for Vela-DuzirIriz");
    auto* form = new QFormLayout(gbInstrumentConfiguration);
    cbAutomaticCalibration = named(new QCheckBox(latin1("Automatic Calibration")), "cbAutomaticCalibration",
                                   "Enables Automatic Calibration for target gloss levels set");
    form->addRow(cbAutomaticCalibration);
    // Defaults are held as text, not numbers: 88.0 at 20 degrees and 93.0 at 60 and 85 degrees.
    SetupTargetGloss20 = edit("SetupTargetGloss20", "88.0", kTargetHint);
    SetupTargetGloss60 = edit("SetupTargetGloss60", "93.0", kTargetHint);
    SetupTargetGloss85 = edit("SetupTargetGloss85", "93.0", kTargetHint);
    lbTarget20 = named(label("20 \xb0 Gloss Standard", SetupTargetGloss20), "lbTarget20");
    lbTarget60 = named(label("60 \xb0 Gloss Standard", SetupTargetGloss60), "lbTarget60");
    lbTarget85 = named(label("85 \xb0 Gloss Standard", SetupTargetGloss85), "lbTarget85");
    form->addRow(lbTarget20, SetupTargetGloss20);
    form->addRow(lbTarget60, SetupTargetGloss60);
    form->addRow(lbTarget85, SetupTargetGloss85);
    FirmwareVer = edit("FirmwareVer", "", nullptr, true);
    SerialLabel = edit("SerialLabel", "", nullptr, true);
    // Raises the 100-pixel cap set by edit so a longer serial number fits.
    SerialLabel->setMaximumWidth(130);
    form->addRow(named(label("Firmware Version", FirmwareVer), "lbFirmwareVer"), FirmwareVer);
    form->addRow(named(label("Serial Number", SerialLabel), "lbSerialLabel"), SerialLabel);
    tbInstrumentOnTime = named(new QSlider(Qt::Horizontal), "tbInstrumentOnTime", "Instrument On Time");
    // The range comes from kOnTimeMin and kOnTimeMax; arrow keys move the slider by 3, and tick
    // marks fall every 10 units.
    tbInstrumentOnTime->setRange(kOnTimeMin, kOnTimeMax);
    tbInstrumentOnTime->setSingleStep(3);
    tbInstrumentOnTime->setTickInterval(10);
    tbInstrumentOnTime->setTickPosition(QSlider::TicksBelow);
    form->addRow(named(label("On Time", tbInstrumentOnTime), "lbOnTime"), tbInstrumentOnTime);
    Languages = named(new QComboBox, "Languages", "Select Instrument Language");
    // Items keep the order of kLanguageItems, so a combo index is a position in that list.
    for (const char* item : kLanguageItems)
        Languages->addItem(latin1(item));
    form->addRow(named(label("Languages", Languages), "lbLanguages"), Languages);
    cbReadontimeops = named(new QCheckBox(latin1("Read on time operation")), "cbReadontimeops",
                            "Enable 30second read time");
    form->addRow(cbReadontimeops);
    // Never shown: the refresh sets it from the set-up window, and it shows or hides the limits.
    PassFailTestLimits = named(new QCheckBox(latin1("Pass Fail Test Limits"), gbInstrumentConfiguration),
                               "PassFailTestLimits", "Enable Pass Fail Limits");
    // A child with no layout would otherwise be drawn at the group's top-left corner when the
    // group is shown.
    PassFailTestLimits->setVisible(false);
    auto* buttons = new QHBoxLayout;
    Setup = named(new QPushButton(latin1("&Set-up")), "Setup", "Sends new configuration to Vela-Gloss");
    ReadSetup = named(new QPushButton(latin1("&Read Set-up")), "ReadSetup",
                      "Reads the current set-up of Vela-DuzirIriz Connected");
    // Both actions start disabled; nothing in this method enables them.
    Setup->setEnabled(false);
    ReadSetup->setEnabled(false);
    // The dynamic "tag" property starts at 0, the same not-done mark the set-up window keeps on
    // its own Read Set-up button.
    ReadSetup->setProperty("tag", 0);
    buttons->addWidget(ReadSetup);
    buttons->addWidget(Setup);
    form->addRow(buttons);
}

// The six label-and-edit rows come from one table, so each edit's field, object name, default and
// caption stay in step.
void TPreferences::buildLimitsGroup()
{
    gbPassFailLimits = named(new QGroupBox(latin1("Pass Fail Limits")), "gbPassFailLimits",
                             "Pass Fail limits for each angle");
    auto* form = new QFormLayout(gbPassFailLimits);
    struct Row {
        // Points at the member that receives the new edit, letting one loop fill six different
        // fields.
        QLineEdit** edit;
        const char* name;
        const char* text;
        const char* caption;
    };
    // Order is 20 degree high, low and difference, then the same for 60 degrees; lbLimits[i] gets
    // the caption of row i, so lbLimits[4] is the 60 degree low limit.
    const Row rows[] = {
        {&HighLimit20Degree, "HighLimit20Degree", "100.0", "20 \xb0 High Limit"},
        {&LowLimit20Degree, "LowLimit20Degree", "0.0", "20 \xb0 Low Limit"},
        {&Difference20Degree, "Difference20Degree", "10.0", "20 \xb0 Difference"},
        {&HighLimit60Degree, "HighLimit60Degree", "100.0", "60 \xb0 High Limit"},
        {&LowLimit60Degree, "LowLimit60Degree", "0.0", "60 \xb0 Low Limit"},
        {&Difference60Degree, "Difference60Degree", "10.0", "60 \xb0 Difference"},
    };
    // The bound 6 must match both the table length and the size of lbLimits.
    for (size_t i = 0; i < 6; ++i) {
        *rows[i].edit = edit(rows[i].name, rows[i].text, kTargetHint);
        lbLimits[i] = label(rows[i].caption, *rows[i].edit);
        form->addRow(lbLimits[i], *rows[i].edit);
    }
    gbPassFailLimits->setVisible(false);
}

// The group builders run first because the layout below places the boxes they create. Column 0
// holds ports and software preferences, column 1 holds instrument type and limits, and column 2
// holds configuration. Row 1 holds the status line across columns 0 and 1, with Exit at the right
// of column 2.
void TPreferences::buildControls()
{
    buildPortGroup();
    buildTypeGroup();
    buildConfigurationGroup();
    buildLimitsGroup();
    Exit = named(new QToolButton, "Exit", "Exit");
    Exit->setText(latin1("Exit"));
    Exit->setAccessibleName(latin1("Exit"));
    // Passing this installs the grid as the dialog's own layout, which also makes the dialog the
    // parent of every widget added.
    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(gbCommunicationPort);
    left->addWidget(gbSoftwarePreference);
    // Stretches push the boxes to the top when the column is taller than its content.
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(gbInstrumentType);
    middle->addWidget(gbPassFailLimits);
    middle->addStretch();
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(gbInstrumentConfiguration, 0, 2);
    auto* status = new QHBoxLayout;
    lbStatus = named(new QLabel, "lbStatus");
    lbStatus->setFrameShape(QFrame::Panel);
    lbStatus->setFrameShadow(QFrame::Sunken);
    lbStatus->setWordWrap(true);
    ProgressBar1 = named(new QProgressBar, "ProgressBar1");
    // The bar works in percent from 0 and shows no text, so progress appears only as the filled
    // length.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumWidth(160);
    // Stretch factor 1 gives the status label every spare pixel, while the bar stays at most 160
    // wide.
    status->addWidget(lbStatus, 1);
    status->addWidget(ProgressBar1);
    grid->addLayout(status, 1, 0, 1, 2);
    grid->addWidget(Exit, 1, 2, Qt::AlignRight);
}

// Must run after buildControls: it dereferences the stored widgets and finds four labels by the
// object names set there. Visible texts go first and tooltips last, and the accessible names below
// copy captions that are already translated.
void TPreferences::translateTexts()
{
    setWindowTitle(vela::TranslateText(windowTitle()));
    // The bar has no text of its own, so its accessible name is set directly from the translated
    // word.
    ProgressBar1->setAccessibleName(vela::TranslateText(latin1("Status")));
    for (QWidget* w : std::initializer_list<QWidget*>{
             AutoDetect, cbHighSpeedComs, gbCommunicationPort, gbSoftwarePreference,
             gbInstrumentType, gbInstrumentConfiguration, gbPassFailLimits, lbTarget20, lbTarget60,
             findChild<QLabel*>(QStringLiteral("lbFirmwareVer")),
             findChild<QLabel*>(QStringLiteral("lbSerialLabel")),
             findChild<QLabel*>(QStringLiteral("lbOnTime")),
             findChild<QLabel*>(QStringLiteral("lbLanguages")), lbLimits[0], lbLimits[1],
             lbLimits[2], lbLimits[3], lbLimits[4], lbLimits[5], Setup, ReadSetup,
             cbAutomaticCalibration, cbReadontimeops, cbDoubleClickTagChange, rbVelaGloss,
             rbVelaDuzirIriz, rbVelaCurve, rbVelaPac, rbVelaCurveVerion3, lbAdditionalInstruments})
        translate(w);
    // The caption of Exit, the language items and the combo's name are met in German too.
    Exit->setText(vela::TranslateText(Exit->text()));
    // Copies the translated caption, so it must come after the line above.
    Exit->setAccessibleName(Exit->text());
    // Items are translated in place, so indices and the current selection do not move.
    for (int i = 0; i < Languages->count(); ++i)
        Languages->setItemText(i, vela::TranslateText(Languages->itemText(i)));
    // Runs after the label loop, so the combo's accessible name takes the already translated
    // caption; if the label is missing, the name stays as it was.
    if (auto* lb = findChild<QLabel*>(QStringLiteral("lbLanguages")))
        Languages->setAccessibleName(lb->text());
    // Tooltips are translated for the widgets that were built with a hint.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Exit, AutoDetect, cbHighSpeedComs, gbCommunicationPort, gbSoftwarePreference,
             gbInstrumentType, gbInstrumentConfiguration, gbPassFailLimits, SetupTargetGloss20,
             SetupTargetGloss60, SetupTargetGloss85, Setup, ReadSetup, cbAutomaticCalibration,
             cbReadontimeops, tbInstrumentOnTime, Languages, cbDoubleClickTagChange})
        translateHint(w);
}

} // namespace vela::service
