// The virtual instrument's service side: the keypad's menu, drifting readings and a sagging
// battery, without a line. Mnemonics and key codes are written out as the instrument knows them.
#include "sim/CommandTable.h"
#include "sim/InstrumentState.h"
#include "sim/Scenario.h"
#include "sim/ServiceModel.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <set>

using namespace vela::sim;

namespace {

quint32 run(const CommandTable& table, InstrumentState& s, const char* mnemonic, quint32 value)
{
    const CommandHandler* h = table.find(mnemonic);
    EXPECT_NE(h, nullptr) << mnemonic;
    return h ? (*h)(s, value).value : 0;
}

void press(const CommandTable& table, InstrumentState& s, quint32 key)
{
    run(table, s, "KP", key);
    run(table, s, "KP", 0);
}

InstrumentState dual()
{
    InstrumentState s;
    applyModel(s, Model::Dual);
    s.currentAngle = 1;
    s.channels[1].tileGloss = 55.0;
    return s;
}

TEST(SimService, UpAndDownKeysOpenAndStepThroughTheMenuAndReadLeavesItWithoutMeasuring)
{
    const CommandTable table;
    InstrumentState s = dual();
    ASSERT_TRUE(s.measureScreen);
    struct Step {
        quint32 key;
        bool measureScreen;
        int menuItem;
        size_t samples;
    };
    const Step steps[] = {
        {4, false, 0, 0},                 // Up opens the menu at its first entry
        {4, false, 1, 0},                 // Up moves down the list
        {4, false, 2, 0},
        {8, false, 1, 0},                 // Down moves back
        {8, false, 0, 0},
        {8, false, kMenuItems - 1, 0},    // and wraps round
        {1, true, 0, 0},                  // Read leaves the menu; nothing is measured
        {1, true, 0, 1},                  // Read on the measurement screen stores a reading
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << i++ << " key " << step.key);
        press(table, s, step.key);
        EXPECT_EQ(s.measureScreen, step.measureScreen);
        EXPECT_EQ(s.menuItem, step.menuItem);
        EXPECT_EQ(storedSamples(s, 1).size(), step.samples);
    }
    EXPECT_EQ(run(table, s, "ML", 0), 2u);
}

TEST(SimService, WithoutDriftReadingsAndBatteryAreExact)
{
    const CommandTable table;
    InstrumentState s = dual();
    s.batteryCentivolts = 812;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run(table, s, "LG", 0), 550u);
        EXPECT_EQ(run(table, s, "BV", 0), 812u);
    }
    s.batteryCentivolts = 0;
    EXPECT_EQ(run(table, s, "BV", 0), 0u);
}

TEST(SimService, LiveReadingsDriftWithNoiseAndTheBatterySagsOverASession)
{
    const CommandTable table;
    InstrumentState s = dual();
    s.liveDrift = true;
    std::vector<double> gloss, volts;
    for (int i = 0; i < 600; ++i) {
        gloss.push_back(run(table, s, "LG", 0) / 10.0);
        volts.push_back(run(table, s, "BV", 0) / 100.0);
    }
    const auto mean = [](auto from, auto to) { return std::accumulate(from, to, 0.0) / double(to - from); };
    // Close to the tile, never the same value all along, rising as the lamp warms up.
    for (double g : gloss)
        EXPECT_NEAR(g, 55.0, 2.0);
    EXPECT_GT(std::set<double>(gloss.begin(), gloss.end()).size(), 5u);
    EXPECT_GT(mean(gloss.end() - 50, gloss.end()), mean(gloss.begin(), gloss.begin() + 50) + 0.3);
    // The battery loses a little with every reading and stays plausible.
    for (double v : volts)
        EXPECT_NEAR(v, 8.85, 0.2);
    EXPECT_LT(mean(volts.end() - 50, volts.end()), mean(volts.begin(), volts.begin() + 50) - 0.2);
    // A Read key stores the live reading, not the tile's exact gloss.
    press(table, s, 1);
    const std::vector<float> stored = storedSamples(s, 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NEAR(stored[0], 56.5, 0.5);
}

TEST(SimService, ScenarioSwitchesDriftOnAndSetsTheBattery)
{
    Scenario sc;
    QString error;
    ASSERT_TRUE(parseScenario(R"({"model": "dual", "drift": true, "batteryCentivolts": 640})", sc, &error))
        << error.toStdString();
    EXPECT_TRUE(sc.state.liveDrift);
    EXPECT_EQ(sc.state.batteryCentivolts, 640);
}

} // namespace
