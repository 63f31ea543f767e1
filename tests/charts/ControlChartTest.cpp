// The individuals and moving-range chart: limits and marks against values worked out here for
// fixed series (one with a shift after batch 12, one with a single wild batch).
#include "charts/ControlChart.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace vela::charts;

namespace {

struct Expected {
    double centre, mrBar, upper, lower;
};

Expected byHand(const QList<double>& x)
{
    double sum = 0, mr = 0;
    for (double v : x)
        sum += v;
    for (int i = 1; i < x.size(); ++i)
        mr += std::fabs(x[i] - x[i - 1]);
    Expected e{};
    e.centre = sum / double(x.size());
    e.mrBar = mr / double(x.size() - 1);
    e.upper = e.centre + 3 * e.mrBar / 1.128;
    e.lower = e.centre - 3 * e.mrBar / 1.128;
    return e;
}

TEST(ControlChartTest, AShiftAfterBatchTwelveIsARunOfEight)
{
    const QList<double> means{50.2, 49.8, 50.5, 49.6, 50.1, 50.3, 49.9, 50.4, 49.7, 50.0,
                              50.2, 49.8, 52.1, 51.9, 52.3, 52.0, 51.8, 52.2, 52.0, 52.1};
    const Expected e = byHand(means);
    const ControlChartData d = computeControlChart(means);
    ASSERT_TRUE(d.valid);
    EXPECT_NEAR(d.centre, e.centre, 1e-9);
    EXPECT_NEAR(d.averageRange, e.mrBar, 1e-9);
    EXPECT_NEAR(d.upper, e.upper, 1e-9);
    EXPECT_NEAR(d.lower, e.lower, 1e-9);
    EXPECT_NEAR(d.rangeUpper, 3.267 * e.mrBar, 1e-9);
    ASSERT_EQ(d.movingRanges.size(), 19);
    EXPECT_NEAR(d.movingRanges[11], 2.3, 1e-9);  // the step from batch 12 to 13
    // The centre (50.845) lies between the two levels: the twelve before the shift are a run
    // below it and the eight after a run above.
    ASSERT_GT(e.centre, 50.5);
    ASSERT_LT(e.centre, 51.8);
    for (int i = 0; i < means.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(d.points[i].inRun);
        EXPECT_EQ(d.points[i].outside, means[i] > e.upper || means[i] < e.lower);
        EXPECT_EQ(d.points[i].label, QString::number(i + 1));
    }
}

TEST(ControlChartTest, SevenAfterTheShiftAreNotYetARun)
{
    QList<double> means{48, 56, 48, 56, 48, 56, 48, 56, 48};  // about a centre of 52.2
    for (int i = 0; i < 7; ++i)
        means << 53.0 + 0.1 * (i % 2);
    const ControlChartData d = computeControlChart(means);
    ASSERT_TRUE(d.valid);
    for (int i = 0; i < means.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(d.points[i].inRun);
    }
}

TEST(ControlChartTest, AWildBatchLiesOutsideTheLimits)
{
    const QList<double> means{29.5, 30.5, 29.5, 30.5, 29.5, 30.5, 29.5, 30.5, 29.5, 30.5, 36.0, 29.5, 30.5, 29.5};
    const Expected e = byHand(means);
    const ControlChartData d = computeControlChart(means, {QStringLiteral("A"), QStringLiteral("B")});
    ASSERT_TRUE(d.valid);
    ASSERT_GT(36.0, e.upper);
    for (int i = 0; i < means.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(d.points[i].outside, i == 10);
        EXPECT_FALSE(d.points[i].inRun);
    }
    EXPECT_EQ(d.points[1].label, QStringLiteral("B"));
    EXPECT_EQ(d.points[2].label, QStringLiteral("3"));
}

TEST(ControlChartTest, OneOrNoBatchHasNoLimits)
{
    for (const QList<double>& means : {QList<double>{}, QList<double>{42.0}}) {
        SCOPED_TRACE(means.size());
        const ControlChartData d = computeControlChart(means);
        EXPECT_FALSE(d.valid);
        EXPECT_EQ(d.points.size(), means.size());
        EXPECT_TRUE(d.movingRanges.isEmpty());
    }
}

TEST(ControlChartTest, APointOnTheCentreLineEndsARun)
{
    // Seven above, one exactly on the centre (10), seven above again, then fourteen below.
    QList<double> x;
    for (int i = 0; i < 7; ++i)
        x << 12;
    x << 10;
    for (int i = 0; i < 7; ++i)
        x << 12;
    for (int i = 0; i < 14; ++i)
        x << 8;
    const ControlChartData d = computeControlChart(x);
    ASSERT_TRUE(d.valid);
    ASSERT_EQ(d.centre, 10.0);
    for (int i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.points[i].inRun, i >= 15);
    }
}

} // namespace
