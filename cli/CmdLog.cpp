// velactl log: the set-up window's logging step from a script: battery voltages or gloss
// readings, one value a line, optionally kept as a CSV file in the general chart's layout.
// velactl eeprom dump: the set-up window's EEPROM dump into a file.
#include "Command.h"
#include "CmdLinkCommon.h"
#include "charts/GeneralChartModel.h"
#include "platform/AtomicWrite.h"
#include "platform/Wait.h"
#include "service/DataLogging.h"

#include <QFileInfo>
#include <cmath>

namespace vela::cli {
namespace {

// Parsed options for the log command. A count of 0 is never accepted, and an empty csv path means
// no file is kept.
struct LogArgs {
    service::LogWhat what = service::LogWhat::Gloss;
    double intervalSeconds = 1.0;
    int count = 0;
    QString csv;
};

// Each failure sets the reason and yields false through the comma operator. Checks run in order,
// so only the first bad option is reported.
bool parseLogArgs(const QStringList& args, LogArgs& a, QString& reason)
{
    const QString what = option(args, QStringLiteral("--what"));
    if (what == QLatin1String("gloss"))
        a.what = service::LogWhat::Gloss;
    else if (what == QLatin1String("battery"))
        a.what = service::LogWhat::Battery;
    else
        return reason = QStringLiteral("--what gloss|battery is required"), false;
    bool ok = false;
    a.intervalSeconds = option(args, QStringLiteral("--interval"), QStringLiteral("1")).toDouble(&ok);
    // The interval must be finite and between 0 and the service maximum; 0 means steps run back to
    // back with no pause.
    if (!ok || !std::isfinite(a.intervalSeconds) || a.intervalSeconds < 0 ||
        a.intervalSeconds > service::kLogMaxIntervalSeconds)
        return reason = QStringLiteral("bad --interval value (seconds, 0 to 86400)"), false;
    // A missing --count fails to parse and is reported as required.
    a.count = option(args, QStringLiteral("--count")).toInt(&ok);
    if (!ok || a.count < 1)
        return reason = QStringLiteral("--count N is required (1 to 10000)"), false;
    // The count is capped by the chart's capacity, since the CSV shares its layout.
    if (a.count > charts::kGeneralChartCapacity)
        return reason = QStringLiteral("--count is at most 10000 (what the chart and its CSV hold)"), false;
    a.csv = option(args, QStringLiteral("--csv"));
    return true;
}

// An empty path keeps no file and always succeeds. The first three series are left empty, so only
// the logged values fill the chart layout.
bool writeCsv(const QString& path, const std::vector<float>& values, QString& reason)
{
    if (path.isEmpty())
        return true;
    QString why;
    if (platform::writeFileAtomically(path, charts::generalChartCsv({}, {}, {}, values), &why))
        return true;
    reason = QStringLiteral("cannot write %1: %2").arg(path, why);
    return false;
}

int logValues(const QStringList& args)
{
    LogArgs a;
    QString reason;
    if (!parseLogArgs(args, a, reason))
        return fail(reason, 2);
    std::vector<float> values;
    // An unwritable CSV path is refused before anything is logged.
    if (!writeCsv(a.csv, values, reason))
        return fail(reason);
    link::InstrumentLink link;
    if (!openLinkPort(link, args, reason))
        return fail(reason);
    service::InstrumentSetup setup(&link);
    // For gloss readings the instrument is first put into non-stats mode; the reply is not
    // checked.
    if (a.what == service::LogWhat::Gloss)
        (void)setup.SendServiceCommand(link::cmd::kNonStats, 1, QString());   // non-stats mode
    int skipped = 0;
    for (int i = 0; i < a.count; ++i) {
        // The pause comes between steps, not before the first: an interval of 0.25 gives 250 ms.
        if (i > 0 && a.intervalSeconds > 0)
            platform::pause(int(std::lround(a.intervalSeconds * 1000)));
        const service::LogStep step = service::runLogStep(setup, a.what);
        if (step.logged) {
            values.push_back(float(step.value));
            // Battery volts are printed with two decimals and gloss with one.
            out(QString::number(step.value, 'f', a.what == service::LogWhat::Battery ? 2 : 1) + '\n');
            // At human intervals the file follows every value, so an interruption loses nothing.
            if (a.intervalSeconds >= 1 && !writeCsv(a.csv, values, reason))
                return fail(reason);
        } else {
            ++skipped;
            // A step that logged nothing is reported on stderr, and fail's return value is ignored
            // so logging continues.
            fail(QStringLiteral("step %1: %2").arg(i + 1).arg(step.skipped));
        }
        // A frame that could not be sent ends the loop early; the values so far are still written
        // below.
        if (link.FrameUnsent()) {
            fail(QStringLiteral("the instrument's port is gone: logging stopped after %1 values").arg(values.size()));
            break;
        }
    }
    // The final write covers intervals under a second, where the file was not kept up to date
    // during the loop.
    if (!writeCsv(a.csv, values, reason))
        return fail(reason);
    // Exit 1 when any step was skipped or the loop stopped early.
    const bool complete = skipped == 0 && int(values.size()) == a.count;
    return complete ? 0 : 1;
}

// Needs "eeprom dump"; positional words beyond the second are ignored.
int eeprom(const QStringList& args)
{
    const QStringList words = positional(args);
    if (words.size() < 2 || words[1] != QLatin1String("dump"))
        return fail(QStringLiteral("usage: velactl eeprom dump --port DEV --out FILE [--pause MS]"), 2);
    const QString given = option(args, QStringLiteral("--out"));
    if (given.isEmpty())
        return fail(QStringLiteral("--out FILE is required"), 2);
    // A file named on the command line lies where the command runs, not in the settings folder
    // where the window keeps its bare "Eepromdump.ini".
    const QString path = QFileInfo(given).absoluteFilePath();
    bool ok = false;
    // The pause between reads defaults to 50 ms; negative or non-numeric values are usage errors.
    const int pauseMs = option(args, QStringLiteral("--pause"), QStringLiteral("50")).toInt(&ok);
    if (!ok || pauseMs < 0)
        return fail(QStringLiteral("bad --pause value"), 2);
    link::InstrumentLink link;
    QString reason;
    if (!openLinkPort(link, args, reason))
        return fail(reason);
    service::InstrumentSetup setup(&link);
    // The dump service reads and writes the file itself; only its result is reported here.
    const service::EepromDumpResult result = service::dumpEeprom(setup, pauseMs, path);
    if (!result.written)
        return fail(result.error);
    out(QStringLiteral("%1: %2 words\n").arg(result.path).arg(result.words.size()));
    return 0;
}

const Registration kLog("log",
    "log --port DEV --what gloss|battery --interval S --count N [--csv FILE] [--baud N]\n"
    "      battery voltages or gloss readings, one a line; exit 1 when a step logged nothing",
    logValues);
const Registration kEeprom("eeprom", "eeprom dump --port DEV --out FILE [--pause MS] [--baud N]   EEPROM words to an INI file",
                           eeprom);

} // namespace
} // namespace vela::cli
