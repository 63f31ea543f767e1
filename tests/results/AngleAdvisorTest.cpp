// The angle advice: only 60 degree batches, only beyond 70 GU or below 10 GU.
#include "results/AngleAdvisor.h"

#include <gtest/gtest.h>

using namespace vela::results;

namespace {

// Only angle text that means exactly 60 degrees gets advice, and only when the mean lies strictly
// outside 10 to 70 GU.
TEST(AngleAdvisorTest, AdviceFollowsTheAngleAndTheMean)
{
    // The degree sign and the space before it are optional, but "600" and "60/0" do not count as
    // 60; exactly 70 and exactly 10 get no advice.
    const struct {
        const char* angle;
        double mean;
        const char* ends;  // end of the advice; empty: none
    } cases[] = {
        {"60 \u00B0", 70.1, "Measure at 20\u00B0."}, {"60\u00B0", 95, "Measure at 20\u00B0."},
        {"60", 9.9, "Measure at 85\u00B0."},         {"60 \u00B0", 70, ""},
        {"60 \u00B0", 10, ""},                       {"60 \u00B0", 40, ""},
        {"20 \u00B0", 95, ""},                       {"85 \u00B0", 3, ""},
        {"600", 95, ""},                             {"60/0", 95, ""},
        {"Opacity", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.mean);
        const AngleAdvice a = adviseAngle(QString::fromUtf8(c.angle), c.mean);
        // An empty ends string marks a case with no advice, so only its first character is tested.
        if (*c.ends == 0) {
            EXPECT_TRUE(a.isNull());
        } else {
            EXPECT_TRUE(a.text().endsWith(QString::fromUtf8(c.ends))) << a.text().toStdString();
            // The advice quotes the mean to one decimal; for example 95 prints as "95.0".
            EXPECT_TRUE(a.text().contains(QString::number(c.mean, 'f', 1)));
        }
    }
}

} // namespace
