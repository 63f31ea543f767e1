// The "OBJS" section of the native file: every sheet's drawing objects.
//
//   quint16 version (1)           a newer version is refused
//   quint32 n sheets, each:
//     quint32 sheet index, qint32 next id, quint32 n objects, each:
//       qint32 id (> 0, unique on the sheet), quint8 type (ObjGetType code),
//       anchor from, anchor to: qint32 row, qint32 col, double fx, double fy (0..1 of the cell)
//       quint32 line colour, double line width, quint8 filled, quint32 fill colour,
//       QString text, QString font name, double font size, quint32 text colour,
//       quint32 n + n x QString list items, qint32 value,
//       quint8 has linked cell, qint32 row, qint32 col,
//       quint32 n + n x (double x, double y) polygon points (0..1 of the box),
//       4 x qint32 chart range (all 0: none), quint8 chart kind
#include "workbook/engine/ByteStream.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/Workbook.h"

#include <QSet>

namespace vela::workbook {
namespace {

// The decoder refuses version 0 and anything above this; kMinObjectBytes below adds up to 128
// bytes, counting the text, font name and each count at four bytes with no list items or points,
// so 1000 objects need at least 128000 bytes left.
constexpr quint16 kObjectsVersion = 1;
// Smallest encoded object: used to reject counts that cannot fit the bytes left.
constexpr qint64 kMinObjectBytes = 4 + 1 + 2 * 24 + 4 + 8 + 1 + 4 + 4 + 4 + 8 + 4 + 4 + 4 + 1 + 8 + 4 + 16 + 1;

void writeAnchor(ByteWriter& out, const CellAnchor& a)
{
    // Field order must match readAnchor() and the layout above.
    out << qint32(a.cell.row) << qint32(a.cell.col) << a.fx << a.fy;
}

void readAnchor(ByteReader& in, CellAnchor& a)
{
    qint32 r = 0, c = 0;
    in >> r >> c >> a.fx >> a.fy;
    // Row and column are not checked here; validate() refuses anchors off the sheet.
    a.cell = CellRef{r, c};
}

} // namespace

QByteArray encodeObjectsSection(const QList<const SheetObjects*>& sheets)
{
    QByteArray bytes;
    ByteWriter out(bytes);
    out << kObjectsVersion;
    // The sheet count precedes the sheets, so it is counted first with the same test the loop
    // below uses to skip.
    quint32 used = 0;
    for (const SheetObjects* s : sheets)
        used += s && !s->isEmpty() ? 1 : 0;
    out << used;
    for (int i = 0; i < sheets.size(); ++i) {
        const SheetObjects* s = sheets[i];
        if (!s || s->isEmpty())
            continue;
        // The sheet's position in the list is written, so null or empty sheets leave gaps in the
        // indexes and the reader maps each block back to the same position.
        out << quint32(i) << qint32(s->nextId()) << quint32(s->count());
        for (const DrawingObject& o : s->all()) {
            out << qint32(o.id) << quint8(int(o.type));
            writeAnchor(out, o.from);
            writeAnchor(out, o.to);
            out << quint32(o.lineColor) << o.lineWidth << quint8(o.filled ? 1 : 0)
                << quint32(o.fillColor) << o.text << o.fontName << o.fontSize
                << quint32(o.textColor) << quint32(o.items.size());
            for (const QString& item : o.items)
                out << item;
            // Without a linked cell the flag is 0 and row and column are written as 0, keeping the
            // record's layout fixed.
            out << qint32(o.value) << quint8(o.linkedCell ? 1 : 0)
                << qint32(o.linkedCell ? o.linkedCell->row : 0)
                << qint32(o.linkedCell ? o.linkedCell->col : 0) << quint32(o.points.size());
            for (const QPointF& p : o.points)
                out << p.x() << p.y();
            // An empty chart range goes out as its four stored corners; the reader takes all zeros
            // as none.
            out << qint32(o.chartRange.row1) << qint32(o.chartRange.col1)
                << qint32(o.chartRange.row2) << qint32(o.chartRange.col2)
                << quint8(int(o.chartKind));
        }
    }
    return bytes;
}

bool decodeObjectsSection(const QByteArray& bytes, const QList<SheetObjects*>& sheets,
                          QString& error)
{
    ByteReader in(bytes);
    // Every failure goes through here, returning false with error set before any sheet is touched.
    auto fail = [&](const QString& why) {
        error = QStringLiteral("The drawing objects are damaged: %1.").arg(why);
        return false;
    };
    // The product is taken in 64 bits, so a count near 2^32 times 128 cannot wrap and pass; counts
    // whose smallest encoding exceeds the bytes left are refused before reserve() allocates for
    // them.
    auto fits = [&](quint32 n, qint64 each) { return qint64(n) * each <= in.bytesAvailable(); };
    quint16 version = 0;
    quint32 sheetCount = 0;
    in >> version >> sheetCount;
    if (!in.ok())
        return fail(QStringLiteral("the section is truncated"));
    if (version == 0 || version > kObjectsVersion)
        return fail(QStringLiteral("version %1 is not known").arg(version));
    // 12 bytes is one sheet header: index, next id and object count.
    if (sheetCount > quint32(sheets.size()) || !fits(sheetCount, 12))
        return fail(QStringLiteral("%1 sheets listed, the workbook has %2")
                        .arg(sheetCount).arg(sheets.size()));

    struct Loaded {
        int sheet;
        int nextId;
        QList<DrawingObject> objects;
    };
    // Objects are staged here and assigned only after the whole section has parsed, so a damaged
    // file leaves every sheet as it was.
    QList<Loaded> loaded;
    QSet<quint32> seenSheets;
    for (quint32 k = 0; k < sheetCount; ++k) {
        quint32 index = 0, count = 0;
        qint32 nextId = 0;
        in >> index >> nextId >> count;
        if (!in.ok())
            return fail(QStringLiteral("the section is truncated"));
        if (index >= quint32(sheets.size()) || !sheets[int(index)])
            return fail(QStringLiteral("objects of sheet %1, which is not there").arg(index + 1));
        // A repeated index would otherwise let the second block replace the first at assign time.
        if (seenSheets.contains(index))
            return fail(QStringLiteral("sheet %1 is listed twice").arg(index + 1));
        seenSheets.insert(index);
        if (count > quint32(kMaxObjectsPerSheet) || !fits(count, kMinObjectBytes))
            return fail(QStringLiteral("a count of %1 objects").arg(count));
        Loaded l{int(index), nextId, {}};
        l.objects.reserve(qsizetype(count));
        QSet<int> ids;
        for (quint32 j = 0; j < count; ++j) {
            DrawingObject o;
            qint32 id = 0;
            quint8 type = 0, filled = 0, hasLink = 0, kind = 0;
            quint32 lineColor = 0, fillColor = 0, textColor = 0, items = 0, points = 0;
            in >> id >> type;
            readAnchor(in, o.from);
            readAnchor(in, o.to);
            in >> lineColor >> o.lineWidth >> filled >> fillColor >> o.text >> o.fontName
                >> o.fontSize >> textColor >> items;
            if (!in.ok())
                return fail(QStringLiteral("the section is truncated"));
            // Four bytes is the smallest a list item can take.
            if (items > quint32(kMaxListItems) || !fits(items, 4))
                return fail(QStringLiteral("a list of %1 items").arg(items));
            o.items.reserve(qsizetype(items));
            // A truncated item list stops early; the in.ok() check after the next read reports it.
            for (quint32 i = 0; i < items && in.ok(); ++i) {
                QString item;
                in >> item;
                o.items.append(item);
            }
            qint32 value = 0, linkRow = 0, linkCol = 0;
            in >> value >> hasLink >> linkRow >> linkCol >> points;
            if (!in.ok())
                return fail(QStringLiteral("the section is truncated"));
            // 16 bytes per point: two doubles.
            if (points > quint32(kMaxPolygonPoints) || !fits(points, 16))
                return fail(QStringLiteral("a polygon of %1 points").arg(points));
            o.points.reserve(qsizetype(points));
            // fits() above guarantees room for every point, and the check after the chart range
            // still catches truncation.
            for (quint32 i = 0; i < points; ++i) {
                double x = 0, y = 0;
                in >> x >> y;
                o.points.append(QPointF(x, y));
            }
            qint32 r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            in >> r1 >> c1 >> r2 >> c2 >> kind;
            if (!in.ok())
                return fail(QStringLiteral("the section is truncated"));
            if (id <= 0 || ids.contains(id))
                return fail(QStringLiteral("object id %1 is not unique").arg(id));
            ids.insert(id);
            o.id = id;
            o.type = ObjectType(int(type));
            o.lineColor = lineColor;
            o.filled = filled != 0;
            o.fillColor = fillColor;
            o.textColor = textColor;
            o.value = value;
            // A link flag of 0 leaves linkedCell empty whatever row and column were read.
            if (hasLink)
                o.linkedCell = CellRef{linkRow, linkCol};
            // Range() normalises its corners; keep an all-zero range as "none" and let
            // validate() refuse anything else that is not on the sheet.
            if (r1 == 0 && c1 == 0 && r2 == 0 && c2 == 0)
                o.chartRange = Range();
            else if (r1 < 1 || c1 < 1 || r2 < r1 || c2 < c1)
                return fail(QStringLiteral("chart object %1 names the missing range R%2C%3:R%4C%5")
                                .arg(id).arg(r1).arg(c1).arg(r2).arg(c2));
            else
                o.chartRange = Range(r1, c1, r2, c2);
            // Type and chart kind are cast unchecked; validate() below refuses codes outside the
            // enums.
            o.chartKind = ChartKind(int(kind));
            const QString why = SheetObjects::validate(o);
            if (!why.isEmpty())
                return fail(why);
            l.objects.append(std::move(o));
        }
        loaded.append(std::move(l));
    }
    // Trailing bytes fail the whole section, so a count written too low cannot silently drop
    // objects.
    if (!in.atEnd())
        return fail(QStringLiteral("%1 bytes follow the last object").arg(in.bytesAvailable()));
    for (Loaded& l : loaded)
        sheets[l.sheet]->assign(std::move(l.objects), l.nextId);
    return true;
}

void writeObjectsSection(const Workbook& wb, ByteWriter& out)
{
    QList<const SheetObjects*> sheets;
    bool any = false;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        // One entry per sheet in sheet order, so the index encodeObjectsSection() writes is the
        // sheet's position in the workbook.
        sheets.append(&wb.sheet(i)->objects());
        any = any || !wb.sheet(i)->objects().isEmpty();
    }
    if (!any)
        return;
    const QByteArray bytes = encodeObjectsSection(sheets);
    out.writeRawData(bytes.constData(), bytes.size());
}

bool readObjectsSection(Workbook& wb, ByteReader& in, QString& error)
{
    // Takes every byte left in `in`; since the decoder refuses trailing bytes, `in` must end where
    // this section ends.
    QByteArray bytes(qsizetype(in.bytesAvailable()), Qt::Uninitialized);
    in.readRawData(bytes.data(), bytes.size());
    QList<SheetObjects*> sheets;
    for (int i = 0; i < wb.sheetCount(); ++i)
        sheets.append(&wb.sheet(i)->objects());
    return decodeObjectsSection(bytes, sheets, error);
}

} // namespace vela::workbook
