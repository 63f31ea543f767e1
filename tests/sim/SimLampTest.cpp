// vela-sim's lamps, diodes, tiles and mirror corrections.
#include "sim/CommandTable.h"
#include "sim/InstrumentState.h"
#include "sim/LampModel.h"
#include "sim/Scenario.h"
#include "sim/TileControl.h"
#include "sim/VelaSim.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace vela::sim {
namespace {

// Looks up the handler by mnemonic and runs it on the state, keeping only the reply's value; an
// unknown mnemonic records a non-fatal failure and yields 0, so the rest of the test still runs.
quint32 run(CommandTable& t, InstrumentState& s, const char* mnemonic, quint32 value)
{
    const CommandHandler* h = t.find(mnemonic);
    EXPECT_NE(h, nullptr) << mnemonic;
    return h ? (*h)(s, value).value : 0;
}

double lo(CommandTable& t, InstrumentState& s, quint32 channel)
{
    const quint32 r = run(t, s, "LO", channel) & 0xFFFF;
    return r <= 0x7FFF ? r * 0.0001 : -double(0xFFFF - r) * 0.0001;
}

TEST(SimLamps, DiodeVoltagesRiseWithThePotAndDifferPerAngle)
{
    CommandTable t;
    InstrumentState s;
    applyModel(s, Model::Triple);
    // Slots 0, 1 and 2 use lamp bits 1, 2 and 4, and the channel queried is 0x20 plus that bit.
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const quint32 lamp = slot == 0 ? 1 : (slot == 1 ? 2 : 4);
        double last = -1;
        // Both pots step together through 1, 10, …, 127 (15 levels). Each reading may fall below
        // the one before by at most 0.0005, which allows for noise.
        for (int level = 1; level <= 127; level += 9) {
            s.channels[size_t(slot)].referencePot = level;
            s.channels[size_t(slot)].signalPot = level;
            const double v = lo(t, s, 0x20 + lamp);
            EXPECT_GT(v, last - 0.0005) << "rises with the pot, within the noise";
            last = v;
        }
        // At the top pot level, each lamp's reading must land between 0.26 and 0.4.
        EXPECT_GT(last, 0.26) << "the lamp target is within reach";
        EXPECT_LT(last, 0.4);
    }
    EXPECT_NE(s.channels[0].referenceSpread, s.channels[1].referenceSpread) << "each channel its own spread";
    EXPECT_DOUBLE_EQ(lo(t, s, 0x10), -0.0012) << "dark offset with the lamps off";
    // lampReply encodes the same way lo decodes: -0.0001 becomes 0xFFFE, and 3.5, which is beyond
    // 0x7FFF steps, gives 0x7FFF.
    EXPECT_EQ(lampReply(-0.0001), 0xFFFEu);
    EXPECT_EQ(lampReply(3.5), 0x7FFFu);

    // Divide by 10, a darker tile, and a failed lamp.
    const double full = lo(t, s, 0x12);
    run(t, s, "GA", 1);
    EXPECT_NEAR(lo(t, s, 0x12), full / 10, 0.0006);
    // GA goes back to 0 before the tile check, because the comparison with full assumes no
    // division by ten.
    run(t, s, "GA", 0);
    s.channels[1].tileGloss /= 2;
    EXPECT_LT(lo(t, s, 0x12), full * 0.6);
    // With channel 1 saturated, both its lamp channel 0x22 and its channel 0x12 drop close to
    // zero.
    s.channels[1].saturated = true;
    EXPECT_LT(lo(t, s, 0x22), 0.04);
    EXPECT_LT(lo(t, s, 0x12), 0.003);
}

TEST(SimLamps, MirrorCorrectionZeroAsksAnyOtherValueSets)
{
    CommandTable t;
    InstrumentState s;
    applyModel(s, Model::Dual);
    s.currentAngle = 1;
    s.channels[1].tileGloss = 998.0;
    // A zero argument only reads the correction, which starts at 1000. LG reports gloss times ten
    // scaled by correction/1000: 998 gives 9980, and after C1 is set to 1020 it gives 9980 × 1.02
    // = 10179.6, rounded to 10180.
    EXPECT_EQ(run(t, s, "C1", 0), 1000u);
    EXPECT_EQ(run(t, s, "LG", 0), 9980u);
    EXPECT_EQ(run(t, s, "C1", 1020), 1020u);
    EXPECT_EQ(run(t, s, "C1", 0), 1020u);
    EXPECT_EQ(run(t, s, "LG", 0), 10180u);
    // The correction for angle 0 keeps its default while angle 1's is changed.
    EXPECT_EQ(run(t, s, "C0", 0), 1000u) << "each angle its own";
}

TEST(SimLamps, TilesFromTheControlAndTheScenario)
{
    VelaSim sim;
    const struct {
        const char* line;
        bool ok;
    } cases[] = {{"tile 20=88.2 60=93.1 85=99.4", true}, {"tile all=50", true}, {"tile 45-0=12", true},
                 {"tile", false}, {"tile 30=12", false}, {"tile 20=x", false}, {"saturate 85 on", true},
                 {"saturate 85", false}, {"saturate 99 on", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QString error;
        // Each line must succeed or fail as listed, and the error text is filled exactly when it
        // fails. The lines apply in order: "all=50" overwrites the 88.2 on channel 0, "45-0=12"
        // then lands on channel 1, and "85" names channel 2.
        EXPECT_EQ(applyControl(sim, QString::fromLatin1(c.line), &error), c.ok) << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.ok);
    }
    const InstrumentState s = sim.state();
    EXPECT_DOUBLE_EQ(s.channels[0].tileGloss, 50.0);
    EXPECT_DOUBLE_EQ(s.channels[1].tileGloss, 12.0);
    EXPECT_TRUE(s.channels[2].saturated);

    Scenario sc;
    QString error;
    // Scenario tile keys use the same angle names, "20" for channel 0 and "60" for channel 1, and
    // the unknown "30" is rejected.
    ASSERT_TRUE(parseScenario(R"({"model":"triple","tiles":{"20":1946,"60":998},"saturate":["60"]})", sc, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(sc.state.channels[0].tileGloss, 1946.0);
    EXPECT_DOUBLE_EQ(sc.state.channels[1].tileGloss, 998.0);
    EXPECT_TRUE(sc.state.channels[1].saturated);
    EXPECT_FALSE(parseScenario(R"({"tiles":{"30":1}})", sc, &error));
}

} // namespace
} // namespace vela::sim
