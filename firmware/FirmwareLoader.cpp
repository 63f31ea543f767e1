/*
 * Drives the boot loader over the link's raw byte session. Each public sequence first builds a
 * Session, which claims the running flag and the raw session and frees both when it goes out of
 * scope; a second sequence while one runs is refused with kNoReply. Sequences begin with wake,
 * then send single-byte commands, each answered by its echo, and every failure stores its text in
 * m_errorText through fail. Program chains the erase sequence, sendStream and awaitProgrammed,
 * timing them with one clock so progress follows what the line has carried rather than what the
 * port took.
 */
#include "FirmwareLoader.h"

#include "firmware/FirmwareTexts.h"
#include "firmware/LoaderProtocol.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vela::firmware {
namespace {

constexpr int kBitsPerByte = 11;       // start bit, 8 data bits, 2 stop bits
constexpr int kDiscardBytes = 99;      // stale bytes dropped before the checksum sequence
constexpr int kChunksPerSecond = 20;   // the stream is handed to the port in pieces this long
constexpr qint64 kMinChunk = 16;
constexpr qint64 kMaxChunk = 4096;

void waitTry(int ms, bool keepAlive)
{
    if (keepAlive)
        platform::waitKeepingAlive(ms);
    else
        platform::pause(ms);
}

int scale(int ms, double factor)
{
    // Zero and negative pauses stay as they are; others round but never drop below 1 ms, so 10 ms
    // at factor 0.01 becomes 1 ms, not 0.
    return ms <= 0 ? ms : std::max(1, int(std::lround(ms * factor)));
}

} // namespace

LoaderTimings LoaderTimings::scaled(double factor) const
{
    LoaderTimings t = *this;
    // Only the pauses scale; the counts of tries and checks keep their values.
    for (int* ms : {&t.wakePauseMs, &t.replyTryMs, &t.eraseDoneTryMs, &t.queuePauseMs, &t.programPauseMs})
        *ms = scale(*ms, factor);
    return t;
}

/// Holds the line and the loader for one sequence; false when either is taken.
class FirmwareLoader::Session {
public:
    explicit Session(FirmwareLoader& loader)
        : m_loader(loader), m_held(!loader.m_running && loader.m_link.BeginRawSession())
    {
        if (m_held)
            m_loader.m_running = true;
        else
            m_loader.m_errorText = QString::fromLatin1(texts::kNoReply);
    }
    ~Session()
    {
        // Releases only what the constructor took, so a refused Session never ends a session
        // another sequence holds.
        if (!m_held)
            return;
        m_loader.m_running = false;
        m_loader.m_link.EndRawSession();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    explicit operator bool() const { return m_held; }

private:
    FirmwareLoader& m_loader;
    bool m_held;
};

FirmwareLoader::FirmwareLoader(link::InstrumentLink& link) : m_link(link) {}

QString FirmwareLoader::ChecksumText(quint16 checksum)
{
    return QStringLiteral("0x") + QString::number(checksum, 16).toUpper();
}

QString FirmwareLoader::ResultText(ProgramResult result) const
{
    switch (result) {
    case ProgramResult::Programmed: return QString::fromLatin1(texts::kProgrammed);
    // The erase sequence or a refused Session left the reason in m_errorText; the other failures
    // share the generic text.
    case ProgramResult::EraseFailed: return m_errorText;
    case ProgramResult::WriteFailed:
    case ProgramResult::NoChecksum: break;
    }
    return QString::fromLatin1(texts::kNotProgrammed);
}

void FirmwareLoader::fail(const QString& text)
{
    m_errorText = text;
}

bool FirmwareLoader::writeBytes(const QByteArray& bytes)
{
    qint32 count = qint32(bytes.size());
    // TransmitText may lower count to what it wrote; a short write fails just like a refused one.
    if (m_link.TransmitText(bytes.constData(), count) && count == bytes.size())
        return true;
    fail(QString::fromLatin1(texts::kNoReply));
    return false;
}

bool FirmwareLoader::wake(char third)
{
    // Two reset strings, then the one that picks the sequence, each followed by wakePauseMs: 750
    // ms in all with the defaults.
    for (const char digit : {loader::kWakeReset, loader::kWakeReset, third}) {
        if (!writeBytes(WakeString(digit)))
            return false;
        platform::pause(m_timings.wakePauseMs);
    }
    return true;
}

bool FirmwareLoader::awaitByte(quint8 expected, int tryMs, bool keepAlive)
{
    // Each try waits first, then reads one byte; an empty read tries again, while a wrong byte is
    // taken as an error flag and ends the wait at once. With the defaults an echo gets 50 × 10 ms
    // = 500 ms and the erase 50 × 100 ms = 5 s.
    for (int i = 0; i < m_timings.replyTries; ++i) {
        waitTry(tryMs, keepAlive);
        char buffer[2];
        qint32 count = 1;
        if (!m_link.ReceiveBytes(buffer, count) || count < 1)
            continue;
        if (quint8(buffer[0]) == expected)
            return true;
        fail(ErrorFlagText(quint8(buffer[0])));
        return false;
    }
    fail(QString::fromLatin1(texts::kNoReply));
    return false;
}

bool FirmwareLoader::command(quint8 byte, quint8 reply, int tryMs, bool keepAlive)
{
    // The reply is awaited only when the byte went out whole.
    return writeBytes(QByteArray(1, char(byte))) && awaitByte(reply, tryMs, keepAlive);
}

bool FirmwareLoader::eraseSequence()
{
    // Drops old input before waking and again after, so the first byte read is the answer to
    // kUnlock1.
    m_link.PurgePort();
    if (!wake(loader::kWakeCommands))
        return false;
    m_link.PurgePort();
    const int tryMs = m_timings.replyTryMs;
    // Each command must be echoed before the next is sent; keepAlive keeps the interface
    // responsive through the long erase wait.
    return command(loader::kUnlock1, loader::kUnlock1, tryMs, true)
           && command(loader::kUnlock2, loader::kUnlock2, tryMs, true)
           && command(loader::kErase, loader::kErase, tryMs, true)
           && awaitByte(loader::kEraseDone, m_timings.eraseDoneTryMs, true);
}

bool FirmwareLoader::Erase()
{
    Session session(*this);
    return session && eraseSequence();
}

bool FirmwareLoader::readChecksumBytes(int checks, int pauseMs, bool keepAlive)
{
    // Polls until two bytes wait or the checks run out; with checks 0 it reads at once whatever is
    // there.
    for (int i = 0; i < checks && m_link.PendingBytes() < 2; ++i)
        waitTry(pauseMs, keepAlive);
    char buffer[3];
    qint32 count = 2;
    if (!m_link.ReceiveBytes(buffer, count) || count < 2)
        return false;
    // High byte first: 0x12 then 0x34 gives 0x1234.
    m_checksum = quint16((quint8(buffer[0]) << 8) | quint8(buffer[1]));
    return true;
}

bool FirmwareLoader::checksumSequence()
{
    m_link.PurgePort();
    char stale[kDiscardBytes + 1];
    qint32 count = kDiscardBytes;
    // Reads and discards up to 99 bytes still waiting after the purge; the outcome is not needed.
    m_link.ReceiveBytes(stale, count);
    if (!wake(loader::kWakeCommands))
        return false;
    m_link.PurgePort();
    const int tryMs = m_timings.replyTryMs;
    if (!command(loader::kUnlock1, loader::kUnlock1, tryMs, false)
        || !command(loader::kUnlock2, loader::kUnlock2, tryMs, false)
        || !command(loader::kReadChecksum, loader::kReadChecksum, tryMs, false))
        return false;
    if (readChecksumBytes(m_timings.queueChecks, m_timings.queuePauseMs, false))
        return true;
    fail(QString::fromLatin1(texts::kNoReply));
    return false;
}

bool FirmwareLoader::ReadChecksum()
{
    Session session(*this);
    return session && checksumSequence();
}

bool FirmwareLoader::Execute()
{
    Session session(*this);
    if (!session)
        return false;
    m_link.PurgePort();
    // Sends the start wake and reads nothing, so success only means the strings went out.
    return wake(loader::kWakeStart);
}

qint64 FirmwareLoader::carried(const QElapsedTimer& clock, qint64 total) const
{
    const qint32 baud = m_link.Comms().BaudRate();
    // Without a known baud rate the line counts as having carried everything at once.
    if (baud <= 0)
        return total;
    // Bytes the line can have carried so far: after one second at 9600 baud, 1e9 × 9600 / 11e9 ≈
    // 872.
    const double bytes = double(clock.nsecsElapsed()) * baud / (kBitsPerByte * 1e9);
    return std::min(total, qint64(bytes));
}

bool FirmwareLoader::sendStream(const QByteArray& stream, LoaderHost& host, const QElapsedTimer& clock)
{
    // Pieces of a twentieth of a second on the line: the progress moves, and no single write
    // has to wait longer than the port's write time-out allows.
    const qint32 baud = m_link.Comms().BaudRate();
    // At 9600 baud a chunk is 9600 / 11 / 20 = 43 bytes, at 115200 it is 523; kMinChunk and
    // kMaxChunk bound it.
    const qint64 chunk = baud > 0 ? std::clamp<qint64>(baud / kBitsPerByte / kChunksPerSecond, kMinChunk, kMaxChunk)
                                  : kMaxChunk;
    const qint64 total = stream.size();
    for (qint64 sent = 0; sent < total;) {
        const qint32 wanted = qint32(std::min(chunk, total - sent));
        qint32 count = wanted;
        const bool ok = m_link.TransmitText(stream.constData() + sent, count);
        // A partial write still counts toward sent, so the progress shown matches what went out
        // before the failure.
        sent += std::max<qint32>(0, count);
        // The bar shows the smaller of the bytes handed over and the bytes the line can have
        // carried.
        host.ShowProgress(std::min(sent, carried(clock, total)), total);
        if (!ok || count != wanted)
            return false;
    }
    return true;
}

bool FirmwareLoader::awaitProgrammed(qint64 total, LoaderHost& host, const QElapsedTimer& clock)
{
    // The port takes the stream faster than the line carries it (its buffers hold seconds of
    // it at low rates): the checks count from the moment the line can have carried it all.
    int checks = 0;
    while (m_link.PendingBytes() < 2 && checks < m_timings.programChecks) {
        // Checks count only once the line can have carried the whole stream, so slow rates still
        // get the full programChecks × programPauseMs, 5 s by default, after that moment.
        if (carried(clock, total) >= total)
            ++checks;
        platform::waitKeepingAlive(m_timings.programPauseMs);
        host.ShowProgress(carried(clock, total), total);
    }
    // No further waiting: reads the two checksum bytes if they came, and fails if fewer did.
    return readChecksumBytes(0, 0, false);
}

ProgramResult FirmwareLoader::Program(const QByteArray& stream, LoaderHost& host)
{
    Session session(*this);
    // A refused Session reports EraseFailed, so ResultText shows the kNoReply text it stored.
    if (!session)
        return ProgramResult::EraseFailed;
    host.ShowStatus(QString::fromLatin1(texts::kErasing));
    // Gives pending events, such as the status just set, a turn before the erase blocks.
    QCoreApplication::processEvents();
    if (!eraseSequence())
        return ProgramResult::EraseFailed;
    host.ShowStatus(QString::fromLatin1(texts::kProgramming));
    host.ShowProgress(0, stream.size());
    QElapsedTimer clock;
    clock.start();
    if (!sendStream(stream, host, clock))
        return ProgramResult::WriteFailed;
    host.ShowStatus(QString::fromLatin1(texts::kWaitingForChecksum));
    if (!awaitProgrammed(stream.size(), host, clock))
        return ProgramResult::NoChecksum;
    // Fills the bar, since the estimate can still be short of total when the checksum arrives
    // early.
    host.ShowProgress(stream.size(), stream.size());
    return ProgramResult::Programmed;
}

} // namespace vela::firmware
