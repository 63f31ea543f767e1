/*
 * Works out the gloss the instrument reports for its current channel and adds the handlers that
 * depend on it to a command table. The live-gloss command answers correctedGloss, which scales the
 * channel's tile gloss by a correction from memory. The key-press handler is wrapped so that Up or
 * Down also leave the measurement screen.
 */
#include "SetupModel.h"

#include "sim/Protocol.h"

#include <algorithm>
#include <cmath>

namespace vela::sim {
namespace {


double correctionFactor(const InstrumentState& s)
{
    if (!(s.word(mem::kConfigWord) & config::kCorrection))
        return 1.0;
    // Channel 0 takes the first correction word; every other channel shares the second.
    const int address = s.currentAngle == 0 ? mem::kMirrorCorrection20 : mem::kMirrorCorrection2;
    // The word is read as signed thousandths: 1000 gives a factor of 1.0, 950 gives 0.95.
    return qint16(s.word(address)) * 0.001;
}

CommandReply lampGloss(InstrumentState& s, quint32)
{
    return {true, correctedGloss(s)};
}

/// Menu keys leave the measurement screen; the table's own handler does the rest.
CommandHandler keysOver(CommandHandler base)
{
    return [base](InstrumentState& s, quint32 value) {
        // Only keys not already down in s.keys count, and this is taken before base runs and may
        // update s.keys.
        const int pressed = int(value) & ~s.keys;
        CommandReply reply = base ? base(s, value) : CommandReply{};
        if (pressed & (key::kUp | key::kDown))
            s.measureScreen = false;
        return reply;
    };
}

} // namespace

quint32 correctedGloss(const InstrumentState& s)
{
    // The angle is clamped to 0..2 so it always picks a channel. A tile of 93.2 with factor 1.0
    // gives 932 after the x10.
    const double gloss = s.channels[size_t(std::clamp(s.currentAngle, 0, 2))].tileGloss * correctionFactor(s);
    // The clamp turns a negative product, such as one from a negative factor, into 0 and caps the
    // reply at 65535.
    return quint32(std::lround(std::clamp(gloss * 10.0, 0.0, 65535.0)));
}

void addSetupCommands(CommandTable& table)
{
    const CommandHandler* keys = table.find(cmd::kKeyPress);
    table.add(cmd::kKeyPress, keysOver(keys ? *keys : CommandHandler{}));
    table.add(cmd::kLiveGloss, lampGloss);
}

} // namespace vela::sim
