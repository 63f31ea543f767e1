// Drawing objects of a sheet in the engine: z-order and ids, moving with rows and columns,
// linked cells, and the file section that keeps them (damaged, huge and absurd input).
#include "workbook/engine/ByteStream.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vela::workbook;

namespace {

DrawingObject shape(ObjectType type, int r1, int c1, int r2, int c2)
{
    // The corners are anchored inside their cells: the from corner at x 0.25 and y 0.5, the to
    // corner at x 0.75 and y 0. These offsets let later tests see which fraction changes when rows
    // are deleted.
    DrawingObject o;
    o.type = type;
    o.from = CellAnchor{{r1, c1}, 0.25, 0.5};
    o.to = CellAnchor{{r2, c2}, 0.75, 0.0};
    return o;
}

class DrawingObjects : public ::testing::Test {
protected:
    Workbook wb;
    // Members are initialised in order of declaration, so s needs wb first and objs needs s;
    // reordering these fields would read an uninitialised member.
    Sheet* s = wb.sheet(0);
    SheetObjects& objs = s->objects();
};

TEST_F(DrawingObjects, IdsZOrderAndWalkingThem)
{
    const int a = objs.add(shape(ObjectType::Rectangle, 2, 2, 4, 4));
    const int b = objs.add(shape(ObjectType::Oval, 3, 3, 6, 5));
    const int c = objs.add(shape(ObjectType::Line, 1, 1, 9, 9));
    ASSERT_TRUE(a > 0 && b > 0 && c > 0);
    EXPECT_NE(a, b);
    // first() gives the bottom of the z-order and next() walks upward, returning 0 past the last
    // object.
    EXPECT_EQ(objs.first(), a);
    EXPECT_EQ(objs.next(a), b);
    EXPECT_EQ(objs.next(c), 0);
    EXPECT_TRUE(objs.bringToFront(a));
    // Bringing a to the front puts it at index 2, the last of three.
    EXPECT_EQ(objs.indexOf(a), 2);
    EXPECT_TRUE(objs.sendToBack(c));
    EXPECT_EQ(objs.first(), c);
    EXPECT_TRUE(objs.remove(b));
    EXPECT_EQ(objs.find(b), nullptr);
    // Ids are never reused after a removal.
    EXPECT_GT(objs.add(shape(ObjectType::Arc, 1, 1, 2, 2)), c);
    EXPECT_FALSE(objs.bringToFront(9999));
    // Bad input is refused, not stored.
    DrawingObject bad = shape(ObjectType::Rectangle, 1, 1, 2, 2);
    // Type 6 is refused here, and the section decoder below also reports it as an unknown object
    // type.
    bad.type = ObjectType(6);
    EXPECT_EQ(objs.add(bad), 0);
    // Row 0 lies off the sheet, so an anchor there is refused.
    bad = shape(ObjectType::Rectangle, 0, 1, 2, 2);
    EXPECT_EQ(objs.add(bad), 0);
    // Three remain: a, c and the Arc added after b was removed.
    EXPECT_EQ(objs.count(), 3);
}

TEST_F(DrawingObjects, ObjectsFollowInsertedAndDeletedRowsAndColumns)
{
    DrawingObject chart = shape(ObjectType::Chart, 5, 3, 10, 6);
    chart.chartRange = Range(2, 1, 20, 2);
    DrawingObject box = shape(ObjectType::CheckBox, 12, 2, 13, 3);
    box.linkedCell = CellRef{15, 1};
    const int cid = objs.add(chart);
    const int bid = objs.add(box);

    // Inserting two rows at row 3 moves rows 5 and 10 to 7 and 12, and the linked row 15 to 17.
    // The chart range keeps its top row 2, which lies above the insertion, and its bottom grows
    // from 20 to 22.
    s->insertRows(3, 2);
    EXPECT_EQ(objs.find(cid)->from.cell, (CellRef{7, 3}));
    EXPECT_EQ(objs.find(cid)->to.cell, (CellRef{12, 6}));
    EXPECT_EQ(objs.find(cid)->chartRange, Range(2, 1, 22, 2));
    EXPECT_EQ(objs.find(bid)->linkedCell, (CellRef{17, 1}));

    // The new column 1 shifts every column reference right by one, so the range's columns 1..2
    // become 2..3.
    s->insertColumns(1, 1);
    EXPECT_EQ(objs.find(cid)->from.cell, (CellRef{7, 4}));
    EXPECT_EQ(objs.find(cid)->chartRange, Range(2, 2, 22, 3));

    // Deleting rows through the top corner puts it at the start of the first row after them.
    s->deleteRows(6, 3);
    // Rows 6 to 8 go, so the top corner at row 7 moves to row 6 with a y offset of 0. The bottom
    // corner and the range end each move up three rows, from 12 to 9 and from 22 to 19.
    const DrawingObject* c = objs.find(cid);
    EXPECT_EQ(c->from.cell, (CellRef{6, 4}));
    EXPECT_EQ(c->from.fy, 0.0);
    EXPECT_EQ(c->from.fx, 0.25);
    EXPECT_EQ(c->to.cell, (CellRef{9, 7}));
    EXPECT_EQ(c->chartRange, Range(2, 2, 19, 3));

    // The linked cell deleted: the link goes, the object stays.
    s->deleteRows(14, 1);
    EXPECT_FALSE(objs.find(bid)->linkedCell.has_value());
    // A shifted block of cells does not move objects.
    s->insertRange(Range(1, 1, 3, 2), ShiftMode::Vertical);
    EXPECT_EQ(objs.find(cid)->from.cell, (CellRef{6, 4}));
    // The chart's whole range deleted: the chart keeps an empty range.
    s->deleteColumns(2, 2);
    EXPECT_FALSE(objs.find(cid)->chartRange.isValid());
}

TEST_F(DrawingObjects, CheckBoxAndListBoxWriteTheirLinkedCell)
{
    DrawingObject check = shape(ObjectType::CheckBox, 1, 1, 2, 2);
    check.linkedCell = CellRef{4, 4};
    DrawingObject list = shape(ObjectType::ListBox, 1, 3, 2, 4);
    list.items = {QStringLiteral("20"), QStringLiteral("60"), QStringLiteral("85")};
    list.linkedCell = CellRef{5, 4};
    const int c = objs.add(check);
    const int l = objs.add(list);
    // D6 reads the check box's cell D4 and the list box's cell D5. With D4 true and D5 = 2, it
    // gives 2 * 10 = 20.
    s->setFormula(6, 4, QStringLiteral("=IF(D4,D5*10,-1)"));
    EXPECT_TRUE(objs.setValue(c, 1));
    EXPECT_TRUE(objs.setValue(l, 2));
    EXPECT_TRUE(s->value(4, 4).asBoolean());
    EXPECT_EQ(s->value(5, 4).asNumber(), 2);
    EXPECT_EQ(s->value(6, 4).asNumber(), 20);
    EXPECT_TRUE(objs.setValue(l, 99));  // clamped to the last item
    // The list has three items, so 99 is clamped to 3.
    EXPECT_EQ(s->value(5, 4).asNumber(), 3);
    // An oval has no value, so setValue refuses it.
    EXPECT_FALSE(objs.setValue(objs.add(shape(ObjectType::Oval, 1, 1, 2, 2)), 1));
}

class ObjectsSection : public DrawingObjects {
protected:
    // Only the first two sheets are encoded and decoded. That is why SetUp and every target
    // workbook add a second sheet.
    QByteArray encoded() { return encodeObjectsSection({&wb.sheet(0)->objects(), &wb.sheet(1)->objects()}); }
    bool decodeInto(Workbook& target, const QByteArray& bytes, QString& error)
    {
        return decodeObjectsSection(bytes, {&target.sheet(0)->objects(), &target.sheet(1)->objects()},
                                    error);
    }
    void SetUp() override
    {
        // Sheet 1 gets a polygon with points, colours and a line width, plus a list box with
        // items, a link, a value and a font; sheet 2 gets a column chart. Together they cover the
        // attributes the section keeps.
        wb.addSheet();
        DrawingObject poly = shape(ObjectType::Polygon, 2, 2, 8, 6);
        poly.points = {QPointF(0, 0), QPointF(1, 0.5), QPointF(0.2, 1)};
        poly.fillColor = qRgb(10, 20, 30);
        poly.lineWidth = 2.5;
        DrawingObject list = shape(ObjectType::ListBox, 1, 1, 2, 3);
        list.items = {QStringLiteral("a"), QStringLiteral("b")};
        list.linkedCell = CellRef{9, 9};
        list.value = 2;
        list.fontName = QStringLiteral("Serif");
        DrawingObject chart = shape(ObjectType::Chart, 3, 3, 12, 9);
        chart.chartRange = Range(1, 1, 50, 3);
        chart.chartKind = ChartKind::Column;
        objs.add(poly);
        objs.add(list);
        wb.sheet(1)->objects().add(chart);
    }
};

TEST_F(ObjectsSection, RoundTripsEveryAttribute)
{
    Workbook back;
    back.addSheet();
    QString error;
    ASSERT_TRUE(decodeInto(back, encoded(), error)) << error.toStdString();
    EXPECT_EQ(back.sheet(0)->objects().all(), objs.all());
    EXPECT_EQ(back.sheet(1)->objects().all(), wb.sheet(1)->objects().all());
    // New objects after a read get ids above the ones read.
    EXPECT_GT(back.sheet(0)->objects().add(shape(ObjectType::Line, 1, 1, 2, 2)), 2);
}

TEST_F(ObjectsSection, DamagedSectionsAreRefusedAndChangeNothing)
{
    const QByteArray good = encoded();
    // patched copies the good section and overwrites bytes from offset at, leaving its length
    // unchanged.
    auto patched = [&](qsizetype at, QByteArray bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // Offsets: version 0..1, sheet count 2..5, sheet index 6..9, next id 10..13, count 14..17,
    // first object: id 18..21, type 22, from row 23..26.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Multi-byte fields are big-endian. For example, patching offset 6 with sheet index 5 is
    // reported as "sheet 6", and patching offset 0 with the bytes 0 and 9 is reported as version
    // 9.
    const Case cases[] = {
        {"empty", QByteArray(), "truncated"},
        {"truncated", good.left(good.size() - 9), "damaged"},
        {"newer version", patched(0, QByteArray("\x00\x09", 2)), "version 9"},
        {"more sheets than the workbook", patched(2, QByteArray("\x00\x00\x00\x07", 4)), "7 sheets"},
        {"sheet missing", patched(6, QByteArray("\x00\x00\x00\x05", 4)), "sheet 6"},
        {"absurd object count", patched(14, QByteArray("\x7f\xff\xff\xff", 4)), "objects"},
        {"duplicate id", patched(18, QByteArray("\x00\x00\x00\x02", 4)), "not unique"},
        {"unknown type", patched(22, QByteArray("\x06", 1)), "unknown object type"},
        {"anchor off the sheet", patched(23, QByteArray("\x00\x00\x00\x00", 4)), "outside the sheet"},
        {"trailing bytes", good + QByteArray(3, 'x'), "follow the last object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workbook back;
        back.addSheet();
        // Each target already holds one oval, and every refused decode must leave it in place,
        // with no partial objects added.
        const int keep = back.sheet(0)->objects().add(shape(ObjectType::Oval, 1, 1, 3, 3));
        QString error;
        EXPECT_FALSE(decodeInto(back, c.bytes, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        EXPECT_EQ(back.sheet(0)->objects().count(), 1);
        EXPECT_NE(back.sheet(0)->objects().find(keep), nullptr);
    }
}

TEST_F(ObjectsSection, AChartNamingAMissingRangeIsRefused)
{
    // The chart is the only object of sheet 2; its range is the section's last 17 bytes.
    QByteArray bad = encoded();
    bad.replace(bad.size() - 17, 16, QByteArray("\x00\x00\x00\x05\x00\x00\x00\x01"
                                                 "\x00\x00\x00\x02\x00\x00\x00\x01", 16));
    Workbook back;
    back.addSheet();
    QString error;
    EXPECT_FALSE(decodeInto(back, bad, error));
    EXPECT_TRUE(error.contains(QLatin1String("missing range"))) << error.toStdString();
    // A second, different replacement of the same 16 bytes is also refused, and sheet 2 stays
    // empty, so a refused read leaves nothing behind.
    bad.replace(bad.size() - 17, 16, QByteArray("\x00\x20\x00\x00\x00\x00\x00\x01"
                                                "\x00\x20\x00\x01\x00\x00\x00\x02", 16));
    EXPECT_FALSE(decodeInto(back, bad, error));
    EXPECT_TRUE(back.sheet(1)->objects().isEmpty());
}

TEST_F(ObjectsSection, AHundredThousandPointPolygonWorksAndAbsurdCountsStop)
{
    DrawingObject poly = shape(ObjectType::Polygon, 1, 1, 40, 20);
    // The points fill a 1000 by 100 grid over the unit square. For example, i = 99999 gives x =
    // 999/999 = 1 and y = 99/99 = 1.
    for (int i = 0; i < 100000; ++i)
        poly.points.append(QPointF((i % 1000) / 999.0, (i / 1000) / 99.0));
    const int id = objs.add(poly);
    ASSERT_GT(id, 0);
    Workbook back;
    back.addSheet();
    QString error;
    ASSERT_TRUE(decodeInto(back, encoded(), error)) << error.toStdString();
    EXPECT_EQ(back.sheet(0)->objects().find(id)->points.size(), 100000);

    // A point count far beyond the bytes present (or beyond the cap) is refused before any
    // memory is taken for it.
    QByteArray bytes;
    ByteWriter out(bytes);
    // The section is written field by field in the order given by the offsets comment of the
    // damaged-sections test. It ends with a point count of 0x7FFFFFFF, while only 40 bytes follow
    // it.
    out << quint16(1) << quint32(1) << quint32(0) << qint32(2) << quint32(1) << qint32(1)
        << quint8(8);
    for (int k = 0; k < 2; ++k)
        out << qint32(1) << qint32(1) << 0.0 << 0.0;
    out << quint32(0) << 1.0 << quint8(1) << quint32(0) << QString() << QString() << 10.0
        << quint32(0) << quint32(0) << qint32(0) << quint8(0) << qint32(0) << qint32(0)
        << quint32(0x7FFFFFFF);
    bytes.append(QByteArray(40, '\0'));
    EXPECT_FALSE(decodeInto(back, bytes, error));
    EXPECT_TRUE(error.contains(QLatin1String("polygon of 2147483647 points"))) << error.toStdString();
    poly.points.resize(kMaxPolygonPoints + 1);
    // add refuses a polygon with one point more than kMaxPolygonPoints.
    EXPECT_EQ(objs.add(poly), 0);
}

} // namespace

namespace {

// The chart objects of a sheet become xlsx charts over the same cells.
TEST(DrawingObjectsXlsx, ChartObjectsBecomeChartsOverTheirCells)
{
    // The exported file's members are read by piping them out through unzip -p, so the test skips
    // when unzip is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    Workbook wb;
    wb.renameSheet(0, QStringLiteral("Gloss data"));
    Sheet* s = wb.sheet(0);
    s->setText(1, 1, QStringLiteral("Sample"));
    s->setText(1, 2, QStringLiteral("60"));
    s->setText(1, 3, QStringLiteral("20"));
    // Rows 2 to 11 hold S1 to S10 with numbers from 82 to 91 and from 62 to 71. For example, row 2
    // gives S1, 82 and 62.
    for (int r = 2; r <= 11; ++r) {
        s->setText(r, 1, QStringLiteral("S%1").arg(r - 1));
        s->setNumber(r, 2, 80 + r);
        s->setNumber(r, 3, 60 + r);
    }
    DrawingObject chart = shape(ObjectType::Chart, 2, 5, 16, 10);
    // The chart covers A1:C11. Below the first row, columns B and C become the two series and
    // column A the categories, as the references checked further down show.
    chart.chartRange = Range(1, 1, 11, 3);
    chart.chartKind = ChartKind::Column;
    s->objects().add(chart);
    s->objects().add(shape(ObjectType::Oval, 18, 5, 20, 7));  // not exported: no shapes in xlsx
    DrawingObject button = shape(ObjectType::Button, 22, 5, 23, 7);
    button.text = QStringLiteral("Re-Analyse");
    s->objects().add(button);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("charts.xlsx"));
    QString error;
    ASSERT_TRUE(WorkbookFile::write(wb, xlsx, FileType::Excel, &error)) << error.toStdString();
    // The member's output comes back as text, and the test relies on an absent member giving empty
    // output.
    auto member = [&](const QString& name) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString xml = member(QStringLiteral("xl/charts/chart1.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<c:barChart>"))) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("'Gloss data'!$B$2:$B$11")));
    EXPECT_TRUE(xml.contains(QStringLiteral("'Gloss data'!$C$2:$C$11")));
    EXPECT_TRUE(xml.contains(QStringLiteral("'Gloss data'!$A$2:$A$11")));  // categories
    // The sheet has only one chart object, so no second chart file is written.
    EXPECT_TRUE(member(QStringLiteral("xl/charts/chart2.xml")).isEmpty());
    // Anchored at the object's top-left cell (E2, 0-based column 4 and row 1).
    const QString drawing = member(QStringLiteral("xl/drawings/drawing1.xml"));
    EXPECT_TRUE(drawing.contains(QStringLiteral("<xdr:col>4</xdr:col>")));
    EXPECT_TRUE(drawing.contains(QStringLiteral("<xdr:row>1</xdr:row>")));
    // The button is an xlsx button with its caption.
    EXPECT_TRUE(member(QStringLiteral("xl/drawings/vmlDrawing1.vml")).contains(QStringLiteral("Re-Analyse")));
}

} // namespace
