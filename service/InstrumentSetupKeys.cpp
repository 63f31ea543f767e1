// The remote keypad's key images and the battery reading of service logging.
#include "InstrumentSetup.h"

#include "link/CommandSet.h"

namespace vela::service {
namespace {

namespace cmd = link::cmd;
namespace key = link::key;

// This message is shared by every operation that ends a key press with the release code.
const QString kKeyUpFailure = QStringLiteral("Vela-DuzirIriz Any Key Up command failure.");

} // namespace

// The release is sent only after a successful press, and out.ok reflects the release alone. A
// failed press adds downFailure and leaves the key command unsent.
Outcome InstrumentSetup::PressKey(int code, const QString& downFailure)
{
    BusyScope scope(*this);
    if (!scope.ran()) {
        Outcome out;
        out.ran = false;
        return out;
    }
    Outcome out;
    if (!send(cmd::kKeyPress, code)) {
        out.fail(downFailure);
        return out;
    }
    out.ok = send(cmd::kKeyPress, key::kReleased);
    if (!out.ok)
        out.fail(kKeyUpFailure);
    return out;
}

Outcome InstrumentSetup::PressReadKey(LiveReading& reading)
{
    Outcome out;
    bool measuring = false;
    {
        BusyScope scope(*this);
        if (!scope.ran()) {
            out.ran = false;
            return out;
        }
        quint32 screen = 0;
        // Only a screen reply of 2 counts as measuring. It clears the old gloss now and triggers a
        // refresh after the key is released.
        measuring = send(cmd::kMeasureScreen, 0, &screen) && screen == 2;
        if (measuring)
            reading.clearGloss = true;
        if (!send(cmd::kKeyPress, key::kRead)) {
            out.fail(QStringLiteral("Vela-DuzirIriz Read Down command failure."));
            return out;
        }
        out.ok = send(cmd::kKeyPress, key::kReleased);
        if (!out.ok)
            out.fail(kKeyUpFailure);
    }
    // The refresh runs after the busy scope has closed, so RefreshReading can claim the flag
    // itself. Its messages are appended, but its ok does not change out.ok.
    if (out.ok && measuring) {
        const Outcome refresh = RefreshReading(reading);
        out.messages += refresh.messages;
    }
    return out;
}

Outcome InstrumentSetup::ReadBatteryVoltage(double& volts)
{
    BusyScope scope(*this);
    if (!scope.ran()) {
        Outcome out;
        out.ran = false;
        return out;
    }
    Outcome out;
    out.ok = send(cmd::kBattery, 0, &out.reply);
    if (out.ok)
        volts = out.reply * 0.01;
    else
        out.fail(QStringLiteral("Vela-DuzirIriz Updating Battery voltage command failure."));
    return out;
}

} // namespace vela::service
