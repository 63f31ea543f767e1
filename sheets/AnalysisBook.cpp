// The analysis core: the book's words and kind, batch rows, the pass count, the selected row.
#include "sheets/AnalysisBook.h"

#include "workbook/engine/Range.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

namespace vela::sheets {

// The core keeps a reference, so the workbook must outlive it.
AnalysisBook::AnalysisBook(workbook::Workbook& wb) : m_wb(wb) {}

workbook::Sheet* AnalysisBook::sheet(int number) const
{
    // Sheet numbers here are 1-based, while the engine's indices are 0-based.
    return m_wb.sheet(number - 1);
}

bool AnalysisBook::isAnalysisBook() const
{
    // A book counts as an analysis book by its sheet count alone. The sheets' names and contents
    // are not checked.
    return m_wb.sheetCount() >= kSheetsNeeded;
}

QString AnalysisBook::textAt(int sheetNumber, int row, int col) const
{
    const workbook::Sheet* s = sheet(sheetNumber);
    return s ? s->displayText(row, col) : QString();
}

// ---- words, names, kind ----

SheetWords AnalysisBook::words() const
{
    // Each of the four words starts as the session's word. A word is replaced only when the stats
    // sheet's word cell shows non-blank text.
    SheetWords w = m_sessionWords;
    if (!isAnalysisBook())
        return w;
    // A book made from one of the templates carries the words its formulas compare with.
    const auto bookWord = [this](int row, QString& word) {
        const QString t = textAt(kStatsSheet, row, words::kColumn).trimmed();
        if (!t.isEmpty())
            word = t;
    };
    bookWord(words::kPassRow, w.pass);
    bookWord(words::kFailRow, w.fail);
    bookWord(words::kYesRow, w.yes);
    bookWord(words::kNoRow, w.no);
    return w;
}

SheetKind AnalysisBook::recordedKind(SheetKind fallback) const
{
    const workbook::Sheet* s = sheet(kStatsSheet);
    if (!s)
        return fallback;
    const workbook::Value v = s->value(words::kKindRow, words::kColumn);
    if (!v.isNumber())
        return fallback;
    // Only the number 1 means opacity. For example, 0 and 2 both give Gloss, and a text or an
    // empty cell gives the fallback.
    return v.asNumber() == 1 ? SheetKind::Opacity : SheetKind::Gloss;
}

void AnalysisBook::prepareNewSheet(SheetKind kind, const std::function<QString(const QString&)>& translate)
{
    m_wb.beginUpdate();
    if (translate) {
        for (int i = 0; i < m_wb.sheetCount(); ++i) {
            workbook::Sheet& s = *m_wb.sheet(i);
            QList<std::pair<workbook::CellRef, QString>> texts;
            // Formulas and blank texts are left alone. The texts are gathered before any is
            // rewritten, so the walk reads only the template's own texts.
            s.forEachCell(s.usedRange(), [&texts](int r, int c, const workbook::Cell& cell) {
                if (!cell.hasFormula() && cell.value.isText() && !cell.value.asText().trimmed().isEmpty())
                    texts.append({{r, c}, cell.value.asText()});
            });
            for (const auto& [at, text] : texts) {
                const QString translated = translate(text);
                // Unchanged texts are not rewritten.
                if (translated != text)
                    s.setText(at.row, at.col, translated);
            }
        }
    }
    if (workbook::Sheet* stats = sheet(kStatsSheet))
        stats->setNumber(words::kKindRow, words::kColumn, kind == SheetKind::Gloss ? 0 : 1);
    m_wb.endUpdate();
    // The state is reset after the update closes, which clears the flags, the path and hasFile.
    // The kind is then set and earlier outlier suggestions are dropped.
    m_state = SheetState{};
    m_state.kind = kind;
    m_suggested.clear();
}

void AnalysisBook::nameSheets(const SheetNames& names)
{
    if (!isAnalysisBook())
        return;
    // Sheets are renamed by their 0-based index.
    m_wb.renameSheet(kSamplesSheet - 1, names.samples);
    m_wb.renameSheet(kBatchesSheet - 1, names.batches);
    m_wb.renameSheet(kStatsSheet - 1, names.stats);
}

// ---- batch rows ----

int AnalysisBook::freeBatchRow() const
{
    // A row is free when its date cell shows nothing. The walk returns the first free row from the
    // top, so a row emptied in the middle is reused before later ones.
    for (int r = 1; r <= kMaxBatchRows; ++r)
        if (textAt(kBatchesSheet, r, m_columns.date).isEmpty())
            return r;
    return 0;
}

QString AnalysisBook::pathAt(int row) const
{
    return textAt(kBatchesSheet, row, m_columns.path).trimmed();
}

bool AnalysisBook::holdsPath(int row) const
{
    // Heading rows keep texts in column L too; a row names a file when its text is a results
    // file's path, which every path the program writes is.
    return pathAt(row).endsWith(QStringLiteral(".res"), Qt::CaseInsensitive);
}

int AnalysisBook::rowOfPath(const QString& path) const
{
    // The cell's text is trimmed but the argument is not, and the comparison ignores case.
    for (int r = 1; r <= kWalkedRows; ++r)
        if (pathAt(r).compare(path, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

QList<int> AnalysisBook::batchRows() const
{
    QList<int> rows;
    // Rows come back in ascending order, and countPassRows relies on this list.
    for (int r = 1; r <= kWalkedRows; ++r)
        if (holdsPath(r))
            rows << r;
    return rows;
}

void AnalysisBook::restoreRowPattern(int row)
{
    // A row emptied by the operator (or made by a compaction) lost the template's status
    // formula; the nearest batch row that still has it lends it, with its formats.
    workbook::Sheet& batches = *sheet(kBatchesSheet);
    const auto hasStatusFormula = [&batches, this](int r) {
        const workbook::Cell* c = batches.cell(r, m_columns.status);
        return c && c->hasFormula();
    };
    // A row that has its status formula, or that shows any status text, is left as it is.
    if (hasStatusFormula(row) || !batches.displayText(row, m_columns.status).isEmpty())
        return;
    int from = 0;
    // The search widens one row at a time and tries the row above before the row below. For
    // example, for row 10 with formulas at rows 8 and 12, distance 2 finds row 8.
    for (int d = 1; d < kMaxBatchRows && from == 0; ++d) {
        if (row - d >= 1 && hasStatusFormula(row - d))
            from = row - d;
        else if (row + d <= kMaxBatchRows && hasStatusFormula(row + d))
            from = row + d;
    }
    if (from == 0)
        return;
    // Formats of columns 1 through extra2 are pasted first, and then the status formula alone, so
    // the formula cell also carries the lent formats.
    const workbook::CellClip formats = batches.copy(workbook::Range(from, 1, from, m_columns.extra2));
    batches.pasteSpecial(formats, {row, 1}, workbook::PasteWhat::Formats);
    const workbook::CellClip status =
        batches.copy(workbook::Range(from, m_columns.status, from, m_columns.status));
    batches.pasteSpecial(status, {row, m_columns.status}, workbook::PasteWhat::Formulas);
    // The warning column of an applied limit set follows the status.
    const workbook::Cell* warning = batches.cell(from, limitset::kWarningCol);
    // The warning column is copied, with its formats, only when the source row has a formula
    // there.
    if (warning && warning->hasFormula()) {
        const workbook::CellClip clip =
            batches.copy(workbook::Range(from, limitset::kWarningCol, from, limitset::kWarningCol));
        batches.pasteSpecial(clip, {row, limitset::kWarningCol}, workbook::PasteWhat::All);
    }
}

AddOutcome AnalysisBook::prepareRow(const QString& path)
{
    // The checks run in this order: not an analysis book, then already listed (which returns the
    // listing row), then full.
    if (!isAnalysisBook())
        return {AddStatus::NotAnalysis, 0};
    if (const int listed = rowOfPath(path))
        return {AddStatus::AlreadyListed, listed};
    const int row = freeBatchRow();
    if (row == 0)
        return {AddStatus::SheetFull, 0};
    // The row extent is opened to kBatchesMaxRow and the column extent stays as it is.
    sheet(kBatchesSheet)->setExtent(kBatchesMaxRow, sheet(kBatchesSheet)->view().extentCols);
    restoreRowPattern(row);
    return {AddStatus::Added, row};
}

AddOutcome AnalysisBook::writeRow(const QString& path, const RowTexts& texts, const results::ResultsTrailer& trailer,
                                  const std::function<void(workbook::Sheet&, int row)>& figures)
{
    const AddOutcome outcome = prepareRow(path);
    if (outcome.status != AddStatus::Added)
        return outcome;
    workbook::Sheet& s = *sheet(kBatchesSheet);
    const int row = outcome.row;
    m_wb.beginUpdate();
    s.setText(row, m_columns.date, texts.date);
    s.setText(row, m_columns.base, trailer.base());
    s.setText(row, m_columns.angle, texts.angle);
    s.setText(row, m_columns.instrument, texts.instrument);
    s.setText(row, m_columns.path, path);
    s.setText(row, m_columns.written, trailer.written());
    s.setNumber(row, m_columns.extra1, trailer.extra(0));
    s.setNumber(row, m_columns.extra2, trailer.extra(1));
    // The callback writes the kind-specific figures and the sample block inside the same update
    // bracket as the shared texts.
    figures(s, row);
    m_wb.endUpdate();
    // Adding a row sets modified but not changed, because the new row matches its file.
    m_state.modified = true;
    return outcome;
}

AddOutcome AnalysisBook::addGlossRow(const results::ResultsFileImage& image, const QString& path)
{
    const results::ResultsRecord& r = image.record;
    return writeRow(path, {r.date(), r.angle(), r.instrument()}, image.trailer, [&](workbook::Sheet& s, int row) {
        s.setNumber(row, m_columns.count, r.count());
        s.setNumber(row, m_columns.max, r.maxGloss);
        s.setNumber(row, m_columns.min, r.minGloss);
        s.setNumber(row, m_columns.mean, r.meanGloss);
        s.setNumber(row, m_columns.stdDev, r.stdDev);
        s.setNumber(row, m_columns.cv, r.cvRatio);
        // The batch row number is the block number, so block q belongs to batch row q.
        writeGlossBlock(row, r, image.trailer.base());
    });
}

AddOutcome AnalysisBook::addOpacityRow(const results::OpacityFileImage& image, const QString& path)
{
    const results::OpacityRecord& r = image.record;
    return writeRow(path, {r.date(), r.angle(), r.instrument()}, image.trailer, [&](workbook::Sheet& s, int row) {
        // An opacity row reuses the gloss columns for black count, result1, white count, result2
        // and result3. Column cv stays unused and adjustOptionalColumns hides it.
        s.setNumber(row, m_columns.count, r.blackReadings());
        s.setNumber(row, m_columns.max, r.result1);
        s.setNumber(row, m_columns.min, r.whiteReadings());
        s.setNumber(row, m_columns.mean, r.result2);
        s.setNumber(row, m_columns.stdDev, r.result3);
        writeOpacityBlock(row, r, image.trailer.base());
    });
}

AddOutcome AnalysisBook::addResultsFile(const results::ResultsFileImage& gloss,
                                        const results::OpacityFileImage& opacity, const QString& path)
{
    // The kind comes from the gloss image's kind field, even when the file is opacity.
    const bool opacityFile = gloss.kind == results::kOpacityKind;
    // A file of the other kind is refused before any cell is written.
    if (opacityFile != (kind() == SheetKind::Opacity))
        return {AddStatus::WrongKind, 0};
    const AddOutcome outcome = opacityFile ? addOpacityRow(opacity, path) : addGlossRow(gloss, path);
    if (outcome.status != AddStatus::Added)
        return outcome;
    adjustOptionalColumns(opacityFile ? opacity.trailer : gloss.trailer, opacityFile);
    // Only gloss adds recount passes.
    if (!opacityFile)
        countPassRows();
    return outcome;
}

namespace {

double estimatedWidth(const workbook::Sheet& s, int col)
{
    qsizetype widest = 0;
    s.forEachCell(workbook::Range(1, col, std::max(1, s.maxRow()), col),
                  [&](int r, int c, const workbook::Cell&) { widest = std::max(widest, s.displayText(r, c).size()); });
    // The estimate is the longest shown text in the column over rows 1..maxRow, plus one
    // character. For example, a longest text of 12 gives 13.
    return double(widest) + 1;
}

} // namespace

void AnalysisBook::adjustOptionalColumns(const results::ResultsTrailer& trailer, bool opacity)
{
    if (!isAnalysisBook())
        return;
    // The window's font fitter is used when it is set, and the text-length estimate otherwise.
    const ColumnFitter fit = m_fit ? m_fit : ColumnFitter(estimatedWidth);
    for (int number : {kBatchesSheet, kStatsSheet}) {
        workbook::Sheet& s = *sheet(number);
        for (const auto& [col, shown] : {std::pair{m_columns.extra1, trailer.shown(0)},
                                         std::pair{m_columns.extra2, trailer.shown(1)}}) {
            s.setColumnHidden(col, !shown);
            if (shown)
                s.setColumnWidth(col, std::max(s.columnWidth(col), fit(s, col)));
        }
    }
    if (opacity)
        sheet(kBatchesSheet)->setColumnHidden(m_columns.cv, true);
}

// ---- counting, the selected row ----

PassCount AnalysisBook::countPassRows()
{
    PassCount count;
    if (!isAnalysisBook())
        return count;
    const QString pass = words().pass;
    // Only rows that name a file are batches: a heading above them is not a status.
    for (int r : batchRows()) {
        const QString status = textAt(kBatchesSheet, r, m_columns.status).trimmed();
        // An empty status is not counted as filled, so it does not lower the percentage.
        if (status.isEmpty())
            continue;
        ++count.filled;
        if (status.compare(pass, Qt::CaseInsensitive) == 0)
            ++count.passes;
    }
    // Integer division rounds down. For example, 2 passes of 3 filled give 66, and no filled rows
    // give 0.
    count.percent = count.filled > 0 ? count.passes * 100 / count.filled : 0;
    const workbook::CellRef d12{kPassPercentRow, kPassPercentCol};
    // The stats sheet's selection moves to the pass-percent cell.
    sheet(kStatsSheet)->setSelection({workbook::Range(d12)}, d12);
    return count;
}

int AnalysisBook::selectedBatchRow(int activeSheet, const QString& selection, QString* reason) const
{
    const auto refuse = [reason](const char* text) {
        if (reason)
            *reason = QLatin1String(text);
        return 0;
    };
    if (activeSheet != kBatchesSheet)
        return refuse("Select results from Results Batch sheet.");
    // The row number follows the column in the reference: "$B$3" from the fourth character,
    // "$AA$3" from the fifth.
    const auto leadingNumber = [&selection](int from) {
        int n = 0;
        // Digits stop at the first non-digit, and the cap keeps n from overflowing. For example,
        // "$AA$12" gives 0 from index 3, where '$' stands, and then 12 from index 4. A range such
        // as "$B$3:$D$5" yields 3.
        for (int i = from; i < selection.size() && selection[i].isDigit() && n < 1'000'000; ++i)
            n = n * 10 + selection[i].digitValue();
        return n;
    };
    int row = leadingNumber(3);
    if (row == 0)
        row = leadingNumber(4);
    // The row must lie within the walked rows and name a results file, so a heading row is
    // refused.
    if (row < 1 || row > kWalkedRows || !holdsPath(row))
        return refuse("Select valid results line.");
    return row;
}

} // namespace vela::sheets
