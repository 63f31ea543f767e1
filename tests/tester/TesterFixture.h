#pragma once
// The tester's procedures against vela-sim: a copy of the example tester tree, an instrument
// on a real pseudo-terminal, and an operator who places the tiles the prompts ask for.
#include "../service/SetupSimFixture.h"

#include "platform/PrivateProfile.h"
#include "service/PotCalibration.h"
#include "service/SetupPrimitives.h"
#include "tester/TesterFiles.h"
#include "tester/TesterSession.h"

#include <QDir>
#include <QDirIterator>
#include <functional>

namespace vela::test {

/// Copies the repository's example tester tree under dest (dest/Tester/...).
inline void copyExampleTree(const QString& dest)
{
    const QString from = sourceDir() + QStringLiteral("/sys/Tester");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        writeAll(dest + QStringLiteral("/Tester/") + QDir(from).relativeFilePath(file), readAll(file));
    }
}

/// @brief Answers every prompt OK (or as `answer` says), puts the asked tile under the
/// simulated instrument, and remembers what was asked.
class SimOperator : public tester::TesterOperator {
public:
    explicit SimOperator(sim::VelaSim*& simulator) : m_sim(simulator) {}
    int Ask(const tester::TesterPrompt& p) override
    {
        asked << p.filled(p.text);
        if (m_sim && p.kind != tester::PromptKind::Notice) {
            const auto tiles = p.tiles;
            m_sim->withState([&](sim::InstrumentState& s) {
                for (size_t i = 0; i < 3; ++i)
                    if (!qIsNaN(tiles[i]) && tiles[i] >= 0)
                        s.channels[i].tileGloss = tiles[i];
            });
        }
        if (onAsk)
            onAsk(p);
        return answer ? answer(p) : platform::IDOK;
    }
    QString Input(const QString&, const QString& prompt, const QString& def, bool* accepted) override
    {
        inputs << prompt;
        *accepted = true;
        return entries.isEmpty() ? def : entries.takeFirst();
    }
    void StatusChanged(tester::TestId test, const QString& text) override { statuses[int(test)] << text; }

    QStringList asked, inputs, entries;
    std::map<int, QStringList> statuses;
    std::function<void(const tester::TesterPrompt&)> onAsk;
    std::function<int(const tester::TesterPrompt&)> answer;

private:
    sim::VelaSim*& m_sim;
};

/// @brief A tester session on vela-sim with the example tree.
class TesterSimFixture : public SetupSimFixture {
protected:
    void SetUp() override
    {
        SetupSimFixture::SetUp();
        copyExampleTree(workDir());
    }
    void TearDown() override
    {
        m_session.reset();
        m_cal.reset();
        m_inst.reset();
        m_setup.reset();
        SetupSimFixture::TearDown();
    }

    /// An instrument of a model whose serial text is KN08051234 + suffix, connected and read.
    void startInstrument(sim::Model model, int suffix = 0x12)
    {
        m_session.reset();
        m_link.reset();
        m_sim.reset();
        sim::InstrumentState s;
        sim::applyModel(s, model);
        sim::setSerialWords(s, 0x1234, quint16(0x0500 | suffix), 0x4708);
        m_sim = startSim(s);
        m_simPtr = m_sim.get();
        m_link = openLink(*m_sim);
        m_setup = std::make_unique<service::InstrumentSetup>(m_link.get());
        m_setup->setSerialPauseMs(0);
        m_inst = std::make_unique<service::CoreSetupPrimitives>(*m_setup);
        ASSERT_TRUE(m_setup->ReadSetup(m_inst->values()).ok);
        m_cal = std::make_unique<service::PotCalibration>(*m_inst, m_calHost);
        m_cal->Timings().settleMs = 0;
        m_session = std::make_unique<tester::TesterSession>(*m_inst, *m_cal, m_operator);
        m_session->Timings() = {0, 0.0};
        m_session->setDataPath(workDir());
        m_session->setStandard(QStringLiteral("Reference Set A-1021"));
    }

    /// Connects a new instrument (serial suffix as made), enters the serial with suffix
    /// `entered` and sets its type.
    void newInstrument(sim::Model model, const QString& type, int suffix = 0x12, int entered = 0x12)
    {
        startInstrument(model, suffix);
        m_operator.entries = {QStringLiteral("KN08051234%1").arg(entered, 2, 16, QLatin1Char('0'))};
        ASSERT_EQ(m_session->AfterConnect(m_inst->values().serialText), tester::ConnectResult::New);
        bool completed = false;
        ASSERT_EQ(m_session->SetInstrumentType(type, &completed), tester::RecordError::None);
        ASSERT_TRUE(completed);
    }

    [[nodiscard]] platform::PrivateProfile record() const
    {
        return platform::PrivateProfile(m_session->recordPath());
    }

    sim::VelaSim* m_simPtr = nullptr;
    SimOperator m_operator{m_simPtr};
    service::CalibrationHost m_calHost;
    std::unique_ptr<service::InstrumentSetup> m_setup;
    std::unique_ptr<service::CoreSetupPrimitives> m_inst;
    std::unique_ptr<service::PotCalibration> m_cal;
    std::unique_ptr<tester::TesterSession> m_session;
};

} // namespace vela::test
