#pragma once
// The layer of drawing objects over the grid: paints the active sheet's objects in sheet
// coordinates (they scroll with the cells) and takes the mouse for drawing, selecting, moving,
// resizing and point editing; clicks elsewhere go to the grid as before.
#include "workbook/engine/DrawingObjects.h"

#include <QPointer>
#include <QWidget>

namespace vela::workbook {

class TGxBookProxy;
class GxGridView;

/// @brief Object layer of one control; a transparent child of the grid's viewport.
class GxObjectLayer : public QWidget {
    Q_OBJECT
public:
    GxObjectLayer(TGxBookProxy* book, GxGridView* grid);

    /// Where an anchor lies in viewport pixels, and the anchor under a viewport point.
    [[nodiscard]] QPointF toViewport(const CellAnchor& a) const;
    [[nodiscard]] CellAnchor fromViewport(QPointF p) const;
    /// The topmost object under a viewport point (0: none).
    [[nodiscard]] int objectAt(QPointF p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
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
    Drag m_drag = Drag::None;
    QPointF m_start;
    QPointF m_now;
    QList<QPointF> m_path;     // polygon being drawn
    int m_handle = -1;         // handle or polygon point being dragged
    QList<DrawingObject> m_before;  // the selection as it was when a move or resize began
};

} // namespace vela::workbook
