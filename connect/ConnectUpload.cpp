// Slot uploads of the command-protocol instruments, and the fill-and-save shared with the
// stream uploads.
#include "connect/ConnectSession.h"

#include "connect/ConnectTexts.h"
#include "link/InstrumentLink.h"
#include "results/ResultsFileImage.h"
#include "results/TfrmResultsIO.h"
#include "translation/Translator.h"

#include <QDateTime>

namespace vela::connect {

using vela::TranslateText;

// Slots 0 and 2 have fixed angles. The middle slot's angle comes from the identity, and is 60°
// before the instrument is identified.
SlotType ConnectSession::slotType(int slot) const
{
    if (slot == 0)
        return SlotType::Deg20;
    if (slot == 2)
        return SlotType::Deg85;
    return m_identity ? m_identity->middleSlot : SlotType::Deg60;
}

// The record is rebuilt from defaults, then takes the header statistics and the samples.
// sampleCount keeps the full number read, while at most kMaxSamples values are copied.
void ConnectSession::fillFromSlot(int slot)
{
    const link::SlotData& data = Link().Slot(slot);
    results::ResultsRecord& r = m_records[size_t(slot)];
    r = results::ResultsRecord{};
    r.setInstrument(QStringLiteral("VL:%1").arg(m_view.serial));
    const link::SlotHeader& h = data.header;
    r.maxGloss = h.maximum();
    r.minGloss = h.minimum();
    r.meanGloss = h.mean();
    r.stdDev = h.stdDev();
    r.cvRatio = h.cvRatio();
    // The values actually read; a negative count (erased memory) holds none.
    r.sampleCount = int(data.samples.size());
    for (size_t i = 0; i < data.samples.size() && i < size_t(results::kMaxSamples); ++i)
        r.values[i] = data.samples[i];
}

bool ConnectSession::uploadSlot(int slot)
{
    // Slots 1 and 2 add 25 before and 25 after the read, so an upload of slot 2 alone moves the
    // bar 50. Slot 0 leaves the bar where it is.
    if (slot > 0)
        addProgress(25);
    setStatus(text::kUploading);
    link::InstrumentLink& link = Link();
    // "CS" is sent under the long time base. The shorter one is set before the samples are read
    // and stays in force afterwards.
    link.SetTimeBase(m_timings.closeStatsTimeBase);
    link.SendCommand(link::cmd::kCloseStats, 0);
    link.SetTimeBase(m_timings.afterUploadTimeBase);
    // Cleared here so that only a loss during this read marks the upload as failed.
    m_lineLost = false;
    // A read on a line that went away "succeeds" with zero words: it is a failed upload.
    const bool read = link.ReadSlotSamples(slot) && !m_lineLost && link.Comms().BytesWaiting() >= 0;
    if (slot > 0)
        addProgress(25);
    if (!read) {
        message(text::kUploadError, text::kConnectionError);
        return false;
    }
    // The count is checked before fillFromSlot, so a record is never filled from such a header.
    if (link.Slot(slot).header.count() > link::mem::kSlotMaxSamples) {
        // More than a slot holds: the header is not to be trusted.
        setStatus(text::kBadCount);
        message(text::kUploadError, text::kConnectionError);
        return false;
    }
    fillFromSlot(slot);
    if (fillAndSave(slot, slotType(slot), type())) {
        showSaved(slot);
        return true;
    }
    // An empty slot counts as success: nothing is saved and the status says so.
    if (m_records[size_t(slot)].sampleCount <= 0) {
        setStatus(text::kNoSamples);
        return true;
    }
    return false;
}

void ConnectSession::showSaved(int slot)
{
    const results::ResultsRecord& r = m_records[size_t(slot)];
    // The chart is cleared only before the session's first shown result, so later slots are added
    // beside it.
    if (!m_chartCleared)
        m_host->clearAllSlots();
    m_chartCleared = true;
    m_host->showResults(r, m_opacity, slot, r.angle());
    m_host->setChartStatus(TranslateText(text::kChartRaw));
    m_host->addGlossBatch(m_resultsPath);
    m_host->countPassRows();
    m_view.deleteEnabled[size_t(slot)] = true;
    // Read by the window through closeRequested.
    m_closeRequested = true;
    changed();
}

bool ConnectSession::fillAndSave(int slot, SlotType t, InstrumentType origin)
{
    results::ResultsRecord& r = m_records[size_t(slot)];
    const bool opacityFlag = m_identity ? m_identity->opacityFlag : false;
    const RecordIdentity id = recordIdentity(origin, t, opacityFlag);
    r.instrumentCode = id.code;
    r.setAngle(id.angleText);
    r.setDate(results::dateTimeText(QDateTime::currentDateTime()));
    r.setSheet(QStringLiteral("Default Analysis Sheet"));
    // Each text area is emptied by putting a terminator in its first character.
    r.textArea1[0] = r.notes[0] = r.textArea2[0] = '\0';
    // Cleared before any early return, so a failed save leaves an empty path, which writeRawCopy
    // treats as nothing to copy.
    m_resultsPath.clear();
    if (r.sampleCount <= 0)
        return false;
    QString path = m_saveStem;
    const bool ok = io().ResultsIOCommand(m_programDir, path, r, m_opacity, id.subfolder,
                                          results::ResultsCommand::SaveNew);
    m_host->setChartStatus(TranslateText(text::kChartRaw));
    // A cancelled save dialog writes nothing and leaves the path empty.
    if (!ok || path.isEmpty())
        return false;
    m_resultsPath = path;
    m_saved << path;
    return true;
}

} // namespace vela::connect
