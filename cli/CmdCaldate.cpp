// velactl caldate keycode: the keycode the service desk gives out for a calibration date, the
// one the program's calibration-date dialog checks.
#include "Command.h"
#include "connect/CalibrationDate.h"

#include <QDate>

namespace vela::cli {
namespace {

int caldate(const QStringList& args)
{
    if (args.value(1) != QLatin1String("keycode"))
        return fail(QStringLiteral("usage: velactl caldate keycode --serial S --date DD/MM/YYYY"), 2);
    const QString serial = option(args, QStringLiteral("--serial")).trimmed();
    const QString date = option(args, QStringLiteral("--date")).trimmed();
    if (serial.isEmpty() || date.isEmpty())
        return fail(QStringLiteral("usage: velactl caldate keycode --serial S --date DD/MM/YYYY"), 2);
    if (date.size() != 10 || !QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid())
        return fail(QStringLiteral("not a date DD/MM/YYYY: %1").arg(date));
    out(QStringLiteral("%1\n").arg(connect::CalibrationCheckValue(date, serial), 4, 16, QLatin1Char('0')).toUpper());
    return 0;
}

const Registration kCaldate("caldate", "caldate keycode --serial S --date DD/MM/YYYY   keycode for a calibration date",
                            caldate);

} // namespace
} // namespace vela::cli
