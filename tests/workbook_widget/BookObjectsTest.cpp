// Drawing objects, form controls and chart objects on the control's sheets, and the selection
// kind the designer enables its commands by.
#include "TestSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/GxSelectionKind.h"
#include "workbook/widget/GxSheetModel.h"
#include "workbook/widget/GxObjectDialog.h"
#include "workbook/widget/GxObjectLayer.h"
#include "workbook/widget/GxObjectPainter.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <cmath>

using namespace vela::workbook;

namespace {

// show() sizes and shows the control, then processes events so that the grid layout is settled
// before any pixel positions are read.
class BookObjectsTest : public vela::test::DialogsFixture {
protected:
    void show()
    {
        book.resize(900, 600);
        book.show();
        QApplication::processEvents();
    }
    QWidget* viewport() const { return book.grid()->viewport(); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A release carries no held buttons. A move reports NoButton as its own button but keeps
        // the left button held, as a real drag does.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, at, viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, mods);
        QApplication::sendEvent(viewport(), &e);
    }
    // A drag is a press, a move to the midpoint, a move to the end and a release, so the handlers
    // see movement and not a click.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, mods);
        mouse(QEvent::MouseMove, to, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, mods);
    }
    // Viewport pixel of a cell's top-left corner (1-based).
    QPointF cellCorner(int row, int col) const
    {
        // The grid's position functions take 0-based indexes, hence the -1 on the 1-based row and
        // column.
        return {double(book.grid()->columnViewportPosition(col - 1)),
                double(book.grid()->rowViewportPosition(row - 1))};
    }
    QList<int> ids() const
    {
        // The list follows ObjFirstID and ObjNextID until 0. The z-order checks below show that
        // the first id is at the back and the last at the front.
        QList<int> out;
        for (int id = book.ObjFirstID(); id != 0; id = book.ObjNextID(id))
            out.append(id);
        return out;
    }
    // Looks the object up on the engine sheet of the current facade sheet (1-based to 0-based). It
    // returns nullptr once the object is gone, as the deletion checks rely on.
    const DrawingObject* object(int id) const { return book.book().sheet(book.Sheet() - 1)->objects().find(id); }

    TGxBookProxy book;
};

TEST_F(BookObjectsTest, SelectionKindOfCellSelections)
{
    // The grid shows 1000 rows and 52 columns (A..AZ) on a new sheet.
    struct Case {
        const char* selection;
        int kind;
    };
    // Traced: A3:AZ5 covers all 52 columns, so it counts as whole rows (3), and C1:C1000 covers
    // all 1000 rows, so it is a whole column (5). Several of either give 4 or 6, rows together
    // with columns or the whole sheet give 7, and adding anything more to such a mix gives 8.
    const Case cases[] = {
        {"B3", 1},
        {"B3:D9", 1},
        {"B3:D9,F2", 2},
        {"A3:AZ5", 3},
        {"A3:AZ5,A9:AZ9", 4},
        {"A3:AZ5,C20", 4},
        {"C1:C1000", 5},
        {"C1:D1000,F1:F1000", 6},
        {"A3:AZ5,C1:C1000", 7},
        {"A1:AZ1000", 7},
        {"A3:AZ5,C1:C1000,E7", 8},
        {"A3:AZ3,A5:AZ5,C1:C1000", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        book.set_Selection(QString::fromLatin1(c.selection));
        EXPECT_EQ(book.SelectionKind(), c.kind);
    }
}

TEST_F(BookObjectsTest, SelectionKindFollowsTheOperatorsHeadingClicks)
{
    // selectRow and selectColumn take 0-based indexes. Each click replaces the previous selection,
    // so the kinds go 3, 5 and then 7 for select all.
    book.grid()->selectRow(4);
    EXPECT_EQ(book.SelectionKind(), 3);
    book.grid()->selectColumn(2);
    EXPECT_EQ(book.SelectionKind(), 5);
    book.grid()->selectAll();
    EXPECT_EQ(book.SelectionKind(), 7);
    // A wider sheet: a row is whole only up to its new last column.
    book.set_MaxCol(60);
    book.set_Selection(QStringLiteral("A3:AZ5"));
    EXPECT_EQ(book.SelectionKind(), 1);
    book.set_Selection(QStringLiteral("A3:BH5"));
    EXPECT_EQ(book.SelectionKind(), 3);
}

TEST(SelectionKindTable, ObjectsAndHeadingsWithoutRanges)
{
    // The state is fed in directly: no ranges and no heading give 0, a heading alone gives 11, and
    // one range gives 1. Any selected object overrides the ranges: one object gives 9 and three
    // give 10.
    SelectionState s;
    s.lastRow = 100;
    s.lastCol = 10;
    EXPECT_EQ(selectionKind(s), 0);
    s.headingSelected = true;
    EXPECT_EQ(selectionKind(s), 11);
    s.ranges = {Range(1, 1, 2, 2)};
    EXPECT_EQ(selectionKind(s), 1);
    s.objectCount = 1;
    EXPECT_EQ(selectionKind(s), 9);
    s.objectCount = 3;
    EXPECT_EQ(selectionKind(s), 10);
}

} // namespace

namespace {

TEST_F(BookObjectsTest, EveryObjectTypeIsMadeSavedAndOpenedAgain)
{
    for (int r = 1; r <= 12; ++r) {
        book.set_NumberRC(r, 1, r);
        book.set_NumberRC(r, 2, r * r);
    }
    book.set_Selection(QStringLiteral("A1:B12"));
    // These are nine types, 1 to 10 without 6. Object i spans rows 2 + 3i to 4 + 3i and columns 4
    // to 6, so none of them overlap.
    const int types[] = {1, 2, 3, 4, 5, 7, 8, 9, 10};
    QList<int> made;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(types[i]);
        const int id = book.ObjCreate(types[i], 2 + 3 * i, 4, 4 + 3 * i, 6);
        ASSERT_GT(id, 0);
        EXPECT_EQ(book.ObjGetType(id), types[i]);
        made.append(id);
    }
    // Creating the missing type 6 returns id 0, and an unknown id reports type 0.
    EXPECT_EQ(book.ObjCreate(6, 1, 1, 2, 2), 0);  // no type 6
    EXPECT_EQ(book.ObjGetType(12345), 0);
    EXPECT_EQ(ids(), made);
    // The chart drew the selection; the list box gets items and a linked cell.
    EXPECT_EQ(object(made[4])->chartRange, Range(1, 1, 12, 2));
    // made[8] is type 10, the list box. It is edited through a copy and written back with
    // ObjUpdate.
    DrawingObject list = *object(made[8]);
    list.items = {QStringLiteral("Low"), QStringLiteral("High")};
    list.linkedCell = CellRef{20, 1};
    ASSERT_TRUE(book.ObjUpdate(list));
    // Setting the value 2 writes 2 into the linked cell A20, i.e. CellRef{20, 1}.
    ASSERT_TRUE(book.ObjSetValue(list.id, 2));
    EXPECT_EQ(book.NumberRC(20, 1), 2);
    // Z-order commands work on the selection.
    ASSERT_TRUE(book.ObjAddSelection(made[0]));
    EXPECT_EQ(book.SelectionKind(), 9);
    ASSERT_TRUE(book.ObjBringToFront());
    EXPECT_EQ(ids().last(), made[0]);
    book.ObjClearSelection();
    // With nothing selected, ObjSendToBack returns false and the order is unchanged.
    EXPECT_FALSE(book.ObjSendToBack());  // nothing selected
    book.ObjAddSelection(made[8]);
    ASSERT_TRUE(book.ObjSendToBack());
    EXPECT_EQ(ids().first(), made[8]);
    const QList<int> order = ids();

    const QString path = tempPath(QStringLiteral("objects.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    TGxBookProxy back;
    int type = 0;
    ASSERT_TRUE(back.Read(path, type)) << back.LastError().toStdString();
    // After the round trip, the full object lists of both books must compare equal, and the id
    // order, which is the z-order, must survive too.
    EXPECT_EQ(back.book().sheet(0)->objects().all(), book.book().sheet(0)->objects().all());
    QList<int> backIds;
    for (int id = back.ObjFirstID(); id != 0; id = back.ObjNextID(id))
        backIds.append(id);
    EXPECT_EQ(backIds, order);
    EXPECT_EQ(back.ObjGetType(made[6]), 8);
}

TEST_F(BookObjectsTest, DrawingModeDrawsOnTheNextDragAndEndsItself)
{
    show();
    // Mode 6 is refused, just as type 6 is. Mode 2 draws a rectangle on the next drag.
    EXPECT_FALSE(book.set_Mode(6));
    ASSERT_TRUE(book.set_Mode(2));
    EXPECT_EQ(book.Mode(), 2);
    // The drag runs from inside B3 to inside D8, so the rectangle is anchored at cells (3, 2) and
    // (8, 4). Its end maps back to the release point within 1 px.
    const QPointF from = cellCorner(3, 2) + QPointF(10, 5);
    const QPointF to = cellCorner(8, 4) + QPointF(20, 3);
    drag(from, to);
    // The mode returns to 0 by itself after one drawn object.
    EXPECT_EQ(book.Mode(), 0);
    ASSERT_EQ(ids().size(), 1);
    const DrawingObject* rect = object(ids().first());
    EXPECT_EQ(rect->type, ObjectType::Rectangle);
    EXPECT_EQ(rect->from.cell, (CellRef{3, 2}));
    EXPECT_EQ(rect->to.cell, (CellRef{8, 4}));
    EXPECT_NEAR(book.objectLayer()->toViewport(rect->to).x(), to.x(), 1.0);
    // The new object is selected; the cells' selection did not move with the drag.
    EXPECT_EQ(book.SelectionKind(), 9);
    EXPECT_EQ(book.Selection(), QStringLiteral("$A$1"));

    // A line, then shift click adds it to the selection: two objects.
    book.set_Mode(1);
    drag(cellCorner(12, 2), cellCorner(14, 6));
    const int line = ids().last();
    book.ObjClearSelection();
    // A plain click inside the rectangle selects only that object. It is ids().first() because it
    // was made first.
    mouse(QEvent::MouseButtonPress, from + QPointF(5, 5));
    mouse(QEvent::MouseButtonRelease, from + QPointF(5, 5));
    EXPECT_EQ(book.ObjSelection(), QList<int>{ids().first()});
    const QPointF onLine = (cellCorner(12, 2) + cellCorner(14, 6)) / 2;
    // A shift click at the midpoint of the line adds it to the selection, and two objects give
    // kind 10.
    mouse(QEvent::MouseButtonPress, onLine, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, onLine, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(book.SelectionKind(), 10);
    EXPECT_TRUE(book.ObjSelection().contains(line));
    // A click on a cell drops the objects: the kind is the cells' again.
    mouse(QEvent::MouseButtonPress, cellCorner(30, 8) + QPointF(3, 3));
    mouse(QEvent::MouseButtonRelease, cellCorner(30, 8) + QPointF(3, 3));
    EXPECT_TRUE(book.ObjSelection().isEmpty());
    EXPECT_EQ(book.SelectionKind(), 1);
    // Choosing a mode and then no mode draws nothing.
    book.set_Mode(3);
    book.set_Mode(0);
    mouse(QEvent::MouseButtonPress, cellCorner(20, 2));
    mouse(QEvent::MouseButtonRelease, cellCorner(20, 2));
    EXPECT_EQ(ids().size(), 2);
}

TEST_F(BookObjectsTest, MoveResizeAndPolygonPointsWithTheMouse)
{
    show();
    // Creates a type 2 object from cell (3, 2) to cell (6, 3). The arguments are the type, the
    // start row and column, and the end row and column.
    const int id = book.ObjCreate(2, 3, 2, 6, 3);
    const QPointF inside = book.objectLayer()->toViewport(object(id)->from) + QPointF(10, 10);
    // Move by exactly one column width and two row heights.
    const double dx = book.grid()->columnWidth(1), dy = 2.0 * book.grid()->rowHeight(2);
    const QPointF fromBefore = book.objectLayer()->toViewport(object(id)->from);
    const QPointF toBefore = book.objectLayer()->toViewport(object(id)->to);
    drag(inside, inside + QPointF(dx, dy));
    EXPECT_EQ(object(id)->from.cell, (CellRef{5, 3}));
    auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1.0 && std::abs(a.y() - b.y()) < 1.0; };
    EXPECT_TRUE(near(book.objectLayer()->toViewport(object(id)->to), toBefore + QPointF(dx, dy)));
    // Resize by the bottom-right handle: the top-left corner stays.
    const QPointF corner = book.objectLayer()->toViewport(object(id)->to);
    drag(corner, corner + QPointF(dx, 0));
    EXPECT_EQ(object(id)->from.cell, (CellRef{5, 3}));
    EXPECT_TRUE(near(book.objectLayer()->toViewport(object(id)->to), corner + QPointF(dx, 0)));
    EXPECT_TRUE(near(book.objectLayer()->toViewport(object(id)->from), fromBefore + QPointF(dx, dy)));

    // Point editing is only for one selected polygon.
    book.set_PolyEditMode(1);
    EXPECT_EQ(book.PolyEditMode(), 0);
    const int poly = book.ObjCreate(8, 12, 2, 20, 5);
    book.ObjClearSelection();
    book.ObjAddSelection(poly);
    book.set_PolyEditMode(1);
    EXPECT_EQ(book.PolyEditMode(), 1);
    const DrawingObject before = *object(poly);
    // Polygon points are stored as fractions of the object's box. Point 0 lies on the box's top
    // edge, so dragging it down half the box height makes its y 0.5.
    const QRectF box = objectBox(book.objectLayer()->toViewport(before.from),
                                 book.objectLayer()->toViewport(before.to));
    const QPointF top(box.left() + before.points[0].x() * box.width(), box.top());
    drag(top, top + QPointF(0, box.height() / 2));
    EXPECT_NEAR(object(poly)->points[0].y(), 0.5, 0.05);
    EXPECT_EQ(object(poly)->from, before.from);  // the box stays
}

TEST_F(BookObjectsTest, DeleteCutCopyAndPasteOfSelectedObjects)
{
    book.set_NumberRC(1, 1, 5);
    // a is a type 3 oval over B2..D4 and b a type 7 object over B6..C7. A1 holds 5 to show that
    // cells survive object deletes.
    const int a = book.ObjCreate(3, 2, 2, 4, 4);
    const int b = book.ObjCreate(7, 6, 2, 7, 3);
    book.ObjAddSelection(a);
    book.EditCopy();
    EXPECT_TRUE(book.HasObjectClip());
    book.ObjClearSelection();
    // With no object selected, the paste places the copy one row and one column further, from (2,
    // 2) to (3, 3), and selects only the copy.
    book.EditPaste();
    ASSERT_EQ(ids().size(), 3);
    const DrawingObject* copy = object(ids().last());
    EXPECT_EQ(copy->type, ObjectType::Oval);
    EXPECT_EQ(copy->from.cell, (CellRef{3, 3}));  // one row and column further
    EXPECT_EQ(book.ObjSelection(), QList<int>{copy->id});
    // Cut takes the button away; EditClear(0) deletes what is selected, cells stay.
    book.ObjClearSelection();
    book.ObjAddSelection(b);
    book.EditCut();
    EXPECT_EQ(object(b), nullptr);
    book.ObjAddSelection(a);
    // EditClear(0) with an object selected deletes that object and leaves the cell A1 alone. With
    // no objects left, the kind is a cell range again.
    book.EditClear(0);
    EXPECT_EQ(object(a), nullptr);
    EXPECT_EQ(book.NumberRC(1, 1), 5);
    EXPECT_EQ(book.SelectionKind(), 1);
    // A copy of cells replaces the objects in the control's clipboard.
    book.EditCopy();
    EXPECT_FALSE(book.HasObjectClip());
}

TEST_F(BookObjectsTest, ObjectsFollowRowsAndColumnsInsertedThroughTheControl)
{
    // The object spans (5, 3) to (8, 4).
    const int id = book.ObjCreate(2, 5, 3, 8, 4);
    // Two rows inserted at 2..3 push the start from row 5 to row 7.
    book.InsertRange(2, 1, 3, 1, 3);  // two whole rows above
    EXPECT_EQ(object(id)->from.cell, (CellRef{7, 3}));
    // Removing columns A:B moves both ends left by two: the start goes from column 3 to 1 and the
    // end from column 4 to 2. The rows stay at 7 and 10.
    book.DeleteRange(1, 1, 1, 2, 4);  // columns A:B
    EXPECT_EQ(object(id)->from.cell, (CellRef{7, 1}));
    EXPECT_EQ(object(id)->to.cell, (CellRef{10, 2}));
    // Saved and read again where they went.
    const QString path = tempPath(QStringLiteral("moved.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    TGxBookProxy back;
    int type = 0;
    ASSERT_TRUE(back.Read(path, type));
    EXPECT_EQ(back.book().sheet(0)->objects().find(id)->from.cell, (CellRef{7, 1}));
}

TEST_F(BookObjectsTest, ADamagedObjectsSectionRefusesTheFileAndKeepsTheWorkbook)
{
    book.ObjCreate(2, 2, 2, 4, 4);
    const QString path = tempPath(QStringLiteral("damaged.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    const QByteArray file = vela::test::readAll(path);
    // The first 8 bytes of the file are kept as written, and the rest is unpacked with
    // qUncompress. The patched body is packed again after the same 8 bytes.
    QByteArray body = qUncompress(file.mid(8));
    // The OBJS tag comes after the sheet data, so it is found at an offset greater than 0.
    const qsizetype at = body.indexOf(QByteArray("OBJS"));
    ASSERT_GT(at, 0);
    // at + 8 skips the 4-byte tag and its 4-byte length, which puts the write 22 bytes into the
    // section contents.
    body[at + 8 + 22] = char(6);  // the first object's type: 6 is none
    vela::test::writeAll(path, file.left(8) + qCompress(body, 1));

    TGxBookProxy other;
    // The reading book has its own text and a type 3 object. Both must remain after the refused
    // read.
    other.set_TextRC(1, 1, QStringLiteral("kept"));
    other.ObjCreate(3, 1, 1, 2, 2);
    int type = 0;
    EXPECT_FALSE(other.Read(path, type));
    EXPECT_EQ(type, 0);
    EXPECT_TRUE(other.LastError().contains(QLatin1String("OBJS"))) << other.LastError().toStdString();
    EXPECT_TRUE(other.LastError().contains(QLatin1String("unknown object type")));
    EXPECT_EQ(other.TextRC(1, 1), QStringLiteral("kept"));
    EXPECT_EQ(other.ObjGetType(other.ObjFirstID()), 3);
}

TEST_F(BookObjectsTest, FormatObjectDialogChangesTheSelectedObjects)
{
    const int list = book.ObjCreate(10, 2, 2, 3, 4);
    const int chart = book.ObjCreate(5, 5, 2, 12, 6);
    // With no object selected the dialog is not run and the call returns false.
    EXPECT_FALSE(book.FormatObjectDlg(0x7FFFFFFF));  // nothing selected
    book.ObjAddSelection(list);
    // The single shot runs inside the modal dialog's event loop, so it must be queued before
    // FormatObjectDlg blocks. It finds the active modal widget, fills it, and then accepts or
    // rejects it.
    auto runDialog = [](const std::function<void(GxObjectDialog*)>& fill, bool ok) {
        QTimer::singleShot(0, [fill, ok] {
            auto* d = qobject_cast<GxObjectDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            fill(d);
            if (ok)
                d->accept();
            else
                d->reject();
        });
    };
    runDialog([](GxObjectDialog* d) {
        // The items are given one per line. H2 becomes CellRef{2, 8}, row 2 and column 8.
        d->edItems->setPlainText(QStringLiteral("20\n60\n85"));
        d->edLinkedCell->setText(QStringLiteral("H2"));
    }, true);
    ASSERT_TRUE(book.FormatObjectDlg(0x7FFFFFFF));
    EXPECT_EQ(object(list)->items, (QStringList{"20", "60", "85"}));
    EXPECT_EQ(object(list)->linkedCell, (CellRef{2, 8}));
    // A bad linked cell keeps the dialog open with a message; cancel then changes nothing.
    dialogs().expect({vela::platform::DialogKind::Message, {}, vela::platform::IDOK, {}, true, {}, false});
    runDialog([](GxObjectDialog* d) {
        d->edLinkedCell->setText(QStringLiteral("not a cell"));
        d->accept();
        EXPECT_TRUE(d->isVisible());
    }, false);
    EXPECT_FALSE(book.FormatObjectDlg(0x7FFFFFFF));
    EXPECT_EQ(book.LastErrorCode(), TGxBookProxy::kErrCancelled);
    EXPECT_EQ(object(list)->linkedCell, (CellRef{2, 8}));

    book.ObjClearSelection();
    book.ObjAddSelection(chart);
    runDialog([](GxObjectDialog* d) {
        // C3:D40 becomes Range(3, 3, 40, 4). Chart type index 1 maps to Column and line colour
        // index 2 to 0xFFFF0000, as checked below.
        d->edChartRange->setText(QStringLiteral("C3:D40"));
        d->cbChartType->setCurrentIndex(1);
        d->cbLineColour->setCurrentIndex(2);
    }, true);
    ASSERT_TRUE(book.FormatObjectDlg(0x7FFFFFFF));
    EXPECT_EQ(object(chart)->chartRange, Range(3, 3, 40, 4));
    EXPECT_EQ(object(chart)->chartKind, ChartKind::Column);
    EXPECT_EQ(object(chart)->lineColor, 0xFFFF0000);
}

TEST_F(BookObjectsTest, AChartObjectIsRebuiltWhenACellOfItsRangeChanges)
{
    show();
    for (int r = 1; r <= 50; ++r)
        book.set_NumberRC(r, 1, r);
    book.set_Selection(QStringLiteral("A1:A50"));
    // The chart is made while A1:A50 is selected, so its range covers those 50 cells.
    const int chart = book.ObjCreate(5, 2, 3, 14, 9);
    ASSERT_GT(chart, 0);
    // A repaint draws the chart and leaves no stale cache entry.
    book.objectLayer()->repaint();
    EXPECT_EQ(book.chartCache().staleCount(), 0);
    // A70 is outside A1:A50 and leaves the cache current. A25 is inside and marks one chart stale
    // until the next repaint.
    book.set_NumberRC(70, 1, 1);  // outside the range
    EXPECT_EQ(book.chartCache().staleCount(), 0);
    book.set_NumberRC(25, 1, 1000);
    EXPECT_EQ(book.chartCache().staleCount(), 1);
    book.objectLayer()->repaint();
    EXPECT_EQ(book.chartCache().staleCount(), 0);
}

// Ink of a region of a rendered page: the share of pixels that are not white.
double ink(const QImage& image, const QRect& area)
{
    // Samples every second pixel in both directions, so a 10 x 10 area yields 25 samples. Gray
    // below 200 counts as ink, and an empty area gives 0.
    int dark = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2, ++all)
            dark += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    return all ? double(dark) / all : 0.0;
}

TEST_F(BookObjectsTest, PrintsAChartObjectAndDrawingObjectsToPdf)
{
    for (int r = 1; r <= 30; ++r) {
        book.set_NumberRC(r, 1, r);
        book.set_NumberRC(r, 2, 30 - r);
    }
    book.set_Selection(QStringLiteral("A1:B30"));
    // The chart covers B4..I18 region rows 2 to 18 and columns 4 to 9. With the rectangle, oval
    // and line below, all the objects lie inside the print area A1:J32.
    const int chart = book.ObjCreate(5, 2, 4, 18, 9);
    const int rect = book.ObjCreate(2, 21, 4, 25, 6);
    const int oval = book.ObjCreate(3, 21, 7, 25, 9);
    DrawingObject o = *object(oval);
    o.fillColor = qRgb(0, 0, 200);
    book.ObjUpdate(o);
    book.ObjCreate(1, 27, 4, 27, 9);
    ASSERT_TRUE(chart && rect && oval);
    book.set_PrintArea(QStringLiteral("$A$1:$J$32"));
    const QString pdf = tempPath(QStringLiteral("objects.pdf"));
    book.printer()->setOutputFormat(QPrinter::PdfFormat);
    book.printer()->setOutputFileName(pdf);
    ASSERT_TRUE(book.FilePrint(false));
    // pdftoppm with -singlefile at 50 dpi appends ".png" to the given name, which the QImage path
    // repeats.
    const QString png = tempPath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                         QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Setting VELA_KEEP_PRINT to a path keeps the rendered page for inspection.
    if (qEnvironmentVariableIsSet("VELA_KEEP_PRINT"))
        page.save(qEnvironmentVariable("VELA_KEEP_PRINT"));
    // Compare the page with the same sheet printed without objects.
    const QString bare = tempPath(QStringLiteral("bare.pdf"));
    TGxBookProxy plain;
    // The copy has all the book's objects removed one at a time. The loop asks ObjFirstID again
    // after each delete and ends when it returns 0.
    plain.AssignFrom(book);
    for (int id = plain.ObjFirstID(); id != 0; id = plain.ObjFirstID()) {
        plain.ObjAddSelection(id);
        plain.EditClear(0);
    }
    plain.set_PrintArea(QStringLiteral("$A$1:$J$32"));
    plain.printer()->setOutputFormat(QPrinter::PdfFormat);
    plain.printer()->setOutputFileName(bare);
    ASSERT_TRUE(plain.FilePrint(false));
    QProcess q;
    q.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                         QStringLiteral("-singlefile"), bare, png + QStringLiteral("b")});
    ASSERT_TRUE(q.waitForFinished(30000));
    const QImage without(png + QStringLiteral("b.png"));
    ASSERT_EQ(without.size(), page.size());
    const QRect whole(0, 0, page.width(), page.height());
    // The page with objects must carry at least one percentage point more ink than the bare page.
    EXPECT_GT(ink(page, whole), ink(without, whole) + 0.01);
    // The oval's blue fill is on the page.
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            // A strongly blue pixel, with blue above 150 and red and green below 60, can only come
            // from the oval's qRgb(0, 0, 200) fill.
            blue += qBlue(c) > 150 && qRed(c) < 60 && qGreen(c) < 60 ? 1 : 0;
        }
    EXPECT_GT(blue, 50);
}

} // namespace

namespace {

TEST_F(BookObjectsTest, EscapeEndsADrawingModeAndDeleteRemovesSelectedObjects)
{
    show();
    book.grid()->setFocus();
    // Mode 9 is ended by Escape sent to the focused grid, and no object is drawn.
    book.set_Mode(9);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(book.grid(), &esc);
    EXPECT_EQ(book.Mode(), 0);
    const int id = book.ObjCreate(9, 2, 2, 2, 4);
    book.ObjAddSelection(id);
    // Delete on the grid removes the selected object, so its id then reports type 0.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(book.grid(), &del);
    EXPECT_EQ(book.ObjGetType(id), 0);
}

} // namespace

namespace {

TEST_F(BookObjectsTest, WithoutAPrintAreaTheObjectsArePrintedToo)
{
    book.set_NumberRC(1, 1, 1);
    // Only A1 holds a value, yet the oval at rows 30 to 34 must appear in blue on the printed
    // page.
    const int id = book.ObjCreate(3, 30, 2, 34, 6);
    DrawingObject o = *object(id);
    o.fillColor = qRgb(0, 0, 220);
    book.ObjUpdate(o);
    const QString pdf = tempPath(QStringLiteral("used.pdf"));
    book.printer()->setOutputFormat(QPrinter::PdfFormat);
    book.printer()->setOutputFileName(pdf);
    ASSERT_TRUE(book.FilePrint(false));
    const QString png = tempPath(QStringLiteral("used"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                         QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            blue += qBlue(page.pixel(x, y)) > 150 && qRed(page.pixel(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(blue, 30);
}

} // namespace

namespace {

TEST_F(BookObjectsTest, AHundredThousandPointPolygonIsDrawnSavedAndReadAgain)
{
    show();
    // Every point is 0.5 plus or minus 0.5, so all 100000 points stay inside the object's box.
    const int id = book.ObjCreate(8, 2, 2, 30, 12);
    DrawingObject o = *object(id);
    o.points.clear();
    for (int i = 0; i < 100000; ++i)
        o.points.append(QPointF(0.5 + 0.5 * std::cos(i * 0.001), 0.5 + 0.5 * std::sin(i * 0.0013)));
    o.fillColor = qRgb(0, 0, 200);
    ASSERT_TRUE(book.ObjUpdate(o));
    book.objectLayer()->repaint();
    // The grab counts pixels of exactly (0, 0, 200). More than 1000 of them shows that the fill
    // was drawn, not only the outline.
    const QImage shot = book.grid()->viewport()->grab().toImage();
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            blue += shot.pixelColor(x, y) == QColor(0, 0, 200) ? 1 : 0;
    EXPECT_GT(blue, 1000);  // filled
    const QString path = tempPath(QStringLiteral("poly.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    TGxBookProxy back;
    int type = 0;
    ASSERT_TRUE(back.Read(path, type));
    EXPECT_EQ(back.book().sheet(0)->objects().find(id)->points.size(), 100000);
    // Beyond the cap the object is refused and stays as it was.
    o.points.resize(kMaxPolygonPoints + 1);
    EXPECT_FALSE(book.ObjUpdate(o));
    EXPECT_EQ(object(id)->points.size(), 100000);
}

} // namespace

namespace {

TEST_F(BookObjectsTest, AChartOverWholeColumnsReadsOnlyTheCellsInUse)
{
    show();
    for (int r = 1; r <= 20; ++r)
        book.set_NumberRC(r, 1, r);
    // The selection is the whole sheet, and the chart's range becomes the full kMaxRows by
    // kMaxCols, even though only A1:A20 hold values.
    book.set_Selection(QStringLiteral("A1:XFD1048576"));
    const int id = book.ObjCreate(5, 2, 3, 14, 9);
    EXPECT_EQ(object(id)->chartRange, Range(1, 1, kMaxRows, kMaxCols));
    book.objectLayer()->repaint();  // returns at once instead of walking the whole sheet
    EXPECT_EQ(book.chartCache().staleCount(), 0);
}

} // namespace
