// The analysis core's sample blocks: writing a file's block from the template's pattern block,
// the tag and comment cells, and the sets rebuilt from a block's untagged samples.
#include "sheets/AnalysisBook.h"

#include "workbook/engine/Range.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <algorithm>
#include <tuple>

namespace vela::sheets {

using workbook::ClearWhat;
using workbook::Range;

// Block q's columns come from the template's pattern block, which occupies block 1 itself. That is
// why only later blocks receive a paste.
void AnalysisBook::preparePasteBlock(workbook::Sheet& s, int q, int rowsNeeded)
{
    const BlockGeometry& g = geometry();
    // For block 1 the row count starts from the pattern's firstMaxRow alone. Later blocks keep the
    // current extent when it is taller.
    const int shownRows = q == 1 ? g.firstMaxRow : std::max(s.view().extentRows, g.firstMaxRow);
    if (q > 1) {
        // The pattern block gives the new one the template's formats and formulas; its
        // references are relative, so each block computes over its own samples.
        const workbook::CellClip pattern = s.copy(Range(1, 1, g.copyRows, g.width));
        // The paste lands at row 1 of the block's first column, so the pattern's header rows line
        // up with the block's name and angle rows.
        s.pasteSpecial(pattern, {1, g.first(q)}, workbook::PasteWhat::All);
    }
    // The extent only grows: a row filled again below the last one keeps the later blocks shown.
    s.setExtent(std::max(shownRows, rowsNeeded), std::max(s.view().extentCols, g.last(q)));
}

void AnalysisBook::finishBlock(workbook::Sheet& s, int q)
{
    const BlockGeometry& g = geometry();
    // Offsets are 1-based within a block. A gloss block has one helper column and an opacity block
    // has two.
    const auto helper = [this](int offset) {
        return kind() == SheetKind::Gloss ? offset == gloss::kHelper
                                          : offset == opacity::kBlackHelper || offset == opacity::kWhiteHelper;
    };
    // Every column of the block is set, so a column hidden earlier but no longer a helper is shown
    // again. Offset 1 maps to g.first(q).
    for (int offset = 1; offset <= g.width; ++offset)
        s.setColumnHidden(g.first(q) + offset - 1, helper(offset));
    // The print area spans the whole extent, so it must come after preparePasteBlock has grown
    // that extent.
    s.setPrintArea(Range(1, 1, s.view().extentRows, s.view().extentCols));
}

void AnalysisBook::writeGlossBlock(int q, const results::ResultsRecord& record, const QString& baseName)
{
    const int n = record.count();
    // An empty record, a block below 1 or a book without the needed sheets leaves the sheet
    // untouched and opens no update.
    if (n < 1 || q < 1 || !isAnalysisBook())
        return;
    workbook::Sheet& s = *sheet(kSamplesSheet);
    const SheetWords w = words();
    const int a = geometry().first(q);
    m_wb.beginUpdate();
    // Sample i goes to row i + kFirstSampleRow, so rowsNeeded is one past the last sample's row.
    // For example, with n = 5 the samples fill kFirstSampleRow..kFirstSampleRow+4.
    preparePasteBlock(s, q, n + kFirstSampleRow);
    s.setText(kNameRow, a + gloss::kNameCol - 1, baseName);
    s.setText(gloss::kAngleRow, a + gloss::kAngleCol - 1, record.angle());
    for (int i = 0; i < n; ++i) {
        const int row = i + kFirstSampleRow;
        // Value, tag and comment sit at offsets 1, 2 and 3 of the block. taggedSet reads the tag
        // at firstCol + 1 and the value at firstCol by the same layout.
        s.setNumber(row, a, record.values[i]);
        // The book's own yes and no words are written, the same words isIncluded later compares
        // with.
        s.setText(row, a + 1, record.isTagged(i) ? w.yes : w.no);
        s.setText(row, a + 2, record.comment(i));
    }
    // What the pattern block held below the samples goes, in the three visible columns.
    if (n + kFirstSampleRow <= kGlossBlock.lastClearRow)
        s.clearRange(Range(n + kFirstSampleRow, a, kGlossBlock.lastClearRow, a + 2), ClearWhat::Contents);
    finishBlock(s, q);
    m_wb.endUpdate();
}

void AnalysisBook::writeOpacityBlock(int q, const results::OpacityRecord& record, const QString& baseName)
{
    const int nb = record.blackReadings();
    const int nw = record.whiteReadings();
    if (nb < 1 || nw < 1 || q < 1 || !isAnalysisBook())
        return;
    workbook::Sheet& s = *sheet(kSamplesSheet);
    const SheetWords w = words();
    const int a = geometry().first(q);
    // Both colours share the block's rows, so the longer list decides the height.
    const int rowsNeeded = std::max(nb, nw) + kFirstSampleRow;
    m_wb.beginUpdate();
    preparePasteBlock(s, q, rowsNeeded);
    s.setText(kNameRow, a + opacity::kNameCol - 1, baseName);
    s.setText(opacity::kAngleRow, a + opacity::kAngleCol - 1, record.angle());
    for (int i = 0; i < nb; ++i) {
        const int row = i + kFirstSampleRow;
        // Only black readings carry a comment. White readings have a value and a tag.
        s.setNumber(row, a + opacity::kBlack - 1, record.black[i]);
        s.setText(row, a + opacity::kBlackTag - 1, record.blackTags[i] ? w.yes : w.no);
        s.setText(row, a + opacity::kComment - 1, record.blackComment(i));
    }
    for (int i = 0; i < nw; ++i) {
        const int row = i + kFirstSampleRow;
        s.setNumber(row, a + opacity::kWhite - 1, record.white[i]);
        s.setText(row, a + opacity::kWhiteTag - 1, record.whiteTags[i] ? w.yes : w.no);
    }
    // Each colour is cleared below its own last reading, so a block with fewer black than
    // white readings shows nothing left over from the pattern.
    const int last = kOpacityBlock.lastClearRow;
    // Each tuple gives a count, then the first and last block offsets to clear. With nb = 3 and nw
    // = 5, black value, black tag and comment clear from kFirstSampleRow+3, and white value and
    // white tag clear from kFirstSampleRow+5.
    for (const auto& [from, first, lastCol] :
         {std::tuple{nb, opacity::kBlack, opacity::kBlackTag}, std::tuple{nw, opacity::kWhite, opacity::kWhiteTag},
          std::tuple{nb, opacity::kComment, opacity::kComment}})
        if (from + kFirstSampleRow <= last)
            s.clearRange(Range(from + kFirstSampleRow, a + first - 1, last, a + lastCol - 1), ClearWhat::Contents);
    finishBlock(s, q);
    m_wb.endUpdate();
}

// ---- tags and comments ----

SampleCell AnalysisBook::sampleCellAt(int sheetNumber, int row, int col) const
{
    // The default cell has role None, block 0 and sample -1, and it is what any cell outside a
    // sample's tag or comment yields.
    SampleCell cell;
    const BlockGeometry& g = geometry();
    const int q = g.blockOf(col);
    // Blocks beyond kMaxBatchRows have no batch row, and rows above kFirstSampleRow hold the
    // block's header.
    if (sheetNumber != kSamplesSheet || row < kFirstSampleRow || q < 1 || q > kMaxBatchRows)
        return cell;
    const int offset = g.offsetOf(col);
    const int a = g.first(q);
    int valueCol = 0;
    if (kind() == SheetKind::Gloss) {
        if (offset == gloss::kTag || offset == gloss::kComment)
            valueCol = a + gloss::kValue - 1;
        // The role is set even for a value or helper column. Those columns leave valueCol at 0,
        // and the check below discards the cell.
        cell.role = offset == gloss::kTag ? CellRole::Tag : CellRole::Comment;
    } else {
        // The black tag and the comment are judged by the black value beside them, and the white
        // tag by the white value.
        cell.white = offset == opacity::kWhiteTag;
        if (offset == opacity::kBlackTag || offset == opacity::kComment)
            valueCol = a + opacity::kBlack - 1;
        else if (cell.white)
            valueCol = a + opacity::kWhite - 1;
        cell.role = offset == opacity::kComment ? CellRole::Comment : CellRole::Tag;
    }
    // Only a row that holds a sample can be tagged or commented: a tag below the last sample
    // would turn an empty row into a sample of the chart's set.
    const workbook::Sheet* s = sheet(kSamplesSheet);
    // A fresh SampleCell is returned so that the role and white flag set above are not passed on
    // for a rejected cell.
    if (valueCol == 0 || !s || !s->value(row, valueCol).isNumber())
        return SampleCell{};
    cell.block = q;
    // For example, the row kFirstSampleRow+2 is sample 2 of its block.
    cell.sample = row - kFirstSampleRow;
    return cell;
}

QString AnalysisBook::tagAt(int row, int col) const
{
    // This is the cell's shown text, so a formula's result rather than its source. A missing
    // samples sheet gives an empty string.
    return textAt(kSamplesSheet, row, col);
}

QString AnalysisBook::commentAt(int row, int col) const
{
    return textAt(kSamplesSheet, row, col);
}

bool AnalysisBook::isIncluded(const QString& tag) const
{
    // Only the book's no word, trimmed and in any case, includes a sample. The yes word or any
    // other text excludes it.
    return tag.trimmed().compare(words().no, Qt::CaseInsensitive) == 0;
}

void AnalysisBook::setTag(int row, int col, bool excluded)
{
    const SheetWords w = words();
    // An excluded sample gets the yes word. The changed flag tells writeBackTags there is
    // something to carry into the files.
    sheet(kSamplesSheet)->setText(row, col, excluded ? w.yes : w.no);
    m_state.changed = true;
}

void AnalysisBook::setComment(int row, int col, const QString& text)
{
    // The text is written as given, with no trimming.
    sheet(kSamplesSheet)->setText(row, col, text);
    m_state.changed = true;
}

// ---- sets for the chart ----

int AnalysisBook::singleGraphColumn(int col) const
{
    const BlockGeometry& g = geometry();
    // A column left of the sheet or past the last block has no graph.
    if (col < 1 || g.blockOf(col) > kMaxBatchRows)
        return 0;
    const int offset = g.offsetOf(col);
    if (kind() == SheetKind::Gloss)
        return offset == gloss::kValue || offset == gloss::kTag ? g.first(g.blockOf(col)) : 0;
    // For opacity, any offset up to the white tag's offset selects the block, covering both values
    // and tags.
    return offset <= opacity::kWhiteTag ? g.first(g.blockOf(col)) : 0;
}

TaggedSet AnalysisBook::taggedSet(int firstCol, const results::ResultsRecord& base,
                                  const results::OpacityRecord& opacityBase) const
{
    TaggedSet set;
    const workbook::Sheet* s = sheet(kSamplesSheet);
    // The returned set keeps valid false only when there is no samples sheet or firstCol is below
    // 1. A block with no included samples still comes back valid, with zero counts.
    if (!s || firstCol < 1)
        return set;
    set.valid = true;
    // The base records supply every field the block does not hold. Only the sample lists, their
    // counts and the name and angle are replaced.
    set.gloss = base;
    set.opacity = opacityBase;
    if (kind() == SheetKind::Gloss) {
        set.baseName = s->displayText(kNameRow, firstCol + gloss::kNameCol - 1);
        const QString angle = s->displayText(gloss::kAngleRow, firstCol + gloss::kAngleCol - 1);
        // The block's angle replaces the base's angle only when its cell shows text.
        if (!angle.isEmpty())
            set.gloss.setAngle(angle);
        int n = 0;
        for (int row = kFirstSampleRow; row <= kGlossBlock.lastClearRow && n < results::kMaxSamples; ++row) {
            const QString tag = s->displayText(row, firstCol + 1);
            // Gloss samples are contiguous from kFirstSampleRow and cleared rows have no tag, so
            // the first empty tag ends the list.
            if (tag.isEmpty())
                break;
            if (!isIncluded(tag))
                continue;
            set.gloss.values[n] = float(s->value(row, firstCol).asNumber());
            // For example, with tags No, Yes, No and then an empty cell, the values of samples 0
            // and 2 become entries 0 and 1, and sampleCount is 2. Their tags are zeroed and
            // comments emptied because the set holds only included samples.
            set.gloss.tags[n] = 0;
            set.gloss.setComment(n, QString());
            ++n;
        }
        set.gloss.sampleCount = n;
        return set;
    }
    set.baseName = s->displayText(kNameRow, firstCol + opacity::kNameCol - 1);
    int nb = 0, nw = 0;
    // The opacity walk has no early stop, because the two colours can end on different rows. Each
    // colour stops filling at kMaxReadings.
    for (int row = kFirstSampleRow; row <= kOpacityBlock.lastClearRow; ++row) {
        if (isIncluded(s->displayText(row, firstCol + 1)) && nb < results::kMaxReadings)
            set.opacity.black[nb++] = float(s->value(row, firstCol).asNumber());
        if (isIncluded(s->displayText(row, firstCol + 4)) && nw < results::kMaxReadings)
            set.opacity.white[nw++] = float(s->value(row, firstCol + 3).asNumber());
    }
    set.opacity.blackCount = nb;
    set.opacity.whiteCount = nw;
    return set;
}

QList<int> AnalysisBook::namedBlocks(int maxBlocks) const
{
    QList<int> blocks;
    const workbook::Sheet* s = sheet(kSamplesSheet);
    if (!s)
        return blocks;
    const BlockGeometry& g = geometry();
    const int nameOffset = kind() == SheetKind::Gloss ? gloss::kNameCol : opacity::kNameCol;
    // Without a view extent, the sheet's last used column bounds the walk.
    const int lastCol = s->view().extentCols > 0 ? s->view().extentCols : s->maxCol();
    // The walk stops at the first block that runs past lastCol. A block with an empty name cell is
    // skipped but does not end the walk.
    for (int q = 1; q <= maxBlocks && g.last(q) <= lastCol; ++q)
        if (!s->displayText(kNameRow, g.first(q) + nameOffset - 1).isEmpty())
            blocks << q;
    return blocks;
}

} // namespace vela::sheets
