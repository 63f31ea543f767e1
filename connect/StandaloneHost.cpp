/*
 * Reads the instrument set-up for a session without windows. Nothing is read while the link's
 * memory is busy. Otherwise the set-up core reads the set-up, each of its messages is translated
 * and passed to showMessage, and the firmware, the serial and whether the model is the single 45/0
 * are kept.
 */
#include "connect/StandaloneHost.h"

#include "link/InstrumentLink.h"
#include "service/InstrumentSetup.h"

namespace vela::connect {

SetupReadResult StandaloneHost::readInstrumentSetup()
{
    SetupReadResult result;
    // The result stays default-constructed and m_single45_0 keeps its earlier value.
    if (m_link.MemoryBusy())
        return result;
    service::InstrumentSetup setup(&m_link);
    service::SetupValues values;
    const service::Outcome out = setup.ReadSetup(values);
    for (const service::SetupMessage& m : out.messages) {
        const service::SetupMessage shown = service::translatedMessage(m);
        showMessage(shown.text, shown.caption);
    }
    result.read = out.ok && setup.ReadDone();
    result.firmware = values.firmwareVersion;
    result.serial = values.serialText;
    // Set again on every read that gets this far, and false whenever the read failed.
    m_single45_0 = result.read && values.model == service::SetupModel::Single45_0;
    return result;
}

} // namespace vela::connect
