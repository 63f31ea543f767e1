/*
 * Records, for each formula cell, the cells and ranges it reads, and answers which formulas read a
 * given cell. Single-cell reads go into a per-cell dependents entry; ranges up to kWideColumns
 * columns wide are listed under every column they span, wider ones once under their sheet, and
 * forEachDependent checks all three. m_precedents keeps each formula's own list so removeFormula
 * can undo exactly what addFormula added, and addFormula on a cell that already has a formula
 * removes the old edges first.
 */
#include "workbook/engine/DependencyGraph.h"
#include "workbook/engine/Formula.h"
#include "workbook/engine/FormulaNode.h"

#include <algorithm>

namespace vela::workbook {

namespace {
// Swaps the first match with the last element and pops it, so element order is not kept and only
// one match goes per call.
template <typename V, typename P>
void eraseOne(V& v, P pred)
{
    const auto it = std::find_if(v.begin(), v.end(), pred);
    if (it != v.end()) {
        *it = std::move(v.back());
        v.pop_back();
    }
}
} // namespace

void DependencyGraph::addFormula(int sheetId, int row, int col, const Formula& f)
{
    const CellKey me = cellKey(sheetId, row, col);
    auto [slot, inserted] = m_precedents.try_emplace(me);
    if (!inserted) {
        removeFormula(me);
        // removeFormula erased the entry the slot pointed at, so it has to be created again.
        slot = m_precedents.try_emplace(me).first;
    }
    Precedents& p = slot->second;
    // One allocation per list: most formulas read one or two cells and no range.
    size_t refs = 0, areas = 0;
    for (const FormulaNode& n : f.nodes()) {
        refs += n.kind == NodeKind::Ref ? 1 : 0;
        areas += n.kind == NodeKind::Area ? 1 : 0;
    }
    p.cells.reserve(refs);
    p.areas.reserve(areas);
    for (const FormulaNode& n : f.nodes()) {
        if (n.kind != NodeKind::Ref && n.kind != NodeKind::Area)
            continue;
        if (n.sheetId < 0)
            continue;
        // Sheet id 0 means the formula's own sheet.
        const int sid = n.sheetId == 0 ? sheetId : n.sheetId;
        const int r1 = n.a.rowAt(row), c1 = n.a.colAt(col);
        if (n.kind == NodeKind::Ref) {
            // A position that resolves outside the sheet is dropped, not clamped.
            if (r1 < 1 || c1 < 1 || r1 > kMaxRows || c1 > kMaxCols)
                continue;
            const CellKey k = cellKey(sid, r1, c1);
            // A cell read twice, as in =A1+A1, gets a single edge, so removeFormula takes out
            // exactly one.
            if (std::find(p.cells.begin(), p.cells.end(), k) != p.cells.end())
                continue;
            p.cells.push_back(k);
            // The first dependent sits in `one` and later ones go to `more`, sparing an allocation
            // for cells read by a single formula.
            Dependents& d = m_cellDependents[k];
            if (d.one == 0)
                d.one = me;
            else
                d.more.push_back(me);
        } else {
            const Range r(r1, c1, n.b.rowAt(row), n.b.colAt(col));
            if (!r.isValid())
                continue;
            const Area a{sid, r, me};
            p.areas.push_back(a);
            addArea(a);
        }
    }
    if (f.isVolatile())
        m_volatile.insert(me);
}

void DependencyGraph::addArea(const Area& a)
{
    // A range over columns 2 to 4 is stored in three column buckets; a wider one is stored once
    // per sheet and tested against every changed cell of that sheet.
    if (a.range.colCount() > kWideColumns) {
        m_wideAreas[a.sheetId].push_back(a);
        return;
    }
    for (int c = a.range.col1; c <= a.range.col2; ++c)
        m_columnAreas[bucketKey(a.sheetId, c)].push_back(a);
}

void DependencyGraph::removeArea(const Area& a)
{
    auto same = [&a](const Area& x) { return x.dependent == a.dependent && x.range == a.range; };
    if (a.range.colCount() > kWideColumns) {
        eraseOne(m_wideAreas[a.sheetId], same);
        return;
    }
    for (int c = a.range.col1; c <= a.range.col2; ++c) {
        const auto it = m_columnAreas.find(bucketKey(a.sheetId, c));
        if (it != m_columnAreas.end()) {
            eraseOne(it->second, same);
            // Empty buckets are dropped so the map holds only columns some range covers.
            if (it->second.empty())
                m_columnAreas.erase(it);
        }
    }
}

void DependencyGraph::removeFormula(CellKey k)
{
    const auto it = m_precedents.find(k);
    if (it == m_precedents.end())
        return;
    for (CellKey c : it->second.cells) {
        const auto d = m_cellDependents.find(c);
        if (d == m_cellDependents.end())
            continue;
        Dependents& deps = d->second;
        if (deps.one == k) {
            // The last extra dependent moves into `one`; when none is left `one` becomes 0 and the
            // entry is erased below.
            deps.one = deps.more.empty() ? 0 : deps.more.back();
            if (!deps.more.empty())
                deps.more.pop_back();
        } else {
            eraseOne(deps.more, [k](CellKey x) { return x == k; });
        }
        if (deps.one == 0)
            m_cellDependents.erase(d);
    }
    for (const Area& a : it->second.areas)
        removeArea(a);
    m_precedents.erase(it);
    m_volatile.erase(k);
}

void DependencyGraph::reserve(size_t formulas)
{
    m_precedents.reserve(formulas);
    // Twice the formula count, matching formulas that read one or two cells.
    m_cellDependents.reserve(formulas * 2);
}

void DependencyGraph::clear()
{
    m_cellDependents.clear();
    m_columnAreas.clear();
    m_wideAreas.clear();
    m_precedents.clear();
    m_volatile.clear();
}

void DependencyGraph::forEachDependent(CellKey k, const std::function<void(CellKey)>& f) const
{
    // A formula is reported once per reference or area covering the cell, so the same dependent
    // can be reported more than once.
    if (const auto it = m_cellDependents.find(k); it != m_cellDependents.end()) {
        f(it->second.one);
        for (CellKey d : it->second.more)
            f(d);
    }
    const int sid = keySheet(k), row = keyRow(k), col = keyCol(k);
    if (const auto it = m_columnAreas.find(bucketKey(sid, col)); it != m_columnAreas.end())
        for (const Area& a : it->second)
            if (row >= a.range.row1 && row <= a.range.row2)
                f(a.dependent);
    if (const auto it = m_wideAreas.find(sid); it != m_wideAreas.end())
        for (const Area& a : it->second)
            if (a.range.contains(row, col))
                f(a.dependent);
}

void DependencyGraph::forEachFormula(const std::function<void(CellKey)>& f) const
{
    for (const auto& [k, p] : m_precedents)
        f(k);
}

} // namespace vela::workbook
