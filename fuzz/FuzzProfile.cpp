// Settings files as operators edit them: every read gives a value or the default, and a write
// keeps the file readable.
#include "FuzzSupport.h"
#include "platform/PrivateProfile.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    if (size > 64 * 1024)
        return 0;
    const QString path = vela::fuzz::scratchFolder() + QStringLiteral("/fuzz.ini");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    vela::platform::PrivateProfile ini(path);
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section)) {
            (void)ini.readString(section, key, QString());
            (void)ini.readInteger(section, key, -1);
            (void)ini.readReal(section, key, -1.0);
        }
    if (!ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("Value")))
        return 0;
    if (vela::platform::PrivateProfile(path).readString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QString())
        != QStringLiteral("Value"))
        __builtin_trap();  // what was written reads back
    return 0;
}
