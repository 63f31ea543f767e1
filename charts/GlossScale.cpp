/*
 * Maps the highest plotted value to a left-axis maximum and increment through a fixed band table.
 * A wrapper keeps the result usable for infinite, NaN, huge or negative input. The file also
 * computes nice increments and tick lists for either axis.
 */
#include "charts/GlossScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vela::charts {

namespace {

struct Band {
    double upTo;      // inclusive upper bound of the band
    double maximum;
    double increment;
};

// m from 1 upwards; the eight Scale menu values are the upper bounds.
constexpr Band kBands[] = {
    {10.0, 10.0, 1.0},     {20.0, 20.0, 2.0},       {50.0, 50.0, 5.0},
    {100.0, 100.0, 10.0},  {200.0, 200.0, 10.0},    {500.0, 500.0, 50.0},
    {1000.0, 1000.0, 100.0}, {1500.0, 1500.0, 100.0}, {2000.0, 2000.0, 100.0},
};

} // namespace

GlossScale glossScaleFor(double m)
{
    // Below 1 the maximum is the next tenth above m: 0.34 gives trunc(3.4) + 1 = 4, so 0.4, and 0
    // gives 0.1. Negative m can give zero or a negative maximum.
    if (m < 1.0)
        return {float((std::trunc(m * 10.0) + 1.0) * 0.1), 0.1};
    for (const Band& b : kBands) {
        if (m <= b.upTo)
            return {float(b.maximum), b.increment};
    }
    // Above 2000 the value is rounded half up and the increment is a tenth of it: 2345.6 gives
    // 2346, stepping by 234.6.
    const float maximum = float(std::trunc(m + 0.5));
    return {maximum, double(maximum) / 10.0};
}

GlossScale safeGlossScaleFor(double m)
{
    // The cap of half the float maximum keeps the float conversion and the m + 0.5 rounding in
    // glossScaleFor finite. NaN and negative infinity become 0, and positive infinity becomes the
    // cap.
    constexpr double kLargest = double(std::numeric_limits<float>::max()) / 2.0;
    if (!std::isfinite(m))
        m = std::isinf(m) && m > 0 ? kLargest : 0.0;
    if (m > kLargest)
        m = kLargest;
    GlossScale s = glossScaleFor(m);
    // A non-positive maximum (from negative m) is replaced by the scale of 0, which is 0 to 0.1.
    if (!(s.maximum > 0.0f))
        s = glossScaleFor(0.0);
    return s;
}

double niceIncrement(double span, int target)
{
    if (!std::isfinite(span) || span <= 0.0 || target < 1)
        return 1.0;
    const double raw = span / target;
    // Example: span 37 with target 10 gives raw 3.7, magnitude 1 and f 3.7, so the increment is 5.
    // Span 0.023 gives raw 0.0023, magnitude 0.001 and f 2.3, so the increment is 0.005.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double nice = f <= 1.0 ? 1.0 : (f <= 2.0 ? 2.0 : (f <= 5.0 ? 5.0 : 10.0));
    return nice * magnitude;
}

double sampleIncrement(double span)
{
    // Nice increments of one and above (1, 2, 5, 10 ...) are whole numbers.
    return std::max(1.0, niceIncrement(span));
}

QList<double> axisTicks(double minimum, double maximum, double increment, int maxTicks)
{
    QList<double> ticks;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(increment)
        || increment <= 0.0 || maximum < minimum)
        return ticks;
    // Example: minimum 0, maximum 0.3 and increment 0.1 give a fourth value of
    // 0.30000000000000004. That is above 0.3 but inside the tolerance, so 0.3 is still a tick.
    const double tolerance = increment * 1e-6;
    for (int k = 0; k < maxTicks; ++k) {
        const double v = minimum + k * increment;
        if (v > maximum + tolerance)
            break;
        ticks.append(v);
    }
    return ticks;
}

} // namespace vela::charts
