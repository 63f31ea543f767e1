/*
 * Provides the sheet's grid: a table view with spreadsheet behaviour for keys, double-clicks and
 * editing. Standard shortcuts and Delete become commandRequested signals while no editor is open.
 * Enter moves the current cell down, or up with Shift, both when editing and when not. commitData
 * and closeEditor together report through editorClosed whether an edit wrote its value. An
 * optional overlay callback paints over the viewport after the table.
 */
#include "GxGridView.h"

#include <QPaintEvent>
#include <QPainter>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vela::workbook {

GxGridView::GxGridView(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("grid"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // There is no double-click trigger; double-click editing goes through mouseDoubleClickEvent
    // and m_doubleClickEdits.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    // Fixed sections keep a sheet of many rows fast: the header never measures contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setHighlightSections(true);
}

bool GxGridView::editCurrent()
{
    const QModelIndex index = currentIndex();
    // Returns false when there is no current cell or it is not editable; AllEditTriggers makes
    // edit() start regardless of which trigger is set.
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void GxGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // The signal is emitted before the edit check, so the handler can change the current cell or
    // the locks first.
    if (event->button() == Qt::LeftButton)
        setCurrentIndex(index);
    emit cellDoubleClicked(index.row(), index.column(), event->button());
    // The handler may have changed the locks; look at the flags only now.
    if (event->button() == Qt::LeftButton && m_doubleClickEdits && index == currentIndex())
        editCurrent();
    event->accept();
}

void GxGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    emit mouseReleased();
}

bool GxGridView::commandForKey(QKeyEvent* event)
{
    struct Binding {
        QKeySequence::StandardKey key;
        GridCommand command;
    };
    static const Binding kBindings[] = {
        {QKeySequence::Copy, GridCommand::Copy},   {QKeySequence::Cut, GridCommand::Cut},
        {QKeySequence::Paste, GridCommand::Paste}, {QKeySequence::Find, GridCommand::Find},
        {QKeySequence::SelectAll, GridCommand::SelectAll},
    };
    // matches() follows the platform's bindings for each standard key.
    for (const Binding& b : kBindings) {
        if (event->matches(b.key)) {
            emit commandRequested(b.command);
            return true;
        }
    }
    // Delete acts only without modifiers.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit commandRequested(GridCommand::ClearContents);
        return true;
    }
    return false;
}

void GxGridView::keyPressEvent(QKeyEvent* event)
{
    // While an editor is open, every key goes to the base class so the editor receives it.
    if (state() != QAbstractItemView::EditingState && commandForKey(event)) {
        event->accept();
        return;
    }
    if (state() != QAbstractItemView::EditingState
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Shift+Enter moves up one row.
        moveCurrent(event->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GxGridView::commitData(QWidget* editor)
{
    // Records that the editor wrote its value between opening and closing; closeEditor reads and
    // resets it, so Escape reports false.
    m_committed = true;
    QTableView::commitData(editor);
}

void GxGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool committed = m_committed;
    m_committed = false;
    // Enter confirms and moves down, as in every spreadsheet.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // The base class gets NoHint so it makes no move of its own, and the cell then moves
        // exactly one row down.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveCurrent(1, 0);
    } else {
        QTableView::closeEditor(editor, hint);
    }
    emit editorClosed(committed);
}

void GxGridView::moveCurrent(int dRow, int dCol)
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    // Clamping keeps the move inside the model, so Enter on the last row stays there.
    const int row = std::clamp(cur.row() + dRow, 0, model()->rowCount() - 1);
    const int col = std::clamp(cur.column() + dCol, 0, model()->columnCount() - 1);
    setCurrentIndex(model()->index(row, col));
}

void GxGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // m_overlay is painted on the viewport after the table, clipped to the update region.
    if (!m_overlay)
        return;
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    m_overlay(painter, event->rect());
}

} // namespace vela::workbook
