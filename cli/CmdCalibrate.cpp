// velactl calibrate and adjust-pots: the set-up window's pot routines without the window. The
// instrument sits on its tile; notices go to standard error, the result as JSON to standard
// output.
#include "Command.h"
#include "CmdLinkCommon.h"
#include "service/InstrumentSetup.h"
#include "service/PotCalibration.h"
#include "service/SetupPrimitives.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace vela::cli {
namespace {

/// Tells the operator on standard error.
class ConsoleHost : public service::CalibrationHost {
public:
    // Each calibration message becomes one stderr line prefixed "velactl:", so standard output
    // carries only the JSON result.
    void Tell(const service::SetupMessage& m) override
    {
        std::fprintf(stderr, "velactl: %s\n", m.text.toUtf8().constData());
    }
};

// Rounds to four decimals for the JSON. For example, 1.234567 becomes 12345.67, rounds to 12346,
// and divides back to 1.2346.
double volts(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

/// Opens the port and reads the instrument's set-up (its model decides the angles).
bool connectInstrument(link::InstrumentLink& link, service::InstrumentSetup& setup,
                       service::CoreSetupPrimitives& prims, const QStringList& args, QString& reason)
{
    // Nothing is read unless the port opens; the open's own reason is passed on unchanged.
    if (!openLinkPort(link, args, reason))
        return false;
    setup.setFollowMemoryBase(true);
    const service::Outcome read = setup.ReadSetup(prims.values());
    if (!read.ok) {
        // Uses the outcome's first message when there is one, and a generic text when the read
        // failed silently.
        reason = read.messages.isEmpty() ? QStringLiteral("set-up read failed") : read.messages.first().text;
        return false;
    }
    return true;
}

// Only the settle pause is scaled, and the factor is clamped to 0..1, so it can shorten the wait
// but never lengthen it. A settle time of 500 ms with 0.2 gives 100 ms; 3 is clamped to 1 and
// keeps 500 ms; the default "1" changes nothing.
void applyTimeScale(service::PotCalibration& cal, const QStringList& args)
{
    const double scale = option(args, QStringLiteral("--time-scale"), QStringLiteral("1")).toDouble();
    cal.Timings().settleMs = int(cal.Timings().settleMs * std::clamp(scale, 0.0, 1.0));
}

// Connects, reads the set-up, then runs the whole calibration through the primitives with notices
// echoed on stderr. The exit code is 0 once a report comes back; what the report says goes only
// into the JSON.
int calibrate(const QStringList& args)
{
    link::InstrumentLink link;
    service::InstrumentSetup setup(&link);
    service::CoreSetupPrimitives prims(setup);
    QString reason;
    if (!connectInstrument(link, setup, prims, args, reason))
        return fail(reason);
    ConsoleHost host;
    service::PotCalibration cal(prims, host);
    applyTimeScale(cal, args);
    const service::CalibrationReport r =
        cal.CalibrateInstrument(!hasFlag(args, QStringLiteral("--no-angle-setup")), service::lampTargetsFromSettings());
    QJsonArray angles;
    // Maps the report's angle slots 0, 1 and 2 to their degree labels.
    const char* names[] = {"20", "60", "85"};
    for (size_t i = 0; i < 3; ++i) {
        const service::AngleCalibration& a = r.angles[i];
        // Angles the calibration did not run are left out, so the array may hold fewer than three
        // entries.
        if (!a.ran)
            continue;
        angles.append(QJsonObject{{"angle", QString::fromLatin1(names[i])},
                                  {"refPot", a.refPot}, {"refVolts", volts(a.refVolts)},
                                  {"refTarget", volts(a.refTarget)}, {"signalPot", a.signalPot},
                                  {"signalVolts", volts(a.signalVolts)}, {"signalTarget", volts(a.signalTarget)},
                                  {"darkVolts", volts(a.darkVolts)}, {"secondPass", a.secondPass}});
    }
    // The report's notices are repeated in the JSON, besides any that went to stderr while it ran.
    QJsonArray notices;
    for (const service::SetupMessage& m : r.notices)
        notices.append(m.text);
    out(QString::fromUtf8(QJsonDocument(QJsonObject{{"angles", angles}, {"notices", notices}}).toJson(QJsonDocument::Indented)));
    return 0;
}

// Fails for an absent option as well, since empty text does not parse; NaN and infinity are
// refused too. The reason names the option.
bool number(const QStringList& args, const char* name, double& value, QString& reason)
{
    const QString text = option(args, QString::fromLatin1(name));
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        reason = QStringLiteral("%1 V is required (a number)").arg(QString::fromLatin1(name));
    return ok && std::isfinite(value);
}

// Validates every option before the port is touched, so usage errors exit with 2 and no link is
// opened. Exit 1 means the adjustment ran but did not pass, and 0 means it passed.
int adjustPots(const QStringList& args)
{
    const QString usage = QStringLiteral("usage: velactl adjust-pots --port DEV --angle 0|3|5 --ref-target V --ref-tol V "
                                         "(--signal-factor F | --signal-target V) --signal-tol V");
    service::PotAdjustment a;
    const QString angle = option(args, QStringLiteral("--angle"));
    // The angle code must be exactly "0", "3" or "5"; "03" or "5.0" are refused.
    if (angle != QLatin1String("0") && angle != QLatin1String("3") && angle != QLatin1String("5"))
        return fail(usage, 2);
    a.angleCode = angle.toInt();
    double refTarget = 0, refTol = 0, sigTol = 0, factor = 0, sigTarget = 0;
    QString reason;
    const bool hasFactor = !option(args, QStringLiteral("--signal-factor")).isEmpty();
    const bool hasTarget = !option(args, QStringLiteral("--signal-target")).isEmpty();
    // Exactly one of --signal-factor and --signal-target must be given; both or neither is a usage
    // error.
    if (hasFactor == hasTarget)
        return fail(usage, 2);
    // The checks short-circuit, so the reason reported is the first option that failed to parse.
    if (!number(args, "--ref-target", refTarget, reason) || !number(args, "--ref-tol", refTol, reason)
        || !number(args, "--signal-tol", sigTol, reason)
        || (hasFactor ? !number(args, "--signal-factor", factor, reason) : !number(args, "--signal-target", sigTarget, reason)))
        return fail(reason, 2);
    // The factor must be positive because the reported signal target divides by it.
    if (hasFactor && factor <= 0)
        return fail(QStringLiteral("--signal-factor must be above 0"), 2);
    a.refTarget = float(refTarget);
    a.refTolerance = float(refTol);
    a.signalTolerance = float(sigTol);
    // Of factor and target, the one not given stays 0.
    a.signalFactor = float(factor);
    a.signalTarget = float(sigTarget);

    link::InstrumentLink link;
    service::InstrumentSetup setup(&link);
    service::CoreSetupPrimitives prims(setup);
    if (!connectInstrument(link, setup, prims, args, reason))
        return fail(reason);
    ConsoleHost host;
    service::PotCalibration cal(prims, host);
    applyTimeScale(cal, args);
    // AdjustPots writes the pass flags, pot positions and measured volts back into a, and those
    // fields are reported below.
    const bool pass = cal.AdjustPots(a);
    // With a factor, the reported signal target is the measured reference divided by it: refVolts
    // 2.0 and factor 4 give 0.5. Otherwise the given target is reported. "steps" is the
    // calibration's progress record.
    out(QString::fromUtf8(QJsonDocument(QJsonObject{
        {"angle", a.angleCode}, {"pass", pass},
        {"refPass", a.refPass}, {"refPot", a.refPot}, {"refVolts", volts(a.refVolts)},
        {"signalPass", a.signalPass}, {"signalPot", a.signalPot}, {"signalVolts", volts(a.signalVolts)},
        {"signalTarget", volts(hasFactor ? a.refVolts / factor : sigTarget)},
        {"steps", cal.Progress()}}).toJson(QJsonDocument::Indented)));
    return pass ? 0 : 1;
}

// Ties the "calibrate" word and its help line to the handler above.
const Registration kCalibrate("calibrate", "calibrate --port DEV [--no-angle-setup] [--time-scale F]   tune every "
                              "angle's pots on a 90 GU tile (JSON)", calibrate);
// Ties the "adjust-pots" word and its help line to the handler above.
const Registration kAdjust("adjust-pots", "adjust-pots --port DEV --angle 0|3|5 --ref-target V --ref-tol V "
                           "(--signal-factor F | --signal-target V) --signal-tol V   one angle's pots (JSON)", adjustPots);

} // namespace
} // namespace vela::cli
