// Workbook -> xlsx through libxlsxwriter: values, formulas with their cached results, styles,
// column widths, hidden columns, row heights, frozen panes, print set-up, protection, borders,
// defined names, and chart objects as charts (XlsxObjects.cpp).
#include "workbook/engine/CellStore.h"
#include "workbook/engine/TextFiles.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/XlsxObjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#ifdef VELA_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace vela::workbook {

#ifdef VELA_HAVE_XLSXWRITER
namespace {

// Maps the horizontal alignment to libxlsxwriter's constant; any value not listed gives
// LXW_ALIGN_NONE, which format() leaves unset.
uint8_t alignOf(HAlign a)
{
    switch (a) {
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    case HAlign::Fill: return LXW_ALIGN_FILL;
    case HAlign::Justify: return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcross: return LXW_ALIGN_CENTER_ACROSS;
    default: return LXW_ALIGN_NONE;
    }
}

// Maps a border line style to the library's constant; any style not listed gives no border.
uint8_t borderOf(BorderLine l)
{
    switch (l) {
    case BorderLine::Thin: return LXW_BORDER_THIN;
    case BorderLine::Medium: return LXW_BORDER_MEDIUM;
    case BorderLine::Thick: return LXW_BORDER_THICK;
    case BorderLine::Dashed: return LXW_BORDER_DASHED;
    case BorderLine::Dotted: return LXW_BORDER_DOTTED;
    case BorderLine::Double: return LXW_BORDER_DOUBLE;
    default: return LXW_BORDER_NONE;
    }
}

// Sets only the sides whose border is set, each with its line style and its colour cut to the low
// 24 bits, so any higher byte of the stored colour is dropped.
void setBorders(lxw_format* f, const Style& s)
{
    if (s.left.isSet()) {
        format_set_left(f, borderOf(s.left.line));
        format_set_left_color(f, s.left.color & 0xFFFFFF);
    }
    if (s.right.isSet()) {
        format_set_right(f, borderOf(s.right.line));
        format_set_right_color(f, s.right.color & 0xFFFFFF);
    }
    if (s.top.isSet()) {
        format_set_top(f, borderOf(s.top.line));
        format_set_top_color(f, s.top.color & 0xFFFFFF);
    }
    if (s.bottom.isSet()) {
        format_set_bottom(f, borderOf(s.bottom.line));
        format_set_bottom_color(f, s.bottom.color & 0xFFFFFF);
    }
}

// Turns one Workbook into a libxlsxwriter workbook. build() writes every sheet in index order and
// then the defined names. format() creates each lxw_format at most once per style id and reuses it
// for every cell with that id; the formats belong to m_book and live until it is closed.
class XlsxBuilder {
public:
    XlsxBuilder(const Workbook& wb, lxw_workbook* book) : m_wb(wb), m_book(book) {}
    void build();

private:
    lxw_format* format(quint32 styleId);
    void sheet(const Sheet& s);
    void cell(lxw_worksheet* ws, const Sheet& s, int row, int col, const Cell& c);
    const Workbook& m_wb;
    lxw_workbook* m_book;
    // Style id mapped to the format made for it; id 0 is never stored here.
    QHash<quint32, lxw_format*> m_formats;
};

lxw_format* XlsxBuilder::format(quint32 id)
{
    // The default style gets no format, so its cells keep the library's default look.
    if (id == 0)
        return nullptr;
    if (auto it = m_formats.constFind(id); it != m_formats.constEnd())
        return *it;
    const Style& s = m_wb.styleAt(id);
    lxw_format* f = workbook_add_format(m_book);
    format_set_font_name(f, s.fontName.toUtf8().constData());
    format_set_font_size(f, s.fontSize);
    if (s.bold)
        format_set_bold(f);
    if (s.italic)
        format_set_italic(f);
    if (s.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    // A colour whose low 24 bits are 0 is left at the library default instead of being set.
    if ((s.color & 0xFFFFFF) != 0)
        format_set_font_color(f, s.color & 0xFFFFFF);
    if (s.hasBackground()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, s.background & 0xFFFFFF);
    }
    if (const uint8_t a = alignOf(s.hAlign); a != LXW_ALIGN_NONE)
        format_set_align(f, a);
    // Vertical alignment is always set; any value other than Top or Center becomes bottom.
    format_set_align(f, s.vAlign == VAlign::Top ? LXW_ALIGN_VERTICAL_TOP : s.vAlign == VAlign::Center ? LXW_ALIGN_VERTICAL_CENTER : LXW_ALIGN_VERTICAL_BOTTOM);
    if (s.wrap)
        format_set_text_wrap(f);
    // General is the library default, so only other format texts are set.
    if (s.numberFormat != QLatin1String("General"))
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    if (!s.locked)
        format_set_unlocked(f);
    if (s.hiddenFormula)
        format_set_hidden(f);
    setBorders(f, s);
    m_formats.insert(id, f);
    return f;
}

void XlsxBuilder::cell(lxw_worksheet* ws, const Sheet& s, int row, int col, const Cell& c)
{
    // Cells are 1-based here and 0-based in libxlsxwriter: row 1, column 1 becomes (0, 0).
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t k = lxw_col_t(col - 1);
    lxw_format* f = format(c.styleId);
    const Value& v = c.value;
    // Formulas carry their current value as the cached result; the ensureCalculated call in
    // writeXlsx keeps that value up to date.
    if (c.hasFormula()) {
        const QByteArray text = s.formulaText(row, col).toUtf8();
        // Logical results are cached as their text: the library writes numeric caches only.
        if (v.isNumber())
            worksheet_write_formula_num(ws, r, k, text.constData(), f, v.asNumber());
        else
            worksheet_write_formula_str(ws, r, k, text.constData(), f, v.toString().toUtf8().constData());
        return;
    }
    switch (v.type()) {
    case Value::Type::Number: worksheet_write_number(ws, r, k, v.asNumber(), f); break;
    case Value::Type::Text: worksheet_write_string(ws, r, k, v.asText().toUtf8().constData(), f); break;
    case Value::Type::Boolean: worksheet_write_boolean(ws, r, k, v.asBoolean() ? 1 : 0, f); break;
    // An error value has no plain cell type in the library, so it is written as a formula made of
    // the error text, with the same text as its cached result.
    case Value::Type::Error:
        worksheet_write_formula_str(ws, r, k, (u'=' + v.toString()).toUtf8().constData(), f, v.toString().toUtf8().constData());
        break;
    // Empty cells are written only when they carry a non-default style, so formatted blanks keep
    // their format.
    case Value::Type::Empty:
        if (f)
            worksheet_write_blank(ws, r, k, f);
        break;
    }
}

void XlsxBuilder::sheet(const Sheet& s)
{
    lxw_worksheet* ws = workbook_add_worksheet(m_book, s.name().toUtf8().constData());
    // Columns that need options are those with an explicit width plus the hidden ones, each listed
    // once; a hidden column without its own width is written with columnWidth(c).
    QList<int> cols = s.columnWidths().keys();
    for (int c : s.hiddenColumns())
        if (!cols.contains(c))
            cols.append(c);
    for (int c : cols) {
        lxw_row_col_options opt{};
        opt.hidden = s.isColumnHidden(c) ? 1 : 0;
        worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), s.columnWidth(c), nullptr, &opt);
    }
    // Rows follow the same rule as columns: explicit heights plus hidden rows, without duplicates.
    QList<int> rows = s.rowHeights().keys();
    for (int r : s.hiddenRows())
        if (!rows.contains(r))
            rows.append(r);
    for (int r : rows) {
        lxw_row_col_options opt{};
        opt.hidden = s.isRowHidden(r) ? 1 : 0;
        worksheet_set_row_opt(ws, lxw_row_t(r - 1), s.rowHeight(r), nullptr, &opt);
    }
    s.store().forEach([&](int row, int col, const Cell& c) { cell(ws, s, row, col, c); });
    const SheetView& v = s.view();
    // The frozen counts serve directly as the 0-based first unfrozen row and column: 2 frozen rows
    // put the split above index 2, which is the third row.
    if (v.frozenRows > 0 || v.frozenCols > 0)
        worksheet_freeze_panes(ws, lxw_row_t(v.frozenRows), lxw_col_t(v.frozenCols));
    // Zoom is written only when it differs from 100 percent.
    if (v.viewScale != 100)
        worksheet_set_zoom(ws, uint16_t(v.viewScale));
    const PrintSetup& p = s.printSetup();
    if (p.landscape)
        worksheet_set_landscape(ws);
    // Print area, title rows and title columns are converted from 1-based to 0-based; titles are
    // written only when their first row or column is above 0.
    if (p.printArea)
        worksheet_print_area(ws, lxw_row_t(p.printArea->row1 - 1), lxw_col_t(p.printArea->col1 - 1),
                             lxw_row_t(p.printArea->row2 - 1), lxw_col_t(p.printArea->col2 - 1));
    if (p.titleRow1 > 0)
        worksheet_repeat_rows(ws, lxw_row_t(p.titleRow1 - 1), lxw_row_t(p.titleRow2 - 1));
    if (p.titleCol1 > 0)
        worksheet_repeat_columns(ws, lxw_col_t(p.titleCol1 - 1), lxw_col_t(p.titleCol2 - 1));
    if (p.gridLines)
        worksheet_gridlines(ws, LXW_SHOW_PRINT_GRIDLINES);
    // Protection is turned on without a password and with the library's default options.
    if (s.isProtected())
        worksheet_protect(ws, nullptr, nullptr);
    writeXlsxCharts(m_book, ws, s);
    // The sheet whose index matches the workbook's active sheet becomes the active sheet of the
    // file.
    if (s.index() == m_wb.activeSheet())
        worksheet_activate(ws);
}

void XlsxBuilder::build()
{
    for (int i = 0; i < m_wb.sheetCount(); ++i)
        sheet(*m_wb.sheet(i));
    // Names refer to sheets by id, and a name whose sheet is no longer found is skipped. Quotes in
    // the sheet name are doubled inside the quoted reference, so the sheet Q1's Data gives ='Q1''s
    // Data'! followed by the range text.
    for (const DefinedName& n : m_wb.names().all()) {
        const Sheet* s = m_wb.sheetById(n.sheetId);
        if (!s)
            continue;
        QString sheetName = s->name();
        sheetName.replace(QLatin1String("'"), QLatin1String("''"));
        const QString target = QStringLiteral("='%1'!%2").arg(sheetName, rangeName(n.range, true));
        workbook_define_name(m_book, n.name.toUtf8().constData(), target.toUtf8().constData());
    }
}

} // namespace
#endif

// Builds the xlsx with libxlsxwriter in a temporary folder and returns its bytes. It returns false
// with a reason when the build lacks the library, when the folder or the library workbook cannot
// be created, or when writing fails. The folder and its file are removed when tmp goes out of
// scope.
bool TextFiles::writeXlsx(const Workbook& wb, const QString& path, QByteArray& bytes, QString* error)
{
#ifdef VELA_HAVE_XLSXWRITER
    // Any pending recalculation runs first, so every cached formula result is current.
    wb.ensureCalculated();
    // The library needs a file name; it is built in a private folder and read back, so the
    // caller can replace the target atomically.
    Q_UNUSED(path);
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder for the export");
        return false;
    }
    const QString file = tmp.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tmpDir = QFile::encodeName(tmp.path());
    // The library's own scratch files go into the same private folder; the const_cast is needed
    // only because the option field is a non-const char pointer.
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!book) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    XlsxBuilder(wb, book).build();
    // workbook_close writes the file and frees the library workbook with its formats and charts;
    // book must not be used after this call.
    const lxw_error rc = workbook_close(book);
    QFile f(file);
    // A failed close and a failure to open the written file for reading back both end here.
    if (rc != LXW_NO_ERROR || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    bytes = f.readAll();
    return true;
#else
    Q_UNUSED(wb);
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    if (error)
        *error = QStringLiteral("xlsx export is not available in this build");
    return false;
#endif
}

} // namespace vela::workbook
