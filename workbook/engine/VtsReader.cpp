/*
 * Reads a native workbook file into a Workbook in one pass. read() checks the 8-byte header and,
 * for packed files, unpacks the body. readBody() then reads the string table, styles, sheet names
 * and the shared formula table. After those come each sheet's view, print setup, layout and cells,
 * and last the tagged sections. Later records refer to earlier tables by index, so this order is
 * fixed. Every step reports through fail(), which keeps the first reason; m_in points at the body
 * reader only while readBody() runs.
 */
#include "workbook/engine/CellStore.h"
#include "workbook/engine/Functions.h"
#include "workbook/engine/VtsCodec.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"


#include <zlib.h>

namespace vela::workbook {

// Records a reason and returns false, so callers can write return fail(...). Only the first reason
// is kept, so a failure noticed later in a caller does not overwrite the more specific one.
bool VtsReader::fail(const QString& why)
{
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

// Reads an element count and rejects it, before anything is reserved, when the bytes left could
// not hold that many elements of at least minBytesEach bytes. Example: with 10 bytes left and
// minBytesEach 4, a count of 3 needs 12 and fails. The product is taken in 64 bits so a huge count
// cannot wrap.
bool VtsReader::count(quint32& n, int minBytesEach)
{
    *m_in >> n;
    if (!m_in->ok())
        return fail(QStringLiteral("file is truncated"));
    const qint64 left = m_in->bytesAvailable();
    if (qint64(n) * minBytesEach > left)
        return fail(QStringLiteral("a count of %1 does not fit the file").arg(n));
    return true;
}

// Looks up an index into the table filled by readStrings(); a negative or too large index fails
// rather than giving an empty text.
bool VtsReader::stringAt(qint32 i, QString& out)
{
    if (i < 0 || i >= m_strings.size())
        return fail(QStringLiteral("text index %1 out of range").arg(i));
    out = m_strings[i];
    return true;
}

namespace {

/// Unpacks a zlib stream into exactly size bytes: false unless the stream is whole, ends at
/// the end of the input, and unpacks to that size.
bool inflateExactly(const QByteArray& packed, qsizetype from, quint32 size, QByteArray& out)
{
    out.resize(qsizetype(size));
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData() + from));
    z.avail_in = uInt(packed.size() - from);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(size);
    const int rc = inflate(&z, Z_FINISH);
    // avail_in of 0 means no bytes follow the stream, and avail_out of 0 means exactly size bytes
    // came out. A shorter stream would leave the tail of out unwritten, so both are required.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 0;
    inflateEnd(&z);
    return whole;
}

} // namespace

bool VtsReader::readHeader(ByteReader& in, QByteArray& body)
{
    // The header is 8 bytes: a 4-byte magic, a 16-bit version and 16-bit flags, which is why the
    // body starts at offset 8.
    char magic[4] = {};
    quint16 version = 0, flags = 0;
    if (in.readRawData(magic, 4) != 4 || memcmp(magic, kVtsMagic, 4) != 0)
        return fail(QStringLiteral("not a workbook file"));
    in >> version >> flags;
    if (!in.ok())
        return fail(QStringLiteral("file is truncated"));
    // Version 0 and versions newer than this reader are refused. m_version later decides how
    // styles are checked and whether sections follow.
    if (version == 0 || version > kVtsVersion)
        return fail(QStringLiteral("workbook file version %1 is not supported").arg(version));
    m_version = version;
    // A view of what follows the header: version-1 bodies are read where they lie.
    const QByteArray rest = QByteArray::fromRawData(m_bytes.constData() + 8, m_bytes.size() - 8);
    // Version-1 bodies are never treated as packed, whatever their flags say. fromRawData does not
    // copy, so an unpacked body stays a view into m_bytes, which must outlive the reading.
    if (version == 1 || !(flags & kVtsCompressed)) {
        body = rest;
        return true;
    }
    // The body's length (big-endian), then the zlib stream. Deflate packs at most about a
    // thousand to one, so a length beyond that is damage and nothing is allocated for it.
    if (rest.size() < 4)
        return fail(QStringLiteral("file is truncated"));
    const quint32 claimed = qFromBigEndian<quint32>(rest.constData());
    // Two bounds apply to the claimed size: the absolute cap kVtsMaxBody, and 1100 times the
    // packed bytes plus 1024. Example: 100 bytes after the header leave 96 packed bytes, allowing
    // at most 96 * 1100 + 1024 = 106624.
    if (qint64(claimed) > kVtsMaxBody || qint64(claimed) > (rest.size() - 4) * 1100 + 1024)
        return fail(QStringLiteral("the workbook's packed body is damaged (it claims %1 bytes)").arg(claimed));
    if (!inflateExactly(rest, 4, claimed, body))
        return fail(QStringLiteral("file is truncated or damaged"));
    return true;
}

bool VtsReader::read(QString& error)
{
    {
        // The header reader lives in its own scope; after it only m_body is used.
        ByteReader header(m_bytes);
        if (!readHeader(header, m_body)) {
            error = m_error;
            return false;
        }
    }
    if (!readBody()) {
        error = m_error.isEmpty() ? QStringLiteral("file is truncated or damaged") : m_error;
        return false;
    }
    // Formulas were attached to cells directly while reading, so the dependency graph is built
    // once here over all of them. The load itself is not counted as an unsaved change.
    m_wb.rebuildGraph();
    m_wb.setModified(false);
    return true;
}

bool VtsReader::readBody()
{
    ByteReader in(m_body);
    m_in = &in;
    // The tables must come in this order: formulas refer to strings and sheets, and cells refer to
    // styles, strings and formulas by index.
    const bool good = readStrings() && readStyles() && readSheets() && readFormulas();
    for (int i = 0; good && ok() && i < m_wb.sheetCount(); ++i)
        readSheetBody(*m_wb.sheet(i));
    // Sections exist only from kVtsFirstSectioned on. Styles that readStyles() appended unchecked
    // are indexed only after the sections had their chance to complete them, and two equal styles
    // then refuse the file.
    if (good && ok() && m_version >= kVtsFirstSectioned && readSections() && !m_wb.reindexStyles())
        fail(QStringLiteral("two styles of the workbook are the same"));
    // The body must be used up exactly; trailing bytes count as damage.
    if (ok() && !in.atEnd())
        fail(QStringLiteral("unexpected data after the last sheet"));
    const bool done = ok();
    // m_in points at a local reader, so it is cleared before returning.
    m_in = nullptr;
    return done;
}

bool VtsReader::readSections()
{
    quint32 n = 0;
    if (!count(n, 8))
        return false;
    QList<QByteArray> seen;
    for (quint32 i = 0; i < n && ok(); ++i) {
        char tag[4] = {};
        quint32 length = 0;
        m_in->readRawData(tag, 4);
        *m_in >> length;
        // Each entry is a 4-byte tag and a 32-bit length followed by that many bytes. The length
        // is checked against kVtsMaxSection and against the bytes left before its buffer is
        // allocated.
        if (!m_in->ok() || length > kVtsMaxSection || qint64(length) > m_in->bytesAvailable())
            return fail(QStringLiteral("the workbook's extra sections are damaged"));
        QByteArray bytes(qsizetype(length), Qt::Uninitialized);
        m_in->readRawData(bytes.data(), bytes.size());
        const QByteArray name(tag, 4);
        // A tag repeated within one file is refused, even when this reader does not know it.
        if (seen.contains(name))
            return fail(QStringLiteral("the workbook's section %1 appears twice").arg(QString::fromLatin1(name)));
        seen.append(name);
        // Sections of a newer program are skipped: what this one knows still opens.
        for (const VtsSection& section : m_sections) {
            if (memcmp(section.tag.data(), tag, 4) != 0)
                continue;
            // Each known section reads from its own buffer, so a section reader cannot run past
            // its section or move the outer stream.
            ByteReader sectionIn(bytes);
            QString why;
            if (!section.read(m_wb, sectionIn, why) || !sectionIn.ok())
                return fail(QStringLiteral("the workbook's section %1 is damaged: %2")
                                .arg(QString::fromLatin1(name), why.isEmpty() ? QStringLiteral("truncated") : why));
            break;
        }
    }
    return ok();
}

bool VtsReader::readStrings()
{
    quint32 n = 0;
    if (!count(n, 4))
        return false;
    // Each string needs at least its 4-byte length, so count() has already bounded n by the bytes
    // left before reserving.
    m_strings.reserve(qsizetype(n));
    for (quint32 i = 0; i < n && ok(); ++i) {
        QString s;
        *m_in >> s;
        m_strings.append(s);
    }
    // A stream that ran out inside a string sets no reason itself, so one is supplied here; the
    // expression is still false in that case.
    return ok() || fail(QStringLiteral("texts are damaged"));
}

bool VtsReader::readStyles()
{
    quint32 n = 0;
    if (!count(n, 20))
        return false;
    // Style 0 is the default and must exist; it replaces the workbook's default rather than being
    // added.
    if (n == 0)
        return fail(QStringLiteral("no default style"));
    for (quint32 i = 0; i < n && ok(); ++i) {
        Style s;
        quint8 bits = 0, h = 0, v = 0;
        quint32 color = 0, bg = 0;
        *m_in >> s.fontName >> s.fontSize >> bits >> color >> bg >> h >> v >> s.numberFormat;
        s.bold = bits & 1;
        s.italic = bits & 2;
        s.underline = bits & 4;
        s.wrap = bits & 8;
        s.locked = bits & 16;
        s.hiddenFormula = bits & 32;
        s.color = color;
        s.background = bg;
        // Horizontal alignment must be 1 to 7 and vertical 1 to 3 before they are cast to the
        // enums. The font size must lie strictly between 0 and 1000.
        if (h < 1 || h > 7 || v < 1 || v > 3 || !(s.fontSize > 0 && s.fontSize < 1000))
            return fail(QStringLiteral("style %1 is damaged").arg(i));
        s.hAlign = HAlign(h);
        s.vAlign = VAlign(v);
        // In older files no style may repeat: styleId() returns an existing id for an equal style,
        // so an id other than i means an earlier one matched. Sectioned files append styles as
        // they are and check them later through reindexStyles().
        if (i == 0)
            m_wb.setDefaultStyle(s);
        else if (m_version >= kVtsFirstSectioned)
            m_wb.appendStyle(s);  // a section may complete it; checked once all are read
        else if (m_wb.styleId(s) != i)
            return fail(QStringLiteral("style %1 repeats an earlier one").arg(i));
    }
    return ok();
}

bool VtsReader::readSheets()
{
    quint32 n = 0, active = 0;
    if (!count(n, 4))
        return false;
    *m_in >> active;
    // Between 1 and 256 sheets, and the active index must name one of them.
    if (n < 1 || n > 256 || active >= n)
        return fail(QStringLiteral("bad sheet count"));
    for (quint32 i = 0; i < n && ok(); ++i) {
        QString name;
        *m_in >> name;
        // Sheet 0 reuses the workbook's existing first sheet by renaming it. A later name is
        // refused if a sheet of that name already exists, ignoring case. It is also refused if
        // addSheet() stored a different name, as it does when it makes one up for an empty name.
        if (i == 0 ? !m_wb.renameSheet(0, name) : (m_wb.sheetByName(name) || !m_wb.addSheet(name) || m_wb.sheet(int(i))->name() != name))
            return fail(QStringLiteral("bad sheet name '%1'").arg(name));
    }
    m_wb.setActiveSheet(int(active));
    return ok();
}

bool VtsReader::readCoord(RefCoord& c)
{
    qint32 r = 0, k = 0;
    quint8 bits = 0;
    *m_in >> r >> k >> bits;
    c.row = r;
    c.col = k;
    // Bit 1 marks the row absolute and bit 2 the column. Rows and columns may be negative, but
    // their magnitude is capped by the sheet size and other bits are refused.
    c.rowAbs = bits & 1;
    c.colAbs = bits & 2;
    if (std::abs(r) > kMaxRows || std::abs(k) > kMaxCols || bits > 3)
        return fail(QStringLiteral("reference out of range"));
    return true;
}

bool VtsReader::readFormulas()
{
    quint32 n = 0;
    if (!count(n, 5))
        return false;
    m_formulas.reserve(n);
    for (quint32 i = 0; i < n && ok(); ++i) {
        std::shared_ptr<const Formula> f;
        if (!readFormula(f))
            return fail(QStringLiteral("formula %1 is damaged").arg(i));
        m_formulas.push_back(std::move(f));
    }
    return ok();
}

bool VtsReader::readFormula(std::shared_ptr<const Formula>& f)
{
    quint8 isVolatile = 0;
    quint32 n = 0;
    *m_in >> isVolatile;
    // Each node takes at least 40 bytes in the file, so count() bounds the node count by the bytes
    // left. Zero nodes and more than Formula::kMaxLength are refused.
    if (!count(n, 40) || n == 0 || n > quint32(Formula::kMaxLength))
        return fail(QStringLiteral("bad formula size"));
    std::vector<FormulaNode> nodes(n);
    qint64 depth = 0;
    for (FormulaNode& node : nodes) {
        quint8 kind = 0;
        qint8 op = 0;
        quint16 argc = 0;
        qint32 func = -1, sheet = 0, text = -1;
        *m_in >> kind >> op >> argc >> func >> sheet;
        if (!readCoord(node.a) || !readCoord(node.b))
            return false;
        *m_in >> node.number >> text;
        // sheet is -1, 0 or a 1-based sheet position, so a value equal to the sheet count is still
        // valid.
        if (!ok() || kind > quint8(NodeKind::Missing) || sheet < -1 || sheet > m_wb.sheetCount())
            return false;
        node.kind = NodeKind(kind);
        node.op = char(op);
        node.argc = argc;
        // In the file a sheet is a 1-based position, in memory an id. 0 and -1 pass through
        // unchanged, and k becomes the id of sheet k - 1, the inverse of the writer.
        node.sheetId = sheet <= 0 ? sheet : m_wb.sheet(sheet - 1)->id();
        if (text >= 0 && !stringAt(text, node.text))
            return false;
        // Postfix check: operators need their operands on the stack.
        const int pops = node.kind == NodeKind::Binary ? 2 : node.kind == NodeKind::Func ? argc
            : (node.kind == NodeKind::Unary || node.kind == NodeKind::Percent || node.kind == NodeKind::Paren) ? 1 : 0;
        // depth counts the values left on the postfix stack. Example: two nodes that pop nothing,
        // then a Binary node, take depth from 0 to 1, 2 and back to 1. A Binary node first would
        // need 2 values with 0 there and fail.
        if (depth < pops)
            return false;
        depth = depth - pops + 1;
        // A function name this program knows becomes its id, and argc must lie in that function's
        // range; a negative maxArgs means no upper limit. An unknown name is kept as text with a
        // negative func, so the formula still loads.
        if (node.kind == NodeKind::Func) {
            QString name;
            if (!stringAt(func, name))
                return false;
            node.func = functionId(name);
            if (node.func < 0)
                node.text = name;
            else if (argc < functionInfo(node.func).minArgs || (functionInfo(node.func).maxArgs >= 0 && argc > functionInfo(node.func).maxArgs))
                return false;
        }
    }
    // A whole formula leaves exactly one value on the stack.
    if (depth != 1)
        return false;
    f = std::make_shared<const Formula>(std::move(nodes), isVolatile != 0);
    return true;
}

bool VtsReader::readSheetBody(Sheet& s)
{
    // A sheet's body is its protection flag, view, print setup, layout and cells, in the order
    // VtsWriter::writeSheet() writes them.
    quint8 prot = 0;
    *m_in >> prot;
    s.setProtected(prot != 0);
    return readView(s) && readPrint(s) && readLayout(s) && readCells(s);
}

bool VtsReader::readView(Sheet& s)
{
    SheetView v;
    // The nine integers are frozen rows and columns, top row, left column, scale, row and column
    // extents and the active cell's row and column, in writing order.
    qint32 f[9];
    for (qint32& x : f)
        *m_in >> x;
    quint8 grid = 1, headings = 1;
    *m_in >> grid >> headings;
    v.frozenRows = f[0]; v.frozenCols = f[1]; v.topRow = f[2]; v.leftCol = f[3]; v.viewScale = f[4];
    v.extentRows = f[5]; v.extentCols = f[6];
    v.activeCell = {f[7], f[8]};
    v.showGrid = grid;
    v.showHeadings = headings;
    if (f[0] < 0 || f[1] < 0 || f[5] < 0 || f[5] > kMaxRows || f[6] < 0 || f[6] > kMaxCols || !v.activeCell.isValid())
        return fail(QStringLiteral("view of sheet '%1' is damaged").arg(s.name()));
    quint32 n = 0;
    if (!count(n, 16))
        return false;
    v.selection.clear();
    for (quint32 i = 0; i < n && ok(); ++i) {
        qint32 a, b, c, d;
        *m_in >> a >> b >> c >> d;
        // Invalid selection ranges are dropped rather than refused; if none remain, the selection
        // falls back to the active cell.
        if (Range(a, b, c, d).isValid())
            v.selection.append(Range(a, b, c, d));
    }
    if (v.selection.isEmpty())
        v.selection.append(Range(v.activeCell));
    s.setView(v);
    return ok();
}

bool VtsReader::readPrint(Sheet& s)
{
    PrintSetup p;
    quint8 has = 0, land = 0, grid = 0;
    qint32 a, b, c, d;
    *m_in >> has >> a >> b >> c >> d;
    // The area's four integers are always present; only the flag says whether they are used.
    if (has)
        p.printArea = Range(a, b, c, d);
    *m_in >> p.titleRow1 >> p.titleRow2 >> p.titleCol1 >> p.titleCol2 >> land >> grid;
    p.landscape = land;
    p.gridLines = grid;
    // Row breaks then column breaks, each a count followed by 32-bit entries.
    for (QList<int>* l : {&p.rowBreaks, &p.colBreaks}) {
        quint32 n = 0;
        if (!count(n, 4))
            return false;
        for (quint32 i = 0; i < n && ok(); ++i) {
            qint32 x;
            *m_in >> x;
            l->append(x);
        }
    }
    if (p.printArea && !p.printArea->isValid())
        return fail(QStringLiteral("print area of sheet '%1' is damaged").arg(s.name()));
    s.setPrintSetup(p);
    return ok();
}

bool VtsReader::readLayout(Sheet& s)
{
    // The layout is three pairs of lists, each columns first, then rows. Sizes are an index and a
    // double (12 bytes each), then come hidden indices (4 bytes) and style ids (8 bytes).
    for (int pass = 0; pass < 2 && ok(); ++pass) {
        quint32 n = 0;
        if (!count(n, 12))
            return false;
        for (quint32 i = 0; i < n && ok(); ++i) {
            qint32 k;
            double w;
            *m_in >> k >> w;
            pass == 0 ? s.setColumnWidth(k, w) : s.setRowHeight(k, w);
        }
    }
    for (int pass = 0; pass < 2 && ok(); ++pass) {
        quint32 n = 0;
        if (!count(n, 4))
            return false;
        for (quint32 i = 0; i < n && ok(); ++i) {
            qint32 k;
            *m_in >> k;
            pass == 0 ? s.setColumnHidden(k, true) : s.setRowHidden(k, true);
        }
    }
    for (int pass = 0; pass < 2 && ok(); ++pass) {
        quint32 n = 0;
        if (!count(n, 8))
            return false;
        for (quint32 i = 0; i < n && ok(); ++i) {
            qint32 k;
            quint32 id;
            *m_in >> k >> id;
            // Style ids are checked against the styles already read; indices run from 1 to
            // kMaxCols or kMaxRows.
            if (id >= quint32(m_wb.styleCount()) || k < 1 || k > (pass == 0 ? kMaxCols : kMaxRows))
                return fail(QStringLiteral("row or column style out of range"));
            pass == 0 ? s.setColumnStyleId(k, id) : s.setRowStyleId(k, id);
        }
    }
    return ok();
}

// The kind byte chooses the value: 0 empty, 1 number, 2 text by string index, 3 boolean, 4 error
// code, 5 formula by table index, 6 formula text that did not parse. Kinds 5 and 6 write into cell
// and are allowed only at the top level.
bool VtsReader::readValue(Value& v, bool allowFormula, Cell* cell)
{
    quint8 kind = 0;
    *m_in >> kind;
    switch (kind) {
    case 0: v = Value(); return ok();
    case 1: { double d; *m_in >> d; v = Value::number(d); return ok(); }
    case 2: { qint32 i; QString t; *m_in >> i; if (!stringAt(i, t)) return false; v = Value::text(t); return ok(); }
    case 3: { quint8 b; *m_in >> b; v = Value::boolean(b != 0); return ok(); }
    case 4: {
        quint8 e;
        *m_in >> e;
        if (e < 1 || e > quint8(ErrorCode::Circular))
            return fail(QStringLiteral("bad error code"));
        v = Value::error(ErrorCode(e));
        return ok();
    }
    case 5: {
        quint32 i;
        *m_in >> i;
        if (!allowFormula || i >= m_formulas.size())
            return fail(QStringLiteral("formula index out of range"));
        cell->formula = m_formulas[i];
        // A formula cell's cached value follows. Passing allowFormula false stops that value from
        // being another formula.
        return readValue(v, false, nullptr);
    }
    case 6: {
        qint32 i;
        QString t;
        *m_in >> i;
        if (!allowFormula || !stringAt(i, t))
            return false;
        cell->badFormula = std::make_shared<const QString>(t);
        // A formula that could not be parsed keeps its text, and the cell shows the Name error.
        v = Value::error(ErrorCode::Name);
        return ok();
    }
    default: return fail(QStringLiteral("bad cell kind %1").arg(kind));
    }
}

bool VtsReader::readCells(Sheet& s)
{
    quint32 n = 0;
    if (!count(n, 13))
        return false;
    // m_cellsRead sums across sheets, so the cap covers the whole workbook. The count is added
    // before its cells are read, so an oversized claim fails at once.
    m_cellsRead += n;
    if (m_cellsRead > WorkbookFile::kMaxCells)
        return fail(QStringLiteral("more than %1 cells").arg(WorkbookFile::kMaxCells));
    CellStore& store = s.store();
    for (quint32 i = 0; i < n && ok(); ++i) {
        qint32 row, col;
        quint32 style;
        *m_in >> row >> col >> style;
        if (!CellRef{row, col}.isValid() || style >= quint32(m_wb.styleCount()))
            return fail(QStringLiteral("cell %1 of sheet '%2' is out of range").arg(i).arg(s.name()));
        // store.at() yields the cell for this position, which readValue() then fills in place,
        // formula fields included.
        Cell& c = store.at(row, col);
        c.styleId = style;
        if (!readValue(c.value, true, &c))
            return false;
    }
    return ok();
}

} // namespace vela::workbook
