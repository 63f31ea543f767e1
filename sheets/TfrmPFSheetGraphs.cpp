// The analysis sheet window's double click (tags, comments, a batch row's file) and the three
// graph commands that feed the results chart.
#include "sheets/TfrmPFSheet.h"

#include "charts/TfrmResultsChart.h"
#include "platform/Dialogs.h"
#include "results/TfrmResultsIO.h"
#include "service/TPreferences.h"
#include "sheets/WindowResultsHost.h"
#include "translation/Translator.h"
#include "workbook/widget/TGxBookProxy.h"

namespace vela::sheets {
namespace {

// Turns double clicks and the graph buttons into results-chart slots. On the batches sheet a
// double click loads that row's results file; on the other sheets the core's sampleCellAt decides
// between editing a comment and changing a tag. The graph commands either load files as uploaded
// through the results host, or build each sample block as tagged with the core's taggedSet,
// putting batch row or block q into chart slot q - 1 for at most kChartSlots gloss slots. An
// opacity sheet shows one batch at a time. The chart status line tells which of the two views is
// on display, and every chart call is skipped while frmResultsChart is null.
constexpr int kChartSlots = 15;  // gloss slots of the results chart
// How many named blocks MultipleGraphClick asks for on a gloss sheet; only those numbered up to
// kChartSlots get a slot.
constexpr int kMultipleBlocks = 50;

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

void chartStatus(const char* text)
{
    if (frmResultsChart)
        frmResultsChart->setChartStatus(T(text));
}

const char* const kRaw = "Chart displays raw samples uploaded from instrument.";
const char* const kTagged = "Chart displays samples as tagged.";

} // namespace

bool TfrmPFSheet::doubleClickTagChange() const
{
    // With no preferences object, the operator is asked at each tag double click.
    return ::Preferences && ::Preferences->doubleClickTagChange();
}

// ---- double click ----

void TfrmPFSheet::PassFailGxDblClick(int row, int col)
{
    const int sheet = PassFailGx->Sheet();
    if (sheet == kBatchesSheet) {
        showSelectedRowFile();
        return;
    }
    // A cell with any other role ignores the double click.
    const SampleCell cell = m_core.sampleCellAt(sheet, row, col);
    if (cell.role == CellRole::Comment)
        enterComment(row, col);
    else if (cell.role == CellRole::Tag)
        enterTag(row, col);
}

void TfrmPFSheet::enterComment(int row, int col)
{
    // The sheet is marked changed before the input box, so the write-back runs even when the text
    // is left as it was.
    MarkChanged();
    const QString text = vela::TranslatedInputBox(QStringLiteral("Pass Fail Analysis Instruction"),
                                                  QStringLiteral("Enter comment"), m_core.commentAt(row, col));
    m_core.setComment(row, col, text);
}

void TfrmPFSheet::enterTag(int row, int col)
{
    MarkChanged();
    bool excluded = false;
    if (doubleClickTagChange()) {
        // With the preference set the tag toggles without a question: an included sample becomes
        // excluded and an excluded one becomes included again.
        excluded = m_core.isIncluded(m_core.tagAt(row, col));
    } else {
        excluded = vela::TranslatedMessageBox(
                       QStringLiteral("Do you want to exclude this sample from analysis? To view changes, "
                                      "refresh the Result Chart by pressing the Graphing buttons."),
                       QStringLiteral("Pass Fail Analysis Instruction"), platform::MB_YESNO)
                   == platform::IDYES;
    }
    m_core.setTag(row, col, excluded);
}

/// Loads the file of the selected batch row and shows it alone, as uploaded.
void TfrmPFSheet::showSelectedRowFile()
{
    QString reason;
    // A result of 0 means the selection is not one usable batch row; reason then holds the message
    // shown.
    const int row = m_core.selectedBatchRow(PassFailGx->Sheet(), PassFailGx->Selection(), &reason);
    if (row == 0) {
        vela::TranslatedMessageBox(reason, QStringLiteral("Analysis Sheet Error"), platform::MB_OK);
        return;
    }
    QString path = m_core.pathAt(row);
    results::ResultsFileImage gloss;
    results::OpacityFileImage opacity;
    // A file that fails to load, or a missing chart window, ends the command quietly.
    if (!m_host->loadResults(path, gloss, opacity) || !frmResultsChart)
        return;
    const bool pac = m_core.kind() == SheetKind::Opacity;
    frmResultsChart->ClearAllSlots();
    frmResultsChart->ShowResults(m_programDir, gloss.record, opacity.record, 0,
                                 pac ? opacity.record.angle() : gloss.record.angle(), int(m_core.kind()));
    chartStatus(kRaw);
}

// ---- sets as tagged ----

void TfrmPFSheet::showBlock(int firstCol, int slot)
{
    results::TfrmResultsIO& io = results::ensureResultsIO();
    // taggedSet builds the block that starts at firstCol from the records held by the results I/O
    // window; an invalid set draws nothing.
    const TaggedSet set = m_core.taggedSet(firstCol, io.resultsImage().record, io.opacityImage().record);
    if (!set.valid || !frmResultsChart)
        return;
    // The chart titles a series with the results path's base name: the block's file.
    io.setCurrentPath(set.baseName);
    const bool pac = m_core.kind() == SheetKind::Opacity;
    frmResultsChart->ShowResults(m_programDir, set.gloss, set.opacity, slot,
                                 pac ? set.opacity.angle() : set.gloss.angle(), int(m_core.kind()));
}

void TfrmPFSheet::SingleGraphClick()
{
    // Off the samples sheet, the button shows the selected batch row's file instead.
    if (PassFailGx->Sheet() != kSamplesSheet) {
        showSelectedRowFile();
        return;
    }
    // A result of 0 from singleGraphColumn draws nothing.
    const int first = m_core.singleGraphColumn(PassFailGx->Col());
    if (first == 0 || !frmResultsChart)
        return;
    frmResultsChart->ClearAllSlots();
    showBlock(first, 0);
    chartStatus(kTagged);
}

/// Slots 0 to 14 from batch rows 1 to 15: each row's file as uploaded, or an empty slot.
void TfrmPFSheet::drawFromBatchRows()
{
    if (!frmResultsChart || !m_core.isAnalysisBook())
        return;
    const bool pac = m_core.kind() == SheetKind::Opacity;
    // Batch row r goes to slot r - 1, so rows 1 to 15 fill slots 0 to 14; each slot is set back to
    // its normal style first.
    for (int row = 1; row <= kChartSlots; ++row) {
        const int slot = row - 1;
        frmResultsChart->SetNormalStyle(slot);
        QString path = m_core.pathAt(row);
        results::ResultsFileImage gloss;
        results::OpacityFileImage opacity;
        // A row without a path, or one whose file fails to load, gets an empty, untitled slot.
        if (m_core.holdsPath(row) && m_host->loadResults(path, gloss, opacity)) {
            frmResultsChart->ShowResults(m_programDir, gloss.record, opacity.record, slot,
                                         pac ? opacity.record.angle() : gloss.record.angle(), int(m_core.kind()));
            chartStatus(kRaw);
            if (pac)
                return;  // one opacity batch fills the reflectance display
        } else {
            frmResultsChart->ClearSlot(slot);
            frmResultsChart->SetSlotTitle(QString(), QString(), slot);
        }
    }
}

void TfrmPFSheet::MultipleGraphClick()
{
    if (!frmResultsChart)
        return;
    if (PassFailGx->Sheet() != kSamplesSheet) {
        // The batch rows are drawn with the batches sheet selected, and the sheet the operator was
        // on is selected again afterwards.
        const int active = PassFailGx->Sheet();
        PassFailGx->set_Sheet(kBatchesSheet);
        drawFromBatchRows();
        PassFailGx->set_Sheet(active);
        return;
    }
    frmResultsChart->ClearAllSlots();
    if (m_core.kind() == SheetKind::Opacity) {
        // The reflectance display holds one batch: the block of the active column, or the first.
        const QList<int> named = m_core.namedBlocks(kMaxBatchRows);
        int first = m_core.singleGraphColumn(PassFailGx->Col());
        // With no block under the active column, the first named block is shown instead; with none
        // at all, the chart stays empty.
        if (first == 0 && !named.isEmpty())
            first = m_core.geometry().first(named.first());
        if (first != 0)
            showBlock(first, 0);
    } else {
        // Block q goes to slot q - 1, and blocks past 15 are left out: a sheet with 20 named
        // blocks shows blocks 1 to 15.
        for (int q : m_core.namedBlocks(kMultipleBlocks))
            if (q <= kChartSlots)
                showBlock(m_core.geometry().first(q), q - 1);
    }
    chartStatus(kTagged);
}

void TfrmPFSheet::HighlightGraphClick()
{
    if (!frmResultsChart)
        return;
    if (PassFailGx->Sheet() == kSamplesSheet) {
        // Block q shows in slot q - 1.
        const int slot = m_core.geometry().blockOf(PassFailGx->Col()) - 1;
        // All blocks are redrawn before the highlight, so the highlighted slot holds current data.
        MultipleGraphClick();
        if (slot >= 0 && slot < kChartSlots && m_core.kind() == SheetKind::Gloss)
            frmResultsChart->HighlightSlot(slot);
        return;
    }
    QString reason;
    const int n = m_core.selectedBatchRow(PassFailGx->Sheet(), PassFailGx->Selection(), &reason);
    if (n == 0) {
        vela::TranslatedMessageBox(reason, QStringLiteral("Analysis Sheet Error"), platform::MB_OK);
        return;
    }
    drawFromBatchRows();
    QString path = m_core.pathAt(n);
    results::ResultsFileImage gloss;
    results::OpacityFileImage opacity;
    if (!m_host->loadResults(path, gloss, opacity))
        return;
    // The row's file replaces the whole chart when the row is past slot 14, when the chart's
    // current slot is below n - 1, or on an opacity sheet; otherwise slot n - 1 already holds that
    // file from drawFromBatchRows and is highlighted. For example, n = 3 with current slot 5
    // highlights slot 2.
    if (n > kChartSlots || frmResultsChart->currentSlot() < n - 1 || m_core.kind() == SheetKind::Opacity) {
        frmResultsChart->ClearAllSlots();
        frmResultsChart->ShowResults(m_programDir, gloss.record, opacity.record, 0,
                                     m_core.kind() == SheetKind::Opacity ? opacity.record.angle()
                                                                         : gloss.record.angle(),
                                     int(m_core.kind()));
        chartStatus(kRaw);
    } else {
        frmResultsChart->HighlightSlot(n - 1);
    }
}

} // namespace vela::sheets
