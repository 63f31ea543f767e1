// Reading and writing workbooks, the file dialogs, printing, print preview and page set-up.
#include "TGxBookProxy.h"

#include "GxGridView.h"
#include "GxPageSetupDialog.h"
#include "GxPrintRenderer.h"
#include "GxSheetModel.h"
#include "platform/Dialogs.h"
#include "workbook/engine/FileType.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vela::workbook {
namespace {

QStringList workbookFilters()
{
    return {QStringLiteral("Workbook (*.vts)"), QStringLiteral("Excel Workbook (*.xlsx *.xls)"),
            QStringLiteral("Tab Delimited Text (*.txt)"),
            QStringLiteral("Comma Separated Text (*.csv)"), QStringLiteral("HTML (*.htm *.html)"),
            QStringLiteral("All Files (*)")};
}

QList<int> zeroBased(const QList<int>& numbers)
{
    QList<int> out;
    out.reserve(numbers.size());
    for (int n : numbers)
        out.append(n - 1);
    return out;
}

// What the sheet says about its pages: print titles repeat on every page; manual page breaks
// start new pages. Frozen panes are a screen matter and print once, where their rows stand.
void sheetPagination(GxPrintRenderer& renderer, const Sheet& sheet)
{
    const auto& p = sheet.printSetup();
    if (p.titleRow1 > 0)
        renderer.setTitleRows(p.titleRow1 - 1, p.titleRow2 - 1);
    renderer.setPageBreaks(zeroBased(p.rowBreaks), zeroBased(p.colBreaks));
}

} // namespace

// Reads into a separate, empty Workbook, so a failed read leaves the shown book, its file name and
// its modified state untouched. fileType receives the detected type even on failure, where it is
// the FileType::None value.
bool TGxBookProxy::Read(const QString& path, int& fileType)
{
    QString error;
    Workbook read;
    const FileType type = WorkbookFile::read(read, path, &error);
    fileType = static_cast<int>(type);
    if (type == FileType::None) {
        m_lastError = error;
        m_lastErrorCode = kErrFailed;
        return false;
    }
    // Only a successful read replaces the shown contents.
    TakeContents(read, path);
    return true;
}

// Moves the contents of other into the shown book. m_loading is raised only while takeContents
// runs. The error state is then reset, the file name recorded and both modified flags cleared
// after the take, so the loaded book starts unmodified whatever the take did to them.
void TGxBookProxy::TakeContents(Workbook& other, const QString& fileName)
{
    m_loading = true;
    m_book->takeContents(other);
    m_loading = false;
    m_lastError.clear();
    m_lastErrorCode = 0;
    m_fileName = fileName;
    m_modified = false;
    m_book->setModified(false);
    showActiveSheet();
}

// Saves the shown book as the given type. On failure the error is recorded and the modified flags
// stay as they were. On success both flags are cleared. m_fileName is not changed here.
bool TGxBookProxy::Write(const QString& path, int fileType)
{
    QString error;
    if (!WorkbookFile::write(*m_book, path, static_cast<FileType>(fileType), &error)) {
        m_lastError = error;
        m_lastErrorCode = kErrFailed;
        return false;
    }
    m_lastError.clear();
    m_lastErrorCode = 0;
    m_modified = false;
    m_book->setModified(false);
    return true;
}

void TGxBookProxy::OpenFileDlg(const QString& title, QWidget* owner, QString& path)
{
    platform::FileDialogRequest request;
    request.caption = title;
    request.directory = QDir::currentPath();
    request.filters = workbookFilters();
    // The dialogs seam keeps the program's own parent window; the owner is not swapped in, so
    // a control that goes away can never leave the seam pointing at a deleted window.
    Q_UNUSED(owner);
    // path receives whatever the dialogs seam returns.
    path = platform::openFile(request);
}

// Offers the save dialog prefilled with path. A cancelled dialog (empty result) sets fileType to 0
// and leaves path as it was.
void TGxBookProxy::SaveFileDlg(const QString& title, QString& path, int& fileType)
{
    platform::FileDialogRequest request;
    request.caption = title;
    request.directory = QDir::currentPath();
    request.fileName = path;
    request.filters = workbookFilters();
    // A name typed without an extension gets ".vts".
    request.defaultSuffix = QStringLiteral("vts");
    const QString chosen = platform::dialogs().saveFile(request);
    if (chosen.isEmpty()) {
        fileType = 0;
        return;
    }
    path = chosen;
    // The type follows the chosen path through fileTypeForPath. A path it cannot place, so it
    // yields None, is saved in the current native format.
    const FileType type = fileTypeForPath(chosen);
    fileType = static_cast<int>(type == FileType::None ? FileType::VtsCurrent : type);
}

void TGxBookProxy::SaveWindowInfo()
{
    storeView();
    storeWindowInfo();
}

// ---- printing ----

QPrinter* TGxBookProxy::printer()
{
    // Created on first use and kept for the proxy's lifetime. Printing, the preview, the
    // page-count query and the page set-up dialog all work on the same printer and its settings.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

// Returns the cells to print, 1-based. A valid print area wins. Otherwise the used range is
// widened to the anchor cells of every drawing object. For example, used B2:D10 with an object
// anchored from F3 to H8 gives B2:H10.
Range TGxBookProxy::printRange() const
{
    const auto* s = activeSheet();
    if (!s)
        return {};
    if (s->printSetup().printArea && s->printSetup().printArea->isValid())
        return *s->printSetup().printArea;
    // Without a print area the cells in use and the drawing objects are printed.
    Range used = s->usedRange();
    for (const DrawingObject& o : s->objects().all())
        used = used.united(Range(o.from.cell.row, o.from.cell.col, o.to.cell.row, o.to.cell.col));
    // An empty sheet with no objects still prints one page: A1.
    return used.isValid() ? used : Range(1, 1, 1, 1);
}

QString TGxBookProxy::PrintArea() const
{
    const auto* s = activeSheet();
    return s && s->printSetup().printArea ? rangeName(*s->printSetup().printArea, true) : QString();
}

// An empty or unparseable reference clears the print area instead of failing.
void TGxBookProxy::set_PrintArea(const QString& reference)
{
    auto* s = activeSheet();
    if (!s)
        return;
    const Range r = parseRangeName(reference.trimmed());
    s->setPrintArea(r.isValid() ? std::optional<Range>(r) : std::nullopt);
}

bool TGxBookProxy::PrintLandscape() const
{
    return activeSheet() && activeSheet()->printSetup().landscape;
}

void TGxBookProxy::set_PrintLandscape(bool landscape)
{
    if (auto* s = activeSheet())
        s->setLandscape(landscape);
}

// Margins and the rest stay in the proxy for every sheet. Orientation and grid lines are stored on
// the active sheet only.
void TGxBookProxy::set_PageSetup(const GxPageSetup& setup)
{
    m_pageSetup = setup;
    if (auto* s = activeSheet()) {
        PrintSetup p = s->printSetup();
        p.landscape = setup.landscape;
        p.gridLines = setup.gridLines;
        s->setPrintSetup(p);
    }
}

void TGxBookProxy::preparePrinter(QPrinter& printer) const
{
    const bool landscape = PrintLandscape();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(m_pageSetup.marginsMm, QPageLayout::Millimeter);
    // With no title set, the job is named after the active sheet.
    printer.setDocName(m_title.isEmpty() ? SheetName(Sheet()) : m_title);
}

// Returns false with no active sheet. Otherwise the printer, the range, the page set-up and the
// pagination are prepared, and the renderer's result is returned.
bool TGxBookProxy::PrintTo(QPrinter& printer)
{
    const auto* s = activeSheet();
    if (!s)
        return false;
    preparePrinter(printer);
    const Range r = printRange();
    // A model of its own covers the whole print range, whatever extent the grid shows.
    GxSheetModel model(m_book.get());
    model.showSheet(m_book->activeSheet(), r.row2, r.col2);
    GxPageSetup setup = m_pageSetup;
    setup.landscape = s->printSetup().landscape;
    setup.gridLines = s->printSetup().gridLines;
    // The renderer works 0-based with x as column. B2:H10 (rows 2 to 10, columns 2 to 8) becomes
    // the rectangle from (1,1) to (7,9). The width and height callbacks add 1 back and measure at
    // zoom 1.0.
    GxPrintRenderer renderer(
        model, QRect(QPoint(r.col1 - 1, r.row1 - 1), QPoint(r.col2 - 1, r.row2 - 1)),
        [this](int c) { return columnPixels(c + 1, 1.0); },
        [this](int row) { return rowPixels(row + 1, 1.0); }, setup);
    renderer.setTitles(s->name(), m_title);
    // Drawing objects are painted per page on top of the cells, given the page's first 0-based
    // column and row.
    renderer.setOverlay([this](QPainter& painter, int column, int row, const QSizeF& cells) {
        paintObjectsOnPage(painter, column, row, cells);
    });
    sheetPagination(renderer, *s);
    return renderer.print(printer);
}

// Lays the pages out exactly as PrintTo does, on the shared printer's page rectangle and
// resolution, and counts them without printing. Changes to PrintTo's range or pagination must be
// matched here, or the count will differ from the pages printed.
int TGxBookProxy::PrintPageCount()
{
    const auto* s = activeSheet();
    if (!s)
        return 0;
    QPrinter& p = *printer();
    preparePrinter(p);
    const Range r = printRange();
    GxSheetModel model(m_book.get());
    model.showSheet(m_book->activeSheet(), r.row2, r.col2);
    GxPageSetup setup = m_pageSetup;
    setup.landscape = s->printSetup().landscape;
    GxPrintRenderer renderer(
        model, QRect(QPoint(r.col1 - 1, r.row1 - 1), QPoint(r.col2 - 1, r.row2 - 1)),
        [this](int c) { return columnPixels(c + 1, 1.0); },
        [this](int row) { return rowPixels(row + 1, 1.0); }, setup);
    sheetPagination(renderer, *s);
    renderer.layout(p.pageRect(QPrinter::DevicePixel), p.resolution());
    return renderer.pageCount();
}

// preparePrinter runs before the dialog, so the dialog opens with the sheet's orientation and
// margins. A cancelled dialog returns false without printing.
bool TGxBookProxy::FilePrint(bool showDialog)
{
    QPrinter& p = *printer();
    preparePrinter(p);
    if (showDialog && !platform::dialogs().printDialog(&p))
        return false;
    return PrintTo(p);
}

void TGxBookProxy::FilePrintPreview()
{
    QPrinter& p = *printer();
    preparePrinter(p);
    QPrintPreviewDialog preview(&p, hWnd());
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(tr("Print Preview") + (m_title.isEmpty() ? QString() : " - " + m_title));
    // The preview renders through PrintTo each time it asks for pages, so it shows what printing
    // would produce.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintTo(*target); });
    preview.resize(900, 700);
    preview.exec();
}

// Seeds the dialog with the proxy's set-up, overlaid with the active sheet's orientation and grid
// lines. Only an accepted dialog changes anything.
void TGxBookProxy::FilePageSetupDlg()
{
    GxPageSetup current = m_pageSetup;
    current.landscape = PrintLandscape();
    if (const auto* s = activeSheet())
        current.gridLines = s->printSetup().gridLines;
    GxPageSetupDialog dialog(current, printer(), hWnd());
    if (dialog.exec() == QDialog::Accepted)
        set_PageSetup(dialog.setup());
}

} // namespace vela::workbook
