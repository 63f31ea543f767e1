/*
 * Forwards the set-up primitives to the InstrumentSetup in m_setup and keeps what each outcome
 * returns (the last gloss, the messages, the gain tag and the pot levels) for the caller to read.
 */
#include "SetupPrimitives.h"

#include "link/CommandSet.h"
#include "link/InstrumentLink.h"

namespace vela::service {

bool CoreSetupPrimitives::SendCommand(const char* mnemonic, qint32 value, quint32* reply)
{
    return m_setup.Link().SendCommand(mnemonic, value, reply);
}

// A reading that asks to clear the gloss empties it first, and a new gloss then replaces it, so a
// reading carrying both leaves the new one.
void CoreSetupPrimitives::keep(const LiveReading& r, const Outcome& out)
{
    if (r.clearGloss)
        m_gloss.clear();
    if (r.gloss)
        m_gloss = *r.gloss;
    m_messages = out.messages;
}

bool CoreSetupPrimitives::TakeReading(bool releaseKey)
{
    LiveReading r;
    const Outcome out = m_setup.TakeReading(releaseKey, r);
    keep(r, out);
    return out.ran && out.ok;
}

void CoreSetupPrimitives::PressAngleKey()
{
    LiveReading r;
    const Outcome out = m_setup.PressAngleKey(r);
    keep(r, out);
}

void CoreSetupPrimitives::GainChangeClick()
{
    // Toggles the gain: tag 0 sends 1 and anything else sends 0, and the tag takes the reply only
    // when the command ran and succeeded.
    const Outcome out = m_setup.SendServiceCommand(link::cmd::kGain, m_gainTag == 0 ? 1 : 0, {});
    if (out.ran && out.ok)
        m_gainTag = int(out.reply);
}

void CoreSetupPrimitives::SetRefPot(int level)
{
    // The stored level is the instrument's reply rather than the requested level, and it is left
    // unchanged when the command fails.
    const Outcome out = m_setup.SetPot(true, level);
    if (out.ok)
        m_values.refPot = int(out.reply);
}

void CoreSetupPrimitives::SetSignalPot(int level)
{
    const Outcome out = m_setup.SetPot(false, level);
    if (out.ok)
        m_values.signalPot = int(out.reply);
}

bool CoreSetupPrimitives::WriteSetup()
{
    const Outcome out = m_setup.WriteSetup(m_values);
    m_messages = out.messages;
    // Success also requires the setup to report itself completed after the write.
    return out.ran && out.ok && m_setup.SetupCompleted();
}

bool CoreSetupPrimitives::WriteSerialNumber()
{
    const Outcome out = m_setup.WriteSerialNumber(m_values.serialText, m_values);
    m_messages = out.messages;
    return out.ran && out.ok;
}

void CoreSetupPrimitives::ResetAll()
{
    (void)m_setup.SendServiceCommand(link::cmd::kResetSettings, 0, {});
}

void CoreSetupPrimitives::SwitchOff()
{
    (void)m_setup.SendServiceCommand(link::cmd::kOff, 0, {});
}

} // namespace vela::service
