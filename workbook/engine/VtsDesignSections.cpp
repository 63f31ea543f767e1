// Tagged sections for the state the designer commands added: style fields beyond the fixed style
// record (borders, character set; keyed by style index), defined names, per-sheet view extras
// (first row and column of frozen panes, default sizes) and the window settings and options.
#include "workbook/engine/VtsDesignSections.h"

#include "workbook/engine/Workbook.h"

namespace vela::workbook {
namespace {

void writeBorder(ByteWriter& out, const Border& b)
{
    // One byte for the line, then the colour; readBorder reads the same order.
    out << quint8(b.line) << quint32(b.color);
}

bool readBorder(ByteReader& in, Border& b)
{
    quint8 line = 0;
    quint32 color = 0;
    in >> line >> color;
    // Line values beyond BorderLine::Double are refused, so the cast below stays within the enum.
    if (line > quint8(BorderLine::Double))
        return false;
    b.line = BorderLine(line);
    b.color = color;
    return true;
}

bool readRange(ByteReader& in, Range& r)
{
    qint32 r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    in >> r1 >> c1 >> r2 >> c2;
    r = Range(r1, c1, r2, c2);
    // Reports false if the stream ran short or the four values do not form a valid Range.
    return in.ok() && r.isValid();
}

} // namespace

void writeStyleExtras(const Workbook& wb, ByteWriter& out)
{
    // Only styles with borders or a nonzero character set are written; if there are none, nothing
    // is written.
    QList<quint32> ids;
    for (int i = 0; i < wb.styleCount(); ++i)
        if (wb.styleAt(quint32(i)).hasBorders() || wb.styleAt(quint32(i)).charSet != 0)
            ids << quint32(i);
    if (ids.isEmpty())
        return;
    out << quint32(ids.size());
    for (quint32 id : ids) {
        const Style& s = wb.styleAt(id);
        out << id << s.charSet;
        for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom})
            writeBorder(out, *b);
    }
}

bool readStyleExtras(Workbook& wb, ByteReader& in, QString& error)
{
    quint32 n = 0;
    in >> n;
    // The count is checked against the style count before the loop, so a damaged count cannot
    // drive a long loop.
    if (n > quint32(wb.styleCount()))
        return error = QStringLiteral("more bordered styles than styles"), false;
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        quint32 id = 0;
        in >> id;
        if (id >= quint32(wb.styleCount()))
            return error = QStringLiteral("style %1 does not exist").arg(id), false;
        // Starts from the style already read from the fixed record and changes only the character
        // set and borders, so the styles must be read before this section.
        Style s = wb.styleAt(id);
        in >> s.charSet;
        for (Border* b : {&s.left, &s.right, &s.top, &s.bottom})
            if (!readBorder(in, *b))
                return error = QStringLiteral("unknown border line"), false;
        wb.replaceStyle(id, s);
    }
    return in.ok();
}

void writeNames(const Workbook& wb, ByteWriter& out)
{
    const QList<DefinedName> names = wb.names().all();
    if (names.isEmpty())
        return;
    out << quint32(names.size());
    for (const DefinedName& n : names) {
        const Sheet* s = wb.sheetById(n.sheetId);
        // A name whose sheet no longer exists is written with sheet index -1.
        out << n.name << qint32(s ? s->index() : -1) << qint32(n.range.row1) << qint32(n.range.col1)
            << qint32(n.range.row2) << qint32(n.range.col2);
    }
}

bool readNames(Workbook& wb, ByteReader& in, QString& error)
{
    quint32 n = 0;
    in >> n;
    // Caps the count so a damaged file cannot run an unbounded loop.
    if (n > 100000)
        return error = QStringLiteral("too many names"), false;
    // Names are gathered into a fresh set and installed whole, so an error partway leaves the
    // workbook's names unchanged.
    DefinedNames names;
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        QString name;
        qint32 sheet = 0;
        Range r;
        in >> name >> sheet;
        if (!readRange(in, r))
            return error = QStringLiteral("name %1 has no valid range").arg(name), false;
        // A name whose sheet was removed is dropped, as its formulas read #NAME? already.
        const Sheet* s = wb.sheet(sheet);
        // define returns an empty string on success; any other result counts as an invalid name.
        if (s && !names.define(name, s->id(), r).isEmpty())
            return error = QStringLiteral("\"%1\" is not a valid name").arg(name), false;
    }
    wb.setNames(names);
    return in.ok();
}

void writeSheetViews(const Workbook& wb, ByteWriter& out)
{
    // A default SheetView is the baseline for the default sizes; the first frozen row and column
    // are compared with 1.
    const SheetView plain;
    bool any = false;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        const SheetView& v = wb.sheet(i)->view();
        any = any || v.fixedRow != 1 || v.fixedCol != 1 || v.defaultColWidth != plain.defaultColWidth
              || v.defaultRowHeight != plain.defaultRowHeight;
    }
    if (!any)
        return;
    // If any sheet differs, every sheet is written, so the reader can match the entries to sheets
    // by position.
    out << quint32(wb.sheetCount());
    for (int i = 0; i < wb.sheetCount(); ++i) {
        const SheetView& v = wb.sheet(i)->view();
        out << qint32(v.fixedRow) << qint32(v.fixedCol) << v.defaultColWidth << v.defaultRowHeight;
    }
}

bool readSheetViews(Workbook& wb, ByteReader& in, QString& error)
{
    quint32 n = 0;
    in >> n;
    // The count must equal the number of sheets exactly, so the sheets must already exist.
    if (n != quint32(wb.sheetCount()))
        return error = QStringLiteral("frozen panes for %1 sheets").arg(n), false;
    for (int i = 0; i < wb.sheetCount() && in.ok(); ++i) {
        qint32 row = 0, col = 0;
        double width = 0, height = 0;
        in >> row >> col >> width >> height;
        if (!CellRef{row, col}.isValid())
            return error = QStringLiteral("frozen panes start outside the sheet"), false;
        // Width must be in (0, 255] and height in (0, 409]; the negated tests also refuse NaN.
        if (!(width > 0 && width <= 255) || !(height > 0 && height <= 409))
            return error = QStringLiteral("default column width or row height out of range"), false;
        SheetView v = wb.sheet(i)->view();
        v.fixedRow = row;
        v.fixedCol = col;
        v.defaultColWidth = width;
        v.defaultRowHeight = height;
        wb.sheet(i)->setView(v);
    }
    return in.ok();
}

void writeWindowInfo(const Workbook& wb, ByteWriter& out)
{
    const WindowInfo& w = wb.windowInfo();
    // Skipped only when every window setting has its default value and automatic recalculation is
    // on.
    if (w == WindowInfo() && wb.autoRecalc())
        return;
    // The edit bar and sheet tabs with automatic recalculation give 1 | 4 | 128 = 133.
    const quint8 bits = quint8((w.editBar ? 1 : 0) | (w.editBarCellRef ? 2 : 0) | (w.tabs ? 4 : 0)
                               | (w.rowHeadings ? 8 : 0) | (w.colHeadings ? 16 : 0) | (w.enterMovesDown ? 32 : 0)
                               | (w.recalcBeforeSave ? 64 : 0) | (wb.autoRecalc() ? 128 : 0));
    out << bits << quint8(w.hScrollBar) << quint8(w.vScrollBar) << quint8(w.selections);
}

bool readWindowInfo(Workbook& wb, ByteReader& in, QString& error)
{
    quint8 bits = 0, h = 0, v = 0, sel = 0;
    in >> bits >> h >> v >> sel;
    // Each setting has three choices, 0 to 2; anything higher is refused before the workbook
    // changes.
    if (h > 2 || v > 2 || sel > 2)
        return error = QStringLiteral("unknown scroll bar or selection setting"), false;
    WindowInfo w;
    w.editBar = bits & 1;
    w.editBarCellRef = bits & 2;
    w.tabs = bits & 4;
    w.rowHeadings = bits & 8;
    w.colHeadings = bits & 16;
    w.enterMovesDown = bits & 32;
    w.recalcBeforeSave = bits & 64;
    w.hScrollBar = h;
    w.vScrollBar = v;
    w.selections = sel;
    wb.setWindowInfo(w);
    // Bit 128 carries the workbook's automatic recalculation, not a window setting.
    wb.setAutoRecalc(bits & 128);
    return in.ok();
}

} // namespace vela::workbook
