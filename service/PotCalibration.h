#pragma once
// The pot routines: CalibrateInstrument tunes every angle of the instrument on a 90 GU tile
// towards the lamp targets; AdjustPots tunes one angle towards given targets and judges the
// result (the production tester's pot set-up). Both drive the instrument only through
// SetupPrimitives and tell the operator through CalibrationHost; no widgets.
#include "service/InstrumentSetup.h"
#include "service/SetupPrimitives.h"
#include "service/SetupValues.h"

#include <QString>
#include <array>

namespace vela::service {

inline constexpr const char* kCalibrationCaption = "Vela-DuzirIriz Calibration";
inline constexpr const char* kCalibrationErrorCaption = "Vela-DuzirIriz Calibration Error";
inline constexpr const char* kNegativeVoltage = "Negative voltage when lamp on!";

/// "LO" channels: diode plus lamp.
inline constexpr int kReferenceDiode = 0x20;
inline constexpr int kSignalDiode = 0x10;
inline constexpr int kDarkOffsetChannel = 0x10;

/// The lamp target voltages of the settings file ("Panel Vela Lite Setup", "Target 20 degree mV"
/// ...), in the order 20, 60, 75, 85, 45, 45/0 degrees; volts although the keys say mV.
[[nodiscard]] std::array<float, 6> lampTargetsFromSettings();

/// Decodes an "LO" reply: 0.1 mV steps, values above 0x7FFF negative (0xFFFF is 0 V).
[[nodiscard]] double decodeLampVolts(quint32 reply);

/// @brief The operator's side of a pot routine. Every call has a quiet default, so a routine
/// runs unattended (velactl) with the default host.
class CalibrationHost {
public:
    virtual ~CalibrationHost() = default;
    /// The voltage just measured while tuning a pot (the window's volts edits).
    virtual void ShowVolts(bool /*reference*/, double /*volts*/) {}
    /// A prompt or notice the operator acknowledges before the routine goes on.
    virtual void Tell(const SetupMessage& /*message*/) {}
    /// A routine started (true) or ended (false): the "&Calibrate" button's tag and caption.
    virtual void RunStateChanged(bool /*running*/) {}
    /// The production tester's cancel flag, which AdjustPots clears and obeys.
    virtual void ClearTesterCancel() {}
    [[nodiscard]] virtual bool TesterCancelled() const { return false; }
};

/// @brief One angle of AdjustPots: targets and tolerances in, levels and voltages out.
struct PotAdjustment {
    int angleCode = 3;          ///< 0 first angle, 5 third, anything else the second
    float refTarget = 0.25f;
    float refTolerance = 0.05f;
    bool refPass = false;
    int refPot = kPotDesign;
    float refVolts = 0;
    float signalFactor = 0;     ///< > 0: signal target = final reference voltage / factor
    float signalTarget = 0.05f;
    float signalTolerance = 0.015f;
    bool signalPass = false;
    int signalPot = kPotDesign;
    float signalVolts = 0;
};

/// @brief Final levels and voltages of one angle of CalibrateInstrument.
struct AngleCalibration {
    bool ran = false;
    int refPot = 0, signalPot = 0;
    double refVolts = 0, signalVolts = 0, darkVolts = 0;
    double refTarget = 0, signalTarget = 0;
    bool secondPass = false;    ///< the signal pot ended at 127: the reference was re-tuned
};

/// @brief What CalibrateInstrument did, angle by angle, and the notices it gave.
struct CalibrationReport {
    std::array<AngleCalibration, 3> angles{};
    QList<SetupMessage> notices;
    bool cancelled = false;
};

/// @brief Pauses of the routines; tests lower them.
struct CalibrationTimings {
    int settleMs = 100;         ///< after a pot change, and between the two readings after a reset
};

/// @brief The pot routines over one set of primitives.
class PotCalibration {
public:
    /// Most Angle key presses while looking for an angle: an instrument that never shows the
    /// wanted angle is given up on instead of being pressed for ever.
    static constexpr int kMaxAnglePresses = 8;

    PotCalibration(SetupPrimitives& instrument, CalibrationHost& host);

    /// The lamp targets are volts in the order 20, 60, 75, 85, 45, 45/0 degrees.
    CalibrationReport CalibrateInstrument(bool angleSetup, const std::array<float, 6>& lampTargets);
    /// One angle; returns reference pass and signal pass.
    bool AdjustPots(PotAdjustment& adjustment);

    /// The run mark (the "&Calibrate" button's tag): set while a routine runs.
    [[nodiscard]] bool Running() const { return m_running; }
    /// Ends the running routine at its next loop check.
    void Cancel() { m_running = false; }
    /// The step counter the tester's pot set-up bar shows.
    [[nodiscard]] int& Progress() { return m_progress; }
    [[nodiscard]] CalibrationTimings& Timings() { return m_timings; }
    /// Who hears the routine from now on; returns the one heard before.
    CalibrationHost* setHost(CalibrationHost* host);

private:
    struct Channel {
        bool reference;
        quint32 lo;             ///< "LO" argument
    };
    bool readVolts(quint32 channel, double& volts, bool signal);
    bool readAfterReset(quint32 channel, double& volts, bool signal, bool countProgress);
    double tune(const Channel& ch, int& pot, double target, double volts, bool lastOk,
                bool withPause, bool countProgress);
    void startStage();
    void selectAngle(std::initializer_list<quint32> wanted, bool obeyTesterCancel);
    void ensureUnityGain();
    void calibrateAngle(int slot, bool angleSetup, float lampTarget, CalibrationReport& report);
    void begin();
    void end();
    void pause(int ms);
    void tick(bool count) { if (count) ++m_progress; }

    SetupPrimitives& m_instrument;
    CalibrationHost* m_host;
    CalibrationTimings m_timings;
    QList<SetupMessage>* m_notices = nullptr;
    bool m_running = false;
    int m_exponent = 6;
    int m_progress = 0;
};

} // namespace vela::service
