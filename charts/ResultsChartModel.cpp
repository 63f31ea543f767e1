/*
 * Keeps one stored results record per gloss slot plus an opacity record, both on the heap, and
 * turns them into plotted points per slot. PlotSlot and PlotReflectance fill the points and
 * extents through addValue, then set the gloss scale from the running maximum and the sample axis
 * from the longest extent. Titles, legend listing and highlighting are kept per slot. The cursor
 * methods track two cursors, which one is selected and whether they show, with updateRate keeping
 * their difference and slope current. exportBlocks returns the raw values of the current slot, or
 * the black and white readings when the reflectance flag is set.
 */
#include "charts/ResultsChartModel.h"

#include "charts/ChartText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vela::charts {

using results::OpacityRecord;
using results::ResultsRecord;

namespace {

const QList<QPointF> kNoPoints;

} // namespace

// Both stores are allocated once and are never reseated here, so references handed out by record()
// stay valid.
ResultsChartModel::ResultsChartModel()
    : m_records(std::make_unique<std::array<ResultsRecord, kGlossSlots>>()),
      m_opacity(std::make_unique<OpacityRecord>())
{
}

void ResultsChartModel::storeResults(int slot, const ResultsRecord& record)
{
    // A slot outside 0..kGlossSlots-1 is ignored without any effect.
    if (slot >= 0 && slot < kGlossSlots)
        (*m_records)[size_t(slot)] = record;
}

void ResultsChartModel::storeOpacity(const OpacityRecord& record)
{
    *m_opacity = record;
}

const ResultsRecord& ResultsChartModel::record(int slot) const
{
    // The slot is clamped, so a negative slot reads slot 0 and one past the end reads the last
    // slot; it never indexes out of bounds.
    return (*m_records)[size_t(std::clamp(slot, 0, kGlossSlots - 1))];
}

int ResultsChartModel::plottableCount(std::int32_t count)
{
    // Any count outside 1..kMaxSamples, including negative ones, gives 0, which callers treat as
    // nothing to plot.
    return count >= 1 && count <= results::kMaxSamples ? int(count) : 0;
}

int ResultsChartModel::plottableCount(const ResultsRecord& record)
{
    return plottableCount(record.sampleCount);
}

void ResultsChartModel::addValue(int slot, int index, double v, double& maximum,
                                 double& minimum)
{
    // A value that is not a number cannot be drawn or scaled; its sample number stays taken
    // so the samples after it keep their numbers.
    m_extent[size_t(slot)] = index + 1;
    if (!std::isfinite(v))
        return;
    if (!(maximum >= v))
        maximum = v;
    if (minimum > v)
        minimum = v;
    m_points[size_t(slot)].append(QPointF(index + 1, v));
}

bool ResultsChartModel::PlotSlot(int slot)
{
    if (slot < 0 || slot >= kGlossSlots)
        return false;
    const ResultsRecord& rec = record(slot);
    const int count = plottableCount(rec);
    if (count < 1)
        return false;
    // ClearSlot also drops the slot from the legend; it is listed again only after SetSlotTitle
    // gives it a non-empty title.
    ClearSlot(slot);
    // Only slot 0 restarts the extremes. Plots of later slots build on them, so the gloss scale
    // covers every slot plotted since slot 0 was last plotted.
    if (slot == 0) {
        m_peak = kInitialPeak;
        m_trough = kInitialTrough;
    }
    double maximum = m_peak;
    double minimum = m_trough;
    m_points[size_t(slot)].reserve(count);
    for (int i = 0; i < count; ++i)
        addValue(slot, i, double(rec.values[i]), maximum, minimum);
    m_peak = std::max(m_peak, maximum);
    m_trough = std::min(m_trough, minimum);
    SetGlossScale(maximum);
    // SetSampleAxis scans the extents of all slots, so the bottom axis reaches the longest series
    // shown, not just this one.
    SetSampleAxis(1);
    return true;
}

bool ResultsChartModel::PlotReflectance()
{
    const OpacityRecord& op = *m_opacity;
    // A count beyond the 50 readings a record holds is corrupted: that list is not drawn.
    const bool blackOk = op.blackCount >= 1 && op.blackCount <= results::kMaxReadings;
    const bool whiteOk = op.whiteCount >= 1 && op.whiteCount <= results::kMaxReadings;
    if (!blackOk && !whiteOk)
        return false;
    // Both lists are cleared and the extremes reset even when only one list is valid, so the scale
    // reflects the readings alone.
    ClearSlot(kBlackSlot);
    ClearSlot(kWhiteSlot);
    double maximum = kInitialPeak;
    double minimum = kInitialTrough;
    m_peak = maximum;
    m_trough = minimum;
    const int blacks = blackOk ? op.blackReadings() : 0;
    const int whites = whiteOk ? op.whiteReadings() : 0;
    for (int i = 0; i < blacks; ++i)
        addValue(kBlackSlot, i, double(op.black[i]), maximum, minimum);
    for (int i = 0; i < whites; ++i)
        addValue(kWhiteSlot, i, double(op.white[i]), maximum, minimum);
    m_peak = std::max(m_peak, maximum);
    m_trough = std::min(m_trough, minimum);
    SetGlossScale(maximum);
    SetSampleAxis(1);
    return true;
}

void ResultsChartModel::ClearSlot(int slot)
{
    if (!isValidSlot(slot))
        return;
    m_points[size_t(slot)].clear();
    m_extent[size_t(slot)] = 0;
    m_listed[size_t(slot)] = false;
}

void ResultsChartModel::ClearAllSlots()
{
    // Resets the style, points and title of every slot, including the ones past the gloss slots.
    for (int s = 0; s < kSlotCount; ++s) {
        SetNormalStyle(s);
        ClearSlot(s);
        SetSlotTitle({}, {}, s);
    }
}

void ResultsChartModel::SetGlossScale(double m)
{
    const GlossScale scale = safeGlossScaleFor(m);
    m_left = {0.0, double(scale.maximum), scale.increment, false};
}

void ResultsChartModel::SetSampleAxis(int minimum)
{
    int largest = 0;
    for (int s = 0; s < kSlotCount; ++s)
        largest = std::max(largest, m_extent[size_t(s)]);
    // With nothing plotted, largest 0 gives span -1, and sampleIncrement falls back to 1. With an
    // extent of 37 the span is 36, raw 3.6, so the increment is 5.
    m_bottom = {double(minimum), double(largest), sampleIncrement(largest - minimum), false};
}

void ResultsChartModel::SetLeftAxisAutomatic()
{
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const QList<QPointF>& pts : m_points) {
        for (const QPointF& p : pts) {
            lo = any ? std::min(lo, p.y()) : p.y();
            hi = any ? std::max(hi, p.y()) : p.y();
            any = true;
        }
    }
    // No points gives the range 0 to 1. A flat series, for example all values 5, becomes 4 to 6,
    // so niceIncrement gets a positive span.
    if (!any) {
        lo = 0.0;
        hi = 1.0;
    } else if (hi - lo < 1e-9) {
        lo -= 1.0;
        hi += 1.0;
    }
    m_left = {lo, hi, niceIncrement(hi - lo), true};
}

const QList<QPointF>& ResultsChartModel::points(int slot) const
{
    // An invalid slot gets a reference to a file-level empty list, so the returned reference never
    // dangles.
    return isValidSlot(slot) ? m_points[size_t(slot)] : kNoPoints;
}

// Finds the other gloss slots that have something plotted, carry the same title, and hold a stored
// record with the same count and identical float bytes.
QList<int> ResultsChartModel::slotsShowing(const ResultsRecord& record, const QString& title,
                                           int except) const
{
    QList<int> found;
    const int count = plottableCount(record);
    for (int s = 0; s < kGlossSlots; ++s) {
        if (s == except || m_extent[size_t(s)] == 0 || m_titles[size_t(s)] != title)
            continue;
        const ResultsRecord& shown = (*m_records)[size_t(s)];
        if (plottableCount(shown) == count &&
            std::memcmp(shown.values, record.values, sizeof(float) * size_t(count)) == 0)
            found.append(s);
    }
    return found;
}

int ResultsChartModel::extent(int slot) const
{
    return isValidSlot(slot) ? m_extent[size_t(slot)] : 0;
}

QList<double> ResultsChartModel::leftTicks() const
{
    // Manual scales label from 0 in the table's steps; automatic ones at whole multiples of
    // their step.
    const double start = m_left.automatic
        ? std::ceil(m_left.minimum / m_left.increment - 1e-9) * m_left.increment
        : m_left.minimum;
    return axisTicks(start, m_left.maximum, m_left.increment);
}

void ResultsChartModel::SetSlotTitle(const QString& path, const QString& label, int slot)
{
    if (!isValidSlot(slot))
        return;
    m_titles[size_t(slot)] = slotTitle(path, label);
    // A slot is listed in the legend only when its built title is non-empty.
    m_listed[size_t(slot)] = !m_titles[size_t(slot)].isEmpty();
}

bool ResultsChartModel::inLegend(int slot) const
{
    return isValidSlot(slot) && m_listed[size_t(slot)];
}

QString ResultsChartModel::title(int slot) const
{
    return isValidSlot(slot) ? m_titles[size_t(slot)] : QString();
}

void ResultsChartModel::SetNormalStyle(int slot)
{
    if (isValidSlot(slot))
        m_highlighted[size_t(slot)] = false;
}

void ResultsChartModel::HighlightSlot(int slot)
{
    if (!isValidSlot(slot))
        return;
    // Every slot is reset first, so at most one slot is highlighted at a time.
    for (int s = 0; s < kSlotCount; ++s)
        SetNormalStyle(s);
    m_highlighted[size_t(slot)] = true;
}

bool ResultsChartModel::isHighlighted(int slot) const
{
    return isValidSlot(slot) && m_highlighted[size_t(slot)];
}

SlotStyle ResultsChartModel::style(int slot) const
{
    return isHighlighted(slot) ? highlightedStyle(slot) : normalStyle(slot);
}

ReadOut ResultsChartModel::readOut(double x, double y) const
{
    // The value and line height start at the pointer's y. Only when slot 0 is current is the
    // stored sample read instead. Example with 40 samples: x 3.4 reads sample 3, x -5 reads sample
    // 1 and x 1000 reads sample 40. A NaN sample leaves the line at y.
    ReadOut r{y, y, {}};
    if (m_currentSlot == 0) {
        const ResultsRecord& rec = record(0);
        const int count = plottableCount(rec);
        if (count > 0 && std::isfinite(x)) {
            // Left of the first sample reads sample 1, right of the last reads the last.
            const double n = std::clamp(std::round(x), 1.0, double(count));
            r.value = double(rec.values[int(n) - 1]);
            if (std::isfinite(r.value))
                r.lineY = r.value;
        }
    }
    r.text = readOutText(m_xUnits, x, r.value, m_yUnits);
    return r;
}

void ResultsChartModel::moveCursor(CursorId which, double x, double v)
{
    // Moving either cursor unticks hide and marks the cursors active and placed. A non-finite
    // coordinate is stored as 0.
    m_hideTicked = false;
    m_cursorsActive = true;
    CursorShape& c = which == CursorId::C1 ? m_c1 : m_c2;
    c.x = std::isfinite(x) ? x : 0.0;
    c.v = std::isfinite(v) ? v : 0.0;
    updateRate();
    m_cursorsPlaced = true;
}

void ResultsChartModel::updateRate()
{
    m_deltaX = m_c1.x - m_c2.x;
    m_deltaY = m_c1.v - m_c2.v;
    // Example: C1 at (10, 5) and C2 at (4, 2) give dx 6, dy 3 and rate 0.5. Equal x values give a
    // rate of 0 rather than dividing by zero.
    m_rate = m_deltaX == 0.0 ? 0.0 : m_deltaY / m_deltaX;
}

void ResultsChartModel::clickCursor(CursorId which)
{
    // Any selection is cleared first, so clicking C2 while C1 is selected deselects rather than
    // switching; only a click with nothing selected selects.
    if (m_selection != CursorSelection::None)
        m_selection = CursorSelection::None;
    else
        m_selection = which == CursorId::C1 ? CursorSelection::C1 : CursorSelection::C2;
}

void ResultsChartModel::clickOtherSeries()
{
    if (m_selection != CursorSelection::None)
        m_selection = CursorSelection::None;
}

void ResultsChartModel::SelectC1()
{
    // Toggles C1, and switches straight to it from C2. The difference read-out is shown either
    // way.
    m_selection = m_selection == CursorSelection::C1 ? CursorSelection::None : CursorSelection::C1;
    m_deltaVisible = true;
}

void ResultsChartModel::SelectC2()
{
    m_selection = m_selection == CursorSelection::C2 ? CursorSelection::None : CursorSelection::C2;
    m_deltaVisible = true;
}

void ResultsChartModel::HideC1C2()
{
    // Hide toggles. Un-hiding restores the active, placed and delta states, but the earlier
    // selection stays cleared.
    if (m_hideTicked) {
        m_hideTicked = false;
        m_cursorsActive = true;
        m_cursorsPlaced = true;
        m_deltaVisible = true;
    } else {
        m_selection = CursorSelection::None;
        m_hideTicked = true;
        m_cursorsActive = false;
        m_cursorsPlaced = false;
        m_deltaVisible = false;
    }
}

void ResultsChartModel::deactivateCursors()
{
    // Hidden cursors are not carried onto a printout either.
    m_cursorsActive = false;
    m_hideTicked = true;
    m_cursorsPlaced = false;
}

const CursorShape& ResultsChartModel::cursor(CursorId which) const
{
    return which == CursorId::C1 ? m_c1 : m_c2;
}

QList<QList<float>> ResultsChartModel::exportBlocks() const
{
    QList<QList<float>> blocks;
    if (m_reflectance != 0) {
        const OpacityRecord& op = *m_opacity;
        // A count above kMaxReadings exports an empty block for that list. Both blocks are always
        // appended, black first.
        const int blacks = op.blackCount <= results::kMaxReadings ? op.blackReadings() : 0;
        const int whites = op.whiteCount <= results::kMaxReadings ? op.whiteReadings() : 0;
        blocks.append(QList<float>(op.black, op.black + blacks));
        blocks.append(QList<float>(op.white, op.white + whites));
        return blocks;
    }
    const ResultsRecord& rec = record(m_currentSlot);
    // The current slot's values up to the plottable count. An unusable count yields a single empty
    // block.
    const int count = plottableCount(rec);
    blocks.append(QList<float>(rec.values, rec.values + count));
    return blocks;
}

} // namespace vela::charts
