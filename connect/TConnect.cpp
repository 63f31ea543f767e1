/*
 * A dialog that shows a ConnectSession's view and passes button presses to it. The constructor
 * makes the host, builds and translates the controls, wires the handlers, places the window and
 * paints the first view. After that, each viewChanged repaints through refresh and closeWindow
 * hides the dialog. Connect and upload presses first copy the hidden Degree check boxes into the
 * session as the requested uploads. The free functions at the end reach the session through the
 * global Connect pointer and do nothing while it is null.
 */
#include "connect/TConnect.h"
#include "platform/WaitCursor.h"

#include "connect/ConnectTexts.h"
#include "connect/WindowConnectHost.h"
#include "link/InstrumentLink.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

vela::connect::TConnect* Connect = nullptr;

namespace vela::connect {
namespace {

// The settings section under which the window placement is saved and restored.
const QString kSection = QStringLiteral("Panel Connect");


// A caption translates the text of a button or label, or the title of a group box. A hint
// translates the tooltip of any widget.
void translate(QWidget* w, bool caption, bool hint)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && caption)
        b->setText(vela::TranslateText(b->text()));
    if (auto* l = qobject_cast<QLabel*>(w); l && caption)
        l->setText(vela::TranslateText(l->text()));
    if (auto* g = qobject_cast<QGroupBox*>(w); g && caption)
        g->setTitle(vela::TranslateText(g->title()));
    if (hint)
        w->setToolTip(vela::TranslateText(w->toolTip()));
}

} // namespace

// Without a link, the program-wide instrumentLink() is used. makeHost runs first because refresh,
// at the end, reads host().type().
TConnect::TConnect(QWidget* parent, link::InstrumentLink* link)
    : QDialog(parent), m_session(link ? *link : link::instrumentLink())
{
    makeHost();
    buildControls();
    translateTexts();
    connectHandlers();
    adjustSize();
    platform::centreOnScreen(this);
    platform::restorePlacement(this, kSection);
    refresh();
}

void TConnect::translateTexts()
{
    // These English tooltips are translated further down by translate with hint set.
    btConnect->setToolTip(QStringLiteral("Connect and download gloss results"));
    btExit->setToolTip(QStringLiteral("Exit"));
    ProgressBar1->setToolTip(QStringLiteral("Indicates connection progress"));
    gbVelaDuzirIrizSetup->setToolTip(QStringLiteral("Instrument set-up and  configuration data"));
    for (int s = 0; s < 3; ++s) {
        const QString hint = QStringLiteral("Check to have the results downloaded for Vela-DuzirIriz");
        btDegree[size_t(s)]->setToolTip(hint);
        Degree[size_t(s)]->setToolTip(hint);
        DeleteAll[size_t(s)]->setToolTip(QStringLiteral("Delete all Samples stored in the instrument."));
    }
    setWindowTitle(vela::TranslateText(windowTitle()));
    for (QWidget* w : {static_cast<QWidget*>(btConnect), static_cast<QWidget*>(lbStatus),
                       static_cast<QWidget*>(lbVelaGlossConnectMessage), static_cast<QWidget*>(lbAngle),
                       static_cast<QWidget*>(BacklightOn), static_cast<QWidget*>(SingleAngleInst),
                       static_cast<QWidget*>(lbLanguage), static_cast<QWidget*>(lbCalibrationMode),
                       static_cast<QWidget*>(lbSoakTestSamples), static_cast<QWidget*>(lbMinSupplyVoltage),
                       static_cast<QWidget*>(lbDualAngle), static_cast<QWidget*>(lbFirmwareVer),
                       static_cast<QWidget*>(lbSerialNumber)})
        translate(w, true, false);
    translate(gbVelaDuzirIrizSetup, true, true);
    translate(btConnect, false, true);
    translate(btExit, false, true);
    translate(ProgressBar1, false, true);
    for (size_t s = 0; s < 3; ++s) {
        translate(Degree[s], true, s < 2);
        translate(btDegree[s], true, true);
        translate(DeleteAll[s], true, true);
    }
    btExit->setAccessibleName(btExit->toolTip());
}

void TConnect::connectHandlers()
{
    connect(btConnect, &QToolButton::clicked, this, &TConnect::btConnectClick);
    connect(btExit, &QToolButton::clicked, this, &TConnect::btExitClick);
    connect(btDegree[0], &QPushButton::clicked, this, &TConnect::btDegree20Click);
    connect(btDegree[1], &QPushButton::clicked, this, &TConnect::btDegree60Click);
    connect(btDegree[2], &QPushButton::clicked, this, &TConnect::btDegree85Click);
    connect(DeleteAll[0], &QToolButton::clicked, this, &TConnect::DeleteAll20Click);
    connect(DeleteAll[1], &QToolButton::clicked, this, &TConnect::DeleteAll60Click);
    connect(DeleteAll[2], &QToolButton::clicked, this, &TConnect::DeleteAll85Click);
    // Every change to the session's view repaints the whole dialog.
    connect(&m_session, &ConnectSession::viewChanged, this, &TConnect::refresh);
    connect(&m_session, &ConnectSession::closeWindow, this, &TConnect::hide);
}

void TConnect::refresh()
{
    const ConnectView& v = m_session.view();
    // An empty status keeps the label's previous text; the backlight text below works the same
    // way.
    if (!v.status.isEmpty())
        lbStatus->setText(v.status);
    ProgressBar1->setValue(v.progress);
    // applyTypeVisibility, at the end, hides this group box again for a Vela-Gloss.
    gbVelaDuzirIrizSetup->setVisible(v.identityVisible && !velaGlossType());
    Angle->setText(v.angle);
    Language->setText(v.language);
    CalibrationMode->setText(v.calibrationMode);
    FirmwareVer->setText(v.firmware);
    SerialLabel->setText(v.serial.toUpper());
    MinSupplyVoltage->setText(v.minSupplyVoltage);
    SoakTestSamples->setText(v.soakTestSamples);
    if (!v.backlight.isEmpty())
        BacklightOn->setText(v.backlight);
    lbDualAngle->setText(v.modelLabel);
    for (size_t s = 0; s < 3; ++s) {
        btDegree[s]->setText(v.uploadCaption[s]);
        btDegree[s]->setEnabled(v.uploadEnabled[s]);
        DeleteAll[s]->setText(v.deleteCaption[s]);
        // A delete button without a caption uses its tooltip as its accessible name.
        DeleteAll[s]->setAccessibleName(v.deleteCaption[s].isEmpty() ? DeleteAll[s]->toolTip()
                                                                      : v.deleteCaption[s]);
        DeleteAll[s]->setEnabled(v.deleteEnabled[s]);
    }
    applyTypeVisibility();
}

bool TConnect::velaGlossType() const
{
    return m_session.host().type() == InstrumentType::VelaGloss;
}

void TConnect::applyTypeVisibility()
{
    const bool gloss = velaGlossType();
    for (size_t s = 0; s < 3; ++s) {
        // The Degree check boxes are always hidden; they are read only as the requested uploads.
        // The 20° delete button shows only when the view allows it.
        Degree[s]->setVisible(false);
        Bevel[s]->setVisible(!gloss);
        btDegree[s]->setVisible(!gloss);
        DeleteAll[s]->setVisible(!gloss && (s != 0 || m_session.view().delete20Visible));
    }
    lbVelaGlossConnectMessage->setVisible(gloss);
    if (gloss)
        gbVelaDuzirIrizSetup->setVisible(false);
}

void TConnect::setServiceFieldsVisible(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(SingleAngleInst), static_cast<QWidget*>(lbSoakTestSamples),
                       static_cast<QWidget*>(lbMinSupplyVoltage), static_cast<QWidget*>(SoakTestSamples),
                       static_cast<QWidget*>(MinSupplyVoltage)})
        w->setVisible(visible);
}

bool TConnect::ShowConnect(const QString& programDirectory, int serviceFlag)
{
    // Preferences are bound on the first call only.
    if (!m_preferencesBound)
        bindPreferences();
    m_session.setProgramDirectory(programDirectory);
    // The status is reset and the check boxes enabled only when the window was hidden; a window
    // that is already open keeps its status.
    if (!isVisible()) {
        showNormal();
        m_session.ShowStatus(text::kMakeSure);
        for (QCheckBox* c : Degree)
            c->setEnabled(true);
    }
    show();
    raise();
    activateWindow();
    // Service flag 0 shows the service fields and sets the height to 600. Any other value hides
    // the fields and keeps the size.
    if (serviceFlag == 0)
        resize(width(), 600);
    setServiceFieldsVisible(serviceFlag == 0);
    refresh();
    return true;
}

bool TConnect::highSpeed() const
{
    return m_session.host().highSpeed();
}

bool TConnect::ConnectInstrument(bool highSpeed, int angle)
{
    m_session.setRequestedChecks({Degree[0]->isChecked(), Degree[1]->isChecked(), Degree[2]->isChecked()});
    return m_session.ConnectInstrument(highSpeed, angle);
}

void TConnect::btConnectClick()
{
    platform::WaitCursor wait;
    // Disabled during the blocking connect so that a second click cannot start another. A failed
    // connect clears the shown identity.
    btConnect->setEnabled(false);
    if (!ConnectInstrument(highSpeed(), 0))
        m_session.ClearIdentity();
    btConnect->setEnabled(true);
}

void TConnect::btExitClick()
{
    QApplication::restoreOverrideCursor();
    hide();
}

void TConnect::upload(int angle)
{
    platform::WaitCursor wait;
    m_session.setRequestedChecks({Degree[0]->isChecked(), Degree[1]->isChecked(), Degree[2]->isChecked()});
    m_session.UploadClick(highSpeed(), angle);
}

void TConnect::btDegree20Click() { upload(20); }
void TConnect::btDegree60Click() { upload(60); }
void TConnect::btDegree85Click() { upload(85); }

void TConnect::deleteSlot(int slot)
{
    platform::WaitCursor wait;
    m_session.DeleteSamples(slot);
}

void TConnect::DeleteAll20Click() { deleteSlot(0); }
void TConnect::DeleteAll60Click() { deleteSlot(1); }
void TConnect::DeleteAll85Click() { deleteSlot(2); }

void TConnect::Timer1Timer()
{
    m_session.ConnectionTimerFired();
}

void TConnect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    applyTypeVisibility();
}

void TConnect::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The placement is saved each time the visible window loses activation.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        platform::savePlacement(this, kSection);
}

bool InstrumentConnected()
{
    // Reports not connected while no Connect dialog exists.
    return ::Connect && ::Connect->session().InstrumentConnected();
}

void SwitchOff()
{
    if (::Connect)
        ::Connect->session().SwitchOff();
}

void CalDate()
{
    if (::Connect)
        ::Connect->session().SetCalibrationDate();
}

} // namespace vela::connect
