// vela-sim: the virtual instrument as a program. Serves a pseudo-terminal behind a link such
// as /tmp/vela/COM1 until interrupted; a control FIFO takes run-time commands (faults,
// unplug, memory words ...), one per line.
#include "sim/Scenario.h"
#include "sim/VelaSim.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Printed by --help.
const char* const kUsage =
    "usage: vela-sim [--link PATH] [--model NAME] [--scenario FILE] [--baud N] [--no-timing]\n"
    "                [--firmware N] [--transcript FILE] [--control FIFO] [--busy-poll]\n"
    "                [--erase-ms N] [--loader-image FILE] [--drift]\n"
    "  --link      symbolic link to the line (default /tmp/vela/COM1)\n"
    "  --model     single20 single45 single45-0 single60 dual triple opacity (default dual)\n"
    "  --baud      line timing rate; 0 follows the rate the client sets (default 0)\n"
    "  --drift     live readings drift and carry noise, the battery sags over the session\n"
    "  --erase-ms  the boot loader's erase time, from \"0\" to 0xC1 (default 1500)\n"
    "  --loader-image  the boot loader writes what it programmed to FILE after each record\n"
    "              stream (lowest to highest programmed address, gaps as 0xFF)\n"
    "  --busy-poll poll the line without sleeping, as the instrument's controller does\n"
    "              (exact timing for measurements; keeps one core busy)\n"
    "  --control   FIFO for run-time commands: fault KIND [MN] [count=N] [skip=N] [delay=MS]\n"
    "              [bytes=N] [text=...] (boot loader steps: Z ( erase erase-done checksum\n"
    "              checksum-value stream; cut-stream stream bytes=N), clear-faults,\n"
    "              unplug [MS], plug, busy on|off, power on|off, word ADDR VALUE,\n"
    "              samples SLOT v,v,..., timing on|off [BAUD], model NAME,\n"
    "              stream gloss|curve|shade ANGLE v,v,...|pac|raw TEXT [delay=MS],\n"
    "              printout PATTERN (what \"PR\" prints), tile ANGLE=GLOSS ...\n"
    "              (the tile under the instrument: ANGLE 20 60 45 45-0 85 all),\n"
    "              saturate ANGLE on|off (a failed lamp), quit\n";

// Gives the word after the first occurrence of name. If the flag is absent or is the last
// argument, def is returned, so a trailing "--baud" gives 0 after toInt.
QString option(const QStringList& args, const char* name, const QString& def = {})
{
    const qsizetype i = args.indexOf(QLatin1String(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : def;
}

// Reports to stderr and gives main's exit status 1.
int fail(const QString& reason)
{
    std::fprintf(stderr, "vela-sim: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

bool buildScenario(const QStringList& args, vela::sim::Scenario& sc, vela::sim::SimOptions& options,
                   QString* error)
{
    using namespace vela::sim;
    // Settings are layered in order: defaults, then --model, then the scenario file. A scenario
    // "model" key therefore overrides --model, while --drift and --firmware below override the
    // scenario.
    sc.state = VelaSim::defaultState();
    if (args.contains(QLatin1String("--model"))) {
        Model model{};
        if (!modelFromName(option(args, "--model"), model)) {
            *error = QStringLiteral("unknown model: %1").arg(option(args, "--model"));
            return false;
        }
        applyModel(sc.state, model);
        // Each slot of the model gets three samples offset by its number: slot 1 gets 53.0, 53.4
        // and 52.8.
        for (int slot : slotsOf(model))
            storeSamples(sc.state, slot, {52.0f + slot, 52.4f + slot, 51.8f + slot});
    }
    const QString scenario = option(args, "--scenario");
    if (!scenario.isEmpty() && !loadScenario(scenario, sc, error))
        return false;
    if (args.contains(QLatin1String("--drift")))
        sc.state.liveDrift = true;
    if (args.contains(QLatin1String("--firmware")))
        sc.state.firmwareVersion = option(args, "--firmware").toInt();
    options.linkPath = option(args, "--link", QStringLiteral("/tmp/vela/COM1"));
    // The rate comes from --baud if given, else the scenario's "line.baud", else 0.
    options.baud = sc.hasBaud ? sc.baud : 0;
    if (args.contains(QLatin1String("--baud")))
        options.baud = option(args, "--baud").toInt();
    // --no-timing always turns timing off; otherwise the scenario's "timing" decides, and timing
    // is on when the scenario is silent.
    options.lineTiming = (sc.hasTiming ? sc.timing : true) && !args.contains(QLatin1String("--no-timing"));
    options.transcriptPath = option(args, "--transcript");
    options.busyPoll = args.contains(QLatin1String("--busy-poll"));
    if (args.contains(QLatin1String("--erase-ms")))
        options.eraseMs = std::max(0, option(args, "--erase-ms").toInt());
    options.loaderImagePath = option(args, "--loader-image");
    return true;
}

/// Handles complete lines from the control FIFO; false on "quit".
bool handleControl(vela::sim::VelaSim& sim, QByteArray& pending, int fd)
{
    char buffer[1024];
    ssize_t n = 0;
    // The FIFO is non-blocking and this process holds a writer end, so read ends with -1 when
    // drained instead of blocking. A partial last line stays in pending for the next call.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        pending.append(buffer, qsizetype(n));
    qsizetype eol = 0;
    while ((eol = pending.indexOf('\n')) >= 0) {
        // trimmed also removes a trailing CR, so writers that end lines with CR LF work.
        const QString line = QString::fromLatin1(pending.left(eol)).trimmed();
        pending.remove(0, eol + 1);
        if (line.isEmpty())
            continue;
        // Lines after "quit" in the same read are not applied.
        if (line == QLatin1String("quit"))
            return false;
        QString error;
        if (!vela::sim::applyControl(sim, line, &error))
            std::fprintf(stderr, "vela-sim: %s\n", error.toLocal8Bit().constData());
        else
            std::printf("vela-sim: %s\n", line.toLocal8Bit().constData());
        // The flush lets a reader on a pipe see each acknowledgement as it happens.
        std::fflush(stdout);
    }
    return true;
}

int openControl(const QString& path)
{
    if (path.isEmpty())
        return -1;
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    if (::mkfifo(name.constData(), 0600) != 0)
        return -1;
    // O_NONBLOCK lets handleControl drain the FIFO without waiting for more input.
    return ::open(name.constData(), O_RDWR | O_NONBLOCK);  // our own writer end: no EOF
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    // The comma expression prints the usage and exits with 0.
    if (args.contains(QLatin1String("--help")))
        return std::fputs(kUsage, stdout), 0;
    vela::sim::Scenario sc;
    vela::sim::SimOptions options;
    QString error;
    if (!buildScenario(args, sc, options, &error))
        return fail(error);
    vela::sim::VelaSim sim(sc.state);
    // Faults are registered before start so they can act on the first exchange.
    for (const auto& rule : sc.faults)
        sim.addFault(rule);
    if (!sim.start(options, &error))
        return fail(error);
    if (!sc.stream.isEmpty())
        sim.sendText(sc.stream, sc.streamDelayMs);
    const QString controlPath = option(args, "--control");
    const int control = openControl(controlPath);
    // The FIFO is optional; a failure counts only when a path was asked for.
    if (!controlPath.isEmpty() && control < 0)
        return fail(QStringLiteral("cannot create control FIFO %1").arg(controlPath));
    std::printf("vela-sim: %s instrument on %s (%s)\n",
                vela::sim::modelName(sc.state.model).toLatin1().constData(),
                sim.devicePath().toLocal8Bit().constData(), sim.slavePath().toLocal8Bit().constData());
    std::fflush(stdout);

    // SIGINT, SIGTERM and SIGHUP are blocked so they arrive as readable events on signalFd instead
    // of ending the process at once.
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGINT);
    sigaddset(&mask, SIGTERM);
    sigaddset(&mask, SIGHUP);
    sigprocmask(SIG_BLOCK, &mask, nullptr);
    const int signalFd = signalfd(-1, &mask, SFD_CLOEXEC);
    QByteArray pending;
    for (;;) {
        // Without a control FIFO, control is -1, and poll ignores negative descriptors.
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {control, POLLIN, 0}};
        // A failed poll, such as one interrupted by another signal, simply waits again.
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Any of the three signals ends the loop; which one arrived is not read.
        if (fds[0].revents & POLLIN)
            break;
        if ((fds[1].revents & POLLIN) && !handleControl(sim, pending, control))
            break;
    }
    // The simulator stops first, then the FIFO is closed and its path removed.
    sim.stop();
    if (control >= 0) {
        ::close(control);
        ::unlink(QFile::encodeName(controlPath).constData());
    }
    return 0;
}
