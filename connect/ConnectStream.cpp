// The stream reader of the older instruments and of the opacity output, and the saves of what
// a stream held: one gloss record, or one file per opacity batch, with a raw text copy.
#include "connect/ConnectSession.h"

#include "connect/ConnectTexts.h"
#include "connect/StreamParser.h"
#include "link/InstrumentLink.h"
#include "results/ResultsFileImage.h"
#include "results/ResultsFileWriter.h"
#include "platform/AtomicWrite.h"
#include "results/TfrmResultsIO.h"
#include "translation/Translator.h"

#include <QDateTime>
#include <QFileInfo>

namespace vela::connect {

namespace {
// The most bytes StreamTick takes from the link in one ReceiveBytes call.
constexpr int kReadChunk = 256;
} // namespace

// Empties the collector and clears any close request, then restarts the silence clock so a stall
// is measured from this moment. The bar goes to 1 and the timer fires StreamTick every
// streamTickMs (100 ms by default).
void ConnectSession::StartListening()
{
    m_stream.reset();
    m_closeRequested = false;
    m_sinceByte.start();
    setProgress(1);
    m_streamTimer.setInterval(m_timings.streamTickMs);
    m_streamTimer.start();
}

void ConnectSession::StopListening()
{
    // Returning when the timer is idle means listeningStopped is emitted once per listen, although
    // StreamTick has several paths that call StopListening.
    if (!m_streamTimer.isActive())
        return;
    m_streamTimer.stop();
    Q_EMIT listeningStopped();
}

bool ConnectSession::OpacityUpload()
{
    // The prompt and the listener are set up only once the instrument answered "PR". On a failed
    // send the session state is left untouched.
    if (!Link().SendCommand(link::cmd::kPrintResults, 0))
        return false;
    setStatus(text::kOpacityPrompt);
    StartListening();
    return true;
}

void ConnectSession::StreamTick()
{
    // While a stream is under way, the bar creeps up one step per tick and wraps: at 99 the next
    // value is 1, not 100. Only the Ended event sets 100.
    if (m_stream.started() && !m_stream.ended())
        setProgress(m_view.progress + 1 >= 100 ? 1 : m_view.progress + 1);
    link::InstrumentLink& link = Link();
    // Silence counts only after the start marker, so before it this check never gives up. Bytes
    // still waiting are read before any stall is declared. With the defaults, 10000 ms of silence
    // is 100 ticks of 100 ms.
    if (m_stream.started() && link.PendingBytes() == 0 && m_sinceByte.elapsed() > m_timings.streamStallMs) {
        // The instrument stopped in the middle of its output (switched off, unplugged).
        StopListening();
        setStatus(text::kIncomplete);
        return;
    }
    char chunk[kReadChunk + 1];
    // Drains everything pending in one tick, in chunks of at most 256 bytes. For example, 600
    // pending bytes are read as 256, 256 and 88.
    for (qint32 pending = link.PendingBytes(); pending != 0; pending = link.PendingBytes()) {
        if (pending < 0) {
            // The line went away (an unplugged adapter): what came so far is not saved.
            StopListening();
            setStatus(text::kLineLost);
            return;
        }
        qint32 count = std::min<qint32>(pending, kReadChunk);
        // A failed or empty receive is skipped and the pending count is asked again. The silence
        // clock is not restarted for it.
        if (!link.ReceiveBytes(chunk, count) || count <= 0)
            continue;
        m_sinceByte.start();
        for (qint32 i = 0; i < count; ++i) {
            // Overflow and Ended stop at that byte, so the rest of the chunk is not looked at.
            // EndedBeforeStart only changes the status, and listening goes on.
            switch (m_stream.append(chunk[i])) {
            case StreamCollector::Event::Started: setStatus(text::kCommenced); break;
            case StreamCollector::Event::EndedBeforeStart: setStatus(text::kIncomplete); break;
            case StreamCollector::Event::Overflow:
                StopListening();
                setStatus(text::kIncomplete);
                return;
            case StreamCollector::Event::Ended:
                // The timer stops before parsing, so no tick runs while the save dialogs are open
                // and the parse happens once.
                setProgress(100);
                StopListening();
                parseStream();
                return;
            case StreamCollector::Event::None: break;
            }
        }
    }
}

bool ConnectSession::wantsParse() const
{
    // The three stream instruments always parse. Any other type parses only when the single 45/0
    // model is chosen and the link's system reading reports opacity. The host's answer for the
    // model wins; without one, the identity's opacity flag is used, or false when there is no
    // identity.
    const InstrumentType t = type();
    if (t == InstrumentType::VelaGloss || t == InstrumentType::VelaCurve || t == InstrumentType::VelaPac)
        return true;
    const bool selected = m_host->single45_0Selected().value_or(m_identity && m_identity->opacity());
    return selected && Link().System().opacity();
}

void ConnectSession::parseStream()
{
    if (!wantsParse()) {
        setStatus(text::kCompleted);
        return;
    }
    m_resultsPath = QStringLiteral("default");
    // Bytes before the identity are dropped for the parse. Without an identity the stream counts
    // as incomplete and nothing is saved.
    const qsizetype at = findIdentity(m_stream.bytes());
    if (at < 0) {
        setStatus(text::kIncomplete);
        return;
    }
    const QByteArray stream = m_stream.bytes().mid(at);
    StreamSave result = StreamSave::Refused;
    if (isGlossStream(stream))
        result = saveGlossStream(stream);
    else if (isOpacityStream(stream))
        result = saveOpacityStream(stream);
    else
        setStatus(text::kStreamRejected);
    if (result == StreamSave::Saved)
        writeRawCopy(stream);
    // The whole stream arrived: that holds also when the operator then cancelled the save.
    if (result != StreamSave::Refused)
        setStatus(text::kCompleted);
    // The window also closes when saveGlossStream asked for it on a stream without samples, even
    // though that case returns Refused.
    if (result == StreamSave::Saved || m_closeRequested)
        Q_EMIT closeWindow();
}

ConnectSession::StreamSave ConnectSession::saveGlossStream(const QByteArray& stream)
{
    GlossStream g = parseGlossStream(stream, type() == InstrumentType::VelaCurve);
    if (!g.ok) {
        setStatus(text::kStreamRejected);
        m_lastMessage = g.error;
        return StreamSave::Refused;
    }
    // A gloss stream always fills slot 0's record.
    m_records[0] = g.record;
    m_resultsPath.clear();
    if (fillAndSave(0, g.slotType, type())) {
        m_host->clearAllSlots();
        m_chartCleared = true;
        const results::ResultsRecord& r = m_records[0];
        m_host->showResults(r, m_opacity, 0, r.angle());
        m_host->setChartStatus(vela::TranslateText(text::kChartRaw));
        m_host->addGlossBatch(m_resultsPath);
        m_host->countPassRows();
        m_view.deleteEnabled[1] = true;
        changed();
        return StreamSave::Saved;
    }
    // Samples present but no save means the dialog was cancelled or the write failed. A record
    // without samples never reaches the save in fillAndSave.
    if (m_records[0].sampleCount > 0)
        return StreamSave::NotSaved;
    setStatus(text::kNoSamples);
    m_closeRequested = true;  // a stream without samples also closes the window
    return StreamSave::Refused;
}

ConnectSession::StreamSave ConnectSession::saveOpacityStream(const QByteArray& stream)
{
    const OpacityStream o = parseOpacityStream(stream);
    if (!o.ok) {
        setStatus(text::kStreamRejected);
        m_lastMessage = o.error;
        return StreamSave::Refused;
    }
    results::OpacityRecord& r = m_opacity;
    // Fields shared by every batch are set once here; the loop overwrites the per-batch ones.
    r = results::OpacityRecord{};
    r.instrumentCode = 8;
    r.setInstrument(QStringLiteral("Vela-Pac"));
    r.setAngle(QStringLiteral("45/0 \u00B0"));
    r.setDate(results::dateTimeText(QDateTime::currentDateTime()));
    r.setSheet(QStringLiteral("Default Pac Analysis Sheet"));
    r.batchCount = o.batchCount;
    bool lastSaved = false;
    for (size_t b = 0; b < o.batches.size(); ++b) {
        const OpacityBatch& batch = o.batches[b];
        r.result1 = batch.result1;
        r.result2 = batch.result2;
        r.result3 = batch.result3;
        r.blackCount = int(batch.black.size());
        r.whiteCount = int(batch.white.size());
        // Zeroing first stops a batch with fewer readings than the one before it from keeping that
        // batch's values.
        std::fill(std::begin(r.black), std::end(r.black), 0.0f);
        std::fill(std::begin(r.white), std::end(r.white), 0.0f);
        std::copy(batch.black.begin(), batch.black.end(), r.black);
        std::copy(batch.white.begin(), batch.white.end(), r.white);
        r.batchNumber = int(b + 1);
        // Each batch goes to a new file, numbered from 1, under the save stem. The path comes back
        // empty on a cancel. lastSaved follows only the latest batch: if batches 1 and 2 are saved
        // and 3 is cancelled, the result is NotSaved.
        QString path = m_saveStem;
        const bool ok = io().ResultsIOCommand(m_programDir, path, m_records[0], r,
                                              QStringLiteral("Opacity"),
                                              results::ResultsCommand::SaveOpacityNew);
        lastSaved = ok && !path.isEmpty();
        if (!lastSaved)
            continue;
        m_resultsPath = path;
        m_saved << path;
        m_host->clearAllSlots();
        m_host->addOpacityBatch(path);
        m_host->writeBackTags();
    }
    if (!o.error.isEmpty()) {
        // Batches missing at the end of the stream: the complete ones were saved.
        setStatus(text::kIncomplete);
        m_lastMessage = o.error;
        // The raw copy is written here, under the last saved batch's name, because returning
        // Refused keeps parseStream from writing it.
        if (lastSaved)
            writeRawCopy(stream);
        return StreamSave::Refused;
    }
    return lastSaved ? StreamSave::Saved : StreamSave::NotSaved;
}

// The copy goes next to the results file with a ".txt" extension: "C:/r/run5.res" gives
// "C:/r/run5.txt". It holds the whole collector buffer, including any bytes before the identity.
void ConnectSession::writeRawCopy(const QByteArray&)
{
    const QFileInfo info(m_resultsPath);
    if (m_resultsPath.isEmpty())
        return;
    const QString path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    if (platform::writeFileAtomically(path, m_stream.bytes()))
        m_saved << path;
}

} // namespace vela::connect
