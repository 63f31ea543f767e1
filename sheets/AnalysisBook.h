#pragma once
// The analysis sheet's core, without widgets: one batch row per results file on the batches
// sheet and the file's samples in a block of the samples sheet, the pass count, tagging and
// comments, the compaction of emptied rows, the write-back of tags and recomputed statistics
// into the files, and the sets the results chart draws. The template's formulas compute; this
// core writes raw data into fixed cells and reads back what the formulas give. The analysis
// window and velactl both drive it.
#include "sheets/AnalysisHost.h"
#include "sheets/AnalysisLayout.h"
#include "sheets/LimitSet.h"

#include "results/ResultsFileImage.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace vela::workbook {
class Sheet;
class Workbook;
} // namespace vela::workbook

namespace vela::sheets {

/// @brief The words the sheets show and compare with: the tags of a sample and the status of
/// a passing or failing batch. A book made from a template keeps its own (in its word cells).
struct SheetWords {
    QString yes = QStringLiteral("Yes");
    QString no = QStringLiteral("No");
    QString pass = QStringLiteral("Pass");
    QString fail = QStringLiteral("Fail");
};

/// @brief The three sheet names, in the language of the session.
struct SheetNames {
    QString samples = QStringLiteral("Results Samples data");
    QString batches = QStringLiteral("Results Batches");
    QString stats = QStringLiteral("Batches Stats");
};

/// @brief What counting the batch rows found.
struct PassCount {
    int passes = 0;   ///< status cells equal to the pass word
    int filled = 0;   ///< batch rows with a status
    int percent = 0;  ///< passes * 100 / filled (integer division), 0 when nothing is filled
};

enum class AddStatus {
    Added,          ///< the row was written (and its block when the file holds samples)
    AlreadyListed,  ///< the file's path is in column L already: nothing written
    SheetFull,      ///< A1..A99 all hold text
    NotAnalysis,    ///< the workbook lacks the three sheets of an analysis book
    WrongKind,      ///< a gloss file for an opacity sheet or the other way round
};

struct AddOutcome {
    AddStatus status = AddStatus::Added;
    int row = 0;  ///< the batch row written, or the one that lists the file already
};

/// @brief The sample cell a double click on the samples sheet falls on.
enum class CellRole { None, Tag, Comment };
struct SampleCell {
    CellRole role = CellRole::None;
    int block = 0;       ///< 1-based block (= batch row)
    int sample = -1;     ///< 0-based sample of the block
    bool white = false;  ///< opacity: the white reading's tag
};

/// @brief Result of a write-back.
struct WriteBackResult {
    int written = 0;  ///< files saved
    int failed = 0;   ///< rows whose file could not be loaded or saved (they keep their values)
};

/// @brief A set rebuilt from a block's untagged samples, for the chart.
struct TaggedSet {
    bool valid = false;
    QString baseName;              ///< the block's file base name (row 1)
    results::ResultsRecord gloss;  ///< gloss: the untagged samples, the block's angle text
    results::OpacityRecord opacity;
};

/// @brief The texts a limit set writes beside its figures on the batches sheet.
struct LimitLabels {
    QString limitSet = QStringLiteral("Limit set");
    QString warnBelow = QStringLiteral("Warn below");
    QString warnAbove = QStringLiteral("or above");
    QString target = QStringLiteral("Target");
    QString warning = QStringLiteral("Warning");
    QString warn = QStringLiteral("Warn");
};

/// @brief The window state the Parts of the analysis sheet keep beside the workbook.
struct SheetState {
    SheetKind kind = SheetKind::Gloss;
    bool changed = false;   ///< a cell edit, tag or comment since the last write-back
    bool modified = false;  ///< rows added or written back since the last save or open
    bool hasFile = false;   ///< saved or opened (a new sheet has none)
    QString path;           ///< the workbook file last opened or saved
};

/// @brief The analysis core over one engine workbook (not owned).
class AnalysisBook {
public:
    explicit AnalysisBook(workbook::Workbook& wb);

    [[nodiscard]] workbook::Workbook& book() const { return m_wb; }
    [[nodiscard]] SheetState& state() { return m_state; }
    [[nodiscard]] const SheetState& state() const { return m_state; }
    [[nodiscard]] SheetKind kind() const { return m_state.kind; }
    [[nodiscard]] const BlockGeometry& geometry() const { return blockGeometry(m_state.kind); }
    [[nodiscard]] const ColumnTable& columns() const { return m_columns; }
    [[nodiscard]] bool isAnalysisBook() const;

    // ---- words, names, the kind a book records ----
    /// Width (in characters) that fits a column's texts. The window hands in the engine's
    /// font measuring; without one the width is estimated from the texts' lengths, so the
    /// core runs without a GUI (velactl).
    using ColumnFitter = std::function<double(const workbook::Sheet&, int col)>;
    void setColumnFitter(ColumnFitter fit) { m_fit = std::move(fit); }

    /// The session's words: used where a book has no word cells.
    void setSessionWords(const SheetWords& w) { m_sessionWords = w; }
    [[nodiscard]] SheetWords words() const;
    /// The kind the book's kind cell records, or fallback when it has none.
    [[nodiscard]] SheetKind recordedKind(SheetKind fallback) const;
    /// A template was just loaded: its texts (labels and word cells) pass through translate,
    /// the kind is recorded, and the state becomes that of a new sheet.
    void prepareNewSheet(SheetKind kind, const std::function<QString(const QString&)>& translate);
    void nameSheets(const SheetNames& names);

    // ---- batch rows ----
    [[nodiscard]] int freeBatchRow() const;                  ///< 0 when A1..A99 are full
    [[nodiscard]] bool holdsPath(int row) const;            ///< column L names a results file
    [[nodiscard]] QString pathAt(int row) const;
    [[nodiscard]] int rowOfPath(const QString& path) const; ///< 0 when not listed
    [[nodiscard]] QList<int> batchRows() const;              ///< rows 1..100 naming a file
    AddOutcome addGlossRow(const results::ResultsFileImage& image, const QString& path);
    AddOutcome addOpacityRow(const results::OpacityFileImage& image, const QString& path);
    /// A loaded results file (its kind word decides) as "Add Saved Results" adds it: the row,
    /// its block, the optional columns, and for a gloss file the pass count.
    AddOutcome addResultsFile(const results::ResultsFileImage& gloss,
                              const results::OpacityFileImage& opacity, const QString& path);
    /// Columns N and O of sheets 2 and 3 fitted when the file shows its extra values, hidden
    /// when not; an opacity file also hides column I of the batches sheet.
    void adjustOptionalColumns(const results::ResultsTrailer& trailer, bool opacity);
    /// Counts the batch rows that pass; moves the stats sheet's active cell to D12.
    PassCount countPassRows();
    /// The batch row an operator selected: only on the batches sheet, by the reference text
    /// of the selection. 0 with *reason set ("Select results from Results Batch sheet." or
    /// "Select valid results line.") when there is none.
    [[nodiscard]] int selectedBatchRow(int activeSheet, const QString& selection, QString* reason) const;

    // ---- tags and comments ----
    [[nodiscard]] SampleCell sampleCellAt(int sheet, int row, int col) const;
    [[nodiscard]] QString tagAt(int row, int col) const;
    [[nodiscard]] bool isIncluded(const QString& tag) const;  ///< the "No" word, any case
    void setTag(int row, int col, bool excluded);
    void setComment(int row, int col, const QString& text);
    [[nodiscard]] QString commentAt(int row, int col) const;

    // ---- limit sets ----
    /// Writes the set's limits into the limit cells (the status formulas follow), its name,
    /// target and warning band beside them, and a warning column whose cells show the warn
    /// word for a passing batch within the band. The pass count is not touched. A set for
    /// the other kind of sheet is refused with its reason and nothing is written.
    LimitProblem applyLimitSet(const LimitSet& set, const LimitLabels& labels = {});
    /// The name of the limit set applied last, empty when none was.
    [[nodiscard]] QString appliedLimitSet() const;
    /// Batch rows that pass but lie within the warning band.
    [[nodiscard]] QList<int> warnedRows() const;
    /// The warning cell of a batch row (empty, or the warn word).
    [[nodiscard]] QString warningAt(int row) const;

    /// @brief A batch row's mean (gloss) or opacity, for the control chart and the report.
    struct BatchValue {
        int row = 0;
        QString name;  ///< the file's base name
        double value = 0;
    };
    /// The batch rows whose mean (opacity) is a number, in row order.
    [[nodiscard]] QList<BatchValue> batchValues() const;

    // ---- outlier suggestions (gloss blocks) ----
    /// Samples (0-based, as in the block) of block q that the outlier test suggests among the
    /// included ones; tagged samples are not judged.
    [[nodiscard]] QList<int> outliersOf(int q) const;
    /// Judges every block, shades the suggested samples' value and tag cells (the shading of
    /// an earlier suggestion goes) and keeps the suggestion; returns how many were suggested.
    int suggestOutliers();
    [[nodiscard]] const QMap<int, QList<int>>& suggestedOutliers() const { return m_suggested; }
    /// Tags the kept suggestion as excluded (the operator confirmed) and clears the shading;
    /// returns how many samples were tagged.
    int tagSuggestedOutliers();
    void clearOutlierShading();
    /// Forgets the suggestion without touching cells (the book was replaced by another).
    void forgetOutliers() { m_suggested.clear(); }

    // ---- re-analysis ----
    /// Deletes emptied batch rows and their blocks so the rows below move up; returns how many.
    int compact();
    /// Carries tags and comments into the files and the recomputed statistics into the files
    /// and the batch rows; only when the changed flag is set.
    WriteBackResult writeBackTags(AnalysisHost& host);

    // ---- sets for the chart ----
    /// The first column of the block a column of the samples sheet belongs to, by the single
    /// graph's rule (gloss: from the values or tag column; opacity: from its first five); 0
    /// when the column is none of them.
    [[nodiscard]] int singleGraphColumn(int col) const;
    /// The untagged samples of the block that starts at firstCol. base supplies the record's
    /// other fields (the results service's image, as the chart expects).
    [[nodiscard]] TaggedSet taggedSet(int firstCol, const results::ResultsRecord& base,
                                      const results::OpacityRecord& opacityBase) const;
    /// Blocks (1-based) whose file name cell holds a name, among the first maxBlocks.
    [[nodiscard]] QList<int> namedBlocks(int maxBlocks) const;

private:
    [[nodiscard]] workbook::Sheet* sheet(int number) const;
    [[nodiscard]] QString textAt(int sheetNumber, int row, int col) const;
    /// The texts of a batch row that both kinds of record carry.
    struct RowTexts {
        QString date, angle, instrument;
    };
    AddOutcome writeRow(const QString& path, const RowTexts& texts, const results::ResultsTrailer& trailer,
                        const std::function<void(workbook::Sheet&, int row)>& figures);
    AddOutcome prepareRow(const QString& path);
    void restoreRowPattern(int row);
    void writeGlossBlock(int q, const results::ResultsRecord& record, const QString& baseName);
    void writeOpacityBlock(int q, const results::OpacityRecord& record, const QString& baseName);
    void preparePasteBlock(workbook::Sheet& s, int q, int rowsNeeded);
    void finishBlock(workbook::Sheet& s, int q);
    bool writeBackRow(int q, AnalysisHost& host);
    bool readNumber(int row, int col, float& into) const;
    void readGlossBlock(int q, results::ResultsRecord& record, bool& readStats) const;
    void readOpacityBlock(int q, results::OpacityRecord& record, bool& readResults) const;
    void deleteBatchRow(int row);

    workbook::Workbook& m_wb;
    ColumnTable m_columns;
    SheetWords m_sessionWords;
    SheetState m_state;
    ColumnFitter m_fit;
    QMap<int, QList<int>> m_suggested;  ///< block -> suggested samples
};

} // namespace vela::sheets
