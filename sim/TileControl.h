#pragma once
// What lies under the virtual instrument and how its lamps fare: the control lines
//   tile ANGLE=GLOSS [ANGLE=GLOSS ...]   a tile under the instrument, the gloss each angle
//                                         reads on it (ANGLE 20, 60, 45, 45-0, 85, or "all")
//   saturate ANGLE on|off                 a failed lamp: that angle's diodes see almost nothing
// and the scenario keys "tiles": {"20": 88.1, "60": 93.2} and "saturate": ["85"].
#include "sim/InstrumentState.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace vela::sim {

class VelaSim;

/// Channel (0 first, 1 second, 2 third angle) of an angle word; false when not an angle.
bool channelOfAngle(const QString& word, int& channel);
/// Applies "tile ..." or "saturate ..."; *handled is false for any other verb.
bool applyTileControl(VelaSim& sim, const QStringList& words, bool* handled, QString* error);
/// Applies the scenario keys "tiles" and "saturate".
bool applyTileScenario(InstrumentState& state, const QJsonObject& scenario, QString* error);

} // namespace vela::sim
