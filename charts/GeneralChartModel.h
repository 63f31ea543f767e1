#pragma once
// The general (logging) chart without its window: the value buffer, the hold flag, the fitted
// scale, the CSV export and the printout's chart rectangle. The window draws what this holds;
// velactl writes the same CSV.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <algorithm>
#include <vector>

namespace vela::charts {

/// Values the buffer holds; value 10000 is kept (and exported) but never drawn.
inline constexpr int kGeneralChartCapacity = 10000;
inline constexpr int kGeneralChartMaxDrawn = 9999;
/// The one scale mode the set-up window asks for: the left axis fitted around the data.
inline constexpr int kFittedScaleMode = 4;

/// @brief A vertical axis range.
struct AxisRange {
    double minimum = 0.0;
    double maximum = 0.0;
};

/// The margin of the fitted scale for a data span d (maximum - minimum).
[[nodiscard]] double fittedMargin(double span);

/// @brief The general chart's data: values in arrival order, hold flag, running extremes.
class GeneralChartModel {
public:
    /// What adding a value did.
    enum class Added {
        Drawn,      ///< stored; the line is to show it now
        Held,       ///< stored; the line waits for the next value after hold is released
        NotDrawn,   ///< stored as value 10000: kept and exported, never drawn
        Full,       ///< not stored: the buffer is full
    };

    Added add(float value);
    void clear();
    void setHold(bool on) { m_hold = on; }
    [[nodiscard]] bool hold() const { return m_hold; }
    [[nodiscard]] int count() const { return int(m_values.size()); }
    [[nodiscard]] const std::vector<float>& values() const { return m_values; }
    /// Values the line shows (at most 9999).
    [[nodiscard]] int drawable() const { return std::min(count(), kGeneralChartMaxDrawn); }
    /// Extremes over every stored value, starting from -20490 (maximum) and 20480 (minimum).
    [[nodiscard]] double maximum() const { return m_max; }
    [[nodiscard]] double minimum() const { return m_min; }
    /// The fitted range of the left axis: extremes widened by fittedMargin.
    [[nodiscard]] AxisRange fittedRange() const;

    /// Texts of the CSV heading and the read-out (empty unless a caller sets them).
    QString description, xUnits, yUnits;

private:
    std::vector<float> m_values;
    bool m_hold = false;
    double m_max = kStartMaximum;
    double m_min = kStartMinimum;
    static constexpr double kStartMaximum = -20490.0;
    static constexpr double kStartMinimum = 20480.0;
};

/// The CSV export: "Description,X units, Y unints", then ",<description>,<x units>,<y units>",
/// then ",<n>,<value %3.3lf>" for n from 1; every line ends in a lone carriage return.
[[nodiscard]] QByteArray generalChartCsv(const QString& description, const QString& xUnits,
                                         const QString& yUnits, const std::vector<float>& values);

/// Where the printout puts the chart, in printer pixels at 300 dpi: from width / 9 to width -
/// width / 9 across and rows 700 to 2400 whatever the page height.
[[nodiscard]] QRect generalChartPrintRect(int pageWidth);

} // namespace vela::charts
