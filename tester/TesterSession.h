#pragma once
// The production tester's procedures without a window: connecting a new or known instrument,
// creating its record, every test, Test All, cancel, the final check, switch-off, the
// calibration date and the instrument's text field. They drive the instrument through the
// set-up primitives and the pot routines, ask the operator through TesterOperator, and keep
// each test's status in the record.
#include "service/PotCalibration.h"
#include "service/SetupPrimitives.h"
#include "tester/TesterOperator.h"
#include "tester/TesterRecord.h"

#include <QString>
#include <array>

namespace vela::tester {

/// @brief Pauses of the procedures; tests lower them.
struct TesterTimings {
    int afterResetMs = 2000;      ///< after reset all, before the first reading
    double sampleTimeScale = 1.0; ///< scales "Time between Samples"
};

/// @brief How a connection ended for the tester.
enum class ConnectResult {
    Known,          ///< the record was loaded
    New,            ///< a new instrument: serial uploaded, choose a type next
    Stopped,        ///< the serial entry was left empty, or the text field could not be written
    BadSerial,      ///< the serial entered cannot name a record file
    TypeListMissing ///< a new instrument, but the type list could not be read
};

/// @brief One production test run on one instrument.
class TesterSession : private service::CalibrationHost {
public:
    /// Bar maximum of the pot set-up progress.
    static constexpr int kPotSetupProgressMax = 100;

    TesterSession(service::SetupPrimitives& instrument, service::PotCalibration& calibration,
                  TesterOperator& op);
    ~TesterSession() override;

    // --- Files --------------------------------------------------------------------------
    void setDataPath(const QString& path) { m_dataPath = path; }
    [[nodiscard]] const QString& dataPath() const { return m_dataPath; }
    void setSerial(const QString& serial) { m_serial = serial.trimmed(); }
    [[nodiscard]] const QString& serial() const { return m_serial; }
    void setStandard(const QString& standard) { m_standard = standard; }
    [[nodiscard]] const QString& standard() const { return m_standard; }
    void setStandardSerial(const QString& text) { m_config.standardSerial = text; }
    [[nodiscard]] bool RecordExists() const;
    /// A serial text names a record file: letters, digits, blanks, "-" and "_" only.
    [[nodiscard]] static bool serialNamesARecord(const QString& serial);
    [[nodiscard]] QString recordPath() const;
    [[nodiscard]] const TesterConfig& config() const { return m_config; }
    [[nodiscard]] TesterConfig& config() { return m_config; }

    /// After the instrument answered and its set-up was read (serialText the one it holds):
    /// loads the record of a known instrument, or starts a new one.
    ConnectResult AfterConnect(const QString& serialText);
    /// Creates the record from the type and standard files and programs the instrument; true
    /// when the set-up completed. A missing type file gives the error without a record.
    RecordError SetInstrumentType(const QString& type, bool* setupCompleted);
    void LoadRecord();

    // --- Tests --------------------------------------------------------------------------
    bool PotSetup();
    bool MultiRead() { return readTest(true); }
    bool ContinuousRead() { return readTest(false); }
    bool MirrorCorrection();
    bool Linearity();
    void CleanInstrument();
    /// Runs every test in order while none fails; true when the final check passed.
    bool TestAll();
    void CancelTest();
    void SwitchOff();
    /// Asks for the date; false when the answer is empty, cancelled or longer than 10.
    bool SetCalibrationDate(const QString& today);
    [[nodiscard]] bool FinalCheck() const;
    /// Writes up to ten characters to the instrument's text field; true when all went through.
    bool WriteInstrumentText(const QString& text);

    [[nodiscard]] bool testAll() const { return m_testAll; }
    [[nodiscard]] bool cancelled() const { return m_cancel; }
    void setRecalibrateBeforeLinearity(bool on) { m_recalibrate = on; }
    [[nodiscard]] QString status(TestId test) const { return m_config.statuses[size_t(test)]; }
    [[nodiscard]] int progress(TestId test) const;
    [[nodiscard]] int progressMax(TestId test) const;
    [[nodiscard]] TesterTimings& Timings() { return m_timings; }

private:
    // CalibrationHost: the pot routine's prompts go to the operator.
    void Tell(const service::SetupMessage& message) override;
    void ClearTesterCancel() override {}   // cleared when the test starts
    [[nodiscard]] bool TesterCancelled() const override { return m_cancel; }
    void ShowVolts(bool reference, double volts) override;
    void RunStateChanged(bool running) override;

    void setStatus(TestId test, const QString& text);
    void finishTest(TestId test, bool passed, const char* failureNotice, const char* stageText);
    bool selectAngle(int angle);
    bool readTest(bool multi);
    bool readAngle(bool multi, int angle, int samples, bool& ok);
    bool mirrorAngle(int angle, double nominal, bool& done);
    void linearityPosition(int position, QString& failures, bool& inTolerance, bool& lastOk);
    [[nodiscard]] double gloss() const;
    [[nodiscard]] std::array<double, 3> tilesAt(int position) const;
    [[nodiscard]] QString activeText(int angle) const;
    int ask(const TesterPrompt& prompt);

    service::SetupPrimitives& m_instrument;
    service::PotCalibration& m_calibration;
    TesterOperator& m_operator;
    service::CalibrationHost* m_previousHost = nullptr;
    TesterTimings m_timings;
    QString m_dataPath, m_serial, m_standard;
    TesterConfig m_config;
    bool m_testAll = false;
    bool m_cancel = false;
    bool m_recalibrate = true;
    std::array<int, kTestCount> m_counters{};
    std::array<int, kTestCount> m_maxima{kPotSetupProgressMax, 100, 100, 100, 100};
};

} // namespace vela::tester
