/*
 * Builds the designer's command icons and the program icon in code. toolIcon maps a command id to
 * a drawing routine: file commands take the style's standard icons, cut, copy and paste are drawn
 * inline, and the remaining ids come from a static table built on the first call. Each drawing
 * routine paints on a 16 x 16 grid, and drawn renders it at several pixel sizes into one QIcon.
 * The small factories glyph, lines and shape return routines that the table stores and that other
 * routines can call.
 */
#include "ToolIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace vela::designer {
namespace {

using Draw = std::function<void(QPainter&)>;

// Draws on a 16 x 16 grid, scaled to each size of the icon.
QIcon drawn(const Draw& draw)
{
    QIcon icon;
    // Three pixmaps are stored so that the icon can pick the nearest size. The drawing is redone
    // on every call, because the table caches routines and not icons.
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling maps the 16-unit grid onto the pixmap: at 24 pixels one unit is 1.5 pixels.
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        // The painter is ended before the pixmap is copied into the icon, so the drawing is
        // complete.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Returns a routine that draws text centred in the grid, captured by value. The size is in pixels
// and is truncated to an integer.
Draw glyph(const QString& text, bool bold, bool italic, bool underline, double size = 11)
{
    return [=](QPainter& p) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(int(size));
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
    };
}

// Returns a routine that draws four text lines of alternating width. Align 0, 1 and 2 place them
// left, centred or right, and 3 adds vertical bars at both edges.
Draw lines(int align)
{
    return [=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.2));
        const int widths[] = {12, 8, 12, 8};
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            // With the width w=8, align 0 starts at x=2, align 1 at 4, and align 2 at 6. With
            // w=12, every align starts at 2.
            const double x = align == 0 ? 2 : align == 1 ? (16 - w) / 2.0 : 14 - w;
            // The lines lie at y = 3.5, 6.5, 9.5 and 12.5. The half-unit offset puts a thin pen on
            // pixel centres at the base size.
            p.drawLine(QPointF(x, 3.5 + 3 * i), QPointF(x + w, 3.5 + 3 * i));
        }
        if (align == 3) {  // across the selection: arrows at both ends
            p.drawLine(QPointF(1, 1), QPointF(1, 15));
            p.drawLine(QPointF(15, 1), QPointF(15, 15));
        }
    };
}

// Wraps a body in the shared outline style of the drawing-tool icons: a dark blue pen and no fill.
Draw shape(const std::function<void(QPainter&)>& body)
{
    return [=](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 1.3));
        p.setBrush(Qt::NoBrush);
        body(p);
    };
}

QIcon standard(QStyle::StandardPixmap sp)
{
    return QApplication::style()->standardIcon(sp);
}

} // namespace

QIcon toolIcon(const QString& id)
{
    // Built once on the first call and shared by later calls. The arc entry's 20 x 20 rectangle at
    // (2, 3) with Qt's sixteenth-degree angles draws the quarter from the top point (12, 3) to the
    // left point (2, 13), so it stays inside the grid.
    static const QHash<QString, Draw> table{
        {QStringLiteral("ID_FONT_BOLD"), glyph(QStringLiteral("B"), true, false, false)},
        {QStringLiteral("ID_FONT_ITALIC"), glyph(QStringLiteral("I"), true, true, false)},
        {QStringLiteral("ID_FONT_UNDERLINE"), glyph(QStringLiteral("U"), true, false, true)},
        {QStringLiteral("ID_ALIGN_LEFT"), lines(0)},
        {QStringLiteral("ID_ALIGN_CENTER"), lines(1)},
        {QStringLiteral("ID_ALIGN_RIGHT"), lines(2)},
        {QStringLiteral("ID_ALIGN_ACROSS"), lines(3)},
        {QStringLiteral("ID_NUM_FIXED"), glyph(QStringLiteral(".0"), true, false, false, 10)},
        {QStringLiteral("ID_NUM_CURRENCY"), glyph(QStringLiteral("$"), true, false, false, 12)},
        {QStringLiteral("ID_NUM_PERCENT"), glyph(QStringLiteral("%"), true, false, false, 11)},
        {QStringLiteral("ID_NUM_FRACTION"), glyph(QStringLiteral("½"), true, false, false, 12)},
        {QStringLiteral("ID_NUM_DATE"), [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(2.5, 3.5, 11, 10));
             p.fillRect(QRectF(2.5, 3.5, 11, 3), QColor(176, 0, 0));
             p.drawLine(QPointF(5, 9), QPointF(11, 9));
             p.drawLine(QPointF(5, 11), QPointF(9, 11));
         }},
        {QStringLiteral("ID_TEXT_COLOR"), [](QPainter& p) {
             // Reuses the glyph routine directly, then paints a red bar along the bottom three
             // units below the letter.
             glyph(QStringLiteral("A"), true, false, false, 11)(p);
             p.fillRect(QRectF(2, 13, 12, 3), Qt::red);
         }},
        {QStringLiteral("ID_FORMAT_PAINTER"), [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(240, 200, 40));
             p.drawRect(QRectF(3.5, 1.5, 10, 5));
             p.setBrush(QColor(120, 80, 40));
             p.drawRect(QRectF(7, 6.5, 3, 8));
         }},
        {QStringLiteral("ID_DRAW_LINE"), shape([](QPainter& p) { p.drawLine(QPointF(2, 14), QPointF(14, 2)); })},
        {QStringLiteral("ID_DRAW_RECTANGLE"), shape([](QPainter& p) { p.drawRect(QRectF(2.5, 4.5, 11, 8)); })},
        {QStringLiteral("ID_DRAW_OVAL"), shape([](QPainter& p) { p.drawEllipse(QRectF(2, 4, 12, 8)); })},
        {QStringLiteral("ID_DRAW_ARC"), shape([](QPainter& p) { p.drawArc(QRectF(2, 3, 20, 20), 90 * 16, 90 * 16); })},
        {QStringLiteral("ID_DRAW_POLYGON"), shape([](QPainter& p) {
             p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(5, 3), QPointF(10, 7), QPointF(14, 2), QPointF(13, 14)}));
         })},
        {QStringLiteral("ID_POLY_EDIT"), shape([](QPainter& p) {
             const QPolygonF pts({QPointF(2, 13), QPointF(5, 3), QPointF(10, 7), QPointF(14, 2), QPointF(13, 14)});
             p.drawPolygon(pts);
             // The black brush fills a small square handle drawn at each vertex.
             p.setBrush(Qt::black);
             for (const QPointF& pt : pts)
                 p.drawRect(QRectF(pt.x() - 1.2, pt.y() - 1.2, 2.4, 2.4));
         })},
        {QStringLiteral("ID_DRAW_CHART"), [](QPainter& p) {
             p.fillRect(QRectF(2, 8, 3, 6), QColor(0, 0, 160));
             p.fillRect(QRectF(6.5, 4, 3, 10), QColor(160, 0, 0));
             p.fillRect(QRectF(11, 6, 3, 8), QColor(0, 128, 0));
             p.setPen(Qt::black);
             p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
         }},
        {QStringLiteral("ID_DRAW_BUTTON"), [](QPainter& p) {
             p.setPen(Qt::gray);
             p.setBrush(QColor(225, 225, 225));
             p.drawRoundedRect(QRectF(1.5, 4.5, 13, 7), 1.5, 1.5);
             p.setPen(Qt::black);
             p.drawLine(QPointF(5, 8), QPointF(11, 8));
         }},
        {QStringLiteral("ID_DRAW_CHECKBOX"), [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(2.5, 3.5, 9, 9));
             p.setPen(QPen(Qt::black, 1.6));
             p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(6.5, 10.5), QPointF(10.5, 5)}));
         }},
        {QStringLiteral("ID_DRAW_DROPDOWN"), [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(1.5, 4.5, 13, 7));
             p.setBrush(Qt::black);
             p.drawPolygon(QPolygonF({QPointF(9.5, 7), QPointF(13.5, 7), QPointF(11.5, 9.5)}));
         }},
        {QStringLiteral("ID_FILE_PRINT_PREVIEW"), [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(2.5, 1.5, 9, 12));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 6, 6));
             p.setPen(QPen(Qt::black, 2));
             p.drawLine(QPointF(11.5, 11.5), QPointF(14.5, 14.5));
         }},
        {QStringLiteral("ID_FILE_PRINT_DIRECT"), [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(190, 190, 190));
             p.drawRect(QRectF(1.5, 6.5, 13, 6));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
         }},
        {QStringLiteral("ID_APP_ABOUT"), glyph(QStringLiteral("?"), true, false, false, 12)},
    };
    // These ids are checked before the table; cut, copy and paste are built here instead of being
    // stored in it.
    if (id == QLatin1String("ID_FILE_NEW"))
        return standard(QStyle::SP_FileIcon);
    if (id == QLatin1String("ID_FILE_OPEN"))
        return standard(QStyle::SP_DialogOpenButton);
    if (id == QLatin1String("ID_FILE_SAVE"))
        return standard(QStyle::SP_DialogSaveButton);
    if (id == QLatin1String("ID_EDIT_CUT"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1.2));
            p.drawLine(QPointF(5, 1), QPointF(10, 10));
            p.drawLine(QPointF(11, 1), QPointF(6, 10));
            p.drawEllipse(QRectF(2, 10, 4, 4));
            p.drawEllipse(QRectF(10, 10, 4, 4));
        });
    if (id == QLatin1String("ID_EDIT_COPY"))
        return drawn([](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 8, 10));
            p.drawRect(QRectF(6.5, 4.5, 8, 10));
        });
    if (id == QLatin1String("ID_EDIT_PASTE"))
        return drawn([](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(QColor(190, 150, 90));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 6.5, 8, 8));
        });
    const auto it = table.find(id);
    // An id that is neither special-cased nor in the table gets an empty icon.
    return it == table.end() ? QIcon() : drawn(*it);
}

// Draws a framed sheet with a coloured header band at the top, three horizontal rules at y = 8, 11
// and 14, and two column rules at x = 6 and 11.
QIcon programIcon()
{
    return drawn([](QPainter& p) {
        p.setPen(QColor(40, 70, 120));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        p.fillRect(QRectF(1, 1, 15, 4), QColor(60, 110, 180));
        p.setPen(QColor(150, 170, 200));
        for (int y = 8; y < 16; y += 3)
            p.drawLine(QPointF(1, y), QPointF(15, y));
        p.drawLine(QPointF(6, 5), QPointF(6, 15));
        p.drawLine(QPointF(11, 5), QPointF(11, 15));
    });
}

} // namespace vela::designer
