// The analysis sheet window's files and commands: new sheets from the templates, the save
// question, open, save, zoom, find, page set-up, preview and print, write-back, Re-Analyse.
#include "sheets/TfrmPFSheet.h"

#include "charts/TfrmResultsChart.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"
#include "sheets/WindowResultsHost.h"
#include "translation/Translator.h"
#include "workbook/engine/FileType.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace vela::sheets {
namespace {

// Runs the sheet's file commands: new sheets from a template workbook, the save question, open and
// save through the workbook widget, zoom, find, page set-up, preview, print, write-back and
// Re-Analyse. A template or opened file is first read into a separate Workbook, and only handed to
// the widget with TakeContents once it reads and has at least kSheetsNeeded sheets, so a failure
// leaves the current sheet untouched. New, open and save update the core's SheetState (hasFile,
// path, modified, changed). AskToSaveChanges reads that state before any sheet is replaced, and
// runs WriteBackTags first so tags reach the results files whatever the answer.
QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

void showError(const QString& text)
{
    platform::dialogs().messageBox(text, T("Analysis Sheet Error"), platform::MB_OK);
}

/// Open and save dialogs start in the operator's folder of analysis workbooks; afterwards the
/// program directory is the current one again.
class TemplatesFolder {
public:
    // Creates the folder when absent and makes it the process's current directory; the destructor
    // restores the directory it was given, so a scope-bound instance brackets each file dialog
    // even on an early return.
    TemplatesFolder(const QString& folder, const QString& programDirectory) : m_back(programDirectory)
    {
        QDir().mkpath(folder);  // a fresh installation has none
        QDir::setCurrent(folder);
    }
    ~TemplatesFolder() { QDir::setCurrent(m_back); }
    TemplatesFolder(const TemplatesFolder&) = delete;
    TemplatesFolder& operator=(const TemplatesFolder&) = delete;

private:
    QString m_back;
};

} // namespace

QString TfrmPFSheet::templatesFolder() const
{
    // An empty program directory falls back to the platform's program directory, the same rule
    // readTemplate uses for the template path.
    return platform::joinPath(m_programDir.isEmpty() ? platform::programDirectory() : m_programDir,
                              kTemplatesFolder);
}

// ---- new sheets ----

bool TfrmPFSheet::readTemplate(SheetKind kind, bool report)
{
    const QString dir = m_programDir.isEmpty() ? platform::programDirectory() : m_programDir;
    const QString path = platform::joinPath(dir, templateName(kind));
    workbook::Workbook read;
    QString error;
    // FileType::None means the file could not be read at all; error then carries the reason shown
    // to the operator.
    if (workbook::WorkbookFile::read(read, path, &error) == workbook::FileType::None) {
        if (report)
            showError(T("The analysis template cannot be read; the sheet stays as it was.") + QLatin1Char('\n') + error);
        return false;
    }
    // The check runs before the widget is touched, so the batches, statistics and samples sheets
    // that the window addresses by number always exist afterwards.
    if (read.sheetCount() < kSheetsNeeded) {
        if (report)
            showError(T("This workbook is not an analysis sheet: it has fewer than 3 sheets.") + QLatin1Char('\n') + path);
        return false;
    }
    PassFailGx->set_FileName(path);
    PassFailGx->set_Title(QFileInfo(path).fileName());
    // The stored outlier suggestions refer to the contents just replaced, so they are dropped
    // right after.
    PassFailGx->TakeContents(read, path);
    m_core.forgetOutliers();
    return true;
}

bool TfrmPFSheet::StartNewSheet(SheetKind kind)
{
    // The chart is emptied even when the template then fails to read.
    if (frmResultsChart)
        frmResultsChart->ClearAllSlots();
    if (!readTemplate(kind))
        return false;
    m_core.prepareNewSheet(kind, [](const QString& text) { return vela::TranslateText(text); });
    nameSheets();
    setWindowTitle(T("Analysis Sheet"));
    // Redraws the chart from the new sheet's batch rows, so each slot whose row holds no file is
    // cleared.
    drawFromBatchRows();
    SetZoom(100);
    CountPassRows();
    refreshLimitChooser();
    return true;
}

bool TfrmPFSheet::NewSheet(SheetKind kind)
{
    if (frmResultsChart)
        frmResultsChart->ClearAllSlots();
    // A failed save stops here with false and no template is read; answering No to the question
    // still starts the new sheet.
    return AskToSaveChanges() && StartNewSheet(kind);
}

bool TfrmPFSheet::AskToSaveChanges()
{
    WriteBackTags();
    const SheetState& st = m_core.state();
    // With no sheet file yet, or nothing modified or changed, there is nothing to ask and the
    // caller may go on.
    if (!st.hasFile || !(st.modified || st.changed))
        return true;
    const int answer = vela::TranslatedMessageBox(
        QStringLiteral("Do you wish to save batch sheet changes? If do not save batch sheet this may not "
                       "reflect changes you have made to individual result files uploaded from instrument."),
        QStringLiteral("Analysis Sheet Instruction"), platform::MB_YESNO);
    // Any answer but Yes continues without saving; Yes continues only if the save succeeds.
    return answer != platform::IDYES || SaveSheet(false);
}

// ---- open and save ----

bool TfrmPFSheet::SaveSheet(bool askForName)
{
    // While the dialog is open the current directory is the templates folder; on leaving scope it
    // returns to the program directory, or to the directory that was current when none is set.
    const TemplatesFolder folder(templatesFolder(), m_programDir.isEmpty() ? QDir::currentPath() : m_programDir);
    SheetState& st = m_core.state();
    // askForName drops the stored path so the save dialog always opens, as Save As.
    QString path = askForName ? QString() : st.path;
    int type = workbook::TGxBookProxy::kFileTypeVts;
    PassFailGx->SaveWindowInfo();
    if (path.isEmpty()) {
        PassFailGx->SaveFileDlg(T("Save Analysis Sheet"), path, type);
        // A type of 0 or an empty path from the dialog ends the save with false.
        if (type == 0 || path.isEmpty())
            return false;
    } else {
        // A known path keeps the format derived from the path itself.
        type = int(workbook::fileTypeForPath(path));
    }
    PassFailGx->set_FileName(path);
    PassFailGx->set_Title(path);
    if (!PassFailGx->Write(path, type)) {
        showError(T("The analysis sheet cannot be saved.") + QLatin1Char('\n') + PassFailGx->LastError());
        return false;
    }
    // A copy in another format (a spreadsheet or text export) leaves the sheet's own file as it was.
    if (type != int(workbook::FileType::VtsCurrent) && type != int(workbook::FileType::Vts))
        return true;
    // Only a save in the sheet's own format clears modified and records the path, so a later plain
    // Save writes that same file; changed is left set for the write-back.
    st.modified = false;
    st.hasFile = true;
    st.path = path;
    setCaptionForFile();
    nameSheets();
    return true;
}

bool TfrmPFSheet::OpenSheet(const QString& given)
{
    if (!AskToSaveChanges())
        return false;
    const TemplatesFolder folder(templatesFolder(), m_programDir.isEmpty() ? QDir::currentPath() : m_programDir);
    QString path = given;
    if (path.isEmpty()) {
        PassFailGx->OpenFileDlg(T("Load Analysis Sheet"), PassFailGx->hWnd(), path);
        if (path.isEmpty())
            return false;
    }
    // An absolute path stays valid after the guard puts the previous current directory back.
    path = QFileInfo(path).absoluteFilePath();
    workbook::Workbook read;
    QString error;
    if (workbook::WorkbookFile::read(read, path, &error) == workbook::FileType::None) {
        showError(T("The analysis sheet cannot be opened.") + QLatin1Char('\n') + error);
        return false;
    }
    if (read.sheetCount() < kSheetsNeeded) {
        showError(T("This workbook is not an analysis sheet: it has fewer than 3 sheets.") + QLatin1Char('\n') + path);
        return false;
    }
    PassFailGx->set_FileName(path);
    PassFailGx->set_Title(path);
    PassFailGx->TakeContents(read, path);
    m_core.forgetOutliers();
    // The kind follows the book where it records one, so its blocks are read as they were made.
    SheetState& st = m_core.state();
    st.kind = m_core.recordedKind(st.kind);
    // A freshly opened sheet has nothing to write back and nothing to save.
    st.modified = st.changed = false;
    st.hasFile = true;
    st.path = path;
    // SetZoom is not called for an opened book, so no zoom item stays checked for a scale the book
    // may not have.
    for (QAction* a : m_zoomItems)
        a->setChecked(false);
    setCaptionForFile();
    nameSheets();
    CountPassRows();
    refreshLimitChooser();
    return true;
}

// ---- view and print ----

void TfrmPFSheet::SetZoom(int percent)
{
    // set_ViewScale acts on the selected sheet, so each analysis sheet is selected in turn and the
    // sheet that was active is selected again afterwards.
    const int active = PassFailGx->Sheet();
    if (PassFailGx->NumSheets() >= kSheetsNeeded)
        for (int sheet : {kBatchesSheet, kStatsSheet, kSamplesSheet}) {
            PassFailGx->set_Sheet(sheet);
            PassFailGx->set_ViewScale(percent);
        }
    PassFailGx->set_Sheet(active);
    for (QAction* a : m_zoomItems)
        a->setChecked(a->objectName() == QStringLiteral("N%1").arg(percent) + QLatin1Char('1'));
}

void TfrmPFSheet::FindClick()
{
    PassFailGx->FindDlg();
}

void TfrmPFSheet::preparePrint()
{
    const int sheet = PassFailGx->Sheet();
    // Sheet() counts from 1 while the book's sheets are indexed from 0.
    const workbook::Sheet* s = m_core.book().sheet(sheet - 1);
    // A print area already set is kept; otherwise the statistics sheet prints A1:E15 and the other
    // sheets A1:L50.
    if (s && !s->printSetup().printArea)
        PassFailGx->set_PrintArea(sheet == kStatsSheet ? QStringLiteral("$A$1:$E$15") : QStringLiteral("$A$1:$L$50"));
    PassFailGx->set_PrintLandscape(true);
}

void TfrmPFSheet::PageSetupClick()
{
    preparePrint();
    PassFailGx->FilePageSetupDlg();
}

void TfrmPFSheet::PrintPreviewClick()
{
    preparePrint();
    PassFailGx->FilePrintPreview();
}

void TfrmPFSheet::PrintClick()
{
    preparePrint();
    PassFailGx->FilePrint(true);
}

// ---- write-back and Re-Analyse ----

void TfrmPFSheet::WriteBackTags()
{
    // When nothing changed, no results file is touched.
    if (!m_core.state().changed)
        return;
    // Repaint is off while the core rewrites cells, and back on once it is done.
    PassFailGx->set_Repaint(false);
    m_core.writeBackTags(*m_host);
    PassFailGx->set_Repaint(true);
}

void TfrmPFSheet::ReAnalyse()
{
    const platform::WaitCursor busy;
    PassFailGx->set_Repaint(false);
    // The sheet is compacted first, so the write-back and the count that follow both work on the
    // compacted rows.
    m_core.compact();
    PassFailGx->set_Repaint(true);
    WriteBackTags();
    // The write-back changed the figures the status formulas compare: count again.
    CountPassRows();
}

} // namespace vela::sheets
