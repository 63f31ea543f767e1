#pragma once
// The lamps and diodes of the virtual instrument: what "LO" measures for a channel. Each
// diode's voltage rises with its pot level (a digital pot in the diode amplifier), levels off
// towards full scale, carries a little noise, and differs a little from one instrument to the
// next, so the pot routines converge on realistic levels.
#include "sim/InstrumentState.h"

namespace vela::sim {

/// Dark offset of the signal diode with every lamp off (volts).
inline constexpr double kDarkOffsetVolts = -0.0012;

/// Voltage of one diode channel. channel: 0x20 reference or 0x10 signal, plus lamp 1 (first
/// angle), 2 (second) or 4 (third); 0x10 alone is the dark offset. Advances the noise.
[[nodiscard]] double diodeVolts(InstrumentState& state, quint32 channel);
/// The "LO" reply for a voltage: 0.1 mV steps, a negative value as 0xFFFF - |steps|.
[[nodiscard]] quint32 lampReply(double volts);

} // namespace vela::sim
