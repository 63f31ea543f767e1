#pragma once
// The record of one instrument (its serial number's file): created from a type file and a
// standard file by "Set Instrument Type", and loaded on every later connection. What the
// tester holds of it lives in TesterConfig; what goes to the instrument in SetupValues.
#include "service/PotCalibration.h"
#include "service/SetupValues.h"

#include <QString>
#include <array>

namespace vela::tester {

/// @brief The five tests whose statuses the record keeps.
enum class TestId { PotSetup, MultiRead, ContinuousRead, MirrorCorrection, Linearity };
inline constexpr int kTestCount = 5;
/// Key of a test in the record's "Tests" section ("Pot Setup", "Multi Read", ...).
[[nodiscard]] QString testKey(TestId test);

inline constexpr const char* kNotTested = "Not Tested";
inline constexpr const char* kNotCompleted = "Not Completed";
inline constexpr const char* kPass = "Pass";

/// @brief What the tester holds of an instrument's record.
struct TesterConfig {
    QString instrumentType;
    QString instrumentStatus = QString::fromLatin1(kNotTested);
    int modelCode = 1;
    int angleCount = 2;
    QString secondAngle = QStringLiteral("60");          ///< "QQ"
    std::array<QString, 3> targetGloss;                  ///< "###0.0" texts, 20 / ?? / 85
    std::array<service::PotAdjustment, 3> pots;          ///< pot set-up parameters per angle
    std::array<QString, kTestCount> statuses;            ///< the test labels
    QString standardSerial, calibrationDate;
};

/// Model and angle count of a type file's "Angles" code.
[[nodiscard]] service::SetupModel modelOfCode(int code);
[[nodiscard]] int angleCountOfCode(int code);

/// @brief Why a record could not be made.
enum class RecordError { None, TypeFileMissing, RecordNotWritten };

/// Creates (or re-creates) the record of serial from the type file and the standard file and
/// fills values and config. Statuses of mirror correction and linearity from an earlier
/// record of the same serial survive. The record's folder is made when missing.
RecordError createRecord(const QString& dataPath, const QString& type, const QString& standard,
                         const QString& serial, service::SetupValues& values, TesterConfig& config);
/// Fills values and config from an existing record (defaults for every missing or unreadable key).
void loadRecord(const QString& dataPath, const QString& serial, service::SetupValues& values,
                TesterConfig& config);

} // namespace vela::tester
