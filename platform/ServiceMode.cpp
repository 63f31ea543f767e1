/*
 * Reads and writes the service-mode flag as an integer in the settings file; any non-zero value
 * counts as on.
 */
#include "ServiceMode.h"

#include "PrivateProfile.h"

namespace vela::platform {

bool serviceModeOn()
{
    return settingsFile().readInteger(kServiceSection, kServiceModeKey, 0) != 0;
}

bool setServiceModeOn(bool on)
{
    PrivateProfile ini = settingsFile();
    return ini.writeInteger(kServiceSection, kServiceModeKey, on ? 1 : 0);
}

} // namespace vela::platform
