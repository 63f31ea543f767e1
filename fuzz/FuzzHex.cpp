// Firmware images (Intel HEX): checked before conversion; an image the check passes converts.
#include "FuzzSupport.h"
#include "firmware/HexImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    const QByteArray text = vela::fuzz::bytesOf(data, size);
    const QString problem = vela::firmware::CheckImage(text);
    const QByteArray stream = vela::firmware::ConvertImage(text);
    if (problem.isEmpty() && !text.trimmed().isEmpty() && stream.isEmpty())
        __builtin_trap();  // a sound image always gives records to send
    return 0;
}
