/*
 * Hosts one TGxBookProxy control that fills the window and ties it to a CTBLXDoc. The constructor
 * only builds the layout and installs event filters. initialUpdate must run afterwards to attach
 * the control to the document's shared workbook and to connect both directions: edits in the
 * control mark the document modified and note a change in its history, and title changes of the
 * document update the control's title and file name. eventFilter turns right clicks, context-menu
 * events and Esc from the control into this view's own signals.
 */
#include "CTBLXView.h"

#include "CTBLXDoc.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vela::designer {

using workbook::TGxBookProxy;

CTBLXView::CTBLXView(CTBLXDoc* doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_book(new TGxBookProxy(this))
{
    setObjectName(QStringLiteral("TBLXView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_book);
    // The designer shows its own menus by selection kind, so the control's own menu stays shut.
    m_book->setContextMenuPolicy(Qt::NoContextMenu);
    m_book->grid()->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse presses on cells arrive at the grid's viewport, not at the grid widget, so the
    // viewport needs its own filter.
    m_book->grid()->viewport()->installEventFilter(this);
    m_book->installEventFilter(this);
    m_book->grid()->installEventFilter(this);
}

CTBLXView::~CTBLXView() = default;

bool CTBLXView::initialUpdate(QString* error)
{
    // Catches a document deleted before the view was set up.
    if (!m_doc) {
        if (error)
            *error = tr("The document is gone.");
        return false;
    }
    if (!m_book->AttachToSS(m_doc->book())) {
        if (error)
            *error = m_book->LastError();
        return false;
    }
    m_book->set_Title(m_doc->title());
    m_book->set_FileName(m_doc->path());
    m_book->set_DoDblClick(true);
    m_book->set_ShowEditBar(true);
    m_book->set_ShowTabs(true);
    m_book->set_Modified(false);
    connect(m_book, &TGxBookProxy::OnModified, this, [this] {
        // The view can outlive the document; the QPointer then reads null and the edit is ignored.
        if (!m_doc)
            return;
        m_doc->setModified(true);
        m_doc->history().noteChange();
    });
    // The view is the connection's context, so the connection ends when either the view or the
    // document is destroyed.
    connect(m_doc, &CTBLXDoc::titleChanged, this, [this] {
        m_book->set_Title(m_doc->title());
        m_book->set_FileName(m_doc->path());
    });
    m_initialised = true;
    return true;
}

bool CTBLXView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Only presses on the viewport are handled here; right clicks elsewhere reach the
        // ContextMenu branch below.
        if (me->button() == Qt::RightButton && watched == m_book->grid()->viewport()) {
            // A right click on an unselected cell selects it first, as a left click would.
            const QModelIndex index = m_book->grid()->indexAt(me->position().toPoint());
            if (index.isValid() && !m_book->grid()->selectionModel()->isSelected(index))
                m_book->grid()->setCurrentIndex(index);
            emit contextMenuRequested(me->globalPosition().toPoint());
            // Returning true consumes the press, so the grid neither handles it nor moves the
            // selection itself.
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        emit contextMenuRequested(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // Esc is signalled but not consumed, so the control still receives the key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        emit escapePressed();
    return QWidget::eventFilter(watched, event);
}

} // namespace vela::designer
