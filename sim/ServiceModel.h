#pragma once
// The service side of the virtual instrument: the keypad's menu, and a live instrument whose
// lamp drifts and whose readings carry noise while its battery sags over a session, so that a
// logged line looks like one from a real instrument.
#include "sim/CommandTable.h"

namespace vela::sim {

/// Entries of the instrument's menu that the Up and Down keys step through.
inline constexpr int kMenuItems = 5;

/// Gloss of the next live reading (x10): the corrected gloss of the current channel, plus the
/// lamp's drift and a little noise while live drift is on. Advances the drift.
[[nodiscard]] quint32 nextLiveGloss(InstrumentState& state);
/// Battery voltage of the next "BV" reply (x100): sagging slowly with noise while live drift
/// is on, else the state's voltage as it is. Never below 0.
[[nodiscard]] quint32 nextBatteryReading(InstrumentState& state);

/// Adds the keypad's menu ("KP": Up and Down move through the menu, Read in the menu goes back
/// to the measurement screen without measuring), the drifting readings ("LG", and the sample a
/// Read key stores) and the sagging battery ("BV") on top of a table's handlers.
void addServiceCommands(CommandTable& table);

} // namespace vela::sim
