// The command transaction over a real pseudo-terminal against vela-sim.
#include "SimLinkFixture.h"

#include <QTimer>

using vela::link::InstrumentLink;
using vela::sim::FaultKind;

namespace vela::test {
namespace {

// Adds nothing of its own: the link, the simulator and the fault helpers come from SimLinkFixture.
class TransactionTest : public SimLinkFixture {};

TEST(TransactionFrame, ValuesAreLowercaseHexWithAtLeastFourDigits)
{
    const struct {
        qint32 value;
        const char* frame;
    } cases[] = {{5, "!RE0005\r"},    {0x7f8, "!RE07f8\r"},     {0x1234, "!RE1234\r"},
                 {0x12345, "!RE12345\r"}, {-1, "!REffffffff\r"}, {0, "!RE0000\r"}};
    // A frame is "!", the mnemonic, the value in lowercase hex padded to at least four digits,
    // then CR; -1 goes out as its 32-bit pattern ffffffff, and 0x12345 takes five digits.
    for (const auto& c : cases)
        EXPECT_EQ(InstrumentLink::BuildFrame("RE", c.value), QByteArray(c.frame)) << c.value;
    // 42405 gives a5a5, and a lowercase mnemonic is kept as given.
    EXPECT_EQ(InstrumentLink::BuildFrame("tt", 42405), QByteArray("!tta5a5\r"));
}

TEST(TransactionFrame, ReplyValueParsing)
{
    const struct {
        const char* reply;
        quint32 value;
    } cases[] = {
        {"!VV0123", 0x123},       {"!VV", 0},           {"!VVzz", 0},
        {"!VV  7f8", 0x7f8},      {"!VV0x1F", 0x1f},    {"!VV-1", 0xFFFFFFFFu},
        {"!VV+10", 0x10},         {"!VV12g4", 0x12},    {"!VVffff", 0xFFFF},
        {"!VV7fffffff", 0x7FFFFFFF}, {"!VVffffffff", 0x7FFFFFFF},
        {"!VV123456789abc", 0x7FFFFFFF}, {"!VV-ffffffff", 0x80000000u},
    };
    // Leading spaces, a sign and a 0x prefix are accepted; parsing stops at the first character
    // that is not hex (12g4 gives 0x12); no digits give 0; values past the signed 32-bit range are
    // held at 0x7FFFFFFF, or 0x80000000 for the negative case; -1 comes out as 0xFFFFFFFF.
    for (const auto& c : cases)
        EXPECT_EQ(InstrumentLink::ParseReplyValue(c.reply), c.value) << c.reply;
}

TEST_F(TransactionTest, FramesReachTheInstrumentByteForByte)
{
    // No reply is asked for here; frames() must equal the list exactly, so nothing else reached
    // the simulator.
    for (qint32 v : {5, 0x7f8, 0x1234, 0x12345, -1})
        EXPECT_TRUE(m_link->SendCommand("RE", v)) << v;
    const QList<QByteArray> expected = {"!RE0005\r", "!RE07f8\r", "!RE1234\r", "!RE12345\r", "!REffffffff\r"};
    EXPECT_EQ(frames(), expected);
}

TEST_F(TransactionTest, RepliesAsTheyArrive)
{
    const struct {
        const char* name;
        const char* mnemonic;
        qint32 value;
        QByteArray replyText;  // sent instead of the instrument's reply
        bool ok;
        quint32 replyValue;
        QByteArray replyLine;
    } cases[] = {
        {"echo case ignored", "RE", 0x7f8, "!re07F8\r", true, 0x7F8, "!re07F8"},
        {"noise before bang", "VV", 0, "xx!VV0123\r", true, 0x123, "!VV0123"},
        {"no digits", "VV", 0, "!VV\r", true, 0, "!VV"},
        {"two replies in one read", "VV", 0, "!VV0001\r!VV0002\r", true, 1, "!VV0001"},
        {"line feed after CR", "VV", 0, "!VV0042\r\n", true, 0x42, "!VV0042"},
        {"wrong echo", "VV", 0, "!VX0123\r", false, 0xDEAD, "!VX0123"},
    };
    for (const auto& c : cases) {
        // The Replace fault sends the case's text instead of the simulator's answer to that
        // mnemonic.
        fault(FaultKind::Replace, c.mnemonic, c.replyText);
        quint32 value = 0xDEAD;
        QByteArray line;
        const int purges = m_link->Comms().PurgeCount();
        // The echo match ignores case, text before "!" is skipped, only the first of two replies
        // is taken and a trailing LF is dropped. A wrong echo fails and leaves the value alone,
        // yet still hands back the line it got.
        EXPECT_EQ(m_link->SendCommand(c.mnemonic, c.value, &value, &line), c.ok) << c.name;
        EXPECT_EQ(value, c.replyValue) << c.name;
        EXPECT_EQ(line, c.replyLine) << c.name;
        EXPECT_FALSE(m_link->AbortFlag()) << c.name;
        EXPECT_EQ(m_link->Comms().PurgeCount(), purges) << c.name << ": only a time-out purges";
    }
    // The line is still good afterwards.
    quint32 version = 0;
    // After every odd reply above, a plain VV still returns 325.
    EXPECT_TRUE(m_link->SendCommand("VV", 0, &version));
    EXPECT_EQ(version, 325u);
}

TEST_F(TransactionTest, NoiseFaultAndSplitReplySucceed)
{
    fault(FaultKind::Noise, "RE", "\x01\x7fgarbage");
    // Noise ahead of the reply and a reply sent in pieces both still give the word at 2040.
    EXPECT_EQ(m_link->ReadMemoryWord(2040), 0xFFFF);
    fault(FaultKind::SplitReply, "RE", {}, 3);
    EXPECT_EQ(m_link->ReadMemoryWord(2040), 0xFFFF);
}

TEST_F(TransactionTest, TimeOutFailsPurgesAndLeavesValueAlone)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // Ticks every 10 ms while the transaction below waits for a reply that never comes.
    ticker.start(10);
    fault(FaultKind::NoReply, "VV");
    shortWaits();
    const int purges = m_link->Comms().PurgeCount();
    quint32 value = 77;
    EXPECT_FALSE(m_link->SendCommand("VV", 0, &value));
    // On time-out the value passed in stays as it was, the abort flag is set and the port is
    // purged once.
    EXPECT_EQ(value, 77u);
    EXPECT_TRUE(m_link->AbortFlag());
    EXPECT_EQ(m_link->Comms().PurgeCount(), purges + 1);
    EXPECT_GT(ticks, 2) << "timers must run while a transaction waits";
}

TEST_F(TransactionTest, IncompleteLinesFailWithinTheWait)
{
    const struct {
        const char* name;
        FaultKind kind;
        QByteArray text;
        int bytes;
    } cases[] = {
        {"cut reply", FaultKind::CutReply, {}, 5},
        {"endless line", FaultKind::Endless, {}, 200000},
        {"garbage", FaultKind::Replace, QByteArray("\xff\xfe\x00zz!!!q\x80", 10), -1},
    };
    for (const auto& c : cases) {
        fault(c.kind, "RE", c.text, 0, 1, c.bytes);
        // shortWaits shortens the wait for the failing transaction; SetTimeBase(kTimeBase) then
        // gives back the normal wait for the check that the link recovered.
        shortWaits();
        quint32 value = 5;
        EXPECT_FALSE(m_link->SendCommand("RE", 2040, &value)) << c.name;
        EXPECT_EQ(value, 5u) << c.name;
        m_link->SetTimeBase(kTimeBase);
        EXPECT_EQ(m_link->ReadMemoryWord(2040), 0xFFFF) << c.name << ": next transaction works";
    }
}

TEST_F(TransactionTest, LateReplyWithinTheWaitSucceeds)
{
    // A reply 100 ms late still comes inside the normal wait.
    fault(FaultKind::LateReply, "VV", {}, 100);
    EXPECT_TRUE(m_link->SendCommand("VV", 0));
    // Too late: the transaction times out. The stale reply that arrives afterwards is drained
    // by the next transaction before it sends.
    fault(FaultKind::LateReply, "RE", {}, 300);
    shortWaits();
    EXPECT_FALSE(m_link->SendCommand("RE", 0));
    // Gives the 300 ms reply time to arrive, so the next transaction has a stale reply to drain.
    QThread::msleep(350);
    m_link->SetTimeBase(kTimeBase);
    quint32 value = 0;
    EXPECT_TRUE(m_link->SendCommand("RE", 2040, &value));
    EXPECT_EQ(value, 0xFFFFu);
}

TEST_F(TransactionTest, NestedTransactionIsRefused)
{
    fault(FaultKind::LateReply, "VV", {}, 100);
    bool innerResult = true;
    bool innerRan = false;
    // Fires while the outer VV waits for its 100 ms late reply, since the wait runs timers; a
    // transaction is already open, so the inner one is refused and counted.
    QTimer::singleShot(10, [&] {
        innerRan = true;
        innerResult = m_link->SendCommand("RE", 0);
    });
    quint32 version = 0;
    EXPECT_TRUE(m_link->SendCommand("VV", 0, &version));
    EXPECT_EQ(version, 325u);
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(innerResult);
    EXPECT_EQ(m_link->RefusedTransactions(), 1);
    EXPECT_EQ(countFrames("!RE"), 0) << "the refused command never reaches the line";
}

TEST_F(TransactionTest, NestedMemoryReadIsRefusedWhole)
{
    fault(FaultKind::LateReply, "VV", {}, 100);
    bool innerResult = true;
    std::array<quint16, 4> words{1, 2, 3, 4};
    QTimer::singleShot(10, [&] {
        // A block read that is refused fails as a whole: no word is touched and no RE frame goes
        // out, and ReadSystemData is refused the same way.
        innerResult = m_link->ReadMemoryBlock(2040, words.data(), 4);
        EXPECT_FALSE(m_link->ReadSystemData());
    });
    EXPECT_TRUE(m_link->SendCommand("VV", 0));
    EXPECT_FALSE(innerResult);
    EXPECT_EQ(words, (std::array<quint16, 4>{1, 2, 3, 4})) << "nothing overwritten with zeros";
    EXPECT_EQ(countFrames("!RE"), 0);
}

TEST_F(TransactionTest, PortVanishingMidTransactionThenReopens)
{
    // The simulator drops the device 50 ms into the VV exchange.
    fault(FaultKind::Unplug, "VV", {}, 50);
    shortWaits();
    EXPECT_FALSE(m_link->SendCommand("VV", 0));
    EXPECT_FALSE(m_link->SendCommand("VV", 0)) << "the lost device is not used again";
    // -1 is the pending count for a port the link no longer has open.
    EXPECT_EQ(m_link->PendingBytes(), -1);
    ASSERT_TRUE(m_sim->waitForExchanges(1, 100));
    // Waits up to about half a second for the simulator to bring the device back before reopening.
    for (int i = 0; i < 100 && !m_sim->plugged(); ++i)
        QThread::msleep(5);
    m_link->SetTimeBase(kTimeBase);
    ASSERT_TRUE(openLink());
    EXPECT_TRUE(m_link->ProbeInstrument());
}

TEST_F(TransactionTest, RawByteOperations)
{
    char buffer[32];
    // count goes in as the room in the buffer and comes back as the number of bytes received; with
    // nothing pending it is 0 and the buffer starts with a NUL.
    qint32 count = 16;
    EXPECT_FALSE(m_link->ReceiveBytes(buffer, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(m_link->PendingBytes(), 0);
    const char frame[] = "!VV0000\r";
    qint32 n = 8;
    EXPECT_TRUE(m_link->TransmitText(frame, n));
    EXPECT_EQ(n, 8);
    ASSERT_TRUE(m_sim->waitForExchanges(1, 1000));
    // Polls for up to about 400 ms until the simulator's whole reply is waiting.
    for (int i = 0; i < 200 && m_link->PendingBytes() < 8; ++i)
        QThread::msleep(2);
    EXPECT_EQ(m_link->PendingBytes(), 8);
    // 31 leaves room for the NUL written after the bytes received in the 32-byte buffer.
    count = 31;
    EXPECT_TRUE(m_link->ReceiveBytes(buffer, count));
    // 0x145 is 325, the version the probe reports.
    EXPECT_EQ(QByteArray(buffer, count), QByteArray("!VV0145\r"));
    EXPECT_EQ(buffer[count], 0);
    EXPECT_TRUE(m_link->TransmitText(frame, n));
    ASSERT_TRUE(m_sim->waitForExchanges(2, 1000));
    // Lets the second reply arrive so the purge has bytes to drop.
    QThread::msleep(20);
    EXPECT_TRUE(m_link->PurgePort());
    EXPECT_EQ(m_link->PendingBytes(), 0);
}

TEST_F(TransactionTest, ClosedPortFailsAtOnce)
{
    // With the port closed the send fails before any reply wait starts.
    m_link->Comms().Close();
    EXPECT_FALSE(m_link->SendCommand("VV", 0));
    EXPECT_FALSE(m_link->AbortFlag()) << "failed before the reply wait, not by its time-out";
    EXPECT_EQ(m_link->PendingBytes(), -1);
}

} // namespace
} // namespace vela::test
