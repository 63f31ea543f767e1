/*
 * Holds the sheets, the shared style table, defined names and window info, and turns edits into
 * recalculation and batched signals. Edits record what changed in a Pending record and call
 * markModified(). emitPending() sends the collected signals unless an update batch
 * (beginUpdate/endUpdate) or a recalculation is running. Cell edits feed the dependency graph and
 * the dirty list, from which recalculateDirty() works. rebuildGraph() rebuilds the graph from
 * every formula cell after bulk changes such as loading a file or removing a sheet.
 */
#include "workbook/engine/Workbook.h"
#include "workbook/engine/CellStore.h"
#include "workbook/engine/DependencyGraph.h"
#include "workbook/engine/Evaluator.h"

#include <QMap>
#include <QSet>
#include <utility>

namespace vela::workbook {

// Changes waiting to be signalled: the changed area of cells per sheet index, sheets with layout
// or structure changes, and whether the sheet list or the modified state changed.
struct Workbook::Pending {
    QMap<int, Range> cells; // sheet index -> changed area
    QSet<int> layout;
    QSet<int> structure;
    bool sheets = false;
    bool modified = false;
};


// A new workbook holds the default style at id 0, indexed, and one sheet.
Workbook::Workbook(QObject* parent)
    : QObject(parent), m_graph(std::make_unique<DependencyGraph>()), m_pending(std::make_unique<Pending>())
{
    m_styles.push_back(Style());
    m_styleIndex.insert(m_styles.front(), 0);
    addSheet();
}

Workbook::~Workbook() = default;

// Returns to the state of a new workbook. The style table shrinks to the default at id 0 and the
// index is rebuilt to match it.
void Workbook::clear()
{
    m_sheets.clear();
    m_graph->clear();
    m_dirty.clear();
    m_styles.assign(1, Style());
    m_styleIndex.clear();
    m_styleIndex.insert(m_styles.front(), 0);
    m_names.clear();
    m_windowInfo = WindowInfo();
    m_hasWindowInfo = false;
    m_active = 0;
    addSheet();
    m_modified = false;
    *m_pending = Pending();
    emit reset();
}

// Moves the sheets, styles, names, window info, graph and dirty list into this workbook and tells
// each sheet its new owner. Other is left with a new graph, only the default style and one added
// sheet. Pending changes here are dropped, and a single reset signal replaces them.
void Workbook::takeContents(Workbook& other)
{
    m_sheets = std::move(other.m_sheets);
    for (auto& s : m_sheets)
        s->m_owner = this;
    m_styles = std::move(other.m_styles);
    m_styleIndex = std::move(other.m_styleIndex);
    m_names = other.m_names;
    other.m_names.clear();
    m_windowInfo = std::exchange(other.m_windowInfo, WindowInfo());
    m_hasWindowInfo = std::exchange(other.m_hasWindowInfo, false);
    m_graph = std::move(other.m_graph);
    m_dirty = std::move(other.m_dirty);
    m_active = other.m_active;
    m_lastSheetId = other.m_lastSheetId;
    m_autoRecalc = other.m_autoRecalc;
    m_modified = false;
    *m_pending = Pending();
    other.m_graph = std::make_unique<DependencyGraph>();
    other.m_styles.assign(1, Style());
    other.m_styleIndex.clear();
    other.m_styleIndex.insert(other.m_styles.front(), 0);
    other.m_dirty.clear();
    other.addSheet();
    emit reset();
}

Sheet* Workbook::sheet(int index) const
{
    // An out-of-range index gives nullptr rather than failing.
    return index >= 0 && index < sheetCount() ? m_sheets[size_t(index)].get() : nullptr;
}

Sheet* Workbook::sheetById(int id) const
{
    for (const auto& s : m_sheets)
        if (s->id() == id)
            return s.get();
    return nullptr;
}

Sheet* Workbook::sheetByName(const QString& name) const
{
    // Names match without regard to case, so 'Data' and 'DATA' cannot both exist.
    for (const auto& s : m_sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

Sheet* Workbook::addSheet(const QString& name)
{
    return insertSheet(sheetCount(), name);
}

Sheet* Workbook::insertSheet(int index, const QString& name)
{
    QString n = name;
    // An empty or taken name is replaced by SheetN, starting one past the current count. Example:
    // with two sheets and an empty name, Sheet3 is tried first, then Sheet4 if Sheet3 exists.
    for (int k = sheetCount() + 1; n.isEmpty() || sheetByName(n); ++k)
        n = QStringLiteral("Sheet%1").arg(k);
    index = std::clamp(index, 0, sheetCount());
    auto s = std::make_unique<Sheet>(this, nextSheetId(), n);
    Sheet* raw = s.get();
    m_sheets.insert(m_sheets.begin() + index, std::move(s));
    // Inserting at or before the active sheet shifts the index so the same sheet stays active; the
    // first sheet of a workbook leaves it at 0.
    if (index <= m_active && sheetCount() > 1)
        ++m_active;
    m_pending->sheets = true;
    markModified();
    emitPending();
    return raw;
}

bool Workbook::removeSheet(int index)
{
    if (index < 0 || index >= sheetCount() || sheetCount() == 1)
        return false;
    m_sheets.erase(m_sheets.begin() + index);
    // Keeps the active index on the same sheet when an earlier one goes, and in range when the
    // last one goes. Example: with active 2 of 3, removing sheet 1 gives 1, and removing sheet 2
    // also gives 1.
    if (m_active >= sheetCount() || m_active > index)
        m_active = std::max(0, m_active - 1);
    rebuildGraph(); // formulas that read the sheet now give #REF!
    recalculate();
    m_pending->sheets = true;
    markModified();
    emitPending();
    return true;
}

QString Workbook::defineName(const QString& name, int sheetIndex, const Range& range)
{
    const Sheet* s = sheet(sheetIndex);
    if (!s)
        return QStringLiteral("The sheet does not exist.");
    QString why = m_names.define(name, s->id(), range);
    if (why.isEmpty()) {
        markModified();
        emitPending();
    }
    return why;
}

bool Workbook::removeName(const QString& name)
{
    if (!m_names.remove(name))
        return false;
    markModified();
    emitPending();
    return true;
}

bool Workbook::renameSheet(int index, const QString& name)
{
    Sheet* s = sheet(index);
    const QString n = name.trimmed();
    // A sheet name is trimmed, 1 to 31 characters long, free of these characters and unique
    // ignoring case. Renaming a sheet to its own name in another case is allowed.
    static const QString kBad = QStringLiteral("[]:*?/\\");
    if (!s || n.isEmpty() || n.size() > 31)
        return false;
    for (QChar c : n)
        if (kBad.contains(c))
            return false;
    if (Sheet* other = sheetByName(n); other && other != s)
        return false;
    s->setName(n);
    m_pending->sheets = true;
    markModified();
    emitPending();
    return true;
}

void Workbook::moveSheet(int from, int to)
{
    if (!sheet(from) || to < 0 || to >= sheetCount() || from == to)
        return;
    // The active sheet is remembered by pointer, so it stays active wherever the move leaves it.
    Sheet* activeSheetPtr = sheet(m_active);
    auto s = std::move(m_sheets[size_t(from)]);
    m_sheets.erase(m_sheets.begin() + from);
    m_sheets.insert(m_sheets.begin() + to, std::move(s));
    m_active = activeSheetPtr->index();
    m_pending->sheets = true;
    markModified();
    emitPending();
}

void Workbook::setActiveSheet(int index)
{
    if (!sheet(index) || index == m_active)
        return;
    m_active = index;
    m_pending->sheets = true;
    emitPending();
}

const Style& Workbook::styleAt(quint32 id) const
{
    // An unknown id falls back to the default style.
    return id < m_styles.size() ? m_styles[id] : m_styles.front();
}

// Returns the id of an equal style and adds s only if none exists, so equal styles share one id.
quint32 Workbook::styleId(const Style& s)
{
    const auto it = m_styleIndex.constFind(s);
    if (it != m_styleIndex.constEnd())
        return *it;
    m_styles.push_back(s);
    const quint32 id = quint32(m_styles.size() - 1);
    m_styleIndex.insert(s, id);
    return id;
}

void Workbook::setDefaultStyle(const Style& s)
{
    // The default is re-keyed in the index under its new contents, and every sheet is queued for a
    // structure signal.
    m_styleIndex.remove(m_styles.front());
    m_styles.front() = s;
    m_styleIndex.insert(s, 0);
    for (int i = 0; i < sheetCount(); ++i)
        m_pending->structure.insert(i);
    markModified();
    emitPending();
}

quint32 Workbook::appendStyle(const Style& s)
{
    // Appends without looking for an equal style and without touching the index; the index stays
    // stale until reindexStyles() rebuilds it.
    m_styles.push_back(s);
    return quint32(m_styles.size() - 1);
}

void Workbook::replaceStyle(quint32 id, const Style& s)
{
    if (id < m_styles.size())
        m_styles[id] = s;
}

// Rebuilds the index in id order and returns false at the first style equal to an earlier one,
// leaving the index partly built.
bool Workbook::reindexStyles()
{
    m_styleIndex.clear();
    for (size_t i = 0; i < m_styles.size(); ++i)
        if (m_styleIndex.contains(m_styles[i]))
            return false;
        else
            m_styleIndex.insert(m_styles[i], quint32(i));
    return true;
}

void Workbook::beginUpdate() { ++m_updateDepth; }

void Workbook::endUpdate()
{
    // Only the outermost endUpdate() recalculates and emits; an unbalanced extra call is ignored.
    if (m_updateDepth > 0 && --m_updateDepth == 0) {
        if (m_autoRecalc)
            recalculateDirty();
        emitPending();
    }
}

void Workbook::pendingCells(int sheetIndex, const Range& r)
{
    // Changes to one sheet merge into one range through united().
    auto it = m_pending->cells.find(sheetIndex);
    if (it == m_pending->cells.end())
        m_pending->cells.insert(sheetIndex, r);
    else
        *it = it->united(r);
}

void Workbook::cellContentChanged(Sheet* s, int row, int col, bool hadFormula)
{
    // A cell that has a formula now is registered in the graph, and one that lost its formula is
    // removed from it. The cell then joins the dirty list so recalculation starts from it.
    const CellKey k = cellKey(s->id(), row, col);
    const Cell* c = s->store().get(row, col);
    if (c && c->formula)
        m_graph->addFormula(s->id(), row, col, *c->formula);
    else if (hadFormula)
        m_graph->removeFormula(k);
    m_dirty.push_back(k);
    pendingCells(s->index(), Range(row, col, row, col));
    markModified();
    // Outside an update batch, the change is calculated and signalled at once.
    if (m_updateDepth == 0) {
        if (m_autoRecalc)
            recalculateDirty();
        emitPending();
    }
}

void Workbook::notifyLayout(Sheet* s)
{
    m_pending->layout.insert(s->index());
    markModified();
    emitPending();
}

void Workbook::notifyCells(Sheet* s, const Range& r)
{
    pendingCells(s->index(), r);
    markModified();
    emitPending();
}

void Workbook::notifyStructure(Sheet* s)
{
    m_pending->structure.insert(s->index());
    markModified();
    emitPending();
}

void Workbook::notifyObjects(Sheet* s)
{
    markModified();
    // Object changes are signalled at once rather than held in Pending.
    emit objectsChanged(s->index());
    emitPending();
}

void Workbook::markModified()
{
    // The flag at once, the signal with the others when the changes are through.
    m_pending->modified = true;
    m_modified = true;
}

void Workbook::emitPending()
{
    if (m_updateDepth > 0 || m_calculating)
        return;
    // The record is taken and reset before any signal, so changes made by slots connected to these
    // signals collect in a fresh record.
    Pending p = std::move(*m_pending);
    *m_pending = Pending();
    if (p.sheets)
        emit sheetsChanged();
    for (int s : p.structure)
        emit structureChanged(s);
    for (int s : p.layout)
        emit layoutChanged(s);
    // Cell changes are not signalled for a sheet that also has a structure change.
    for (auto it = p.cells.constBegin(); it != p.cells.constEnd(); ++it)
        if (!p.structure.contains(it.key()))
            emit cellsChanged(it.key(), it.value());
    if (p.modified)
        emit modified();
}

void Workbook::rebuildGraph()
{
    m_graph->clear();
    // Counting formula cells first lets the graph reserve its space once before they are added.
    size_t formulas = 0;
    for (const auto& s : m_sheets)
        s->store().forEach([&formulas](int, int, const Cell& c) { formulas += c.formula ? 1 : 0; });
    m_graph->reserve(formulas);
    for (const auto& s : m_sheets) {
        const int id = s->id();
        s->store().forEach([&](int row, int col, const Cell& c) {
            if (c.formula)
                m_graph->addFormula(id, row, col, *c.formula);
        });
    }
}

void Workbook::setAutoRecalc(bool on)
{
    m_autoRecalc = on;
    if (on)
        recalculateDirty();
}

void Workbook::ensureCalculated() const
{
    // A const reader can trigger a pending recalculation, but not while one is running.
    if (!m_dirty.empty() && m_autoRecalc && !m_calculating)
        const_cast<Workbook*>(this)->recalculateDirty();
}

void Workbook::recalculateDirty()
{
    // Volatile cells are recalculated even when nothing is dirty.
    if (m_dirty.empty() && m_graph->volatileCells().empty())
        return;
    // The dirty list is moved out before recalculating, so cells marked dirty during the run start
    // a new list.
    std::vector<CellKey> starts = std::move(m_dirty);
    m_dirty.clear();
    recalcFrom(starts, false);
    emitPending();
}

void Workbook::recalculate()
{
    std::vector<CellKey>().swap(m_dirty); // a load may have left hundreds of thousands
    recalcFrom({}, true);
    emitPending();
}

Value Workbook::evaluate(const QString& formulaText, int sheetIndex, CellRef at)
{
    ensureCalculated();
    Sheet* s = sheet(sheetIndex);
    if (!s)
        return Value::error(ErrorCode::Ref);
    // The text is parsed as if it were entered at cell at of that sheet. A parse failure gives the
    // Name error and a missing sheet gives the Ref error.
    const ParseResult p = Formula::parse(formulaText, {this, s->id(), at});
    if (!p.ok())
        return Value::error(ErrorCode::Name);
    const Value v = evaluateFormula(*p.formula, EvalContext(*this, *s, at));
    return v;
}

} // namespace vela::workbook
