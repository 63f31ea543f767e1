// Several controls over one workbook (a second window on a document) and the error codes.
#include "TGxBookProxy.h"

#include "GxObjectPainter.h"
#include "GxGridView.h"
#include "GxSheetModel.h"
#include "workbook/engine/Workbook.h"

#include <QItemSelectionModel>

namespace vela::workbook {

bool TGxBookProxy::AttachToSS(std::shared_ptr<Workbook> book)
{
    if (!book) {
        m_lastErrorCode = kErrFailed;
        m_lastError = tr("There is no workbook to show.");
        return false;
    }
    m_lastErrorCode = 0;
    m_lastError.clear();
    if (book == m_book)
        return true;
    disconnect(m_book.get(), nullptr, this, nullptr);
    m_book = std::move(book);
    // The grid gets a model of the new workbook; the old model and its selection model go.
    GxSheetModel* oldModel = m_model;
    QItemSelectionModel* oldSelection = m_grid->selectionModel();
    m_model = new GxSheetModel(m_book.get(), this);
    m_grid->setModel(m_model);
    delete oldSelection;
    delete oldModel;
    connectModel();
    connectBook();
    connectObjects();
    m_objSelection.clear();
    m_charts->clear();
    m_modified = m_book->isModified();
    showActiveSheet();
    return true;
}

} // namespace vela::workbook
