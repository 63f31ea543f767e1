#pragma once
// The tester window on vela-sim: the set-up window on a link to the simulated instrument, a
// tester whose prompts also put the asked tile under the instrument, and a connect that reads
// the instrument's set-up as the Connect window does.
#include "TesterFixture.h"

#include "tester/TInstrumentTester.h"

namespace vela::test {

/// @brief The tester window with tile placements on a simulated instrument.
class SimTesterWindow : public tester::TInstrumentTester {
public:
    SimTesterWindow(service::TVelaLiteSetup& setup, sim::VelaSim& simulator)
        : TInstrumentTester(setup), m_sim(simulator)
    {
        setConnector([&setup] {
            setup.ReadSetupClick();
            return setup.readDoneMark() == 1;
        });
        session().Timings() = {0, 0.0};
        setup.calibration().Timings().settleMs = 0;
    }
    int Ask(const tester::TesterPrompt& p) override
    {
        if (p.kind != tester::PromptKind::Notice) {
            const auto tiles = p.tiles;
            m_sim.withState([&](sim::InstrumentState& s) {
                for (size_t i = 0; i < 3; ++i)
                    if (!qIsNaN(tiles[i]) && tiles[i] >= 0)
                        s.channels[i].tileGloss = tiles[i];
            });
        }
        if (p.kind == tester::PromptKind::SwitchOff && !switchOffAtEnd)
            return platform::IDCANCEL;
        return TInstrumentTester::Ask(p);
    }
    bool switchOffAtEnd = false;

private:
    sim::VelaSim& m_sim;
};

} // namespace vela::test
