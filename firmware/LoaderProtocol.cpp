/*
 * WakeString joins kWakeLead, kWakeFillCount fill bytes and the digit into the 12-byte string;
 * ErrorFlagText looks a received byte up in kFlags and falls back to the unknown-flag text.
 */
#include "LoaderProtocol.h"

#include "firmware/FirmwareTexts.h"

namespace vela::firmware {
namespace {

struct Flag {
    quint8 byte;
    const char* text;
};
constexpr Flag kFlags[] = {
    {0x62, texts::kBaudRateChangeError}, {0x63, texts::kCommandError},
    {0x64, texts::kEraseError},          {0xA1, texts::kFramingError},
    {0xA2, texts::kParityError},         {0xA3, texts::kOverrunError},
};

} // namespace

QByteArray WakeString(char digit)
{
    return loader::kWakeLead + QByteArray(loader::kWakeFillCount, loader::kWakeFill) + digit;
}

QString ErrorFlagText(quint8 flag)
{
    for (const Flag& f : kFlags)
        if (f.byte == flag)
            return QString::fromLatin1(f.text);
    return QString::fromLatin1(texts::kUnknownErrorFlag);
}

} // namespace vela::firmware
