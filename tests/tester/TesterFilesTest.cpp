// Tester files and records, and the test procedures' rules against a scripted instrument.
#include "TesterFixture.h"

#include "tester/TesterRecord.h"

namespace vela::test {
namespace {

using platform::PrivateProfile;
using tester::TestId;

/// An instrument whose readings come from a list; commands are logged ("LE 2064", ...).
class ReadingInstrument : public service::SetupPrimitives {
public:
    // Readings are taken from the front of the list, one for each TakeReading call. Once the list
    // is empty, the gloss text is empty and the reading fails.
    QList<double> readings;
    QStringList log;
    // This value is the reply to the AG command. Every other command gets its own value echoed
    // back as the reply.
    quint32 angleCode = 0;
    QString failOn;   ///< a command ("LE 2068") that gets no answer

    bool SendCommand(const char* m, qint32 value, quint32* reply) override
    {
        const QString call = QStringLiteral("%1 %2").arg(QLatin1String(m)).arg(value);
        log << call;
        if (reply)
            *reply = QLatin1String(m) == QLatin1String("AG") ? angleCode : quint32(value);
        // The command is logged even when it fails, so a test can check the log for the exact
        // point where a sequence stopped.
        return call != failOn;
    }
    bool TakeReading(bool) override
    {
        log << QStringLiteral("read");
        // A reading is formatted with one decimal place, so 60.0 is stored as "60.0".
        m_gloss = readings.isEmpty() ? QString() : QString::number(readings.takeFirst(), 'f', 1);
        return !m_gloss.isEmpty();
    }
    void PressAngleKey() override {}
    void GainChangeClick() override {}
    [[nodiscard]] int GainTag() const override { return 0; }
    void SetRefPot(int) override {}
    void SetSignalPot(int) override {}
    [[nodiscard]] QString GlossText() const override { return m_gloss; }
    [[nodiscard]] service::SetupValues Values() const override { return m_values; }
    void ShowValues(const service::SetupValues& v) override { m_values = v; }
    bool WriteSetup() override { return true; }
    bool WriteSerialNumber() override { return true; }
    void ResetAll() override {}
    void SwitchOff() override {}

private:
    QString m_gloss;
    service::SetupValues m_values;
};

// Sets up a tester session with no simulator: the instrument is the scripted ReadingInstrument,
// and the example tree is copied into the work folder with a serial and a standard already chosen.
class TesterFiles : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        copyExampleTree(workDir());
        m_session.setDataPath(workDir());
        m_session.setSerial(QStringLiteral("KN0805123412"));
        m_session.setStandard(QStringLiteral("Reference Set A-1021"));
        m_session.Timings() = {0, 0.0};
    }
    void writeRecord(const QString& section, const QString& key, const QString& value)
    {
        PrivateProfile(m_session.recordPath()).writeString(section, key, value);
    }
    [[nodiscard]] PrivateProfile record() const { return PrivateProfile(m_session.recordPath()); }

    ReadingInstrument m_inst;
    service::CalibrationHost m_host;
    service::PotCalibration m_cal{m_inst, m_host};
    // The pointer is null but is held by reference, so SimOperator never moves tiles here. It only
    // records prompts and answers them OK.
    sim::VelaSim* m_noSim = nullptr;
    SimOperator m_operator{m_noSim};
    // Members are initialised in the order they are declared, so m_inst, m_cal and m_operator
    // already exist when m_session is built from them.
    tester::TesterSession m_session{m_inst, m_cal, m_operator};
};

TEST_F(TesterFiles, ListsAndTheirMissingFiles)
{
    const tester::NameList types = tester::loadTypeList(workDir());
    EXPECT_TRUE(types.found);
    EXPECT_EQ(types.names, (QStringList{"Dual 20-60", "Triple 20-60-85", "Single 60"}));
    // The example tree lists three types, and its default entry is 1, which is "Triple 20-60-85".
    EXPECT_EQ(types.defaultEntry, 1);
    EXPECT_EQ(tester::loadStandardList(workDir()).names.size(), 2);
    EXPECT_FALSE(tester::loadTypeList(tempPath(QStringLiteral("nowhere"))).found);
    EXPECT_FALSE(tester::loadStandardList(tempPath(QStringLiteral("nowhere"))).found);
    // Setting the type count to 0 still counts as a found file, but it yields an empty name list.
    PrivateProfile(tester::paths::typeList(workDir())).writeString(QStringLiteral("General"), QStringLiteral("Number of Types"), QStringLiteral("0"));
    const tester::NameList none = tester::loadTypeList(workDir());
    EXPECT_TRUE(none.found);
    EXPECT_TRUE(none.names.isEmpty());

    service::SetupValues v;
    tester::TesterConfig c;
    // An unknown type fails with TypeFileMissing before any record is written.
    EXPECT_EQ(tester::createRecord(workDir(), QStringLiteral("No Such Type"), QString(), QStringLiteral("X1"), v, c),
              tester::RecordError::TypeFileMissing);
    EXPECT_FALSE(QFile::exists(tester::paths::record(workDir(), QStringLiteral("X1"))));
}

TEST_F(TesterFiles, RecordFromTypeAndStandard)
{
    // Angles 3 and 6 on a copy of a type file.
    const QString typePath = tester::paths::typeFile(workDir(), QStringLiteral("Dual 20-60"));
    const struct {
        int code;
        service::SetupModel model;
        int angles;
    } cases[] = {{3, service::SetupModel::Triple, 3}, {6, service::SetupModel::Single20, 1}, {1, service::SetupModel::Dual, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        PrivateProfile(typePath).writeInteger(QStringLiteral("General"), QStringLiteral("Angles"), c.code);
        service::SetupValues v;
        tester::TesterConfig cfg;
        ASSERT_EQ(tester::createRecord(workDir(), QStringLiteral("Dual 20-60"), QStringLiteral("Reference Set A-1021"),
                                       QStringLiteral("KN0805123412"), v, cfg), tester::RecordError::None);
        EXPECT_EQ(v.model, c.model);
        EXPECT_EQ(cfg.angleCount, c.angles);
        EXPECT_EQ(v.target60, QStringLiteral("93.1")) << "the second target comes from Angle 60";
        EXPECT_EQ(record().readString(QStringLiteral("General"), QStringLiteral("Target Gloss ??")), QStringLiteral("93.1"));
        service::SetupValues loaded;
        tester::TesterConfig back;
        tester::loadRecord(workDir(), QStringLiteral("KN0805123412"), loaded, back);
        EXPECT_EQ(loaded.model, c.model);
        EXPECT_EQ(back.angleCount, c.angles);
        EXPECT_EQ(loaded.target60, QStringLiteral("93.1"));
        // The second pot's signal factor is read back from the new record as 2.5.
        EXPECT_FLOAT_EQ(back.pots[1].signalFactor, 2.5f);
    }
    // Re-creating keeps an earlier mirror-correction result and resets the first three tests.
    writeRecord(QStringLiteral("Tests"), QStringLiteral("Mirror Correction"), QStringLiteral("Pass"));
    writeRecord(QStringLiteral("Tests"), QStringLiteral("Multi Read"), QStringLiteral("Pass"));
    service::SetupValues v;
    tester::TesterConfig cfg;
    tester::createRecord(workDir(), QStringLiteral("Dual 20-60"), QStringLiteral("Reference Set A-1021"),
                         QStringLiteral("KN0805123412"), v, cfg);
    EXPECT_EQ(cfg.statuses[size_t(TestId::MirrorCorrection)], QStringLiteral("Pass"));
    // Re-creating the record resets Multi Read to "Not Completed", while the Mirror Correction
    // result written earlier survives.
    EXPECT_EQ(record().readString(QStringLiteral("Tests"), QStringLiteral("Multi Read")), QStringLiteral("Not Completed"));
    EXPECT_EQ(record().readString(QStringLiteral("Tests"), QStringLiteral("Mirror Correction")), QStringLiteral("Pass"));
}

TEST_F(TesterFiles, JunkInARecordReadsAsDefaults)
{
    // Every value here is unreadable or out of range. It loads as its default: model Dual, target
    // 88.0, supply 3.00, on time capped at kOnTimeMax, language 0, reference target 0.25, pot
    // kPotDesign and status "Not Completed".
    writeAll(m_session.recordPath(), "[General]\r\nAngles=three\r\nTarget Gloss 20=abc\r\nMin Supply Voltage=nan\r\n"
                                     "Instrument On Time=99999\r\nLanguage=-4\r\n[Calibration]\r\nTarget Ref 20=inf\r\n"
                                     "Pot Reference Value 20=x\r\n");
    service::SetupValues v;
    tester::TesterConfig c;
    tester::loadRecord(workDir(), QStringLiteral("KN0805123412"), v, c);
    EXPECT_EQ(v.model, service::SetupModel::Dual);
    EXPECT_EQ(v.target20, QStringLiteral("88.0"));
    EXPECT_EQ(v.minSupplyVoltage, QStringLiteral("3.00"));
    EXPECT_EQ(v.onTime, service::kOnTimeMax);
    EXPECT_EQ(v.language, 0);
    EXPECT_FLOAT_EQ(c.pots[0].refTarget, 0.25f);
    EXPECT_EQ(c.pots[0].refPot, service::kPotDesign);
    EXPECT_EQ(c.statuses[0], QStringLiteral("Not Completed"));
}

TEST_F(TesterFiles, MultiReadJudgesEveryReadingAgainstTheFirst)
{
    // The maximum variation is 0.5 from the first reading. 87.6 is 0.4 below 88.0 and passes,
    // while 87.4 is 0.6 below and fails. A 0.0 reading fails. A request for 150 samples stops
    // after 100 readings.
    const struct {
        QList<double> readings;
        int samples;
        bool pass;
        int taken;
    } cases[] = {{{88.0, 88.3, 87.6}, 3, true, 3},
                 {{88.0, 88.3, 87.4}, 3, false, 3},
                 {{88.0, 0.0, 88.0}, 3, false, 3},
                 {QList<double>(150, 50.0), 150, true, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        writeRecord(QStringLiteral("Multi Read Test"), QStringLiteral("Number of Samples 20"), QString::number(c.samples));
        writeRecord(QStringLiteral("Multi Read Test"), QStringLiteral("Max Variation 20"), QStringLiteral("0.5"));
        m_inst.readings = c.readings;
        m_inst.log.clear();
        EXPECT_EQ(m_session.MultiRead(), c.pass);
        EXPECT_EQ(m_inst.log.count(QStringLiteral("read")), c.taken);
        EXPECT_TRUE(m_inst.log.contains(QStringLiteral("DA 16")));
        // The default is the opposite of the expected result, so a missing key fails the check.
        EXPECT_EQ(record().readBool(QStringLiteral("Multi Read Test"), QStringLiteral("Multi Read Pass Fail 20"), !c.pass), c.pass);
    }
    // After the 150-sample case, the stored list has 100 commas, one after each of the 100
    // readings kept.
    EXPECT_EQ(record().readString(QStringLiteral("Multi Read Test"), QStringLiteral("Samples 20")).count(QLatin1Char(',')), 100);
    // A test with no angle configured passes.
    writeRecord(QStringLiteral("Multi Read Test"), QStringLiteral("Number of Samples 20"), QStringLiteral("0"));
    // With a sample count of 0 for the only configured angle, MultiRead passes without judging
    // anything.
    EXPECT_TRUE(m_session.MultiRead());
}

TEST_F(TesterFiles, MirrorWithoutANominalAndLinearityFailures)
{
    // No mirror value in the standard: passes without a reading, empty samples.
    writeRecord(QStringLiteral("Mirror Correction"), QStringLiteral("Max Error 20"), QStringLiteral("5"));
    m_session.setStandard(QStringLiteral("Missing Standard"));
    EXPECT_TRUE(m_session.MirrorCorrection());
    EXPECT_FALSE(m_inst.log.contains(QStringLiteral("read")));
    EXPECT_EQ(record().value(QStringLiteral("Mirror Correction"), QStringLiteral("Samples 20")), QString());

    // Linearity on the first angle: positions 2 and 5 read off.
    m_session.setStandard(QStringLiteral("Reference Set A-1021"));
    m_session.setRecalibrateBeforeLinearity(false);
    writeRecord(QStringLiteral("Linearity"), QStringLiteral("Enable 20"), QStringLiteral("1"));
    // Position n takes readings[n]. Position 2 reads 60.0 and position 5 reads 1.0, and these are
    // the two positions the record lists as failures against the standard.
    m_inst.readings = {1946.0, 88.2, 60.0, 48.3, 24.9, 1.0, 4.1, 0.0};
    EXPECT_FALSE(m_session.Linearity());
    EXPECT_EQ(record().readString(QStringLiteral("Linearity"), QStringLiteral("Failure notice")),
              QStringLiteral("Angle 20 Pos 2,Angle 20 Pos 5,"));
    EXPECT_EQ(record().readString(QStringLiteral("Linearity"), QStringLiteral("Angle 20 Actual Reading Tile Position 2")), QStringLiteral("60.0"));
    EXPECT_EQ(m_operator.asked.count(QStringLiteral("Place Instrument on tile postion 7")), 1);
    // A failed test's status names the active angle with a degree sign (U+00B0) and then "
    // Failure".
    EXPECT_EQ(m_session.status(TestId::Linearity), QStringLiteral("Testing Active 20") + QChar(0xB0) + QStringLiteral(" Failure"));
}

TEST_F(TesterFiles, LinearityWithoutTileValuesTestsAgainstZero)
{
    m_session.setStandard(QStringLiteral("Missing Standard"));
    m_session.setRecalibrateBeforeLinearity(false);
    writeRecord(QStringLiteral("Linearity"), QStringLiteral("Enable 20"), QStringLiteral("1"));
    // Against a standard with no tile values, all-zero readings pass. A single 0.1 at position 6
    // is already a failure at that position.
    m_inst.readings = QList<double>(8, 0.0);
    EXPECT_TRUE(m_session.Linearity());
    m_inst.readings = QList<double>(8, 0.0);
    m_inst.readings[6] = 0.1;
    EXPECT_FALSE(m_session.Linearity());
    EXPECT_EQ(record().readString(QStringLiteral("Linearity"), QStringLiteral("Failure notice")), QStringLiteral("Angle 20 Pos 6,"));
}

TEST_F(TesterFiles, InstrumentTextAndCalibrationDate)
{
    EXPECT_TRUE(m_session.WriteInstrumentText(QStringLiteral("Pot Setup")));
    // The text is written as LE/WE pairs at addresses 2064 to 2072 in steps of 2, and a UC carries
    // the last value.
    EXPECT_EQ(m_inst.log, (QStringList{"LE 2064", "WE 28496", "LE 2066", "WE 8308", "LE 2068", "WE 25939", "LE 2070",
                                       "WE 30068", "LE 2072", "WE 112", "UC 112"}));
    m_inst.log.clear();
    // The sequence stops at the failed LE 2068, so the log holds only LE 2064, WE, LE 2066, WE, LE
    // 2068.
    m_inst.failOn = QStringLiteral("LE 2068");
    EXPECT_FALSE(m_session.WriteInstrumentText(QStringLiteral("Multi read")));
    EXPECT_EQ(m_inst.log.size(), 5) << "no WE after a failed LE, no UC";
    m_inst.failOn.clear();

    // The operator enters a date with a five-digit year. It is refused: nothing is sent to the
    // instrument, and the record gets no Calibration Date key.
    m_operator.entries = {QStringLiteral("13/12/20260")};
    m_inst.log.clear();
    EXPECT_FALSE(m_session.SetCalibrationDate(QStringLiteral("01/01/2026")));
    EXPECT_TRUE(m_inst.log.isEmpty());
    EXPECT_FALSE(record().value(QStringLiteral("General"), QStringLiteral("Calibration Date")));
}

} // namespace
} // namespace vela::test
