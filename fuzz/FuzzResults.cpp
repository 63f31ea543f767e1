// .res files, gloss, opacity and legacy: whatever the bytes, the reader either refuses them or
// gives records whose counts lie within their capacity.
#include "FuzzSupport.h"
#include "results/ResultsFileReader.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    const QByteArray bytes = vela::fuzz::bytesOf(data, size);
    vela::results::ResultsFileImage gloss{};
    vela::results::OpacityFileImage opacity{};
    const auto out = vela::results::parseResultsBytes(bytes, QStringLiteral("/tmp/fuzz/Stem0001.res"),
                                                      QDate(2026, 12, 13), gloss, opacity);
    using vela::results::ReadStatus;
    const bool glossRead = out.status == ReadStatus::Gloss || out.status == ReadStatus::Legacy;
    if (glossRead && !vela::results::hasValidCounts(gloss.record))
        __builtin_trap();
    if (out.status == ReadStatus::Opacity && !vela::results::hasValidCounts(opacity.record))
        __builtin_trap();
    return 0;
}
