#pragma once
// vela-sim in-process on a real pseudo-terminal with its boot loader, an instrument link on
// it, and a firmware loader whose pauses are a twentieth of the real ones.
#include "HexFixtures.h"
#include "TestSupport.h"
#include "firmware/FirmwareLoader.h"
#include "link/InstrumentLink.h"
#include "sim/VelaSim.h"

#include <QCoreApplication>
#include <memory>

namespace vela::test {

class LoaderFixture : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        startSim(false);
    }
    void TearDown() override
    {
        m_loader.reset();
        m_link.reset();
        m_sim.reset();
        DialogsFixture::TearDown();
    }

    /// (Re)starts the simulator, with line timing at the link's rate when timed.
    void startSim(bool timed, int baud = kBaud)
    {
        m_loader.reset();
        m_link.reset();
        m_sim = std::make_unique<sim::VelaSim>();
        static int counter = 0;
        sim::SimOptions options;
        options.linkPath = tempPath(QStringLiteral("vela-loader-%1").arg(++counter));
        options.lineTiming = timed;
        options.eraseMs = kEraseMs;
        options.loaderImagePath = receivedPath();
        QString error;
        ASSERT_TRUE(m_sim->start(options, &error)) << error.toStdString();
        m_link = std::make_unique<link::InstrumentLink>();
        m_link->SetTimeBase(40);
        ASSERT_TRUE(m_link->Comms().OpenDevice(m_sim->devicePath(), baud, false));
        m_loader = std::make_unique<firmware::FirmwareLoader>(*m_link);
        m_loader->Timings() = fastTimings();
    }

    [[nodiscard]] static firmware::LoaderTimings fastTimings()
    {
        return firmware::LoaderTimings{}.scaled(0.05);
    }

    /// A fault on one step of the boot loader ("Z", "(", "erase", "erase-done", "checksum",
    /// "checksum-value", "stream"), used once.
    void loaderFault(sim::FaultKind kind, const char* step, const QByteArray& text = {}, int bytes = -1)
    {
        sim::FaultRule rule;
        rule.kind = kind;
        rule.mnemonic = step;
        rule.count = 1;
        rule.text = text;
        rule.bytes = bytes;
        m_sim->addFault(rule);
    }

    /// The boot loader's exchanges: what it received, what it answered.
    [[nodiscard]] std::vector<sim::Exchange> loaderExchanges() const
    {
        std::vector<sim::Exchange> out;
        for (const sim::Exchange& e : m_sim->transcript())
            if (e.note.startsWith(QStringLiteral("loader")))
                out.push_back(e);
        return out;
    }
    [[nodiscard]] QList<QByteArray> received() const
    {
        QList<QByteArray> out;
        for (const sim::Exchange& e : loaderExchanges())
            out << e.received;
        return out;
    }

    [[nodiscard]] QString receivedPath() const { return tempPath(QStringLiteral("received.bin")); }

    static constexpr int kBaud = 115200;
    static constexpr int kEraseMs = 20;
    std::unique_ptr<sim::VelaSim> m_sim;
    std::unique_ptr<link::InstrumentLink> m_link;
    std::unique_ptr<firmware::FirmwareLoader> m_loader;
};

} // namespace vela::test
