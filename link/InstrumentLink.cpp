/*
 * Runs command-and-reply exchanges with the instrument over a CommsHandler port. A command is sent
 * as '!', two mnemonic characters, at least four hex digits and a carriage return, after stale
 * input has been drained. The reply is the line from '!' to the carriage return, collected while
 * the event loop keeps running. Timer2 sets m_abort when the wait runs out, and that ends the
 * wait. Only one transaction or raw session holds the link at a time; a nested request is refused
 * and counted.
 */
#include "InstrumentLink.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <cctype>

namespace vela::link {
namespace {

/// Marks the link busy for the lifetime of one transaction.
class TransactionScope {
public:
    // Clearing the flag in the destructor frees the link on every return path of Transact, the
    // early failures included.
    explicit TransactionScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TransactionScope() { m_flag = false; }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

private:
    bool& m_flag;
};

/// Sleeps until the next event (port data, the time-out timer, user input) and handles it.
void waitForEvents()
{
    // Without an application object there is no event loop, so it just sleeps for 1 ms and the
    // caller polls again.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    else
        QThread::msleep(1);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An installed override always wins; the default link sits in a QPointer, so if it is deleted the
// pointer becomes null and the next call makes a new one.
InstrumentLink* g_override = nullptr;
QPointer<InstrumentLink> g_default;

} // namespace

InstrumentLink::InstrumentLink(QObject* parent) : QObject(parent), m_comms(new CommsHandler(this))
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    // One second is only the start-up value; Transact sets the interval again for each exchange.
    m_timer2.setInterval(1000);
    connect(&m_timer2, &QTimer::timeout, this, [this] {
        m_abort = true;
        m_timer2.stop();
    });
}

InstrumentLink::~InstrumentLink()
{
    m_comms->Close();
}

// Only the first two characters of the mnemonic are used, and the value is printed in lowercase
// hex padded to four digits, never cut: mnemonic "XY" with 26 gives "!XY001a\r", and -1 gives the
// eight digits ffffffff.
QByteArray InstrumentLink::BuildFrame(const char* mnemonic, qint32 value)
{
    QByteArray frame("!");
    frame.append(mnemonic, 2);
    frame.append(QByteArray::number(quint32(value), 16).rightJustified(4, '0'));
    frame.append('\r');
    return frame;
}

// Skips the first three characters (the '!' and the echoed mnemonic), then any spaces, an optional
// sign and an optional 0x, and reads hex digits until one does not fit. The result is clamped to
// the qint32 range and returned as its bit pattern: "!XY-10" gives -16, which is 0xFFFFFFF0, and
// "!XY FFFFFFFF" clamps to 0x7FFFFFFF.
quint32 InstrumentLink::ParseReplyValue(const QByteArray& reply)
{
    qsizetype i = 3;
    const qsizetype n = reply.size();
    while (i < n && std::isspace(static_cast<unsigned char>(reply[i])))
        ++i;
    bool negative = false;
    if (i < n && (reply[i] == '+' || reply[i] == '-'))
        negative = reply[i++] == '-';
    if (i + 2 < n && reply[i] == '0' && (reply[i + 1] == 'x' || reply[i + 1] == 'X')
        && hexDigit(reply[i + 2]) >= 0)
        i += 2;
    qint64 magnitude = 0;
    constexpr qint64 kLimit = qint64(1) << 32;  // far enough beyond either bound to clamp
    for (; i < n && hexDigit(reply[i]) >= 0; ++i)
        magnitude = std::min(kLimit, magnitude * 16 + hexDigit(reply[i]));
    qint64 value = negative ? -magnitude : magnitude;
    value = std::clamp<qint64>(value, INT32_MIN, INT32_MAX);
    return quint32(qint32(value));
}

// Waits twice the time base. The reply text is handed back even when the exchange fails, but the
// value only when it succeeds. exchanged() is emitted for successes and failures alike, but not
// when the request was refused because another transaction held the link.
bool InstrumentLink::SendCommand(const char* mnemonic, qint32 value, quint32* replyValue,
                                 QByteArray* replyText)
{
    QByteArray reply;
    const int refusedBefore = m_refused;
    const bool ok = Transact(BuildFrame(mnemonic, value), reply, 2 * m_timeBase);
    if (replyText)
        *replyText = reply;
    if (ok && replyValue)
        *replyValue = ParseReplyValue(reply);
    if (m_refused == refusedBefore)
        Q_EMIT exchanged();
    return ok;
}

// Read changes count to what it delivered, so count is set again before each round; draining stops
// at the first failed read or after kDrainLimit bytes.
void InstrumentLink::drainInput()
{
    // Bounded, so that a device that never stops talking cannot hold the transaction here.
    char buffer[kDrainChunk + 1];
    qint32 count = kDrainChunk;
    for (int drained = 0; drained < kDrainLimit && m_comms->Read(buffer, count); drained += count)
        count = kDrainChunk;
}

// Between attempts the port is purged and its error state cleared; count is reset each time
// because Write may change it.
bool InstrumentLink::writeFrame(const QByteArray& frame)
{
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        qint32 count = qint32(frame.size());
        if (m_comms->Write(frame.constData(), count))
            return true;
        quint32 errors = 0;
        m_comms->Purge();
        m_comms->ClearError(errors);
        (void)m_comms->LastError();
    }
    return false;
}

// Bytes before the first '!' are dropped and the carriage return itself is not stored. Once the
// line ends, the rest of this chunk is skipped. Only kReplyCapacity bytes are kept, and the rest
// of an overlong line is lost.
void InstrumentLink::captureBytes(const char* bytes, int count, QByteArray& reply, bool& started,
                                  bool& ended)
{
    for (int i = 0; i < count && !ended; ++i) {
        const char c = bytes[i];
        if (c == '!') {
            started = true;
            ended = false;
        } else if (c == '\r' && started) {
            ended = true;
            continue;
        }
        if (started && reply.size() < kReplyCapacity)
            reply.append(c);
    }
}

// Reads in chunks; when nothing has arrived it sleeps in the event loop until data comes or the
// timer sets m_abort. A reply "!XY12\r" that arrives as "!XY" and then "12\r" is joined across two
// passes.
bool InstrumentLink::waitForReply(QByteArray& reply)
{
    bool started = false;
    bool ended = false;
    qint32 lastCount = 0;
    char buffer[kReplyReadChunk + 1];
    while (!ended && !m_abort) {
        if (!m_timer2.isActive())
            m_timer2.start();
        for (;;) {
            lastCount = kReplyReadChunk;
            m_comms->Read(buffer, lastCount);
            if (lastCount > 0 || m_abort)
                break;
            waitForEvents();
            if (m_abort)
                break;
        }
        captureBytes(buffer, lastCount, reply, started, ended);
        // The interface stays alive between the pieces of a reply; once the line is complete
        // the caller goes on at once.
        if (!ended && lastCount > 0)
            QCoreApplication::processEvents();
    }
    // A line cut off by the time-out is not a reply, whatever its first characters say.
    return lastCount > 0 && ended;
}

// Refuses a nested call and then marks the link busy. It drains stale bytes so that an old reply
// is not taken for this one, then writes the frame; a failed write sets m_frameUnsent and skips
// the wait.
bool InstrumentLink::Transact(const QByteArray& frame, QByteArray& reply, int waitMs)
{
    reply.clear();
    if (m_inTransaction) {
        // The waiting transaction owns the reply and the timer: refuse rather than corrupt it.
        ++m_refused;
        return false;
    }
    TransactionScope scope(m_inTransaction);
    drainInput();
    m_timer2.stop();
    m_frameUnsent = !writeFrame(frame);
    if (m_frameUnsent)
        return false;
    // A wait of zero or less becomes 1 ms.
    m_timer2.setInterval(std::max(1, waitMs));
    m_timer2.start();
    m_abort = false;
    bool ok = waitForReply(reply);
    if (ok)
        ok = reply.size() >= 3 && frame.left(3).compare(reply.left(3), Qt::CaseInsensitive) == 0;
    m_timer2.stop();
    // After a time-out, the purge drops whatever the abandoned reply may still deliver.
    if (m_abort)
        m_comms->Purge();
    return ok;
}

// Succeeds only when the read works and gives at least one byte; on a failed read the first byte
// is zeroed, so the buffer reads as an empty string.
bool InstrumentLink::ReceiveBytes(char* buffer, qint32& count)
{
    const bool ok = m_comms->Read(buffer, count);
    if (!ok && buffer)
        buffer[0] = 0;
    return ok && count >= 1;
}

bool InstrumentLink::TransmitText(const char* text, qint32& count)
{
    return m_comms->Write(text, count);
}

bool InstrumentLink::PurgePort()
{
    return m_comms->Purge();
}

qint32 InstrumentLink::PendingBytes()
{
    return m_comms->BytesWaiting();
}

// Takes the same busy flag that Transact checks, so exchanges are refused until EndRawSession;
// there is no nesting count, so one EndRawSession releases the link.
bool InstrumentLink::BeginRawSession()
{
    if (m_inTransaction)
        return false;
    m_inTransaction = true;
    return true;
}

void InstrumentLink::EndRawSession()
{
    m_inTransaction = false;
}

InstrumentLink& instrumentLink()
{
    if (g_override)
        return *g_override;
    if (!g_default)
        g_default = new InstrumentLink(QCoreApplication::instance());
    return *g_default;
}

void setInstrumentLink(InstrumentLink* link)
{
    g_override = link;
}

} // namespace vela::link
