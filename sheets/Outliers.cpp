/*
 * Suggests which values in a list may be outliers. Seven or more values go through Grubbs' test,
 * repeated until it finds nothing more. Its critical value uses a Student t quantile found by
 * bisection on a tail probability, which is computed with the regularised incomplete beta
 * function. Three to six values are judged instead by a modified z-score against the median
 * absolute deviation.
 */
#include "sheets/Outliers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vela::sheets {
namespace {

// The continued fraction of the regularised incomplete beta function (modified Lentz).
double betaFraction(double a, double b, double x)
{
    constexpr double kTiny = 1e-300;
    constexpr double kEps = 1e-15;
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    // Clamping to kTiny keeps the Lentz step from dividing by zero when a denominator cancels.
    d = 1.0 / (std::fabs(d) < kTiny ? kTiny : d);
    double h = d;
    for (int m = 1; m <= 500; ++m) {
        for (int half = 0; half < 2; ++half) {
            // Each pass m adds two terms, an even one and an odd one; convergence is tested only
            // after the odd term.
            const double num = half == 0 ? m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m))
                                         : -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
            d = 1.0 + num * d;
            d = 1.0 / (std::fabs(d) < kTiny ? kTiny : d);
            c = 1.0 + num / c;
            if (std::fabs(c) < kTiny)
                c = kTiny;
            h *= d * c;
            if (half == 1 && std::fabs(d * c - 1.0) < kEps)
                return h;
        }
    }
    return h;
}

double incompleteBeta(double a, double b, double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    // Below (a+1)/(a+b+2) the fraction converges quickly as it stands; above it, the symmetry
    // I_x(a,b) = 1 − I_{1−x}(b,a) is used.
    if (x < (a + 1) / (a + b + 2))
        return front * betaFraction(a, b, x) / a;
    return 1.0 - front * betaFraction(b, a, 1 - x) / b;
}

/// P(T > t) for t >= 0.
double upperTail(double t, double df)
{
    // The tail uses x = df/(df+t²); at t = 0 that gives x = 1, so the result is 0.5.
    return 0.5 * incompleteBeta(df / 2, 0.5, df / (df + t * t));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // For an even count the two middle values are averaged: {1, 3, 5, 9} gives (3+5)/2 = 4.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Repeats Grubbs' test on what is left while it finds an outlier and seven values remain.
std::vector<int> grubbs(const std::vector<double>& values)
{
    std::vector<int> left(values.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<int> found;
    while (int(left.size()) >= kGrubbsMinimum) {
        const double n = double(left.size());
        double mean = 0;
        for (int i : left)
            mean += values[size_t(i)] / n;
        double ss = 0;
        for (int i : left)
            ss += (values[size_t(i)] - mean) * (values[size_t(i)] - mean);
        const double sd = std::sqrt(ss / (n - 1));
        // A zero spread (all values equal) or a NaN ends the search, since the statistic cannot be
        // formed.
        if (!(sd > 0))
            break;
        const auto worst = std::max_element(left.begin(), left.end(), [&](int a, int b) {
            return std::fabs(values[size_t(a)] - mean) < std::fabs(values[size_t(b)] - mean);
        });
        if (std::fabs(values[size_t(*worst)] - mean) / sd <= grubbsCritical(int(left.size())))
            break;
        found.push_back(*worst);
        // left holds positions in the original list, so each removal keeps the remaining positions
        // valid.
        left.erase(worst);
    }
    // Outliers are found in order of severity; sorting gives the ascending positions the
    // suggestion requires.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

double studentTQuantile(double p, double df)
{
    // Bisection on the upper tail, which falls monotonically with t; p above one half gives
    // the negative quantile by symmetry.
    if (p <= 0 || p >= 1 || !(df > 0))
        return std::nan("");
    if (p > 0.5)
        return -studentTQuantile(1 - p, df);
    double lo = 0, hi = 1;
    // hi doubles until the tail at hi falls to p or below, so the quantile lies between lo and hi.
    while (upperTail(hi, df) > p && hi < 1e12)
        hi *= 2;
    // The tolerance is relative to hi, so large quantiles stop after the same number of
    // significant digits.
    for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
        const double mid = (lo + hi) / 2;
        (upperTail(mid, df) > p ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double grubbsCritical(int n, double alpha)
{
    if (n < 3)
        return std::nan("");
    // This is the two-sided Grubbs critical value: it uses the upper alpha/(2n) quantile with n−2
    // degrees of freedom. For n = 7 and alpha = 0.05, p = 0.05/14 and df = 5.
    const double t = studentTQuantile(alpha / (2.0 * n), n - 2.0);
    return (n - 1) / std::sqrt(double(n)) * std::sqrt(t * t / (n - 2 + t * t));
}

OutlierSuggestion suggestOutliers(const std::vector<double>& values)
{
    OutlierSuggestion s;
    const int n = int(values.size());
    if (n < 3)
        return s;
    if (n >= kGrubbsMinimum) {
        s.rule = OutlierRule::Grubbs;
        s.indexes = grubbs(values);
        return s;
    }
    s.rule = OutlierRule::MedianMad;
    const double med = median(values);
    std::vector<double> deviations;
    for (double v : values)
        deviations.push_back(std::fabs(v - med));
    const double mad = median(deviations);
    // With more than half the samples equal there is no spread to judge against.
    if (!(mad > 0))
        return s;
    for (int i = 0; i < n; ++i)
        if (0.6745 * std::fabs(values[size_t(i)] - med) / mad > kMadLimit)
            s.indexes.push_back(i);
    return s;
}

} // namespace vela::sheets
