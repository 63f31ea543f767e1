#pragma once
// The production tester's folder tree below the test data path: the list of instrument types
// and one configuration file per type, the list of calibration standards and one file per
// standard (the nominal gloss of each tile), and one record per instrument serial number.
// All are private-profile files.
#include <QString>
#include <QStringList>

namespace vela::tester {

/// @brief Paths of the tester's files below the test data path.
namespace paths {
[[nodiscard]] QString typeList(const QString& dataPath);
[[nodiscard]] QString typeFile(const QString& dataPath, const QString& type);
[[nodiscard]] QString standardList(const QString& dataPath);
[[nodiscard]] QString standardFile(const QString& dataPath, const QString& standard);
[[nodiscard]] QString record(const QString& dataPath, const QString& serial);
} // namespace paths

/// @brief A list file: its names in order and its 1-based default entry.
struct NameList {
    bool found = false;        ///< the list file could be read
    QStringList names;         ///< "Type 1".."Type N" (or "Standard %d")
    int defaultEntry = -1;     ///< "Default Type" / "Default Standard"; -1 when missing
};

/// Reads Instruments.ini / Standards.ini. At most kMaxListEntries names are taken.
[[nodiscard]] NameList loadTypeList(const QString& dataPath);
[[nodiscard]] NameList loadStandardList(const QString& dataPath);
inline constexpr int kMaxListEntries = 1000;

/// True when the file exists and can be opened for reading.
[[nodiscard]] bool fileReadable(const QString& path);

/// Key suffix of an angle in type files and records: "20", "??" (the second angle, whatever
/// it is on the model) and "85".
[[nodiscard]] QString angleSuffix(int angle);
/// Display name of an angle: "20", the second-angle name ("QQ") or "85".
[[nodiscard]] QString angleName(int angle, const QString& secondAngle);

} // namespace vela::tester
