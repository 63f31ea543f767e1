#pragma once
// The layer of drawing objects over the grid: paints the active sheet's objects over the cells
// in the grid's own paint (so they scroll with the cells and only the exposed part is redrawn)
// and takes the mouse for drawing, selecting, moving, resizing and point editing; clicks
// elsewhere go to the grid as before.
#include "workbook/engine/DrawingObjects.h"

#include <QObject>
#include <QPointF>
#include <QRect>

class QMouseEvent;
class QPainter;

namespace vela::workbook {

class TGxBookProxy;
class GxGridView;

/// @brief Object layer of one control: painter and mouse handler of the grid's viewport.
class GxObjectLayer : public QObject {
    Q_OBJECT
public:
    GxObjectLayer(TGxBookProxy* book, GxGridView* grid);

    /// Where an anchor lies in viewport pixels, and the anchor under a viewport point.
    [[nodiscard]] QPointF toViewport(const CellAnchor& a) const;
    [[nodiscard]] CellAnchor fromViewport(QPointF p) const;
    /// The topmost object under a viewport point (0: none).
    [[nodiscard]] int objectAt(QPointF p) const;

    /// Schedules a repaint of the objects (the grid's viewport), or repaints at once.
    void update();
    void repaint();
    /// Paints the objects meeting the dirty rectangle (viewport pixels).
    void paint(QPainter& painter, const QRect& dirty);
    /// Objects are drawn unless switched off (the benchmark compares with and without).
    void setShown(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Draw, Move, Resize, Point };
    bool mousePress(QMouseEvent* e);
    bool mouseMove(QMouseEvent* e);
    bool mouseRelease(QMouseEvent* e);
    [[nodiscard]] QList<QRectF> handles(const DrawingObject& o) const;
    [[nodiscard]] QList<QPointF> polygonPoints(const DrawingObject& o) const;

    TGxBookProxy* m_book;
    GxGridView* m_grid;
    // The grid's viewport as installed; kept so the filter never calls into a grid being destroyed
    // (its viewport sends events while the grid is already down to a plain widget).
    QObject* m_viewport;
    Drag m_drag = Drag::None;
    bool m_shown = true;
    QPointF m_start;
    QPointF m_now;
    QList<QPointF> m_path;     // polygon being drawn
    int m_handle = -1;         // handle or polygon point being dragged
    QList<DrawingObject> m_before;  // the selection as it was when a move or resize began
};

} // namespace vela::workbook
