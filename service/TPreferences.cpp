// The preferences dialog: stored choices, port and type rules, the Read Set-up and Set-up flows.
#include "TPreferences.h"

#include "TVelaLiteSetup.h"
#include "link/FloatFormat.h"
#include "link/InstrumentLink.h"
#include "platform/PrivateProfile.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

// The program-wide dialog pointer declared in the header; it starts null, and nothing in this file
// assigns it.
vela::service::TPreferences* Preferences = nullptr;

namespace vela::service {
namespace {

// One settings section holds both the window placement and every stored choice that readSettings
// and writeSettings handle.
const QString kSection = QStringLiteral("Panel Preferences");
// The constructor moves the dialog here before readSettings calls restorePlacement.
constexpr QPoint kDesignPosition(237, 222);   // Left, Top

// Hides or shows the field's whole form row, label included. This only works when the field's
// parent widget is laid out by a QFormLayout; with any other layout the call does nothing.
void setRowVisible(QWidget* field, bool visible)
{
    if (auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout()))
        form->setRowVisible(field, visible);
}

} // namespace

// Controls must exist before connectHandlers binds them and before readSettings reads them. m_port
// is reset to 0 so that a missing "Port" key reads back as 0 (auto-detect).
TPreferences::TPreferences(QWidget* parent, TVelaLiteSetup* setup) : QDialog(parent), m_setup(setup)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    buildControls();
    connectHandlers();
    m_port = 0;
    move(kDesignPosition);
    readSettings();
    translateTexts();
}

TPreferences::~TPreferences()
{
    writeSettings();
}

TVelaLiteSetup* TPreferences::setupWindow() const
{
    return m_setup ? m_setup : VelaLiteSetup;
}

void TPreferences::connectHandlers()
{
    connect(m_ports, &QButtonGroup::buttonClicked, this, &TPreferences::Com1Click);
    connect(m_types, &QButtonGroup::buttonClicked, this, &TPreferences::rbVelaDuzirIrizClick);
    connect(ReadSetup, &QPushButton::clicked, this, &TPreferences::ReadSetupClick);
    connect(Setup, &QPushButton::clicked, this, &TPreferences::SetupClick);
    connect(tbInstrumentOnTime, &QSlider::valueChanged, this, &TPreferences::tbInstrumentOnTimeChange);
    // The box is never visible: it changes through the refresh, which shows or hides the group.
    connect(PassFailTestLimits, &QCheckBox::toggled, this, &TPreferences::PassFailTestLimitsClick);
    connect(Exit, &QToolButton::clicked, this, &TPreferences::ExitClick);
}

// ---- Settings --------------------------------------------------------------------------------

void TPreferences::readSettings()
{
    platform::restorePlacement(this, kSection);
    const platform::PrivateProfile ini = platform::settingsFile();
    m_port = ini.readInteger(kSection, QStringLiteral("Port"), m_port);
    // Each stored type falls back to the button's current state and goes through setTypeChecked,
    // so the type group's rules run. When several keys are true, the last true key read stays
    // checked; for example, Lite and Curve Version 3 both true leaves Curve Version 3 checked.
    const auto type = [&](const char* key, QRadioButton* button) {
        setTypeChecked(button, ini.readBool(kSection, QString::fromLatin1(key), button->isChecked()));
    };
    type("Vela Gloss Lite Enabled", rbVelaDuzirIriz);
    type("Vela Gloss Enabled", rbVelaGloss);
    type("Vela Pac Enabled", rbVelaPac);
    type("Vela Curve Enabled", rbVelaCurve);
    cbDoubleClickTagChange->setChecked(ini.readBool(kSection, QStringLiteral("Double Click Tag Change"),
                                                    cbDoubleClickTagChange->isChecked()));
    cbHighSpeedComs->setChecked(ini.readBool(kSection, QStringLiteral("High Speed Comms"),
                                             cbHighSpeedComs->isChecked()));
    type("Vela Curve Version 3", rbVelaCurveVerion3);
}

void TPreferences::writeSettings() const
{
    platform::savePlacement(this, kSection);
    platform::PrivateProfile ini = platform::settingsFile();
    ini.writeInteger(kSection, QStringLiteral("Port"), m_port);
    ini.writeBool(kSection, QStringLiteral("Vela Gloss Lite Enabled"), rbVelaDuzirIriz->isChecked());
    ini.writeBool(kSection, QStringLiteral("Vela Gloss Enabled"), rbVelaGloss->isChecked());
    ini.writeBool(kSection, QStringLiteral("Vela Pac Enabled"), rbVelaPac->isChecked());
    ini.writeBool(kSection, QStringLiteral("Vela Curve Enabled"), rbVelaCurve->isChecked());
    ini.writeBool(kSection, QStringLiteral("Double Click Tag Change"), cbDoubleClickTagChange->isChecked());
    ini.writeBool(kSection, QStringLiteral("High Speed Comms"), cbHighSpeedComs->isChecked());
    ini.writeBool(kSection, QStringLiteral("Vela Curve Version 3"), rbVelaCurveVerion3->isChecked());
}

// ---- Port and type rules ----------------------------------------------------------------------

void TPreferences::setTypeChecked(QRadioButton* button, bool checked)
{
    // Returning early on no change avoids rerunning rbVelaDuzirIrizClick.
    if (button->isChecked() == checked)
        return;
    if (checked) {
        // In the exclusive group, checking this button unchecks the rest. rbVelaDuzirIrizClick is
        // called directly because buttonClicked only fires on user clicks.
        button->setChecked(true);
        rbVelaDuzirIrizClick();
        return;
    }
    // One group where no button may be checked: lift the exclusivity to clear one.
    m_types->setExclusive(false);
    button->setChecked(false);
    // Exclusivity is restored at once so that later checks still clear the other buttons, even
    // though the group may now have nothing checked.
    m_types->setExclusive(true);
}

// AutoDetect gives 0, otherwise the checked Com button gives its index plus one; for example,
// Com[2] checked gives port 3. With no button checked, m_port keeps its value.
void TPreferences::Com1Click()
{
    if (AutoDetect->isChecked())
        m_port = 0;
    for (int i = 0; i < 8; ++i)
        if (Com[size_t(i)]->isChecked())
            m_port = i + 1;
}

void TPreferences::checkPortButton(int port)
{
    // A port outside 1..8 selects AutoDetect, and Com1Click then stores 0; for example, 12 from
    // the settings file becomes 0.
    QRadioButton* button = port >= 1 && port <= 8 ? Com[size_t(port - 1)] : AutoDetect;
    button->setChecked(true);
    Com1Click();
}

void TPreferences::rbVelaDuzirIrizClick()
{
    // Command-protocol types (Lite & Deda, Curve Version 3) show the configuration group and
    // AutoDetect. The pass/fail group follows the PassFailTestLimits box.
    if (commandProtocolType()) {
        gbInstrumentConfiguration->setVisible(true);
        AutoDetect->setVisible(true);
        gbPassFailLimits->setVisible(PassFailTestLimits->isChecked());
        return;
    }
    // Other types cannot auto-detect. A chosen AutoDetect becomes Com1 (port 1) before it is
    // hidden, and both configuration groups are hidden.
    if (AutoDetect->isChecked()) {
        Com[0]->setChecked(true);
        Com1Click();
    }
    AutoDetect->setVisible(false);
    gbInstrumentConfiguration->setVisible(false);
    gbPassFailLimits->setVisible(false);
}

void TPreferences::tbInstrumentOnTimeChange()
{
    // The tooltip is the slider value formatted with the "####" pattern, followed by the
    // translated " seconds".
    tbInstrumentOnTime->setToolTip(link::FormatFloat(QStringLiteral("####"), tbInstrumentOnTime->value()) +
                                   vela::TranslateText(QStringLiteral(" seconds")));
}

void TPreferences::PassFailTestLimitsClick()
{
    gbPassFailLimits->setVisible(PassFailTestLimits->isChecked());
}

void TPreferences::ExitClick()
{
    // Each restoreOverrideCursor pops only one stacked cursor, so the loop runs until none are
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    hide();
}

// ---- Show and refresh ---------------------------------------------------------------------------

void TPreferences::ShowPreferences()
{
    // A minimized dialog is restored first so that raise and activateWindow act on a visible
    // window.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TPreferences::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show refreshes ports and configuration from the current state of the set-up window.
    Refresh();
}

void TPreferences::copyFromSetup(TVelaLiteSetup& s)
{
    // Copies the set-up window's controls into the dialog's short form. The 20-degree target is
    // copied only for models that have that angle, and the 85- and 20-degree rows are shown
    // according to the model.
    cbAutomaticCalibration->setChecked(s.AutoCalibration->isChecked());
    cbReadontimeops->setChecked(s.cbReadontimeops->isChecked());
    SetupTargetGloss60->setText(s.SetupTargetGloss60->text());
    SetupTargetGloss85->setText(s.SetupTargetGloss85->text());
    FirmwareVer->setText(s.FirmwareVer->text());
    SerialLabel->setText(s.SerialLabel->text().toUpper());
    tbInstrumentOnTime->setValue(s.tbInstrumentOnTime->value());
    PassFailTestLimits->setChecked(s.PassFailTestLimits->isChecked());
    Languages->setCurrentIndex(s.Languages->currentIndex());
    const SetupModel model = s.values().model;
    setRowVisible(SetupTargetGloss85, has85Degree(model));
    setRowVisible(SetupTargetGloss20, has20Degree(model));
    if (has20Degree(model))
        SetupTargetGloss20->setText(s.SetupTargetGloss20->text());
    // Both limitEdits arrays list the edits in the same order, and this positional copy depends on
    // it.
    const std::array<QLineEdit*, 6> from = s.limitEdits();
    const std::array<QLineEdit*, 6> to = limitEdits();
    for (size_t i = 0; i < to.size(); ++i)
        to[i]->setText(from[i]->text());
    // A completed read is the only path here, so both buttons become usable.
    Setup->setEnabled(true);
    ReadSetup->setEnabled(true);
}

void TPreferences::showLimitRows()
{
    TVelaLiteSetup* s = setupWindow();
    // With no set-up window, the Dual model decides which limit rows are visible.
    const SetupModel model = s ? s->values().model : SetupModel::Dual;
    for (QLineEdit* e : {HighLimit20Degree, LowLimit20Degree, Difference20Degree})
        setRowVisible(e, has20Degree(model));
    for (QLineEdit* e : {HighLimit60Degree, LowLimit60Degree, Difference60Degree})
        setRowVisible(e, has60Degree(model));
}

void TPreferences::Refresh()
{
    // checkPortButton also normalises m_port.
    checkPortButton(m_port);
    TVelaLiteSetup* s = setupWindow();
    // Only a nonzero read mark copies the set-up window's values; otherwise the dialog keeps its
    // own texts.
    if (s && s->readDoneMark() != 0)
        copyFromSetup(*s);
    showLimitRows();
}

// ---- Read Set-up and Set-up -----------------------------------------------------------------------

int TPreferences::readFlag() const
{
    // The flag lives in ReadSetup's dynamic "tag" property; before any set, toInt yields 0.
    return ReadSetup->property("tag").toInt();
}

void TPreferences::setReadFlag(int flag)
{
    ReadSetup->setProperty("tag", flag);
}

void TPreferences::setSetupButtonsEnabled(bool enabled)
{
    Setup->setEnabled(enabled);
    ReadSetup->setEnabled(enabled);
}

std::array<QLineEdit*, 6> TPreferences::limitEdits() const
{
    return {HighLimit20Degree, LowLimit20Degree, Difference20Degree,
            HighLimit60Degree, LowLimit60Degree, Difference60Degree};
}

int TPreferences::onTimePosition() const
{
    return tbInstrumentOnTime->value();
}

bool TPreferences::highSpeedComs() const { return cbHighSpeedComs->isChecked(); }
bool TPreferences::velaGloss() const { return rbVelaGloss->isChecked(); }
bool TPreferences::velaCurve() const { return rbVelaCurve->isChecked(); }
bool TPreferences::velaPac() const { return rbVelaPac->isChecked(); }
bool TPreferences::velaDuzirIriz() const { return rbVelaDuzirIriz->isChecked(); }
bool TPreferences::velaCurveVersion3() const { return rbVelaCurveVerion3->isChecked(); }
bool TPreferences::doubleClickTagChange() const { return cbDoubleClickTagChange->isChecked(); }

bool TPreferences::commandProtocolType() const
{
    return rbVelaDuzirIriz->isChecked() || rbVelaCurveVerion3->isChecked();
}

void TPreferences::ReadSetupClick()
{
    // An expired connection makes the button do nothing.
    if (!expired())
        ReadInstrumentSetup();
}

void TPreferences::ReadInstrumentSetup()
{
    TVelaLiteSetup* s = setupWindow();
    // The flag is cleared first, so a skipped or failed read leaves it at 0.
    setReadFlag(0);
    if (!s)
        return;
    // The instrument answers this guard while its memory must not be read.
    if (s->core().Link().MemoryBusy())
        return;
    setSetupButtonsEnabled(false);
    setReadFlag(0);
    beginProgress(*s, InstrumentSetup::kReadExchanges, "Reading Set-up. Please Wait!");
    s->ReadSetupClick();
    endProgress(s->readDoneMark() != 0, "Set-up read completed.", "Vela-DuzirIriz set-up read failure.");
    // The flag takes the set-up window's read mark. Setup is enabled only after a successful read,
    // so a write needs a read first.
    setReadFlag(s->readDoneMark());
    Refresh();
    Setup->setEnabled(s->readDoneMark() != 0);
    ReadSetup->setEnabled(true);
    restartTimer();
}

void TPreferences::SetupClick()
{
    TVelaLiteSetup* s = setupWindow();
    // The dialog's fields are pushed into the set-up window's controls, and then the window's own
    // Set-up runs on them.
    if (expired() || !s)
        return;
    setSetupButtonsEnabled(false);
    s->AutoCalibration->setChecked(cbAutomaticCalibration->isChecked());
    s->cbReadontimeops->setChecked(cbReadontimeops->isChecked());
    s->PassFailTestLimits->setChecked(PassFailTestLimits->isChecked());
    s->SetupTargetGloss20->setText(SetupTargetGloss20->text());
    s->SetupTargetGloss60->setText(SetupTargetGloss60->text());
    s->SetupTargetGloss85->setText(SetupTargetGloss85->text());
    const std::array<QLineEdit*, 6> from = limitEdits();
    const std::array<QLineEdit*, 6> to = s->limitEdits();
    for (size_t i = 0; i < to.size(); ++i)
        to[i]->setText(from[i]->text());
    s->tbInstrumentOnTime->setValue(tbInstrumentOnTime->value());
    s->Languages->setCurrentIndex(Languages->currentIndex());
    beginProgress(*s, InstrumentSetup::kWriteExchanges, "Writing Set-up. Please Wait!");
    s->SetupClick();
    endProgress(s->setupCompleted(), "Set-up completed.", "Vela-Gloss not set-up.");
    setSetupButtonsEnabled(true);
    restartTimer();
}

void TPreferences::beginProgress(TVelaLiteSetup& setup, int expectedExchanges, const char* status)
{
    // Any earlier progress connection is dropped first so that a stale handler cannot also count.
    // Each link exchange raises the bar, capped at 99; for example, with 40 expected, 20 exchanges
    // show 50 and 45 exchanges show 99.
    m_exchanges = 0;
    lbStatus->setText(vela::TranslateText(QString::fromLatin1(status)));
    ProgressBar1->setValue(0);
    disconnect(m_progress);
    m_progress = connect(&setup.core().Link(), &link::InstrumentLink::exchanged, this,
                         [this, expectedExchanges] {
                             ++m_exchanges;
                             // The end is shown by the result, not by the count.
                             ProgressBar1->setValue(std::min(99, m_exchanges * 100 / expectedExchanges));
                         });
}

void TPreferences::endProgress(bool ok, const char* success, const char* failure)
{
    // Counting stops here, and the bar ends at 100 on success or 0 on failure.
    disconnect(m_progress);
    lbStatus->setText(vela::TranslateText(QString::fromLatin1(ok ? success : failure)));
    ProgressBar1->setValue(ok ? 100 : 0);
}

} // namespace vela::service
