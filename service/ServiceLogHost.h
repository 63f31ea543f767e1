#pragma once
// What the set-up window's logging needs from the rest of the program: the general chart it
// feeds and the general sheet it opens. The program binds the real windows; the default shows
// nothing and keeps nothing.
#include <QString>

namespace vela::service {

/// @brief The general chart and general sheet, as the set-up window uses them.
class ServiceLogHost {
public:
    virtual ~ServiceLogHost() = default;
    /// Shows the general chart (its values kept) with the folder and scale mode.
    virtual void showGeneralChart(const QString& folder, int scaleMode) { (void)folder, (void)scaleMode; }
    /// Appends a logged value to the general chart; false when the chart takes no more values.
    virtual bool addChartValue(float value) { (void)value; return true; }
    /// Shows the general sheet with the folder and loads path into it.
    virtual void showGeneralSheet(const QString& folder, const QString& path) { (void)folder, (void)path; }
};

} // namespace vela::service
