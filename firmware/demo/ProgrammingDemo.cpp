// A demo launcher: vela-sim in-process with its boot loader and the programming window
// programming a 64 KiB image into it, for looking at the window.
// Usage: programming-demo [ok|erase-error|cut] [--timed]
//   ok           the run succeeds (default)
//   erase-error  the loader answers the erase with its erase-error flag
//   cut          the record stream breaks off half-way
//   --timed      the line carries the stream at 115200 baud (about nine seconds)
#include "firmware/TProgramming.h"

#include "link/InstrumentLink.h"
#include "platform/PrivateProfile.h"
#include "platform/QtDialogs.h"
#include "sim/VelaSim.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

QByteArray demoImage()
{
    QRandomGenerator random(7);
    QByteArray text;
    for (int at = 0; at < 64 * 1024; at += 16) {
        QByteArray record;
        record.append(char(16)).append(char(at >> 8)).append(char(at & 0xFF)).append('\0');
        for (int i = 0; i < 16; ++i)
            record.append(char(random.bounded(256)));
        quint8 sum = 0;
        for (const char b : record)
            sum = quint8(sum + quint8(b));
        text += ':' + record.append(char(quint8(0x100 - sum))).toHex().toUpper() + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

vela::sim::FaultRule faultFor(const QString& mode)
{
    vela::sim::FaultRule rule;
    rule.count = 1;
    if (mode == QLatin1String("erase-error")) {
        rule.kind = vela::sim::FaultKind::Replace;
        rule.mnemonic = "erase-done";
        rule.text = "d";
    } else {
        rule.kind = vela::sim::FaultKind::CutStream;
        rule.mnemonic = "stream";
        rule.bytes = 45000;
    }
    return rule;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1, QStringLiteral("ok")).startsWith(QLatin1String("--"))
                             ? QStringLiteral("ok") : args.value(1, QStringLiteral("ok"));
    if (mode != QLatin1String("ok") && mode != QLatin1String("erase-error") && mode != QLatin1String("cut")) {
        std::fprintf(stderr, "usage: programming-demo [ok|erase-error|cut] [--timed]\n");
        return 2;
    }
    QTemporaryDir work;
    qputenv("VELA_SETTINGS_DIR", QFile::encodeName(work.path()));
    QFile image(work.filePath(QStringLiteral("VelaGloss 4.12.H16")));
    if (!image.open(QIODevice::WriteOnly) || image.write(demoImage()) < 0)
        return 1;
    image.close();
    // The image is remembered as a run before would have left it, so "Program Again" runs it.
    vela::platform::PrivateProfile ini = vela::platform::settingsFile();
    ini.writeString(QStringLiteral("Pannel Programming"), QStringLiteral("Hex Filename"), QStringLiteral("VelaGloss 4.12.H16"));
    ini.writeString(QStringLiteral("Pannel Programming"), QStringLiteral("Old Path"), work.path() + u'/');

    vela::sim::VelaSim sim;
    vela::sim::SimOptions options;
    options.linkPath = work.filePath(QStringLiteral("COM1"));
    options.lineTiming = args.contains(QLatin1String("--timed"));
    options.eraseMs = 600;
    QString error;
    if (!sim.start(options, &error)) {
        std::fprintf(stderr, "programming-demo: %s\n", qPrintable(error));
        return 1;
    }
    if (mode != QLatin1String("ok"))
        sim.addFault(faultFor(mode));
    vela::platform::setDialogs(std::make_unique<vela::platform::QtDialogs>());
    vela::link::InstrumentLink& link = vela::link::instrumentLink();
    if (!link.Comms().OpenDevice(sim.devicePath(), 115200, false))
        return 1;
    Programming = new vela::firmware::TProgramming();
    Programming->move(40, 40);
    Programming->ShowProgramming(work.path());
    QTimer::singleShot(400, [] { Programming->ProgramAgain->click(); });
    const int rc = QApplication::exec();
    delete Programming;
    return rc;
}
