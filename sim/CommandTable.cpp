/*
 * Builds the simulated instrument's command table. Each mnemonic maps to a handler that takes the
 * instrument state and the frame's value and returns a reply flag and value, which replyLine
 * formats. The constructor registers the memory, setting and live commands here and the setup and
 * service commands through their own functions. Handlers change InstrumentState directly, and
 * several depend on earlier commands: the load address picks the word the EEPROM write changes and
 * the slot the limit commands set.
 */
#include "CommandTable.h"

#include "sim/LampModel.h"
#include "sim/Protocol.h"
#include "sim/ServiceModel.h"
#include "sim/SetupModel.h"
#include "sim/TextStream.h"

#include <algorithm>
#include <cmath>

namespace vela::sim {
namespace {


CommandReply ok(quint32 value = 0)
{
    return {true, value};
}

int headerOf(const InstrumentState& s, int slot)
{
    // Slot headers lie at fixed offsets from the state's memory base.
    return s.memoryBase() + mem::kSlotHeaders[slot];
}

/// Slot of the "first angle" of target and limit commands: 20 degrees on multi-angle
/// instruments, the only (middle) slot on single-angle ones.
int firstAngleSlot(const InstrumentState& s)
{
    return slotsOf(s.model).front();
}

int secondAngleSlot(const InstrumentState&)
{
    // Slot 1 whatever the model.
    return 1;
}

/// Slot chosen by "LE" 0 / 1 before "HL", "LL", "MD".
int limitSlot(const InstrumentState& s)
{
    // Only a load address of exactly 1 selects the second angle; 0 or any other value selects the
    // first.
    return s.loadAddress == 1 ? secondAngleSlot(s) : firstAngleSlot(s);
}

void setHeaderFloat(InstrumentState& s, int slot, int offset, double value)
{
    s.setFloat(headerOf(s, slot) + offset, float(value));
}

int middleAngleCode(const InstrumentState& s)
{
    switch (s.model) {
    case Model::Single20: return angle::k20;
    case Model::Single45: return angle::k45;
    case Model::Single45_0:
    case Model::Opacity: return angle::k45_0;
    default: return angle::k60;
    }
}

int channelAngleCode(const InstrumentState& s)
{
    // All-angles mode reports over the current channel; channel 0 reports 20 degrees, 2 reports
    // 85, and the middle channel the model's own middle angle.
    if (s.allAngles)
        return angle::kAll;
    if (s.currentAngle == 0)
        return angle::k20;
    return s.currentAngle == 2 ? angle::k85 : middleAngleCode(s);
}

/// Gloss the instrument reads on the current channel (x10), through its gain range.
quint32 liveGloss(const InstrumentState& s)
{
    const double gloss = s.channels[size_t(s.currentAngle)].tileGloss;
    // Negative gloss reads as 0; gloss 86.37 gives 864 (0x0360), kept to 16 bits.
    return quint32(std::lround(std::max(0.0, gloss) * 10.0)) & 0xFFFF;
}

/// A reading of the current channel stored as a sample (the Read key).
void takeReading(InstrumentState& s)
{
    // With all angles on, every fitted slot takes a reading at once.
    const std::vector<int> channels = s.allAngles ? slotsOf(s.model) : std::vector<int>{s.currentAngle};
    for (const int channel : channels) {
        std::vector<float> values = storedSamples(s, channel);
        // A full slot keeps its samples and drops the new reading; storing still runs.
        if (int(values.size()) < mem::kSlotMaxSamples)
            values.push_back(float(s.channels[size_t(channel)].tileGloss));
        storeSamples(s, channel, values);
    }
}

/// The angle key: the next fitted angle; on dual and triple instruments "all angles" comes
/// after the last one, then the first again.
void nextAngle(InstrumentState& s)
{
    const std::vector<int> fitted = slotsOf(s.model);
    auto it = std::find(fitted.begin(), fitted.end(), s.currentAngle);
    // A current angle not among the fitted ones counts as last, so the key returns to the first.
    const bool last = it == fitted.end() || it + 1 == fitted.end();
    const bool multi = s.model == Model::Dual || s.model == Model::Triple;
    if (!last && !s.allAngles) {
        s.currentAngle = *(it + 1);
        return;
    }
    // On multi-angle instruments the order is first, second, ..., last, all angles, first; a press
    // in all-angles mode lands here and clears it. Other models go from their last fitted angle
    // back to the first.
    s.allAngles = multi && !s.allAngles;
    s.currentAngle = fitted.front();
}

} // namespace

QByteArray replyLine(const QByteArray& mnemonic, quint32 value)
{
    // The value is hex, at least four digits: mnemonic AB with 0x360 gives "!AB0360\r"; values
    // above 0xFFFF get more digits.
    return "!" + mnemonic + QByteArray::number(value, 16).rightJustified(4, '0') + "\r";
}

bool parseFrame(const QByteArray& line, Frame& frame)
{
    // The last '!' starts the frame, so anything before it is skipped; two mnemonic characters
    // must follow.
    const qsizetype start = line.lastIndexOf('!');
    if (start < 0 || line.size() - start < 3)
        return false;
    frame.mnemonic = line.mid(start + 1, 2);
    bool ok = false;
    const QByteArray digits = line.mid(start + 3);
    // The rest of the line is read as hex: no digits give 0 and still parse, while a non-hex
    // character fails the frame; "!AB1F" gives AB and 31.
    frame.value = digits.isEmpty() ? 0 : digits.toUInt(&ok, 16);
    return digits.isEmpty() || ok;
}

CommandTable::CommandTable()
{
    addMemoryCommands();
    addSettingCommands();
    addLiveCommands();
    addSetupCommands(*this);
    addServiceCommands(*this);
}

void CommandTable::add(const QByteArray& mnemonic, CommandHandler handler)
{
    // A later add with the same mnemonic replaces the earlier handler.
    m_handlers[mnemonic] = std::move(handler);
}

const CommandHandler* CommandTable::find(const QByteArray& mnemonic) const
{
    const auto it = m_handlers.find(mnemonic);
    return it == m_handlers.end() ? nullptr : &it->second;
}

QList<QByteArray> CommandTable::mnemonics() const
{
    QList<QByteArray> out;
    for (const auto& [name, handler] : m_handlers)
        out << name;
    return out;
}

void CommandTable::addMemoryCommands()
{
    // The read uses the low 16 bits of the value as its address, not the load address.
    add(cmd::kReadEeprom, [](InstrumentState& s, quint32 v) { return ok(s.word(int(v & 0xFFFF))); });
    add(cmd::kLoadAddress, [](InstrumentState& s, quint32 v) {
        s.loadAddress = int(v & 0xFFFF);
        return ok(v);
    });
    add(cmd::kWriteEeprom, [](InstrumentState& s, quint32 v) {
        // The write goes to the address the load-address command set; the value is cut to 16 bits
        // and echoed.
        s.setWord(s.loadAddress, quint16(v));
        s.lastWrite = v & 0xFFFF;
        return ok(s.lastWrite);
    });
    add(cmd::kUpdateChecksum, [](InstrumentState& s, quint32 v) {
        s.checksum = v;
        return ok();
    });
    add(cmd::kVersion, [](InstrumentState& s, quint32) { return ok(quint32(s.firmwareVersion)); });
    add(cmd::kLockBusy, [](InstrumentState& s, quint32 v) {
        // The reply's flag is the memory-busy state, not success; the value is echoed.
        return CommandReply{s.memoryBusy, v};
    });
    add(cmd::kCloseStats, [](InstrumentState& s, quint32) {
        for (int slot : slotsOf(s.model))
            storeSamples(s, slot, storedSamples(s, slot));
        return ok();
    });
    add(cmd::kDeleteAll, [](InstrumentState& s, quint32 v) {
        // Values from 16 up name the same slots as from 0, so 16 and 0 both clear slot 0; slots
        // outside 0 to 2 are left alone and still answered.
        const int slot = int(v >= 16 ? v - 16 : v);
        if (slot >= 0 && slot < 3)
            storeSamples(s, slot, {});
        return ok();
    });
    add(cmd::kPrintResults, [](InstrumentState& s, quint32) {
        s.pendingOutput = printoutOf(s);  // the printout follows the reply
        return ok();
    });
    add(cmd::kOff, [](InstrumentState& s, quint32) {
        // With stay-on set, the command is answered but the instrument stays on.
        if (!s.stayOn)
            s.poweredOn = false;
        return ok();
    });
    add(cmd::kSoakTest, [](InstrumentState& s, quint32) {
        ++s.soakRuns;
        // The soak count is 32 bits over two words, low word first: 0x0000FFFF becomes 0x00010000,
        // the carry going to the high word.
        const quint32 count = s.word(mem::kSoakCount) | (quint32(s.word(mem::kSoakCount + 2)) << 16);
        s.setWord(mem::kSoakCount, quint16((count + 1) & 0xFFFF));
        s.setWord(mem::kSoakCount + 2, quint16((count + 1) >> 16));
        return ok();
    });
    add(cmd::kResetSettings, [](InstrumentState& s, quint32) {
        // Words 8, 10, 16 and 18 are those the language, auto-cal, on-time and bulb-settling
        // commands write.
        s.setWord(8, 0);
        s.setWord(10, 1);
        s.setWord(16, 60);
        s.setWord(18, 200);
        s.gainDiv10 = false;
        s.stayOn = false;
        return ok();
    });
}

void CommandTable::addSettingCommands()
{
    // Setters with bySlot follow the load address through limitSlot, others use the first-angle
    // slot. The value is signed 16-bit over the scale: 0xFFF6 with scale 10 stores -1.0.
    const auto headerSetter = [this](const char* m, int offset, double scale, bool bySlot) {
        add(m, [offset, scale, bySlot](InstrumentState& s, quint32 v) {
            const int slot = bySlot ? limitSlot(s) : firstAngleSlot(s);
            setHeaderFloat(s, slot, offset, qint16(v & 0xFFFF) / scale);
            return ok();
        });
    };
    headerSetter(cmd::kHighLimit, 44, 10.0, true);
    headerSetter(cmd::kLowLimit, 48, 10.0, true);
    headerSetter(cmd::kMaxDifference, 52, 10.0, true);
    const auto targetSetter = [this](const char* m, double scale, int which) {
        add(m, [scale, which](InstrumentState& s, quint32 v) {
            // which 0, 1 and 2 pick the first-angle slot, slot 1 and slot 2. Both targets of one
            // angle write the same float at offset 24 and differ only in scale: 1234 gives 12.34
            // from the plain command and 123.4 from the High one.
            const int slot = which == 0 ? firstAngleSlot(s) : (which == 1 ? secondAngleSlot(s) : 2);
            setHeaderFloat(s, slot, 24, (v & 0xFFFF) / scale);
            return ok();
        });
    };
    targetSetter(cmd::kTarget1, 100.0, 0);
    targetSetter(cmd::kTarget1High, 10.0, 0);
    targetSetter(cmd::kTarget2, 100.0, 1);
    targetSetter(cmd::kTarget2High, 10.0, 1);
    targetSetter(cmd::kTarget85, 100.0, 2);
    targetSetter(cmd::kTarget85High, 10.0, 2);
    const auto wordSetter = [this](const char* m, int address, quint32 maxValue) {
        add(m, [address, maxValue](InstrumentState& s, quint32 v) {
            // A value above the maximum stores 0, not the maximum: language 6 stores 0.
            s.setWord(address, quint16(v > maxValue ? 0 : v));
            return ok();
        });
    };
    wordSetter(cmd::kOnTime, 16, 0xFFFF);
    wordSetter(cmd::kBulbSettling, 18, 0xFFFF);
    wordSetter(cmd::kLanguage, 8, 5);
    // A mirror correction of 0 asks for the one in force; any other value replaces it. The
    // reply is the correction held afterwards.
    const auto correction = [this](const char* m, int address) {
        add(m, [address](InstrumentState& s, quint32 v) {
            if ((v & 0xFFFF) != 0)
                s.setWord(address, quint16(v));
            return ok(s.word(address));
        });
    };
    correction(cmd::kCorrection20, mem::kMirrorCorrection20);
    correction(cmd::kCorrection2, mem::kMirrorCorrection2);
    add(cmd::kAutoCal, [](InstrumentState& s, quint32 v) {
        s.setWord(10, v ? 1 : 0);
        return ok();
    });
    add(cmd::kMinSupply, [](InstrumentState& s, quint32 v) {
        // The value arrives in hundredths: 1150 stores 11.5 as a float at address 12.
        s.setFloat(12, float((v & 0xFFFF) / 100.0));
        return ok();
    });
    add(cmd::kGlossChange, [](InstrumentState& s, quint32 v) {
        s.glossChange = int(v & 0xFFFF);
        return ok();
    });
    add(cmd::kStayOn, [](InstrumentState& s, quint32 v) {
        s.stayOn = v != 0;
        return ok(s.stayOn ? 1 : 0);
    });
    add(cmd::kGain, [](InstrumentState& s, quint32 v) {
        s.gainDiv10 = v != 0;
        return ok(s.gainDiv10 ? 1 : 0);
    });
    add(cmd::kNonStats, [](InstrumentState& s, quint32 v) {
        const quint16 options = s.word(6);
        // Only the non-stats bit of the options word at 6 changes; the reply is 1 or 0.
        s.setWord(6, v ? quint16(options | option::kNonStats)
                       : quint16(options & ~option::kNonStats));
        return ok(v ? 1 : 0);
    });
    add(cmd::kDivideRange, [](InstrumentState& s, quint32) { return ok(quint32(s.divideRange)); });
}

void CommandTable::addLiveCommands()
{
    add(cmd::kAngleSetup, [](InstrumentState& s, quint32 v) {
        s.angleSetup = int(v);
        return ok();
    });
    add(cmd::kPotLevel, [](InstrumentState& s, quint32 v) {
        AngleChannel& ch = s.channels[size_t(s.currentAngle)];
        // Bit 8 picks the reference pot over the signal pot, and the low seven bits give the
        // level, raised to 1 from 0: 0x105 sets the reference to 5.
        const int level = std::clamp(int(v & 0x7F), 1, 127);
        (v & 0x100 ? ch.referencePot : ch.signalPot) = level;
        return ok(quint32(level));
    });
    add(cmd::kReadLevel, [](InstrumentState& s, quint32 v) {
        const AngleChannel& ch = s.channels[size_t(s.currentAngle)];
        return ok(quint32((v ? ch.referencePot : ch.signalPot) & 0x7F));
    });
    add(cmd::kLampOutput, [](InstrumentState& s, quint32 v) { return ok(lampReply(diodeVolts(s, v))); });
    add(cmd::kLiveGloss, [](InstrumentState& s, quint32) { return ok(liveGloss(s)); });
    add(cmd::kAngleCode, [](InstrumentState& s, quint32) { return ok(quint32(channelAngleCode(s))); });
    add(cmd::kStoredCount, [](InstrumentState& s, quint32) {
        return ok(quint32(storedSamples(s, s.currentAngle).size()));
    });
    add(cmd::kBattery, [](InstrumentState& s, quint32) { return ok(quint32(s.batteryCentivolts)); });
    add(cmd::kKeyPress, [](InstrumentState& s, quint32 v) {
        // Only keys newly down since the previous key command act, so holding Read across two
        // commands takes one reading.
        const int pressed = int(v) & ~s.keys;
        s.keys = int(v);
        if (pressed & key::kRead)
            takeReading(s);
        if (pressed & key::kAngle)
            nextAngle(s);
        return ok();
    });
    add(cmd::kMeasureScreen, [](InstrumentState& s, quint32 v) {
        if (v == 2)
            s.measureScreen = true;
        return ok(s.measureScreen ? 2 : 0);
    });
}

} // namespace vela::sim
