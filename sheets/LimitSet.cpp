/*
 * Checks one limit set in a fixed order and returns the first problem found, as an English text
 * with the set's name for its "%1", or a null problem when every check passes.
 */
#include "sheets/LimitSet.h"

#include <cmath>

namespace vela::sheets {

LimitProblem validateLimitSet(const LimitSet& set)
{
    const auto finite = [](double v) { return std::isfinite(v); };
    // The name message has no "%1" and leaves the argument null, so text() returns the key
    // unchanged.
    if (set.name.trimmed().isEmpty())
        return {QStringLiteral("The limit set needs a name."), {}};
    if (set.geometry.trimmed().isEmpty())
        return {QStringLiteral("Limit set %1: choose the geometry it applies to."), set.name};
    // Finiteness is tested before any comparison, because a NaN would make each later comparison
    // false and let the set pass.
    if (!finite(set.lower) || !finite(set.upper) || (set.target && !finite(*set.target))
        || (set.warningBand && !finite(*set.warningBand)))
        return {QStringLiteral("Limit set %1: every limit must be a number."), set.name};
    if (set.lower > set.upper)
        return {QStringLiteral("Limit set %1: the lower limit is above the upper limit."), set.name};
    if (set.target && (*set.target < set.lower || *set.target > set.upper))
        return {QStringLiteral("Limit set %1: the target lies outside the limits."), set.name};
    if (set.warningBand && *set.warningBand < 0)
        return {QStringLiteral("Limit set %1: the warning band must not be negative."), set.name};
    // The band may take at most half the span: with limits 10 and 20 a band of 5 passes (2 × 5 =
    // 10) and a band of 6 fails.
    if (set.warningBand && 2 * *set.warningBand > set.upper - set.lower)
        return {QStringLiteral("Limit set %1: the warning band is wider than half the limits."), set.name};
    return {};
}

} // namespace vela::sheets
