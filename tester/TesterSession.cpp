/*
 * Runs the production tester's procedures on one connected instrument and keeps its record file up
 * to date. AfterConnect decides whether the serial already has a record; SetInstrumentType creates
 * one and LoadRecord reads one, and both then push values to the instrument and labels to the
 * operator. Each test reads its parameters from the record, drives the instrument through
 * SetupPrimitives, writes its results back and ends in finishTest. finishTest sets the label and
 * stores the status under Tests. m_cancel and m_testAll are shared by every test. FinalCheck
 * passes only when all five stored statuses read Pass.
 */
#include "TesterSession.h"

#include "link/CommandSet.h"
#include "platform/PrivateProfile.h"
#include "platform/Wait.h"
#include "tester/TesterFiles.h"

#include <QRegularExpression>
#include <cmath>

namespace vela::tester {
namespace {

using platform::PrivateProfile;
namespace cmd = link::cmd;

const QString kTests = QStringLiteral("Tests");
// Appended to the angle name in activeText, giving for example "Testing Active 20°".
const QChar kDegree(0x00B0);

// The most samples taken per angle; readAngle's fixed buffer has exactly this size.
constexpr int kMaxSamples = 100;
// The most correction rounds per mirror angle.
constexpr int kMirrorRounds = 20;
// Linearity visits tile positions 0 to 7.
constexpr int kTilePositions = 8;
// The same cap on angle-key presses that the calibration uses, so selectAngle always ends.
constexpr int kMaxAnglePresses = service::PotCalibration::kMaxAnglePresses;

QString str(const char* text)
{
    return QString::fromLatin1(text);
}

double finiteOr(double v, double def)
{
    return std::isfinite(v) ? v : def;
}

} // namespace

TesterSession::TesterSession(service::SetupPrimitives& instrument, service::PotCalibration& calibration,
                             TesterOperator& op)
    : m_instrument(instrument), m_calibration(calibration), m_operator(op)
{
    // Labels read Not Completed until a record is loaded.
    m_config.statuses.fill(str(kNotCompleted));
}

TesterSession::~TesterSession() = default;

QString TesterSession::recordPath() const
{
    // Rebuilt on every call from the current data path and serial, so after setSerial every test
    // writes to the new record.
    return paths::record(m_dataPath, m_serial);
}

bool TesterSession::RecordExists() const
{
    // The serial is checked before the file, so a serial that fails the pattern never becomes a
    // path.
    return serialNamesARecord(m_serial) && fileReadable(recordPath());
}

bool TesterSession::serialNamesARecord(const QString& serial)
{
    // The serial becomes a file name below the records folder: nothing that leaves it.
    static const QRegularExpression kSafe(QStringLiteral("^[A-Za-z0-9 _-]+$"));
    // Matched after trimming, so " 123 " passes. An empty or all-space serial fails because the
    // pattern needs at least one character.
    return kSafe.match(serial.trimmed()).hasMatch();
}

int TesterSession::ask(const TesterPrompt& prompt)
{
    return m_operator.Ask(prompt);
}

void TesterSession::setStatus(TestId test, const QString& text)
{
    // Stored before the operator is told, so the config and the window agree.
    m_config.statuses[size_t(test)] = text;
    m_operator.StatusChanged(test, text);
}

int TesterSession::progress(TestId test) const
{
    // Pot set-up progress lives in the calibration object; the other tests count in m_counters.
    return test == TestId::PotSetup ? m_calibration.Progress() : m_counters[size_t(test)];
}

int TesterSession::progressMax(TestId test) const
{
    return m_maxima[size_t(test)];
}

QString TesterSession::activeText(int angle) const
{
    return QStringLiteral("Testing Active ") + angleName(angle, m_config.secondAngle) + kDegree;
}

double TesterSession::gloss() const
{
    bool ok = false;
    const double g = m_instrument.GlossText().trimmed().toDouble(&ok);
    // Text that does not parse, or a non-finite value, reads as 0. readAngle then fails the angle
    // on that 0.
    return ok && std::isfinite(g) ? g : 0.0;
}

std::array<double, 3> TesterSession::tilesAt(int position) const
{
    // The standard file is read again on every call. A missing or non-finite tile gives 0, and the
    // second angle's section is named from m_config.secondAngle.
    const PrivateProfile std(paths::standardFile(m_dataPath, m_standard));
    std::array<double, 3> out{};
    for (int a = 0; a < 3; ++a)
        out[size_t(a)] = finiteOr(std.readReal(QStringLiteral("Angle ") + angleName(a, m_config.secondAngle),
                                               QStringLiteral("Tile Position %1").arg(position), 0), 0);
    return out;
}

// ---- Connection and record ------------------------------------------------------------------

ConnectResult TesterSession::AfterConnect(const QString& serialText)
{
    // The instrument's own serial is tried first. If a readable record exists for it, the
    // instrument is known and nothing is written to it.
    setSerial(serialText);
    if (RecordExists()) {
        LoadRecord();
        return ConnectResult::Known;
    }
    // If this write fails the link is taken as lost, and the operator is never asked.
    if (!WriteInstrumentText(QStringLiteral(" CFG Inst.")))
        return ConnectResult::Stopped;
    bool accepted = false;
    const QString answer = m_operator.Input(QStringLiteral("Tester"), QStringLiteral("Enter Instrument Serial Number"),
                                            serialText, &accepted).trimmed();
    // Cancel or an empty entry stops the connection without changing the serial.
    if (!accepted || answer.isEmpty())
        return ConnectResult::Stopped;
    // A serial that fails the pattern is reported and is never used as a file name.
    if (!serialNamesARecord(answer))
        return ConnectResult::BadSerial;
    setSerial(answer);
    service::SetupValues v = m_instrument.Values();
    v.serialText = answer;
    m_instrument.ShowValues(v);
    // The type list must be readable before WriteSerialNumber runs, so a missing list leaves the
    // serial unwritten on the instrument.
    if (!loadTypeList(m_dataPath).found)
        return ConnectResult::TypeListMissing;
    m_instrument.WriteSerialNumber();
    return ConnectResult::New;
}

RecordError TesterSession::SetInstrumentType(const QString& type, bool* setupCompleted)
{
    *setupCompleted = false;
    // Checked again here because AfterConnect stores the instrument's serial through setSerial
    // without checking it first.
    if (!serialNamesARecord(m_serial))
        return RecordError::RecordNotWritten;
    service::SetupValues v = m_instrument.Values();
    const RecordError error = createRecord(m_dataPath, type, m_standard, m_serial, v, m_config);
    if (error != RecordError::None)
        return error;
    m_instrument.ShowValues(v);
    // Every label is pushed, including the mirror and linearity statuses that createRecord kept
    // from an earlier record.
    for (int t = 0; t < kTestCount; ++t)
        m_operator.StatusChanged(TestId(t), m_config.statuses[size_t(t)]);
    // A failed set-up write still returns None, because the record exists; *setupCompleted false
    // tells the caller what happened.
    if (!m_instrument.WriteSetup())
        return RecordError::None;
    *setupCompleted = true;
    // Reset, wait, then take one reading, in that order, so the instrument runs on the new set-up.
    m_instrument.ResetAll();
    platform::waitKeepingAlive(m_timings.afterResetMs);
    m_instrument.TakeReading(true);
    return RecordError::None;
}

void TesterSession::LoadRecord()
{
    // Starts from the instrument's current values, so fields the record does not hold keep their
    // values.
    service::SetupValues v = m_instrument.Values();
    loadRecord(m_dataPath, m_serial, v, m_config);
    m_instrument.ShowValues(v);
    for (int t = 0; t < kTestCount; ++t)
        m_operator.StatusChanged(TestId(t), m_config.statuses[size_t(t)]);
}

// ---- Shared steps -------------------------------------------------------------------------

bool TesterSession::WriteInstrumentText(const QString& text)
{
    // Exactly ten bytes: longer text is cut and shorter text is padded with zero bytes. For
    // example, "Pot Setup" is nine characters plus one zero byte.
    const QByteArray bytes = text.left(10).toLatin1().leftJustified(10, '\0');
    quint32 reply = 0;
    for (int k = 0; k < 10; k += 2) {
        // Two bytes per word, low byte first, so five address-and-write pairs cover all ten bytes.
        const qint32 word = quint8(bytes[k]) | (quint8(bytes[k + 1]) << 8);
        if (!m_instrument.SendCommand(cmd::kLoadAddress, link::mem::kCalDateText + k)
            || !m_instrument.SendCommand(cmd::kWriteEeprom, word, &reply))
            return false;
    }
    // Uses the last write's reply. The result of this send does not change the return value, and a
    // failed write above returns before it.
    m_instrument.SendCommand(cmd::kUpdateChecksum, qint32(reply));
    return true;
}

bool TesterSession::selectAngle(int angle)
{
    // The cancel flag is cleared when a test starts, not here: a Cancel Test pressed while an
    // earlier angle ran must still end the test.
    for (int presses = 0;; ++presses) {
        quint32 code = 0;
        if (!m_instrument.SendCommand(cmd::kAngleCode, 0, &code))
            return false;
        // Slot 1 accepts any of the three second-angle codes, so one check serves every model.
        const bool wanted = angle == 0 ? code == link::angle::k20
                            : angle == 2 ? code == link::angle::k85
                                         : (code == link::angle::k60 || code == link::angle::k45 || code == link::angle::k45_0);
        // A link failure ends the loop at once. Otherwise it ends on a match, on cancel, or after
        // kMaxAnglePresses presses, and a match found on the last check still counts unless a
        // cancel came.
        if (wanted || m_cancel || presses >= kMaxAnglePresses)
            return wanted && !m_cancel;
        m_instrument.PressAngleKey();
    }
}

void TesterSession::finishTest(TestId test, bool passed, const char* failureNotice, const char* stageText)
{
    // A pass sets full progress and, when stageText is given, writes it into the instrument.
    if (passed) {
        setStatus(test, str(kPass));
        m_counters[size_t(test)] = m_maxima[size_t(test)];
        if (test == TestId::PotSetup)
            m_calibration.Progress() = kPotSetupProgressMax;
        if (stageText)
            WriteInstrumentText(str(stageText));
    } else {
        // A failure appends " Failure" to the current label, for example "Testing Active 20°
        // Failure".
        setStatus(test, status(test) + QStringLiteral(" Failure"));
        // Only during Test All does a failure prompt the operator, and clearing the flag skips the
        // remaining steps.
        if (m_testAll) {
            ask({str(failureNotice)});
            m_testAll = false;
        }
    }
    // Written on a pass and on a failure alike. FinalCheck later compares this stored text with
    // Pass.
    PrivateProfile(recordPath()).writeString(kTests, testKey(test), status(test));
}

void TesterSession::CancelTest()
{
    // Tests check m_cancel between their steps. Clearing m_testAll stops TestAll from starting any
    // further test.
    m_cancel = true;
    m_testAll = false;
}

// ---- CalibrationHost ------------------------------------------------------------------------

void TesterSession::Tell(const service::SetupMessage& message)
{
    TesterPrompt p{message.text, message.caption};
    // A message that mentions the set-up tile becomes a SetupTile prompt carrying the nominal
    // gloss of position 1. Any other message is a plain notice.
    if (message.text.contains(QLatin1String("set-up tile"))) {
        p.kind = PromptKind::SetupTile;
        p.tiles = tilesAt(1);
    }
    ask(p);
}

void TesterSession::ShowVolts(bool reference, double volts)
{
    // Forwarded to the host that was in place before PotSetup took over. Outside PotSetup this
    // pointer is null and nothing is forwarded.
    if (m_previousHost)
        m_previousHost->ShowVolts(reference, volts);
}

void TesterSession::RunStateChanged(bool running)
{
    if (m_previousHost)
        m_previousHost->RunStateChanged(running);
}

// ---- Pot Set-up ---------------------------------------------------------------------------

bool TesterSession::PotSetup()
{
    if (m_calibration.Running()) {
        m_calibration.Cancel();   // the button doubles as the routine's cancel
        return false;
    }
    // Cleared at the start of the test, not in selectAngle, so a cancel pressed during any angle
    // ends this run.
    m_cancel = false;
    m_instrument.TakeReading(true);
    setStatus(TestId::PotSetup, QStringLiteral("Testing Active"));
    m_calibration.Progress() = 0;
    // The session is the calibration's host for the run, so calibration messages reach the
    // operator. The previous host is restored after the loop.
    m_previousHost = m_calibration.setHost(this);
    PrivateProfile rec(recordPath());
    bool allPassed = true;
    for (int a = 0; a < 3; ++a) {
        service::PotAdjustment& p = m_config.pots[size_t(a)];
        // A zero reference target marks an angle this type does not use. It is skipped, and its
        // record keys are left alone.
        if (p.refTarget == 0)
            continue;
        setStatus(TestId::PotSetup, activeText(a));
        // After the first failure the remaining angles are not adjusted, but their current values
        // are still written to the record.
        if (allPassed)
            allPassed = m_calibration.AdjustPots(p);
        const QString s = angleSuffix(a);
        const QString section = QStringLiteral("Calibration");
        rec.writeBool(section, QStringLiteral("Ref Pass Fail ") + s, p.refPass);
        rec.writeInteger(section, QStringLiteral("Pot Reference Value ") + s, p.refPot);
        rec.writeString(section, QStringLiteral("Reference Voltage ") + s, QString::number(p.refVolts, 'g', 7));
        rec.writeBool(section, QStringLiteral("Signal Pass Fail ") + s, p.signalPass);
        rec.writeInteger(section, QStringLiteral("Pot Signal Value ") + s, p.signalPot);
        rec.writeString(section, QStringLiteral("Signal Voltage ") + s, QString::number(p.signalVolts, 'g', 7));
    }
    m_calibration.setHost(m_previousHost);
    m_previousHost = nullptr;
    // A cancel turns even fully adjusted pots into a failure.
    allPassed = allPassed && !m_cancel;
    if (allPassed) {
        // Leave the instrument showing all its angles before the operator calibrates it.
        quint32 code = 0;
        bool ok = m_instrument.SendCommand(cmd::kAngleCode, 0, &code);
        // The model code comes from the record. Only codes 1 and 3 (Dual and Triple) are stepped
        // to show all angles; single-angle models skip the presses.
        const int model = rec.readInteger(QStringLiteral("General"), QStringLiteral("Angles"), 1);
        m_cancel = false;
        for (int presses = 0; ok && code != link::angle::kAll && (model == 1 || model == 3) && !m_cancel
                               && presses < kMaxAnglePresses; ++presses) {
            m_instrument.PressAngleKey();
            ok = m_instrument.SendCommand(cmd::kAngleCode, 0, &code);
        }
        ask({QStringLiteral("Calibrate Instrument manualy and press Ok when finshed"), QStringLiteral("Tester"),
             platform::MB_OK, PromptKind::Calibrate});
    }
    finishTest(TestId::PotSetup, allPassed, "Pot Set-up Failure", "Pot Setup");
    return allPassed;
}

// ---- Multi Read and Continuous Read --------------------------------------------------------

bool TesterSession::readAngle(bool multi, int a, int n, bool& ok)
{
    const PrivateProfile rec(recordPath());
    const QString section = multi ? QStringLiteral("Multi Read Test") : QStringLiteral("Continuous Read Test");
    const QString s = angleSuffix(a);
    // Both limits come from the record. A missing pause is 1 before scaling, and a missing
    // variation is 0.5.
    const int pauseMs = rec.readInteger(section, QStringLiteral("Time between Samples ") + s, 1);
    const double maxVariation = finiteOr(rec.readReal(section, QStringLiteral("Max Variation ") + s, 0.5), 0.5);
    TestId test = multi ? TestId::MultiRead : TestId::ContinuousRead;
    setStatus(test, activeText(a));
    // If the angle cannot be selected, no samples are taken and the angle fails.
    bool last = selectAngle(a);
    // Capped to the buffer: a request for 150 samples takes 100.
    n = std::min(n, kMaxSamples);
    std::array<double, kMaxSamples> values{};
    QString samples;
    for (int taken = 0; last && taken < n && !m_cancel; ++taken) {
        ++m_counters[size_t(test)];
        last = m_instrument.TakeReading(!multi ? false : true);
        if (last) {
            values[size_t(taken)] = gloss();
            samples += m_instrument.GlossText().trimmed() + QStringLiteral(", ");
        }
        // The pause follows every sample, the last one included. A negative pause counts as 0.
        platform::waitKeepingAlive(int(std::max(0, pauseMs) * m_timings.sampleTimeScale));
    }
    if (!multi)
        m_instrument.TakeReading(true);   // lets the Read key go
    bool angleFailed = !last;
    // Each sample is compared with the first. One farther away than maxVariation fails the angle,
    // and so does an exact 0. For example, with a first sample of 50.0 and a limit of 0.5, a
    // sample of 50.6 fails.
    if (last) {
        PrivateProfile(recordPath()).writeString(section, QStringLiteral("Samples ") + s, samples);
        for (int k = 0; k < n; ++k)
            if (std::fabs(values[size_t(k)] - values[0]) > maxVariation || values[size_t(k)] == 0.0)
                angleFailed = true;
    }
    const bool passed = !angleFailed && !m_cancel;
    // The per-angle result is written whether the angle passed or failed.
    PrivateProfile(recordPath()).writeBool(section,
        (multi ? QStringLiteral("Multi Read Pass Fail ") : QStringLiteral("Continuous Read Pass Fail ")) + s, passed);
    ok = ok && passed;
    return passed;
}

bool TesterSession::readTest(bool multi)
{
    const TestId test = multi ? TestId::MultiRead : TestId::ContinuousRead;
    setStatus(test, QStringLiteral("Testing Active"));
    m_counters[size_t(test)] = 0;
    m_maxima[size_t(test)] = 0;
    m_cancel = false;
    const PrivateProfile rec(recordPath());
    const QString section = multi ? QStringLiteral("Multi Read Test") : QStringLiteral("Continuous Read Test");
    bool ok = true;
    for (int a = 0; a < 3; ++a) {
        const int n = rec.readInteger(section, QStringLiteral("Number of Samples ") + angleSuffix(a), 0);
        // Angles with no samples are skipped. After the first angle, an earlier failure or a
        // cancel skips the rest; angle 0 runs whenever it has samples.
        if (n <= 0 || (a > 0 && (!ok || m_cancel)))
            continue;
        if (multi)
            m_instrument.SendCommand(cmd::kDeleteAll, 16 + a);
        const int counted = std::min(n, kMaxSamples);
        // The progress maximum is the sample count, plus 4 for the first two angles of multi read
        // and for the first angle of continuous read. For example, multi read with 10 samples at
        // each of the first two angles gives 28.
        m_maxima[size_t(test)] += (multi ? (a < 2) : (a == 0)) ? counted + 4 : counted;
        readAngle(multi, a, n, ok);
    }
    const bool passed = ok && !m_cancel;
    finishTest(test, passed, multi ? "Multi read Failure" : "Continues read Failure",
               multi ? "Multi read" : "Conti read");
    return passed;
}

// ---- Mirror Correction ------------------------------------------------------------------------

bool TesterSession::mirrorAngle(int a, double nominal, bool& done)
{
    const PrivateProfile rec(recordPath());
    const QString s = angleSuffix(a);
    const double maxError = finiteOr(rec.readReal(QStringLiteral("Mirror Correction"), QStringLiteral("Max Error ") + s, 0), 0);
    const double factor = finiteOr(rec.readReal(QStringLiteral("Mirror Correction"), QStringLiteral("Factor ") + s, 0), 0);
    setStatus(TestId::MirrorCorrection, activeText(a));
    // Angle 0 has its own correction command; slot 1 uses kCorrection2.
    const char* mnemonic = a == 0 ? cmd::kCorrection20 : cmd::kCorrection2;
    bool ok = selectAngle(a);
    quint32 reply = 0;
    ok = m_instrument.SendCommand(mnemonic, 0, &reply);
    // The reply to 0 sent with the mnemonic becomes the starting correction.
    qint64 cor = reply;
    // A nominal of 0 or below counts as done, with no rounds taken.
    done = nominal <= 0;
    QString samples;
    for (int round = 0; round < kMirrorRounds && !done && ok && !m_cancel; ++round) {
        ++m_counters[size_t(TestId::MirrorCorrection)];
        ok = m_instrument.TakeReading(true);
        if (!ok)
            break;
        const double g = gloss();
        samples += m_instrument.GlossText().trimmed();
        // Out of tolerance, the correction moves by (nominal − gloss) × factor, truncated toward
        // zero. For example, cor 100, nominal 95.0, gloss 94.0 and factor 10 give 110. Within
        // tolerance the round still sends the current value and then stops.
        if (std::fabs(g - nominal) > maxError)
            cor = qint64(std::trunc(double(cor) + (nominal - g) * factor));
        else
            done = true;
        ok = m_instrument.SendCommand(mnemonic, qint32(cor), &reply);
        // The instrument's reply replaces the computed value, so later rounds build on what it
        // stored.
        if (ok)
            cor = reply;
        service::SetupValues v = m_instrument.Values();
        (a == 0 ? v.mirror20 : v.mirror60) = QString::number(qint16(cor & 0xFFFF) * 0.001, 'f', 3);
        m_instrument.ShowValues(v);
    }
    // The correction and the samples reach the record only when the link held and no cancel came;
    // the pass/fail key below is written either way.
    if (ok && !m_cancel) {
        const service::SetupValues v = m_instrument.Values();
        PrivateProfile out(recordPath());
        out.writeString(QStringLiteral("General"), QStringLiteral("Mirror Correction ") + s, a == 0 ? v.mirror20 : v.mirror60);
        out.writeString(QStringLiteral("Mirror Correction"), QStringLiteral("Samples ") + s, samples);
    }
    PrivateProfile(recordPath()).writeBool(QStringLiteral("Mirror Correction"),
                                           QStringLiteral("Mirror Correction Pass Fail ") + s, ok && done);
    // Returns the state of the link; whether the correction converged comes back through done.
    return ok;
}

bool TesterSession::MirrorCorrection()
{
    setStatus(TestId::MirrorCorrection, QStringLiteral("Testing Active"));
    const TestId test = TestId::MirrorCorrection;
    m_counters[size_t(test)] = 0;
    m_maxima[size_t(test)] = 0;
    m_cancel = false;
    bool ok = true, done = true;
    const std::array<double, 3> mirror = tilesAt(0);
    // Only the first two angle slots are corrected.
    for (int a = 0; a < 2; ++a) {
        const double maxError = finiteOr(PrivateProfile(recordPath()).readReal(QStringLiteral("Mirror Correction"),
                                             QStringLiteral("Max Error ") + angleSuffix(a), 0), 0);
        // A Max Error of 0 or below disables the angle.
        if (maxError <= 0 || (a == 1 && m_cancel))
            continue;
        // The counter is still 0 only before the first enabled angle, so the mirror prompt appears
        // once.
        if (m_counters[size_t(test)] == 0) {
            TesterPrompt p{QStringLiteral("Place Instrument on Mirror tile")};
            p.kind = PromptKind::MirrorTile;
            p.position = 0;
            p.tiles = mirror;
            ask(p);
        }
        ++m_counters[size_t(test)];
        m_maxima[size_t(test)] += a == 0 ? 24 : 20;
        ok = mirrorAngle(a, mirror[size_t(a)], done);
    }
    const bool passed = ok && done && !m_cancel;
    finishTest(test, passed, "Mirro Correction Failure", "Mirror Cor");
    return passed;
}

// ---- Linearity ---------------------------------------------------------------------------------

void TesterSession::linearityPosition(int n, QString& failures, bool& inTolerance, bool& lastOk)
{
    const PrivateProfile std(paths::standardFile(m_dataPath, m_standard));
    // One prompt per position, shown at the first enabled angle that has a tile value.
    bool promptPending = true;
    for (int a = 0; a < 3 && !m_cancel; ++a) {
        PrivateProfile rec(recordPath());
        // An angle with Enable 0, or with no Enable key, is skipped.
        if (finiteOr(rec.readReal(QStringLiteral("Linearity"), QStringLiteral("Enable ") + angleSuffix(a), 0), 0) == 0)
            continue;
        setStatus(TestId::Linearity, activeText(a));
        ++m_counters[size_t(TestId::Linearity)];
        const QString angle = QStringLiteral("Angle ") + angleName(a, m_config.secondAngle);
        const double x = finiteOr(std.readReal(angle, QStringLiteral("Tile Position %1").arg(n), 0), 0);
        // A negative nominal skips the angle at this position. A missing key reads as 0 and is
        // still tested.
        if (x < 0)
            continue;
        selectAngle(a);
        const double tol = finiteOr(std.readReal(angle, QStringLiteral("Tile Position Error %1").arg(n), 0), 0);
        const QString section = QStringLiteral("Linearity");
        // The standard's nominal and tolerance are copied into the record beside the reading, with
        // one decimal.
        rec.writeString(section, angle + QStringLiteral(" Tile Position %1").arg(n), QString::number(x, 'f', 1));
        rec.writeString(section, angle + QStringLiteral(" Tile Position Error %1").arg(n), QString::number(tol, 'f', 1));
        if (promptPending) {
            TesterPrompt p{QStringLiteral("Place Instrument on tile postion %d")};
            p.kind = PromptKind::LinearityTile;
            p.position = n;
            p.tiles = tilesAt(n);
            ask(p);
            promptPending = false;
        }
        ++m_counters[size_t(TestId::Linearity)];
        // lastOk keeps the result of the latest reading only.
        lastOk = m_instrument.TakeReading(true);
        const double g = gloss();
        // For example, nominal 50.0, tolerance 1.0 and gloss 51.2 at position 3 add "Angle 20 Pos
        // 3," to failures.
        if (std::fabs(g - x) > tol) {
            failures += angle + QStringLiteral(" Pos %1,").arg(n);
            inTolerance = false;
        }
        rec.writeString(section, angle + QStringLiteral(" Actual Reading Tile Position %1").arg(n), QString::number(g, 'f', 1));
    }
}

bool TesterSession::Linearity()
{
    setStatus(TestId::Linearity, QStringLiteral("Testing Active"));
    const TestId test = TestId::Linearity;
    // The standard in use is recorded before any reading is taken.
    PrivateProfile(recordPath()).writeString(QStringLiteral("Linearity"), QStringLiteral("Standard"), m_standard);
    m_counters[size_t(test)] = 0;
    int enabled = 0;
    for (int a = 0; a < 3; ++a)
        enabled += finiteOr(PrivateProfile(recordPath()).readReal(QStringLiteral("Linearity"),
                                QStringLiteral("Enable ") + angleSuffix(a), 0), 0) != 0;
    // Two counter steps per enabled angle and position, with a minimum of 1. For example, two
    // enabled angles give 32.
    m_maxima[size_t(test)] = std::max(1, kTilePositions * enabled * 2);
    if (m_recalibrate)
        ask({QStringLiteral("Calibrate Instrument manualy and press Ok when finshed"), QStringLiteral("Tester"),
             platform::MB_OK, PromptKind::Calibrate});
    m_cancel = false;
    QString failures;
    bool inTolerance = true, lastOk = true;
    for (int n = 0; n < kTilePositions && !m_cancel; ++n)
        linearityPosition(n, failures, inTolerance, lastOk);
    const bool passed = lastOk && inTolerance && !m_cancel;
    // The list of failed angle and position pairs is stored only on failure.
    if (!passed)
        PrivateProfile(recordPath()).writeString(QStringLiteral("Linearity"), QStringLiteral("Failure notice"), failures);
    finishTest(test, passed, "Linearity Failure", "Linearity ");
    return passed;
}

// ---- The rest ------------------------------------------------------------------------------------

void TesterSession::CleanInstrument()
{
    // Clears from the highest extra angle down, then sends 0. A two-angle model sends 17 and then
    // 0.
    if (m_config.angleCount > 1)
        for (int k = m_config.angleCount - 1; k >= 1; --k)
            m_instrument.SendCommand(cmd::kDeleteAll, 16 + k);
    m_instrument.SendCommand(cmd::kDeleteAll, 0);
}

bool TesterSession::TestAll()
{
    // Every step checks this flag before it starts. A failure inside finishTest clears it, so the
    // remaining steps and the cleaning are skipped.
    m_testAll = true;
    m_cancel = false;
    m_instrument.TakeReading(true);
    using Step = bool (TesterSession::*)();
    const Step steps[] = {&TesterSession::PotSetup, &TesterSession::MultiRead, &TesterSession::ContinuousRead,
                          &TesterSession::MirrorCorrection, &TesterSession::Linearity};
    for (Step step : steps)
        if (m_testAll)
            (this->*step)();
    if (m_testAll)
        CleanInstrument();
    // Even when every step ran, the run passes only if the statuses stored in the record, read
    // back by FinalCheck, all read Pass.
    const bool passed = m_testAll && FinalCheck();
    if (passed) {
        TesterPrompt p{QStringLiteral("Switch Insturment Off"), QStringLiteral("Tester"), platform::MB_OKCANCEL,
                       PromptKind::SwitchOff};
        // The instrument is switched off only on OK. Cancel leaves it on, and the run still counts
        // as passed.
        if (ask(p) == platform::IDOK)
            SwitchOff();
    }
    m_testAll = false;
    return passed;
}

void TesterSession::SwitchOff()
{
    m_instrument.SwitchOff();
}

bool TesterSession::SetCalibrationDate(const QString& today)
{
    bool accepted = false;
    const QString answer = m_operator.Input(QStringLiteral("Tester"), QStringLiteral("Enter Calibration Date"), today, &accepted);
    // At most ten characters, the size WriteInstrumentText stores. Longer entries are refused
    // rather than cut.
    if (!accepted || answer.isEmpty() || answer.size() > 10)
        return false;
    // The date goes to config and to the record whatever this write returns.
    WriteInstrumentText(answer);
    m_config.calibrationDate = answer;
    PrivateProfile rec(recordPath());
    // The standard serial written is whatever the config holds from the last loadRecord.
    rec.writeString(QStringLiteral("General"), QStringLiteral("Standard Serial Number"), m_config.standardSerial);
    rec.writeString(QStringLiteral("General"), QStringLiteral("Calibration Date"), answer);
    return true;
}

bool TesterSession::FinalCheck() const
{
    const PrivateProfile rec(recordPath());
    // A missing status reads as Fail, and only the exact text Pass passes.
    for (const TestId t : {TestId::MirrorCorrection, TestId::ContinuousRead, TestId::MultiRead, TestId::PotSetup,
                           TestId::Linearity})
        if (rec.readString(kTests, testKey(t), QStringLiteral("Fail")) != str(kPass))
            return false;
    return true;
}

} // namespace vela::tester
