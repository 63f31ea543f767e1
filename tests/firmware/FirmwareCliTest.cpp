// velactl firmware through the real program against vela-sim's boot loader.
#include "LoaderFixture.h"
#include "firmware/HexImage.h"

#include <QProcess>

using namespace vela;
using sim::FaultKind;

namespace {

struct CliRun {
    int code = -1;
    QByteArray out, err;
};

// Runs the built velactl binary, whose path VELACTL_PATH supplies, with args. It collects the exit
// code and both output streams once the process ends or 60 seconds have passed.
CliRun velactl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VELACTL_PATH), args);
    p.waitForStarted();
    // The instrument answers from this process's threads, so wait without blocking them.
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Starts from the simulator, link and loader that LoaderFixture sets up. Only the simulated device
// stays in use, because each command runs as a separate process that opens the pseudo-terminal
// itself.
class FirmwareCli : public test::LoaderFixture {
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
        m_link.reset();  // velactl opens the line itself
    }
    // Builds the arguments for one firmware verb on the simulator's pseudo-terminal. The 0.05 time
    // scale is the same twentieth that fastTimings gives the in-process loader, so the command's
    // pauses stay short.
    [[nodiscard]] QStringList onPort(const QString& verb) const
    {
        return {QStringLiteral("firmware"), verb, QStringLiteral("--port"), m_sim->devicePath(),
                QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--time-scale"),
                QStringLiteral("0.05")};
    }
};

TEST_F(FirmwareCli, ProgramPrintsTheChecksumAndProgressAndTheLoaderHoldsTheImage)
{
    // 64 KiB from the seeded generator, identical on every run.
    const QByteArray data = test::firmwareBytes(64 * 1024);
    test::writeAll(tempPath("FW.H16"), test::hexImage(data));
    const CliRun run = velactl(onPort("program") << tempPath("FW.H16"));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const sim::ProgrammedImage image = m_sim->loaderImage();
    EXPECT_EQ(sim::flatImage(image), data);
    // stdout carries only the checksum text and a newline; the progress goes to stderr. There the
    // total of 90118 is the stream size: 4096 data records of 22 bytes each (':', count, two
    // address bytes, type, 16 data bytes, checksum) plus the 6-byte end-of-file record.
    EXPECT_EQ(run.out, firmware::FirmwareLoader::ChecksumText(sim::loaderChecksum(image)).toLatin1() + '\n');
    // The line is not timed: the stream is through at once, so its progress ends at 100%.
    for (const char* line : {"Erasing in progress", "Programming in progress", "Waiting for checksum",
                             "100%: 90118 of 90118 bytes", "Progammed succesfully"})
        EXPECT_TRUE(run.err.contains(line)) << line << " missing from: " << run.err.toStdString();

    // A second process reads the checksum back from the loader and must print exactly the line
    // that the program run printed.
    const CliRun sum = velactl(onPort("checksum"));
    ASSERT_EQ(sum.code, 0) << sum.err.toStdString();
    EXPECT_EQ(sum.out, run.out);
    // execute prints nothing on success and leaves the simulated loader running the firmware.
    const CliRun start = velactl(onPort("execute"));
    EXPECT_EQ(start.code, 0);
    EXPECT_EQ(start.out, "");
    EXPECT_EQ(m_sim->loaderMode(), sim::BootLoader::Mode::Firmware);
}

TEST_F(FirmwareCli, FailuresExitWithTheirText)
{
    // The erase-done reply is replaced by 'd', the erase-error flag. The fault is used once, so
    // the erase two lines down succeeds and prints "Erased OK".
    loaderFault(FaultKind::Replace, "erase-done", "d");
    const CliRun erase = velactl(onPort("erase"));
    EXPECT_EQ(erase.code, 1);
    EXPECT_EQ(erase.err, "velactl: Erase error\n");
    EXPECT_EQ(velactl(onPort("erase")).out, "Erased OK\n");

    // With no reply to the checksum request, the command reports a communication failure and exits
    // with 1.
    loaderFault(FaultKind::NoReply, "checksum");
    const CliRun sum = velactl(onPort("checksum"));
    EXPECT_EQ(sum.code, 1);
    EXPECT_EQ(sum.err, "velactl: Communication process failure\n");

    test::writeAll(tempPath("FW.H16"), test::hexImage(test::firmwareBytes(1000)));
    // The stream is cut after 100 bytes, so no checksum comes back. The error is the last line on
    // stderr, after the progress lines, and nothing reaches stdout.
    loaderFault(FaultKind::CutStream, "stream", {}, 100);
    const CliRun cut = velactl(onPort("program") << tempPath("FW.H16"));
    EXPECT_EQ(cut.code, 1);
    EXPECT_TRUE(cut.err.endsWith("velactl: Progammed error! Part not programmed\n")) << cut.err.toStdString();
    EXPECT_EQ(cut.out, "");
}

TEST_F(FirmwareCli, DamagedImagesAreRefusedWithoutTouchingTheInstrument)
{
    test::writeAll(tempPath("bad.H16"), ":0400100041424344E3\r\n:00000001FF\r\n");
    const CliRun run = velactl(onPort("program") << tempPath("bad.H16"));
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith("velactl: Error opening Hex file, please check for file and try again. "
                                   "(line 1: a record checksum that is wrong)"))
        << run.err.toStdString();
    // The image is checked before the port is opened, so the simulator recorded no exchange at
    // all.
    EXPECT_TRUE(m_sim->transcript().empty());
    // convert refuses the same damaged text and creates no output file.
    const CliRun convert = velactl({"firmware", "convert", tempPath("bad.H16"), tempPath("out.bin")});
    EXPECT_EQ(convert.code, 1);
    EXPECT_FALSE(QFile::exists(tempPath("out.bin")));
    test::writeAll(tempPath("good.H16"), test::hexImage("abc"));
    // A missing --port is an ordinary failure with exit code 1. The unknown verb "flash" three
    // lines down exits with 2 instead.
    const CliRun noPort = velactl({"firmware", "program", tempPath("good.H16")});
    EXPECT_EQ(noPort.code, 1);
    EXPECT_EQ(noPort.err, "velactl: --port DEV is required\n");
    EXPECT_EQ(velactl({"firmware", "flash", "--port", m_sim->devicePath()}).code, 2);
}

TEST_F(FirmwareCli, ConvertWritesTheStreamThatWouldBeSent)
{
    // 300 bytes in 16-byte records from address 0x2000, placed after a type-04 record whose data
    // is 00 01.
    const QByteArray text = test::hexImage(test::firmwareBytes(300), 16, 0x2000,
                                           test::hexRecord(4, 0, QByteArray::fromHex("0001")));
    test::writeAll(tempPath("fw.hex.H16"), text);
    const CliRun run = velactl({"firmware", "convert", tempPath("fw.hex.H16"), tempPath("out.bin")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QByteArray stream = test::readAll(tempPath("out.bin"));
    EXPECT_EQ(stream, firmware::ConvertImage(text));
    // The stream begins with ':' 02 00 00 04 and has the next record's ':' at offset 5. So the
    // extended address record goes out without its data and checksum.
    EXPECT_TRUE(stream.startsWith(QByteArray::fromHex("3a02000004")) && stream.mid(5, 1) == ":")
        << "the type-04 record goes out as five bytes";
    // The stream closes with the end-of-file record's bytes, ':' 00 00 00 01 FF.
    EXPECT_TRUE(stream.endsWith(QByteArray::fromHex("3a00000001ff")));
}

} // namespace
