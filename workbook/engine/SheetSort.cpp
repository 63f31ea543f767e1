// Sorting a range by up to three keys, by rows or by columns.
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <algorithm>
#include <vector>

namespace vela::workbook {
namespace {

// Numbers before texts before logical values before errors; blanks are handled by the caller.
int compareValues(const Value& a, const Value& b)
{
    // Ranks: numbers 0, text 1, booleans 2, anything else 3. When ranks differ, the rank alone
    // decides.
    const int ra = a.isNumber() ? 0 : a.isText() ? 1 : a.isBoolean() ? 2 : 3;
    const int rb = b.isNumber() ? 0 : b.isText() ? 1 : b.isBoolean() ? 2 : 3;
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (a.isText())
        return a.asText().compare(b.asText(), Qt::CaseInsensitive);
    // Booleans compare as 0 and 1 within their own rank.
    const double x = a.isBoolean() ? double(a.asBoolean()) : a.asNumber();
    const double y = b.isBoolean() ? double(b.asBoolean()) : b.asNumber();
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

// Returns an empty string on success or when there is nothing to move, and a message otherwise.
// Each key index names a row when byColumns is set and a column otherwise, and it must lie inside
// r.
QString Sheet::sort(const Range& r, const QList<SortKey>& keys, bool byColumns, bool header)
{
    if (!r.isValid() || keys.isEmpty() || keys.size() > 3)
        return QStringLiteral("Choose one to three sort keys.");
    for (const SortKey& k : keys) {
        const bool inside = byColumns ? k.index >= r.row1 && k.index <= r.row2 : k.index >= r.col1 && k.index <= r.col2;
        if (!inside)
            return QStringLiteral("A sort key lies outside the range to sort.");
    }
    if (m_protected) {
        for (int row = r.row1; row <= r.row2; ++row)
            for (int col = r.col1; col <= r.col2; ++col)
                if (!isEditable(row, col))
                    return QStringLiteral("The range holds protected cells; unprotect the sheet to sort it.");
    }
    // A header excludes the first line. With fewer than two lines left the call returns at once.
    // Example: rows 3..4 with a header give first = last = 4.
    const int first = (byColumns ? r.col1 : r.row1) + (header ? 1 : 0);
    const int last = byColumns ? r.col2 : r.row2;
    if (first >= last)
        return {};
    m_owner->ensureCalculated();
    std::vector<int> order;
    for (int i = first; i <= last; ++i)
        order.push_back(i);
    auto valueAt = [&](int line, int key) { return byColumns ? value(key, line) : value(line, key); };
    // stable_sort keeps the original order of lines that tie on every key. Keys are tried in
    // order, and a later key decides only when earlier ones tie.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey& k : keys) {
            const Value va = valueAt(a, k.index), vb = valueAt(b, k.index);
            if (va.isEmpty() || vb.isEmpty()) {
                // When exactly one value is blank, the other line comes first whatever the
                // direction; two blanks defer to the next key.
                if (va.isEmpty() != vb.isEmpty())
                    return vb.isEmpty(); // blanks last in either direction
                continue;
            }
            if (const int c = compareValues(va, vb); c != 0)
                return k.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    // Lines move as copied blocks, so relative references follow them as a paste does.
    std::vector<CellClip> lines;
    // Every line is copied before any paste, so pasting never overwrites a source line that has
    // not yet been read.
    for (int line : order)
        lines.push_back(copy(byColumns ? Range(r.row1, line, r.row2, line) : Range(line, r.col1, line, r.col2)));
    // The pastes run inside one update, so listeners see a single change.
    m_owner->beginUpdate();
    for (int i = 0; i < int(lines.size()); ++i) {
        const CellRef at = byColumns ? CellRef{r.row1, first + i} : CellRef{first + i, r.col1};
        pasteSpecial(lines[size_t(i)], at, PasteWhat::All);
    }
    m_owner->endUpdate();
    return {};
}

} // namespace vela::workbook
