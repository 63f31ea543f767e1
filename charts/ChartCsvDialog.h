#pragma once
// The save dialog both charts show for "Save as": CSV or text, in the results folder.
#include <QString>

namespace vela::charts {

/// Asks where to save a chart's data ("Save Chart Data to CSV Format"); empty when cancelled.
[[nodiscard]] QString askChartCsvPath(const QString& folder);

} // namespace vela::charts
