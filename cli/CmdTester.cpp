// velactl tester run: the production tester's procedures on one instrument with a scripted
// operator: every prompt is answered OK (Yes), the serial-number entry with --serial, and with
// --sim-control FIFO every tile the procedures ask for is put under vela-sim through its
// control FIFO. Prints the record's test statuses as JSON.
#include "Command.h"
#include "CmdLinkCommon.h"
#include "platform/PrivateProfile.h"
#include "platform/Wait.h"
#include "service/InstrumentSetup.h"
#include "service/PotCalibration.h"
#include "service/SetupPrimitives.h"
#include "tester/TesterFiles.h"
#include "tester/TesterSession.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace vela::cli {
namespace {

using tester::TestId;

/// Answers like an operator who presses OK on everything; places tiles through vela-sim.
class ScriptedOperator : public tester::TesterOperator {
public:
    // An empty control path turns tile placement off; the serial is used only to answer the
    // serial-number input box.
    ScriptedOperator(QString serial, QString control) : m_serial(std::move(serial)), m_control(std::move(control)) {}
    // Each prompt is echoed to stderr with its fields filled in, its tiles are placed, and then it
    // is answered IDOK, so every question of any kind is taken as OK or Yes.
    int Ask(const tester::TesterPrompt& p) override
    {
        std::fprintf(stderr, "velactl: %s\n", p.filled(p.text).toUtf8().constData());
        placeTiles(p);
        return platform::IDOK;
    }
    // Every input box counts as accepted. Only the exact serial-number prompt gets --serial; any
    // other prompt gets its default text back unchanged.
    QString Input(const QString&, const QString& prompt, const QString& def, bool* accepted) override
    {
        *accepted = true;
        return prompt == QLatin1String("Enter Instrument Serial Number") ? m_serial : def;
    }

private:
    void placeTiles(const tester::TesterPrompt& p)
    {
        // Without a control FIFO, or for a Notice prompt, nothing is written to the simulator.
        if (m_control.isEmpty() || p.kind == tester::PromptKind::Notice)
            return;
        // Builds one control line that names each angle whose tile value is a number at or above
        // zero. For example, tiles {NaN, 3, -1} give "tile 60=3", and angles with a NaN or
        // negative value are left out.
        QString line = QStringLiteral("tile");
        const char* angles[] = {"20", "60", "85"};
        for (size_t i = 0; i < 3; ++i)
            if (!qIsNaN(p.tiles[i]) && p.tiles[i] >= 0)
                line += QStringLiteral(" %1=%2").arg(QLatin1String(angles[i])).arg(p.tiles[i]);
        // If no angle was added, the prompt asks for no tile, and the FIFO is not opened at all.
        if (line == QLatin1String("tile"))
            return;
        // The FIFO is opened for append and closed again for each line. If the open fails, the
        // line is dropped and the prompt is still answered OK.
        if (std::FILE* fifo = std::fopen(QFile::encodeName(m_control).constData(), "a")) {
            std::fputs((line + QLatin1Char('\n')).toLatin1().constData(), fifo);
            std::fclose(fifo);
            platform::pause(150);   // the simulator takes its control lines between commands
        }
    }
    // m_control holds the FIFO path and is empty when --sim-control was not given.
    QString m_serial, m_control;
};

// Turns a comma list into tests in the order given. Each word is trimmed and empty items are
// skipped, so "pot, ,multi" gives PotSetup then MultiRead. A repeated word adds its test twice.
// The first unknown word stops the parse and fills in reason. An empty list leaves tests empty,
// and testerRun then runs every test.
bool parseTests(const QString& list, QList<TestId>& tests, QString& reason)
{
    const struct {
        const char* word;
        TestId test;
    } words[] = {{"pot", TestId::PotSetup}, {"multi", TestId::MultiRead}, {"continuous", TestId::ContinuousRead},
                 {"mirror", TestId::MirrorCorrection}, {"linearity", TestId::Linearity}};
    for (const QString& w : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool known = false;
        for (const auto& entry : words)
            if (w.trimmed() == QLatin1String(entry.word)) {
                tests << entry.test;
                known = true;
            }
        if (!known) {
            reason = QStringLiteral("unknown test: %1 (pot, multi, continuous, mirror, linearity)").arg(w);
            return false;
        }
    }
    return true;
}

// Sends one TestId to its session procedure and returns that procedure's pass result; an id
// outside the five cases returns false.
bool runOne(tester::TesterSession& s, TestId t)
{
    switch (t) {
    case TestId::PotSetup: return s.PotSetup();
    case TestId::MultiRead: return s.MultiRead();
    case TestId::ContinuousRead: return s.ContinuousRead();
    case TestId::MirrorCorrection: return s.MirrorCorrection();
    case TestId::Linearity: return s.Linearity();
    }
    return false;
}

/// Connects the instrument to the session: a known record is loaded, a new one is made.
bool startInstrument(tester::TesterSession& session, service::CoreSetupPrimitives& prims, const QString& type,
                     QString& reason)
{
    // AfterConnect works from the serial text that the earlier set-up read put into prims. A known
    // record needs nothing more, and each failure result is turned into the reason the caller
    // prints.
    switch (session.AfterConnect(prims.values().serialText)) {
    case tester::ConnectResult::Known:
        return true;
    case tester::ConnectResult::Stopped:
        reason = QStringLiteral("the instrument's text field could not be written");
        return false;
    case tester::ConnectResult::BadSerial:
        reason = QStringLiteral("Serial number not valid: use letters, digits, blanks, - and _ only");
        return false;
    case tester::ConnectResult::TypeListMissing:
        reason = QStringLiteral("Instrument Types file not found");
        return false;
    // Only a new record goes on to take the default configuration of --type.
    case tester::ConnectResult::New:
        break;
    }
    bool completed = false;
    // A missing configuration file and an unfinished set-up are separate failures. The first is
    // reported here; the second fails with its own reason below.
    if (session.SetInstrumentType(type, &completed) != tester::RecordError::None) {
        reason = QStringLiteral("Instrument Default Configuration file not found");
        return false;
    }
    if (!completed)
        reason = QStringLiteral("Vela-Gloss not set-up.");
    return completed;
}

// All arguments and files are checked before the port is opened, so a usage or file error exits
// with code 2, or with fail's default code, without any instrument I/O. The exit code is 0 when
// every test that ran passed, and 1 otherwise.
int testerRun(const QStringList& args)
{
    const QString usage = QStringLiteral("usage: velactl tester run --port DEV --folder P --serial S --type NAME "
                                         "--standard NAME [--tests pot,multi,continuous,mirror,linearity] "
                                         "[--sim-control FIFO] [--time-scale F]");
    // args[0] is the command word "tester", so the subcommand sits at index 1.
    if (args.value(1) != QLatin1String("run"))
        return fail(usage, 2);
    const QString folder = option(args, QStringLiteral("--folder"));
    const QString serial = option(args, QStringLiteral("--serial")).trimmed();
    const QString type = option(args, QStringLiteral("--type"));
    const QString standard = option(args, QStringLiteral("--standard"));
    if (folder.isEmpty() || serial.isEmpty() || type.isEmpty() || standard.isEmpty())
        return fail(usage, 2);
    // A serial that cannot name a record stops the run here, before the port is opened.
    if (!tester::TesterSession::serialNamesARecord(serial))
        return fail(QStringLiteral("Serial number not valid: use letters, digits, blanks, - and _ only"), 2);
    QList<TestId> tests;
    QString reason;
    const QString list = option(args, QStringLiteral("--tests"));
    if (!parseTests(list, tests, reason))
        return fail(reason, 2);
    // The type list and the chosen type's file are both checked first, so their errors name the
    // missing path.
    if (!tester::loadTypeList(folder).found)
        return fail(QStringLiteral("Instrument Types file not found: %1").arg(tester::paths::typeList(folder)));
    if (!tester::fileReadable(tester::paths::typeFile(folder, type)))
        return fail(QStringLiteral("Instrument Default Configuration file not found: %1").arg(tester::paths::typeFile(folder, type)));

    link::InstrumentLink link;
    if (!openLinkPort(link, args, reason))
        return fail(reason);
    service::InstrumentSetup setup(&link);
    setup.setFollowMemoryBase(true);
    service::CoreSetupPrimitives prims(setup);
    // The set-up must be read before startInstrument, because prims.values() supplies the serial
    // text passed to AfterConnect.
    const service::Outcome read = setup.ReadSetup(prims.values());
    if (!read.ok)
        return fail(read.messages.isEmpty() ? QStringLiteral("set-up read failed") : read.messages.first().text);
    service::CalibrationHost quiet;
    service::PotCalibration cal(prims, quiet);
    ScriptedOperator op(serial, option(args, QStringLiteral("--sim-control")));
    tester::TesterSession session(prims, cal, op);
    // --time-scale is clamped to 0..1, so it can only shorten waits, and text that is not a number
    // parses as 0. For example, 0.25 gives a 500 ms session timing and a 25 ms pot settle.
    const double scale = std::clamp(option(args, QStringLiteral("--time-scale"), QStringLiteral("1")).toDouble(), 0.0, 1.0);
    session.Timings() = {int(2000 * scale), scale};
    cal.Timings().settleMs = int(100 * scale);
    // The data folder and standard are set before startInstrument, which loads or creates the
    // record under them.
    session.setDataPath(folder);
    session.setStandard(standard);
    if (!startInstrument(session, prims, type, reason))
        return fail(reason);

    bool passed = true;
    if (tests.isEmpty()) {
        passed = session.TestAll();
    } else {
        for (TestId t : tests)
            passed = runOne(session, t) && passed;
    }
    // Every test appears in the JSON, not only the ones that ran. Each status is read from the
    // record's Tests section, with the session's status as the default value.
    const platform::PrivateProfile rec(session.recordPath());
    QJsonObject statuses;
    for (int t = 0; t < tester::kTestCount; ++t)
        statuses.insert(tester::testKey(TestId(t)),
                        rec.readString(QStringLiteral("Tests"), tester::testKey(TestId(t)), session.status(TestId(t))));
    out(QString::fromUtf8(QJsonDocument(statuses).toJson(QJsonDocument::Indented)));
    return passed ? 0 : 1;
}

// This static object adds "tester" to main's command registry during static initialisation.
const Registration kTester("tester", "tester run --port DEV --folder P --serial S --type NAME --standard NAME "
                           "[--tests pot,multi,continuous,mirror,linearity] [--sim-control FIFO]   production test (JSON)",
                           testerRun);

} // namespace
} // namespace vela::cli
