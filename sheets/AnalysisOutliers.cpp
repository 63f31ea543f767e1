// The analysis core: outlier suggestions for the gloss sample blocks, shaded for the operator
// and tagged only when the operator confirms.
#include "sheets/AnalysisBook.h"
#include "sheets/Outliers.h"

#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

namespace vela::sheets {
namespace {

/// The shading of a suggested sample: a pale orange no template uses.
constexpr QRgb kOutlierShade = qRgb(0xFF, 0xC8, 0x96);

} // namespace

// Walks gloss block q from row 9, stops at the first empty tag cell, and keeps the included
// numeric samples together with each one's index (row − 9). The values go to `suggestOutliers`,
// whose indexes are mapped back through `samples`: if sample 1 is excluded, value index 1 is
// sample 2. Opacity books, q < 1 and a missing sheet give an empty list.
QList<int> AnalysisBook::outliersOf(int q) const
{
    const workbook::Sheet* s = sheet(kSamplesSheet);
    if (!s || q < 1 || kind() != SheetKind::Gloss)
        return {};
    const int first = kGlossBlock.first(q);
    std::vector<double> values;
    QList<int> samples;
    for (int row = kFirstSampleRow; row <= kGlossBlock.lastClearRow; ++row) {
        const QString tag = s->displayText(row, first + gloss::kTag - 1);
        // An empty tag ends the block, so samples after a gap are never looked at.
        if (tag.isEmpty())
            break;
        const workbook::Value v = s->value(row, first);
        if (!isIncluded(tag) || !v.isNumber())
            continue;
        values.push_back(v.asNumber());
        samples << row - kFirstSampleRow;
    }
    QList<int> found;
    for (int i : vela::sheets::suggestOutliers(values).indexes)
        found << samples[i];
    return found;
}

// Only cells still carrying the outlier shade are reset to background 0, so a colour the operator
// set since then stays. The suggestion map is emptied either way.
void AnalysisBook::clearOutlierShading()
{
    workbook::Sheet* s = sheet(kSamplesSheet);
    if (!s)
        return;
    m_wb.beginUpdate();
    for (auto it = m_suggested.cbegin(); it != m_suggested.cend(); ++it) {
        const int first = kGlossBlock.first(it.key());
        for (int sample : it.value()) {
            for (int col : {first + gloss::kValue - 1, first + gloss::kTag - 1}) {
                workbook::Style st = s->style(sample + kFirstSampleRow, col);
                if (st.background == kOutlierShade) {
                    st.background = 0;
                    s->setStyle(sample + kFirstSampleRow, col, st);
                }
            }
        }
    }
    m_wb.endUpdate();
    m_suggested.clear();
}

// Earlier shading is removed first, so only the latest suggestions are shaded. Each batch row's
// number is used as its block number. The value and tag cells of every suggested sample are shaded
// and recorded under their block, and the result is the total count over all blocks.
int AnalysisBook::suggestOutliers()
{
    clearOutlierShading();
    workbook::Sheet* s = sheet(kSamplesSheet);
    if (!s || kind() != SheetKind::Gloss)
        return 0;
    int count = 0;
    m_wb.beginUpdate();
    for (int q : batchRows()) {
        const QList<int> found = outliersOf(q);
        if (found.isEmpty())
            continue;
        m_suggested.insert(q, found);
        count += int(found.size());
        const int first = kGlossBlock.first(q);
        for (int sample : found) {
            for (int col : {first + gloss::kValue - 1, first + gloss::kTag - 1}) {
                workbook::Style st = s->style(sample + kFirstSampleRow, col);
                st.background = kOutlierShade;
                s->setStyle(sample + kFirstSampleRow, col, st);
            }
        }
    }
    m_wb.endUpdate();
    return count;
}

int AnalysisBook::tagSuggestedOutliers()
{
    // A copy is needed because `clearOutlierShading` empties `m_suggested` before the tagging loop
    // runs.
    const QMap<int, QList<int>> suggested = m_suggested;
    clearOutlierShading();
    int count = 0;
    for (auto it = suggested.cbegin(); it != suggested.cend(); ++it) {
        const int tagCol = kGlossBlock.first(it.key()) + gloss::kTag - 1;
        for (int sample : it.value()) {
            // Each suggested sample's tag cell is set and counted, so the count equals the number
            // of suggestions that were shaded.
            setTag(sample + kFirstSampleRow, tagCol, true);
            ++count;
        }
    }
    return count;
}

} // namespace vela::sheets
