#pragma once
// What the operator has selected, as one number the designer's commands enable themselves by.
#include "workbook/engine/Range.h"

#include <QList>

namespace vela::workbook {

/// Selection kinds returned by TGxBookProxy::SelectionKind().
enum SelectionKindCode : int {
    kSelNone = 0,          ///< nothing of the kinds below
    kSelRange = 1,         ///< one cell range (neither whole rows nor whole columns)
    kSelRanges = 2,        ///< several such ranges
    kSelRows = 3,          ///< one range of whole rows
    kSelRowRanges = 4,     ///< several ranges of whole rows
    kSelCols = 5,          ///< one range of whole columns
    kSelColRanges = 6,     ///< several ranges of whole columns
    kSelMixedFew = 7,      ///< whole rows and whole columns among fewer than 3 ranges
    kSelMixedMany = 8,     ///< whole rows and whole columns among 3 or more ranges
    kSelObject = 9,        ///< one drawing object
    kSelObjects = 10,      ///< several drawing objects
    kSelHeadingOnly = 11,  ///< no cell range, but a heading or the corner is selected
};

/// @brief Inputs of the classification: the selected cell ranges, the sheet's last row and
/// column as the grid shows them, the number of selected objects, and whether a row or column
/// heading (or the top-left corner) is selected without a cell range.
struct SelectionState {
    QList<Range> ranges;
    int lastRow = 0;
    int lastCol = 0;
    int objectCount = 0;
    bool headingSelected = false;
};

/// Classifies a selection (see SelectionKindCode).
[[nodiscard]] int selectionKind(const SelectionState& state);

} // namespace vela::workbook
