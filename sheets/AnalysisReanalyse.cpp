// The analysis core's re-analysis: compaction of emptied batch rows, and the write-back of
// tags, comments and recomputed statistics into the results files and the batch rows.
#include "sheets/AnalysisBook.h"

#include "results/ResultsPaths.h"
#include "workbook/engine/Range.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <QFileInfo>

namespace vela::sheets {
namespace {

/// Where the write-back loads a row's file from and saves it to. A converted legacy file
/// ("_CN") exists on disk only under its legacy name: that is loaded (the reader converts it
/// again) and the result saved beside it with "V" appended. A file whose name merely ends in
/// "_CN" and has no legacy original is an ordinary file.
struct WriteBackPaths {
    QString load;
    QString save;
};

WriteBackPaths writeBackPaths(const QString& path)
{
    const QString base = results::resBaseName(path);
    if (!base.endsWith(QStringLiteral("_CN"), Qt::CaseInsensitive))
        return {path, path};
    const QFileInfo info(path);
    const QString folder = info.path() + QLatin1Char('/');
    const QString legacy = folder + base.chopped(3) + QStringLiteral(".res");
    if (!QFileInfo::exists(legacy) && QFileInfo::exists(path))
        return {path, path};
    return {legacy, folder + base + QStringLiteral("V.res")};
}

} // namespace

// ---- compaction ----

void AnalysisBook::deleteBatchRow(int row)
{
    workbook::Sheet& samples = *sheet(kSamplesSheet);
    workbook::Sheet& batches = *sheet(kBatchesSheet);
    const BlockGeometry& g = geometry();
    samples.deleteColumns(g.first(row), g.width);
    if (samples.view().extentCols > 0)
        samples.setExtent(samples.view().extentRows, std::max(1, samples.view().extentCols - g.width));
    batches.deleteRows(row, 1);
    // A fresh last batch row keeps the batch area (and every range over it) as long as it was.
    batches.insertRows(kMaxBatchRows, 1);
    restoreRowPattern(kMaxBatchRows);
}

int AnalysisBook::compact()
{
    if (!isAnalysisBook())
        return 0;
    // Blocks may move: an outlier suggestion names blocks by number, so it ends here.
    clearOutlierShading();
    const auto emptied = [this](int r) {
        return pathAt(r).isEmpty() && textAt(kBatchesSheet, r, m_columns.date).isEmpty();
    };
    int removed = 0;
    int firstEmpty = 0;
    m_wb.beginUpdate();
    for (int r = 1; r <= kWalkedRows;) {
        if (emptied(r)) {
            if (firstEmpty == 0)
                firstEmpty = r;
            ++r;
        } else if (firstEmpty != 0 && holdsPath(r)) {
            deleteBatchRow(firstEmpty);
            ++removed;
            countPassRows();
            r = firstEmpty;  // the row that moved up is looked at next
            firstEmpty = 0;
        } else {
            ++r;
        }
    }
    m_wb.endUpdate();
    if (removed > 0)
        m_state.modified = true;
    return removed;
}

// ---- write-back ----

bool AnalysisBook::readNumber(int row, int col, float& into) const
{
    // A statistic whose cell holds no number (no sample included, or a formula typed over)
    // keeps the file's value rather than turning into 0.
    const workbook::Sheet* s = sheet(kSamplesSheet);
    const workbook::Value v = s ? s->value(row, col) : workbook::Value();
    if (!v.isNumber())
        return false;
    into = float(v.asNumber());
    return true;
}

void AnalysisBook::readGlossBlock(int q, results::ResultsRecord& record, bool& readStats) const
{
    const int a = geometry().first(q);
    const int n = std::min(record.count(), gloss::kMaxSamplesInBlock);
    int included = 0;
    for (int i = 0; i < n; ++i) {
        const int row = i + kFirstSampleRow;
        const bool in = isIncluded(textAt(kSamplesSheet, row, a + gloss::kTag - 1));
        record.tags[i] = in ? 0 : 1;
        included += in ? 1 : 0;
        record.setComment(i, textAt(kSamplesSheet, row, a + gloss::kComment - 1));
    }
    readNumber(gloss::kMaxRow, a, record.maxGloss);
    readNumber(gloss::kMinRow, a, record.minGloss);
    readStats = n > 1 && included > 1;
    if (readStats) {
        readNumber(gloss::kMeanRow, a, record.meanGloss);
        readNumber(gloss::kStdDevRow, a, record.stdDev);
        readNumber(gloss::kCvRow, a, record.cvRatio);
    }
}

void AnalysisBook::readOpacityBlock(int q, results::OpacityRecord& record, bool& readResults) const
{
    const int a = geometry().first(q);
    const int nb = record.blackReadings();
    const int nw = record.whiteReadings();
    int includedBlack = 0;
    for (int i = 0; i < nb; ++i) {
        const int row = i + kFirstSampleRow;
        const bool in = isIncluded(textAt(kSamplesSheet, row, a + opacity::kBlackTag - 1));
        record.blackTags[i] = in ? 0 : 1;
        includedBlack += in ? 1 : 0;
        record.setBlackComment(i, textAt(kSamplesSheet, row, a + opacity::kComment - 1));
    }
    // Every white reading's tag comes back, however many black readings the batch has.
    for (int i = 0; i < nw; ++i)
        record.whiteTags[i] =
            isIncluded(textAt(kSamplesSheet, i + kFirstSampleRow, a + opacity::kWhiteTag - 1)) ? 0 : 1;
    readResults = nb > 1 && nw > 1 && includedBlack > 1;
    if (readResults) {
        readNumber(opacity::kResult1Row, a + opacity::kResult1Col - 1, record.result1);
        readNumber(opacity::kResult2Row, a + opacity::kResult2Col - 1, record.result2);
        readNumber(opacity::kResult3Row, a + opacity::kResult3Col - 1, record.result3);
    }
}

bool AnalysisBook::writeBackRow(int q, AnalysisHost& host)
{
    const WriteBackPaths paths = writeBackPaths(pathAt(q));
    QString loadPath = paths.load;
    results::ResultsFileImage glossImage;
    results::OpacityFileImage opacityImage;
    if (!host.loadResults(loadPath, glossImage, opacityImage))
        return false;
    const bool opacityFile = glossImage.kind == results::kOpacityKind;
    workbook::Sheet& batches = *sheet(kBatchesSheet);
    bool readStats = false;
    if (kind() == SheetKind::Gloss && !opacityFile) {
        readGlossBlock(q, glossImage.record, readStats);
        if (!host.saveGloss(paths.save, glossImage))
            return false;
        const results::ResultsRecord& r = glossImage.record;
        batches.setNumber(q, m_columns.max, r.maxGloss);
        batches.setNumber(q, m_columns.min, r.minGloss);
        batches.setNumber(q, m_columns.mean, r.meanGloss);
        batches.setNumber(q, m_columns.stdDev, r.stdDev);
        batches.setNumber(q, m_columns.cv, r.cvRatio);
        return true;
    }
    if (kind() == SheetKind::Opacity && opacityFile) {
        readOpacityBlock(q, opacityImage.record, readStats);
        if (!host.saveOpacity(paths.save, opacityImage))
            return false;
        batches.setNumber(q, m_columns.max, opacityImage.record.result1);
        batches.setNumber(q, m_columns.mean, opacityImage.record.result2);
        batches.setNumber(q, m_columns.stdDev, opacityImage.record.result3);
        return true;
    }
    // A file of the other kind: its samples are not in a block of this sheet.
    host.fileProblem(loadPath, kind() == SheetKind::Gloss
                                   ? QStringLiteral("Not a gloss results file: its row is not analysed.")
                                   : QStringLiteral("Not an opacity results file: its row is not analysed."));
    return false;
}

WriteBackResult AnalysisBook::writeBackTags(AnalysisHost& host)
{
    WriteBackResult result;
    if (!m_state.changed || !isAnalysisBook())
        return result;
    m_state.changed = false;
    m_state.modified = true;
    m_wb.beginUpdate();
    for (int q : batchRows()) {
        if (writeBackRow(q, host))
            ++result.written;
        else
            ++result.failed;
    }
    m_wb.endUpdate();
    return result;
}

} // namespace vela::sheets
