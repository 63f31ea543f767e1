#pragma once
// Which geometry suits a surface: 60 degrees serves the middle of the gloss range; a surface
// above 70 GU at 60 degrees is better told apart at 20 degrees, one below 10 GU at 85 degrees.
#include <QString>

namespace vela::results {

/// Means at 60 degrees above this are high gloss.
inline constexpr double kHighGlossAt60 = 70.0;
/// Means at 60 degrees below this are low gloss.
inline constexpr double kLowGlossAt60 = 10.0;

/// @brief The advice for a batch's mean, as an English text (the key of its translation) with
/// its "%1" (the mean); an empty key when the angle is not 60 degrees or the mean is in range.
struct AngleAdvice {
    QString key;
    double mean = 0;
    [[nodiscard]] bool isNull() const { return key.isEmpty(); }
    [[nodiscard]] QString text() const { return key.arg(mean, 0, 'f', 1); }
};

/// Whether an angle text ("60 °", "60°", "60") names the 60 degree geometry.
[[nodiscard]] bool isSixtyDegrees(const QString& angleText);

[[nodiscard]] AngleAdvice adviseAngle(const QString& angleText, double mean);

} // namespace vela::results
