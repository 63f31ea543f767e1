// Drawing objects on the sheets of the control, the drawing mode, the object selection and
// clipboard, and the selection kind.
#include "TGxBookProxy.h"

#include "GxGridView.h"
#include "GxObjectDialog.h"
#include "GxObjectLayer.h"
#include "GxObjectPainter.h"
#include "GxSelectionKind.h"
#include "GxSheetModel.h"
#include "workbook/engine/Workbook.h"

#include <QMenu>
#include <QPainter>

namespace vela::workbook {

// The chart cache and the object layer are created before connectObjects, because its handlers use
// both.
void TGxBookProxy::setUpObjects()
{
    m_charts = std::make_unique<GxChartCache>();
    m_objectLayer = new GxObjectLayer(this, m_grid);
    connectObjects();
}

void TGxBookProxy::connectObjects()
{
    // Changes on other sheets are ignored. Selected ids no longer found are dropped from the
    // selection, and with no active sheet every id is dropped.
    connect(m_book.get(), &Workbook::objectsChanged, this, [this](int sheet) {
        if (sheet != m_book->activeSheet())
            return;
        // Selected objects that are gone leave the selection.
        const auto* s = activeSheet();
        m_objSelection.removeIf([s](int id) { return !s || !s->objects().find(id); });
        m_objectLayer->update();
    });
    connect(m_book.get(), &Workbook::cellsChanged, this, [this](int sheet, const Range& r) {
        // Charts of every sheet learn of their cells' changes; only the shown one repaints.
        const auto* changed = m_book->sheet(sheet);
        if (!changed)
            return;
        // The shown sheet repaints only if this change made more charts stale.
        const int before = m_charts->staleCount();
        m_charts->cellsChanged(changed->id(), r);
        if (m_charts->staleCount() != before && sheet == m_book->activeSheet())
            m_objectLayer->update();
    });
    // After a reset, no cached chart or selected id can be trusted.
    auto refresh = [this] {
        m_charts->clear();
        m_objSelection.clear();
        m_objectLayer->update();
    };
    connect(m_book.get(), &Workbook::reset, this, refresh);
    connect(m_book.get(), &Workbook::sheetsChanged, this, [this] {
        m_objectLayer->update();
    });
    connect(m_book.get(), &Workbook::structureChanged, this, [this](int) {
        m_charts->clear();  // cells moved under the charts' ranges
        m_objectLayer->update();
    });
    connect(m_book.get(), &Workbook::layoutChanged, this, [this](int) {
        m_objectLayer->update();
    });
}

// Like fail, but returns nothing, for callers whose result is not a bool.
void TGxBookProxy::failWith(int code, const QString& text)
{
    m_lastErrorCode = code;
    m_lastError = text;
}

// Classifies the selection from the cell ranges, the model's current row and column counts and the
// number of selected objects.
int TGxBookProxy::SelectionKind() const
{
    SelectionState state;
    state.ranges = m_selection;
    state.lastRow = m_model->rowCount();
    state.lastCol = m_model->columnCount();
    state.objectCount = int(m_objSelection.size());
    return selectionKind(state);
}

bool TGxBookProxy::set_Mode(int mode)
{
    // Mode 0 is normal selection. Any other mode must be an object type and is refused otherwise,
    // leaving the mode unchanged.
    if (mode != 0 && !isObjectType(mode)) {
        failWith(1, tr("There is no drawing mode %1.").arg(mode));
        return false;
    }
    m_mode = mode;
    // Entering a drawing mode deselects objects, and the crosshair cursor marks it.
    if (mode != 0)
        ObjClearSelection();
    m_grid->viewport()->setCursor(mode != 0 ? Qt::CrossCursor : Qt::ArrowCursor);
    return true;
}

void TGxBookProxy::set_PolyEditMode(int on)
{
    // Polygon editing is on only while exactly one object, of type 8, is selected. Otherwise it is
    // switched off.
    const bool polygon = m_objSelection.size() == 1 && ObjGetType(m_objSelection.first()) == 8;
    m_polyEdit = on != 0 && polygon ? 1 : 0;
    m_objectLayer->update();
}

// Object ids are walked with ObjFirstID and ObjNextID. Both give 0 with no active sheet.
int TGxBookProxy::ObjFirstID() const
{
    const auto* s = activeSheet();
    return s ? s->objects().first() : 0;
}

int TGxBookProxy::ObjNextID(int id) const
{
    const auto* s = activeSheet();
    return s ? s->objects().next(id) : 0;
}

// An id not on the active sheet is refused. An id already selected is not added twice. Selecting a
// second object ends polygon editing.
bool TGxBookProxy::ObjAddSelection(int id)
{
    const auto* s = activeSheet();
    if (!s || !s->objects().find(id))
        return false;
    if (!m_objSelection.contains(id))
        m_objSelection.append(id);
    if (m_objSelection.size() != 1)
        m_polyEdit = 0;
    m_objectLayer->update();
    return true;
}

void TGxBookProxy::ObjClearSelection()
{
    // Skips the repaint when there is nothing to clear. The layer check lets this run before
    // setUpObjects has created it.
    if (m_objSelection.isEmpty() && m_polyEdit == 0)
        return;
    m_objSelection.clear();
    m_polyEdit = 0;
    if (m_objectLayer)
        m_objectLayer->update();
}

int TGxBookProxy::ObjGetType(int id) const
{
    const auto* s = activeSheet();
    const DrawingObject* o = s ? s->objects().find(id) : nullptr;
    return o ? int(o->type) : 0;
}

// Returns the new id, or 0 with an error for an unknown type, no active sheet, or an object the
// sheet will not add.
int TGxBookProxy::ObjCreate(int type, int row1, int col1, int row2, int col2)
{
    auto* s = activeSheet();
    if (!s || !isObjectType(type)) {
        failWith(1, tr("There is no object type %1.").arg(type));
        return 0;
    }
    DrawingObject o;
    o.type = ObjectType(type);
    // from anchors the first cell's top-left corner (fractions 0) and to anchors the last cell's
    // bottom-right corner (fractions 1).
    o.from = CellAnchor{CellRef{row1, col1}, 0.0, 0.0};
    o.to = CellAnchor{CellRef{row2, col2}, 1.0, 1.0};
    switch (o.type) {
    // Captions are numbered with the next id, so "Button 4" when 4 is the next id.
    case ObjectType::Button: o.text = tr("Button %1").arg(s->objects().nextId()); break;
    case ObjectType::CheckBox: o.text = tr("Check Box %1").arg(s->objects().nextId()); break;
    case ObjectType::Chart: o.chartRange = selectionBounds(); break;
    // The default polygon is a triangle in fractions of the object's box: top middle, bottom
    // right, bottom left.
    case ObjectType::Polygon: o.points = {QPointF(0.5, 0), QPointF(1, 1), QPointF(0, 1)}; break;
    default: break;
    }
    if (o.type == ObjectType::Line || o.type == ObjectType::Arc)
        o.filled = false;
    const int id = s->objects().add(o);
    if (id == 0)
        failWith(1, tr("The object could not be placed there."));
    return id;
}

bool TGxBookProxy::ObjUpdate(const DrawingObject& object)
{
    auto* s = activeSheet();
    return s && s->objects().update(object);
}

bool TGxBookProxy::ObjSetValue(int id, int value)
{
    auto* s = activeSheet();
    return s && s->objects().setValue(id, value);
}

bool TGxBookProxy::ObjBringToFront()
{
    auto* s = activeSheet();
    if (!s || m_objSelection.isEmpty())
        return false;
    // Objects are raised in selection order.
    for (int id : std::as_const(m_objSelection))
        s->objects().bringToFront(id);
    return true;
}

bool TGxBookProxy::ObjSendToBack()
{
    auto* s = activeSheet();
    if (!s || m_objSelection.isEmpty())
        return false;
    // Walked backwards so the selected objects keep their order among themselves.
    for (auto it = m_objSelection.crbegin(); it != m_objSelection.crend(); ++it)
        s->objects().sendToBack(*it);
    return true;
}

bool TGxBookProxy::ObjDeleteSelection()
{
    auto* s = activeSheet();
    if (!s || m_objSelection.isEmpty())
        return false;
    // The selection is emptied and polygon editing ended before any object is removed.
    const QList<int> ids = std::exchange(m_objSelection, {});
    m_polyEdit = 0;
    for (int id : ids)
        s->objects().remove(id);
    return true;
}

bool TGxBookProxy::FormatObjectDlg(int pages)
{
    (void)pages;  // every page that applies to the object is shown
    auto* s = activeSheet();
    // The dialog is seeded from the first selected object.
    const DrawingObject* first = s && !m_objSelection.isEmpty() ? s->objects().find(m_objSelection.first()) : nullptr;
    if (!first) {
        failWith(1, tr("No object is selected."));
        return false;
    }
    GxObjectDialog dialog(*first, hWnd());
    if (dialog.exec() != QDialog::Accepted) {
        failWith(kErrCancelled, tr("Cancelled."));
        return false;
    }
    const DrawingObject edited = dialog.result();
    // The line and fill apply to every selected object; the rest to those of the same type.
    for (int id : std::as_const(m_objSelection)) {
        const DrawingObject* o = s->objects().find(id);
        if (!o)
            continue;
        // Objects of the edited type take all edited properties. Every object keeps its id,
        // anchors and points, and takes the edited line and fill.
        DrawingObject changed = o->type == edited.type ? edited : *o;
        changed.id = o->id;
        changed.from = o->from;
        changed.to = o->to;
        changed.points = o->points;
        changed.lineColor = edited.lineColor;
        changed.lineWidth = edited.lineWidth;
        changed.filled = edited.filled;
        changed.fillColor = edited.fillColor;
        s->objects().update(changed);
        // A form control writes its value into a newly linked cell at once.
        if (changed.linkedCell && changed.linkedCell != o->linkedCell)
            s->objects().setValue(id, changed.value);
    }
    return true;
}

// Paints the active sheet's objects for one page. firstColumn and firstRow are the page's first
// 0-based column and row, and cells is the page's size in sheet pixels.
void TGxBookProxy::paintObjectsOnPage(QPainter& painter, int firstColumn, int firstRow,
                                      const QSizeF& cells)
{
    const auto* s = activeSheet();
    if (!s || s->objects().isEmpty())
        return;
    // Positions in sheet pixels at 100 %, from the page's first cell; the sums run only as far
    // as the objects reach.
    int lastCol = firstColumn + 1, lastRow = firstRow + 1;
    for (const DrawingObject& o : s->objects().all()) {
        lastCol = std::max({lastCol, o.from.cell.col, o.to.cell.col});
        lastRow = std::max({lastRow, o.from.cell.row, o.to.cell.row});
    }
    std::vector<double> colX(size_t(lastCol) + 1, 0.0), rowY(size_t(lastRow) + 1, 0.0);
    for (int c = 1; c <= lastCol; ++c)
        colX[size_t(c)] = colX[size_t(c - 1)] + columnPixels(c, 1.0);
    for (int r = 1; r <= lastRow; ++r)
        rowY[size_t(r)] = rowY[size_t(r - 1)] + rowPixels(r, 1.0);
    // colX[c] is where column c + 1 starts (c columns before it).
    const double originX = colX[size_t(firstColumn)], originY = rowY[size_t(firstRow)];
    // Maps an anchor to page pixels. Column 2 at fraction 0.5 with 64-pixel columns lies at 64 +
    // 32 = 96, and on a page starting at 0-based column 1 (origin 64) it is drawn at x 32.
    auto at = [&](const CellAnchor& a) {
        const int c = a.cell.col, r = a.cell.row;
        return QPointF(colX[size_t(c - 1)] + a.fx * (colX[size_t(c)] - colX[size_t(c - 1)]) - originX,
                       rowY[size_t(r - 1)] + a.fy * (rowY[size_t(r)] - rowY[size_t(r - 1)]) - originY);
    };
    const QRectF page(QPointF(0, 0), cells);
    for (const DrawingObject& o : s->objects().all()) {
        const QPointF a = at(o.from), b = at(o.to);
        // Objects whose box, grown by 2 pixels on each side, misses the page are skipped. The
        // margin keeps strokes on the edge.
        if (!objectBox(a, b).adjusted(-2, -2, 2, 2).intersects(page))
            continue;
        paintDrawingObject(painter, o, a, b, 96.0 / 72.0, font(), *s, *m_charts);
    }
}

bool TGxBookProxy::showObjectMenu(const QPoint& globalPos)
{
    // Shows nothing and returns false when no object is selected.
    if (m_objSelection.isEmpty())
        return false;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ObjectMenu"));
    menu.addAction(tr("Cu&t"), this, &TGxBookProxy::EditCut);
    menu.addAction(tr("&Copy"), this, &TGxBookProxy::EditCopy);
    menu.addAction(tr("&Paste"), this, &TGxBookProxy::EditPaste);
    menu.addSeparator();
    menu.addAction(tr("&Bring To Front"), this, &TGxBookProxy::ObjBringToFront);
    menu.addAction(tr("&Send to Back"), this, &TGxBookProxy::ObjSendToBack);
    // The page mask passed here is ignored by FormatObjectDlg.
    menu.addAction(tr("&Format Object..."), this, [this] { FormatObjectDlg(0x7FFFFFFF); });
    menu.exec(globalPos);
    return true;
}

// Commands: 0 clear, 1 copy, 2 cut, 3 paste. True when the command was about objects.
bool TGxBookProxy::objectEditCommand(int command)
{
    auto* s = activeSheet();
    if (!s)
        return false;
    // Paste needs a clipboard but no selection. It returns false on an empty clipboard.
    if (command == 3) {
        if (m_objClip.isEmpty())
            return false;
        // Pasted one row and one column further, so the copy does not hide the original.
        QList<int> pasted;
        for (DrawingObject o : std::as_const(m_objClip)) {
            for (CellAnchor* a : {&o.from, &o.to}) {
                // The anchors are clamped to the sheet's last row and column, so a copy at the
                // edge stays there.
                a->cell.row = std::min(a->cell.row + 1, kMaxRows);
                a->cell.col = std::min(a->cell.col + 1, kMaxCols);
            }
            // Objects the sheet refuses are left out. The pasted ones become the new selection.
            if (const int id = s->objects().add(o))
                pasted.append(id);
        }
        m_objSelection = pasted;
        m_objectLayer->update();
        return true;
    }
    if (m_objSelection.isEmpty())
        return false;
    if (command == 1 || command == 2) {
        m_objClip.clear();
        // The clipboard keeps the selected objects in z-order, not in selection order.
        for (const DrawingObject& o : s->objects().all())  // in z-order
            if (m_objSelection.contains(o.id))
                m_objClip.append(o);
    }
    // Cut is copy followed by delete.
    if (command == 0 || command == 2)
        ObjDeleteSelection();
    return true;
}

} // namespace vela::workbook
