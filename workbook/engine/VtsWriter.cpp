/*
 * Writes a workbook body in the layout VtsReader reads back. write() first runs collect() to
 * gather every string and formula into tables, because those tables are written before the styles,
 * sheets and cells that refer to them by index. str() and addFormula() assign the indices: strings
 * are deduplicated by value and formulas by their encoded bytes. writeSheet() then looks the same
 * indices up, and writeSections() appends the tagged sections last.
 */
#include "workbook/engine/CellStore.h"
#include "workbook/engine/Functions.h"
#include "workbook/engine/VtsCodec.h"
#include "workbook/engine/Workbook.h"

namespace vela::workbook {

// Returns the string's table index, adding the string on first sight. The last string looked up is
// cached; the size test rejects most mismatches cheaply, and equal data pointers skip comparing
// characters.
qint32 VtsWriter::str(const QString& s)
{
    if (m_lastStringIndex >= 0 && s.size() == m_lastString.size()
        && (s.constData() == m_lastString.constData() || s == m_lastString))
        return m_lastStringIndex;
    const auto it = m_stringIndex.constFind(s);
    qint32 i;
    if (it != m_stringIndex.constEnd()) {
        i = *it;
    } else {
        i = qint32(m_strings.size());
        m_strings.append(s);
        m_stringIndex.insert(s, i);
    }
    m_lastString = s;
    m_lastStringIndex = i;
    return i;
}

void VtsWriter::collect()
{
    // Strings and formulas are gathered first so the tables can precede the cells.
    for (int i = 0; i < m_wb.sheetCount(); ++i) {
        quint32 n = 0;
        // Counts each sheet's cells here, because writeSheet() writes that count before the cells.
        m_wb.sheet(i)->store().forEach([this, &n](int, int, const Cell& c) {
            ++n;
            if (c.value.isText())
                str(c.value.asText());
            if (c.badFormula)
                str(*c.badFormula);
            // When neighbouring cells share one Formula object, m_lastFormula skips the map lookup
            // for a repeat of the pointer just seen.
            if (c.formula && c.formula.get() != m_lastFormula) {
                m_lastFormula = c.formula.get();
                if (!m_formulaIndex.contains(m_lastFormula))
                    addFormula(m_lastFormula);
            }
        });
        m_cellCounts.push_back(n);
    }
    // Reset so that writeSheet() starts with no cached formula pointer.
    m_lastFormula = nullptr;
    qint64 cells = 0;
    for (quint32 n : m_cellCounts)
        cells += n;
    // A cell record is 13 bytes and its value up to 14 more.
    m_out.reserve(cells * 24 + 65536);
}

void VtsWriter::addFormula(const Formula* f)
{
    // The formula's texts and function names enter the string table before encoding.
    // writeFormula() calls str() too, so the indices inside the encoding are those the table will
    // hold.
    for (const FormulaNode& n : f->nodes()) {
        if (!n.text.isEmpty())
            str(n.text);
        if (n.kind == NodeKind::Func && n.func >= 0)
            str(QLatin1String(functionInfo(n.func).name));
    }
    // Formulas of the same shape (a column of "=IF(B9=...)" typed or loaded one by one) are
    // separate objects in memory but one entry in the file: the cells share it when read back.
    QByteArray bytes;
    ByteWriter out(bytes);
    writeFormula(out, *f);
    const auto it = m_formulaByBytes.constFind(bytes);
    if (it != m_formulaByBytes.constEnd()) {
        m_formulaIndex.insert(f, *it);
        return;
    }
    // A new distinct encoding gets the next index in order of first appearance; m_formulas keeps
    // the bytes that write() copies out.
    const quint32 index = quint32(m_formulas.size());
    m_formulaByBytes.insert(bytes, index);
    m_formulaIndex.insert(f, index);
    m_formulas.push_back(std::move(bytes));
}

void VtsWriter::write()
{
    collect();
    // The body order is strings, styles, sheet count with active sheet and names, formulas, each
    // sheet, then sections, exactly as the reader expects.
    m_out << quint32(m_strings.size());
    for (const QString& s : m_strings)
        m_out << s;
    writeStyles();
    m_out << quint32(m_wb.sheetCount()) << quint32(m_wb.activeSheet());
    for (int i = 0; i < m_wb.sheetCount(); ++i)
        m_out << m_wb.sheet(i)->name();
    m_out << quint32(m_formulas.size());
    // Each formula's bytes already begin with its own node count, so they are copied with no extra
    // length field.
    for (const QByteArray& f : m_formulas)
        m_out.writeRawData(f.constData(), f.size());
    for (int i = 0; i < m_wb.sheetCount(); ++i)
        writeSheet(*m_wb.sheet(i));
    writeSections();
}

void VtsWriter::writeSections()
{
    std::vector<std::pair<const VtsSection*, QByteArray>> written;
    // Each section writes into its own buffer first so its length can precede its bytes. A section
    // that writes nothing is also left out of the count.
    for (const VtsSection& section : m_sections) {
        QByteArray bytes;
        ByteWriter out(bytes);
        section.write(m_wb, out);
        if (!bytes.isEmpty())
            written.emplace_back(&section, std::move(bytes));
    }
    m_out << quint32(written.size());
    for (const auto& [section, bytes] : written) {
        m_out.writeRawData(section->tag.data(), 4);
        m_out << quint32(bytes.size());
        m_out.writeRawData(bytes.constData(), bytes.size());
    }
}

void VtsWriter::writeStyles()
{
    m_out << quint32(m_wb.styleCount());
    for (int i = 0; i < m_wb.styleCount(); ++i) {
        const Style& s = m_wb.styleAt(quint32(i));
        // Six flags go into one byte at the bit values readStyles() decodes.
        const quint8 bits = quint8((s.bold ? 1 : 0) | (s.italic ? 2 : 0) | (s.underline ? 4 : 0) | (s.wrap ? 8 : 0)
                                   | (s.locked ? 16 : 0) | (s.hiddenFormula ? 32 : 0));
        m_out << s.fontName << s.fontSize << bits << quint32(s.color) << quint32(s.background) << quint8(s.hAlign)
              << quint8(s.vAlign) << s.numberFormat;
    }
}

void VtsWriter::writeFormula(ByteWriter& out, const Formula& f)
{
    auto coord = [&out](const RefCoord& c) {
        out << qint32(c.row) << qint32(c.col) << quint8((c.rowAbs ? 1 : 0) | (c.colAbs ? 2 : 0));
    };
    out << quint8(f.isVolatile() ? 1 : 0) << quint32(f.nodes().size());
    for (const FormulaNode& n : f.nodes()) {
        qint32 func = -1;
        // A function node names its function through the string table; an unknown function uses
        // its own text as the name.
        if (n.kind == NodeKind::Func)
            func = str(n.func >= 0 ? QLatin1String(functionInfo(n.func).name) : n.text);
        // Sheets are saved by 1-based position because ids are not written. 0 stays 0, a negative
        // id becomes -1, and an id with no sheet also becomes -1. Example: the third sheet is
        // written as 3.
        qint32 sheet = 0;
        if (n.sheetId < 0)
            sheet = -1;
        else if (n.sheetId > 0) {
            const Sheet* s = m_wb.sheetById(n.sheetId);
            sheet = s ? s->index() + 1 : -1;
        }
        out << quint8(n.kind) << qint8(n.op) << quint16(n.argc) << func << sheet;
        coord(n.a);
        coord(n.b);
        out << n.number << qint32(n.text.isEmpty() ? -1 : str(n.text));
    }
}

void VtsWriter::writeValue(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Empty: m_out << quint8(0); break;
    case Value::Type::Number: m_out << quint8(1) << v.asNumber(); break;
    case Value::Type::Text: m_out << quint8(2) << str(v.asText()); break;
    case Value::Type::Boolean: m_out << quint8(3) << quint8(v.asBoolean() ? 1 : 0); break;
    case Value::Type::Error: m_out << quint8(4) << quint8(v.errorCode()); break;
    }
}

void VtsWriter::writeSheet(const Sheet& s)
{
    const SheetView& v = s.view();
    m_out << quint8(s.isProtected() ? 1 : 0);
    m_out << qint32(v.frozenRows) << qint32(v.frozenCols) << qint32(v.topRow) << qint32(v.leftCol) << qint32(v.viewScale)
          << qint32(v.extentRows) << qint32(v.extentCols) << qint32(v.activeCell.row) << qint32(v.activeCell.col)
          << quint8(v.showGrid) << quint8(v.showHeadings);
    auto range = [this](const Range& r) { m_out << qint32(r.row1) << qint32(r.col1) << qint32(r.row2) << qint32(r.col2); };
    auto ints = [this](const QList<int>& l) {
        m_out << quint32(l.size());
        for (int x : l)
            m_out << qint32(x);
    };
    m_out << quint32(v.selection.size());
    for (const Range& r : v.selection)
        range(r);
    const PrintSetup& p = s.printSetup();
    m_out << quint8(p.printArea ? 1 : 0);
    // The four integers are written even without a print area, so the record always has the same
    // size.
    range(p.printArea.value_or(Range(1, 1, 1, 1)));
    m_out << qint32(p.titleRow1) << qint32(p.titleRow2) << qint32(p.titleCol1) << qint32(p.titleCol2) << quint8(p.landscape)
          << quint8(p.gridLines);
    ints(p.rowBreaks);
    ints(p.colBreaks);
    for (const QMap<int, double>* m : {&s.columnWidths(), &s.rowHeights()}) {
        m_out << quint32(m->size());
        for (auto it = m->constBegin(); it != m->constEnd(); ++it)
            m_out << qint32(it.key()) << it.value();
    }
    ints(s.hiddenColumns());
    ints(s.hiddenRows());
    for (const QMap<int, quint32>* m : {&s.columnStyleIds(), &s.rowStyleIds()}) {
        m_out << quint32(m->size());
        for (auto it = m->constBegin(); it != m->constEnd(); ++it)
            m_out << qint32(it.key()) << it.value();
    }
    // This is the count gathered by collect(); it must match the cells forEach visits below.
    m_out << m_cellCounts[size_t(s.index())];
    s.store().forEach([this](int row, int col, const Cell& c) {
        m_out << qint32(row) << qint32(col) << c.styleId;
        if (c.formula) {
            // Consecutive cells sharing one Formula reuse the index looked up last.
            if (c.formula.get() != m_lastFormula) {
                m_lastFormula = c.formula.get();
                m_lastFormulaIndex = m_formulaIndex.value(m_lastFormula);
            }
            // A formula cell is kind 5, the formula's table index and then its cached value.
            m_out << quint8(5) << m_lastFormulaIndex;
            writeValue(c.value);
        } else if (c.badFormula) {
            // An unparsed formula is saved as its text alone, without the cell's value.
            m_out << quint8(6) << str(*c.badFormula);
        } else {
            writeValue(c.value);
        }
    });
}

} // namespace vela::workbook
