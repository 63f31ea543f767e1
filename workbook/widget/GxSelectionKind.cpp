#include "GxSelectionKind.h"

namespace vela::workbook {

int selectionKind(const SelectionState& s)
{
    if (s.objectCount == 1)
        return kSelObject;
    if (s.objectCount > 1)
        return kSelObjects;
    if (s.ranges.isEmpty())
        return s.headingSelected ? kSelHeadingOnly : kSelNone;

    // A range reaching the last row (column) the sheet shows, or the engine's limit, counts as
    // whole columns (rows).
    const int lastRow = s.lastRow > 0 ? s.lastRow : kMaxRows;
    const int lastCol = s.lastCol > 0 ? s.lastCol : kMaxCols;
    bool anyRows = false;
    bool anyCols = false;
    for (const Range& r : s.ranges) {
        anyRows = anyRows || (r.col1 == 1 && r.col2 >= lastCol);
        anyCols = anyCols || (r.row1 == 1 && r.row2 >= lastRow);
    }
    // Whole rows or columns among several ranges decide the kind even beside plain ranges.
    const bool one = s.ranges.size() == 1;
    if (anyRows && anyCols)
        return s.ranges.size() < 3 ? kSelMixedFew : kSelMixedMany;
    if (anyRows)
        return one ? kSelRows : kSelRowRanges;
    if (anyCols)
        return one ? kSelCols : kSelColRanges;
    return one ? kSelRange : kSelRanges;
}

} // namespace vela::workbook
