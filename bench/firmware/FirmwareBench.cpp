// Programs a 64 KiB image (4,096 data records) into vela-sim's boot loader at 115200 baud and
// compares the time from the first byte of the record stream to the loader's checksum with
// what the wire allows for the stream and the two checksum bytes (11 bits a byte).
//
// vela-sim runs as a process of its own and takes the stream no faster than the line carries
// it, so the figure shows whether the loader keeps the line full while it reports progress.
// It polls its line without sleeping (--busy-poll) unless BENCH_SLEEPING_SIM is set.
#include "firmware/FirmwareLoader.h"
#include "firmware/FirmwareTexts.h"
#include "firmware/HexImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kBaud = 115200;
constexpr int kImageBytes = 64 * 1024;
constexpr double kTarget = 0.95;

/// An Intel HEX text of size random bytes in 16-byte records from address 0.
QByteArray hexImage(int size)
{
    QRandomGenerator random(16);
    QByteArray text;
    for (int at = 0; at < size; at += 16) {
        QByteArray record;
        record.append(char(16)).append(char(at >> 8)).append(char(at & 0xFF)).append('\0');
        for (int i = 0; i < 16; ++i)
            record.append(char(random.bounded(256)));
        quint8 sum = 0;
        for (const char b : record)
            sum = quint8(sum + quint8(b));
        record.append(char(quint8(0x100 - sum)));
        text += ':' + record.toHex().toUpper() + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

/// Notes when the stream starts going out and how far it got.
class StreamClock : public vela::firmware::LoaderHost {
public:
    void ShowStatus(const QString& text) override
    {
        if (text == QLatin1String(vela::firmware::texts::kProgramming)) {
            clock.start();
            cpu0 = std::clock();
        } else if (text == QLatin1String(vela::firmware::texts::kWaitingForChecksum)) {
            writtenS = double(clock.nsecsElapsed()) / 1e9;
        }
    }
    void ShowProgress(qint64, qint64) override { ++reports; }
    QElapsedTimer clock;
    std::clock_t cpu0 = 0;
    double writtenS = 0;  ///< until the port had taken the whole stream
    int reports = 0;
};

bool startSimulator(QProcess& sim, const QString& link)
{
    QStringList args{QStringLiteral("--link"), link};
    if (qEnvironmentVariableIsEmpty("BENCH_SLEEPING_SIM"))
        args << QStringLiteral("--busy-poll");
    sim.setProgram(QStringLiteral(VELA_SIM_EXE));
    sim.setArguments(args);
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    if (!sim.waitForStarted(5000))
        return false;
    for (int i = 0; i < 500 && !QFileInfo::exists(link); ++i)
        QThread::msleep(10);
    return QFileInfo::exists(link);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vela;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString linkPath = QDir(dir.path()).filePath(QStringLiteral("bench-loader"));
    QProcess sim;
    if (!dir.isValid() || !startSimulator(sim, linkPath)) {
        std::fprintf(stderr, "bench: vela-sim did not start\n");
        return 1;
    }
    link::InstrumentLink link;
    if (!link.Comms().OpenDevice(linkPath, kBaud, false)) {
        std::fprintf(stderr, "bench: cannot open %s\n", linkPath.toLocal8Bit().constData());
        return 1;
    }
    const QByteArray stream = firmware::ConvertImage(hexImage(kImageBytes));
    firmware::FirmwareLoader loader(link);
    StreamClock host;
    const firmware::ProgramResult result = loader.Program(stream, host);
    const double elapsedS = double(host.clock.nsecsElapsed()) / 1e9;
    const double cpuS = double(std::clock() - host.cpu0) / CLOCKS_PER_SEC;
    link.Comms().Close();
    sim.terminate();
    if (!sim.waitForFinished(5000))
        sim.kill(), sim.waitForFinished(1000);
    if (result != firmware::ProgramResult::Programmed) {
        std::fprintf(stderr, "bench: programming failed: %s\n", loader.ResultText(result).toUtf8().constData());
        return 1;
    }
    const double wireS = double(stream.size() + 2) * 11.0 / kBaud;
    const double ratio = wireS / elapsedS;
    std::printf("%d baud: %d-byte image, record stream %lld bytes, stream to checksum %.3f s, "
                "wire limit %.3f s, ratio %.3f (target >= %.2f)\n",
                kBaud, kImageBytes, qlonglong(stream.size()), elapsedS, wireS, ratio, kTarget);
    std::printf("the port had taken the whole stream after %.3f s (the rest was in its buffers); "
                "%d progress reports; process cpu %.3f s (%.1f%% of elapsed)\n",
                host.writtenS, host.reports, cpuS, 100.0 * cpuS / elapsedS);
    std::printf("stream_ratio_115200=%.3f %s\n", ratio, ratio >= kTarget ? "ok" : "BELOW TARGET");
    return 0;
}
