/*
 * Maps between cell anchors and viewport pixels through the grid's headers, paints the active
 * sheet's objects and selection marks through the grid's overlay callback, and runs a drag state
 * machine on the viewport's mouse events. A press picks the drag kind in m_drag and records
 * m_start and, for edits, a snapshot of the affected objects in m_before. Each move rebuilds the
 * objects from that snapshot plus the total offset since the press. The release ends the drag and,
 * after a draw, adds the new object. A non-zero m_book->m_mode is the object type being drawn, and
 * events the layer does not consume return false and reach the grid.
 */
#include "GxObjectLayer.h"

#include "GxGridView.h"
#include "GxObjectPainter.h"
#include "GxSheetModel.h"
#include "TGxBookProxy.h"
#include "workbook/engine/Workbook.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace vela::workbook {
namespace {

constexpr double kHandle = 6.0;        // side of a sizing handle, pixels
constexpr double kMinDrag = 4.0;       // a drag shorter than this is a click
constexpr double kClickWidth = 96.0;   // size of an object drawn by a mere click
constexpr double kClickHeight = 40.0;

// Viewport position of a point inside section index (0-based) of a header; sections past the
// end or hidden ones give the next visible edge.
double edge(const QHeaderView* h, int index, double fraction)
{
    // Hidden sections are skipped and the fraction is then dropped, giving the start of the next
    // visible section. Example: a visible section at viewport x 100 with size 64 and fraction 0.5
    // gives 132. Past the last section the result is the end of the header in viewport
    // coordinates.
    const int count = h->count();
    for (int i = index; i < count; ++i) {
        if (h->isSectionHidden(i))
            continue;
        const double pos = h->sectionViewportPosition(i);
        return i == index ? pos + fraction * h->sectionSize(i) : pos;
    }
    return double(h->length() - h->offset());
}

// Section (0-based) and fraction under a viewport coordinate.
std::pair<int, double> sectionAt(const QHeaderView* h, double v)
{
    // logicalIndexAt gives -1 outside every section. Before the first section, or on an empty
    // header, the section at pixel 0 is used. Past the end, the last visible section is used,
    // falling back to section 0.
    int i = h->logicalIndexAt(int(std::floor(v)));
    if (i < 0) {
        if (v < 0 || h->count() == 0)
            i = h->logicalIndexAt(0);
        else
            for (i = h->count() - 1; i > 0 && h->isSectionHidden(i); --i) {}
        if (i < 0)
            return {0, 0.0};
    }
    // A zero-sized section counts as 1 pixel to avoid dividing by zero. The fraction is clamped,
    // so a point right of the last column maps to that column with fraction 1.
    const double size = std::max(1, h->sectionSize(i));
    const double f = (v - h->sectionViewportPosition(i)) / size;
    return {i, std::clamp(f, 0.0, 1.0)};
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // t is the projection of p onto the segment, clamped to its ends, so points beyond an end
    // measure to that end; a zero-length segment measures to a.
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

} // namespace

// The layer is parented to the grid, so it is deleted with it. Mouse events arrive at the viewport
// and key events at the view, hence the two filters. The overlay makes the grid call paint()
// inside its own viewport paint.
GxObjectLayer::GxObjectLayer(TGxBookProxy* book, GxGridView* grid)
    : QObject(grid), m_book(book), m_grid(grid), m_viewport(grid->viewport())
{
    setObjectName(QStringLiteral("ObjectLayer"));
    m_viewport->installEventFilter(this);
    grid->installEventFilter(this);  // Esc ends a drawing mode
    grid->setOverlay([this](QPainter& painter, const QRect& dirty) { paint(painter, dirty); });
}

void GxObjectLayer::update()
{
    m_grid->viewport()->update();
}

void GxObjectLayer::repaint()
{
    m_grid->viewport()->repaint();
}

QPointF GxObjectLayer::toViewport(const CellAnchor& a) const
{
    // Anchors use 1-based rows and columns while header sections are 0-based, hence the -1 here
    // and the +1 in fromViewport.
    return {edge(m_grid->horizontalHeader(), a.cell.col - 1, a.fx),
            edge(m_grid->verticalHeader(), a.cell.row - 1, a.fy)};
}

CellAnchor GxObjectLayer::fromViewport(QPointF p) const
{
    const auto [col, fx] = sectionAt(m_grid->horizontalHeader(), p.x());
    const auto [row, fy] = sectionAt(m_grid->verticalHeader(), p.y());
    return CellAnchor{CellRef{row + 1, col + 1}, fx, fy};
}

int GxObjectLayer::objectAt(QPointF p) const
{
    const auto* s = m_book->activeSheet();
    if (!s)
        return 0;
    const auto& all = s->objects().all();
    // Objects are painted in list order, so the last one is on top; searching backwards returns
    // that topmost hit.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const QPointF a = toViewport(it->from), b = toViewport(it->to);
        if (it->type == ObjectType::Line) {
            // A line is hit within 4 pixels of its segment. Other objects are hit within their box
            // grown by 2 pixels, so flat or tiny boxes can still be picked.
            if (distanceToSegment(p, a, b) <= 4.0)
                return it->id;
        } else if (objectBox(a, b).adjusted(-2, -2, 2, 2).contains(p)) {
            return it->id;
        }
    }
    return 0;
}

QList<QRectF> GxObjectLayer::handles(const DrawingObject& o) const
{
    const QPointF a = toViewport(o.from), b = toViewport(o.to);
    auto square = [](QPointF c) { return QRectF(c.x() - kHandle / 2, c.y() - kHandle / 2, kHandle, kHandle); };
    // mouseMove resizes by this handle order: a line has handle 0 at from and handle 1 at to.
    if (o.type == ObjectType::Line)
        return {square(a), square(b)};
    const QRectF r = objectBox(a, b);
    // Corners first (0..3: top-left, top-right, bottom-right, bottom-left), then the middles of
    // the edges (4..7: top, right, bottom, left).
    return {square(r.topLeft()), square(r.topRight()), square(r.bottomRight()),
            square(r.bottomLeft()), square({r.center().x(), r.top()}),
            square({r.right(), r.center().y()}), square({r.center().x(), r.bottom()}),
            square({r.left(), r.center().y()})};
}

QList<QPointF> GxObjectLayer::polygonPoints(const DrawingObject& o) const
{
    const QRectF r = objectBox(toViewport(o.from), toViewport(o.to));
    QList<QPointF> out;
    out.reserve(o.points.size());
    for (const QPointF& p : o.points)
        out.append({r.left() + p.x() * r.width(), r.top() + p.y() * r.height()});
    return out;
}

void GxObjectLayer::setShown(bool on)
{
    m_shown = on;
    update();
}

void GxObjectLayer::paint(QPainter& painter, const QRect& dirtyRect)
{
    const auto* s = m_book->activeSheet();
    if (!s || !m_shown)
        return;
    const QRectF dirty = QRectF(dirtyRect).adjusted(-8, -8, 8, 8);
    // Converts points to pixels at the view zoom: at a ViewScale of 100, a 1 point line is 96/72,
    // about 1.33 pixels wide.
    const double scale = m_book->ViewScale() / 100.0 * 96.0 / 72.0;
    for (const DrawingObject& o : s->objects().all()) {
        const QPointF a = toViewport(o.from), b = toViewport(o.to);
        const QRectF box = objectBox(a, b).adjusted(-o.lineWidth * scale, -o.lineWidth * scale,
                                                    o.lineWidth * scale, o.lineWidth * scale);
        // The dirty area is widened by 8 pixels and each box by its line width, so strokes and
        // smoothing at the edges are redrawn. QRectF::intersects is false for an empty rectangle,
        // so a horizontal or vertical line, whose box has zero height or width, is never skipped
        // here.
        if (!box.intersects(dirty) && !(box.width() == 0 || box.height() == 0))
            continue;
        paintDrawingObject(painter, o, a, b, scale, m_book->font(), *s, *m_book->m_charts);
    }
    // Selection: handles around each selected object, or the points of the polygon edited.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int id : m_book->m_objSelection) {
        const DrawingObject* o = s->objects().find(id);
        if (!o)
            continue;
        // While a polygon is in point edit, its points are shown as squares in place of the box
        // and sizing handles.
        if (m_book->m_polyEdit != 0 && o->type == ObjectType::Polygon) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::white);
            for (const QPointF& p : polygonPoints(*o))
                painter.drawRect(QRectF(p.x() - 3, p.y() - 3, 6, 6));
            continue;
        }
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        if (o->type != ObjectType::Line)
            painter.drawRect(objectBox(toViewport(o->from), toViewport(o->to)));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0x20, 0x60, 0xC0));
        for (const QRectF& h : handles(*o))
            painter.drawRect(h);
    }
    // Previews the object being drawn in the shape the release will create.
    if (m_drag == Drag::Draw) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        if (m_book->m_mode == int(ObjectType::Line))
            painter.drawLine(m_start, m_now);
        else if (m_book->m_mode == int(ObjectType::Polygon))
            painter.drawPolyline(QPolygonF(m_path));
        else
            painter.drawRect(QRectF(m_start, m_now).normalized());
    }
}

bool GxObjectLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc is consumed only while a drawing mode or drag is active; otherwise the grid handles
        // it. Cancelling drops the drag and path but leaves objects already changed by a drag as
        // they are.
        if (key->key() != Qt::Key_Escape || (m_book->m_mode == 0 && m_drag == Drag::None))
            return false;
        m_drag = Drag::None;
        m_path.clear();
        m_book->set_Mode(0);
        update();
        return true;
    }
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        // In a drawing mode, double clicks are swallowed so they cannot start cell editing.
        if (m_book->m_mode != 0)
            return true;
        const int id = objectAt(e->position());
        if (id == 0)
            return false;
        // A double click on an object selects it alone and opens the format dialog; elsewhere the
        // double click falls through to the grid.
        m_book->ObjClearSelection();
        m_book->ObjAddSelection(id);
        m_book->FormatObjectDlg(0x7FFFFFFF);
        return true;
    }
    default:
        return false;
    }
}

bool GxObjectLayer::mousePress(QMouseEvent* e)
{
    const QPointF p = e->position();
    auto* s = m_book->activeSheet();
    if (!s)
        return false;
    // In a drawing mode only the left button starts a draw; other buttons are swallowed so the
    // cell selection does not change.
    if (m_book->m_mode != 0) {
        if (e->button() != Qt::LeftButton)
            return true;
        m_drag = Drag::Draw;
        m_start = m_now = p;
        m_path = {p};
        return true;
    }
    if (e->button() != Qt::LeftButton) {
        // A right click on an object selects it for the object menu.
        const int id = objectAt(p);
        if (id != 0 && !m_book->m_objSelection.contains(id)) {
            m_book->ObjClearSelection();
            m_book->ObjAddSelection(id);
        }
        // The event is consumed only over an object, so a right click on cells still reaches the
        // grid. An object already selected keeps the whole selection.
        return id != 0;
    }
    const QList<int>& sel = m_book->m_objSelection;
    m_before.clear();
    // With exactly one selected object, its polygon points or sizing handles are tested before
    // objectAt, because handles stick out of the object's box.
    if (sel.size() == 1) {
        const DrawingObject* o = s->objects().find(sel.first());
        if (o && m_book->m_polyEdit != 0 && o->type == ObjectType::Polygon) {
            const QList<QPointF> pts = polygonPoints(*o);
            for (int i = 0; i < pts.size(); ++i) {
                if (std::abs(pts[i].x() - p.x()) <= 4 && std::abs(pts[i].y() - p.y()) <= 4) {
                    m_drag = Drag::Point;
                    m_handle = i;
                    m_before = {*o};
                    m_start = m_now = p;
                    return true;
                }
            }
        } else if (o) {
            const QList<QRectF> hs = handles(*o);
            for (int i = 0; i < hs.size(); ++i) {
                if (hs[i].adjusted(-2, -2, 2, 2).contains(p)) {
                    m_drag = Drag::Resize;
                    m_handle = i;
                    m_before = {*o};
                    m_start = m_now = p;
                    return true;
                }
            }
        }
    }
    const int id = objectAt(p);
    // A click on bare cells drops the object selection and is passed on, so the grid selects
    // cells.
    if (id == 0) {
        m_book->ObjClearSelection();
        return false;
    }
    if (e->modifiers() & Qt::ShiftModifier) {
        // Shift toggles an object in the selection; removing one also ends point editing and
        // starts no drag.
        if (sel.contains(id)) {
            m_book->m_objSelection.removeAll(id);
            m_book->m_polyEdit = 0;
            update();
            return true;
        }
        m_book->ObjAddSelection(id);
    } else if (!sel.contains(id)) {
        m_book->ObjClearSelection();
        m_book->ObjAddSelection(id);
    }
    // The snapshot is taken after the selection changes, so it holds every object the move will
    // shift.
    for (int sid : m_book->m_objSelection)
        if (const DrawingObject* o = s->objects().find(sid))
            m_before.append(*o);
    m_drag = Drag::Move;
    m_start = m_now = p;
    return true;
}

bool GxObjectLayer::mouseMove(QMouseEvent* e)
{
    if (m_drag == Drag::None)
        return m_book->m_mode != 0;  // no hover selection of cells while a mode is on
    m_now = e->position();
    const QPointF d = m_now - m_start;
    switch (m_drag) {
    case Drag::Draw: {
        const QPointF last = m_path.last();
        // Path points closer than 3 pixels to the last one are dropped, which keeps a freehand
        // polygon short.
        if (std::hypot(m_now.x() - last.x(), m_now.y() - last.y()) >= 3.0)
            m_path.append(m_now);
        update();
        break;
    }
    case Drag::Move:
        // Each object is rebuilt from its snapshot plus the total offset, not moved step by step,
        // so anchor conversions do not pile up errors. Positions past the last row or column are
        // clamped by sectionAt.
        for (DrawingObject o : std::as_const(m_before)) {
            o.from = fromViewport(toViewport(o.from) + d);
            o.to = fromViewport(toViewport(o.to) + d);
            m_book->ObjUpdate(o);
        }
        break;
    case Drag::Resize: {
        DrawingObject o = m_before.first();
        const QPointF a = toViewport(o.from), b = toViewport(o.to);
        if (o.type == ObjectType::Line) {
            (m_handle == 0 ? o.from : o.to) = fromViewport((m_handle == 0 ? a : b) + d);
        } else {
            QRectF r = objectBox(a, b);
            const int h = m_handle;
            // Handles 0, 3 and 7 move the left edge, 1, 2 and 5 the right, 0, 1 and 4 the top, and
            // 2, 3 and 6 the bottom. Dragging past the opposite edge leaves from below or right of
            // to, which objectBox normalises when painting.
            if (h == 0 || h == 3 || h == 7) r.setLeft(r.left() + d.x());
            if (h == 1 || h == 2 || h == 5) r.setRight(r.right() + d.x());
            if (h == 0 || h == 1 || h == 4) r.setTop(r.top() + d.y());
            if (h == 2 || h == 3 || h == 6) r.setBottom(r.bottom() + d.y());
            o.from = fromViewport(r.topLeft());
            o.to = fromViewport(r.bottomRight());
        }
        m_book->ObjUpdate(o);
        break;
    }
    case Drag::Point: {
        DrawingObject o = m_before.first();
        const QRectF r = objectBox(toViewport(o.from), toViewport(o.to));
        // The pointer is stored as a fraction of the box clamped to 0..1, so a point cannot leave
        // the box. A zero-sized box is skipped to avoid dividing by zero.
        if (r.width() > 0 && r.height() > 0 && m_handle < o.points.size()) {
            o.points[m_handle] = QPointF(std::clamp((m_now.x() - r.left()) / r.width(), 0.0, 1.0),
                                         std::clamp((m_now.y() - r.top()) / r.height(), 0.0, 1.0));
            m_book->ObjUpdate(o);
        }
        break;
    }
    case Drag::None: break;
    }
    return true;
}

bool GxObjectLayer::mouseRelease(QMouseEvent* e)
{
    // Clearing m_drag first means every return below leaves no drag in progress.
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::None)
        return m_book->m_mode != 0;
    m_now = e->position();
    // Moves, resizes and point edits were already applied in mouseMove, so the release only
    // repaints.
    if (drag != Drag::Draw) {
        update();
        return true;
    }
    auto* s = m_book->activeSheet();
    const int type = m_book->m_mode;
    // The mode is switched off before the object is built, so one draw creates one object.
    m_book->set_Mode(0);
    if (!s)
        return true;
    QPointF a = m_start, b = m_now;
    // A press and release less than 4 pixels apart draws an object of default size: 96 by 40
    // pixels, or a 96 pixel horizontal line.
    if (std::hypot(b.x() - a.x(), b.y() - a.y()) < kMinDrag)
        b = a + QPointF(kClickWidth, type == int(ObjectType::Line) ? 0.0 : kClickHeight);
    DrawingObject o;
    o.type = ObjectType(type);
    if (o.type == ObjectType::Polygon) {
        QPolygonF poly(m_path);
        // A path of fewer than 3 points becomes a default triangle. The polygon's bounding box
        // becomes the anchors, and each point becomes a fraction of it: (48,0), (96,40), (0,40)
        // give (0.5,0), (1,1), (0,1). A zero width or height gives fraction 0.
        if (poly.size() < 3)
            poly = QPolygonF({a + QPointF(kClickWidth / 2, 0), a + QPointF(kClickWidth, kClickHeight),
                              a + QPointF(0, kClickHeight)});
        const QRectF r = poly.boundingRect();
        a = r.topLeft();
        b = r.bottomRight();
        for (const QPointF& p : poly)
            o.points.append(QPointF(r.width() > 0 ? (p.x() - r.left()) / r.width() : 0.0,
                                    r.height() > 0 ? (p.y() - r.top()) / r.height() : 0.0));
    }
    // Boxes are normalised so that from is the top-left corner; a line keeps its direction because
    // its anchors are its ends.
    if (o.type != ObjectType::Line) {
        const QRectF r = QRectF(a, b).normalized();
        a = r.topLeft();
        b = r.bottomRight();
    }
    o.from = fromViewport(a);
    o.to = fromViewport(b);
    // Lines and arcs start unfilled and polygons filled; other types keep DrawingObject's default.
    if (o.type == ObjectType::Line || o.type == ObjectType::Arc || o.type == ObjectType::Polygon)
        o.filled = o.type == ObjectType::Polygon;
    const int next = s->objects().nextId();
    // Button and check box captions are numbered with the sheet's next object id. A chart starts
    // with the bounds of the current cell selection as its range.
    if (o.type == ObjectType::Button)
        o.text = TGxBookProxy::tr("Button %1").arg(next);
    else if (o.type == ObjectType::CheckBox)
        o.text = TGxBookProxy::tr("Check Box %1").arg(next);
    else if (o.type == ObjectType::Chart)
        o.chartRange = m_book->selectionBounds();
    const int id = s->objects().add(o);
    m_path.clear();
    // A zero id is taken as no object added, and nothing is selected.
    if (id != 0)
        m_book->ObjAddSelection(id);
    update();
    return true;
}

} // namespace vela::workbook
