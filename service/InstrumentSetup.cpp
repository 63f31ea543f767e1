// The configuration read and write, and the serial number upload.
#include "InstrumentSetup.h"

#include "link/CommandSet.h"
#include "link/FloatFormat.h"
#include "link/InstrumentLink.h"
#include "platform/Wait.h"
#include "translation/Translator.h"

namespace vela::service {
namespace {

namespace cmd = link::cmd;
namespace mem = link::mem;

// Wraps a Latin-1 picture literal such as "0.00" into the QString that link::FormatFloat takes, so
// callers can pass plain string literals.
QString format(const char* picture, double value)
{
    return link::FormatFloat(QString::fromLatin1(picture), value);
}

// Splits the version number into its hundreds and a two-digit remainder padded with '0'. For
// example, 123 gives "1.23", 105 gives "1.05", and 7 gives "0.07".
QString versionText(quint32 v)
{
    return QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
}

// Copies all six serial fields in one place, so a read and a successful serial upload leave the
// same fields of v in step.
void setParts(SetupValues& v, const SerialParts& p)
{
    v.serialText = p.text;
    v.prefix = p.prefix;
    v.year = p.year;
    v.month = p.month;
    v.serialNo = p.serialNo;
    v.suffix = p.suffix;
}

} // namespace

// The caption always passes through TranslateText, but the text does so only when the translated
// flag is clear. That flag is set for refusals built from already translated pieces. The result is
// marked translated, so its text is not translated a second time.
SetupMessage translatedMessage(const SetupMessage& message)
{
    return {message.translated ? message.text : TranslateText(message.text),
            TranslateText(message.caption), true};
}

// The scope claims the flag only if it was clear. A second operation started while one runs gets
// m_owned false, so it returns ran=false instead of interleaving its commands with the running
// one.
BusyScope::BusyScope(InstrumentSetup& setup) : m_setup(setup), m_owned(!setup.m_busy)
{
    if (m_owned)
        m_setup.m_busy = true;
}

// Only the scope that set the flag clears it, so an inner scope that found the flag already set
// cannot release the outer operation's claim.
BusyScope::~BusyScope()
{
    if (m_owned)
        m_setup.m_busy = false;
}

InstrumentSetup::InstrumentSetup(link::InstrumentLink* link) : m_link(link) {}

// The link is resolved on every call. With a null m_link this is always the program-wide link from
// link::instrumentLink().
link::InstrumentLink& InstrumentSetup::Link() const
{
    return m_link ? *m_link : link::instrumentLink();
}

// Every exchange in this class goes through here. reply may be nullptr when the answer is not
// needed.
bool InstrumentSetup::send(const char* mnemonic, qint32 value, quint32* reply)
{
    return Link().SendCommand(mnemonic, value, reply);
}

// ---- Read --------------------------------------------------------------------------------

bool InstrumentSetup::readConfiguration(SetupValues& v, Outcome& out)
{
    quint32 word = 0;
    if (!send(cmd::kReadEeprom, mem::kConfigWord, &word)) {
        out.fail(QStringLiteral("Vela-DuzirIriz set-up read failure."));
        return false;
    }
    // Only the low 16 bits of the EEPROM reply carry the configuration word.
    decodeConfigWord(quint16(word), v);
    // The link's memory base changes here only after setFollowMemoryBase(true); otherwise the base
    // chosen elsewhere is kept.
    if (m_followBase)
        Link().SetMemoryBase(memoryBaseOf(quint16(word)));
    return true;
}

bool InstrumentSetup::readIdentity(SetupValues& v, Outcome& out)
{
    quint32 version = 0;
    if (!send(cmd::kVersion, 0, &version)) {
        out.fail(QStringLiteral("Vela-DuzirIriz Firmware Version read failure."));
        return false;
    }
    // The firmware version is read first. If it fails, the serial words are not requested at all.
    v.firmwareVersion = versionText(version);
    quint32 digits = 0, monthSuffix = 0, prefixYear = 0;
    // The || chain stops at the first failed read, so later words are not requested. No serial
    // field of v changes unless all three words arrive.
    if (!send(cmd::kReadEeprom, mem::kSerialDigits, &digits) ||
        !send(cmd::kReadEeprom, mem::kSerialMonthSuffix, &monthSuffix) ||
        !send(cmd::kReadEeprom, mem::kSerialPrefixYear, &prefixYear)) {
        out.fail(QStringLiteral("Vela-DuzirIriz Serial Number read failure."));
        return false;
    }
    setParts(v, serialParts({quint16(digits), quint16(monthSuffix), quint16(prefixYear)}));
    return true;
}

bool InstrumentSetup::readLevels(SetupValues& v, Outcome& out)
{
    quint32 word = 0;
    // A failed mirror-correction read ends the read without a message.
    if (!send(cmd::kReadEeprom, mem::kMirrorCorrection20, &word))
        return false;
    v.mirror20 = mirrorText(word);
    if (!send(cmd::kReadEeprom, mem::kMirrorCorrection2, &word))
        return false;
    v.mirror60 = mirrorText(word);
    // Argument 0 reads the signal diode set point and 1 the reference, as the failure texts show.
    // Only the low 7 bits (0..127) of each reply are kept.
    if (!send(cmd::kReadLevel, 0, &word)) {
        out.fail(QStringLiteral("Vela-DuzirIriz Single Diode set point read failure."));
        return false;
    }
    v.signalPot = int(word & 0x7F);
    if (!send(cmd::kReadLevel, 1, &word)) {
        out.fail(QStringLiteral("Vela-DuzirIriz Ref Diode set point read failure."));
        return false;
    }
    v.refPot = int(word & 0x7F);
    if (!send(cmd::kDivideRange, 1, &word)) {
        out.fail(QStringLiteral("Vela-DuzirIriz divide by 10 range read failure."));
        return false;
    }
    // The range reply is in hundredths. For example, a reply of 250 gives 2.5 before it is
    // formatted with the "0.00" picture.
    v.divideBy10Range = format("0.00", word * 0.01);
    return true;
}

void InstrumentSetup::readHeaders(SetupValues& v)
{
    link::InstrumentLink& l = Link();
    // The link reads three headers. Slots 0, 1 and 2 then fill the 20, 60 and 85 targets in that
    // order.
    l.ReadSlotHeader(3);
    QString* targets[] = {&v.target20, &v.target60, &v.target85};
    for (int slot = 0; slot < 3; ++slot) {
        const link::SlotData& data = l.Slot(slot);
        // A slot whose count is not valid leaves its target and limits in v as they were before
        // the read.
        if (!data.countValid)
            continue;
        *targets[slot] = format("###0.0", data.header.targetGloss());
        // SetupValues has limits only for the first two angles, so slot 2 stops after its target.
        if (slot == 2)
            continue;
        LimitTexts& limits = slot == 0 ? v.limits20 : v.limits60;
        const link::SlotView view = link::viewOf(data.header);
        limits = {view.highLimit, view.lowLimit, view.maxDifference};
    }
}

bool InstrumentSetup::readSystem(SetupValues& v, Outcome& out)
{
    link::InstrumentLink& l = Link();
    if (!l.ReadSystemData()) {
        out.fail(QStringLiteral("Vela-DuzirIriz Load System Data read failure."));
        return false;
    }
    const link::SystemData& s = l.System();
    const link::SystemDataView view = link::viewOf(s);
    // Only calibration mode 1 reads as automatic; every other mode reads as off.
    v.autoCalibration = s.calibrationMode() == 1;
    v.minSupplyVoltage = view.minSupplyVoltage;
    // The on time is clamped so that a value read back always passes ValidateSetup's on-time range
    // check.
    v.onTime = std::clamp(s.onTime(), kOnTimeMin, kOnTimeMax);
    v.bulbSettlingTime = view.bulbSettlingTime;
    v.language = view.languageTag;
    return true;
}

Outcome InstrumentSetup::ReadSetup(SetupValues& v)
{
    Outcome out;
    // The mark is cleared before the busy check, so a dropped or failed read leaves ReadDone()
    // false.
    m_readDone = false;
    BusyScope scope(*this);
    if (!scope.ran()) {
        out.ran = false;
        return out;
    }
    // The steps stop at the first failure with ok still false. Fields filled by earlier steps stay
    // in v. Every step except the mirror reads has already added its own message.
    if (!readConfiguration(v, out) || !readIdentity(v, out) || !readLevels(v, out))
        return out;
    readHeaders(v);   // its success is not checked: the system data read decides
    if (!readSystem(v, out))
        return out;
    out.ok = true;
    m_readDone = true;
    return out;
}

// ---- Write -------------------------------------------------------------------------------

QString InstrumentSetup::ValidateSetup(const SetupValues& v)
{
    struct Check {
        const QString* text;
        FieldRule rule;
        const char* label;
    };
    // Fields are checked in this order. Only the first field that cannot be encoded is reported,
    // as its reason.
    const Check checks[] = {
        {&v.limits20.high, rule::kLimit, "First angle high limit"},
        {&v.limits20.low, rule::kLimit, "First angle low limit"},
        {&v.limits20.difference, rule::kLimit, "First angle difference"},
        {&v.limits60.high, rule::kLimit, "Second angle high limit"},
        {&v.limits60.low, rule::kLimit, "Second angle low limit"},
        {&v.limits60.difference, rule::kLimit, "Second angle difference"},
        {&v.minSupplyVoltage, rule::kMinSupply, nullptr},
        {&v.mirror20, rule::kMirror, "20 degree mirror correction"},
        {&v.mirror60, rule::kMirror, "Second angle mirror correction"},
        {&v.bulbSettlingTime, rule::kBulbTime, nullptr},
        {&v.maxGlossCalibChange, rule::kGlossChange, nullptr},
    };
    for (const Check& c : checks) {
        FieldRule r = c.rule;
        // A non-null label replaces the rule's label, so one shared rule such as rule::kLimit
        // names each limit field separately in its message.
        if (c.label)
            r.label = c.label;
        const EncodedValue e = encodeEdit(*c.text, r);
        if (!e.valid())
            return e.reason;
    }
    // Indexes 0, 1 and 2 are the same angle indexes that writeValues passes to encodeTarget. A
    // target that validates here therefore encodes identically when it is written.
    const QString* targets[] = {&v.target20, &v.target60, &v.target85};
    for (int i = 0; i < 3; ++i) {
        const TargetCommand t = encodeTarget(*targets[i], i);
        if (!t.encoded.valid())
            return t.encoded.reason;
    }
    // On time is a plain integer, so it is range-checked directly. Its message is built from
    // translated pieces like the encoder reasons.
    if (v.onTime < kOnTimeMin || v.onTime > kOnTimeMax)
        return TranslateText(QStringLiteral("%1: %2 is out of range."))
            .arg(TranslateText(QStringLiteral("On Time")), QString::number(v.onTime));
    return {};
}

bool InstrumentSetup::writeConfigWord(const SetupValues& v)
{
    quint32 written = 0;
    // The address is loaded first, then the built word is written. The reply of the write is what
    // the checksum update receives. The chain stops at the first failed exchange.
    return send(cmd::kLoadAddress, mem::kConfigWord) &&
           send(cmd::kWriteEeprom, buildConfigWord(v), &written) &&
           send(cmd::kUpdateChecksum, qint32(written));
}

bool InstrumentSetup::sendEdit(const char* mnemonic, const QString& text, const FieldRule& rule)
{
    const EncodedValue e = encodeEdit(text, rule);
    // A skip result counts as success with nothing sent. An invalid encoding fails without sending
    // anything.
    if (e.skip())
        return true;
    return e.valid() && send(mnemonic, qint32(e.value));
}

bool InstrumentSetup::writeValues(const SetupValues& v)
{
    // Each limit set starts with a load-address of its angle index (0 or 1), so the following
    // high, low and difference commands apply to that angle.
    const auto limits = [this](int angle, const LimitTexts& l) {
        return send(cmd::kLoadAddress, angle) && sendEdit(cmd::kHighLimit, l.high, rule::kLimit) &&
               sendEdit(cmd::kLowLimit, l.low, rule::kLimit) &&
               sendEdit(cmd::kMaxDifference, l.difference, rule::kLimit);
    };
    const auto target = [this](const QString& text, int angle) {
        // encodeTarget supplies the command mnemonic as well as the value, because the command
        // differs per angle.
        const TargetCommand t = encodeTarget(text, angle);
        if (t.encoded.skip())
            return true;
        return t.encoded.valid() && send(t.mnemonic.constData(), qint32(t.encoded.value));
    };
    // One && chain sends in a fixed order and stops at the first failure, so later values are not
    // sent. Its 8 limit and 11 value exchanges, plus the config word's 3, make kWriteExchanges.
    // Skipped edits send fewer.
    return limits(0, v.limits20) && limits(1, v.limits60) && send(cmd::kOnTime, v.onTime) &&
           sendEdit(cmd::kMinSupply, v.minSupplyVoltage, rule::kMinSupply) &&
           target(v.target20, 0) && target(v.target60, 1) && target(v.target85, 2) &&
           sendEdit(cmd::kCorrection20, v.mirror20, rule::kMirror) &&
           sendEdit(cmd::kCorrection2, v.mirror60, rule::kMirror) &&
           send(cmd::kAutoCal, v.autoCalibration ? 1 : 0) &&
           sendEdit(cmd::kBulbSettling, v.bulbSettlingTime, rule::kBulbTime) &&
           send(cmd::kLanguage, languageValue(v.language)) &&
           sendEdit(cmd::kGlossChange, v.maxGlossCalibChange, rule::kGlossChange);
}

Outcome InstrumentSetup::WriteSetup(const SetupValues& v)
{
    Outcome out;
    // Cleared before the busy check, so a dropped, refused or failed write leaves SetupCompleted()
    // false.
    m_setupCompleted = false;
    BusyScope scope(*this);
    if (!scope.ran()) {
        out.ran = false;
        return out;
    }
    const QString refusal = ValidateSetup(v);
    if (!refusal.isEmpty()) {
        // The refusal is already translated and comes first. The general not-set-up message
        // follows under the same caption, and nothing has been sent to the instrument.
        out.refuse(refusal, kGlossErrorCaption);
        out.fail(QStringLiteral("Vela-Gloss not set-up."), kGlossErrorCaption);
        return out;
    }
    // The values go out even when the configuration word did not, but such a write is not
    // reported as complete.
    const bool wordOk = writeConfigWord(v);
    const bool valuesOk = writeValues(v);
    if (!wordOk || !valuesOk) {
        out.fail(QStringLiteral("Vela-Gloss not set-up."), kGlossErrorCaption);
        return out;
    }
    out.ok = true;
    // The success text is English, like the failure texts, and is translated by the caller through
    // translatedMessage.
    out.messages.append({QStringLiteral("Set-up completed."), QString::fromLatin1(kGlossCaption)});
    m_setupCompleted = true;
    return out;
}

// ---- Serial number -----------------------------------------------------------------------

bool InstrumentSetup::writeSerialWords(const SerialWords& w, Outcome& out)
{
    link::InstrumentLink& l = Link();
    // The pause of m_serialPauseMs (100 ms by default) follows only a successful write of the
    // digits word. The month/suffix word and the prefix/year word come after it, in that order.
    bool ok = l.WriteMemoryWordQuiet(mem::kSerialDigits, w.digits);
    if (ok) {
        platform::pause(m_serialPauseMs);
        ok = l.WriteMemoryWordQuiet(mem::kSerialMonthSuffix, w.monthSuffix) &&
             l.WriteMemoryWordQuiet(mem::kSerialPrefixYear, w.prefixYear);
    }
    // Each of the three write failures gives the same EEPROM message. Words written before the
    // failure stay written.
    if (!ok)
        out.fail(QStringLiteral("Vela-DuzirIriz Eeprom write failure."));
    return ok;
}

Outcome InstrumentSetup::WriteSerialNumber(const QString& serialText, SetupValues& v)
{
    Outcome out;
    BusyScope scope(*this);
    if (!scope.ran()) {
        out.ran = false;
        return out;
    }
    SerialWords words;
    QString reason;
    // On a parse failure the parser's reason comes first, then the general upload message, and no
    // command is sent.
    if (!parseSerialText(serialText, words, &reason)) {
        out.fail(reason);
        out.fail(QStringLiteral("Vela-DuzirIriz Serial Number upload failure."));
        return out;
    }
    // The checksum update carries the prefix code of the parsed words. Either failure adds the
    // upload message after any EEPROM message already in out.
    if (!writeSerialWords(words, out) || !send(cmd::kUpdateChecksum, words.prefixCode())) {
        out.fail(QStringLiteral("Vela-DuzirIriz Serial Number upload failure."));
        return out;
    }
    // The serial fields are rebuilt from the parsed words rather than from the typed text, and
    // only after the whole upload succeeded.
    setParts(v, serialParts(words));
    out.ok = true;
    return out;
}

} // namespace vela::service
