#pragma once
// Outlier suggestions for the samples of a batch: Grubbs' test at 95 % (two-sided, repeated
// while it finds one) for seven samples or more, the modified z-score of the median and the
// median absolute deviation below that. The operator decides; nothing here tags a sample.
#include <vector>

namespace vela::sheets {

enum class OutlierRule { None, Grubbs, MedianMad };

/// @brief What the test suggests for a list of values.
struct OutlierSuggestion {
    OutlierRule rule = OutlierRule::None;  ///< None: too few values to judge
    std::vector<int> indexes;              ///< positions in the list given, ascending
};

/// Samples from this many on are judged by Grubbs' test.
inline constexpr int kGrubbsMinimum = 7;
/// The modified z-score beyond which a sample of a small batch is suggested.
inline constexpr double kMadLimit = 3.5;

/// The upper p-quantile of Student's t distribution with df degrees of freedom (p in (0,1)).
[[nodiscard]] double studentTQuantile(double p, double df);
/// The two-sided critical value of Grubbs' statistic for n values at significance alpha.
[[nodiscard]] double grubbsCritical(int n, double alpha = 0.05);

/// The samples worth a second look. Fewer than three values, or a spread of zero, suggest none.
[[nodiscard]] OutlierSuggestion suggestOutliers(const std::vector<double>& values);

} // namespace vela::sheets
