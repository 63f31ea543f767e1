#pragma once
// The two analysis templates the program ships, built cell by cell. The build writes them to
// the run-time tree's sys/ folder; tests and velactl build them in memory the same way.
#include "sheets/AnalysisLayout.h"

#include <QString>

namespace vela::workbook {
class Workbook;
}

namespace vela::sheets {

/// Default limits of a new gloss sheet: every mean from 0 to 2000 GU passes, the C.V. may be
/// up to 10 %, the standard deviation is not limited (an empty limit cell checks nothing).
inline constexpr double kDefaultMeanLow = 0.0;
inline constexpr double kDefaultMeanHigh = 2000.0;
inline constexpr double kDefaultMaxCv = 10.0;
/// Default limits of a new opacity sheet: opacity from 0 to 100 %.
inline constexpr double kDefaultOpacityLow = 0.0;
inline constexpr double kDefaultOpacityHigh = 100.0;

/// Batch-sheet cells of the operator's limits (row, column).
namespace limits {
inline constexpr int kRow = 1;
inline constexpr int kMeanLowCol = 3, kMeanHighCol = 5, kMaxStdDevCol = 7, kMaxCvCol = 9;
inline constexpr int kOpacityLowCol = 3, kOpacityHighCol = 5;
} // namespace limits

/// The first batch row of the shipped templates (two heading rows above it).
inline constexpr int kTemplateFirstBatchRow = 3;

/// Replaces the workbook's contents by the template of that kind (three sheets, English texts).
/// False with *error set when a template formula does not parse (a fault of this file).
bool buildTemplate(workbook::Workbook& wb, SheetKind kind, QString* error = nullptr);

} // namespace vela::sheets
