// velactl setup read and write through the real program against two virtual instruments.
#include "SetupSimFixture.h"
#include "Velactl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using CliRun = vela::test::ProgramRun;
using vela::test::velactl;

// Builds velactl's arguments for one verb against the given virtual instrument's device, with a
// timebase of 100.
QStringList portArgs(const QString& verb, vela::sim::VelaSim& sim)
{
    return {QStringLiteral("setup"), verb, QStringLiteral("--port"), sim.devicePath(),
            QStringLiteral("--timebase"), QStringLiteral("100")};
}

class SetupCli : public vela::test::SetupSimFixture {};

} // namespace

TEST_F(SetupCli, ReadThenWriteClonesTheConfiguration)
{
    m_link.reset();   // velactl opens the line itself
    // The second instrument keeps the default state, so its configuration differs from the
    // configured triple.
    auto second = startSim(vela::sim::VelaSim::defaultState());
    const CliRun readA = velactl(portArgs(QStringLiteral("read"), *m_sim));
    ASSERT_EQ(readA.code, 0) << readA.err.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(readA.out).object();
    EXPECT_EQ(a.value(QLatin1String("model")).toString(), "triple");
    EXPECT_EQ(a.value(QLatin1String("serial")).toString(), "KN0805123412");

    const CliRun before = velactl(portArgs(QStringLiteral("read"), *second));
    ASSERT_EQ(before.code, 0);
    // The two configurations differ before the write, so matching reads afterward show the write
    // made them equal.
    EXPECT_NE(QJsonDocument::fromJson(before.out).object(), a);

    QStringList write = portArgs(QStringLiteral("write"), *second);
    // The JSON read from the first instrument is given to the write on its standard input.
    const CliRun written = velactl(write, readA.out);
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    const CliRun readB = velactl(portArgs(QStringLiteral("read"), *second));
    ASSERT_EQ(readB.code, 0);
    QJsonObject b = QJsonDocument::fromJson(readB.out).object();
    QJsonObject expected = a;
    // The firmware and the divide-by-10 range are the instrument's own (no command writes
    // them); the serial number is written only when asked.
    for (const char* key : {"firmware", "divideBy10Range", "serial"}) {
        expected.remove(QLatin1String(key));
        b.remove(QLatin1String(key));
    }
    EXPECT_EQ(QJsonDocument(b).toJson(), QJsonDocument(expected).toJson());
    // Memory word 2040 is compared directly in both instruments after the write.
    EXPECT_EQ(second->state().word(2040), m_sim->state().word(2040));

    // With --with-serial the serial is written too: KN0805123412 gives word 2046 the value 0x4708,
    // as in the set-up window test.
    write << QStringLiteral("--with-serial");
    ASSERT_EQ(velactl(write, readA.out).code, 0);
    EXPECT_EQ(second->state().word(2046), 0x4708);
}

TEST_F(SetupCli, BadInputWritesNothing)
{
    m_link.reset();
    const QByteArray inputs[] = {
        "not json", R"({"targets":{"gloss20":"8x"}})", R"({"mirrorCorrections":{"angle20":40}})",
        R"({"onTime":10})", R"({"model":"quad"})", R"({"bulbSettlingTime":""})"};
    // Every input, whether not JSON, a target of "8x", an unaccepted field value, model "quad" or
    // an empty time, must fail with text on stderr and no frame sent, so checking happens before
    // the line is used.
    for (const QByteArray& input : inputs) {
        m_sim->clearTranscript();
        const CliRun r = velactl(portArgs(QStringLiteral("write"), *m_sim), input);
        EXPECT_NE(r.code, 0) << input.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(m_sim->transcript().empty()) << input.toStdString();
    }
    QStringList serial = portArgs(QStringLiteral("write"), *m_sim);
    serial << QStringLiteral("--with-serial");
    // A serial with the KX prefix is rejected before anything is sent.
    const CliRun r = velactl(serial, R"({"serial":"KX0805123412"})");
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(m_sim->transcript().empty());
}

TEST_F(SetupCli, RefusedStepIsReportedWithItsMessage)
{
    m_link.reset();
    refuse("VV");
    CliRun r = velactl(portArgs(QStringLiteral("read"), *m_sim));
    // A refused step gives exit code 1 and its message on stderr; a failed read prints no JSON.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Vela-DuzirIriz Firmware Version read failure.")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    refuse("OT");
    r = velactl(portArgs(QStringLiteral("write"), *m_sim), "{}");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Vela-Gloss not set-up.")) << r.err.toStdString();
    // A failed write must not report completion.
    EXPECT_FALSE(r.out.contains("completed"));
}
