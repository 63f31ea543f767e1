// velactl probe / read / sysdata against vela-sim, as a script would run them.
#include "TestSupport.h"
#include "Velactl.h"
#include "sim/VelaSim.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// code stays -1 unless the run fills it in.
struct CliRun {
    int code = -1;
    QString out, err;
};

/// locale: the LC_ALL the program runs under (empty: the test's own).
CliRun velactl(const QStringList& args, const QString& locale = {})
{
    // The program inherits the environment when it starts; this process's own locale was
    // settled long before, so it does not change.
    const QByteArray before = qgetenv("LC_ALL");
    // Tells unset apart from set-to-empty, so the restore below puts back exactly what was there.
    const bool had = qEnvironmentVariableIsSet("LC_ALL");
    // An empty locale leaves LC_ALL as it is, and the child inherits the test's own setting.
    if (!locale.isEmpty())
        qputenv("LC_ALL", locale.toLatin1());
    // The child takes its environment at start, so LC_ALL only needs to hold for the length of
    // this call.
    const vela::test::ProgramRun run = vela::test::velactl(args);
    if (had)
        qputenv("LC_ALL", before);
    else
        qunsetenv("LC_ALL");
    // Both streams are decoded as UTF-8, which keeps characters such as the degree sign in sysdata
    // output.
    return {run.code, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

class CliLinkTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // Ten system words go to even byte addresses 0 to 18; the float at byte 12 takes the
        // places of words 6 and 7 and comes out as MinSupplyVoltage "5.50".
        vela::sim::InstrumentState s = vela::sim::VelaSim::defaultState();
        const quint16 words[10] = {3, 0, 1, 0x0090, 2, 1, 0, 0, 60, 200};
        for (int i = 0; i < 10; ++i)
            s.setWord(2 * i, words[i]);
        s.setFloat(12, 5.5f);
        m_sim = std::make_unique<vela::sim::VelaSim>(s);
        vela::sim::SimOptions options;
        // The process id in the name gives each test process its own link path.
        options.linkPath = tempPath(QStringLiteral("cli-%1").arg(QCoreApplication::applicationPid()));
        // A failed start ends the test here, so no case runs against a simulator that is not
        // there.
        ASSERT_TRUE(m_sim->start(options));
        // This device path is what each command gets as --port.
        m_port = m_sim->devicePath();
    }
    std::unique_ptr<vela::sim::VelaSim> m_sim;
    QString m_port;
};

TEST_F(CliLinkTest, ProbeReadAndSysdata)
{
    CliRun r = velactl({QStringLiteral("probe"), QStringLiteral("--port"), m_port, QStringLiteral("--baud"),
                     QStringLiteral("115200")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The simulator's version is 325 (0x145 in the VV reply), printed as 3.25.
    EXPECT_EQ(r.out, QStringLiteral("3.25\n"));

    // 0x7f8 is 2040, the configuration word; the three words from there come out one per line as
    // four lowercase hex digits.
    r = velactl({QStringLiteral("read"), QStringLiteral("--port"), m_port, QStringLiteral("--addr"),
                 QStringLiteral("0x7f8"), QStringLiteral("--words"), QStringLiteral("3"),
                 QStringLiteral("--baud"), QStringLiteral("115200")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ffff\n1234\n0512\n"));

    r = velactl({QStringLiteral("sysdata"), QStringLiteral("--port"), m_port, QStringLiteral("--baud"),
                 QStringLiteral("115200")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // These values come from the ten words SetUp wrote, read back through the sysdata command and
    // printed as JSON.
    EXPECT_EQ(o.value(QStringLiteral("Angle")).toString(), QStringLiteral("60°"));
    EXPECT_EQ(o.value(QStringLiteral("Language")).toString(), QStringLiteral("Spanish"));
    EXPECT_EQ(o.value(QStringLiteral("LanguageTag")).toInt(), 2);
    EXPECT_EQ(o.value(QStringLiteral("CalibrationMode")).toString(), QStringLiteral("Auto Cal"));
    EXPECT_EQ(o.value(QStringLiteral("MinSupplyVoltage")).toString(), QStringLiteral("5.50"));
    EXPECT_TRUE(o.value(QStringLiteral("NonStats")).toBool());
    EXPECT_FALSE(o.value(QStringLiteral("BacklightOn")).toBool());
}

TEST_F(CliLinkTest, FailuresGiveOneLineAndNonZeroExit)
{
    // No port, a port that does not exist, read without an address, an address that is not a
    // number, and a baud rate that is not a number.
    const QStringList cases[] = {
        {QStringLiteral("probe")},
        {QStringLiteral("probe"), QStringLiteral("--port"), tempPath(QStringLiteral("nothing-here"))},
        {QStringLiteral("read"), QStringLiteral("--port"), m_port},
        {QStringLiteral("read"), QStringLiteral("--port"), m_port, QStringLiteral("--addr"), QStringLiteral("zz")},
        {QStringLiteral("probe"), QStringLiteral("--port"), m_port, QStringLiteral("--baud"), QStringLiteral("fast")},
    };
    for (const QStringList& args : cases) {
        const CliRun r = velactl(args);
        EXPECT_NE(r.code, 0) << args.join(QLatin1Char(' ')).toStdString();
        // Exactly one newline on stderr: each failure is reported on a single line.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        // Nothing on stdout, so a script reading the output gets no partial result.
        EXPECT_TRUE(r.out.isEmpty());
    }
    vela::sim::FaultRule silent;
    silent.kind = vela::sim::FaultKind::NoReply;
    // From here the simulator stops answering; --timebase 50 keeps the wait for the missing reply
    // short.
    m_sim->addFault(silent);
    const CliRun r = velactl({QStringLiteral("read"), QStringLiteral("--port"), m_port, QStringLiteral("--addr"),
                           QStringLiteral("0"), QStringLiteral("--timebase"), QStringLiteral("50")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no reply"))) << r.err.toStdString();
}

TEST_F(CliLinkTest, UploadAndWriteTimesFollowTheLocalesShortDateAndLongTime)
{
    // The locale's long time keeps the seconds in its own style, here 12 hours with AM or PM;
    // the short date is the locale's too.
    const CliRun r = velactl({QStringLiteral("upload"), QStringLiteral("--port"), m_port, QStringLiteral("--angle"),
                              QStringLiteral("60"), QStringLiteral("--out"), tempPath(QStringLiteral("us")),
                              QStringLiteral("--baud"), QStringLiteral("115200")},
                             QStringLiteral("en_US.UTF-8"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The trimmed output is taken as the path of the written file.
    const QByteArray bytes = vela::test::readAll(r.out.trimmed());
    ASSERT_EQ(bytes.size(), 43832);
    // Month/day/two-digit year, then h:mm:ss with AM or PM; only the start of each text has to
    // match.
    const QRegularExpression us(QStringLiteral(R"(^\d{1,2}/\d{1,2}/\d{2} \d{1,2}:\d{2}:\d{2} [AP]M\b)"));
    // QString::fromLatin1 on a bare pointer reads up to the first NUL byte, so each timestamp ends
    // where its text ends in the file.
    const QString uploaded = QString::fromLatin1(bytes.constData() + 4 + 320);
    const QString written = QString::fromLatin1(bytes.constData() + 43729);
    EXPECT_TRUE(us.match(uploaded).hasMatch()) << uploaded.toStdString();
    EXPECT_TRUE(us.match(written).hasMatch()) << written.toStdString();
}

} // namespace
