// The boot-loader sequences against vela-sim's boot loader over a real pseudo-terminal: the
// bytes on the line, every error flag, silence, a cut stream, a failed write, and a full-sized
// image programmed and read back.
#include "LoaderFixture.h"
#include "firmware/FirmwareTexts.h"
#include "firmware/HexImage.h"
#include "firmware/LoaderProtocol.h"

#include <QFile>
#include <QTimer>

using namespace vela;
using namespace vela::firmware;
using sim::FaultKind;

namespace {

/// Records what a programming run reports; can pull the plug when a status comes.
class RecordingHost : public LoaderHost {
public:
    void ShowStatus(const QString& text) override
    {
        statuses << text;
        if (onStatus)
            onStatus(text);
    }
    void ShowProgress(qint64 done, qint64 total) override
    {
        EXPECT_GE(done, lastDone) << "progress goes back";
        if (done > 0 && done < total)
            ++between;
        lastDone = done;
        lastTotal = total;
    }
    QStringList statuses;
    qint64 lastDone = 0, lastTotal = 0;
    int between = 0;  ///< reports of a stream partly on its way
    std::function<void(const QString&)> onStatus;
};

QByteArray wake(char digit)
{
    return WakeString(digit);
}

class LoaderTest : public test::LoaderFixture {};

TEST_F(LoaderTest, EraseWakesTheLoaderUnlocksItAndWaitsForTheLateDone)
{
    ASSERT_TRUE(m_loader->Erase()) << m_loader->ErrorText().toStdString();
    EXPECT_EQ(received(), (QList<QByteArray>{wake('0'), wake('0'), wake('2'), "Z", "(", "0"}));
    const std::vector<sim::Exchange> ex = loaderExchanges();
    EXPECT_EQ(ex.back().sent, QByteArray("0\xC1"));
    EXPECT_EQ(m_sim->loaderMode(), sim::BootLoader::Mode::Command);
    // While the loader runs, the instrument's firmware answers no command.
    EXPECT_FALSE(m_link->SendCommand("VV", 0));
}

TEST_F(LoaderTest, ExecuteStartsTheFirmwareWithoutReadingAReply)
{
    ASSERT_TRUE(m_loader->Erase());
    m_sim->clearTranscript();
    ASSERT_TRUE(m_loader->Execute());
    EXPECT_EQ(received(), (QList<QByteArray>{wake('0'), wake('0'), wake('4')}));
    EXPECT_EQ(m_sim->loaderMode(), sim::BootLoader::Mode::Firmware);
    quint32 version = 0;
    EXPECT_TRUE(m_link->SendCommand("VV", 0, &version));
    EXPECT_EQ(version, quint32(sim::VelaSim::defaultState().firmwareVersion));
}

TEST_F(LoaderTest, ChecksumIsWhatTheLoaderComputedOverWhatItProgrammed)
{
    const QByteArray data = test::firmwareBytes(3000);
    RecordingHost host;
    ASSERT_EQ(m_loader->Program(ConvertImage(test::hexImage(data)), host), ProgramResult::Programmed);
    const quint16 expected = sim::loaderChecksum(m_sim->loaderImage());
    EXPECT_EQ(m_loader->Checksum(), expected);
    m_sim->clearTranscript();
    ASSERT_TRUE(m_loader->ReadChecksum()) << m_loader->ErrorText().toStdString();
    EXPECT_EQ(m_loader->Checksum(), expected);
    EXPECT_EQ(received(), (QList<QByteArray>{wake('0'), wake('0'), wake('2'), "Z", "(", "\x90"}));
    // The two bytes are high byte first, shown as "0x%X".
    loaderFault(FaultKind::Replace, "checksum-value", "\x12\x34");
    ASSERT_TRUE(m_loader->ReadChecksum());
    EXPECT_EQ(m_loader->Checksum(), 0x1234);
    EXPECT_EQ(FirmwareLoader::ChecksumText(m_loader->Checksum()), "0x1234");
    EXPECT_EQ(FirmwareLoader::ChecksumText(0x00AB), "0xAB");
}

TEST_F(LoaderTest, EveryErrorFlagAndSilenceGiveTheirText)
{
    struct Case {
        FaultKind kind;
        const char* step;
        QByteArray flag;
        bool checksum;  // the checksum sequence, else the erase
        const char* text;
    };
    const Case cases[] = {
        {FaultKind::Replace, "Z", "b", false, "Baud rate change error"},
        {FaultKind::Replace, "(", "c", true, "Command error"},
        {FaultKind::Replace, "erase-done", "d", false, "Erase error"},
        {FaultKind::Replace, "erase", "\xA1", false, "Framing error"},
        {FaultKind::Replace, "checksum", "\xA2", true, "Parity error"},
        {FaultKind::Replace, "Z", "\xA3", true, "Overrun error"},
        {FaultKind::Replace, "erase-done", "\x30", false, "Unknown error flag"},
        {FaultKind::NoReply, "Z", {}, false, "Communication process failure"},
        {FaultKind::NoReply, "erase-done", {}, false, "Communication process failure"},
        {FaultKind::NoReply, "checksum", {}, true, "Communication process failure"},
        {FaultKind::CutReply, "checksum-value", {}, true, "Communication process failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.text);
        m_sim->clearFaults();
        loaderFault(c.kind, c.step, c.flag, c.kind == FaultKind::CutReply ? 1 : -1);
        EXPECT_FALSE(c.checksum ? m_loader->ReadChecksum() : m_loader->Erase());
        EXPECT_EQ(m_loader->ErrorText(), QString::fromLatin1(c.text));
    }
    // The loader is left as the sequence left it; the next one starts afresh and succeeds.
    m_sim->clearFaults();
    EXPECT_TRUE(m_loader->Erase()) << m_loader->ErrorText().toStdString();
}

TEST_F(LoaderTest, ProgramsAFullSizedImage)
{
    const QByteArray data = test::firmwareBytes(64 * 1024);
    const QByteArray text = test::hexImage(data, 16, 0, test::hexRecord(4, 0, QByteArray(2, '\0')));
    const QByteArray stream = ConvertImage(text);
    RecordingHost host;
    ASSERT_EQ(m_loader->Program(stream, host), ProgramResult::Programmed);
    EXPECT_EQ(m_loader->ResultText(ProgramResult::Programmed), "Progammed succesfully");
    EXPECT_EQ(host.statuses, (QStringList{"Erasing in progress", "Programming in progress", "Waiting for checksum"}));
    EXPECT_EQ(host.lastDone, stream.size());
    EXPECT_EQ(host.lastTotal, stream.size());

    const sim::ProgrammedImage image = m_sim->loaderImage();
    EXPECT_EQ(sim::flatImage(image), data);
    EXPECT_EQ(test::readAll(receivedPath()), data);
    EXPECT_EQ(m_loader->Checksum(), sim::loaderChecksum(image));
    const QList<QByteArray> lines = received();
    EXPECT_EQ(lines.mid(0, 6), (QList<QByteArray>{wake('0'), wake('0'), wake('2'), "Z", "(", "0"}));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[6], stream);
}

TEST_F(LoaderTest, ACutStreamIsNotProgrammed)
{
    const QByteArray data = test::firmwareBytes(2000);
    loaderFault(FaultKind::CutStream, "stream", {}, 500);
    RecordingHost host;
    const ProgramResult result = m_loader->Program(ConvertImage(test::hexImage(data)), host);
    EXPECT_EQ(result, ProgramResult::NoChecksum);
    EXPECT_EQ(m_loader->ResultText(result), "Progammed error! Part not programmed");
    EXPECT_LT(sim::flatImage(m_sim->loaderImage()).size(), data.size());
    EXPECT_EQ(host.statuses.last(), "Waiting for checksum");
}

TEST_F(LoaderTest, AStreamThatCannotBeWrittenIsReportedAsNotProgrammed)
{
    RecordingHost host;
    host.onStatus = [this](const QString& text) {
        if (text == QLatin1String(texts::kProgramming))
            m_link->Comms().Close();
    };
    const ProgramResult result = m_loader->Program(ConvertImage(test::hexImage(test::firmwareBytes(500))), host);
    EXPECT_EQ(result, ProgramResult::WriteFailed);
    EXPECT_EQ(m_loader->ResultText(result), "Progammed error! Part not programmed");
    EXPECT_EQ(host.statuses.last(), "Programming in progress");
}

TEST_F(LoaderTest, EraseFailureEndsTheRunBeforeTheStream)
{
    loaderFault(FaultKind::Replace, "erase-done", "d");
    RecordingHost host;
    const ProgramResult result = m_loader->Program(ConvertImage(test::hexImage("abc")), host);
    EXPECT_EQ(result, ProgramResult::EraseFailed);
    EXPECT_EQ(m_loader->ResultText(result), "Erase error");
    EXPECT_EQ(host.statuses, QStringList{"Erasing in progress"});
    EXPECT_EQ(received().size(), 6) << "no stream after a failed erase";
}

TEST_F(LoaderTest, NoCommandTransactionLandsInASequence)
{
    // A transaction started from an event during the erase's waits is refused.
    bool answered = true;
    QTimer::singleShot(0, [&] { answered = m_link->SendCommand("VV", 0); });
    ASSERT_TRUE(m_loader->Erase());
    EXPECT_FALSE(answered);
    EXPECT_EQ(m_link->RefusedTransactions(), 1);
    for (const sim::Exchange& e : m_sim->transcript())
        EXPECT_FALSE(e.received.contains("!VV")) << e.note.toStdString();
    // And a sequence does not start while the line is held.
    ASSERT_TRUE(m_link->BeginRawSession());
    m_sim->clearTranscript();
    EXPECT_FALSE(m_loader->Erase());
    EXPECT_EQ(m_loader->ErrorText(), "Communication process failure");
    EXPECT_TRUE(m_sim->transcript().empty());
    m_link->EndRawSession();
}

TEST_F(LoaderTest, OnATimedLineTheChecksumWaitStartsWhenTheStreamCanHaveArrived)
{
    // The port takes the whole stream at once; on the line it takes about 1.1 s, far longer
    // than the fifty shortened checks after the write. They count from when it has arrived.
    startSim(true);
    const QByteArray data = test::firmwareBytes(8 * 1024);
    RecordingHost host;
    ASSERT_EQ(m_loader->Program(ConvertImage(test::hexImage(data)), host), ProgramResult::Programmed)
        << m_loader->ErrorText().toStdString();
    EXPECT_EQ(sim::flatImage(m_sim->loaderImage()), data);
    // While it went out, the progress showed how far it was.
    EXPECT_GE(host.between, 5);
    EXPECT_EQ(host.lastDone, host.lastTotal);
}

} // namespace
