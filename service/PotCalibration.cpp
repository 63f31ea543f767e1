/*
 * This code tunes an instrument's reference and signal diode pots by successive approximation
 * toward target lamp voltages. PotCalibration drives the instrument through SetupPrimitives and
 * reports to a CalibrationHost. begin and end bracket a run by setting m_running and telling the
 * host. readVolts decodes lamp-output replies, and tune walks a pot with steps taken from the
 * shared m_exponent, which startStage resets. CalibrateInstrument runs the per-angle stages that
 * the model has, collecting negative-voltage notices through m_notices. AdjustPots tunes one angle
 * against given targets and tolerances and reports pass flags.
 */
#include "PotCalibration.h"

#include "link/CommandSet.h"
#include "platform/PrivateProfile.h"
#include "platform/Wait.h"

#include <algorithm>
#include <cmath>

namespace vela::service {
namespace {

namespace cmd = link::cmd;

// Tuning starts at 64 with m_exponent 6. Because the exponent is decremented before use, the steps
// are 32, 16, 8, 4, 2 and 1: at most six moves.
constexpr int kStartLevel = 64;
constexpr int kStartExponent = 6;

/// What differs between the three angles of CalibrateInstrument.
struct AngleStage {
    // The lamp number is added to the reference and signal diode channel bases. The three stages
    // use 1, 2 and 4.
    quint32 lamp;
    std::initializer_list<quint32> codes;   ///< "AG" codes that end the angle search
    double signalFraction;                  ///< share of the reference voltage the signal aims at
    double secondPassFactor;                ///< reference target = signal x 1.25 x this
};

const AngleStage& stageOf(int slot)
{
    // Slot 0 ends the angle search on the 20 code, slot 1 on 60 or either 45 code, and slot 2 on
    // 85. The signal fractions work out to 0.2, 0.4 and 0.2.
    static const AngleStage kStages[3] = {
        {1, {link::angle::k20}, 0.25 * 0.8, 4.0},
        {2, {link::angle::k60, link::angle::k45, link::angle::k45_0}, 0.5 * 0.8, 2.0},
        {4, {link::angle::k85}, 0.25 * 0.8, 4.0},
    };
    return kStages[slot];
}

quint32 lampOfCode(int angleCode)
{
    // 20 maps to lamp 1 and 85 to lamp 4. Every other code, including 45, 45/0 and 60, maps to
    // lamp 2, the lamp of stage 1.
    return angleCode == link::angle::k20 ? 1 : (angleCode == link::angle::k85 ? 4 : 2);
}

} // namespace

std::array<float, 6> lampTargetsFromSettings()
{
    const platform::PrivateProfile ini = platform::settingsFile();
    // The keys are read in the order 20, 60, 75, 85, 45, 45_0, with the parallel defaults passed
    // to readReal. CalibrateInstrument uses indexes 0, 1 and 3.
    const char* keys[] = {"Target 20 degree mV", "Target 60 degree mV", "Target 75 degree mV",
                          "Target 85 degree mV", "Target 45 degree mV", "Target 45_0 degree mV"};
    const double defaults[] = {0.25, 0.25, 0.2, 0.25, 0.25, 0.25};
    std::array<float, 6> targets{};
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i] = float(ini.readReal(QStringLiteral("Panel Vela Lite Setup"), QString::fromLatin1(keys[i]), defaults[i]));
    return targets;
}

double decodeLampVolts(quint32 reply)
{
    // Bits above 16 are ignored. Values up to 0x7FFF scale by 0.0001, so 256 gives 0.0256. Higher
    // values are taken as negative from 0xFFFF down, so 0xFFFE gives -0.0001 and 0xFFFF gives
    // -0.0.
    const quint32 r = reply & 0xFFFF;
    return r <= 0x7FFF ? r * 0.0001 : -double(0xFFFF - r) * 0.0001;
}

// The host is held as a pointer so that setHost can swap it while the instrument reference stays
// fixed.
PotCalibration::PotCalibration(SetupPrimitives& instrument, CalibrationHost& host)
    : m_instrument(instrument), m_host(&host)
{
}

// The previous host is returned so that a caller can restore it later.
CalibrationHost* PotCalibration::setHost(CalibrationHost* host)
{
    CalibrationHost* previous = m_host;
    m_host = host;
    return previous;
}

void PotCalibration::begin()
{
    m_running = true;
    m_host->RunStateChanged(true);
}

void PotCalibration::end()
{
    m_running = false;
    m_host->RunStateChanged(false);
}

void PotCalibration::pause(int ms)
{
    // A zero or negative duration skips the wait, so settleMs of 0 removes every settle pause.
    if (ms > 0)
        platform::waitKeepingAlive(ms);
}

bool PotCalibration::readVolts(quint32 channel, double& volts, bool signal)
{
    quint32 reply = 0;
    if (!m_instrument.SendCommand(cmd::kLampOutput, qint32(channel), &reply))
        return false;
    volts = decodeLampVolts(reply);
    // A negative signal voltage still counts as a successful read. It only tells the host and,
    // while CalibrateInstrument runs, adds a notice to the report. Reference reads never warn.
    if (signal && volts < 0) {
        const SetupMessage notice{QString::fromLatin1(kNegativeVoltage),
                                  QString::fromLatin1(kCalibrationErrorCaption)};
        if (m_notices)
            m_notices->append(notice);
        m_host->Tell(notice);
    }
    return true;
}

bool PotCalibration::readAfterReset(quint32 channel, double& volts, bool signal, bool countProgress)
{
    // The first reading after a pot reset is not trusted: read again after a pause.
    const bool first = readVolts(channel, volts, signal);
    // Both reads tick progress when countProgress is set, but only the second read's success is
    // returned.
    tick(countProgress);
    pause(m_timings.settleMs);
    const bool second = readVolts(channel, volts, signal);
    tick(countProgress);
    (void)first;
    return second;
}

double PotCalibration::tune(const Channel& ch, int& pot, double target, double volts, bool lastOk,
                            bool withPause, bool countProgress)
{
    // Each pass shows the voltage, then steps the pot down if volts is at or above the target and
    // up otherwise, clamps it, sets it, optionally settles, and reads ch.lo again. For example,
    // from 64 above target the pot goes to 32, then to 48 if below, then to 40 if above. The loop
    // returns the last volts, with pot left at the final position.
    for (;;) {
        m_host->ShowVolts(ch.reference, volts);
        if (!lastOk || pot == kPotMin || pot == kPotMax || m_exponent < 1 || !m_running)
            return volts;
        --m_exponent;
        const int step = 1 << m_exponent;
        pot = volts >= target ? pot - step : pot + step;
        if (pot < kPotMin)
            pot = kPotMin;
        if (pot > kPotMax)
            pot = kPotMax;
        if (ch.reference)
            m_instrument.SetRefPot(pot);
        else
            m_instrument.SetSignalPot(pot);
        if (withPause)
            pause(m_timings.settleMs);
        lastOk = readVolts(ch.lo, volts, !ch.reference);
        tick(countProgress);
    }
}

void PotCalibration::startStage()
{
    // This resets the shared exponent and both pots to 64. Callers must reset their local pot
    // copies to kStartLevel to match.
    m_exponent = kStartExponent;
    m_instrument.SetSignalPot(kStartLevel);
    m_instrument.SetRefPot(kStartLevel);
}

void PotCalibration::selectAngle(std::initializer_list<quint32> wanted, bool obeyTesterCancel)
{
    // If the angle code cannot be read, the search ends. It also ends on a tester cancel when that
    // is obeyed, or after kMaxAnglePresses presses, so the wanted angle may not be reached and no
    // error is reported.
    for (int presses = 0;; ++presses) {
        quint32 code = 0;
        if (!m_instrument.SendCommand(cmd::kAngleCode, 0, &code))
            return;
        if (std::find(wanted.begin(), wanted.end(), code) != wanted.end())
            return;
        if ((obeyTesterCancel && m_host->TesterCancelled()) || presses >= kMaxAnglePresses)
            return;
        m_instrument.PressAngleKey();
    }
}

void PotCalibration::ensureUnityGain()
{
    // There is a second click only when the gain tag is not 0 after the first.
    m_instrument.GainChangeClick();
    if (m_instrument.GainTag() != 0)
        m_instrument.GainChangeClick();
}

void PotCalibration::calibrateAngle(int slot, bool angleSetup, float lampTarget, CalibrationReport& report)
{
    const AngleStage& stage = stageOf(slot);
    AngleCalibration& result = report.angles[size_t(slot)];
    // The stage is marked as run before the angle search, even if the search stops early.
    result.ran = true;
    selectAngle(stage.codes, false);
    ensureUnityGain();
    if (angleSetup)
        m_instrument.SendCommand(cmd::kAngleSetup, 2);
    startStage();
    const Channel ref{true, kReferenceDiode + stage.lamp};
    const Channel signal{false, kSignalDiode + stage.lamp};
    int refPot = kStartLevel, signalPot = kStartLevel;
    double vr = 0, vd = 0, vs = 0;
    bool ok = readAfterReset(ref.lo, vr, false, false);
    // The first angle waits for each reference step to settle; the others do not.
    vr = tune(ref, refPot, lampTarget, vr, ok, slot == 0, false);
    // The dark offset is added to the signal target. For example, a reference of 1.0 with fraction
    // 0.2 and an offset of 0.01 gives a target of 0.21.
    readVolts(kDarkOffsetChannel, vd, false);
    const double ts = vr * stage.signalFraction + vd;
    // The exponent is reset because tuning the reference consumed it.
    m_exponent = kStartExponent;
    ok = readVolts(signal.lo, vs, true);
    vs = tune(signal, signalPot, ts, vs, ok, true, false);
    // The first-pass result is stored now. The second-pass fields overwrite it only when the
    // signal pot ended at kPotMax.
    result = {true, refPot, signalPot, vr, vs, vd, lampTarget, ts, false};
    if (signalPot != kPotMax)
        return;
    // The signal cannot reach its share of this lamp: aim the reference at what it can reach.
    const double rt = vs * 1.25 * stage.secondPassFactor;
    startStage();
    refPot = signalPot = kStartLevel;
    pause(m_timings.settleMs);
    ok = readVolts(ref.lo, vr, false);
    vr = tune(ref, refPot, rt, vr, ok, false, false);
    result.secondPass = true;
    result.refPot = refPot;
    result.signalPot = signalPot;
    result.refVolts = vr;
    result.refTarget = rt;
}

CalibrationReport PotCalibration::CalibrateInstrument(bool angleSetup, const std::array<float, 6>& lampTargets)
{
    CalibrationReport report;
    // Notices are collected only while this run lasts; the pointer is cleared before returning.
    m_notices = &report.notices;
    begin();
    m_instrument.TakeReading(true);
    m_host->Tell({QStringLiteral("Place Instrument on 90 GU tile"), QString::fromLatin1(kCalibrationCaption)});
    const SetupModel model = m_instrument.Values().model;
    // Only the Dual and Triple models calibrate slot 0. Every model calibrates slot 1, and only
    // Triple calibrates slot 2, using the 85-degree target at index 3.
    if (model == SetupModel::Dual || model == SetupModel::Triple)
        calibrateAngle(0, angleSetup, lampTargets[0], report);
    m_instrument.TakeReading(true);
    calibrateAngle(1, angleSetup, lampTargets[1], report);
    m_instrument.TakeReading(true);
    if (model == SetupModel::Triple)
        calibrateAngle(2, angleSetup, lampTargets[3], report);
    m_instrument.TakeReading(true);
    // This is read before end(), because end() clears m_running.
    report.cancelled = !m_running;
    end();
    m_notices = nullptr;
    return report;
}

bool PotCalibration::AdjustPots(PotAdjustment& a)
{
    begin();
    // The placement prompt appears only while m_progress is 0.
    if (m_progress == 0) {
        const SetupModel model = m_instrument.Values().model;
        const char* prompt = model == SetupModel::Single45     ? "Place Instrument on Standard set-up tile"
                             : model == SetupModel::Single45_0 ? "Place Instrument on White Standard set-up tile"
                                                               : "Place Instrument on 90 GU Standard set-up tile";
        m_host->Tell({QString::fromLatin1(prompt), QString::fromLatin1(kCalibrationCaption)});
    }
    m_instrument.TakeReading(true);
    ++m_progress;
    const quint32 lamp = lampOfCode(a.angleCode);
    m_host->ClearTesterCancel();
    // The search accepts the requested code or either 45 code, and stops early when the tester
    // cancels.
    selectAngle({quint32(a.angleCode), quint32(link::angle::k45), quint32(link::angle::k45_0)}, true);
    ensureUnityGain();
    ++m_progress;
    m_instrument.SendCommand(cmd::kAngleSetup, 2);
    startStage();
    const Channel ref{true, kReferenceDiode + lamp};
    const Channel signal{false, kSignalDiode + lamp};
    int refPot = kStartLevel, signalPot = kStartLevel;
    double vr = 0, vs = 0;
    bool ok = readAfterReset(ref.lo, vr, false, true);
    vr = tune(ref, refPot, a.refTarget, vr, ok, true, true);
    a.refVolts = float(vr);
    a.refPot = refPot;
    a.refPass = std::fabs(vr - a.refTarget) <= a.refTolerance;
    ++m_progress;

    // With a positive signalFactor the signal aims at the reference divided by it: 0.8 and 4 give
    // 0.2. Otherwise the fixed signalTarget is used.
    const double ts = a.signalFactor > 0 ? vr / a.signalFactor : a.signalTarget;
    m_exponent = kStartExponent;
    ok = readVolts(signal.lo, vs, true);
    ++m_progress;
    vs = tune(signal, signalPot, ts, vs, ok, true, true);
    a.signalVolts = float(vs);
    a.signalPot = signalPot;
    a.signalPass = std::fabs(vs - ts) <= a.signalTolerance;
    // In ratio mode a passing signal also marks the reference as passing, whatever its own
    // tolerance check gave.
    if (a.signalPass && a.signalFactor > 0)
        a.refPass = true;
    ++m_progress;

    if (a.signalFactor > 0 && a.refPass && !a.signalPass && (signalPot == kPotMin || signalPot == kPotMax)) {
        // The signal pot ran out of range: bring the reference to the signal's reach instead.
        const double r2 = a.signalFactor * vs;
        m_exponent = kStartExponent;
        m_instrument.SetSignalPot(kStartLevel);
        m_instrument.SetRefPot(kStartLevel);
        refPot = kStartLevel;
        ++m_progress;
        ok = readAfterReset(ref.lo, vr, false, true);
        vr = tune(ref, refPot, r2, vr, ok, true, true);
        a.refVolts = float(vr);
        a.refPot = refPot;
        // The signal pot is reported as 64 because it was reset for this pass and not tuned again.
        a.signalPot = kStartLevel;
        a.refPass = a.signalPass = std::fabs(vr - r2) <= a.refTolerance;
    }
    ++m_progress;
    m_instrument.TakeReading(true);
    end();
    return a.refPass && a.signalPass;
}

} // namespace vela::service
