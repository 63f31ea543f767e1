/*
 * Wraps one document view in an MDI sub-window that deletes itself when closed. When it is the
 * last window of a modified document, it asks whether to save before letting the close go ahead.
 */
#include "CChildFrame.h"

#include "CMainFrame.h"
#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "ToolIcons.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>

namespace vela::designer {

CChildFrame::CChildFrame(CMainFrame* frame, CTBLXView* view) : m_frame(frame), m_view(view)
{
    setObjectName(QStringLiteral("ChildFrame"));
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    CTBLXDoc* doc = m_view->document();
    // The window count is taken before the base close runs, so it still includes this window, and
    // 1 means this is the last one. Cancel, or Yes followed by a failed save, ignores the event
    // and keeps the window open. Once the last window's close is accepted, the document is deleted
    // later through the event loop.
    const qsizetype windows = m_frame->childFramesOf(doc).size();
    if (doc && windows <= 1 && doc->isModified()) {
        const int answer = platform::dialogs().messageBox(
            tr("Save changes to %1?").arg(doc->title()), tr("Lumo Tabulon"),
            platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        if (answer == platform::IDCANCEL || (answer == platform::IDYES && !m_frame->saveDocument(doc))) {
            event->ignore();
            return;
        }
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && doc && windows <= 1)
        doc->deleteLater();
}

} // namespace vela::designer
