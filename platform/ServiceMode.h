#pragma once
// Service mode: whether the program offers the windows and controls meant for service and
// factory staff (the set-up interface, the tester, logging, the EEPROM dump, the programming
// window). Operators never need them, so they stay out of sight until someone switches the mode
// on from Configure > Service Mode; the choice is kept in the settings file.
#include <QString>

namespace vela::platform {

inline const QString kServiceSection = QStringLiteral("Service");
inline const QString kServiceModeKey = QStringLiteral("Service Mode");

/// @brief The kept service-mode choice (off when the settings file says nothing).
[[nodiscard]] bool serviceModeOn();

/// @brief Keeps the service-mode choice in the settings file; false when it cannot be written.
bool setServiceModeOn(bool on);

} // namespace vela::platform
