/*
 * Turns the flat byte array of InstrumentState into typed fields: little-endian 16-bit words,
 * floats stored as two words with the low half first, and per-slot headers and sample areas whose
 * addresses shift with memoryBase, which depends on a bit of the configuration word. A constant
 * table ties each model to its name, configuration word and angle code. applyModel resets the
 * whole image from that table, and the slot helpers then write headers that storedSamples reads
 * back. Because slot addresses follow memoryBase, the configuration word must be in place before
 * any slot is written.
 */
#include "InstrumentState.h"

#include "sim/Protocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vela::sim {
namespace {

struct ModelInfo {
    Model model;
    const char* name;
    quint16 config;
    int angleCode;
};

// Looked up by info and by name; names compare without regard to case.
constexpr ModelInfo kModels[] = {
    {Model::Single20, "single20", 0xFBF7, angle::k20},
    {Model::Single45, "single45", 0xFBBF, angle::k45},
    {Model::Single45_0, "single45-0", 0xFB7F, angle::k45_0},
    {Model::Single60, "single60", 0xFBFB, angle::k60},
    {Model::Dual, "dual", 0xFFFF, angle::kAll},
    {Model::Triple, "triple", 0xFBFF, angle::kAll},
    {Model::Opacity, "opacity", 0xFB7F, angle::k45_0},
};

const ModelInfo& info(Model model)
{
    for (const ModelInfo& m : kModels)
        if (m.model == model)
            return m;
    // An unlisted model falls back to the dual entry at index 4.
    return kModels[4];
}

int headerAddress(const InstrumentState& s, int slot)
{
    // slot indexes mem::kSlotHeaders directly, so it must be a valid index of that table; the
    // callers in this file pass 0 to 2.
    return s.memoryBase() + mem::kSlotHeaders[slot];
}

} // namespace

QString modelName(Model model)
{
    return QString::fromLatin1(info(model).name);
}

bool modelFromName(const QString& name, Model& model)
{
    for (const ModelInfo& m : kModels) {
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
            model = m.model;
            return true;
        }
    }
    return false;
}

quint16 InstrumentState::word(int address) const
{
    // Both bytes must lie inside the image, so the last readable word starts at kMemorySize - 2.
    if (address < 0 || address + 1 >= kMemorySize)
        return 0xFFFF;  // unpopulated memory reads as erased
    // The low byte comes first: bytes 0x34, 0x12 read as 0x1234.
    return quint16(memory[size_t(address)] | (memory[size_t(address) + 1] << 8));
}

void InstrumentState::setWord(int address, quint16 value)
{
    // Writes out of range are dropped, in the same way that word answers out-of-range reads with
    // 0xFFFF.
    if (address < 0 || address + 1 >= kMemorySize)
        return;
    memory[size_t(address)] = std::uint8_t(value & 0xFF);
    memory[size_t(address) + 1] = std::uint8_t(value >> 8);
}

float InstrumentState::floatAt(int address) const
{
    // A float spans two words, with the low half at address. The bits are copied, not converted,
    // so the stored bit pattern comes back unchanged.
    const quint32 bits = quint32(word(address)) | (quint32(word(address + 2)) << 16);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void InstrumentState::setFloat(int address, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    setWord(address, quint16(bits & 0xFFFF));
    setWord(address + 2, quint16(bits >> 16));
}

int InstrumentState::memoryBase() const
{
    // Selects one of the two base constants by the kTriple bit, so changing the configuration word
    // moves every slot header and sample area.
    return (word(mem::kConfigWord) & config::kTriple) ? mem::kBaseDual
                                                                  : mem::kBaseOther;
}

int InstrumentState::angleCode() const
{
    // Word 0 is read as signed, so 0xFFFF yields -1.
    return qint16(word(0));
}

std::vector<int> slotsOf(Model model)
{
    switch (model) {
    case Model::Dual: return {0, 1};
    case Model::Triple: return {0, 1, 2};
    case Model::Single20: return {0};  // the 20 degree slot, read by the 20 degree upload
    // Every other model, opacity included, uses the middle slot only.
    default: return {1};
    }
}

void applyModel(InstrumentState& s, Model model)
{
    s.model = model;
    // The image is zeroed, not erased: words that applyModel does not write read as 0 rather than
    // 0xFFFF.
    s.memory.fill(0);
    const ModelInfo& m = info(model);
    // Written before any slot helper below, because their addresses depend on memoryBase.
    s.setWord(mem::kConfigWord, m.config);
    s.setWord(0, quint16(m.angleCode));
    s.setWord(2, 0);
    const bool single = model != Model::Dual && model != Model::Triple;
    s.setWord(4, single ? 0 : 1);
    s.setWord(6, model == Model::Opacity ? option::kOpacity : 0);
    s.setWord(8, 0);       // English
    s.setWord(10, 1);      // automatic calibration
    s.setFloat(12, 5.5f);  // minimum supply voltage
    s.setWord(16, 60);     // on time, seconds
    s.setWord(18, 200);    // bulb settling time
    s.setWord(mem::kMirrorCorrection2, 1000);
    s.setWord(mem::kMirrorCorrection20, 1000);
    setSerialWords(s, 0x1234, 0x0512, 0x4708);
    setCalibrationDate(s, "01/06/2024");
    // Every instrument comes out of the factory a little different.
    constexpr double kReferenceSpread[3] = {0.94, 1.05, 0.98};
    constexpr double kSignalSpread[3] = {1.04, 0.95, 1.02};
    // All three slots get default calibration and an empty sample set, even slots the model does
    // not use.
    for (int slot = 0; slot < 3; ++slot) {
        s.channels[size_t(slot)].referenceSpread = kReferenceSpread[slot];
        s.channels[size_t(slot)].signalSpread = kSignalSpread[slot];
        s.channels[size_t(slot)].saturated = false;
        setSlotCalibration(s, slot, SlotCalibration{});
        storeSamples(s, slot, {});
    }
    // The first slot the model uses: 0 for dual, triple and single20, and 1 for the others.
    s.currentAngle = slotsOf(model).front();
    s.allAngles = false;
}

void storeSamples(InstrumentState& s, int slot, const std::vector<float>& values)
{
    // Values past kSlotMaxSamples are ignored, and the header count is the number actually stored.
    const int n = int(std::min<size_t>(values.size(), size_t(mem::kSlotMaxSamples)));
    const int header = headerAddress(s, slot);
    const int area = s.memoryBase() + mem::kSlotSamples[slot];
    // Max and min start from the first value, so all-negative sets work too; with no values every
    // statistic is 0.
    double sum = 0, maxV = n ? values[0] : 0, minV = n ? values[0] : 0;
    // Samples left past n from an earlier store stay in memory; only the header count limits what
    // storedSamples reads.
    for (int i = 0; i < n; ++i) {
        s.setFloat(area + 4 * i, values[size_t(i)]);
        sum += values[size_t(i)];
        maxV = std::max<double>(maxV, values[size_t(i)]);
        minV = std::min<double>(minV, values[size_t(i)]);
    }
    const double mean = n ? sum / n : 0;
    double sq = 0;
    for (int i = 0; i < n; ++i)
        sq += (values[size_t(i)] - mean) * (values[size_t(i)] - mean);
    // This is the sample standard deviation (n - 1). Values 9, 10 and 11 give mean 10, sq 2, SD 1
    // and C.V. 10 %; a single value gives SD 0.
    const double sd = n > 1 ? std::sqrt(sq / (n - 1)) : 0;
    s.setWord(header, quint16(n));
    // The C.V. stays 0 when the mean is 0 instead of dividing by it.
    s.setFloat(header + 4, float(mean != 0 ? sd / mean * 100.0 : 0));
    s.setFloat(header + 8, float(sd));
    s.setFloat(header + 12, float(maxV));
    s.setFloat(header + 16, float(minV));
    s.setFloat(header + 20, float(mean));
}

std::vector<float> storedSamples(const InstrumentState& s, int slot)
{
    // The count is read signed and clamped, so an erased header (0xFFFF, which reads as -1) gives
    // no samples.
    const int n = std::clamp<int>(qint16(s.word(headerAddress(s, slot))), 0, mem::kSlotMaxSamples);
    const int area = s.memoryBase() + mem::kSlotSamples[slot];
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        out.push_back(s.floatAt(area + 4 * i));
    return out;
}

void setSlotCalibration(InstrumentState& s, int slot, const SlotCalibration& c)
{
    const int h = headerAddress(s, slot);
    // Both pots share one word, source in the low byte and receiver in the high byte: 64 and 70
    // give 0x4640. Only the low 8 bits of each are kept.
    s.setWord(h + 2, quint16((c.sourcePot & 0xFF) | ((c.receiverPot & 0xFF) << 8)));
    // Offsets +24 to +52 hold calibration. storeSamples leaves them alone, so samples and
    // calibration can be set in either order.
    s.setFloat(h + 24, c.target);
    s.setFloat(h + 32, c.gain);
    s.setFloat(h + 36, c.offset);
    s.setFloat(h + 44, c.high);
    s.setFloat(h + 48, c.low);
    s.setFloat(h + 52, c.difference);
}

void setCalibrationDate(InstrumentState& s, const QByteArray& text)
{
    for (int i = 0; i < mem::kCalDateWords; ++i) {
        // Positions beyond the text are written as 0, and text longer than 2 * kCalDateWords
        // characters is cut.
        const auto at = [&](int k) { return k < text.size() ? std::uint8_t(text[k]) : std::uint8_t(0); };
        s.setWord(mem::kCalDateText + 2 * i, quint16(at(2 * i) | (at(2 * i + 1) << 8)));
    }
}

QByteArray calibrationDate(const InstrumentState& s)
{
    QByteArray out;
    for (int i = 0; i < mem::kCalDateWords; ++i) {
        const quint16 w = s.word(mem::kCalDateText + 2 * i);
        out.append(char(w & 0xFF)).append(char(w >> 8));
    }
    // Reading stops at the first NUL, so a short text comes back without its zero padding.
    const qsizetype nul = out.indexOf('\0');
    return nul < 0 ? out : out.left(nul);
}

void setSerialWords(InstrumentState& s, quint16 digits, quint16 monthSuffix, quint16 prefixYear)
{
    // Each word is stored as given; nothing here decodes digits or year.
    s.setWord(mem::kSerialDigits, digits);
    s.setWord(mem::kSerialMonthSuffix, monthSuffix);
    s.setWord(mem::kSerialPrefixYear, prefixYear);
}

} // namespace vela::sim
