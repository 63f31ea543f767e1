/*
 * Paints the program's sheet icons in code, each on a 32 by 32 transparent pixmap. Every public
 * function hands a lambda to drawn, which creates the pixmap and the painter and wraps the result
 * in a QIcon. The shared helpers draw parts used by several icons: page draws a sheet with a
 * folded corner, grid draws ruled lines on it, and lines draws axes with zigzag series.
 */
#include "sheets/SheetIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace vela::sheets {
namespace {

constexpr int kSize = 32;
const QColor kInk(0x30, 0x30, 0x30);
const QColor kBlue(0x20, 0x60, 0xC0);
const QColor kGreen(0x2E, 0x9E, 0x3E);

/// A blank canvas and a painter on it, handed to a drawing function.
template <typename Draw>
QIcon drawn(Draw draw)
{
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return QIcon(pm);
}

void page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    // These two segments cut a 6-pixel folded corner at the page's top right.
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void grid(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x80, 0x9A, 0xB8), 1));
    // Rules are spaced 5 pixels apart, each inset 2 pixels from the sides of the rectangle.
    for (double y = r.top() + 5; y < r.bottom(); y += 5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    // A single vertical rule a third of the way across divides a label column from the rest.
    p.drawLine(QPointF(r.left() + r.width() / 3, r.top() + 3), QPointF(r.left() + r.width() / 3, r.bottom() - 2));
}

// count can be at most 3, the size of the colour table. Series number bold is drawn black and
// thicker, and −1 leaves every series in its own colour.
void lines(QPainter& p, int count, int bold)
{
    p.setPen(QPen(kInk, 1.3));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    const QColor colours[] = {kBlue, QColor(0x80, 0x40, 0x00), kGreen};
    for (int i = 0; i < count; ++i) {
        QPolygonF line;
        for (int x = 0; x < 6; ++x)
            line << QPointF(6 + 4.5 * x, 22 - 5 * i - ((x % 2) ? 4 : 0));
        p.setPen(QPen(i == bold ? Qt::black : colours[i], i == bold ? 2.6 : 1.4));
        p.drawPolyline(line);
    }
}

} // namespace

QIcon newSheetIcon()
{
    return drawn([](QPainter& p) {
        page(p, QRectF(6, 3, 20, 26));
        grid(p, QRectF(6, 6, 20, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0xB0, 0x20));
        // A filled circle overlaps the page's top-right corner.
        p.drawEllipse(QPointF(24, 7), 4, 4);
    });
}

QIcon openSheetIcon()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0x7A, 0x5A, 0x10), 1.3));
        p.setBrush(QColor(0xE8, 0xC0, 0x60));
        p.drawRect(QRectF(3, 9, 24, 18));
        p.setBrush(QColor(0xF5, 0xD7, 0x80));
        // The slanted front panel, lighter than the back, makes the folder look open.
        p.drawPolygon(QPolygonF({QPointF(7, 14), QPointF(30, 14), QPointF(26, 27), QPointF(3, 27)}));
    });
}

QIcon saveSheetIcon()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        // A white band sits in the upper part of the blue body, with a grey block across the
        // bottom.
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(0xD0, 0xD8, 0xE0));
        p.drawRect(QRectF(8, 18, 16, 10));
    });
}

QIcon addResultsIcon()
{
    return drawn([](QPainter& p) {
        page(p, QRectF(4, 3, 18, 24));
        grid(p, QRectF(4, 6, 18, 20));
        p.setPen(QPen(kGreen, 3.2, Qt::SolidLine, Qt::RoundCap));
        // The two strokes form a plus centred at (24, 23), overlapping the page's bottom-right
        // edge.
        p.drawLine(QPointF(24, 17), QPointF(24, 29));
        p.drawLine(QPointF(18, 23), QPointF(30, 23));
    });
}

QIcon reAnalyseIcon()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(kBlue, 2.6, Qt::SolidLine, Qt::RoundCap));
        // Qt measures angles in sixteenths of a degree. The arc starts at 30° and sweeps 280°,
        // leaving an 80° gap at the top right where the arrowhead is drawn.
        p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(22, 3), QPointF(29, 10), QPointF(20, 12)}));
        p.setPen(QPen(kInk, 1.6));
        // Two strokes draw a tick inside the circular arrow.
        p.drawLine(QPointF(12, 16), QPointF(15, 20));
        p.drawLine(QPointF(15, 20), QPointF(21, 12));
    });
}

QIcon singleGraphIcon()
{
    return drawn([](QPainter& p) { lines(p, 1, -1); });
}

QIcon multipleGraphIcon()
{
    return drawn([](QPainter& p) { lines(p, 3, -1); });
}

QIcon highlightGraphIcon()
{
    return drawn([](QPainter& p) { lines(p, 3, 1); });
}

} // namespace vela::sheets
