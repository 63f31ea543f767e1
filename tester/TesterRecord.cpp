/*
 * Builds and reads the file that records one instrument. createRecord reads the general settings
 * from the type file and takes the target gloss from tile position 1 of the standard. It then
 * writes the general keys, the test statuses, the pot parameters and the copied test keys into the
 * record. loadRecord reads the same keys back from the record alone, so the record must hold
 * everything createRecord wrote. Both fill a SetupValues for the instrument and a TesterConfig for
 * the tester through the shared readGeneral, setTargets and readPots helpers.
 */
#include "TesterRecord.h"

#include "tester/TesterFiles.h"
#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace vela::tester {
namespace {

using platform::PrivateProfile;
using service::SetupModel;
using service::SetupValues;

// Section names shared by the readers and the writers below, so a key is always read from the
// section it was written to.
const QString kGeneral = QStringLiteral("General");
const QString kCalibration = QStringLiteral("Calibration");
const QString kTests = QStringLiteral("Tests");

/// A real that the record can hold: junk, infinities and NaN give the default.
double readNumber(const PrivateProfile& ini, const QString& section, const QString& key, double def)
{
    // The default goes to readReal and is also the fallback after it, so a missing key and a
    // non-finite stored value both end at def.
    const double v = ini.readReal(section, key, def);
    return std::isfinite(v) ? v : def;
}

// Fixed-point text for the set-up fields, which hold texts rather than numbers: fixed(10.0, 1)
// gives "10.0" and fixed(3.0, 2) gives "3.00".
QString fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// Up to seven significant digits with trailing zeros dropped: the float tolerance 0.015f writes as
// "0.015".
QString real(double v)
{
    return QString::number(v, 'g', 7);
}

/// The five option booleans of "General" in file order, with their set-up fields.
struct Option {
    const char* key;
    // Member pointer into SetupValues, so one loop reads all five options and another writes them.
    bool SetupValues::*field;
    bool def;
};
// The read loop and the write loop both walk this table, which keeps each key, field and default
// paired in one place.
constexpr Option kOptions[] = {
    {"Stats Instrument", &SetupValues::statsInstrument, true},
    {"Auto Calibration", &SetupValues::autoCalibration, true},
    {"Pass Fail Test Limits", &SetupValues::passFailLimits, false},
    {"Use Divide by 10 Ranging", &SetupValues::divideBy10Ranging, true},
    {"Read on time operation", &SetupValues::readOnTimeOps, false},
};

/// The general values that type file and record share, read from src into values and config.
void readGeneral(const PrivateProfile& src, SetupValues& v, TesterConfig& c)
{
    // A missing "Angles" key gives code 1, which modelOfCode maps to Dual and angleCountOfCode
    // maps to two angles.
    c.modelCode = src.readInteger(kGeneral, QStringLiteral("Angles"), 1);
    v.model = modelOfCode(c.modelCode);
    c.angleCount = angleCountOfCode(c.modelCode);
    c.secondAngle = src.readString(kGeneral, QStringLiteral("QQ"), QStringLiteral("60"));
    // Only supplier code 2 sets the partner brand. Any other value, or a missing key, gives false,
    // and writeGeneral stores the flag back as 2 or 1.
    v.partnerBrand = src.readInteger(kGeneral, QStringLiteral("Supplier"), 1) == 2;
    for (const Option& o : kOptions)
        v.*o.field = src.readBool(kGeneral, QLatin1String(o.key), o.def);
    // A stored 12.345 becomes "12.3". A missing or non-finite value gives "10.0".
    v.maxGlossCalibChange = fixed(readNumber(src, kGeneral, QStringLiteral("Max Gloss Change During Calibration"), 10.0), 1);
    v.minSupplyVoltage = fixed(readNumber(src, kGeneral, QStringLiteral("Min Supply Voltage"), 3.0), 2);
    // An out-of-range on-time is pulled to the service limits instead of being rejected, so a
    // stored 0 becomes kOnTimeMin.
    v.onTime = std::clamp(src.readInteger(kGeneral, QStringLiteral("Instrument On Time"), 30),
                          service::kOnTimeMin, service::kOnTimeMax);
    // Kept as the text of the integer read, so a missing key yields "1".
    v.bulbSettlingTime = QString::number(src.readInteger(kGeneral, QStringLiteral("Bulb Setting Time ms"), 1));
    const int language = src.readInteger(kGeneral, QStringLiteral("Language"), 0);
    // A language index outside the service's item list falls back to 0; for example, -1 gives 0.
    v.language = language >= 0 && language < int(service::kLanguageItems.size()) ? language : 0;
    v.mirror60 = fixed(readNumber(src, kGeneral, QStringLiteral("Mirror Correction ??"), 0), 3);
    v.mirror20 = fixed(readNumber(src, kGeneral, QStringLiteral("Mirror Correction 20"), 0), 3);
}

// Writes the keys readGeneral reads plus the three target gloss texts. Only loadRecord reads the
// targets back; a type file gets them from the standard instead.
void writeGeneral(PrivateProfile& rec, const SetupValues& v, const TesterConfig& c)
{
    rec.writeInteger(kGeneral, QStringLiteral("Angles"), c.modelCode);
    rec.writeString(kGeneral, QStringLiteral("QQ"), c.secondAngle);
    rec.writeInteger(kGeneral, QStringLiteral("Supplier"), v.partnerBrand ? 2 : 1);
    for (const Option& o : kOptions)
        rec.writeBool(kGeneral, QLatin1String(o.key), v.*o.field);
    rec.writeString(kGeneral, QStringLiteral("Target Gloss 20"), c.targetGloss[0]);
    rec.writeString(kGeneral, QStringLiteral("Target Gloss ??"), c.targetGloss[1]);
    rec.writeString(kGeneral, QStringLiteral("Target Gloss 85"), c.targetGloss[2]);
    rec.writeString(kGeneral, QStringLiteral("Max Gloss Change During Calibration"), v.maxGlossCalibChange);
    rec.writeString(kGeneral, QStringLiteral("Min Supply Voltage"), v.minSupplyVoltage);
    rec.writeInteger(kGeneral, QStringLiteral("Instrument On Time"), v.onTime);
    rec.writeString(kGeneral, QStringLiteral("Bulb Setting Time ms"), v.bulbSettlingTime);
    rec.writeInteger(kGeneral, QStringLiteral("Language"), v.language);
    rec.writeString(kGeneral, QStringLiteral("Mirror Correction ??"), v.mirror60);
    rec.writeString(kGeneral, QStringLiteral("Mirror Correction 20"), v.mirror20);
}

void setTargets(SetupValues& v, TesterConfig& c, double t20, double t2, double t85)
{
    // The targets are rounded to one decimal once, and the same texts go to config and to values,
    // so the record and the instrument show identical targets. For example, 92.96 becomes "93.0".
    c.targetGloss = {fixed(t20, 1), fixed(t2, 1), fixed(t85, 1)};
    v.target20 = c.targetGloss[0];
    v.target60 = c.targetGloss[1];
    v.target85 = c.targetGloss[2];
}

/// Pot set-up parameters from a file holding the "Calibration" keys; results reset or read.
void readPots(const PrivateProfile& src, TesterConfig& c, bool withResults)
{
    // The two tolerances are single keys shared by all three angles. writePots writes them back
    // from pots[0], which matches here because every angle gets the same pair.
    const float refTol = float(readNumber(src, kCalibration, QStringLiteral("Max Target Ref Error"), 0.05));
    const float sigTol = float(readNumber(src, kCalibration, QStringLiteral("Max Target Signal Error"), 0.015));
    const int codes[3] = {0, 3, 5};
    // Slot i follows angleSuffix(i): 0 is 20, 1 is the second angle and 2 is 85.
    for (int i = 0; i < 3; ++i) {
        const QString s = angleSuffix(i);
        service::PotAdjustment& p = c.pots[size_t(i)];
        // Reset first, so nothing from an earlier load survives into this read.
        p = {};
        p.angleCode = codes[i];
        p.refTolerance = refTol;
        p.signalTolerance = sigTol;
        p.refTarget = float(readNumber(src, kCalibration, QStringLiteral("Target Ref ") + s, 0.25));
        p.signalFactor = float(readNumber(src, kCalibration, QStringLiteral("Factor Target Signal ") + s, 0));
        p.signalTarget = float(readNumber(src, kCalibration, QStringLiteral("Target Signal ") + s, 0.05));
        // Both pots start at the design value. Without results, this is what writePots then
        // stores.
        p.refPot = p.signalPot = service::kPotDesign;
        // A type file carries no results, so createRecord stops here and its record receives the
        // reset results.
        if (!withResults)
            continue;
        p.refPass = src.readBool(kCalibration, QStringLiteral("Ref Pass Fail ") + s, false);
        p.refPot = src.readInteger(kCalibration, QStringLiteral("Pot Reference Value ") + s, service::kPotDesign);
        p.refVolts = float(readNumber(src, kCalibration, QStringLiteral("Reference Voltage ") + s, 0));
        p.signalPass = src.readBool(kCalibration, QStringLiteral("Signal Pass Fail ") + s, false);
        p.signalPot = src.readInteger(kCalibration, QStringLiteral("Pot Signal Value ") + s, service::kPotDesign);
        p.signalVolts = float(readNumber(src, kCalibration, QStringLiteral("Signal Voltage ") + s, 0));
    }
}

// Writes every pot key, results included, so a later readPots with results finds all of them.
void writePots(PrivateProfile& rec, const TesterConfig& c)
{
    rec.writeString(kCalibration, QStringLiteral("Max Target Ref Error"), real(c.pots[0].refTolerance));
    rec.writeString(kCalibration, QStringLiteral("Max Target Signal Error"), real(c.pots[0].signalTolerance));
    for (int i = 0; i < 3; ++i) {
        const QString s = angleSuffix(i);
        const service::PotAdjustment& p = c.pots[size_t(i)];
        rec.writeString(kCalibration, QStringLiteral("Target Ref ") + s, real(p.refTarget));
        rec.writeBool(kCalibration, QStringLiteral("Ref Pass Fail ") + s, p.refPass);
        rec.writeInteger(kCalibration, QStringLiteral("Pot Reference Value ") + s, p.refPot);
        rec.writeString(kCalibration, QStringLiteral("Reference Voltage ") + s, real(p.refVolts));
        rec.writeString(kCalibration, QStringLiteral("Factor Target Signal ") + s, real(p.signalFactor));
        rec.writeString(kCalibration, QStringLiteral("Target Signal ") + s, real(p.signalTarget));
        rec.writeBool(kCalibration, QStringLiteral("Signal Pass Fail ") + s, p.signalPass);
        rec.writeInteger(kCalibration, QStringLiteral("Pot Signal Value ") + s, p.signalPot);
        rec.writeString(kCalibration, QStringLiteral("Signal Voltage ") + s, real(p.signalVolts));
    }
}

/// The test sections' keys that come from the type file, copied as they stand.
void copyTestKeys(const PrivateProfile& type, PrivateProfile& rec)
{
    // Only keys that exist in the type file are written. A missing one stays out of the record,
    // and the tests that read it later fall back to their own defaults.
    const QStringList readKeys = {QStringLiteral("Number of Samples "), QStringLiteral("Time between Samples "),
                                  QStringLiteral("Max Variation ")};
    // Two sections, three keys and three angles give at most 18 keys.
    for (const QString& section : {QStringLiteral("Multi Read Test"), QStringLiteral("Continuous Read Test")})
        for (const QString& key : readKeys)
            for (int i = 0; i < 3; ++i)
                if (const auto v = type.value(section, key + angleSuffix(i)))
                    rec.writeString(section, key + angleSuffix(i), *v);
    // Max Error and Factor for each angle, which mirrorAngle later reads from the record.
    for (const QString& key : {QStringLiteral("Max Error "), QStringLiteral("Factor ")})
        for (int i = 0; i < 3; ++i)
            if (const auto v = type.value(QStringLiteral("Mirror Correction"), key + angleSuffix(i)))
                rec.writeString(QStringLiteral("Mirror Correction"), key + angleSuffix(i), *v);
    // Per-angle enable flags, which Linearity and linearityPosition read from the record.
    for (int i = 0; i < 3; ++i)
        if (const auto v = type.value(QStringLiteral("Linearity"), QStringLiteral("Enable ") + angleSuffix(i)))
            rec.writeString(QStringLiteral("Linearity"), QStringLiteral("Enable ") + angleSuffix(i), *v);
}

} // namespace

QString testKey(TestId test)
{
    // Indexed by the TestId value, so this order must follow the enum: PotSetup is 0 and Linearity
    // is 4.
    static const char* kKeys[] = {"Pot Setup", "Multi Read", "Continuous Read", "Mirror Correction", "Linearity"};
    return QString::fromLatin1(kKeys[int(test)]);
}

SetupModel modelOfCode(int code)
{
    // Codes 2 to 6 name specific models. Code 1 and any other value, including 0 or a negative,
    // fall to Dual.
    switch (code) {
    case 2: return SetupModel::Single60;
    case 3: return SetupModel::Triple;
    case 4: return SetupModel::Single45;
    case 5: return SetupModel::Single45_0;
    case 6: return SetupModel::Single20;
    default: return SetupModel::Dual;
    }
}

int angleCountOfCode(int code)
{
    // Matches modelOfCode: code 3 gives 3 angles, codes 2 and 4 to 6 give 1, and anything else
    // gives 2. For example, 7 gives 2, as Dual does.
    return code == 3 ? 3 : (code >= 2 && code <= 6 ? 1 : 2);
}

RecordError createRecord(const QString& dataPath, const QString& type, const QString& standard,
                         const QString& serial, SetupValues& v, TesterConfig& c)
{
    const QString typePath = paths::typeFile(dataPath, type);
    // An empty type is rejected even before the readability check.
    if (type.isEmpty() || !fileReadable(typePath))
        return RecordError::TypeFileMissing;
    const QString recordPath = paths::record(dataPath, serial);
    // The folder is made before anything is written. If that fails, no file is touched.
    if (!QDir().mkpath(QFileInfo(recordPath).absolutePath()))
        return RecordError::RecordNotWritten;
    const PrivateProfile typeFile(typePath);
    // The standard file is not checked here. When its keys are missing, readNumber's defaults 88,
    // 93 and 99 become the targets.
    const PrivateProfile std(paths::standardFile(dataPath, standard));
    PrivateProfile rec(recordPath);
    // Config restarts from defaults. Only the mirror and linearity statuses are taken back from
    // the record below.
    c = TesterConfig{};
    c.instrumentType = type;
    // Only this first write is checked, and it serves as the test that the record can be written.
    if (!rec.writeString(kGeneral, QStringLiteral("Instrument Type"), type))
        return RecordError::RecordNotWritten;
    rec.writeString(kGeneral, QStringLiteral("Instrument Status"), c.instrumentStatus);
    readGeneral(typeFile, v, c);
    // The standard's section for the second angle follows the model code: codes 4 and 5 have their
    // own sections, and every other code reads "Angle 60".
    const QString second = c.modelCode == 4 ? QStringLiteral("Angle 45")
                           : c.modelCode == 5 ? QStringLiteral("Angle 45_0") : QStringLiteral("Angle 60");
    const QString tile1 = QStringLiteral("Tile Position 1");
    setTargets(v, c, readNumber(std, QStringLiteral("Angle 20"), tile1, 88.0), readNumber(std, second, tile1, 93.0),
               readNumber(std, QStringLiteral("Angle 85"), tile1, 99.0));
    writeGeneral(rec, v, c);

    for (int t = 0; t < kTestCount; ++t) {
        const QString key = testKey(TestId(t));
        c.statuses[size_t(t)] = QString::fromLatin1(kNotCompleted);
        // Pot set-up, multi read and continuous read restart as Not Completed, and that label is
        // written to the record.
        if (t <= int(TestId::ContinuousRead))
            rec.writeString(kTests, key, c.statuses[size_t(t)]);
        else  // an earlier record's mirror and linearity results stand
            c.statuses[size_t(t)] = rec.readString(kTests, key, c.statuses[size_t(t)]);
    }
    // Results are reset because a new record starts the pot set-up over.
    readPots(typeFile, c, false);
    writePots(rec, c);
    copyTestKeys(typeFile, rec);
    return RecordError::None;
}

void loadRecord(const QString& dataPath, const QString& serial, SetupValues& v, TesterConfig& c)
{
    const PrivateProfile rec(paths::record(dataPath, serial));
    // The caller's current labels are saved before config is reset, so any test missing from the
    // record keeps the label the window showed.
    const std::array<QString, kTestCount> labels = c.statuses;
    c = TesterConfig{};
    c.instrumentType = rec.readString(kGeneral, QStringLiteral("Instrument Type"));
    c.instrumentStatus = rec.readString(kGeneral, QStringLiteral("Instrument Status"), QString::fromLatin1(kNotTested));
    readGeneral(rec, v, c);
    setTargets(v, c, readNumber(rec, kGeneral, QStringLiteral("Target Gloss 20"), 88.0),
               readNumber(rec, kGeneral, QStringLiteral("Target Gloss ??"), 93.0),
               readNumber(rec, kGeneral, QStringLiteral("Target Gloss 85"), 99.0));
    for (int t = 0; t < kTestCount; ++t) {
        // Pot set-up never inherits the window's label and falls back to Not Completed. The other
        // tests fall back to their current label, or to Not Completed when that label is empty.
        const QString current = t == 0 || labels[size_t(t)].isEmpty() ? QString::fromLatin1(kNotCompleted)
                                                                      : labels[size_t(t)];
        c.statuses[size_t(t)] = rec.readString(kTests, testKey(TestId(t)), current);
    }
    // With results: the record holds what createRecord or PotSetup wrote.
    readPots(rec, c, true);
    // createRecord does not write these two keys; the session's SetCalibrationDate does, so a
    // fresh record reads them as empty defaults.
    c.standardSerial = rec.readString(kGeneral, QStringLiteral("Standard Serial Number"));
    c.calibrationDate = rec.readString(kGeneral, QStringLiteral("Calibration Date"));
}

} // namespace vela::tester
