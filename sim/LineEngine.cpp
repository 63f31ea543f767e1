/*
 * Plays a virtual instrument over a pseudo-terminal. A worker thread started by start sleeps in
 * ppoll on the pty master and a wake pipe. It stamps each received byte with the time its stop bit
 * would end at the line's baud, then feeds it to the boot loader or gathers it into CR-ended
 * command lines, which pass through the command table and at most one fault rule. Replies are
 * queued with due times that transmit honours. m_mutex guards every field and run holds it except
 * inside ppoll, so public methods lock it and then wake the thread to re-plan.
 */
#include "LineEngine.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vela::sim {
namespace {

// At 9600 baud one byte takes 11 * 1e9 / 9600 ns, about 1.146 ms; byteTime uses this.
constexpr int kBitsPerByte = 11;  // start, 8 data, 2 stop
// Bytes due within this time (or two byte times, if longer) of each other go out in one write,
// as a receiver FIFO hands them over; the last byte of each write is never early.
constexpr auto kWriteGrain = std::chrono::microseconds(1000);
// A command line without a carriage return keeps only its newest kMaxLine bytes.
constexpr qsizetype kMaxLine = 4096;
// Digits an Endless fault sends when its rule sets no byte count.
constexpr int kEndlessDefault = 2000;
constexpr int kPrintoutPauseMs = 50;
// While the boot loader takes a record stream, bytes are read no sooner than they can have
// arrived over the line, up to this much early (a receiver FIFO's worth).
constexpr auto kReceiveLead = std::chrono::microseconds(1000);
constexpr qsizetype kReadChunk = 512;
constexpr qsizetype kDefaultCut = 1024;
// This allowance means "read without pacing". It is never decremented, so unpaced reading goes on
// until read has nothing more.
constexpr qsizetype kUnpaced = std::numeric_limits<qsizetype>::max();

// Transcript form of raw bytes, matching unescapeText's escapes: CR as \r, a backslash doubled,
// and other control or non-ASCII bytes as \xHH, so byte 7 becomes \x07.
QString escaped(const QByteArray& bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            out += QStringLiteral("\\r");
        else if (c == '\n')
            out += QStringLiteral("\\n");
        else if (c == '\\')
            out += QStringLiteral("\\\\");
        else if (u < 0x20 || u >= 0x7F)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

/// The reply with the fault's changes; start delay and byte gap come back through the outs.
QByteArray shapeReply(QByteArray line, const FaultRule& f, int& delayMs, int& gapMs)
{
    // Only the reply's bytes and timing change here; the callers handle NoReply, Unplug and
    // MemoryBusy.
    switch (f.kind) {
    case FaultKind::LateReply: delayMs = f.delayMs; break;
    case FaultKind::Noise: line.prepend(f.text.isEmpty() ? QByteArray("x?") : f.text); break;
    // Swaps the byte at index 2: X becomes Y and anything else becomes X. The reply is assumed to
    // have at least three bytes.
    case FaultKind::WrongEcho: line[2] = line[2] == 'X' ? 'Y' : 'X'; break;
    case FaultKind::CutReply:
        // Without a byte count the last byte is dropped, so a 6-byte reply goes out as 5 bytes.
        line.truncate(f.bytes >= 0 ? f.bytes : line.size() - 1);
        break;
    case FaultKind::DoubleReply: line += f.text.isEmpty() ? line : f.text; break;
    case FaultKind::Replace: line = f.text; break;
    case FaultKind::Endless:
        // Keeps the first three bytes and adds the digits with no CR; handleLine clears whatever
        // is still queued when the next command arrives.
        line = line.left(3) + QByteArray(f.bytes > 0 ? f.bytes : kEndlessDefault, '0');
        break;
    // The gap between bytes defaults to 5 ms when the rule has no delay.
    case FaultKind::SplitReply: gapMs = f.delayMs > 0 ? f.delayMs : 5; break;
    default: break;
    }
    return line;
}

/// A loader answer with the fault's changes; the delay comes back through delayMs.
QByteArray shapeLoaderReply(QByteArray bytes, const FaultRule& f, int& delayMs)
{
    switch (f.kind) {
    // This delay is added to the loader reply's own delay rather than replacing it.
    case FaultKind::LateReply: delayMs += f.delayMs; break;
    case FaultKind::Noise: bytes.prepend(f.text.isEmpty() ? QByteArray("x?") : f.text); break;
    case FaultKind::CutReply: bytes.truncate(f.bytes >= 0 ? f.bytes : bytes.size() - 1); break;
    case FaultKind::DoubleReply: bytes += f.text.isEmpty() ? bytes : f.text; break;
    case FaultKind::Replace: bytes = f.text; break;
    // Kinds without a loader case here, such as WrongEcho or Endless, leave the bytes unchanged.
    default: break;
    }
    return bytes;
}

} // namespace

LineEngine::LineEngine(const InstrumentState& state) : m_state(state) {}

LineEngine::~LineEngine()
{
    stop();
}

bool LineEngine::start(const SimOptions& options, QString* error)
{
    // Stopping first makes a second start a restart: the old thread is joined and the old pty
    // closed before the options change.
    stop();
    std::lock_guard lock(m_mutex);
    m_options = options;
    m_loader.settings().eraseMs = options.eraseMs;
    m_timing = options.lineTiming;
    m_fixedBaud = options.baud;
    if (!m_pty.open(options.linkPath, error))
        return false;
    // Both ends are non-blocking, so wake never stalls on a full pipe and run can drain the pipe
    // until it is empty.
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_pty.close();
        if (error)
            *error = QStringLiteral("pipe failed");
        return false;
    }
    if (!options.transcriptPath.isEmpty()) {
        m_transcriptFile.setFileName(options.transcriptPath);
        // If the file cannot be opened, record skips it, because it checks isOpen.
        m_transcriptFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    // All time anchors start at now, so the first bytes are timed from the start rather than from
    // a stale point.
    m_started = m_rxFree = m_txFree = Clock::now();
    m_plugged = true;
    m_stop = false;
    m_running = true;
    // The thread is started last, after every field it reads is set, and it waits on m_mutex until
    // this lock is released.
    m_thread = std::thread([this] { run(); });
    return true;
}

void LineEngine::stop()
{
    {
        std::lock_guard lock(m_mutex);
        // Returns at once when not running, so stop may be called twice, as the destructor does
        // after an explicit stop.
        if (!m_running)
            return;
        m_stop = true;
    }
    // The lock is released before joining, because run needs m_mutex to leave its loop; the wake
    // byte ends its ppoll.
    wake();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    // Closed only once the thread is gone, so the thread never polls a closed descriptor.
    m_pty.close();
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_wake[0] = m_wake[1] = -1;
    m_transcriptFile.close();
    m_outbound.clear();
    m_running = false;
}

void LineEngine::wake()
{
    if (m_wake[1] >= 0) {
        const char c = 1;
        // The result is ignored: if the pipe is full, a wake byte is already pending.
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
    }
}

QString LineEngine::devicePath() const
{
    std::lock_guard lock(m_mutex);
    // The configured link path if there is one, else the pty's own slave path.
    return m_options.linkPath.isEmpty() ? m_pty.slavePath() : m_options.linkPath;
}

QString LineEngine::slavePath() const
{
    std::lock_guard lock(m_mutex);
    return m_pty.slavePath();
}

void LineEngine::withState(const std::function<void(InstrumentState&)>& f)
{
    std::lock_guard lock(m_mutex);
    // f runs under the engine lock, so the line thread never sees its changes half made.
    f(m_state);
}

InstrumentState LineEngine::stateCopy() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

void LineEngine::addCommand(const QByteArray& mnemonic, CommandHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_table.add(mnemonic, std::move(handler));
}

void LineEngine::addFault(const FaultRule& rule)
{
    std::lock_guard lock(m_mutex);
    m_faults.add(rule);
}

void LineEngine::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void LineEngine::unplug(int replugAfterMs)
{
    {
        std::lock_guard lock(m_mutex);
        unplugLocked(replugAfterMs);
    }
    // The thread is woken after the lock is released, so run re-plans its poll set and deadline at
    // once.
    wake();
}

void LineEngine::plug()
{
    {
        std::lock_guard lock(m_mutex);
        plugLocked();
    }
    wake();
}

void LineEngine::withLoader(const std::function<void(BootLoader&)>& f)
{
    std::lock_guard lock(m_mutex);
    f(m_loader);
}

void LineEngine::unplugLocked(int replugAfterMs)
{
    // Closing the pty drops the client's line. The loader's stream, the queued output and any
    // half-received line are discarded, so nothing stale follows a replug.
    m_pty.close();
    m_loader.abandonStream();
    m_streamFault.reset();
    m_rxBacklog = false;
    m_plugged = false;
    m_outbound.clear();
    m_rxLine.clear();
    m_replugAt.reset();
    // A delay of 0 or less leaves the line unplugged until plug is called.
    if (replugAfterMs > 0)
        m_replugAt = Clock::now() + std::chrono::milliseconds(replugAfterMs);
}

void LineEngine::plugLocked()
{
    // Cleared even when already plugged, so a pending replug cannot fire later.
    m_replugAt.reset();
    if (m_plugged || !m_running)
        return;
    // If reopening fails, the line stays unplugged and no retry is scheduled.
    m_plugged = m_pty.open(m_options.linkPath, nullptr);
    // Fresh time anchors, so the time spent unplugged does not delay later bytes.
    m_rxFree = m_txFree = Clock::now();
}

bool LineEngine::plugged() const
{
    std::lock_guard lock(m_mutex);
    return m_plugged;
}

void LineEngine::setLineTiming(bool on, int baud)
{
    std::lock_guard lock(m_mutex);
    m_timing = on;
    m_fixedBaud = baud;
}

int LineEngine::timingBaud() const
{
    std::lock_guard lock(m_mutex);
    // 0 means timing is off. Otherwise a fixed baud wins over the baud the client set on the line,
    // and the fallback covers a line with none.
    if (!m_timing)
        return 0;
    if (m_fixedBaud > 0)
        return m_fixedBaud;
    const int line = m_pty.lineBaud();
    return line > 0 ? line : m_options.fallbackBaud;
}

LineEngine::Clock::duration LineEngine::byteTime() const
{
    // Zero when timing is off, which makes schedule queue every byte at its start time and
    // receiveAllowance return kUnpaced.
    if (!m_timing)
        return Clock::duration::zero();
    int baud = m_fixedBaud;
    if (baud <= 0)
        baud = m_pty.lineBaud();
    if (baud <= 0)
        baud = m_options.fallbackBaud;
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(qint64(kBitsPerByte) * 1000000000LL / baud));
}

std::vector<Exchange> LineEngine::transcript() const
{
    std::lock_guard lock(m_mutex);
    return m_transcript;
}

void LineEngine::clearTranscript()
{
    std::lock_guard lock(m_mutex);
    m_transcript.clear();
}

bool LineEngine::waitForExchanges(size_t n, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // record notifies m_changed after each exchange; the result is false if fewer than n exchanges
    // are recorded within timeoutMs.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_transcript.size() >= n; });
}

void LineEngine::record(Exchange exchange)
{
    if (m_transcriptFile.isOpen()) {
        // One compact JSON object per line, flushed at once so a reader sees each exchange as it
        // happens.
        QJsonObject o{{QStringLiteral("t"), exchange.timeMs},
                      {QStringLiteral("rx"), escaped(exchange.received)},
                      {QStringLiteral("tx"), escaped(exchange.sent)}};
        if (!exchange.note.isEmpty())
            o.insert(QStringLiteral("note"), exchange.note);
        m_transcriptFile.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        m_transcriptFile.flush();
    }
    m_transcript.push_back(std::move(exchange));
    m_changed.notify_all();
}

// Reads are limited only while the boot loader takes a record stream and timing is on; otherwise
// the result is kUnpaced.
qsizetype LineEngine::receiveAllowance(TimePoint now) const
{
    const Clock::duration bt = byteTime();
    if (!m_loader.streaming() || bt <= Clock::duration::zero())
        return kUnpaced;
    // An idle line allows one lead's worth of bytes, but at least one: at 9600 baud, 1 ms / 1.146
    // ms rounds to 0, so 1 byte; at 115200 baud, about 10 bytes.
    if (m_rxFree <= now && !m_rxBacklog)
        return std::max<qsizetype>(1, qsizetype(kReceiveLead / bt));  // the line was idle
    // Bytes whose stop bit has ended by now (plus the lead), following the last one read.
    return std::max<qsizetype>(0, qsizetype((now + kReceiveLead - m_rxFree) / bt));
}

bool LineEngine::receivePaused(TimePoint now) const
{
    // True when no byte may be read yet. With a 1 ms byte time and m_rxFree 0.5 ms ahead of now,
    // (now + 1 ms - m_rxFree) / 1 ms rounds to 0.
    return m_plugged && receiveAllowance(now) == 0;
}

void LineEngine::receive(TimePoint now)
{
    char buffer[kReadChunk];
    // Reads until the allowance is used up, a fault unplugs the line mid-chunk, or read has
    // nothing more.
    for (qsizetype allowance = receiveAllowance(now); m_plugged && allowance > 0;) {
        const bool paced = allowance != kUnpaced;
        const ssize_t n = ::read(m_pty.masterFd(), buffer, size_t(std::min(kReadChunk, allowance)));
        if (n <= 0) {
            // The backlog ends with the pty's data, so the next paced read counts from an idle
            // line again.
            m_rxBacklog = false;
            return;  // EAGAIN, or EIO while no client holds the line
        }
        const Clock::duration bt = byteTime();
        for (ssize_t i = 0; i < n && m_plugged; ++i) {
            // Each byte is on the line until its stop bit ends; a command is handled as of the
            // time its carriage return has fully arrived (the reply is scheduled from then).
            // Bytes held back by the line's pace were waiting: they follow without a gap.
            m_rxFree = (m_rxBacklog && paced ? m_rxFree : std::max(now, m_rxFree)) + bt;
            // With a 1 ms byte time, two bytes read at t on an idle line are stamped t + 1 ms and
            // t + 2 ms.
            takeByte(buffer[i], m_rxFree);
        }
        if (!paced) {
            if (m_loader.streaming())
                return;  // a record stream began: from here on it comes at the line's pace
            continue;
        }
        allowance -= n;
        // A used-up allowance means more bytes may be waiting; those bytes are then stamped back
        // to back after m_rxFree instead of from now.
        m_rxBacklog = allowance == 0;
    }
}

void LineEngine::takeByte(char byte, TimePoint due)
{
    // The boot loader sees every byte: its wake string arrives while the firmware runs.
    if (m_state.poweredOn || m_loader.active()) {
        LoaderEvent event;
        const bool wasStreaming = m_loader.streaming();
        // A byte the loader turns into an event also ends any half-typed command line.
        if (m_loader.take(byte, event)) {
            m_rxLine.clear();
            handleLoaderEvent(event, due);
            return;
        }
        // At the stream's first byte, its fault rule is taken, once per stream.
        if (!wasStreaming && m_loader.streaming())
            startStream(due);
        // While the loader is active, its bytes never reach the command line.
        if (m_loader.active())
            return;
    }
    m_rxLine.append(byte);
    if (byte == '\r') {
        const QByteArray line = m_rxLine;
        m_rxLine.clear();
        handleLine(line, due);
    } else if (m_rxLine.size() > kMaxLine) {
        // Keeps the newest kMaxLine bytes, so a long run of junk still lets the next command
        // through.
        m_rxLine.remove(0, m_rxLine.size() - kMaxLine);
    }
}

void LineEngine::handleLine(const QByteArray& raw, TimePoint at)
{
    Exchange ex;
    ex.timeMs = std::chrono::duration<double, std::milli>(at - m_started).count();
    ex.received = raw;
    // A new command ends an endless line; ordinary replies still go out in order.
    if (m_abandonOutput) {
        m_outbound.clear();
        m_abandonOutput = false;
    }
    // Replies cannot go out before their command has arrived, and they queue behind output already
    // scheduled.
    m_txFree = std::max(m_txFree, at);
    // m_offUntil at its default means no power-off hold was ever timed, so power stays off.
    // Otherwise power returns with the first command after the hold.
    if (!m_state.poweredOn && at >= m_offUntil && m_offUntil != TimePoint{})
        m_state.poweredOn = true;
    Frame frame;
    if (!m_state.poweredOn) {
        ex.note = QStringLiteral("off");
    } else if (!parseFrame(raw.left(raw.size() - 1), frame)) {
        ex.note = QStringLiteral("no frame");
    } else if (const CommandHandler* handler = m_table.find(frame.mnemonic); !handler) {
        ex.note = QStringLiteral("unknown command");
    } else {
        // Rules are taken only for known commands, so unknown or malformed lines never use up a
        // rule's skips or count.
        const std::optional<FaultRule> fault = m_faults.take(frame.mnemonic);
        if (fault)
            ex.note = faultName(fault->kind);
        if (fault && fault->kind == FaultKind::Unplug) {
            // Recorded before unplugging, because the command gets no reply and unplugLocked
            // discards pending line state.
            record(ex);
            unplugLocked(fault->delayMs);
            return;
        }
        // NoReply skips the handler too, so the command has no effect on the state.
        if (!fault || fault->kind != FaultKind::NoReply) {
            const CommandReply reply = (*handler)(m_state, frame.value);
            // A handler that switched the instrument off starts the hold, measured from this
            // command's arrival.
            if (!m_state.poweredOn)
                m_offUntil = at + std::chrono::milliseconds(m_state.offHoldMs);
            answer(frame, reply, fault, at, ex);
            // Output the handler left in pendingOutput follows the reply.
            sendPending(at);
        }
    }
    record(ex);
}

void LineEngine::startStream(TimePoint at)
{
    // The kStream rule is taken as the stream begins. Kinds other than CutStream and Unplug stay
    // in m_streamFault for the stream's answer in handleLoaderEvent.
    m_streamFault = m_faults.take(loaderstep::kStream);
    if (!m_streamFault)
        return;
    if (m_streamFault->kind == FaultKind::CutStream) {
        // Without a byte count the stream breaks off after kDefaultCut bytes, and the rule is used
        // up here.
        m_loader.cutStreamAfter(m_streamFault->bytes >= 0 ? m_streamFault->bytes : kDefaultCut);
        m_streamFault.reset();
    } else if (m_streamFault->kind == FaultKind::Unplug) {
        Exchange ex;
        ex.timeMs = std::chrono::duration<double, std::milli>(at - m_started).count();
        ex.received = QByteArray(1, ':');
        ex.note = QStringLiteral("loader stream: unplug");
        const int replug = m_streamFault->delayMs;
        record(ex);
        unplugLocked(replug);
    }
}

void LineEngine::handleLoaderEvent(const LoaderEvent& event, TimePoint at)
{
    Exchange ex;
    ex.timeMs = std::chrono::duration<double, std::milli>(at - m_started).count();
    ex.received = event.received;
    ex.note = QStringLiteral("loader ") + event.note;
    m_txFree = std::max(m_txFree, at);
    for (const LoaderReply& reply : event.replies) {
        // The stream step uses the rule held since startStream, exchanged out so it applies only
        // once; other steps take their rule from the set.
        std::optional<FaultRule> fault = reply.step == loaderstep::kStream
                                             ? std::exchange(m_streamFault, std::nullopt)
                                             : m_faults.take(reply.step);
        if (fault)
            ex.note += QStringLiteral(", %1 %2").arg(faultName(fault->kind), QString::fromLatin1(reply.step));
        if (fault && fault->kind == FaultKind::Unplug) {
            record(ex);
            unplugLocked(fault->delayMs);
            return;
        }
        if (fault && fault->kind == FaultKind::NoReply)
            break;  // silence ends the exchange: nothing after it is answered either
        int delayMs = reply.delayMs;
        const QByteArray bytes = fault ? shapeLoaderReply(reply.bytes, *fault, delayMs) : reply.bytes;
        // Each reply is timed from the event plus its own delay, and schedule keeps it behind
        // earlier replies through m_txFree.
        schedule(bytes, at + std::chrono::milliseconds(delayMs), Clock::duration::zero());
        ex.sent += bytes;
        if (fault && fault->kind == FaultKind::Replace)
            break;  // an error flag in its place ends the exchange
    }
    // Reached after NoReply or Replace ends the loop, but not after Unplug, which returns first.
    if (event.programmed)
        writeLoaderImage();
    record(ex);
}

void LineEngine::writeLoaderImage()
{
    if (m_options.loaderImagePath.isEmpty())
        return;
    QSaveFile file(m_options.loaderImagePath);
    // QSaveFile replaces the file only on commit, so a failed write leaves the previous image in
    // place.
    if (file.open(QIODevice::WriteOnly) && file.write(flatImage(m_loader.image())) >= 0)
        file.commit();
}

void LineEngine::answer(const Frame& frame, CommandReply reply, const std::optional<FaultRule>& fault,
                        TimePoint at, Exchange& ex)
{
    // The busy answer echoes the command with its own value, whatever the handler replied.
    if (fault && fault->kind == FaultKind::MemoryBusy)
        reply = {true, frame.value};
    // A handler may choose silence; ex.sent then stays empty.
    if (!reply.answer)
        return;
    int delayMs = 0, gapMs = 0;
    QByteArray bytes = replyLine(frame.mnemonic, reply.value);
    if (fault)
        bytes = shapeReply(bytes, *fault, delayMs, gapMs);
    schedule(bytes, at + std::chrono::milliseconds(delayMs), std::chrono::milliseconds(gapMs));
    // Remembered so that the next command discards whatever is left of an endless line.
    m_abandonOutput = fault && fault->kind == FaultKind::Endless;
    ex.sent = bytes;
}

void LineEngine::sendPending(TimePoint at)
{
    if (m_state.pendingOutput.isEmpty())
        return;
    // A short pause after the reply, as the instrument starts printing.
    schedule(m_state.pendingOutput, std::max(at, m_txFree) + std::chrono::milliseconds(kPrintoutPauseMs),
             Clock::duration::zero());
    m_state.pendingOutput.clear();
}

void LineEngine::sendText(const QByteArray& bytes, int delayMs)
{
    {
        std::lock_guard lock(m_mutex);
        // Text sent while unplugged is dropped rather than queued for later.
        if (!m_plugged)
            return;
        // Starts no earlier than the end of output already queued, plus delayMs.
        schedule(bytes, std::max(Clock::now(), m_txFree) + std::chrono::milliseconds(delayMs),
                 Clock::duration::zero());
    }
    wake();
}

void LineEngine::schedule(const QByteArray& bytes, TimePoint start, Clock::duration gap)
{
    const Clock::duration bt = byteTime();
    // Each byte is due when its last bit has left. With a 1 ms byte time and a 5 ms gap, three
    // bytes from S are due at S + 1, S + 7 and S + 13 ms, and m_txFree becomes S + 13 ms.
    TimePoint t = std::max(start, m_txFree);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        t += bt + (i > 0 ? gap : Clock::duration::zero());
        m_outbound.push_back({bytes[i], t});
    }
    m_txFree = t;
}

void LineEngine::transmit(TimePoint now)
{
    QByteArray due;
    // m_outbound is in due order, so the due bytes form a prefix.
    for (const TimedByte& b : m_outbound) {
        if (b.due > now)
            break;
        due.append(b.byte);
    }
    if (due.isEmpty())
        return;
    // One write covers everything due. A short or failed write keeps the rest queued and sets
    // m_writeBlocked, so run waits for POLLOUT.
    const ssize_t n = ::write(m_pty.masterFd(), due.constData(), size_t(due.size()));
    const qsizetype sent = n > 0 ? qsizetype(n) : 0;
    m_outbound.erase(m_outbound.begin(), m_outbound.begin() + sent);
    m_writeBlocked = sent < due.size();
}

LineEngine::TimePoint LineEngine::nextDeadline(TimePoint now) const
{
    TimePoint next = TimePoint::max();
    // While writes are blocked no deadline is set; POLLOUT wakes the loop instead.
    if (!m_outbound.empty() && !m_writeBlocked) {
        // Bytes due close together go out in one write, the last of them on time.
        const TimePoint first = m_outbound.front().due;
        // With a 1 ms grain and bytes due at T, T + 0.4 and T + 1.2 ms, the wake-up is at T + 0.4
        // ms and the first two bytes go out together.
        const Clock::duration grain = std::max<Clock::duration>(kWriteGrain, 2 * byteTime());
        TimePoint group = first;
        for (const TimedByte& b : m_outbound) {
            if (b.due - first >= grain)
                break;
            group = b.due;
        }
        next = std::min(next, group);
    }
    if (m_replugAt)
        next = std::min(next, *m_replugAt);
    if (receivePaused(now))
        next = std::min(next, m_rxFree + byteTime() - kReceiveLead);  // one more byte is due
    // Never in the past, so the poll timeout is never negative.
    return std::max(next, now);
}

void LineEngine::run()
{
    // The lock is held for the whole loop except around ppoll.
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        TimePoint now = Clock::now();
        if (!m_plugged && m_replugAt && now >= *m_replugAt)
            plugLocked();
        if (m_plugged)
            transmit(now);
        const TimePoint deadline = nextDeadline(now);
        const bool paused = receivePaused(now);
        pollfd fds[2] = {{m_wake[0], POLLIN, 0},
                         {m_plugged ? m_pty.masterFd() : -1, short(paused ? 0 : POLLIN), 0}};
        if (m_writeBlocked)
            fds[1].events |= POLLOUT;
        timespec ts{};
        timespec* timeout = nullptr;
        // busyPoll trades CPU time for timing precision, because ppoll returns at once on every
        // pass.
        if (m_options.busyPoll) {
            timeout = &ts;  // zero: look and come straight back
        } else if (deadline != TimePoint::max()) {
            const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
            ts.tv_sec = time_t(wait.count() / 1000000000);
            ts.tv_nsec = long(wait.count() % 1000000000);
            timeout = &ts;
        }
        // Unlocked so that public methods can run while the thread waits.
        lock.unlock();
        ::ppoll(fds, 2, timeout, nullptr);
        lock.lock();
        if (fds[0].revents & POLLIN) {
            char sink[64];
            // Drained fully so that one wake does not keep ppoll returning.
            while (::read(m_wake[0], sink, sizeof sink) > 0) {
            }
        }
        now = Clock::now();
        // Also reads when a pacing pause has just ended, even if ppoll reported no input.
        if (m_plugged && ((fds[1].revents & POLLIN) || (paused && !receivePaused(now))))
            receive(now);
        if (fds[1].revents & POLLOUT)
            m_writeBlocked = false;
        // A hang-up with no data makes ppoll return at once, so a short sleep keeps the loop from
        // spinning.
        if (m_plugged && (fds[1].revents & (POLLHUP | POLLERR)) && !(fds[1].revents & POLLIN))
            lock.unlock(), std::this_thread::sleep_for(std::chrono::milliseconds(1)), lock.lock();
    }
}

} // namespace vela::sim
