// Menus, tool bars, right-click menus and the rules that enable, tick and caption the commands.
#include "CMainFrame.h"

#include "CChildFrame.h"
#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace vela::designer {

using workbook::TGxBookProxy;

namespace {

// Adds the action for each id in order, and an empty string in the list adds a separator instead.
// Each non-empty id is expected to be a key in actions.
void addAll(QMenu* menu, const QHash<QString, QAction*>& actions, const QStringList& ids)
{
    for (const QString& id : ids) {
        if (id.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(actions.value(id));
    }
}

} // namespace

// Builds the menu bar from actions already in m_actions, so it must run after the actions are
// created. Each top-level menu is kept in m_menus under its key. Those flagged documentOnly also
// go into m_docMenus, which updateCommands hides when no workbook is active.
void CMainFrame::createMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [this, bar](const QString& key, const QString& title, bool documentOnly) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(key);
        m_menus.insert(key, m);
        if (documentOnly)
            m_docMenus << m;
        return m;
    };
    QMenu* file = menu(QStringLiteral("menuFile"), tr("&File"), false);
    addAll(file, m_actions, {QStringLiteral("ID_FILE_NEW"), QStringLiteral("ID_FILE_OPEN"),
                             QStringLiteral("ID_FILE_CLOSE"), QStringLiteral("ID_FILE_SAVE"),
                             QStringLiteral("ID_FILE_SAVE_AS"), {}, QStringLiteral("ID_FILE_PAGE_SETUP"),
                             QStringLiteral("ID_FILE_PRINT_PREVIEW"), QStringLiteral("ID_FILE_PRINT")});
    // This separator marks where rebuildRecentMenu inserts the recent files, between Print and the
    // second separator before Exit.
    m_recentSeparator = file->addSeparator();
    m_recentMenu = file;
    file->addSeparator();
    file->addAction(action(QStringLiteral("ID_APP_EXIT")));

    QMenu* edit = menu(QStringLiteral("menuEdit"), tr("&Edit"), true);
    addAll(edit, m_actions, {QStringLiteral("ID_EDIT_UNDO"), QStringLiteral("ID_EDIT_REDO"), {},
                             QStringLiteral("ID_EDIT_CUT"),
                             QStringLiteral("ID_EDIT_COPY"), QStringLiteral("ID_EDIT_PASTE"),
                             QStringLiteral("ID_EDIT_PASTE_SPECIAL"), QStringLiteral("ID_FORMAT_PAINTER"), {}});
    QMenu* fill = edit->addMenu(tr("F&ill"));
    addAll(fill, m_actions, {QStringLiteral("ID_FILL_DOWN"), QStringLiteral("ID_FILL_RIGHT")});
    QMenu* clear = edit->addMenu(tr("Cle&ar"));
    addAll(clear, m_actions, {QStringLiteral("ID_CLEAR_ALL"), QStringLiteral("ID_CLEAR_FORMATS"),
                              QStringLiteral("ID_CLEAR_CONTENTS")});
    addAll(edit, m_actions, {QStringLiteral("ID_EDIT_DELETE"), QStringLiteral("ID_DELETE_SHEET"), {},
                             QStringLiteral("ID_EDIT_FIND"), QStringLiteral("ID_EDIT_REPLACE"),
                             QStringLiteral("ID_EDIT_GOTO"), {}, QStringLiteral("ID_SORT"),
                             QStringLiteral("ID_POLY_EDIT"), QStringLiteral("ID_SELECT_OBJECTS")});

    QMenu* view = menu(QStringLiteral("menuView"), tr("&View"), false);
    view->setObjectName(QStringLiteral("menuView"));
    // The View menu is kept under two keys, so both menuView and menuViewBars find the same menu.
    m_menus.insert(QStringLiteral("menuViewBars"), view);
    addAll(view, m_actions, {QStringLiteral("ID_VIEW_FORMULA_BAR")});

    QMenu* insert = menu(QStringLiteral("menuInsert"), tr("&Insert"), true);
    addAll(insert, m_actions, {QStringLiteral("ID_INSERT_CELLS"), QStringLiteral("ID_INSERT_ROWS"),
                               QStringLiteral("ID_INSERT_COLUMNS"), QStringLiteral("ID_INSERT_SHEET"), {},
                               QStringLiteral("ID_DRAW_CHART")});
    QMenu* drawing = insert->addMenu(tr("&Drawing and Forms"));
    addAll(drawing, m_actions, {QStringLiteral("ID_DRAW_ARC"), QStringLiteral("ID_DRAW_LINE"),
                                QStringLiteral("ID_DRAW_OVAL"), QStringLiteral("ID_DRAW_POLYGON"),
                                QStringLiteral("ID_DRAW_RECTANGLE"), {}, QStringLiteral("ID_DRAW_BUTTON"),
                                QStringLiteral("ID_DRAW_CHECKBOX"), QStringLiteral("ID_DRAW_DROPDOWN")});
    addAll(insert, m_actions, {QStringLiteral("ID_DRAW_CANCEL"), {}, QStringLiteral("ID_PAGE_BREAK"),
                               QStringLiteral("ID_DEFINE_NAME")});

    QMenu* format = menu(QStringLiteral("menuFormat"), tr("F&ormat"), true);
    addAll(format, m_actions, {QStringLiteral("ID_FORMAT_CELLS")});
    QMenu* row = format->addMenu(tr("&Row"));
    addAll(row, m_actions, {QStringLiteral("ID_ROW_HEIGHT"), QStringLiteral("ID_ROW_DEF_HEIGHT"),
                            QStringLiteral("ID_ROW_HIDE"), QStringLiteral("ID_ROW_UNHIDE")});
    QMenu* col = format->addMenu(tr("&Column"));
    addAll(col, m_actions, {QStringLiteral("ID_COL_WIDTH"), QStringLiteral("ID_COL_DEF_WIDTH"),
                            QStringLiteral("ID_COL_AUTOFIT"), QStringLiteral("ID_COL_HIDE"),
                            QStringLiteral("ID_COL_UNHIDE")});
    QMenu* sheet = format->addMenu(tr("&Sheet"));
    addAll(sheet, m_actions, {QStringLiteral("ID_SHEET_PROPERTIES"), QStringLiteral("ID_SHEET_PROTECTION")});
    addAll(format, m_actions, {{}, QStringLiteral("ID_PRINT_AREA"), QStringLiteral("ID_PRINT_TITLES"),
                               QStringLiteral("ID_FREEZE_PANES"), {}, QStringLiteral("ID_DEFAULT_FONT"),
                               QStringLiteral("ID_FORMAT_OBJECT"), QStringLiteral("ID_BRING_TO_FRONT"),
                               QStringLiteral("ID_SEND_TO_BACK")});

    QMenu* tools = menu(QStringLiteral("menuTools"), tr("&Tools"), true);
    addAll(tools, m_actions, {QStringLiteral("ID_RECALC"), QStringLiteral("ID_OPTIONS")});
    QMenu* window = menu(QStringLiteral("menuWindow"), tr("&Window"), true);
    addAll(window, m_actions, {QStringLiteral("ID_WINDOW_NEW"), QStringLiteral("ID_WINDOW_CASCADE"),
                               QStringLiteral("ID_WINDOW_TILE_HORZ"), QStringLiteral("ID_WINDOW_ARRANGE")});
    // The window list follows the separator each time the menu opens.
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        const QList<QAction*> items = window->actions();
        // The entries made last time are the menu's own: they go for good, not just out of sight.
        for (int i = 4; i < items.size(); ++i) {
            window->removeAction(items[i]);
            items[i]->deleteLater();
        }
        window->addSeparator();
        int n = 1;
        for (QMdiSubWindow* w : m_mdi->subWindowList()) {
            // Entries are numbered from 1 with an access key. For example, with windows Book1 and
            // Book2 the entries are "&1 Book1" and "&2 Book2", and the active one is ticked.
            QAction* a = window->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == m_mdi->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        }
    });
    QMenu* help = menu(QStringLiteral("menuHelp"), tr("&Help"), false);
    help->addAction(action(QStringLiteral("ID_APP_ABOUT")));
    // Only menus registered so far are hooked up here, so the right-click menus made later are
    // not. showContextMenu refreshes the commands for them instead.
    for (QMenu* m : m_menus)
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::updateCommands);
}

// Does nothing until createMenus has set m_recentMenu. Earlier recent entries are found by their
// object name ID_FILE_MRU and deleted. New entries, numbered from 1, go just before the action
// after m_recentSeparator, which places them after it. If the separator is last or missing, before
// is null and the entries are appended.
void CMainFrame::rebuildRecentMenu()
{
    if (!m_recentMenu)
        return;
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it. deleteLater defers the deletion past removeAction.
    for (QAction* a : m_recentMenu->actions())
        if (a->objectName() == QLatin1String("ID_FILE_MRU"))
            a->deleteLater(), m_recentMenu->removeAction(a);
    QAction* before = nullptr;
    const QList<QAction*> items = m_recentMenu->actions();
    const qsizetype at = items.indexOf(m_recentSeparator);
    if (at >= 0 && at + 1 < items.size())
        before = items.at(at + 1);
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent.at(i);
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), m_recentMenu);
        a->setObjectName(QStringLiteral("ID_FILE_MRU"));
        a->setStatusTip(tr("Open this workbook"));
        // The path is captured by value, so each entry opens its own file even after m_recent
        // changes.
        connect(a, &QAction::triggered, this, [this, path] { openDocument(path); });
        m_recentMenu->insertAction(before, a);
    }
    // With no recent files the separator is hidden, so no empty gap shows between the two
    // separators.
    m_recentSeparator->setVisible(!m_recent.isEmpty());
}

// Makes the three tool bars from action ids, with empty strings as separators. It needs
// createMenus to have run first, because it looks up menuView. The formatting bar starts empty and
// createFormattingWidgets fills it. The bar break puts it on its own row below the standard bar.
// The drawing bar docks at the left and starts hidden.
void CMainFrame::createBars()
{
    auto makeBar = [this](const QString& name, const QString& title, const QStringList& ids) {
        auto* bar = new QToolBar(title, this);
        bar->setObjectName(name);
        bar->setIconSize(QSize(16, 16));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        for (const QString& id : ids) {
            if (id.isEmpty())
                bar->addSeparator();
            else
                bar->addAction(action(id));
        }
        return bar;
    };
    m_standardBar = makeBar(QStringLiteral("StandardBar"), tr("Standard"),
                            {QStringLiteral("ID_FILE_NEW"), QStringLiteral("ID_FILE_OPEN"),
                             QStringLiteral("ID_FILE_SAVE"), {}, QStringLiteral("ID_EDIT_CUT"),
                             QStringLiteral("ID_EDIT_COPY"), QStringLiteral("ID_EDIT_PASTE"),
                             QStringLiteral("ID_FORMAT_PAINTER"), {}, QStringLiteral("ID_FILE_PRINT_DIRECT"),
                             QStringLiteral("ID_FILE_PRINT_PREVIEW"), {}, QStringLiteral("ID_APP_ABOUT")});
    addToolBar(Qt::TopToolBarArea, m_standardBar);
    m_formattingBar = makeBar(QStringLiteral("FormattingBar"), tr("Formatting"), {});
    createFormattingWidgets();
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_formattingBar);
    m_drawingBar = makeBar(QStringLiteral("DrawingBar"), tr("Drawing and Forms"),
                           {QStringLiteral("ID_DRAW_CHART"), {}, QStringLiteral("ID_DRAW_LINE"),
                            QStringLiteral("ID_DRAW_RECTANGLE"), QStringLiteral("ID_DRAW_OVAL"),
                            QStringLiteral("ID_DRAW_ARC"), QStringLiteral("ID_DRAW_POLYGON"),
                            QStringLiteral("ID_POLY_EDIT"), {}, QStringLiteral("ID_DRAW_BUTTON"),
                            QStringLiteral("ID_DRAW_CHECKBOX"), QStringLiteral("ID_DRAW_DROPDOWN")});
    addToolBar(Qt::LeftToolBarArea, m_drawingBar);
    m_drawingBar->hide();

    // View menu: the bars and the status bar.
    QMenu* view = m_menus.value(QStringLiteral("menuView"));
    // first is the Formula Bar entry that createMenus put there. The new entries and a separator
    // go above it. If the menu were empty, value(0) would be null and the entries would be
    // appended.
    QAction* first = view->actions().value(0);
    QAction* standard = m_standardBar->toggleViewAction();
    standard->setText(tr("&Standard"));
    standard->setObjectName(QStringLiteral("ID_VIEW_TOOLBAR"));
    standard->setStatusTip(tr("Show or hide the standard tool bar"));
    QAction* formatting = m_formattingBar->toggleViewAction();
    formatting->setText(tr("Formatting"));
    formatting->setObjectName(QStringLiteral("ID_VIEW_FORMATBAR"));
    formatting->setStatusTip(tr("Show or hide the formatting tool bar"));
    QAction* drawing = m_drawingBar->toggleViewAction();
    drawing->setText(tr("Drawing and Forms"));
    drawing->setObjectName(QStringLiteral("ID_VIEW_DRAWBAR"));
    drawing->setStatusTip(tr("Show or hide the drawing tool bar"));
    auto* status = new QAction(tr("&Status Bar"), this);
    status->setObjectName(QStringLiteral("ID_VIEW_STATUS_BAR"));
    status->setStatusTip(tr("Show or hide the status bar"));
    status->setCheckable(true);
    // The entry starts ticked, and only its toggled signal shows or hides the status bar.
    status->setChecked(true);
    connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    for (QAction* a : {standard, formatting, drawing, status}) {
        // Registering the bar toggles in m_actions lets action() and updateCommands find them by
        // id, like the other commands.
        m_actions.insert(a->objectName(), a);
        view->insertAction(first, a);
    }
    view->insertSeparator(first);
}

// Returns the tool button showing the action on the first bar that has one. It returns null when
// no bar shows that action or the action's widget is not a tool button. All three bars are used
// without a null check, so this must run after createBars.
QToolButton* CMainFrame::toolButton(const QString& id) const
{
    for (QToolBar* bar : {m_standardBar, m_formattingBar, m_drawingBar})
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action(id))))
            return b;
    return nullptr;
}

// ---- right-click menus ----

void CMainFrame::createContextMenus()
{
    // Right-click menus are registered in m_menus after createMenus has hooked up aboutToShow, so
    // they get no automatic refresh. The forward handler triggers another command by id, so a
    // popup entry runs the same code as its menu command under its own caption and status tip. A
    // string literal is passed as id, so the captured pointer stays valid.
    auto make = [this](const QString& name, const QStringList& ids) {
        auto* m = new QMenu(this);
        m->setObjectName(name);
        addAll(m, m_actions, ids);
        m_menus.insert(name, m);
        return m;
    };
    const auto forward = [this](const char* id) {
        return [this, id] { action(QString::fromLatin1(id))->trigger(); };
    };
    addCommand(QStringLiteral("ID_POPUP_INSERT"), tr("&Insert..."), tr("Insert cells\nInsert"),
               forward("ID_INSERT_CELLS"));
    addCommand(QStringLiteral("ID_POPUP_DELETE"), tr("&Delete..."), tr("Delete cells\nDelete"),
               forward("ID_EDIT_DELETE"));
    addCommand(QStringLiteral("ID_POPUP_CLEAR"), tr("Clear Co&ntents"),
               tr("Clear the contents of the selection\nClear Contents"), forward("ID_CLEAR_CONTENTS"));
    addCommand(QStringLiteral("ID_POPUP_FORMAT_CELLS"), tr("&Format Cells..."),
               tr("Format the selected cells\nFormat Cells"), forward("ID_FORMAT_CELLS"));
    addCommand(QStringLiteral("ID_POPUP_INSERT_ROWS"), tr("&Insert Rows"), tr("Insert rows\nInsert Rows"),
               forward("ID_INSERT_ROWS"));
    // Deleting rows and columns calls EditDelete with the values 3 and 4 through runCommand. These
    // entries do not forward to ID_EDIT_DELETE, whose caption and enabling follow the selection
    // kind.
    addCommand(QStringLiteral("ID_POPUP_DELETE_ROWS"), tr("&Delete Rows"), tr("Delete the selected rows\nDelete Rows"),
               [this] { runCommand([](TGxBookProxy& c) { return c.EditDelete(3); }); });
    addCommand(QStringLiteral("ID_POPUP_INSERT_COLS"), tr("&Insert Columns"), tr("Insert columns\nInsert Columns"),
               forward("ID_INSERT_COLUMNS"));
    addCommand(QStringLiteral("ID_POPUP_DELETE_COLS"), tr("&Delete Columns"),
               tr("Delete the selected columns\nDelete Columns"),
               [this] { runCommand([](TGxBookProxy& c) { return c.EditDelete(4); }); });
    addCommand(QStringLiteral("ID_POPUP_FORMAT_OBJECT"), tr("&Format Object..."),
               tr("Format the selected objects\nFormat Object"),
               [this] { action(QStringLiteral("ID_FORMAT_OBJECT"))->trigger(); });
    // All four popups start with cut, copy and paste. Empty strings in the lists add separators.
    const QStringList clip{QStringLiteral("ID_EDIT_CUT"), QStringLiteral("ID_EDIT_COPY"),
                           QStringLiteral("ID_EDIT_PASTE")};
    make(QStringLiteral("CellMenu"), clip + QStringList{QStringLiteral("ID_EDIT_PASTE_SPECIAL"),
                                                        QStringLiteral("ID_FORMAT_PAINTER"), {},
                                                        QStringLiteral("ID_POPUP_INSERT"),
                                                        QStringLiteral("ID_POPUP_DELETE"),
                                                        QStringLiteral("ID_POPUP_CLEAR"), {},
                                                        QStringLiteral("ID_POPUP_FORMAT_CELLS")});
    make(QStringLiteral("RowMenu"), clip + QStringList{QStringLiteral("ID_EDIT_PASTE_SPECIAL"), {},
                                                       QStringLiteral("ID_POPUP_INSERT_ROWS"),
                                                       QStringLiteral("ID_POPUP_DELETE_ROWS"),
                                                       QStringLiteral("ID_POPUP_CLEAR"), {},
                                                       QStringLiteral("ID_POPUP_FORMAT_CELLS")});
    make(QStringLiteral("ColumnMenu"), clip + QStringList{QStringLiteral("ID_EDIT_PASTE_SPECIAL"), {},
                                                          QStringLiteral("ID_POPUP_INSERT_COLS"),
                                                          QStringLiteral("ID_POPUP_DELETE_COLS"),
                                                          QStringLiteral("ID_POPUP_CLEAR"), {},
                                                          QStringLiteral("ID_POPUP_FORMAT_CELLS")});
    make(QStringLiteral("ObjectMenu"), clip + QStringList{{}, QStringLiteral("ID_BRING_TO_FRONT"),
                                                          QStringLiteral("ID_SEND_TO_BACK"), {},
                                                          QStringLiteral("ID_POPUP_FORMAT_OBJECT")});
}

QMenu* CMainFrame::contextMenuFor(int kind) const
{
    // Cell, and any kind that contextMenuForKind maps to none of the listed cases, gets the cell
    // menu.
    switch (contextMenuForKind(kind)) {
    case ContextMenuKind::Row: return m_menus.value(QStringLiteral("RowMenu"));
    case ContextMenuKind::Column: return m_menus.value(QStringLiteral("ColumnMenu"));
    case ContextMenuKind::Object: return m_menus.value(QStringLiteral("ObjectMenu"));
    case ContextMenuKind::Cell: break;
    }
    return m_menus.value(QStringLiteral("CellMenu"));
}

void CMainFrame::showContextMenu(const QPoint& globalPos)
{
    // The commands are refreshed first, so the popup's enabled and ticked states match the current
    // selection.
    updateCommands();
    contextMenuFor(selectionKind())->popup(globalPos);
}

void CMainFrame::onEscape()
{
    // One press does one thing. A drawing in progress is cancelled first. Only when there is none
    // is an active format painter turned off, by triggering its checkable action. Both tests read
    // the states that the last updateCommands set.
    QAction* cancel = action(QStringLiteral("ID_DRAW_CANCEL"));
    if (cancel->isEnabled()) {
        cancel->trigger();
        return;
    }
    QAction* painter = action(QStringLiteral("ID_FORMAT_PAINTER"));
    if (painter->isEnabled() && painter->isChecked())
        painter->trigger();
}

// ---- enable, tick and caption rules ----

void CMainFrame::updateCommands()
{
    // Sets every command from the active control. A null control means no workbook is active: the
    // document-only menus are hidden and the file and window commands are disabled. It runs
    // whenever a registered menu opens and before each right-click menu.
    TGxBookProxy* c = activeControl();
    const bool doc = c != nullptr;
    for (QMenu* m : std::as_const(m_docMenus))
        m->menuAction()->setVisible(doc);
    for (const char* id : {"ID_FILE_CLOSE", "ID_FILE_SAVE", "ID_FILE_SAVE_AS", "ID_FILE_PAGE_SETUP",
                           "ID_FILE_PRINT_PREVIEW", "ID_FILE_PRINT", "ID_FILE_PRINT_DIRECT"}) {
        QAction* a = action(QString::fromLatin1(id));
        a->setEnabled(doc);
    }
    // The selection kind is read once and handed to each helper. With no control it is 0, and each
    // helper checks c before using it.
    const int kind = doc ? c->SelectionKind() : 0;
    updateEditCommands(c, kind);
    updateObjectCommands(c, kind);
    updateFormatCommands(c, kind);
    updateFontBoxes(c, kind);
    for (const char* id : {"ID_WINDOW_NEW", "ID_WINDOW_CASCADE", "ID_WINDOW_TILE_HORZ",
                           "ID_WINDOW_ARRANGE", "ID_RECALC", "ID_EDIT_FIND", "ID_CLEAR_ALL",
                           "ID_CLEAR_FORMATS", "ID_CLEAR_CONTENTS", "ID_POPUP_CLEAR"})
        action(QString::fromLatin1(id))->setEnabled(doc);
}

void CMainFrame::updateEditCommands(TGxBookProxy* c, int kind)
{
    const bool doc = c != nullptr;
    const bool cells = doc && kindHasCellRanges(kind);
    // Undo and redo follow the active view's document history, not the control. activeView() is
    // read twice and yields no document when there is no view.
    const CTBLXDoc* document = doc && activeView() ? activeView()->document() : nullptr;
    action(QStringLiteral("ID_EDIT_UNDO"))->setEnabled(document && document->history().canUndo());
    action(QStringLiteral("ID_EDIT_REDO"))->setEnabled(document && document->history().canRedo());
    action(QStringLiteral("ID_EDIT_CUT"))->setEnabled(doc && kindAllowsCutCopy(kind));
    action(QStringLiteral("ID_EDIT_COPY"))->setEnabled(doc && kindAllowsCutCopy(kind));
    action(QStringLiteral("ID_EDIT_PASTE"))->setEnabled(doc && c->CanEditPaste());
    action(QStringLiteral("ID_EDIT_PASTE_SPECIAL"))->setEnabled(doc && c->CanEditPasteSpecial());
    QAction* painter = action(QStringLiteral("ID_FORMAT_PAINTER"));
    painter->setEnabled(cells);
    painter->setChecked(doc && c->FormatPaintMode());
    const DeleteAction del = deleteActionForKind(kind);
    QAction* remove = action(QStringLiteral("ID_EDIT_DELETE"));
    // The delete command's caption changes with the selection kind, through deleteActionForKind
    // and deleteCaption.
    remove->setText(deleteCaption(del));
    remove->setEnabled(doc && deleteEnabledForKind(kind));
    action(QStringLiteral("ID_POPUP_DELETE"))->setEnabled(doc && deleteEnabledForKind(kind));
    // Delete Sheet is enabled only while more than one sheet exists, so the last sheet cannot be
    // deleted.
    action(QStringLiteral("ID_DELETE_SHEET"))->setEnabled(doc && c->NumSheets() > 1);
    for (const char* id : {"ID_SORT", "ID_FILL_DOWN", "ID_FILL_RIGHT", "ID_INSERT_CELLS", "ID_POPUP_INSERT",
                           "ID_INSERT_ROWS", "ID_INSERT_COLUMNS", "ID_POPUP_INSERT_ROWS", "ID_POPUP_INSERT_COLS",
                           "ID_POPUP_DELETE_ROWS", "ID_POPUP_DELETE_COLS", "ID_PRINT_AREA", "ID_PRINT_TITLES",
                           "ID_PAGE_BREAK", "ID_ROW_HIDE", "ID_ROW_UNHIDE", "ID_COL_HIDE", "ID_COL_UNHIDE",
                           "ID_ROW_HEIGHT", "ID_COL_WIDTH"})
        action(QString::fromLatin1(id))->setEnabled(cells);
    for (const char* id : {"ID_EDIT_REPLACE", "ID_EDIT_GOTO", "ID_INSERT_SHEET", "ID_DEFINE_NAME",
                           "ID_ROW_DEF_HEIGHT", "ID_COL_DEF_WIDTH", "ID_SHEET_PROPERTIES", "ID_DEFAULT_FONT",
                           "ID_OPTIONS"})
        action(QString::fromLatin1(id))->setEnabled(doc);
    QAction* bar = action(QStringLiteral("ID_VIEW_FORMULA_BAR"));
    bar->setEnabled(doc);
    // The Formula Bar tick mirrors the control's edit bar setting, not a value kept in the frame.
    bar->setChecked(doc && c->ShowEditBar());
}

// Each drawing action's data holds the control mode it starts. An action is ticked when Mode()
// equals that value, so at most one of them is ticked. Any mode other than 0 enables Cancel, which
// onEscape relies on.
void CMainFrame::updateObjectCommands(TGxBookProxy* c, int kind)
{
    const bool doc = c != nullptr;
    const int mode = doc ? c->Mode() : 0;
    for (const char* id : {"ID_DRAW_CHART", "ID_DRAW_ARC", "ID_DRAW_LINE", "ID_DRAW_OVAL", "ID_DRAW_POLYGON",
                           "ID_DRAW_RECTANGLE", "ID_DRAW_BUTTON", "ID_DRAW_CHECKBOX", "ID_DRAW_DROPDOWN"}) {
        QAction* a = action(QString::fromLatin1(id));
        a->setEnabled(doc);
        a->setChecked(doc && mode == a->data().toInt());
    }
    action(QStringLiteral("ID_DRAW_CANCEL"))->setEnabled(doc && mode != 0);
    // Polygon points: one selected object that is a polygon.
    const QList<int> selected = doc ? c->ObjSelection() : QList<int>();
    // Point editing needs exactly one selected object whose type value is 8. The front() and
    // ObjGetType calls run only after the size test passes.
    const bool polygon = doc && selected.size() == 1 && c->ObjGetType(selected.front()) == 8;
    QAction* points = action(QStringLiteral("ID_POLY_EDIT"));
    points->setEnabled(polygon);
    points->setChecked(polygon && c->PolyEditMode() == 1);
    // Select Objects is enabled only when ObjFirstID() returns something other than 0.
    action(QStringLiteral("ID_SELECT_OBJECTS"))->setEnabled(doc && c->ObjFirstID() != 0);
    for (const char* id : {"ID_FORMAT_OBJECT", "ID_POPUP_FORMAT_OBJECT", "ID_BRING_TO_FRONT", "ID_SEND_TO_BACK"})
        action(QString::fromLatin1(id))->setEnabled(doc && kindHasObjects(kind));
}

// format is false whenever c is null. The && in each font entry therefore stops before c is used
// when no workbook is open.
void CMainFrame::updateFormatCommands(TGxBookProxy* c, int kind)
{
    const bool doc = c != nullptr;
    const bool format = doc && kindAllowsCellFormat(kind);
    action(QStringLiteral("ID_COL_AUTOFIT"))->setEnabled(doc && kindHasCellRanges(kind));
    QAction* protection = action(QStringLiteral("ID_SHEET_PROTECTION"));
    protection->setEnabled(doc);
    protection->setChecked(doc && c->EnableProtection());
    for (const char* id : {"ID_FORMAT_CELLS", "ID_POPUP_FORMAT_CELLS", "ID_TEXT_COLOR"})
        action(QString::fromLatin1(id))->setEnabled(format);
    const struct {
        const char* id;
        bool on;
    } fonts[] = {{"ID_FONT_BOLD", format && c->FontBold()},
                 {"ID_FONT_ITALIC", format && c->FontItalic()},
                 {"ID_FONT_UNDERLINE", format && c->FontUnderline()}};
    for (const auto& f : fonts) {
        QAction* a = action(QString::fromLatin1(f.id));
        a->setEnabled(format);
        a->setChecked(f.on);
    }
    // Each alignment action's data holds the HAlign value it stands for, so the tick lands on the
    // one matching the selection.
    const int align = format ? c->HAlign() : 0;
    for (const char* id : {"ID_ALIGN_LEFT", "ID_ALIGN_CENTER", "ID_ALIGN_RIGHT", "ID_ALIGN_ACROSS"}) {
        QAction* a = action(QString::fromLatin1(id));
        a->setEnabled(format);
        a->setChecked(format && align == a->data().toInt());
    }
    // The number-format commands depend on cell ranges, not on kindAllowsCellFormat like the font
    // and alignment commands above.
    for (const char* id : {"ID_NUM_FIXED", "ID_NUM_CURRENCY", "ID_NUM_PERCENT", "ID_NUM_FRACTION", "ID_NUM_DATE"})
        action(QString::fromLatin1(id))->setEnabled(doc && kindHasCellRanges(kind));
    // Freezing: the caption says what the command will do.
    QAction* freeze = action(QStringLiteral("ID_FREEZE_PANES"));
    // With no workbook the caption comes from a default PaneState, and the function returns before
    // the control is read.
    if (!doc) {
        freeze->setText(freezeCaption(PaneState{}));
        freeze->setEnabled(false);
        return;
    }
    const PaneState panes = paneState(*c);
    const auto& ranges = c->SelectionRanges();
    // single is true for one range whose corners coincide. For example, row1 = row2 = 5 with col1
    // = col2 = 3 is single, and any second range makes it false. front() is read only after the
    // size test passes.
    const bool single = ranges.size() == 1 && ranges.front().row1 == ranges.front().row2
                        && ranges.front().col1 == ranges.front().col2;
    freeze->setText(freezeCaption(panes));
    // The caption states what the command will do for the current panes. Enabling also weighs the
    // selection kind, the number of ranges and whether the selection is one cell.
    freeze->setEnabled(freezeEnabled(panes, kind, int(ranges.size()), single));
}

} // namespace vela::designer
