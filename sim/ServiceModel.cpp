#include "ServiceModel.h"

#include "sim/Protocol.h"
#include "sim/SetupModel.h"

#include <algorithm>
#include <cmath>

namespace vela::sim {
namespace {

using cmd::kBattery;
using cmd::kKeyPress;
using cmd::kLiveGloss;
constexpr int kKeyRead = key::kRead, kKeyUp = key::kUp, kKeyDown = key::kDown;

// Warm-up drift of the lamp: rises towards kDriftLimit gloss units with time constant
// kDriftReadings readings. Noise: uniform within +-kGlossNoise gloss units.
constexpr double kDriftLimit = 1.5;
constexpr double kDriftReadings = 300.0;
constexpr double kGlossNoise = 0.15;
// The battery loses kSagPerReading centivolts a reply, with +-1 centivolt of noise.
constexpr double kSagPerReading = 0.05;

/// Uniform in [-1, 1] from the state's generator (a plain LCG: reproducible from the seed).
double noise(InstrumentState& s)
{
    s.noiseSeed = s.noiseSeed * 1664525u + 1013904223u;
    return double(s.noiseSeed >> 8) / double(1u << 23) - 1.0;
}

double liveValue(InstrumentState& s)
{
    const double exact = correctedGloss(s) / 10.0;
    if (!s.liveDrift)
        return exact;
    s.glossDrift += (kDriftLimit - s.glossDrift) / kDriftReadings;
    return std::max(0.0, exact + s.glossDrift + kGlossNoise * noise(s));
}

CommandHandler keypad(CommandHandler base)
{
    return [base](InstrumentState& s, quint32 value) {
        const int pressed = int(value) & ~s.keys;
        const bool inMenu = !s.measureScreen;
        if (inMenu && (pressed & kKeyRead)) {
            // Read in the menu leaves it; nothing is measured.
            s.keys = int(value);
            s.measureScreen = true;
            s.menuItem = 0;
            return CommandReply{true, 0};
        }
        const bool measuring = s.measureScreen;
        CommandReply reply = base ? base(s, value) : CommandReply{};
        if (inMenu && (pressed & kKeyUp))
            s.menuItem = (s.menuItem + 1) % kMenuItems;
        if (inMenu && (pressed & kKeyDown))
            s.menuItem = (s.menuItem + kMenuItems - 1) % kMenuItems;
        if (!inMenu && (pressed & (kKeyUp | kKeyDown)))
            s.menuItem = 0;   // the menu opens at its first entry
        if (measuring && (pressed & kKeyRead) && s.liveDrift) {
            // The sample the Read key stored is the live reading, drift and noise included.
            std::vector<float> values = storedSamples(s, s.currentAngle);
            if (!values.empty()) {
                values.back() = float(liveValue(s));
                storeSamples(s, s.currentAngle, values);
            }
        }
        return reply;
    };
}

} // namespace

quint32 nextLiveGloss(InstrumentState& s)
{
    return quint32(std::lround(std::clamp(liveValue(s) * 10.0, 0.0, 65535.0)));
}

quint32 nextBatteryReading(InstrumentState& s)
{
    if (!s.liveDrift)
        return quint32(std::max(0, s.batteryCentivolts));
    s.batterySag += kSagPerReading;
    const double v = s.batteryCentivolts - s.batterySag + std::round(noise(s));
    return quint32(std::max(0L, std::lround(v)));
}

void addServiceCommands(CommandTable& table)
{
    const CommandHandler* keys = table.find(kKeyPress);
    table.add(kKeyPress, keypad(keys ? *keys : CommandHandler{}));
    table.add(kLiveGloss, [](InstrumentState& s, quint32) { return CommandReply{true, nextLiveGloss(s)}; });
    table.add(kBattery, [](InstrumentState& s, quint32) { return CommandReply{true, nextBatteryReading(s)}; });
}

} // namespace vela::sim
