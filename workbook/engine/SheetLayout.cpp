// Column widths, row heights, view, print set-up and protection of a sheet.
#include "workbook/engine/CellStore.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <algorithm>

namespace vela::workbook {

namespace {
// Adds or removes v in a list kept in ascending order without duplicates. lower_bound finds the
// insertion point, so the order holds; switching on a value already present, or off one that is
// absent, leaves the list as it was. Example: {2, 5} with v = 3 on gives {2, 3, 5}, and then v = 5
// off gives {2, 3}.
void setFlag(QList<int>& list, int v, bool on)
{
    const bool has = list.contains(v);
    if (on && !has) {
        list.insert(std::lower_bound(list.begin(), list.end(), v), v);
    } else if (!on && has) {
        list.removeAll(v);
    }
}
} // namespace

// m_colWidths holds only exceptions: any column without an entry reports the view's default width.
double Sheet::columnWidth(int col) const { return m_colWidths.value(col, m_view.defaultColWidth); }

void Sheet::setColumnWidth(int col, double width)
{
    if (col < 1 || col > kMaxCols)
        return;
    // Width is clamped to 0..255 before the comparison. A width equal to the default removes the
    // entry instead of storing it, so the map stays sparse and the column follows the default
    // later on. The comparison is exact, so a default of 8.43 with a width of 8.43 removes the
    // entry.
    width = std::clamp(width, 0.0, 255.0);
    if (width == m_view.defaultColWidth)
        m_colWidths.remove(col);
    else
        m_colWidths[col] = width;
    // Listeners are notified after every call with a valid column, even when the width was already
    // stored.
    m_owner->notifyLayout(this);
}

bool Sheet::isColumnHidden(int col) const { return m_hiddenCols.contains(col); }

void Sheet::setColumnHidden(int col, bool hidden)
{
    if (col < 1 || col > kMaxCols)
        return;
    setFlag(m_hiddenCols, col, hidden);
    m_owner->notifyLayout(this);
}

double Sheet::rowHeight(int row) const { return m_rowHeights.value(row, m_view.defaultRowHeight); }

void Sheet::setRowHeight(int row, double points)
{
    if (row < 1 || row > kMaxRows)
        return;
    // Heights are clamped to 0..409 points and follow the same sparse rule as widths: a height
    // equal to the default drops the row's entry.
    points = std::clamp(points, 0.0, 409.0);
    if (points == m_view.defaultRowHeight)
        m_rowHeights.remove(row);
    else
        m_rowHeights[row] = points;
    m_owner->notifyLayout(this);
}

bool Sheet::isRowHidden(int row) const { return m_hiddenRows.contains(row); }

void Sheet::setRowHidden(int row, bool hidden)
{
    if (row < 1 || row > kMaxRows)
        return;
    // The hidden list stays sorted through setFlag; hiding a row that is already hidden adds no
    // second entry.
    setFlag(m_hiddenRows, row, hidden);
    m_owner->notifyLayout(this);
}

// Converts the widest shown text in the column into width units by dividing it by the width of "0"
// in the default style and adding one. Example: widest 70 and zero 7 give 70 / 7 + 1 = 11. A
// column with no values gives kDefaultColumnWidth, and results are capped at 255.
double Sheet::fitColumnWidth(int col, const TextWidth& textWidth) const
{
    // Width in characters of the default font's digit '0', as column widths are measured.
    const double zero = std::max(1.0, textWidth(QStringLiteral("0"), m_owner->defaultStyle()));
    double widest = 0;
    // Formula results must be current, because displayText is measured rather than the stored
    // input.
    m_owner->ensureCalculated();
    // Only this one column is scanned, from row 1 to the highest used row (at least 1); cells with
    // empty values are skipped.
    m_store->forEachInRange(Range(1, col, std::max(1, m_store->maxRowAny()), col), [&](int row, int c, const Cell& cell) {
        if (!cell.value.isEmpty())
            widest = std::max(widest, textWidth(displayText(row, c), style(row, c)));
    });
    return widest <= 0 ? kDefaultColumnWidth : std::min(255.0, widest / zero + 1);
}

void Sheet::setView(const SheetView& v)
{
    // The whole view is taken first, then each numeric field is clamped from v, so out-of-range
    // input is pulled into bounds instead of refused. Example: viewScale 500 becomes 400, and
    // frozenRows -3 becomes 0.
    m_view = v;
    m_view.viewScale = std::clamp(v.viewScale, 10, 400);
    m_view.frozenRows = std::clamp(v.frozenRows, 0, kMaxRows - 1);
    m_view.frozenCols = std::clamp(v.frozenCols, 0, kMaxCols - 1);
    m_view.topRow = std::clamp(v.topRow, 1, kMaxRows);
    m_view.leftCol = std::clamp(v.leftCol, 1, kMaxCols);
    m_view.fixedRow = std::clamp(v.fixedRow, 1, kMaxRows);
    m_view.fixedCol = std::clamp(v.fixedCol, 1, kMaxCols);
    m_view.defaultColWidth = std::clamp(v.defaultColWidth, 0.5, 255.0);
    m_view.defaultRowHeight = std::clamp(v.defaultRowHeight, 1.0, 409.0);
    m_view.extentRows = std::clamp(v.extentRows, 0, kMaxRows);
    m_view.extentCols = std::clamp(v.extentCols, 0, kMaxCols);
    m_owner->notifyLayout(this);
}

// setFrozen, setViewScale and setExtent change a copy and pass it through setView, so their
// arguments get the same clamping and notification.
void Sheet::setFrozen(int rows, int cols)
{
    SheetView v = m_view;
    v.frozenRows = rows;
    v.frozenCols = cols;
    setView(v);
}

void Sheet::setViewScale(int percent)
{
    SheetView v = m_view;
    v.viewScale = percent;
    setView(v);
}

void Sheet::setExtent(int rows, int cols)
{
    SheetView v = m_view;
    v.extentRows = rows;
    v.extentCols = cols;
    setView(v);
}

// Invalid ranges are dropped. If none remain, the selection becomes the active cell, or (1, 1)
// when active is invalid. An invalid active cell takes the top-left corner of the first kept
// range.
void Sheet::setSelection(const QList<Range>& ranges, CellRef active)
{
    SheetView v = m_view;
    v.selection.clear();
    for (const Range& r : ranges)
        if (r.isValid())
            v.selection.append(r);
    if (v.selection.isEmpty())
        v.selection.append(Range(active.isValid() ? active : CellRef{1, 1}));
    v.activeCell = active.isValid() ? active : CellRef{v.selection.front().row1, v.selection.front().col1};
    setView(v);
}

void Sheet::setPrintSetup(const PrintSetup& p)
{
    m_print = p;
    // Keeps printArea either absent or valid.
    if (m_print.printArea && !m_print.printArea->isValid())
        m_print.printArea.reset();
    m_owner->notifyLayout(this);
}

void Sheet::setPrintArea(const std::optional<Range>& area)
{
    PrintSetup p = m_print;
    p.printArea = area;
    setPrintSetup(p);
}

// Corners are put in order and negatives raised to 0. Example: rows (5, 2) give titleRow1 = 2 and
// titleRow2 = 5. adjustLayout treats a titleRow1 or titleCol1 of 0 as no titles.
void Sheet::setPrintTitles(int row1, int row2, int col1, int col2)
{
    PrintSetup p = m_print;
    p.titleRow1 = std::max(0, std::min(row1, row2));
    p.titleRow2 = std::max(0, std::max(row1, row2));
    p.titleCol1 = std::max(0, std::min(col1, col2));
    p.titleCol2 = std::max(0, std::max(col1, col2));
    setPrintSetup(p);
}

void Sheet::setLandscape(bool landscape)
{
    PrintSetup p = m_print;
    p.landscape = landscape;
    setPrintSetup(p);
}

void Sheet::setProtected(bool on)
{
    m_protected = on;
    m_owner->notifyLayout(this);
}

// On an unprotected sheet every cell is editable; on a protected one, only cells whose style has
// locked cleared.
bool Sheet::isEditable(int row, int col) const
{
    return !m_protected || !style(row, col).locked;
}

} // namespace vela::workbook
