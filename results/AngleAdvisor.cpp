/*
 * Decides whether an angle text means 60 degrees and, only for that geometry, suggests 20 or 85
 * degrees when a batch mean lies outside 10 to 70 GU.
 */
#include "results/AngleAdvisor.h"

namespace vela::results {

bool isSixtyDegrees(const QString& angleText)
{
    const QString t = angleText.trimmed();
    // "60", "60°" and "60 °" match. "600", "60/0" and "60.5" do not, because a digit, slash or dot
    // after "60" makes it another number or a two-angle geometry.
    return t.startsWith(QLatin1String("60")) && (t.size() == 2 || (!t[2].isDigit() && t[2] != u'/' && t[2] != u'.'));
}

AngleAdvice adviseAngle(const QString& angleText, double mean)
{
    if (!isSixtyDegrees(angleText))
        return {};
    // The bounds are strict, so a mean of exactly 70 or 10 gets no advice. The mean is kept so
    // that text() can fill %1 with one decimal.
    if (mean > kHighGlossAt60)
        return {QStringLiteral("High gloss: the mean at 60\u00B0 is %1 GU (above 70 GU). Measure at 20\u00B0."), mean};
    if (mean < kLowGlossAt60)
        return {QStringLiteral("Low gloss: the mean at 60\u00B0 is %1 GU (below 10 GU). Measure at 85\u00B0."), mean};
    return {};
}

} // namespace vela::results
