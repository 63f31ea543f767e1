#pragma once
// The analysis sheet window: one batch row per results file and the file's samples in a
// block, statistics and pass/fail computed by the template's formulas, tags and comments the
// operator enters by double click, Re-Analyse writing them back into the files, and the graph
// buttons that feed the results chart. The window binds its controls to the analysis core
// (sheets/AnalysisBook) and asks the operator; the core does the work.
#include "report/QcReport.h"
#include "sheets/AnalysisBook.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace vela::workbook {
class TGxBookProxy;
}

namespace vela::sheets {

class WindowResultsHost;

/// @brief `frmPFSheet`: the analysis sheet window.
class TfrmPFSheet : public QMainWindow {
    Q_OBJECT
public:
    TfrmPFSheet();
    /// Runs the write-back and writes the window's placement ("Panel Analysis Sheet").
    ~TfrmPFSheet() override;

    // ---- entry points of the other windows ----
    /// Shows the window; with add set, adds the file's batch row and sample block.
    void ShowAnalysisSheet(const QString& programDirectory, const results::ResultsFileImage& image,
                           int add, const QString& path);
    void ShowOpacityAnalysisSheet(const QString& programDirectory, const results::OpacityFileImage& image,
                                  int add, const QString& path);
    /// An upload saved a file: the sheet is shown, a new sheet of the file's kind is started
    /// when the sheet is of the other kind, and the file's row is added (an opacity batch also
    /// marks the sheet changed, for the write-back that follows).
    void AddUploadedGloss(const QString& programDirectory, const results::ResultsFileImage& image,
                          const QString& path);
    void AddUploadedOpacity(const QString& programDirectory, const results::OpacityFileImage& image,
                            const QString& path);
    /// "Add Saved Results to Analysis Sheet": the open dialog, then a row per file.
    void AddSavedResults();
    /// "Load Saved Results": a new gloss sheet, then AddSavedResults.
    void LoadSavedResults();
    /// New sheet from the template of the kind; false when the save question's save failed or
    /// the template could not be read (the sheet then keeps what it had).
    bool NewSheet(SheetKind kind);
    /// The new sheet without the save question.
    bool StartNewSheet(SheetKind kind);
    /// Counts the passing batch rows and shows the figures in the status line.
    PassCount CountPassRows();
    /// Carries tags, comments and statistics into the files (when something changed).
    void WriteBackTags();
    void ReAnalyse();
    /// Writes back, then asks whether to save a modified sheet; false when a save failed.
    bool AskToSaveChanges();
    bool SaveSheet(bool askForName);
    bool OpenSheet(const QString& path = {});
    void SetZoom(int percent);
    void MarkChanged() { m_core.state().changed = true; }
    void setProgramDirectory(const QString& dir) { m_programDir = dir; }

    // ---- handlers ----
    void PassFailGxDblClick(int row, int col);
    void SingleGraphClick();
    void MultipleGraphClick();
    void HighlightGraphClick();
    void PageSetupClick();
    void PrintPreviewClick();
    void PrintClick();
    void FindClick();
    void ExitClick();

    // ---- limit sets, outliers, control chart, QC report ----
    void LimitSetsClick();
    /// Applies the named limit set of the lab's file; false (reason shown) when it cannot.
    bool ApplyLimitSet(const QString& name);
    void refreshLimitChooser();
    /// Shades the suggested outliers; returns how many.
    int SuggestOutliersClick();
    /// Tags the suggested outliers after the operator agrees; returns how many were tagged.
    int TagOutliersClick();
    void ControlChartClick();
    /// Asks for the header and a file name, then writes the report.
    void QcReportClick();
    /// Writes the sheet's report to path; false (reason shown) when it cannot.
    bool WriteQcReport(const QString& path, const report::ReportHeader& header);
    [[nodiscard]] QComboBox* limitChooser() const { return cbLimitSet; }

    // ---- for the program, tests and the demo ----
    [[nodiscard]] AnalysisBook& core() { return m_core; }
    [[nodiscard]] SheetKind sheetKind() const { return m_core.kind(); }
    [[nodiscard]] workbook::TGxBookProxy* component() const { return PassFailGx; }
    [[nodiscard]] const QString& programDirectory() const { return m_programDir; }
    [[nodiscard]] QString passStatus() const;
    [[nodiscard]] bool graphButtonsShown() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildQcCommands(QMenu* analysis);
    void addMenuAction(QMenu* menu, const char* name, const char* caption, void (TfrmPFSheet::*handler)());
    void showWindow(const QString& programDirectory);
    void showWithRow(const QString& programDirectory, bool add, const QString& path,
                     const results::ResultsTrailer& trailer, bool opacity,
                     const std::function<AddOutcome()>& writeRow);
    void showGraphButtons();
    void nameSheets();
    void setCaptionForFile(const QString& resultsFile = {});
    void reportAdd(const AddOutcome& outcome, const QString& path);
    /// incomplete: the file was short (read over a new record), which the caption tells.
    void addFile(const QString& path, bool incomplete);
    bool readTemplate(SheetKind kind, bool report = true);
    /// Loads the gloss template when the window holds no analysis book yet (the chart stays).
    bool ensureSheet(bool report);
    [[nodiscard]] bool doubleClickTagChange() const;
    void enterTag(int row, int col);
    void enterComment(int row, int col);
    void showSelectedRowFile();
    void showBlock(int firstCol, int slot);
    void drawFromBatchRows();
    void preparePrint();
    [[nodiscard]] QString templatesFolder() const;
    [[nodiscard]] SheetWords sessionWords() const;

    workbook::TGxBookProxy* PassFailGx = nullptr;
    AnalysisBook m_core;
    std::unique_ptr<WindowResultsHost> m_host;
    QString m_programDir;
    QToolBar* m_graphBar = nullptr;
    QLabel* lbPassRate = nullptr;
    QComboBox* cbLimitSet = nullptr;
    QList<QAction*> m_zoomItems;
};

} // namespace vela::sheets

/// The one analysis sheet window of the program (null until created).
extern vela::sheets::TfrmPFSheet* frmPFSheet;
