// Text streams of the older instruments and of the opacity output: parsed into records whose
// counts stay within their capacity.
#include "FuzzSupport.h"
#include "connect/StreamParser.h"
#include "results/ResultsFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    const QByteArray bytes = vela::fuzz::bytesOf(data, size);
    for (bool curve : {false, true}) {
        const vela::connect::GlossStream g = vela::connect::parseGlossStream(bytes, curve);
        if (g.ok && !vela::results::hasValidCounts(g.record))
            __builtin_trap();
    }
    (void)vela::connect::parseOpacityStream(bytes);
    return 0;
}
