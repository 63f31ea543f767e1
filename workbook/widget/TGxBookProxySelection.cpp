// The active cell, the selection, the cell contents of the facade and the edit bar.
#include "TGxBookProxy.h"

#include "GxFindDialog.h"
#include "GxGridView.h"
#include "GxSheetModel.h"
#include "platform/Dialogs.h"
#include "workbook/engine/Workbook.h"

#include <QGuiApplication>
#include <QItemSelection>
#include <QLineEdit>

namespace vela::workbook {
namespace {

// Each of the four coordinates is clamped on its own, so a range that runs past the sheet is cut
// at its edge instead of being dropped, and a row of 0 or less becomes 1.
Range clampRange(const Range& r)
{
    return Range(std::clamp(r.row1, 1, kMaxRows), std::clamp(r.col1, 1, kMaxCols),
                 std::clamp(r.row2, 1, kMaxRows), std::clamp(r.col2, 1, kMaxCols));
}

} // namespace

// Sets the active cell and the cell selection together, then pushes both to the grid and the edit
// bar. An invalid cell leaves everything as it was. Invalid ranges are dropped and the rest are
// clamped. When nothing is left, the selection is the active cell alone. ObjClearSelection runs
// first, so any call that moves the active cell also drops the object selection.
void TGxBookProxy::setActiveCell(CellRef cell, const QList<Range>& selection)
{
    if (!cell.isValid())
        return;
    m_active = cell;
    ObjClearSelection();
    m_selection.clear();
    for (const Range& r : selection)
        if (r.isValid())
            m_selection.append(clampRange(r));
    if (m_selection.isEmpty())
        m_selection.append(Range(cell));
    // The grid is updated before the edit bar, and updateEditBar reads m_selection and m_active
    // only after both are final.
    syncGridSelection();
    updateEditBar();
}

void TGxBookProxy::syncGridSelection()
{
    // While m_syncing is set, onGridSelectionChanged ignores the signals the selection model emits
    // during these writes. Without it, the grid's cut-down copy of the selection would flow back
    // into m_selection.
    m_syncing = true;
    auto* sm = m_grid->selectionModel();
    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    QItemSelection sel;
    for (const Range& r : m_selection) {
        // The model can hold fewer rows and columns than the sheet. Ranges that start beyond it
        // are skipped, and the others are cut at its last row or column. For example, with a
        // 100-row model the rows 90..200 select model rows 89..99, because model indexes are
        // 0-based and sheet coordinates are 1-based.
        if (r.row1 > rows || r.col1 > cols)
            continue;
        sel.select(m_model->index(r.row1 - 1, r.col1 - 1),
                   m_model->index(std::min(r.row2, rows) - 1, std::min(r.col2, cols) - 1));
    }
    if (m_active.row <= rows && m_active.col <= cols) {
        const QModelIndex cur = m_model->index(m_active.row - 1, m_active.col - 1);
        // NoUpdate moves the current index without touching the selection, which ClearAndSelect
        // replaces as a whole below.
        sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
        // The grid scrolls to the active cell only while repainting is on and the grid is shown.
        if (m_repaint && m_grid->isVisible())
            m_grid->scrollTo(cur);
    } else {
        // When the active cell lies outside the model, the grid is left with no current cell.
        sm->clearCurrentIndex();
    }
    sm->select(sel, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// Carries changes made in the grid back into the facade, the reverse of syncGridSelection.
void TGxBookProxy::onGridSelectionChanged()
{
    if (m_syncing)
        return;
    const QModelIndex cur = m_grid->selectionModel()->currentIndex();
    // An invalid current index keeps the previous active cell.
    if (cur.isValid())
        m_active = CellRef{cur.row() + 1, cur.column() + 1};
    m_selection.clear();
    const QItemSelection sel = m_grid->selectionModel()->selection();
    for (const QItemSelectionRange& r : sel)
        m_selection.append(Range(r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1));
    if (m_selection.isEmpty())
        m_selection.append(Range(m_active));
    updateEditBar();
    // The format painter gives its formats to the selection the operator ends with.
    if (m_paintMode && QGuiApplication::mouseButtons() == Qt::NoButton)
        paintFormats();
}

// Only the first range counts here, not the union of all ranges. With several ranges, the four
// Sel* getters describe just the first one.
Range TGxBookProxy::selectionBounds() const
{
    return m_selection.isEmpty() ? Range(m_active) : m_selection.first();
}

QString TGxBookProxy::Selection() const
{
    QStringList parts;
    // Each range is named with rangeName(r, true), and the names are joined by commas with no
    // spaces.
    for (const Range& r : m_selection)
        parts << rangeName(r, true);
    return parts.join(QLatin1Char(','));
}

// Empty parts of the list are skipped, and parts that do not parse are dropped. If nothing valid
// is left, the call changes nothing. The active cell becomes the first corner of the first range,
// so "B2:C4, E1" makes B2 active and selects both ranges.
void TGxBookProxy::set_Selection(const QString& reference)
{
    QList<Range> ranges;
    for (const QString& part : reference.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const Range r = parseRangeName(part.trimmed());
        if (r.isValid())
            ranges.append(r);
    }
    if (ranges.isEmpty())
        return;
    setActiveCell(CellRef{ranges.first().row1, ranges.first().col1}, ranges);
}

void TGxBookProxy::set_Col(int col)
{
    // An out-of-range column is ignored. A valid one collapses the selection to the new active
    // cell, because the range list passed is empty.
    if (col >= 1 && col <= kMaxCols)
        setActiveCell(CellRef{m_active.row, col}, {});
}

void TGxBookProxy::set_Row(int row)
{
    if (row >= 1 && row <= kMaxRows)
        setActiveCell(CellRef{row, m_active.col}, {});
}

// With no selection, all four getters fall back to the active cell.
int TGxBookProxy::SelStartCol() const { return selectionBounds().col1; }
int TGxBookProxy::SelStartRow() const { return selectionBounds().row1; }
int TGxBookProxy::SelEndCol() const { return selectionBounds().col2; }
int TGxBookProxy::SelEndRow() const { return selectionBounds().row2; }

// ---- contents ----

QString TGxBookProxy::TextRC(int row, int col) const
{
    const auto* s = activeSheet();
    // Returns an empty string when there is no sheet or the cell is invalid. Otherwise it returns
    // the cell's displayed text.
    return s && CellRef{row, col}.isValid() ? s->displayText(row, col) : QString();
}

void TGxBookProxy::set_TextRC(int row, int col, const QString& text)
{
    auto* s = activeSheet();
    if (!s || !CellRef{row, col}.isValid())
        return;
    // An empty text clears only the contents, through ClearWhat::Contents, instead of storing an
    // empty string.
    if (text.isEmpty())
        s->clearRange(Range(row, col, row, col), ClearWhat::Contents);
    else
        s->setText(row, col, text);
}

double TGxBookProxy::NumberRC(int row, int col) const
{
    const auto* s = activeSheet();
    if (!s || !CellRef{row, col}.isValid())
        return 0.0;
    const Value v = s->value(row, col);
    // Booleans count as numbers. Any other value gives 0.0, which looks the same as a stored zero.
    return v.isNumber() || v.isBoolean() ? v.asNumber() : 0.0;
}

void TGxBookProxy::set_NumberRC(int row, int col, double value)
{
    auto* s = activeSheet();
    if (s && CellRef{row, col}.isValid())
        s->setNumber(row, col, value);
}

// These four read and write the active cell through the RC forms, with the same validity checks.
QString TGxBookProxy::Text() const { return TextRC(m_active.row, m_active.col); }
void TGxBookProxy::set_Text(const QString& text) { set_TextRC(m_active.row, m_active.col, text); }
double TGxBookProxy::Number() const { return NumberRC(m_active.row, m_active.col); }
void TGxBookProxy::set_Number(double value) { set_NumberRC(m_active.row, m_active.col, value); }

QString TGxBookProxy::Formula() const
{
    const auto* s = activeSheet();
    // m_active is not checked here. The sheet receives whatever cell is active.
    return s ? s->formulaText(m_active.row, m_active.col) : QString();
}

void TGxBookProxy::set_Formula(const QString& formula)
{
    if (auto* s = activeSheet())
        s->setFormula(m_active.row, m_active.col, formula);
}

// ---- edit bar ----

void TGxBookProxy::updateEditBar()
{
    // With m_repaint off, both boxes keep their old contents.
    if (!m_repaint)
        return;
    const Range b = selectionBounds();
    // The name box shows a range name only when there is exactly one range covering more than one
    // cell. For example, B2:D5 shows the range name. B2:D5,F1 or a single cell shows the active
    // cell's name.
    edCellRef->setText((b.rowCount() > 1 || b.colCount() > 1) && m_selection.size() == 1
                           ? rangeName(b) : cellName(m_active));
    const auto* s = activeSheet();
    if (!s)
        return;
    // On a protected sheet, a cell whose style hides its formula shows its displayed value in the
    // edit bar instead of its input text.
    const bool hideFormula = s->isProtected() && s->style(m_active.row, m_active.col).hiddenFormula;
    edFormula->setText(hideFormula ? s->displayText(m_active.row, m_active.col)
                                   : s->inputText(m_active.row, m_active.col));
    // The edit bar is made read-only exactly when the model says the active cell can't be edited.
    // The model takes 0-based coordinates.
    edFormula->setReadOnly(!m_model->isCellEditable(m_active.row - 1, m_active.col - 1));
}

void TGxBookProxy::commitEditBar()
{
    auto* s = activeSheet();
    // Editability is checked again here, in case the sheet changed after the edit bar was last
    // updated.
    if (!s || edFormula->isReadOnly()
        || !m_model->isCellEditable(m_active.row - 1, m_active.col - 1))
        return;
    const CellRef cell = m_active;
    const InputResult result = s->setInput(cell.row, cell.col, edFormula->text());
    // onCellEdited takes 0-based coordinates and adds 1 back for OnEndEdit.
    onCellEdited(cell.row - 1, cell.col - 1, result.ok, result.error);
    m_grid->setFocus();
}

void TGxBookProxy::commitNameBox()
{
    // A valid reference selects it, with its first corner active. An invalid one is answered by
    // rewriting the edit bar, which puts back the name the box showed before.
    const Range r = parseRangeName(edCellRef->text().trimmed());
    if (r.isValid())
        setActiveCell(CellRef{r.row1, r.col1}, {r});
    else
        updateEditBar();
    m_grid->setFocus();
}

void TGxBookProxy::onCellEdited(int row, int column, bool ok, const QString& error)
{
    // The edit bar is refreshed and OnEndEdit is emitted before any error box, so handlers run
    // even when the input had an error.
    updateEditBar();
    emit OnEndEdit(row + 1, column + 1);
    if (!ok)
        platform::dialogs().messageBox(tr("The formula contains an error: %1").arg(error),
                                       m_title.isEmpty() ? tr("Workbook") : m_title,
                                       platform::MB_OK | platform::MB_ICONWARNING);
}

// Returns whether the operator may change every cell of the range. It returns false with no
// message when there is no sheet. It shows a warning whenever it refuses.
bool TGxBookProxy::operatorMayChange(const Range& range)
{
    const auto* s = activeSheet();
    if (!s)
        return false;
    // With in-cell editing off the operator changes nothing; with protection on, only cells
    // that are not locked.
    bool allowed = m_model->inCellEditing();
    if (allowed && s->isProtected()) {
        // Each cell is checked while the sheet is protected, and the loop stops at the first cell
        // that is not editable. The cost grows with the size of the range.
        for (int r = range.row1; r <= range.row2 && allowed; ++r)
            for (int c = range.col1; c <= range.col2 && allowed; ++c)
                allowed = s->isEditable(r, c);
    }
    if (!allowed)
        platform::dialogs().messageBox(tr("Locked cells cannot be changed."),
                                       m_title.isEmpty() ? tr("Workbook") : m_title,
                                       platform::MB_OK | platform::MB_ICONWARNING);
    return allowed;
}

// ---- find ----

bool TGxBookProxy::Find(const QString& text, bool matchCase, bool wholeCell)
{
    const auto* s = activeSheet();
    // An empty search text returns false without searching.
    if (!s || text.isEmpty())
        return false;
    // The search starts from the active cell.
    const auto found = s->find(text, m_active, matchCase, wholeCell);
    if (!found)
        return false;
    // The found cell becomes active and the selection collapses to it.
    setActiveCell(*found, {});
    return true;
}

void TGxBookProxy::FindDlg()
{
    // The dialog is made once and reused. The connection is made with it, so later calls add no
    // second handler.
    if (!m_findDialog) {
        m_findDialog = new GxFindDialog(this);
        connect(m_findDialog, &GxFindDialog::findNext, this,
                [this](const QString& text, bool matchCase, bool wholeCell) {
                    if (!Find(text, matchCase, wholeCell))
                        platform::dialogs().messageBox(
                            tr("Cannot find \"%1\".").arg(text),
                            m_title.isEmpty() ? tr("Find") : m_title,
                            platform::MB_OK | platform::MB_ICONINFORMATION);
                });
    }
    // show, raise and activateWindow bring an existing dialog back in front as well.
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

} // namespace vela::workbook
