// View state of the control: frozen panes, the first scrolled row and column, and the switches of
// the edit bar, scroll bars, tabs, grid lines, headings and selection, kept by SaveWindowInfo.
#include "TGxBookProxy.h"

#include "GxCellDelegate.h"
#include "GxFrozenPanes.h"
#include "GxGridView.h"
#include "GxSheetModel.h"
#include "workbook/engine/Workbook.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

namespace vela::workbook {
namespace {

// Maps 0 to always off, 1 to always on, and any other value to as-needed. modeOf maps back, so a
// mode of 5 reads back as 2.
Qt::ScrollBarPolicy policyOf(int mode)
{
    return mode == 0 ? Qt::ScrollBarAlwaysOff : mode == 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
}

int modeOf(Qt::ScrollBarPolicy policy)
{
    return policy == Qt::ScrollBarAlwaysOff ? 0 : policy == Qt::ScrollBarAlwaysOn ? 1 : 2;
}

} // namespace

// ---- frozen panes ----

void TGxBookProxy::applyFrozenPanes()
{
    const auto* s = activeSheet();
    if (!s)
        return;
    const SheetView& v = s->view();
    // The panes are made the first time something is frozen.
    if (!m_frozen && v.frozenRows == 0 && v.frozenCols == 0)
        return;
    // The panes widget is made on the grid only once something is frozen. It is kept afterwards,
    // so unfreezing passes zero counts to setFrozen.
    if (!m_frozen)
        m_frozen = new GxFrozenPanes(m_grid);
    // Section hints are sent only while something is frozen. The rows are those with stored
    // heights or hidden ones, and the columns are the first ones up to 4096. All of them are
    // converted to 0-based.
    if (v.frozenRows > 0 || v.frozenCols > 0) {
        QList<int> rows, cols;
        for (int r : s->rowHeights().keys())
            rows << r - 1;
        for (int r : s->hiddenRows())
            rows << r - 1;
        for (int c = 1; c <= std::min(m_model->columnCount(), 4096); ++c)
            cols << c - 1;  // columns are few; their widths are set one by one anyway
        m_frozen->setSectionHints(rows, cols);
    }
    // fixedRow and fixedCol are 1-based in the view and 0-based for the panes.
    m_frozen->setFrozen(v.fixedRow - 1, v.frozenRows, v.fixedCol - 1, v.frozenCols);
}

// With no sheet, these report 0 frozen rows and columns and a first row and column of 1.
int TGxBookProxy::FixedRows() const { return activeSheet() ? activeSheet()->view().frozenRows : 0; }
int TGxBookProxy::FixedCols() const { return activeSheet() ? activeSheet()->view().frozenCols : 0; }
int TGxBookProxy::FixedRow() const { return activeSheet() ? activeSheet()->view().fixedRow : 1; }
int TGxBookProxy::FixedCol() const { return activeSheet() ? activeSheet()->view().fixedCol : 1; }

void TGxBookProxy::set_FixedRows(int rows)
{
    if (auto* s = activeSheet()) {
        // The count is clamped to 0..1000, and the other frozen count is kept.
        s->setFrozen(std::clamp(rows, 0, 1000), s->view().frozenCols);
        applyFrozenPanes();
    }
}

void TGxBookProxy::set_FixedCols(int cols)
{
    if (auto* s = activeSheet()) {
        s->setFrozen(s->view().frozenRows, std::clamp(cols, 0, 1000));
        applyFrozenPanes();
    }
}

void TGxBookProxy::set_FixedRow(int row)
{
    if (auto* s = activeSheet()) {
        SheetView v = s->view();
        // fixedRow is stored as given, without clamping.
        v.fixedRow = row;
        s->setView(v);
        applyFrozenPanes();
    }
}

void TGxBookProxy::set_FixedCol(int col)
{
    if (auto* s = activeSheet()) {
        SheetView v = s->view();
        v.fixedCol = col;
        s->setView(v);
        applyFrozenPanes();
    }
}

int TGxBookProxy::TopRow() const
{
    // The first row shown in full below the frozen rows.
    const int y = (m_frozen && FixedRows() > 0 ? m_frozen->frozenHeight() : 0) + 1;
    // The code probes the pixel just below the frozen strip. With a 60-pixel frozen height it asks
    // for row 61. A miss (-1) reports row 1.
    const int row = m_grid->rowAt(y);
    return row < 0 ? 1 : row + 1;
}

int TGxBookProxy::LeftCol() const
{
    const int x = (m_frozen && FixedCols() > 0 ? m_frozen->frozenWidth() : 0) + 1;
    const int col = m_grid->columnAt(x);
    return col < 0 ? 1 : col + 1;
}

void TGxBookProxy::set_TopRow(int row)
{
    // The scroll bar counts rows. For example, TopRow 60 with 3 frozen rows sets the value to
    // 60-1-3 = 56. The row is clamped first to the model's rows.
    row = std::clamp(row, 1, std::max(1, m_model->rowCount()));
    // The grid scrolls by rows; the frozen rows cover as many scrolled rows as they count.
    m_grid->verticalScrollBar()->setValue(std::max(0, row - 1 - FixedRows()));
}

void TGxBookProxy::set_LeftCol(int col)
{
    col = std::clamp(col, 1, std::max(1, m_model->columnCount()));
    // The horizontal bar counts pixels. The column's left edge is used, less the frozen width, and
    // values below 0 become 0.
    const int x = m_grid->horizontalHeader()->sectionPosition(col - 1)
                  - (m_frozen && FixedCols() > 0 ? m_frozen->frozenWidth() : 0);
    m_grid->horizontalScrollBar()->setValue(std::max(0, x));
}

// ---- switches ----

bool TGxBookProxy::ShowEditBarCellRef() const { return !edCellRef->isHidden(); }
// The getter tests isHidden rather than isVisible, so it stays true while the control as a whole
// is not shown yet.
void TGxBookProxy::set_ShowEditBarCellRef(bool on) { edCellRef->setVisible(on); }

int TGxBookProxy::ShowHScrollBar() const { return modeOf(m_grid->horizontalScrollBarPolicy()); }
void TGxBookProxy::set_ShowHScrollBar(int mode) { m_grid->setHorizontalScrollBarPolicy(policyOf(mode)); }
int TGxBookProxy::ShowVScrollBar() const { return modeOf(m_grid->verticalScrollBarPolicy()); }
void TGxBookProxy::set_ShowVScrollBar(int mode) { m_grid->setVerticalScrollBarPolicy(policyOf(mode)); }

// Selections, row headings and column headings live in the workbook's window info, not in the
// sheet's view.
int TGxBookProxy::ShowSelections() const { return m_book->windowInfo().selections; }

void TGxBookProxy::set_ShowSelections(int mode)
{
    WindowInfo w = m_book->windowInfo();
    // The mode is clamped to 0..2 before it is stored.
    w.selections = std::clamp(mode, 0, 2);
    m_book->setWindowInfo(w);
    // Hidden selections paint like any cell; "while focused" greys them when the focus leaves,
    // as the grid's inactive palette already does.
    QPalette pal = m_grid->palette();
    const QColor active(0xCC, 0xE0, 0xF7);
    const QColor inactive(0xDD, 0xE6, 0xF0);
    // Mode 0 paints the highlight as the base colour in both states. Mode 1 highlights in both
    // states. Mode 2 highlights only in the active state, using the base colour once the grid
    // loses focus.
    pal.setColor(QPalette::Active, QPalette::Highlight, w.selections == 0 ? pal.color(QPalette::Base) : active);
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 w.selections == 0 || w.selections == 2 ? pal.color(QPalette::Base) : inactive);
    m_grid->setPalette(pal);
}

bool TGxBookProxy::ShowGridLines() const { return activeSheet() && activeSheet()->view().showGrid; }

// Grid lines belong to the active sheet's view. applyLayout then makes the grid follow it.
void TGxBookProxy::set_ShowGridLines(bool on)
{
    if (auto* s = activeSheet()) {
        SheetView v = s->view();
        v.showGrid = on;
        s->setView(v);
        applyLayout();
    }
}

bool TGxBookProxy::ShowRowHeading() const { return m_book->windowInfo().rowHeadings; }
bool TGxBookProxy::ShowColHeading() const { return m_book->windowInfo().colHeadings; }

void TGxBookProxy::set_ShowRowHeading(bool on)
{
    WindowInfo w = m_book->windowInfo();
    w.rowHeadings = on;
    m_book->setWindowInfo(w);
    applyLayout();
}

void TGxBookProxy::set_ShowColHeading(bool on)
{
    WindowInfo w = m_book->windowInfo();
    w.colHeadings = on;
    m_book->setWindowInfo(w);
    applyLayout();
}

// ---- window info kept in files ----

void TGxBookProxy::storeWindowInfo()
{
    WindowInfo w = m_book->windowInfo();
    w.editBar = ShowEditBar();
    w.editBarCellRef = ShowEditBarCellRef();
    w.hScrollBar = ShowHScrollBar();
    w.vScrollBar = ShowVScrollBar();
    w.tabs = ShowTabs();
    m_book->setWindowInfo(w);
}

// Pushes every stored switch back to the widgets. applyLayout runs once at the end, so it picks up
// headings and grid lines together.
void TGxBookProxy::applyWindowInfo()
{
    const WindowInfo w = m_book->windowInfo();
    set_ShowEditBar(w.editBar);
    set_ShowEditBarCellRef(w.editBarCellRef);
    set_ShowHScrollBar(w.hScrollBar);
    set_ShowVScrollBar(w.vScrollBar);
    set_ShowTabs(w.tabs);
    set_ShowSelections(w.selections);
    applyLayout();
}

} // namespace vela::workbook
