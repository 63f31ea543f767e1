// The two small instrument services of the Connect window: deleting a slot's stored samples
// and writing a new calibration date.
#include "connect/CalibrationDate.h"
#include "connect/ConnectSession.h"
#include "connect/ConnectTexts.h"
#include "link/InstrumentLink.h"
#include "translation/Translator.h"

namespace vela::connect {

using vela::TranslateText;

namespace {
const QString kKeyCaption = QStringLiteral("Calibration KeyCode");
const QString kKeyErrorCaption = QStringLiteral("Calibration KeyCode Error");
} // namespace

void ConnectSession::DeleteSamples(int slot)
{
    // Only slots 0..2 exist; any other value does nothing.
    if (slot < 0 || slot > 2)
        return;
    // Slot 0 has its own 20° question, and the other slots share the angle question.
    const QString question = slot == 0 ? text::kDelete20 : text::kDeleteAngle;
    if (!m_host->confirm(TranslateText(question), TranslateText(text::kDeleteCaption)))
        return;
    // A failed send only reports the error. The slot's delete button is still disabled and the
    // view is refreshed.
    if (!Link().SendCommand(link::cmd::kDeleteAll, slot))
        message(text::kDeleteError, text::kConnectionError);
    m_view.deleteEnabled[size_t(slot)] = false;
    changed();
}

void ConnectSession::SetCalibrationDate()
{
    // Needs an unexpired connection and firmware at or above kCalibrationDateFirmware; otherwise
    // nothing is asked.
    if (m_expired || firmwareHundredths(m_view.firmware) < kCalibrationDateFirmware)
        return;
    const QString caption = TranslateText(kKeyCaption);
    const auto ask = [&](const QString& prompt, const QString& defaultText) {
        return m_host->askText(caption, TranslateText(prompt), defaultText);
    };
    // All three answers are collected before any check, and the serial box defaults to the serial
    // read from the set-up. The keycode must equal CalibrationCheckValue of the date and serial
    // exactly as typed.
    const quint32 keycode = keycodeValue(ask(QStringLiteral("Enter Calibration KeyCode"), QString()));
    const QString date = ask(
        QStringLiteral("Enter New Calibration Date:  DD/MM/YYYY       (e.g. 05/08/2007)"), QString());
    const QString serial = ask(QStringLiteral("Enter Instrument Serial Number"), m_view.serial);
    if (keycode != CalibrationCheckValue(date, serial)) {
        message(QStringLiteral("Keycode doesn't match"), kKeyErrorCaption);
        return;
    }
    const std::array<quint16, 5> words = calibrationDateWords(date);
    link::InstrumentLink& link = Link();
    bool ok = true;
    quint32 lastReply = 0;
    // The five words go to kCalDateText plus 0, 2, 4, 6 and 8. The loop stops at the first failed
    // write, and the checksum update is sent the reply of the last successful write.
    for (size_t k = 0; k < words.size() && ok; ++k)
        ok = link.WriteMemoryWordQuiet(link::mem::kCalDateText + int(2 * k), words[k], &lastReply);
    ok = ok && link.SendCommand(link::cmd::kUpdateChecksum, qint32(lastReply));
    if (ok)
        message(QStringLiteral("New Calibartion Date has been successfully downloaded to instrument"), kKeyCaption);
    else
        message(QStringLiteral("Download to Instrument wasn't successfull"), kKeyErrorCaption);
}

} // namespace vela::connect
