/*
 * Simulates the instrument's boot loader one byte at a time. take() passes each byte through the
 * wake-string matcher and then, by mode, to the command handler or the record-stream parser. A
 * wake string sets the mode; in command mode 'Z' then '(' must unlock the loader before erase,
 * checksum or a record mark is accepted. The stream is split into records of mark, count, 16-bit
 * address, type, data and checksum. Data records program the image at the current segment base,
 * and the end-of-file record answers the image checksum and returns to command mode, locked again;
 * a stream error or a cut line leaves the loader deaf until the next wake string.
 */
#include "BootLoader.h"

namespace vela::sim {
namespace {

// The wake string: '.', ten '~', then the digit that picks the task.
constexpr char kWakeLead = '.';
constexpr char kWakeFill = '~';
constexpr int kWakeFillCount = 10;

constexpr quint8 kCmdUnlock1 = 0x5A;   // 'Z'
constexpr quint8 kCmdUnlock2 = 0x28;   // '('
constexpr quint8 kCmdErase = 0x30;     // '0'
constexpr quint8 kCmdChecksum = 0x90;
constexpr quint8 kRecordMark = 0x3A;   // ':'
constexpr quint8 kEraseDone = 0xC1;
constexpr quint8 kCommandError = 0x63; // 'c'

constexpr qsizetype kRecordHeader = 5;  // mark, count, address high, address low, type

QByteArray one(quint8 byte)
{
    return QByteArray(1, char(byte));
}

QByteArray wakeString(int digit)
{
    // For digit 2: '.', ten '~' and '2', twelve bytes in all.
    return kWakeLead + QByteArray(kWakeFillCount, kWakeFill) + char('0' + digit);
}

QByteArray bigEndian(quint16 value)
{
    QByteArray b;
    b.append(char(value >> 8));
    b.append(char(value & 0xFF));
    return b;
}

} // namespace

quint16 loaderChecksum(const ProgrammedImage& image)
{
    quint32 sum = 0;
    quint32 position = 0;
    for (const auto& [address, byte] : image)
        sum += quint32(byte) * ++position;
    return quint16(sum & 0xFFFF);
}

QByteArray flatImage(const ProgrammedImage& image, quint32* base)
{
    // For an empty image base is still set, to 0.
    if (base)
        *base = image.empty() ? 0 : image.begin()->first;
    if (image.empty())
        return {};
    const quint32 first = image.begin()->first;
    // Sized from the lowest to the highest address inclusive: bytes at 0x10 and 0x13 give four
    // bytes, the middle two 0xFF.
    QByteArray flat(qsizetype(image.rbegin()->first - first + 1), char(0xFF));
    for (const auto& [address, byte] : image)
        flat[qsizetype(address - first)] = char(byte);
    return flat;
}

int BootLoader::trackWake(char byte)
{
    // The digit counts only once the lead and all ten fills have matched (run 11); a match resets
    // the run.
    if (m_wakeRun == 1 + kWakeFillCount && byte >= '0' && byte <= '9') {
        m_wakeRun = 0;
        return byte - '0';
    }
    // An eleventh '~' breaks the match. Any other byte restarts it: a '.' as a new lead (run 1),
    // anything else at 0, so "..~" still matches from the second dot.
    if (byte == kWakeFill && m_wakeRun >= 1 && m_wakeRun <= kWakeFillCount)
        ++m_wakeRun;
    else
        m_wakeRun = byte == kWakeLead ? 1 : 0;
    return -1;
}

bool BootLoader::take(char byte, LoaderEvent& event)
{
    // Wake strings are not tracked inside a stream: every byte, even '.', belongs to the stream.
    if (m_mode == Mode::Stream)
        return takeStreamByte(byte, event);
    const int digit = trackWake(byte);
    if (digit >= 0)
        return wake(digit, event);
    // Bytes of a wake string that is still arriving are not commands.
    if (m_mode != Mode::Command || m_wakeRun > 0)
        return false;
    return command(quint8(byte), event);
}

bool BootLoader::wake(int digit, LoaderEvent& event)
{
    event.received = wakeString(digit);
    event.note = QStringLiteral("wake %1").arg(digit);
    if (digit == 0) {
        // The instrument resets into its loader, locked until "Z" and "(" come again.
        m_mode = Mode::Woken;
        m_unlock = 0;
    } else if (digit == 2 && m_mode != Mode::Firmware) {
        m_mode = Mode::Command;
        m_unlock = 0;
    } else if (digit == 4 && m_mode != Mode::Firmware) {
        m_mode = Mode::Firmware;
        event.note += QStringLiteral(": firmware started");
    } else {
        event.note += QStringLiteral(": ignored");
    }
    // Every complete wake string is an exchange, an ignored one too.
    return true;
}

bool BootLoader::refuse(const QByteArray& received, LoaderEvent& event, const QString& note)
{
    event.received = received;
    event.replies.push_back({loaderstep::kRefused, one(kCommandError), 0});
    event.note = note;
    return true;
}

bool BootLoader::command(quint8 byte, LoaderEvent& event)
{
    const QByteArray received = one(byte);
    // 'Z' is taken in any unlock state and restarts the sequence at 1, so "Z(" can be sent again
    // after a refusal.
    if (byte == kCmdUnlock1) {
        m_unlock = 1;
        event.received = received;
        event.replies.push_back({loaderstep::kZ, received, 0});
        return true;
    }
    if (byte == kCmdUnlock2 && m_unlock >= 1) {
        m_unlock = 2;
        event.received = received;
        event.replies.push_back({loaderstep::kParen, received, 0});
        return true;
    }
    // A '(' with no 'Z' before it also ends here, as locked.
    if (m_unlock < 2)
        return refuse(received, event, QStringLiteral("locked"));
    return unlockedCommand(byte, event);
}

bool BootLoader::unlockedCommand(quint8 byte, LoaderEvent& event)
{
    const QByteArray received = one(byte);
    event.received = received;
    if (byte == kCmdErase) {
        m_image.clear();
        event.replies.push_back({loaderstep::kErase, received, 0});
        // The erase-done byte comes eraseMs after the '0' arrived.
        event.replies.push_back({loaderstep::kEraseDone, one(kEraseDone), m_settings.eraseMs});
        event.note = QStringLiteral("erase");
        return true;
    }
    if (byte == kCmdChecksum) {
        event.replies.push_back({loaderstep::kChecksum, received, 0});
        event.replies.push_back(
            {loaderstep::kChecksumValue, bigEndian(loaderChecksum(m_image)), m_settings.answerMs});
        event.note = QStringLiteral("checksum");
        return true;
    }
    // The mark opens the stream and is the first byte of both the stream and its first record; the
    // segment base starts at 0 for each stream.
    if (byte == kRecordMark) {
        m_mode = Mode::Stream;
        m_segmentBase = 0;
        m_stream = received;
        m_record = received;
        m_recordLength = kRecordHeader;
        // Nothing is answered yet, so no event is reported.
        event = {};
        return false;
    }
    return refuse(received, event, QStringLiteral("unknown command"));
}

void BootLoader::abandonStream()
{
    // Only a stream in progress turns deaf; another mode is kept, and any partial stream and
    // pending cut are dropped.
    if (m_mode == Mode::Stream)
        m_mode = Mode::Deaf;
    m_stream.clear();
    m_record.clear();
    m_cutAfter = -1;
}

bool BootLoader::endStream(LoaderEvent& event, const QString& note, Mode next)
{
    event.received = m_stream;
    event.note = note;
    m_mode = next;
    m_unlock = 0;  // what follows a stream must unlock the loader again
    m_stream.clear();
    m_record.clear();
    m_cutAfter = -1;
    // The wake matcher was not fed during the stream and starts clean.
    m_wakeRun = 0;
    return true;
}

bool BootLoader::takeStreamByte(char byte, LoaderEvent& event)
{
    m_stream.append(byte);
    // The cut counts every stream byte, the opening mark included: with a cut of 10 the tenth byte
    // still arrives, then the stream ends deaf.
    if (m_cutAfter >= 0 && m_stream.size() >= m_cutAfter) {
        // What follows never reaches the loader; it waits for the next wake string.
        m_stream.truncate(m_cutAfter);
        return endStream(event, QStringLiteral("cut-stream after %1 bytes").arg(m_cutAfter), Mode::Deaf);
    }
    // Between records the next byte must be a mark; anything else ends the stream deaf with an
    // error flag.
    if (m_record.isEmpty()) {
        if (quint8(byte) != kRecordMark) {
            event.replies.push_back({loaderstep::kStream, one(kCommandError), 0});
            return endStream(event, QStringLiteral("stream: no record mark"), Mode::Deaf);
        }
        m_recordLength = kRecordHeader;
    }
    m_record.append(byte);
    // Once the five header bytes are in, the count byte sets the full length: a data record with
    // count 16 is 5 + 16 + 1 = 22 bytes.
    if (m_record.size() == kRecordHeader) {
        const int type = quint8(m_record[4]);
        // Records of types 0, 1 and 2 bring their data and checksum; any other type is the
        // header alone.
        if (type <= 2)
            m_recordLength = kRecordHeader + quint8(m_record[1]) + 1;
    }
    if (m_record.size() < m_recordLength)
        return false;
    return recordDone(event);
}

bool BootLoader::recordDone(LoaderEvent& event)
{
    // Copied before clearing so the next byte starts a new record.
    const QByteArray record = m_record;
    m_record.clear();
    const int type = quint8(record[4]);
    // Header-only records of other types are dropped unchecked and the stream goes on.
    if (type > 2)
        return false;
    // Every byte after the mark, the checksum included, must sum to 0 modulo 256: count 1, address
    // 0x0000, type 0 and data 0x42 need checksum byte 0xBD.
    quint8 sum = 0;
    for (qsizetype i = 1; i < record.size(); ++i)
        sum = quint8(sum + quint8(record[i]));
    if (sum != 0) {
        event.replies.push_back({loaderstep::kStream, one(kCommandError), 0});
        return endStream(event, QStringLiteral("stream: record checksum wrong"), Mode::Deaf);
    }
    if (type == 0)
        program(record);
    else if (type == 2 && quint8(record[1]) == 2)
        m_segmentBase = ((quint32(quint8(record[5])) << 8) | quint8(record[6])) << 4;
    // Data and segment records answer nothing; only the end-of-file record, type 1, completes the
    // exchange.
    if (type != 1)
        return false;
    ++m_programmed;
    event.programmed = true;
    // The answer is the checksum of the whole image, as the checksum command gives it.
    event.replies.push_back({loaderstep::kStream, bigEndian(loaderChecksum(m_image)), m_settings.answerMs});
    return endStream(event, QStringLiteral("stream programmed"), Mode::Command);
}

void BootLoader::program(const QByteArray& record)
{
    // The offset wraps inside its segment: two bytes at offset 0xFFFF go to segmentBase + 0xFFFF
    // and segmentBase + 0; a later byte at the same address replaces the earlier one.
    const quint32 offset = (quint32(quint8(record[2])) << 8) | quint8(record[3]);
    const int count = quint8(record[1]);
    for (int i = 0; i < count; ++i)
        m_image[m_segmentBase + ((offset + quint32(i)) & 0xFFFF)] = quint8(record[kRecordHeader + i]);
}

} // namespace vela::sim
