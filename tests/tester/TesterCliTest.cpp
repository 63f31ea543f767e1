// velactl caldate, calibrate, adjust-pots and tester run through the real program against
// vela-sim.
#include "TesterFixture.h"
#include "Velactl.h"

#include "connect/CalibrationDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vela::test {
namespace {

// Runs velactl as a separate process against the simulator that TesterSimFixture starts, so each
// test checks the program's exit code, its JSON on stdout and its messages on stderr.
class TesterCli : public TesterSimFixture {
protected:
    void SetUp() override
    {
        TesterSimFixture::SetUp();
        // The fixture's own link is released before any test body runs, so the test holds no open
        // line while the velactl process opens the simulated device itself.
        m_link.reset();   // velactl opens the line itself
    }
    // These arguments are appended to every command that needs an instrument: the simulator's
    // device path, a time base of 100 and a time scale of 0.
    [[nodiscard]] QStringList port() const
    {
        return {QStringLiteral("--port"), m_sim->devicePath(), QStringLiteral("--timebase"), QStringLiteral("100"),
                QStringLiteral("--time-scale"), QStringLiteral("0")};
    }
};

TEST_F(TesterCli, CaldateKeycodeIsTheCodeTheDialogAccepts)
{
    // The caldate keycode command gets no port arguments, because it works from the serial and
    // date alone.
    const ProgramRun run = velactl({"caldate", "keycode", "--serial", "KN0805123412", "--date", "13/12/2026"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The output is trimmed of surrounding whitespace, so only the printed code reaches
    // keycodeValue.
    const QString code = QString::fromUtf8(run.out).trimmed();
    // The printed code has to decode to the check value that CalibrationCheckValue computes from
    // the same date and serial.
    EXPECT_EQ(connect::keycodeValue(code), connect::CalibrationCheckValue(QStringLiteral("13/12/2026"), QStringLiteral("KN0805123412")));
    // A nonexistent date (31/02) or a day and month without two digits each exits with 1. A
    // missing --serial or an unknown subcommand exits with 2. Every one of these runs leaves
    // stdout empty.
    const struct {
        QStringList args;
        int code;
    } bad[] = {{{"caldate", "keycode", "--serial", "KN0805123412", "--date", "31/02/2026"}, 1},
               {{"caldate", "keycode", "--serial", "KN0805123412", "--date", "1/2/2026"}, 1},
               {{"caldate", "keycode", "--date", "13/12/2026"}, 2},
               {{"caldate", "code"}, 2}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.args.join(' ').toStdString());
        const ProgramRun r = velactl(b.args);
        EXPECT_EQ(r.code, b.code);
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(TesterCli, CalibrateAndAdjustPots)
{
    const ProgramRun cal = velactl(QStringList{"calibrate"} + port());
    ASSERT_EQ(cal.code, 0) << cal.err.toStdString();
    // The calibrate command prints one JSON object, and its "angles" array holds one entry for
    // each angle of the simulated triple-angle model.
    const QJsonArray angles = QJsonDocument::fromJson(cal.out).object().value(QLatin1String("angles")).toArray();
    ASSERT_EQ(angles.size(), 3) << "a triple-angle instrument";
    for (const QJsonValue v : angles) {
        const QJsonObject a = v.toObject();
        SCOPED_TRACE(a.value(QLatin1String("angle")).toString().toStdString());
        // Each reference voltage must be 0.25 within 1 % (±0.0025). Each signal voltage must be
        // within 0.002 of the signal target reported next to it.
        EXPECT_NEAR(a.value(QLatin1String("refVolts")).toDouble(), 0.25, 0.0025);
        EXPECT_NEAR(a.value(QLatin1String("signalVolts")).toDouble(), a.value(QLatin1String("signalTarget")).toDouble(), 0.002);
        // This checks the simulator state after calibration. It does not depend on the angle, so
        // it repeats the same check once per entry.
        EXPECT_EQ(m_sim->state().angleSetup, 2);
    }
    // The operator prompt is written to stderr, which keeps stdout free for the JSON alone.
    EXPECT_TRUE(cal.err.contains("Place Instrument on 90 GU tile"));

    const ProgramRun adj = velactl(QStringList{"adjust-pots", "--angle", "3", "--ref-target", "0.25", "--ref-tol", "0.01",
                                               "--signal-target", "0.08", "--signal-tol", "0.003"} + port());
    ASSERT_EQ(adj.code, 0) << adj.err.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(adj.out).object();
    EXPECT_TRUE(a.value(QLatin1String("pass")).toBool());
    // The reported reference pot for --angle 3 must equal the reference pot of the simulator's
    // channel 1.
    EXPECT_EQ(a.value(QLatin1String("refPot")).toInt(), m_sim->state().channels[1].referencePot);
    EXPECT_NEAR(a.value(QLatin1String("signalVolts")).toDouble(), 0.08, 0.003);

    // Each of these argument sets must be refused with exit code 2: angle 4 with no targets, a
    // reference target of "x", and a signal factor given together with a signal target.
    for (const QStringList& args : {QStringList{"adjust-pots", "--angle", "4"},
                                    QStringList{"adjust-pots", "--angle", "0", "--ref-target", "x", "--ref-tol", "0.01",
                                                "--signal-factor", "5", "--signal-tol", "0.01"},
                                    QStringList{"adjust-pots", "--angle", "0", "--ref-target", "0.25", "--ref-tol", "0.01",
                                                "--signal-factor", "5", "--signal-target", "0.05", "--signal-tol", "0.01"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(velactl(args + port()).code, 2);
    }
}

TEST_F(TesterCli, TesterRunWritesTheRecordAndPrintsItsStatuses)
{
    const QStringList base = QStringList{"tester", "run", "--folder", workDir(), "--serial", "KN0805123477",
                                         "--type", "Triple 20-60-85", "--standard", "Reference Set A-1021"} + port();
    // The tiles stay as they are without vela-sim's control: run the tests that need no tile change.
    const ProgramRun run = velactl(base + QStringList{"--tests", "pot,multi,continuous"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject tests = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(tests.value(QLatin1String("Pot Setup")).toString(), QStringLiteral("Pass"));
    EXPECT_EQ(tests.value(QLatin1String("Multi Read")).toString(), QStringLiteral("Pass"));
    EXPECT_EQ(tests.value(QLatin1String("Continuous Read")).toString(), QStringLiteral("Pass"));
    // Linearity was not named in --tests, so its status keeps the default "Not Completed".
    EXPECT_EQ(tests.value(QLatin1String("Linearity")).toString(), QStringLiteral("Not Completed"));
    EXPECT_TRUE(QFile::exists(tester::paths::record(workDir(), QStringLiteral("KN0805123477"))));
    // After the passed tests, the instrument's date text field holds "Conti read" instead of a
    // date.
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("Conti read"));

    // An unknown test name exits with 2. A folder that has no tester tree exits with 1. Each
    // case's error text must appear on stderr.
    const struct {
        QStringList extra;
        int code;
        const char* error;
    } bad[] = {{{"--tests", "pot,colour"}, 2, "unknown test: colour"},
               {{"--folder", tempPath(QStringLiteral("nowhere"))}, 1, "Instrument Types file not found"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.error);
        QStringList args = base;
        // The folder is swapped in place rather than appended, so the command line carries a
        // single --folder.
        if (b.extra.first() == QLatin1String("--folder"))
            args[args.indexOf(QStringLiteral("--folder")) + 1] = b.extra[1];
        else
            args += b.extra;
        const ProgramRun r = velactl(args);
        EXPECT_EQ(r.code, b.code);
        EXPECT_TRUE(r.err.contains(b.error)) << r.err.toStdString();
    }
}

} // namespace
} // namespace vela::test
