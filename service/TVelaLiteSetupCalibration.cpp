// The set-up window's "&Calibrate" button and the primitives it lends to the pot routines and
// the production tester.
#include "TVelaLiteSetup.h"

#include "link/FloatFormat.h"
#include "link/InstrumentLink.h"
#include "platform/Dialogs.h"
#include "service/SetupWindowPrimitives.h"
#include "translation/Translator.h"

#include <QLineEdit>
#include <QPushButton>

namespace vela::service {

// Forwards each primitive that the pot routines and the production tester need to the set-up
// window `m_window`. Link commands go through `core().Link()`. Readings, key presses, gain changes
// and pot levels go to window methods, and voltages go to read-only edits. `Tell` translates a
// message and shows it in an OK-only message box. The Calibrate button's "tag" property holds the
// run state: `RunStateChanged` writes it, and `CalibrateClick` reads it to decide whether a press
// starts a calibration or cancels the one running.
bool SetupWindowPrimitives::SendCommand(const char* mnemonic, qint32 value, quint32* reply)
{
    return m_window.core().Link().SendCommand(mnemonic, value, reply);
}

bool SetupWindowPrimitives::TakeReading(bool releaseKey) { return m_window.TakeReading(releaseKey); }
void SetupWindowPrimitives::PressAngleKey() { m_window.PressAngleKey(); }
void SetupWindowPrimitives::GainChangeClick() { m_window.GainChangeClick(); }
int SetupWindowPrimitives::GainTag() const { return m_window.gainTag(); }
void SetupWindowPrimitives::SetRefPot(int level) { m_window.SetRefPot(level); }
void SetupWindowPrimitives::SetSignalPot(int level) { m_window.SetSignalPot(level); }
QString SetupWindowPrimitives::GlossText() const { return m_window.Gloss->text(); }
SetupValues SetupWindowPrimitives::Values() const { return m_window.values(); }
void SetupWindowPrimitives::ShowValues(const SetupValues& values) { m_window.showValues(values); }
void SetupWindowPrimitives::ResetAll() { m_window.ResetAllClick(); }
void SetupWindowPrimitives::SwitchOff() { m_window.SwitchOffClick(); }

bool SetupWindowPrimitives::WriteSetup()
{
    // `setupCompleted` is read after `SetupClick` returns, so the result reflects this write.
    m_window.SetupClick();
    return m_window.setupCompleted();
}

bool SetupWindowPrimitives::WriteSerialNumber()
{
    m_window.SetSerialNoClick();
    // Returns true whatever the click did.
    return true;
}

// The reference flag picks the edit; the value is written with the pattern "0.0000", four decimal
// places.
void SetupWindowPrimitives::ShowVolts(bool reference, double volts)
{
    (reference ? m_window.RefVolts : m_window.SignalVolts)->setText(link::FormatFloat(QStringLiteral("0.0000"), volts));
}

void SetupWindowPrimitives::Tell(const SetupMessage& message)
{
    const SetupMessage shown = translatedMessage(message);
    platform::dialogs().messageBox(shown.text, shown.caption, platform::MB_OK);
}

void SetupWindowPrimitives::RunStateChanged(bool running)
{
    // A tag of 1 marks a run in progress, so the next press of the button cancels instead of
    // starting.
    m_window.btCalibrate->setProperty("tag", running ? 1 : 0);
    m_window.btCalibrate->setText(vela::TranslateText(running ? QStringLiteral("Cancel Calibrate")
                                                              : QStringLiteral("&Calibrate")));
    // A cancel press disabled the button; it comes back only once the run reports that it has
    // stopped.
    if (!running)
        m_window.btCalibrate->setEnabled(true);
}

int TVelaLiteSetup::calibrateTag() const
{
    return btCalibrate->property("tag").toInt();
}

void TVelaLiteSetup::CalibrateClick()
{
    // A non-zero tag means a calibration is running.
    if (calibrateTag() != 0) {
        // A second press cancels: every tuning loop stops at its next check.
        btCalibrate->setEnabled(false);
        // The tag is cleared at once, so `calibrateTag` reads idle even before the run reports its
        // end.
        btCalibrate->setProperty("tag", 0);
        m_calibration->Cancel();
        return;
    }
    (void)m_calibration->CalibrateInstrument(true, m_lampTargets);
}

} // namespace vela::service
