// vela-sim's boot loader as a state machine (bytes in, answers out) and on its line beside
// the command protocol.
#include "TestSupport.h"
#include "link/CommsHandler.h"
#include "sim/BootLoader.h"
#include "sim/VelaSim.h"

#include <QThread>

using namespace vela::sim;

namespace {

// A '.' followed by ten '~'. The character sent after it picks the wake: 0 resets into the loader,
// 2 selects the commands and 4 starts the firmware, as the tests below drive it.
const QByteArray kWakeLead = "." + QByteArray(10, '~');

/// Feeds bytes to the loader; returns what it answered, in order, without timing.
QByteArray feed(BootLoader& loader, const QByteArray& bytes, QStringList* notes = nullptr)
{
    QByteArray answers;
    for (const char b : bytes) {
        LoaderEvent event;
        if (!loader.take(b, event))
            continue;
        for (const LoaderReply& r : event.replies)
            answers += r.bytes;
        if (notes)
            *notes << event.note;
    }
    return answers;
}

// Builds an Intel HEX record as raw bytes rather than hex text: length, big-endian address, type,
// data, then the two's complement of their byte sum. Example: record(0, 3, "\x20") is 01 00 03 00
// 20, which sums to 0x24, so the checksum is 0xDC.
QByteArray record(int type, quint16 address, const QByteArray& data)
{
    QByteArray r;
    r.append(char(data.size())).append(char(address >> 8)).append(char(address & 0xFF)).append(char(type));
    r.append(data);
    quint8 sum = 0;
    for (const char b : r)
        sum = quint8(sum + quint8(b));
    return ':' + r + char(quint8(0x100 - sum));
}

TEST(SimLoader, WakesUnlocksAndRefusesWhatComesOutOfTurn)
{
    BootLoader loader;
    // The firmware runs: only the reset wake reaches the loader, other wakes are ignored.
    EXPECT_EQ(feed(loader, kWakeLead + "2" + kWakeLead + "4" + "Z"), QByteArray());
    EXPECT_EQ(loader.mode(), BootLoader::Mode::Firmware);
    // Reset into the loader: silent until the wake that picks the commands.
    EXPECT_EQ(feed(loader, kWakeLead + "0Z"), QByteArray());
    EXPECT_EQ(loader.mode(), BootLoader::Mode::Woken);
    feed(loader, kWakeLead + "2");
    ASSERT_EQ(loader.mode(), BootLoader::Mode::Command);
    // Locked: "(" before "Z", erase and checksum are command errors.
    EXPECT_EQ(feed(loader, "(0\x90"), QByteArray("ccc"));
    // Once unlocked, the three bytes are echoed and one further byte follows.
    EXPECT_EQ(feed(loader, "Z(0"), QByteArray("Z(0\xC1"));
    EXPECT_EQ(feed(loader, "?"), QByteArray("c"));
    feed(loader, kWakeLead + "4");
    EXPECT_EQ(loader.mode(), BootLoader::Mode::Firmware);
}

TEST(SimLoader, ProgramsRecordsWithSegmentsAndAnswersItsChecksum)
{
    BootLoader loader;
    feed(loader, kWakeLead + "0" + kWakeLead + "2Z(0");
    // The type-4 record is cut to its colon and four header bytes and leaves nothing in the image.
    // The type-2 record sets segment 0x1000, so data at 0x0010 lands at 0x1000 × 16 + 0x10 =
    // 0x10010.
    const QByteArray stream = record(0, 0x0003, "\x20") + record(4, 0, QByteArray("\x00\x01", 2)).left(5)
                              + record(2, 0, QByteArray("\x10\x00", 2)) + record(0, 0x0010, "AB")
                              + record(1, 0, {});
    QStringList notes;
    const QByteArray answer = feed(loader, stream, &notes);
    EXPECT_EQ(notes, QStringList{"stream programmed"});
    const ProgrammedImage image = loader.image();
    EXPECT_EQ(image, (ProgrammedImage{{0x3, 0x20}, {0x10010, 'A'}, {0x10011, 'B'}}));
    // Each byte weighted by its place in address order: 0x20*1 + 0x41*2 + 0x42*3.
    const quint16 sum = 0x20 + 0x41 * 2 + 0x42 * 3;
    EXPECT_EQ(loaderChecksum(image), sum);
    // The checksum is answered high byte first.
    EXPECT_EQ(answer, QByteArray().append(char(sum >> 8)).append(char(sum & 0xFF)));
    quint32 base = 0;
    // The flat image runs from the lowest to the highest address, 0x10011 - 3 + 1 = 65551 bytes.
    // Gaps are filled with 0xFF, which is why 0x20 is followed by 0xFF.
    const QByteArray flat = flatImage(image, &base);
    EXPECT_EQ(base, 3u);
    EXPECT_EQ(flat.size(), 0x10011 - 3 + 1);
    EXPECT_EQ(flat.left(2), QByteArray("\x20\xFF"));
    EXPECT_TRUE(flat.endsWith("AB"));
    // After a stream the loader is locked again.
    EXPECT_EQ(feed(loader, "0"), QByteArray("c"));
    // After the relock the same unlock sequence works again, and this time the answer repeats the
    // two checksum bytes of the image already held.
    EXPECT_EQ(feed(loader, "Z(\x90"), QByteArray("Z(\x90").append(char(sum >> 8)).append(char(sum & 0xFF)));
}

TEST(SimLoader, ABadRecordOrACutStreamLeavesTheLoaderWaitingForAWake)
{
    BootLoader loader;
    const QByteArray unlock = kWakeLead + "0" + kWakeLead + "2Z(0";
    feed(loader, unlock);
    QByteArray bad = record(0, 0, "data");
    // Adding one to the last byte spoils the record's checksum.
    bad[bad.size() - 1] = char(bad.back() + 1);
    // The bad record answers a single 'c' and leaves the loader deaf, so the end record after it
    // gets no answer.
    EXPECT_EQ(feed(loader, bad + record(1, 0, {})), QByteArray("c"));
    EXPECT_EQ(loader.mode(), BootLoader::Mode::Deaf);
    // While deaf, even the unlock bytes are ignored until a new wake sequence arrives.
    EXPECT_EQ(feed(loader, "Z("), QByteArray());
    feed(loader, unlock);
    // After 8 stream bytes the loader stops taking the stream. It answers nothing, keeps no image
    // and notes the cut.
    loader.cutStreamAfter(8);
    QStringList notes;
    EXPECT_EQ(feed(loader, record(0, 0, "0123456789") + record(1, 0, {}), &notes), QByteArray());
    EXPECT_EQ(notes, QStringList{"cut-stream after 8 bytes"});
    EXPECT_TRUE(loader.image().empty());
    EXPECT_EQ(loader.mode(), BootLoader::Mode::Deaf);
}

TEST(SimLoader, FaultRulesAndControlLinesNameLoaderSteps)
{
    VelaSim sim;
    QString error;
    EXPECT_TRUE(applyControl(sim, QStringLiteral("fault cut-stream stream bytes=100"), &error)) << error.toStdString();
    FaultRule rule;
    ASSERT_TRUE(parseFaultRule(QStringLiteral("replace erase-done text=\\x64"), rule));
    EXPECT_EQ(rule.kind, FaultKind::Replace);
    EXPECT_EQ(rule.mnemonic, "erase-done");
    EXPECT_EQ(rule.text, "d");
}

class SimLoaderLine : public vela::test::DialogsFixture {};

TEST_F(SimLoaderLine, CommandsAndTheLoaderShareTheLine)
{
    VelaSim sim;
    SimOptions options;
    options.lineTiming = false;
    options.eraseMs = 5;
    ASSERT_TRUE(sim.start(options));
    vela::link::CommsHandler port;
    ASSERT_TRUE(port.OpenDevice(sim.devicePath(), 115200, false));
    // Writes the bytes and waits until the simulator reports the given number of exchanges; the
    // expected counts run 1 to 4 and restart at 1 after clearTranscript. It then pauses 20 ms and
    // drains the port. count goes back to 63 before each Read and is used afterwards as the length
    // to append.
    const auto send = [&](const QByteArray& bytes, size_t exchanges) {
        qint32 n = qint32(bytes.size());
        EXPECT_TRUE(port.Write(bytes.constData(), n));
        EXPECT_TRUE(sim.waitForExchanges(exchanges, 1000)) << bytes.constData();
        QThread::msleep(20);
        QByteArray got;
        char buffer[64];
        for (qint32 count = 63; port.Read(buffer, count); count = 63)
            got.append(buffer, count);
        return got;
    };
    // The firmware answers VV with 0x0145, the same 325 the command table gives in the model
    // tests.
    EXPECT_EQ(send("!VV0000\r", 1), QByteArray("!VV0145\r"));
    EXPECT_EQ(send(kWakeLead + "0", 2), QByteArray());
    EXPECT_EQ(send(kWakeLead + "2", 3), QByteArray());
    // While the loader holds the line, the frame's bytes go to the loader, and it answers with
    // 'c'.
    EXPECT_EQ(send("!VV0000\r", 4).left(1), QByteArray("c")) << "the loader takes the line's bytes";
    sim.clearTranscript();
    EXPECT_EQ(send(kWakeLead + "4", 1), QByteArray());
    EXPECT_EQ(send("!VV0000\r", 2), QByteArray("!VV0145\r"));
    // The first transcript entry after clearing is the wake that started the firmware.
    EXPECT_EQ(sim.transcript()[0].note, QStringLiteral("loader wake 4: firmware started"));
}

} // namespace
