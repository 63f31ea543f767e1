/*
 * Runs the designer's MDI main window. Each open document has one or more CChildFrame windows, and
 * the document list, window captions and active view are worked out on demand from the MDI area's
 * sub-windows rather than stored. A 200 ms timer, window activation and undo-history signals all
 * rerun updateCommands. Placement, bar state and recent files are restored in the constructor
 * after the bars exist, and they are saved only when every document has closed.
 */
#include "CMainFrame.h"

#include "CChildFrame.h"
#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "DesignerSettings.h"
#include "platform/Dialogs.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace vela::designer {

using workbook::TGxBookProxy;

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(tr("Lumo Tabulon"));
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    createCommands();
    createMenus();
    createContextMenus();
    // The bars are created before restoreSettings so that restoreState has the toolbars it applies
    // saved state to.
    createBars();
    createStatusBar();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::onSubWindowActivated);
    // Enable and tick rules run while the program is idle, as often as the eye can see.
    auto* idle = new QTimer(this);
    idle->setInterval(200);
    connect(idle, &QTimer::timeout, this, &CMainFrame::updateCommands);
    idle->start();
    // An application-wide filter sees key presses aimed at every child widget, not only those
    // aimed at the main window.
    qApp->installEventFilter(this);
    restoreSettings();
    updateCommands();
}

CMainFrame::~CMainFrame()
{
    // The filter is removed first, so that no event reaches this object while it is being
    // destroyed.
    qApp->removeEventFilter(this);
    // The windows go after this object's members: nothing of theirs may call back in here.
    for (CChildFrame* child : childFrames())
        disconnect(child, nullptr, this, nullptr);
    disconnect(m_mdi, nullptr, this, nullptr);
}

void CMainFrame::createStatusBar()
{
    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->showMessage(tr("Ready"));
    // Each lock key maps to its label through m_indicators, and the label's enabled state shows
    // the key as on or off. Each label is as wide as its text plus 12 pixels.
    const QList<QPair<int, QString>> keys{{Qt::Key_CapsLock, tr("CAP")},
                                          {Qt::Key_NumLock, tr("NUM")},
                                          {Qt::Key_ScrollLock, tr("SCRL")}};
    for (const auto& [key, text] : keys) {
        auto* label = new QLabel(text);
        label->setObjectName(QStringLiteral("Indicator") + text);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
        m_indicators.insert(key, label);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The lock keys cannot be asked of every windowing system, so each press of one toggles
    // its indicator; the indicators start off.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()
        && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        // Only first presses in a widget of this window count, and the event is then passed on
        // unchanged.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (QLabel* label = m_indicators.value(key)) {
            m_lockState[key] = !m_lockState.value(key);
            label->setEnabled(m_lockState[key]);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::onSubWindowActivated(QMdiSubWindow* window)
{
    // A null activation keeps the last real child, so activeView() can still find a view.
    if (window)
        m_lastActive = window;
    updateCommands();
}

QList<CChildFrame*> CMainFrame::childFrames() const
{
    QList<CChildFrame*> out;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(w))
            out << child;
    return out;
}

QList<CChildFrame*> CMainFrame::childFramesOf(const CTBLXDoc* doc) const
{
    QList<CChildFrame*> out;
    for (CChildFrame* child : childFrames())
        if (child->view()->document() == doc)
            out << child;
    return out;
}

QList<CTBLXDoc*> CMainFrame::documents() const
{
    QList<CTBLXDoc*> out;
    for (CChildFrame* child : childFrames())
        if (CTBLXDoc* doc = child->view()->document(); doc && !out.contains(doc))
            out << doc;
    return out;
}

CTBLXView* CMainFrame::activeView() const
{
    QMdiSubWindow* w = m_mdi->activeSubWindow();
    // If the MDI area has no active sub-window, the last active one stands in for it.
    if (!w)
        w = m_lastActive;
    auto* child = qobject_cast<CChildFrame*>(w);
    return child ? child->view() : nullptr;
}

TGxBookProxy* CMainFrame::activeControl() const
{
    CTBLXView* view = activeView();
    // A view that is not yet initialised has no usable control.
    return view && view->isInitialised() ? view->control() : nullptr;
}

CChildFrame* CMainFrame::addChild(CTBLXDoc* doc)
{
    auto* view = new CTBLXView(doc);
    QString error;
    // If initialUpdate fails, the view is deleted, its error is shown and null is returned without
    // adding a window.
    if (!view->initialUpdate(&error)) {
        platform::dialogs().messageBox(error, tr("Lumo Tabulon"), platform::MB_OK | platform::MB_ICONERROR);
        delete view;
        return nullptr;
    }
    auto* child = new CChildFrame(this, view);
    m_mdi->addSubWindow(child);
    connect(view, &CTBLXView::contextMenuRequested, this, &CMainFrame::showContextMenu);
    connect(view, &CTBLXView::escapePressed, this, &CMainFrame::onEscape);
    // The dynamic property marks a document as already wired, so the caption, undo and command
    // connections are made only once however many windows the document gets.
    if (!doc->property("tblxCaptions").toBool()) {
        doc->setProperty("tblxCaptions", true);
        connect(doc, &CTBLXDoc::titleChanged, this, [this, doc] { updateCaptions(doc); });
        // The workbook as its first window shows it is where undo stops.
        doc->history().reset();
        // The hold test is true while any mouse button is pressed.
        doc->history().setHold([] { return QGuiApplication::mouseButtons() != Qt::NoButton; });
        connect(&doc->history(), &workbook::UndoHistory::stateChanged, this, &CMainFrame::updateCommands);
    }
    // When a window is destroyed, the caption and command refresh is deferred with a zero timer so
    // it runs after the destruction has finished. The documents() check skips captions for a
    // document that has no windows left.
    connect(child, &QObject::destroyed, this, [this, doc] {
        QTimer::singleShot(0, this, [this, doc] {
            if (documents().contains(doc))
                updateCaptions(doc);
            updateCommands();
        });
    });
    // A new window takes most of the free area, moved a little for each one already open.
    // Before the main window is first shown (files named on the command line) its area is not
    // laid out yet: the window's own size less its bars stands in for it.
    const QSize area = isVisible() ? m_mdi->viewport()->size() : size() - QSize(0, 140);
    // Each new window is offset 24 pixels per window already open; the count includes the new
    // window, hence the minus 1. For an area of 1000×600, a window is 750×450. The eighth window
    // has step 168 and sits at (168 % 250, 168 % 150) = (168, 18). The max(1, …) guards keep the
    // modulo off zero for a tiny area.
    const int step = 24 * (m_mdi->subWindowList().size() - 1);
    child->resize(std::max(400, area.width() * 3 / 4), std::max(300, area.height() * 3 / 4));
    child->move(step % std::max(1, area.width() / 4), step % std::max(1, area.height() / 4));
    if (m_childMaximized)
        child->showMaximized();
    else
        child->show();
    m_mdi->setActiveSubWindow(child);
    updateCaptions(doc);
    return child;
}

void CMainFrame::updateCaptions(CTBLXDoc* doc)
{
    const QList<CChildFrame*> mine = childFramesOf(doc);
    // A modified document's title ends in *, and with several windows each title gets :1, :2 and
    // so on in MDI list order, for example "Book*:2".
    const QString base = doc->title() + (doc->isModified() ? QStringLiteral("*") : QString());
    for (int i = 0; i < mine.size(); ++i)
        mine[i]->setWindowTitle(mine.size() > 1 ? base + QStringLiteral(":%1").arg(i + 1) : base);
}

CChildFrame* CMainFrame::newWindow()
{
    CTBLXView* view = activeView();
    if (!view || !view->document())
        return nullptr;
    // The new window starts from the layout the active one shows now.
    view->control()->SaveWindowInfo();
    CChildFrame* child = addChild(view->document());
    if (child)
        child->view()->control()->set_Sheet(view->control()->Sheet());
    return child;
}

bool CMainFrame::closeDocument(CTBLXDoc* doc)
{
    const QList<CChildFrame*> mine = childFramesOf(doc);
    // Stops at the first window that refuses to close; windows closed before it stay closed.
    for (CChildFrame* child : mine)
        if (!child->close())
            return false;
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    for (CTBLXDoc* doc : documents()) {
        // A document that refuses to close ignores the event and also skips saving the settings.
        if (!closeDocument(doc)) {
            event->ignore();
            return;
        }
    }
    saveSettings();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop is accepted as a whole, and only local files are opened, one after another.
    event->acceptProposedAction();
    activateWindow();
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            openDocument(url.toLocalFile());
}

// ---- settings ----

void CMainFrame::restoreSettings()
{
    DesignerSettings settings;
    const DesignerSettings::Placement p = settings.placement();
    if (p.parentRect) {
        // A rectangle from another screen layout is moved back onto a screen.
        QRect r = *p.parentRect;
        const QScreen* screen = QGuiApplication::screenAt(r.center());
        // Only the top-left corner moves to the primary screen's available area; the saved size is
        // kept.
        if (!screen)
            r.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        setGeometry(r);
    } else {
        // Used when no placement was ever saved.
        resize(1024, 720);
    }
    m_startMaximized = p.parentMaximize;
    m_childMaximized = p.childMaximize;
    const QByteArray state = settings.barState();
    if (!state.isEmpty())
        restoreState(state);
    m_recent = settings.recentFiles();
    rebuildRecentMenu();
}

void CMainFrame::saveSettings()
{
    DesignerSettings settings;
    DesignerSettings::Placement p;
    p.parentMaximize = isMaximized();
    // A rectangle is stored only when the window is not maximized. normalGeometry is preferred,
    // and geometry is used if it is invalid.
    if (!isMaximized())
        p.parentRect = normalGeometry().isValid() ? normalGeometry() : geometry();
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    // With no active child, the earlier child-maximize setting is kept.
    p.childMaximize = active ? active->isMaximized() : m_childMaximized;
    settings.setPlacement(p);
    settings.setBarState(saveState());
    settings.setRecentFiles(m_recent);
}

void CMainFrame::addRecent(const QString& path)
{
    // The path is stored with native separators.
    m_recent = addRecentFile(m_recent, QDir::toNativeSeparators(path));
    rebuildRecentMenu();
}

} // namespace vela::designer
