// Drawing objects on the sheets of the control, and the selection kind.
#include "TGxBookProxy.h"

#include "GxSelectionKind.h"
#include "GxSheetModel.h"

namespace vela::workbook {

int TGxBookProxy::SelectionKind() const
{
    SelectionState state;
    state.ranges = m_selection;
    state.lastRow = m_model->rowCount();
    state.lastCol = m_model->columnCount();
    return selectionKind(state);
}

} // namespace vela::workbook
