#include "LampModel.h"

#include <algorithm>
#include <cmath>

namespace vela::sim {
namespace {

// Full-scale voltages of the nominal instrument and how fast the pot takes a diode there.
constexpr double kReferenceFullScale = 0.34;
constexpr double kSignalFullScale[3] = {0.085, 0.17, 0.085};  // per 100 GU under the lamp
constexpr double kPotTaper = 60.0;
// A failed lamp leaves this much of the light.
constexpr double kSaturatedReference = 0.1;
constexpr double kSaturatedSignal = 0.02;
constexpr int kRefChannel = 0x20;

double potResponse(int level)
{
    return 1.0 - std::exp(-std::clamp(level, 1, 127) / kPotTaper);
}

/// A few tenths of a millivolt of noise, the same sequence on every run.
double noise(InstrumentState& s)
{
    quint32 x = ++s.noiseTick * 2654435761u;
    x ^= x >> 13;
    return (int(x % 5) - 2) * 0.0001;
}

} // namespace

double diodeVolts(InstrumentState& s, quint32 channel)
{
    const int lamp = int(channel & 0x07);
    if (lamp == 0)
        return kDarkOffsetVolts;
    const int slot = (lamp & 1) ? 0 : ((lamp & 2) ? 1 : 2);
    const AngleChannel& ch = s.channels[size_t(slot)];
    double volts = 0;
    if (channel & kRefChannel) {
        volts = kReferenceFullScale * ch.referenceSpread * potResponse(ch.referencePot);
        if (ch.saturated)
            volts *= kSaturatedReference;
    } else {
        volts = kSignalFullScale[slot] * ch.signalSpread * std::max(0.0, ch.tileGloss) / 100.0
                * potResponse(ch.signalPot);
        if (ch.saturated)
            volts *= kSaturatedSignal;
        volts += kDarkOffsetVolts;
    }
    if (s.gainDiv10)
        volts /= 10.0;
    return volts + noise(s);
}

quint32 lampReply(double volts)
{
    const long steps = std::lround(std::clamp(volts * 10000.0, -32767.0, 32767.0));
    return steps >= 0 ? quint32(steps) : quint32(0xFFFF - (-steps));
}

} // namespace vela::sim
