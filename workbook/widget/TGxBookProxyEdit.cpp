// Clipboard, clearing, deleting and inserting cells, column widths and the context menu.
#include "TGxBookProxy.h"

#include "GxDesignerDialog.h"
#include "GxGridView.h"
#include "GxSheetModel.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"
#include "workbook/widget/TextWidth.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

namespace vela::workbook {
namespace {

// This MIME type carries the token that ties clipboard contents to one copy held in m_clip.
const QString kClipMime = QStringLiteral("application/x-vela-workbook-clip");
// Copies are numbered across every control of the process, so a token names one copy.
quint64 g_clipCounter = 0;

// Marks a copy as ours, so a paste in this control takes formulas and formats from its own copy.
QByteArray clipToken(quint64 serial)
{
    // A token is the process id, ':' and the serial, so pid 4120 and serial 7 give "4120:7". A
    // copy from another process, or a later copy made by another control, has a different token.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':'
           + QByteArray::number(serial);
}

// Tab-separated text of a range as it is shown.
QString rangeText(const Sheet& s, const Range& r)
{
    QStringList lines;
    for (int row = r.row1; row <= r.row2; ++row) {
        QStringList cells;
        for (int col = r.col1; col <= r.col2; ++col)
            cells << s.displayText(row, col);
        lines << cells.join(QLatin1Char('\t'));
    }
    // Each row ends with a newline, including the last one. EditPasteSpecial drops the empty line
    // this leaves after splitting.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

void TGxBookProxy::EditCopy()
{
    // Object commands take precedence: codes 1, 2, 3 and 0 stand for copy, cut, paste and delete.
    // Clearing m_objClip makes a cell copy replace an earlier object copy.
    if (objectEditCommand(1))
        return;
    m_objClip.clear();
    auto* s = activeSheet();
    if (!s)
        return;
    const Range r = selectionBounds();
    m_clip = s->copy(r);
    // Every copy takes a new number from the shared counter, so an older copy in another control
    // stops matching the clipboard.
    m_clipSerial = ++g_clipCounter;
    auto* mime = new QMimeData;
    mime->setText(rangeText(*s, r));
    mime->setData(kClipMime, clipToken(m_clipSerial));
    // The clipboard takes ownership of the QMimeData object.
    QApplication::clipboard()->setMimeData(mime);
}

void TGxBookProxy::EditCut()
{
    if (objectEditCommand(2))
        return;
    // A cut that is not allowed returns before copying, so the clipboard is left unchanged.
    if (!operatorMayChange(selectionBounds()))
        return;
    EditCopy();
    EditClear(static_cast<int>(ClearWhat::Contents));
}

void TGxBookProxy::EditPaste()
{
    if (objectEditCommand(3))
        return;
    const Range target = selectionBounds();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // The area to check is the size of this control's own copy, or for text the number of lines
    // times the widest tab count plus one. For example, "a\tb\nc" gives 2 rows by 2 columns from
    // the target's top-left cell.
    const bool ours = mime && mime->data(kClipMime) == clipToken(m_clipSerial) && !m_clip.isEmpty();
    Range written = target;
    if (ours) {
        written = Range(target.row1, target.col1, target.row1 + m_clip.source.rowCount() - 1,
                        target.col1 + m_clip.source.colCount() - 1);
    } else if (mime && mime->hasText()) {
        const QStringList lines = mime->text().split(QLatin1Char('\n'));
        int width = 1;
        for (const QString& l : lines)
            width = std::max<int>(width, static_cast<int>(l.count(QLatin1Char('\t'))) + 1);
        written = Range(target.row1, target.col1,
                        target.row1 + std::max<int>(1, static_cast<int>(lines.size())) - 1,
                        target.col1 + width - 1);
    } else {
        return;
    }
    if (!operatorMayChange(written))
        return;
    // EditPaste only checks permission and sizes the area. The actual paste is EditPasteSpecial
    // with All and None.
    EditPasteSpecial(static_cast<int>(PasteWhat::All), static_cast<int>(PasteOp::None));
}

void TGxBookProxy::EditPasteSpecial(int what, int operation)
{
    auto* s = activeSheet();
    if (!s)
        return;
    const Range target = selectionBounds();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // The control's own copy is used when the clipboard holds no text or holds this copy's token.
    // Clipboard text from elsewhere therefore takes priority over m_clip.
    const bool ours = !m_clip.isEmpty()
                      && (!mime || !mime->hasText() || mime->data(kClipMime) == clipToken(m_clipSerial));
    if (ours) {
        const Range written = s->pasteSpecial(m_clip, CellRef{target.row1, target.col1},
                                              static_cast<PasteWhat>(std::clamp(what, 0, 3)),
                                              static_cast<PasteOp>(std::clamp(operation, 0, 4)));
        // The pasted area becomes the selection while the active cell stays where it was.
        if (written.isValid())
            setActiveCell(m_active, {written});
        return;
    }
    // Plain text cannot supply formats, so Paste Formats does nothing here.
    if (!mime || !mime->hasText() || what == static_cast<int>(PasteWhat::Formats))
        return;
    // Text from another program: one cell per tab-separated field, typed in as input.
    QStringList lines = mime->text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_book->beginUpdate();
    // Rows past kMaxRows and fields past kMaxCols are dropped. Removing '\r' handles CRLF line
    // endings.
    for (int i = 0; i < lines.size() && target.row1 + i <= kMaxRows; ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size() && target.col1 + j <= kMaxCols; ++j) {
            QString field = fields[j];
            field.remove(QLatin1Char('\r'));
            s->setInput(target.row1 + i, target.col1 + j, field);
        }
    }
    m_book->endUpdate();
}

void TGxBookProxy::EditClear(int what)
{
    // With objects selected the selected objects go, not cells; 0 deletes only objects, and
    // unknown codes clear nothing.
    if (objectEditCommand(0) || what < 1 || what > 3)
        return;
    if (auto* s = activeSheet()) {
        m_book->beginUpdate();
        for (const Range& r : m_selection)
            s->clearRange(r, static_cast<ClearWhat>(what));
        m_book->endUpdate();
    }
}

void TGxBookProxy::DeleteRange(int row1, int col1, int row2, int col2, int shift)
{
    auto* s = activeSheet();
    const Range r(row1, col1, row2, col2);
    if (!s || !r.isValid())
        return;
    // Deleting whole rows or columns shrinks an extent the program set by as many.
    const bool explicitExtent = hasExplicitExtent(*s);
    const QSize e = extentOf(m_book->activeSheet());
    // Code 1 shifts cells left, 3 deletes rows, 4 deletes columns, and 2 or any other code shifts
    // cells up.
    switch (shift) {
    case 3:
        s->deleteRows(r.row1, r.rowCount());
        if (explicitExtent)
            setExtent(QSize(std::max(1, e.width() - r.rowCount()), e.height()));
        break;
    case 4:
        s->deleteColumns(r.col1, r.colCount());
        if (explicitExtent)
            setExtent(QSize(e.width(), std::max(1, e.height() - r.colCount())));
        break;
    case 1:
        s->deleteRange(r, ShiftMode::Horizontal);
        break;
    default:
        s->deleteRange(r, ShiftMode::Vertical);
        break;
    }
    applyExtent();
    applyLayout();
}

void TGxBookProxy::InsertRange(int row1, int col1, int row2, int col2, int shift)
{
    auto* s = activeSheet();
    const Range r(row1, col1, row2, col2);
    if (!s || !r.isValid())
        return;
    // Unlike DeleteRange, inserting never changes an extent the program set.
    switch (shift) {
    case 3: s->insertRows(r.row1, r.rowCount()); break;
    case 4: s->insertColumns(r.col1, r.colCount()); break;
    case 1: s->insertRange(r, ShiftMode::Horizontal); break;
    default: s->insertRange(r, ShiftMode::Vertical); break;
    }
    applyExtent();
    applyLayout();
}

void TGxBookProxy::AssignFrom(TGxBookProxy& other)
{
    // The other control's view is stored first so it is part of the saved data. The book is copied
    // by a round trip through the Vts format, and a failed read leaves this control untouched.
    other.storeView();
    Workbook copy;
    if (!WorkbookFile::fromVts(copy, WorkbookFile::toVts(*other.m_book)))
        return;
    m_loading = true;
    m_book->takeContents(copy);
    m_pageSetup = other.m_pageSetup;
    m_model->setInCellEditing(other.m_model->inCellEditing());
    m_loading = false;
    showActiveSheet();
}

// ---- column widths ----

int TGxBookProxy::ColWidth(int col) const
{
    const auto* s = activeSheet();
    // Out-of-range or hidden columns report 0. Other widths are in 1/256 character, so 8.43 gives
    // 2158.
    if (!s || col < 1 || col > kMaxCols || s->isColumnHidden(col))
        return 0;
    return qRound(s->columnWidth(col) * 256.0);
}

void TGxBookProxy::set_ColWidth(int col, int width)
{
    auto* s = activeSheet();
    if (!s || col < 1 || col > kMaxCols)
        return;
    // A width of 0 or less hides the column but keeps its stored width. A positive width sets the
    // width and unhides the column.
    if (width <= 0) {
        s->setColumnHidden(col, true);
    } else {
        s->setColumnWidth(col, width / 256.0);
        s->setColumnHidden(col, false);
    }
    applyLayout();
}

void TGxBookProxy::SetColWidthAuto(int, int col1, int, int col2, bool)
{
    auto* s = activeSheet();
    if (!s)
        return;
    // Columns may come in either order and are clamped to 1 through kMaxCols, so (5, 2) fits
    // columns 2 to 5. The row arguments and the flag are ignored.
    for (int c = std::max(1, std::min(col1, col2)); c <= std::min(kMaxCols, std::max(col1, col2)); ++c) {
        s->setColumnWidth(c, s->fitColumnWidth(c, textWidth));
        s->setColumnHidden(c, false);
    }
    applyLayout();
}

// ---- operator commands ----

void TGxBookProxy::onGridCommand(GridCommand command)
{
    switch (command) {
    case GridCommand::Copy: EditCopy(); break;
    case GridCommand::Cut: EditCut(); break;
    case GridCommand::Paste: EditPaste(); break;
    case GridCommand::Find: FindDlg(); break;
    case GridCommand::ClearContents:
        // With objects selected, Clear deletes the objects without the cell permission check.
        if (!m_objSelection.isEmpty())
            EditClear(0);
        else if (operatorMayChange(selectionBounds()))
            EditClear(static_cast<int>(ClearWhat::Contents));
        break;
    case GridCommand::SelectAll:
        // Select All covers 1 through MaxRow() and MaxCol() and keeps the active cell.
        setActiveCell(m_active, {Range(1, 1, MaxRow(), MaxCol())});
        break;
    }
}

void TGxBookProxy::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A menu requested from the keyboard opens at once.
    if (event->reason() != QContextMenuEvent::Mouse) {
        showContextMenu(event->globalPos());
        return;
    }
    // A right double click is an event of its own (OnRDblClick): the menu waits for the
    // double-click interval and is dropped when the second click comes.
    m_menuPos = event->globalPos();
    m_menuTimer.start(QApplication::doubleClickInterval());
}

void TGxBookProxy::showContextMenu(const QPoint& globalPos)
{
    if (showObjectMenu(globalPos))
        return;
    QMenu menu(this);
    // Clear Contents goes through onGridCommand so its choice between objects and cells applies
    // there as well.
    menu.addAction(tr("Cu&t"), this, [this] { onGridCommand(GridCommand::Cut); });
    menu.addAction(tr("&Copy"), this, &TGxBookProxy::EditCopy);
    menu.addAction(tr("&Paste"), this, [this] { onGridCommand(GridCommand::Paste); });
    menu.addAction(tr("Clear Co&ntents"), this,
                   [this] { onGridCommand(GridCommand::ClearContents); });
    menu.addSeparator();
    menu.addAction(tr("&Find..."), this, &TGxBookProxy::FindDlg);
    menu.addSeparator();
    menu.addAction(tr("Pa&ge Setup..."), this, &TGxBookProxy::FilePageSetupDlg);
    menu.addAction(tr("Print Pre&view"), this, &TGxBookProxy::FilePrintPreview);
    menu.addAction(tr("&Print..."), this, [this] { FilePrint(true); });
    if (m_allowDesigner) {
        menu.addSeparator();
        menu.addAction(tr("&Workbook Designer..."), this, &TGxBookProxy::LaunchDesigner);
    }
    menu.exec(globalPos);
}

void TGxBookProxy::LaunchDesigner()
{
    if (!m_allowDesigner)
        return;
    // The designer edits a full copy of this book. Only an accepted dialog copies the result back
    // and marks the control modified.
    GxDesignerDialog designer(m_title, hWnd());
    designer.book()->AssignFrom(*this);
    if (designer.exec() != QDialog::Accepted)
        return;
    AssignFrom(*designer.book());
    set_Modified(true);
    emit OnModified();
}

} // namespace vela::workbook
