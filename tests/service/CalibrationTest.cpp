// The pot routines: the successive approximation step by step against a scripted instrument,
// and whole calibrations against vela-sim's lamp model.
#include "SetupSimFixture.h"
#include "TestSupport.h"

#include "service/PotCalibration.h"
#include "sim/LampModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vela::test {
namespace {

using service::PotAdjustment;
using service::PotCalibration;
using service::SetupModel;

/// An instrument whose "LO" answers come from a function of the channel and the pots; every
/// call is logged as text ("ref 32", "LO 33", "AG", ...).
class ScriptedInstrument : public service::SetupPrimitives {
public:
    // Answers 0.1 V by default, whatever the channel and pot levels; tests replace it with a
    // function of the channel and the current levels to script how readings respond to tuning.
    std::function<double(quint32 channel, int refPot, int signalPot)> volts = [](quint32, int, int) { return 0.1; };
    // Called after each logged call with that call's text, so a test can act in the middle of a
    // calibration, for example by cancelling or by changing angleCode.
    std::function<void(const QString& call)> onCall = [](const QString&) {};
    // The reply to every "AG" command.
    quint32 angleCode = 0;
    SetupModel model = SetupModel::Dual;
    QStringList log;
    // SetRefPot and SetSignalPot keep these current, so volts always sees the levels last set.
    int refPot = 63, signalPot = 63;

    // Every command succeeds; only "LO" and "AG" produce a reply, and every other command replies
    // 0 and is only logged.
    bool SendCommand(const char* m, qint32 value, quint32* reply) override
    {
        const QString mn = QString::fromLatin1(m);
        quint32 r = 0;
        if (mn == QLatin1String("LO")) {
            const double v = volts(quint32(value), refPot, signalPot);
            // Encodes the voltage in tenths of a millivolt, adding a negative count to 0xFFFF:
            // -0.0001 V gives -1 step and the reply 0xFFFE, which the LampVolts cases decode back
            // to -0.0001.
            const long steps = std::lround(v * 10000);
            r = steps >= 0 ? quint32(steps) : quint32(0xFFFF + steps);
            note(QStringLiteral("LO %1").arg(value));
        } else if (mn == QLatin1String("AG")) {
            r = angleCode;
            note(QStringLiteral("AG"));
        } else {
            note(QStringLiteral("%1 %2").arg(mn).arg(value));
        }
        // The caller may pass no reply pointer, and then the answer is dropped.
        if (reply)
            *reply = r;
        return true;
    }
    bool TakeReading(bool) override { note(QStringLiteral("read")); return true; }
    void PressAngleKey() override { note(QStringLiteral("angle key")); }
    // Each click flips the gain, so GainTag is 1 after an odd number of clicks.
    void GainChangeClick() override { note(QStringLiteral("gain")); m_gain = !m_gain; }
    [[nodiscard]] int GainTag() const override { return m_gain ? 1 : 0; }
    void SetRefPot(int level) override { refPot = level; note(QStringLiteral("ref %1").arg(level)); }
    void SetSignalPot(int level) override { signalPot = level; note(QStringLiteral("signal %1").arg(level)); }
    [[nodiscard]] QString GlossText() const override { return {}; }
    // Only the model is filled in; every other value keeps its default.
    [[nodiscard]] service::SetupValues Values() const override
    {
        service::SetupValues v;
        v.model = model;
        return v;
    }
    void ShowValues(const service::SetupValues&) override {}
    bool WriteSetup() override { return true; }
    bool WriteSerialNumber() override { return true; }
    void ResetAll() override {}
    void SwitchOff() override {}

    /// The levels set on one pot, in order.
    [[nodiscard]] QList<int> levels(const QString& pot) const
    {
        // Takes each logged call that starts with the pot name and a space and reads the number
        // after that space, so "ref 32" gives 32 and calls for the other pot are skipped.
        QList<int> out;
        for (const QString& call : log)
            if (call.startsWith(pot + QLatin1Char(' ')))
                out << call.section(QLatin1Char(' '), 1).toInt();
        return out;
    }

private:
    // Appends before calling the hook, so onCall already finds the current call in log.
    void note(const QString& call)
    {
        log << call;
        onCall(call);
    }
    bool m_gain = false;
};

/// Records what the operator was told.
class RecordingHost : public service::CalibrationHost {
public:
    // Keeps only the message text, in the order it was told.
    void Tell(const service::SetupMessage& m) override { told << m.text; }
    void RunStateChanged(bool running) override { states << running; }
    QStringList told;
    QList<bool> states;
};

// The cases show that bits above 16 are ignored (0x1FFFE reads as 0xFFFE) and that replies from
// 0x8000 up count as the reply minus 0xFFFF, so 0xFFFF is 0 and 0x8000 is -32767 tenths of a
// millivolt, the inverse of the scripted encoding.
TEST(LampVolts, DecodesTheReplyAsSignedTenthsOfAMillivolt)
{
    const struct {
        quint32 reply;
        double volts;
    } cases[] = {{0x0000, 0.0}, {0x09C4, 0.25}, {0x7FFF, 3.2767}, {0x8000, -3.2767},
                 {0xFFFF, 0.0}, {0xFFFE, -0.0001}, {0x1FFFE, -0.0001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_NEAR(service::decodeLampVolts(c.reply), c.volts, 1e-9);
    }
}

// A reading that never changes drives the search to one end: above the 0.5 V target each level
// falls by a halving step from 64 (64, 32, ..., 1), and below it each level rises (64, 96, ...,
// 127), which makes seven levels for the start and six adjustments.
TEST(PotSteps, HalvingStepsFromTheMiddleToEitherEnd)
{
    const struct {
        double volts;
        QList<int> levels;
    } cases[] = {{1.0, {64, 32, 16, 8, 4, 2, 1}}, {0.0, {64, 96, 112, 120, 124, 126, 127}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volts);
        ScriptedInstrument inst;
        // Captured by reference, which is sound because the instrument exists only within this
        // iteration.
        inst.volts = [&](quint32, int, int) { return c.volts; };
        RecordingHost host;
        PotCalibration cal(inst, host);
        // No settling wait between setting a pot and reading.
        cal.Timings().settleMs = 0;
        PotAdjustment a;
        a.angleCode = 0;
        a.refTarget = 0.5f;
        // A factor of 0 makes signalTarget the target as given, instead of one derived from the
        // reference reading.
        a.signalFactor = 0;
        a.signalTarget = 0.5f;
        // The constant reading never meets either target, so the adjustment reports failure.
        EXPECT_FALSE(cal.AdjustPots(a));
        EXPECT_EQ(inst.levels(QStringLiteral("ref")), c.levels);
        EXPECT_EQ(inst.levels(QStringLiteral("signal")), c.levels);
        EXPECT_EQ(a.refPot, c.levels.back());
        EXPECT_EQ(a.signalPot, c.levels.back());
        // Two readings after the reset, one after each of the six adjustments.
        EXPECT_EQ(inst.log.count(QStringLiteral("LO 33")), 2 + 6);
        EXPECT_EQ(inst.log.count(QStringLiteral("LO 17")), 1 + 6);
        // The counter starts at 0, so the tile prompt is given, and it is the only message.
        EXPECT_EQ(host.told, QStringList{"Place Instrument on 90 GU Standard set-up tile"});
        // Running is reported on entry and cleared on exit.
        EXPECT_EQ(host.states, (QList<bool>{true, false}));
        EXPECT_FALSE(inst.log.contains(QStringLiteral("LO 16"))) << "a given signal target";
    }
}

TEST(PotSteps, NegativeSignalIsToldAndTuningGoesOn)
{
    ScriptedInstrument inst;
    // Channel 0x12 reads slightly negative whatever the pot levels; every other channel reads a
    // fixed 0.27 V.
    inst.volts = [](quint32 ch, int, int) { return ch == 0x12 ? -0.002 : 0.27; };
    inst.angleCode = 3;
    RecordingHost host;
    PotCalibration cal(inst, host);
    cal.Timings().settleMs = 0;
    // Progress returns a reference, so a test can set the counter directly.
    cal.Progress() = 5;   // not the first angle: no tile prompt
    PotAdjustment a;
    a.angleCode = 3;
    a.signalFactor = 2.5f;
    cal.AdjustPots(a);
    // The warning does not end the tuning: it is given 1 + 6 times, and the pot levels below keep
    // advancing.
    EXPECT_EQ(host.told.count(QStringLiteral("Negative voltage when lamp on!")), 1 + 6);
    // The signal pot ran out at 127: the reference is tuned again towards 2.5 x -0.002 V,
    // which it cannot reach, from both pots back at 64.
    EXPECT_EQ(inst.levels(QStringLiteral("signal")), (QList<int>{64, 96, 112, 120, 124, 126, 127, 64}));
    // The signal pot is left at the restart level 64, and the reference, which reads 0.27 V
    // against a negative target, falls all the way to 1.
    EXPECT_EQ(a.signalPot, 64);
    EXPECT_EQ(a.refPot, 1);
    // Neither pot met its target, so both pass flags stay false.
    EXPECT_FALSE(a.refPass);
    EXPECT_FALSE(a.signalPass);
    EXPECT_TRUE(inst.log.contains(QStringLiteral("AS 2")));
    // Over the two tunings the counter rises by more than 6 + 6 from its start value.
    EXPECT_GT(cal.Progress(), 5 + 6 + 6);
}

TEST(PotSteps, AngleSearchGivesUpOnAnInstrumentWithoutTheAngle)
{
    ScriptedInstrument inst;
    inst.model = SetupModel::Single20;
    inst.angleCode = 0;   // never shows the second angle
    RecordingHost host;
    PotCalibration cal(inst, host);
    cal.Timings().settleMs = 0;
    const service::CalibrationReport r = cal.CalibrateInstrument(false, {0.25f, 0.25f, 0.2f, 0.25f, 0.25f, 0.25f});
    // With AG always 0, the search presses the angle key the full maximum number of times and then
    // gives up.
    EXPECT_EQ(inst.log.count(QStringLiteral("angle key")), PotCalibration::kMaxAnglePresses);
    EXPECT_FALSE(r.angles[0].ran) << "a single-angle model runs only the second stage";
    EXPECT_TRUE(r.angles[1].ran);
    EXPECT_FALSE(r.angles[2].ran);
    EXPECT_FALSE(inst.log.contains(QStringLiteral("LO 33")));
    EXPECT_FALSE(inst.log.contains(QStringLiteral("LO 36")));
    EXPECT_FALSE(inst.log.contains(QStringLiteral("AS 2"))) << "angle set-up off";
}

TEST(PotSteps, CancelStopsEveryLoopButTheStagesStillStart)
{
    ScriptedInstrument inst;
    inst.model = SetupModel::Triple;
    RecordingHost host;
    PotCalibration cal(inst, host);
    cal.Timings().settleMs = 0;
    // The hook cancels when the reference pot is first set to 96, the second level of the first
    // tuning after the start at 64.
    inst.onCall = [&](const QString& call) {
        if (call == QLatin1String("ref 96"))
            cal.Cancel();   // the operator presses "Cancel Calibrate" during the first tuning
        if (call == QLatin1String("AG"))
            inst.angleCode = inst.angleCode == 0 ? 3 : 5;
    };
    const service::CalibrationReport r = cal.CalibrateInstrument(true, {0.25f, 0.25f, 0.2f, 0.25f, 0.25f, 0.25f});
    EXPECT_TRUE(r.cancelled);
    // After the cancel, each later stage still sets the reference once to its start level 64 and
    // then leaves its loop, which gives 64, 96, 64, 64.
    EXPECT_EQ(inst.levels(QStringLiteral("ref")), (QList<int>{64, 96, 64, 64}));
    EXPECT_EQ(inst.log.count(QStringLiteral("LO 34")), 2) << "the second stage reads, then stops";
    EXPECT_EQ(inst.log.count(QStringLiteral("LO 36")), 2);
    // One angle set-up command for each of the three stages, even after the cancel.
    EXPECT_EQ(inst.log.count(QStringLiteral("AS 2")), 3);
    EXPECT_EQ(host.states, (QList<bool>{true, false}));
}

// ---- Against vela-sim ------------------------------------------------------------------------

class CalibrationSim : public SetupSimFixture {
protected:
    // Drops the link before the simulator it is open on, then builds the chain again: simulator,
    // link, InstrumentSetup, CoreSetupPrimitives and a PotCalibration that reports to m_host; the
    // setup model is forced to match the simulator's model.
    void useModel(sim::Model model, SetupModel setupModel)
    {
        m_link.reset();
        m_sim.reset();
        sim::InstrumentState s;
        sim::applyModel(s, model);
        m_sim = startSim(s);
        m_link = openLink(*m_sim);
        m_setup = std::make_unique<service::InstrumentSetup>(m_link.get());
        m_inst = std::make_unique<service::CoreSetupPrimitives>(*m_setup);
        m_inst->values().model = setupModel;
        m_cal = std::make_unique<PotCalibration>(*m_inst, m_host);
        m_cal->Timings().settleMs = 0;
    }

    /// The largest voltage change one pot step makes around a level (noise free).
    double stepAt(int slot, bool reference, int level)
    {
        // A copy: the pots are changed only here, so the running simulator is left as it is.
        sim::InstrumentState s = m_sim->state();
        // Slots 0, 1 and 2 map to lamp bits 1, 2 and 4, which are added to the reference base 0x20
        // or the signal base 0x10 to form the channel.
        const quint32 lamp = slot == 0 ? 1 : (slot == 1 ? 2 : 4);
        const auto at = [&](int p) {
            (reference ? s.channels[size_t(slot)].referencePot : s.channels[size_t(slot)].signalPot) =
                std::clamp(p, 1, 127);
            s.noiseTick = 4;   // a zero-noise draw
            return sim::diodeVolts(s, (reference ? 0x20 : 0x10) + lamp);
        };
        // Takes the larger of the step up and the step down: at level 64 it compares 65 with 64
        // and 64 with 63.
        return std::max(std::fabs(at(level + 1) - at(level)), std::fabs(at(level) - at(level - 1)));
    }

    RecordingHost m_host;
    std::unique_ptr<service::InstrumentSetup> m_setup;
    std::unique_ptr<service::CoreSetupPrimitives> m_inst;
    std::unique_ptr<PotCalibration> m_cal;
};

TEST_F(CalibrationSim, DualAndTripleConvergeOnTheLampTargets)
{
    const struct {
        sim::Model model;
        SetupModel setupModel;
        int angles;
    } cases[] = {{sim::Model::Dual, SetupModel::Dual, 2}, {sim::Model::Triple, SetupModel::Triple, 3}};
    const std::array<float, 6> targets{0.25f, 0.22f, 0.2f, 0.24f, 0.25f, 0.25f};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        useModel(c.model, c.setupModel);
        m_sim->withState([](sim::InstrumentState& s) { for (auto& ch : s.channels) ch.tileGloss = 90.0; });
        const service::CalibrationReport r = m_cal->CalibrateInstrument(true, targets);
        const sim::InstrumentState s = m_sim->state();
        for (int slot = 0; slot < c.angles; ++slot) {
            SCOPED_TRACE(slot);
            const service::AngleCalibration& a = r.angles[size_t(slot)];
            ASSERT_TRUE(a.ran);
            EXPECT_FALSE(a.secondPass);
            // The reference must land within 1% of its target, for example within 0.0025 V of 0.25
            // V.
            EXPECT_NEAR(a.refVolts, a.refTarget, 0.01 * a.refTarget);
            // The signal may miss by one pot step at its final level plus 0.3 mV of slack, because
            // one step is the finest change the pot can make.
            EXPECT_LE(std::fabs(a.signalVolts - a.signalTarget), stepAt(slot, false, a.signalPot) + 0.0003);
            // The signal target is the reference reading times 0.4 for slot 1 or 0.2 otherwise,
            // plus the dark reading: 0.25 V with 0.01 V dark gives 0.06 V in slot 0.
            EXPECT_NEAR(a.signalTarget, a.refVolts * (slot == 1 ? 0.4 : 0.2) + a.darkVolts, 1e-6);
            EXPECT_EQ(s.channels[size_t(slot)].referencePot, a.refPot) << "the levels stay in the instrument";
            EXPECT_EQ(s.channels[size_t(slot)].signalPot, a.signalPot);
            // Strictly between the pot ends, so no reference tuning ran out of range.
            EXPECT_GT(a.refPot, 1);
            EXPECT_LT(a.refPot, 127);
        }
        // The third stage runs only on the triple model.
        EXPECT_EQ(r.angles[2].ran, c.angles == 3);
        EXPECT_EQ(s.angleSetup, 2);
        EXPECT_TRUE(r.notices.isEmpty());
    }
}

TEST_F(CalibrationSim, SaturatedSignalRetunesTheReferenceAndAdjustPotsFails)
{
    useModel(sim::Model::Dual, SetupModel::Dual);
    // Only the second channel saturates, so only the second angle needs a second pass.
    m_sim->withState([](sim::InstrumentState& s) { s.channels[1].saturated = true; });
    const service::CalibrationReport r = m_cal->CalibrateInstrument(false, {0.25f, 0.25f, 0.2f, 0.25f, 0.25f, 0.25f});
    EXPECT_FALSE(r.angles[0].secondPass);
    EXPECT_TRUE(r.angles[1].secondPass);
    // In the second pass the reference target is the signal reading times 1.25 times 2, so a
    // signal of 0.1 V gives 0.25 V.
    EXPECT_NEAR(r.angles[1].refTarget, r.angles[1].signalVolts * 1.25 * 2, 1e-6);

    // Reset so that AdjustPots gives the tile prompt again, which the last check expects.
    m_cal->Progress() = 0;
    PotAdjustment a;
    a.angleCode = 3;
    a.signalFactor = 2.5f;
    a.refTolerance = 0.01f;
    a.signalTolerance = 0.005f;
    // The reference runs to the top level 127 without passing.
    EXPECT_FALSE(m_cal->AdjustPots(a));
    EXPECT_FALSE(a.refPass);
    EXPECT_EQ(a.refPot, 127);
    EXPECT_EQ(m_host.told.back(), QStringLiteral("Place Instrument on 90 GU Standard set-up tile"));
}

TEST_F(CalibrationSim, AdjustPotsPassesWithinTheTolerances)
{
    useModel(sim::Model::Triple, SetupModel::Triple);
    m_sim->withState([](sim::InstrumentState& s) { for (auto& ch : s.channels) ch.tileGloss = 92.0; });
    const struct {
        int code;
        float factor;
        float signalTarget;
    } cases[] = {{0, 5.0f, 0}, {3, 2.5f, 0}, {5, 0, 0.045f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        PotAdjustment a;
        a.angleCode = c.code;
        a.signalFactor = c.factor;
        a.signalTarget = c.signalTarget;
        a.refTolerance = 0.0025f;
        a.signalTolerance = 0.002f;
        EXPECT_TRUE(m_cal->AdjustPots(a));
        EXPECT_NEAR(a.refVolts, 0.25, 0.0025);
        // For example, a reference of 0.25 V with factor 5 expects 0.05 V; with factor 0 the given
        // target is expected.
        const double ts = c.factor > 0 ? a.refVolts / c.factor : c.signalTarget;
        EXPECT_NEAR(a.signalVolts, ts, 0.002);
    }
    // Each later adjustment starts with the counter already raised by the one before it.
    EXPECT_EQ(m_host.told.size(), 1) << "the tile prompt only while the counter is 0";
}

} // namespace
} // namespace vela::test
