// Cells, typed input and styles of a sheet.
#include "workbook/engine/Sheet.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/CellStore.h"
#include "workbook/engine/FormulaShapes.h"
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/Workbook.h"

#include <cmath>

namespace vela::workbook {

Sheet::Sheet(Workbook* owner, int id, const QString& name)
    : m_owner(owner), m_id(id), m_name(name), m_store(std::make_unique<CellStore>()),
      m_objects(std::make_unique<SheetObjects>(this))
{
}

Sheet::~Sheet() = default;

int Sheet::index() const
{
    for (int i = 0; i < m_owner->sheetCount(); ++i)
        if (m_owner->sheet(i) == this)
            return i;
    return -1;
}

void Sheet::setName(const QString& name)
{
    m_name = name;
}

// Calls ensureCalculated before reading, so value, displayText and displayColor see results after
// any pending recalculation. formulaText, formulaError and inputText read the store directly
// instead.
const Cell* Sheet::cell(int row, int col) const
{
    m_owner->ensureCalculated();
    return m_store->get(row, col);
}

Value Sheet::value(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c ? c->value : Value();
}

QString Sheet::displayText(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (!c || c->value.isEmpty())
        return {};
    // Uses the effective style, which comes from the cell, then its row, then its column, so a
    // cell without a style of its own follows its row or column format.
    return NumberFormat::format(c->value, style(row, col).numberFormat).text;
}

std::optional<QRgb> Sheet::displayColor(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (!c || c->value.isEmpty())
        return std::nullopt;
    return NumberFormat::format(c->value, style(row, col).numberFormat).color;
}

QString Sheet::formulaText(int row, int col) const
{
    const Cell* c = m_store->get(row, col);
    if (!c)
        return {};
    // Rebuilds the text from the parsed formula in the context of this sheet and cell. A bad
    // formula returns its stored text, which setFormula has already given a leading "=".
    if (c->formula)
        return c->formula->text({m_owner, m_id, {row, col}});
    if (c->badFormula)
        return *c->badFormula;
    return {};
}

QString Sheet::formulaError(int row, int col) const
{
    const Cell* c = m_store->get(row, col);
    if (!c || !c->badFormula)
        return {};
    // The message is not stored; the kept text is parsed again on each call to get it.
    return Formula::parse(*c->badFormula, {m_owner, m_id, {row, col}}).error;
}

QString Sheet::inputText(int row, int col) const
{
    const Cell* c = m_store->get(row, col);
    if (!c)
        return {};
    if (c->hasFormula())
        return formulaText(row, col);
    const Value& v = c->value;
    if (v.isText()) {
        double d;
        const QString& t = v.asText();
        // Text that setInput would read back as something else gets a leading apostrophe, so
        // editing and confirming keeps it text. For example, the text "12" is shown as "'12" and
        // the text "TRUE" as "'TRUE".
        const bool ambiguous = textToNumber(t, d) || t.startsWith(u'=') || t.startsWith(u'\'')
            || t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || errorFromText(t) != ErrorCode::None;
        return ambiguous ? u'\'' + t : t;
    }
    if (v.isNumber()) {
        const QString& code = style(row, col).numberFormat;
        const int cat = NumberFormat::category(code);
        // Category 5 shows the number times 100 with a percent sign, so 0.5 gives "50%", which
        // setInput reads back as 0.5.
        if (cat == 5)
            return numberToText(v.asNumber() * 100) + u'%';
        if (cat == 3 || cat == 4) {
            // In category 3 a fractional part adds the time. For example, 43861.5 uses "dd/mm/yyyy
            // hh:mm:ss" but 43861 uses only "dd/mm/yyyy". Category 4 always shows hh:mm:ss.
            const bool hasTime = v.asNumber() != std::floor(v.asNumber());
            const QString f = cat == 4 ? QStringLiteral("hh:mm:ss")
                                       : hasTime ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy");
            return NumberFormat::formatNumber(v.asNumber(), f);
        }
    }
    return v.toString();
}

namespace {
// Format that typed input such as "50%" or "31/01/2020" gives a General cell.
QString autoFormat(const QString& t, double v)
{
    // v is already divided by 100, so "50%" gives 0.5 and 50 is whole, which picks "0%". "12.5%"
    // gives 12.5, which picks "0.00%".
    if (t.endsWith(u'%'))
        return v * 100 == std::floor(v * 100) ? QStringLiteral("0%") : QStringLiteral("0.00%");
    if (t.contains(u':') && (t.contains(u'/') || t.contains(u'-')))
        return QStringLiteral("dd/mm/yyyy hh:mm");
    if (t.contains(u':'))
        return QStringLiteral("hh:mm");
    // Two dashes match "2020-01-31", but a leading minus keeps such text from being treated as a
    // date.
    if (t.contains(u'/') || (t.count(u'-') == 2 && !t.startsWith(u'-')))
        return QStringLiteral("dd/mm/yyyy");
    return {};
}
} // namespace

InputResult Sheet::setInput(int row, int col, const QString& text)
{
    // setValue leaves styleId alone, so clearing by empty input keeps the cell's format.
    if (text.isEmpty()) {
        setValue(row, col, Value());
        return {};
    }
    // A lone "=" is not a formula; it goes through the literal checks below.
    if (text.startsWith(u'=') && text.size() > 1)
        return setFormula(row, col, text);
    // The apostrophe is dropped and the rest is stored untrimmed, even if it looks like a number
    // or boolean.
    if (text.startsWith(u'\'')) {
        setValue(row, col, Value::text(text.mid(1)));
        return {};
    }
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        // Only "TRUE" has four characters, which tells the two words apart.
        setValue(row, col, Value::boolean(t.size() == 4));
        return {};
    }
    // Typed "#CIRC!" is not taken as an error value; it falls through to the number and text
    // checks.
    if (const ErrorCode e = errorFromText(t); e != ErrorCode::None && e != ErrorCode::Circular) {
        setValue(row, col, Value::error(e));
        return {};
    }
    double d = 0;
    if (textToNumber(t, d)) {
        const QString fmt = autoFormat(t, d);
        // The format is set only while the effective format is in category 0. It copies the
        // effective style, which may come from the row or column, into the cell's own style id.
        if (!fmt.isEmpty() && NumberFormat::category(style(row, col).numberFormat) == 0) {
            Style s = style(row, col);
            s.numberFormat = fmt;
            setStyle(row, col, s);
        }
        setValue(row, col, Value::number(d));
        return {};
    }
    // The untrimmed input is stored, so surrounding spaces stay part of the text.
    setValue(row, col, Value::text(text));
    return {};
}

void Sheet::setValue(int row, int col, const Value& v)
{
    // Positions outside the sheet are ignored silently.
    if (!CellRef{row, col}.isValid())
        return;
    Cell& c = m_store->at(row, col);
    const bool hadFormula = c.hasFormula();
    c.value = v;
    c.formula.reset();
    c.badFormula.reset();
    m_owner->cellContentChanged(this, row, col, hadFormula);
}

InputResult Sheet::setFormula(int row, int col, const QString& formulaText)
{
    if (!CellRef{row, col}.isValid())
        return {false, QStringLiteral("cell outside the sheet"), -1};
    const ParseResult p = parseSharingShape(formulaText, {m_owner, m_id, {row, col}});
    Cell& c = m_store->at(row, col);
    // hadFormula is read before the cell changes, so cellContentChanged learns whether a formula
    // was there before.
    const bool hadFormula = c.hasFormula();
    InputResult res;
    if (p.ok()) {
        c.formula = p.formula;
        c.badFormula.reset();
        // The old result is dropped, so the cell holds no value from the previous contents.
        c.value = Value();
    } else {
        // A refused formula keeps its text with an "=" prefix and shows #NAME?. The result carries
        // the parser's message and position.
        QString t = formulaText.startsWith(u'=') ? formulaText : u'=' + formulaText;
        c.formula.reset();
        c.badFormula = std::make_shared<const QString>(t);
        c.value = Value::error(ErrorCode::Name);
        res = {false, p.error, p.position};
    }
    m_owner->cellContentChanged(this, row, col, hadFormula);
    return res;
}

void Sheet::clearRange(const Range& r, ClearWhat what)
{
    if (!r.isValid())
        return;
    // The loop runs between beginUpdate and endUpdate, and one notifyCells covers the whole range
    // after it.
    m_owner->beginUpdate();
    m_store->forEachInRange(r, [&](int row, int col, const Cell&) {
        Cell& c = m_store->at(row, col);
        // Formats and All reset the id to 0, so the row or column style applies again.
        if (what != ClearWhat::Contents)
            c.styleId = 0;
        // Blank cells are skipped, so only cells that held something report a content change.
        if (what != ClearWhat::Formats && !c.isBlank()) {
            const bool had = c.hasFormula();
            c.value = Value();
            c.formula.reset();
            c.badFormula.reset();
            m_owner->cellContentChanged(this, row, col, had);
        }
    });
    m_owner->notifyCells(this, r);
    m_owner->endUpdate();
}

int Sheet::maxRow() const { return m_store->maxRow(); }
int Sheet::maxCol() const { return m_store->maxCol(); }

Range Sheet::usedRange() const
{
    const int r = maxRow(), c = maxCol();
    // An empty sheet gives an invalid Range rather than A1:A1.
    return r > 0 && c > 0 ? Range(1, 1, r, c) : Range();
}

void Sheet::forEachCell(const Range& r, const std::function<void(int, int, const Cell&)>& f) const
{
    m_owner->ensureCalculated();
    m_store->forEachInRange(r, f);
}

quint32 Sheet::styleId(int row, int col) const
{
    // The cell's own id wins over the row's. The row's wins over the column's, and 0 means the
    // workbook's default style.
    if (const Cell* c = m_store->get(row, col); c && c->styleId != 0)
        return c->styleId;
    if (const auto it = m_rowStyles.constFind(row); it != m_rowStyles.constEnd())
        return *it;
    if (const auto it = m_colStyles.constFind(col); it != m_colStyles.constEnd())
        return *it;
    return 0;
}

const Style& Sheet::style(int row, int col) const
{
    return m_owner->styleAt(styleId(row, col));
}

void Sheet::setStyle(int row, int col, const Style& s)
{
    if (!CellRef{row, col}.isValid())
        return;
    // The owner turns the style into a shared id, so equal styles share one id.
    m_store->at(row, col).styleId = m_owner->styleId(s);
    m_owner->notifyCells(this, Range(row, col, row, col));
}

void Sheet::modifyStyle(const Range& r, const std::function<void(Style&)>& f)
{
    if (!r.isValid())
        return;
    // Maps each old id to its new id, so f runs once per distinct style. For example, 1000 cells
    // sharing id 7 call f once.
    QHash<quint32, quint32> mapped;
    auto convert = [&](quint32 id) {
        const auto it = mapped.constFind(id);
        if (it != mapped.constEnd())
            return *it;
        Style s = m_owner->styleAt(id);
        f(s);
        const quint32 n = m_owner->styleId(s);
        mapped.insert(id, n);
        return n;
    };
    // For whole columns the column default is converted. So is every stored cell of those columns,
    // from its own id or, when it has none, from the id styleId gives it. max(1, …) keeps the
    // range valid when the store is empty.
    if (r.isWholeColumns()) {
        for (int c = r.col1; c <= r.col2; ++c)
            m_colStyles[c] = convert(m_colStyles.value(c, 0));
        m_store->forEachInRange(Range(1, r.col1, std::max(1, m_store->maxRowAny()), r.col2),
                                [&](int row, int col, const Cell& c) { m_store->at(row, col).styleId = convert(c.styleId ? c.styleId : styleId(row, col)); });
    } else if (r.isWholeRows()) {
        for (int row = r.row1; row <= r.row2; ++row)
            m_rowStyles[row] = convert(m_rowStyles.value(row, 0));
        m_store->forEachInRange(Range(r.row1, 1, r.row2, std::max(1, m_store->maxColAny())),
                                [&](int row, int col, const Cell& c) { m_store->at(row, col).styleId = convert(c.styleId ? c.styleId : styleId(row, col)); });
    } else {
        // For a plain range, every position of the range is written through at(), stored or not,
        // and each gets an id of its own.
        for (int row = r.row1; row <= r.row2; ++row)
            for (int col = r.col1; col <= r.col2; ++col)
                m_store->at(row, col).styleId = convert(styleId(row, col));
    }
    m_owner->notifyCells(this, r);
}

void Sheet::setColumnStyleId(int col, quint32 id)
{
    // Id 0 removes the entry, so the map holds only non-default styles and styleId falls through
    // to the next level.
    if (id == 0)
        m_colStyles.remove(col);
    else
        m_colStyles[col] = id;
}

void Sheet::setRowStyleId(int row, quint32 id)
{
    if (id == 0)
        m_rowStyles.remove(row);
    else
        m_rowStyles[row] = id;
}

} // namespace vela::workbook
