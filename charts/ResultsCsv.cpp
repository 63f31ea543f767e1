#include "charts/ResultsCsv.h"

#include "platform/Ansi.h"
#include "platform/AtomicWrite.h"


namespace vela::charts {

QByteArray resultsCsvHeading(const QString& xUnits, const QString& yUnits)
{
    QByteArray out = ",,Description,X units, Y unints\r";
    out += ",,Description," + platform::toAnsi(xUnits) + ',' + platform::toAnsi(yUnits) + '\r';
    return out;
}

QByteArray resultsCsvRows(const float* values, int count)
{
    QByteArray out;
    if (!values)
        return out;
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i + 1) + ','
            + QString::asprintf("%3.3lf", double(values[i])).toLatin1() + '\r';
    return out;
}

QByteArray resultsCsv(const QString& xUnits, const QString& yUnits, const float* values,
                      int count)
{
    return resultsCsvHeading(xUnits, yUnits) + resultsCsvRows(values, count);
}

bool writeResultsCsv(const QString& path, const QByteArray& bytes)
{
    // A failed export never leaves a cut file; a writable file in a read-only folder is still
    // written, in place.
    return platform::writeFileAtomically(path, bytes, nullptr, platform::InPlace::WhenFolderIsReadOnly);
}

} // namespace vela::charts
