// The whole production test against vela-sim: a new instrument through Test All, a failing
// lamp, a cancelled and an unplugged run.
#include "TesterFixture.h"

#include "sim/InstrumentState.h"

namespace vela::test {
namespace {

using tester::TestId;

TEST_F(TesterSimFixture, NewInstrumentsPassTestAll)
{
    // The entered suffix is the made suffix plus 0x10. For example, 0x21 becomes 0x31, giving a
    // record named KN0805123431.ini. This shows the entered serial, not the instrument's own, is
    // uploaded and names the record.
    const struct {
        sim::Model model;
        const char* type;
        int suffix;
        int angles;
    } cases[] = {{sim::Model::Dual, "Dual 20-60", 0x21, 2},
                 {sim::Model::Triple, "Triple 20-60-85", 0x22, 3},
                 {sim::Model::Single60, "Single 60", 0x23, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        newInstrument(c.model, QString::fromLatin1(c.type), c.suffix, c.suffix + 0x10);
        EXPECT_EQ(m_operator.inputs.last(), QStringLiteral("Enter Instrument Serial Number"));
        EXPECT_EQ(m_sim->state().word(link::mem::kSerialMonthSuffix), 0x0500 | (c.suffix + 0x10))
            << "the serial entered was uploaded";
        EXPECT_TRUE(m_session->recordPath().endsWith(QStringLiteral("KN08051234%1.ini").arg(c.suffix + 0x10, 2, 16)));
        // Only the switch-off prompt is cancelled, so the instrument stays on for the checks that
        // follow.
        m_operator.answer = [](const tester::TesterPrompt& p) {
            return p.kind == tester::PromptKind::SwitchOff ? platform::IDCANCEL : platform::IDOK;
        };
        EXPECT_TRUE(m_session->TestAll());
        m_operator.answer = nullptr;
        // Each of the kTestCount tests must read "Pass" both in the session and in the record's
        // Tests section.
        for (int t = 0; t < tester::kTestCount; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(m_session->status(TestId(t)), QStringLiteral("Pass"));
            EXPECT_EQ(record().readString(QStringLiteral("Tests"), tester::testKey(TestId(t))), QStringLiteral("Pass"));
        }
        EXPECT_TRUE(m_session->FinalCheck());
        // After Test All, the date text field holds "Linearity ", the text written after the last
        // test.
        EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("Linearity "));
        EXPECT_TRUE(m_operator.asked.contains(QStringLiteral("Switch Insturment Off")));
        EXPECT_TRUE(m_sim->state().poweredOn) << "Cancel keeps it on";

        // What the record holds.
        const platform::PrivateProfile rec = record();
        for (const char* key : {"Instrument Type", "Instrument Status", "Angles", "QQ", "Supplier", "Stats Instrument",
                                "Auto Calibration", "Pass Fail Test Limits", "Use Divide by 10 Ranging",
                                "Read on time operation", "Target Gloss 20", "Target Gloss ??", "Target Gloss 85",
                                "Max Gloss Change During Calibration", "Min Supply Voltage", "Instrument On Time",
                                "Bulb Setting Time ms", "Language", "Mirror Correction ??", "Mirror Correction 20"})
            EXPECT_TRUE(rec.value(QStringLiteral("General"), QLatin1String(key))) << key;
        EXPECT_EQ(rec.readString(QStringLiteral("General"), QStringLiteral("Instrument Status")), QStringLiteral("Not Tested"));
        const QStringList angles = c.angles == 1 ? QStringList{"??"}
                                 : c.angles == 2 ? QStringList{"20", "??"} : QStringList{"20", "??", "85"};
        for (const QString& a : angles) {
            for (const char* key : {"Target Ref ", "Ref Pass Fail ", "Pot Reference Value ", "Reference Voltage ",
                                    "Factor Target Signal ", "Target Signal ", "Signal Pass Fail ", "Pot Signal Value ",
                                    "Signal Voltage "})
                EXPECT_TRUE(rec.value(QStringLiteral("Calibration"), QLatin1String(key) + a)) << key << a.toStdString();
            EXPECT_TRUE(rec.readBool(QStringLiteral("Calibration"), QStringLiteral("Ref Pass Fail ") + a, false));
            EXPECT_NEAR(rec.readReal(QStringLiteral("Calibration"), QStringLiteral("Reference Voltage ") + a, 0), 0.25, 0.01);
            EXPECT_TRUE(rec.readBool(QStringLiteral("Multi Read Test"), QStringLiteral("Multi Read Pass Fail ") + a, false));
            EXPECT_FALSE(rec.readString(QStringLiteral("Multi Read Test"), QStringLiteral("Samples ") + a).isEmpty());
            EXPECT_TRUE(rec.readBool(QStringLiteral("Continuous Read Test"), QStringLiteral("Continuous Read Pass Fail ") + a, false));
            EXPECT_TRUE(rec.value(QStringLiteral("Linearity"), QStringLiteral("Angle %1 Actual Reading Tile Position 3")
                                                                 .arg(a == "??" ? "60" : a)));
        }
        EXPECT_EQ(rec.readString(QStringLiteral("Linearity"), QStringLiteral("Standard")), QStringLiteral("Reference Set A-1021"));
        EXPECT_FALSE(rec.value(QStringLiteral("Linearity"), QStringLiteral("Angle 85 Tile Position 7")))
            << "a negative tile value skips the angle at that position";

        // Set Calibration Date writes the text field and the record.
        m_session->setStandardSerial(QStringLiteral("A-1021/77"));
        m_operator.entries = {QStringLiteral("13/12/2026")};
        EXPECT_TRUE(m_session->SetCalibrationDate(QStringLiteral("01/01/2026")));
        EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("13/12/2026"));
        EXPECT_EQ(record().readString(QStringLiteral("General"), QStringLiteral("Calibration Date")), QStringLiteral("13/12/2026"));
        EXPECT_EQ(record().readString(QStringLiteral("General"), QStringLiteral("Standard Serial Number")), QStringLiteral("A-1021/77"));
        // The operator is shared across the model cases, so its logs are cleared here.
        // newInstrument replaces its entries.
        m_operator.asked.clear();
        m_operator.inputs.clear();
    }
}

TEST_F(TesterSimFixture, SaturatingChannelFailsPotSetupAndStopsTestAll)
{
    newInstrument(sim::Model::Dual, QStringLiteral("Dual 20-60"));
    // Channel 1 saturates, which makes the pot setup fail on the 60° angle after the 20° angle has
    // passed.
    m_sim->withState([](sim::InstrumentState& s) { s.channels[1].saturated = true; });
    EXPECT_FALSE(m_session->TestAll());
    EXPECT_TRUE(m_operator.asked.contains(QStringLiteral("Pot Set-up Failure")));
    const QString failed = QStringLiteral("Testing Active 60") + QChar(0xB0) + QStringLiteral(" Failure");
    EXPECT_EQ(m_session->status(TestId::PotSetup), failed);
    EXPECT_EQ(record().readString(QStringLiteral("Tests"), QStringLiteral("Pot Setup")), failed);
    EXPECT_EQ(record().readInteger(QStringLiteral("Calibration"), QStringLiteral("Pot Reference Value ??"), 0), 127);
    // The 20° reference result, set before the failure, is still recorded as a pass.
    EXPECT_TRUE(record().readBool(QStringLiteral("Calibration"), QStringLiteral("Ref Pass Fail 20"), false));
    EXPECT_EQ(record().readString(QStringLiteral("Tests"), QStringLiteral("Multi Read")), QStringLiteral("Not Completed"))
        << "Test All stops at the first failure";
    EXPECT_FALSE(m_session->testAll());
    // The failed pot setup leaves the date text without "Pot Setup".
    EXPECT_NE(sim::calibrationDate(m_sim->state()), QByteArray("Pot Setup"));
}

TEST_F(TesterSimFixture, TestAllStopsAtAFailingMultiRead)
{
    newInstrument(sim::Model::Dual, QStringLiteral("Dual 20-60"));
    // After the pot set-up the operator leaves the instrument on nothing: it reads 0.0.
    m_operator.onAsk = [&](const tester::TesterPrompt& p) {
        if (p.kind == tester::PromptKind::Calibrate)
            m_sim->withState([](sim::InstrumentState& s) { for (auto& ch : s.channels) ch.tileGloss = 0; });
    };
    // Test All stops at Multi Read, so Continuous Read stays "Not Completed" and the mirror tile
    // is never asked for. The date text keeps "Pot Setup" from the test that passed.
    EXPECT_FALSE(m_session->TestAll());
    EXPECT_EQ(m_session->status(TestId::PotSetup), QStringLiteral("Pass"));
    EXPECT_TRUE(m_operator.asked.contains(QStringLiteral("Multi read Failure")));
    EXPECT_TRUE(m_session->status(TestId::MultiRead).endsWith(QStringLiteral(" Failure")));
    EXPECT_EQ(m_session->status(TestId::ContinuousRead), QStringLiteral("Not Completed"));
    EXPECT_FALSE(m_operator.asked.contains(QStringLiteral("Place Instrument on Mirror tile")));
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("Pot Setup"));
}

TEST_F(TesterSimFixture, MirrorCorrectionBringsTheMirrorReadingIn)
{
    newInstrument(sim::Model::Dual, QStringLiteral("Dual 20-60"));
    // This instrument reads the mirror 5 % low at 20 degrees and 3 % high at 60 degrees.
    m_sim->withState([](sim::InstrumentState& s) {
        s.setWord(link::mem::kMirrorCorrection20, 950);
        s.setWord(link::mem::kMirrorCorrection2, 1030);
    });
    EXPECT_TRUE(m_session->MirrorCorrection());
    EXPECT_EQ(m_operator.asked.count(QStringLiteral("Place Instrument on Mirror tile")), 1);
    const platform::PrivateProfile rec = record();
    const double c20 = rec.readReal(QStringLiteral("General"), QStringLiteral("Mirror Correction 20"), 0);
    const double c60 = rec.readReal(QStringLiteral("General"), QStringLiteral("Mirror Correction ??"), 0);
    // Both recorded correction factors must come out close to 1. c20 must be within 5/1946 of 1,
    // and c60 within 2/998.
    EXPECT_NEAR(1946.0 * c20, 1946.0, 5.0);
    EXPECT_NEAR(998.0 * c60, 998.0, 2.0);
    EXPECT_EQ(rec.readString(QStringLiteral("Mirror Correction"), QStringLiteral("Samples 20")).count(QLatin1Char('.')), 2)
        << "two readings: one off, one within the error";
    EXPECT_TRUE(rec.readBool(QStringLiteral("Mirror Correction"), QStringLiteral("Mirror Correction Pass Fail ??"), false));
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("Mirror Cor"));
}

TEST_F(TesterSimFixture, CancelAndUnplugFailTheTestAndKeepTheRecordWhole)
{
    newInstrument(sim::Model::Dual, QStringLiteral("Dual 20-60"));
    // Recalibration is switched off, so Linearity goes straight to the tile positions where the
    // cancel is placed.
    m_session->setRecalibrateBeforeLinearity(false);
    // Cancel Test while the operator places tile 2.
    m_operator.onAsk = [&](const tester::TesterPrompt& p) {
        // The cancel comes from inside the prompt for position 2, which happens while the test is
        // running.
        if (p.position == 2)
            m_session->CancelTest();
    };
    EXPECT_FALSE(m_session->Linearity());
    EXPECT_TRUE(m_session->status(TestId::Linearity).endsWith(QStringLiteral(" Failure")));
    EXPECT_FALSE(record().value(QStringLiteral("Linearity"), QStringLiteral("Angle 20 Tile Position 3")))
        << "no further positions after the cancel";

    // The instrument is unplugged in the middle of a multi read.
    m_operator.onAsk = nullptr;
    sim::FaultRule unplug;
    unplug.kind = sim::FaultKind::Unplug;
    unplug.mnemonic = "KP";
    unplug.skip = 4;   // the third reading's key press
    unplug.count = 1;
    m_sim->addFault(unplug);
    EXPECT_FALSE(m_session->MultiRead());
    // After the unplug, the record's Multi Read status matches the session's failure status, and
    // the pass/fail key reads false even though the check's default is true.
    EXPECT_EQ(record().readString(QStringLiteral("Tests"), QStringLiteral("Multi Read")), m_session->status(TestId::MultiRead));
    EXPECT_TRUE(m_session->status(TestId::MultiRead).endsWith(QStringLiteral(" Failure")));
    EXPECT_FALSE(record().readBool(QStringLiteral("Multi Read Test"), QStringLiteral("Multi Read Pass Fail 20"), true));
    // The record is a whole INI file that still reads back.
    EXPECT_EQ(record().readString(QStringLiteral("General"), QStringLiteral("Instrument Type")), QStringLiteral("Dual 20-60"));
}

TEST_F(TesterSimFixture, ASerialThatLeavesTheRecordsFolderIsRefused)
{
    startInstrument(sim::Model::Dual);
    // Each of these serials is refused as BadSerial: a parent-folder step, a slash, a drive colon
    // and a wildcard.
    for (const char* serial : {"../KN0805123412", "KN08/05", "C:KN", "KN*"}) {
        SCOPED_TRACE(serial);
        m_operator.entries = {QString::fromLatin1(serial)};
        EXPECT_EQ(m_session->AfterConnect(m_inst->values().serialText), tester::ConnectResult::BadSerial);
    }
    // The record takes the serial the instrument holds.
    bool completed = false;
    EXPECT_EQ(m_session->SetInstrumentType(QStringLiteral("Dual 20-60"), &completed), tester::RecordError::None);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(QDir(workDir()).entryList({QStringLiteral("*.ini")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(workDir() + QStringLiteral("/Tester")).entryList(QDir::Files).isEmpty());
    // The only record written is KN0805123412.ini in the Serial Numbers folder. Nothing is written
    // in the work folder or in Tester itself.
    EXPECT_EQ(QDir(workDir() + QStringLiteral("/Tester/Serial Numbers")).entryList({QStringLiteral("*.ini")}),
              QStringList{"KN0805123412.ini"});
}

TEST_F(TesterSimFixture, KnownInstrumentLoadsItsRecord)
{
    newInstrument(sim::Model::Triple, QStringLiteral("Triple 20-60-85"));
    // Every prompt is cancelled, yet PotSetup passes and leaves the instrument showing all its
    // angles.
    m_operator.answer = [](const tester::TesterPrompt&) { return platform::IDCANCEL; };
    ASSERT_TRUE(m_session->PotSetup());
    EXPECT_TRUE(m_sim->state().allAngles) << "left showing all its angles for the operator's calibration";
    // A later connection of the same instrument.
    startInstrument(sim::Model::Triple);
    ASSERT_EQ(m_session->AfterConnect(QStringLiteral("KN0805123412")), tester::ConnectResult::Known);
    EXPECT_EQ(m_session->config().angleCount, 3);
    EXPECT_EQ(m_inst->values().model, service::SetupModel::Triple);
    EXPECT_EQ(m_session->status(TestId::PotSetup), QStringLiteral("Pass"));
    EXPECT_EQ(m_session->status(TestId::MultiRead), QStringLiteral("Not Completed"));
    EXPECT_TRUE(m_session->config().pots[2].refPass);
    // FinalCheck fails because the tests after the pot setup are still "Not Completed".
    EXPECT_FALSE(m_session->FinalCheck());
}

} // namespace
} // namespace vela::test
