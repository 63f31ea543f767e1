// The command table: every menu item and tool button, its shortcuts, status prompt, handler and
// the rules that enable, tick and caption it for the active window's selection.
#include "CMainFrame.h"

#include "CChildFrame.h"
#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "ToolIcons.h"
#include "platform/Dialogs.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace vela::designer {

using workbook::TGxBookProxy;

// Builds one QAction per command and files it in m_actions under its id, which also becomes the
// action's object name, so action(id) finds it later. QHash::insert replaces an earlier entry with
// the same id, though the older action stays a child of this window. With a handler, each trigger
// runs it and then updateCommands, so enable, tick and caption states follow the change. Without
// one, the action is created disabled.
QAction* CMainFrame::addCommand(const QString& id, const QString& caption, const QString& prompt,
                                std::function<void()> run, const QList<QKeySequence>& keys)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(id);
    // The prompt is "status-bar text\ntool tip", as the string table keeps it.
    const qsizetype nl = prompt.indexOf(QLatin1Char('\n'));
    a->setStatusTip(nl < 0 ? prompt : prompt.left(nl));
    if (nl >= 0)
        a->setToolTip(prompt.mid(nl + 1));
    a->setShortcuts(keys);
    // Qt::WindowShortcut makes the keys work only while the top-level window that holds the action
    // is active.
    a->setShortcutContext(Qt::WindowShortcut);
    a->setIcon(toolIcon(id));
    // The icon from toolIcon(id) appears on tool buttons but is kept out of menu items.
    a->setIconVisibleInMenu(false);
    if (run)
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            run();
            updateCommands();
        });
    else
        a->setEnabled(false);
    m_actions.insert(id, a);
    return a;
}

// Shared runner for control commands. With no active window's control it returns silently. A
// member that returns false passes the control to reportFailure, which reads the control's last
// error code and text.
void CMainFrame::runCommand(const std::function<bool(TGxBookProxy&)>& member)
{
    TGxBookProxy* c = activeControl();
    if (!c)
        return;
    if (!member(*c))
        reportFailure(c);
}

// Stays silent for a null control, a cancel code, a zero code or an empty message. Only a
// non-zero, non-cancel code that has text brings up an error box with an OK button.
void CMainFrame::reportFailure(TGxBookProxy* control)
{
    if (!control || control->LastErrorCode() == TGxBookProxy::kErrCancelled
        || control->LastErrorCode() == 0 || control->LastError().isEmpty())
        return;
    platform::dialogs().messageBox(control->LastError(), tr("Lumo Tabulon"),
                                   platform::MB_OK | platform::MB_ICONERROR);
}

// Undo and redo act on the document's shared UndoHistory, not on the single window. Afterwards
// every window on the document gets the same modified flag.
void CMainFrame::undoRedo(bool back)
{
    CTBLXView* view = activeView();
    if (!view || !view->document())
        return;
    // While a cell or the formula bar is being typed in, the typing is what undo takes back.
    if (auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        typing && view->isAncestorOf(typing)) {
        back ? typing->undo() : typing->redo();
        return;
    }
    CTBLXDoc* doc = view->document();
    // The place the operator is at goes into the workbook first: undo leaves it where it is.
    view->control()->SaveWindowInfo();
    workbook::UndoHistory& history = doc->history();
    // Nothing to undo or redo: the modified flags of the document and its windows stay as they
    // are.
    if (!(back ? history.undo() : history.redo()))
        return;
    // The flag comes from the clean point, not from the direction of the step. Example: save, type
    // one cell, then undo; the history is clean again, so the document and each of its windows
    // become unmodified.
    const bool modified = !history.isClean();
    for (CChildFrame* child : childFramesOf(doc))
        child->view()->control()->set_Modified(modified);
    doc->setModified(modified);
}

// deleteActionForKind turns the control's selection kind into one of four actions. Only the
// objects case calls the control directly. Its result goes unchecked and no failure is reported,
// while rows, columns and the dialog go through runCommand's error rule.
void CMainFrame::deleteBySelection()
{
    TGxBookProxy* c = activeControl();
    if (!c)
        return;
    switch (deleteActionForKind(c->SelectionKind())) {
    case DeleteAction::Objects:
        c->EditClear(0);
        return;
    case DeleteAction::Rows:
        runCommand([](TGxBookProxy& b) { return b.EditDelete(3); });
        return;
    case DeleteAction::Columns:
        runCommand([](TGxBookProxy& b) { return b.EditDelete(4); });
        return;
    case DeleteAction::Dialog:
        runCommand([](TGxBookProxy& b) { return b.DeleteDlg(); });
        return;
    }
}

// Reads the control's pane state and lets toggledPanes work out the next one. If panes are frozen,
// the fixed counts drop to zero and the view scrolls to the returned top row and left column.
// Otherwise the fixed anchor row and column are set, then the fixed counts. The lambda always
// returns true, so runCommand never reports a failure for this command.
void CMainFrame::toggleFreezePanes()
{
    runCommand([](TGxBookProxy& c) {
        PaneState s = paneState(c);
        const PaneState n = toggledPanes(s);
        if (panesFrozen(s)) {
            c.set_FixedRows(0);
            c.set_FixedCols(0);
            c.set_TopRow(n.topRow);
            c.set_LeftCol(n.leftCol);
            return true;
        }
        c.set_FixedRow(n.fixedRow);
        c.set_FixedCol(n.fixedCol);
        c.set_FixedRows(n.fixedRows);
        c.set_FixedCols(n.fixedCols);
        return true;
    });
}

// Copies the control's fixed-pane and scroll values into a PaneState. The selection cell is the
// top-left corner (row1, col1) of the first selection range. With no ranges, selRow and selCol
// keep PaneState's defaults.
PaneState CMainFrame::paneState(const TGxBookProxy& c)
{
    PaneState s;
    s.fixedRows = c.FixedRows();
    s.fixedCols = c.FixedCols();
    s.fixedRow = c.FixedRow();
    s.fixedCol = c.FixedCol();
    s.topRow = c.TopRow();
    s.leftCol = c.LeftCol();
    const auto& ranges = c.SelectionRanges();
    if (!ranges.isEmpty()) {
        s.selRow = ranges.front().row1;
        s.selCol = ranges.front().col1;
    }
    return s;
}

// Zero means no active control. Otherwise the value is the control's own selection kind.
int CMainFrame::selectionKind() const
{
    TGxBookProxy* c = activeControl();
    return c ? c->SelectionKind() : 0;
}

namespace {

// Runs a member that cannot fail.
template <typename F>
std::function<bool(TGxBookProxy&)> always(F f)
{
    // Wraps a member that returns nothing and reports true, so runCommand never calls
    // reportFailure for it. The callable is copied into the lambda.
    return [f](TGxBookProxy& c) {
        f(c);
        return true;
    };
}

} // namespace

// An empty member turns into an empty handler, so addCommand creates the action disabled.
// Otherwise the member is copied into the handler and runs on whichever control is active at
// trigger time.
QAction* CMainFrame::addControlCommand(const QString& id, const QString& caption, const QString& prompt,
                                      std::function<bool(TGxBookProxy&)> member,
                                      const QList<QKeySequence>& keys)
{
    // A command on the active document's control: run through runCommand (its error rule).
    return addCommand(id, caption, prompt,
                      member ? std::function<void()>([this, member] { runCommand(member); })
                             : std::function<void()>(),
                      keys);
}

// Registers the commands in a fixed order: File, then Edit, Insert and Format through their
// helpers, then Tools, Window, Help, undo/redo and the two pane commands. The order is the one in
// which the actions are inserted into m_actions.
void CMainFrame::createCommands()
{
    using K = QKeySequence;
    // ---- File ----
    addCommand(QStringLiteral("ID_FILE_NEW"), tr("&New"), tr("Create a new workbook\nNew"),
               [this] { fileNew(); }, {K(Qt::CTRL | Qt::Key_N)});
    addCommand(QStringLiteral("ID_FILE_OPEN"), tr("&Open..."), tr("Open an existing workbook\nOpen"),
               [this] { fileOpen(); }, {K(Qt::CTRL | Qt::Key_O)});
    addCommand(QStringLiteral("ID_FILE_CLOSE"), tr("&Close"), tr("Close the active workbook\nClose"),
               [this] {
                   // With no active view the Close command does nothing.
                   if (CTBLXView* v = activeView())
                       closeDocument(v->document());
               });
    addCommand(QStringLiteral("ID_FILE_SAVE"), tr("&Save"), tr("Save the active workbook\nSave"),
               [this] { fileSave(); }, {K(Qt::CTRL | Qt::Key_S)});
    addCommand(QStringLiteral("ID_FILE_SAVE_AS"), tr("Save &As..."),
               tr("Save the active workbook with a new name\nSave As"), [this] { fileSaveAs(); });
    addControlCommand(QStringLiteral("ID_FILE_PAGE_SETUP"), tr("Pa&ge Setup..."),
        tr("Change the printing options\nPage Setup"), always([](TGxBookProxy& c) { c.FilePageSetupDlg(); }));
    addControlCommand(QStringLiteral("ID_FILE_PRINT_PREVIEW"), tr("Print Pre&view"),
        tr("Display full pages\nPrint Preview"), always([](TGxBookProxy& c) { c.FilePrintPreview(); }));
    addControlCommand(QStringLiteral("ID_FILE_PRINT"), tr("&Print..."), tr("Print the active workbook\nPrint"),
        [](TGxBookProxy& c) { return c.FilePrint(true); }, {K(Qt::CTRL | Qt::Key_P)});
    addControlCommand(QStringLiteral("ID_FILE_PRINT_DIRECT"), tr("Print"),
        tr("Print the active workbook to the current printer\nPrint"),
        [](TGxBookProxy& c) { return c.FilePrint(false); });
    // close() goes through closeEvent, where the header says settings are also written when the
    // window closes.
    addCommand(QStringLiteral("ID_APP_EXIT"), tr("E&xit"),
               tr("Quit the application; prompts to save workbooks\nExit"), [this] { close(); });
    createEditCommands();
    createInsertCommands();
    createFormatCommands();
    // ---- Tools, Window, Help ----
    addControlCommand(QStringLiteral("ID_RECALC"), tr("&Recalc"), tr("Recalculate entire workbook\nRecalc"),
        always([](TGxBookProxy& c) { c.Recalc(); }), {K(Qt::CTRL | Qt::Key_F9)});
    addControlCommand(QStringLiteral("ID_OPTIONS"), tr("&Options..."), tr("Change the workbook options\nOptions"),
        [](TGxBookProxy& c) { return c.OptionsDlg(int(0x80000400u)); });
    addCommand(QStringLiteral("ID_WINDOW_NEW"), tr("&New Window"),
               tr("Open another window for the active workbook\nNew Window"), [this] { newWindow(); });
    addCommand(QStringLiteral("ID_WINDOW_CASCADE"), tr("&Cascade"),
               tr("Arrange windows so they overlap\nCascade Windows"), [this] { m_mdi->cascadeSubWindows(); });
    addCommand(QStringLiteral("ID_WINDOW_TILE_HORZ"), tr("&Tile"),
               tr("Arrange windows as non-overlapping tiles\nTile Windows"), [this] { m_mdi->tileSubWindows(); });
    // Lines minimised windows up along the bottom edge in subWindowList order, which defaults to
    // creation order. x starts at 0 and y is the viewport height. Example: two minimised windows
    // 160 wide and 30 high land at (0, y-30) and (160, y-30). Windows that are not minimised are
    // not moved.
    addCommand(QStringLiteral("ID_WINDOW_ARRANGE"), tr("&Arrange Icons"),
               tr("Arrange icons at the bottom of the window\nArrange Icons"), [this] {
                   // Minimised windows line up along the bottom edge.
                   int x = 0;
                   const int y = m_mdi->viewport()->height();
                   for (QMdiSubWindow* w : m_mdi->subWindowList())
                       if (w->isMinimized()) {
                           w->move(x, y - w->height());
                           x += w->width();
                       }
               });
    addCommand(QStringLiteral("ID_APP_ABOUT"), tr("&About TBLX..."),
               tr("Display program information, version number and copyright\nAbout"),
               [this] { showAbout(); });
    // Undo also answers Alt+Backspace, and redo answers both Ctrl+Y and Ctrl+Shift+Z. Both use
    // addCommand because undoRedo picks the active view itself.
    addCommand(QStringLiteral("ID_EDIT_UNDO"), tr("&Undo"), tr("Undo the last action\nUndo"),
               [this] { undoRedo(true); }, {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)});
    addCommand(QStringLiteral("ID_EDIT_REDO"), tr("&Redo"), tr("Redo the previously undone action\nRedo"),
               [this] { undoRedo(false); }, {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Commands of the framework that have no handler here.
    addCommand(QStringLiteral("ID_NEXT_PANE"), tr("Next Pane"), tr("Switch to the next window pane\nNext Pane"),
               {}, {K(Qt::Key_F6)});
    addCommand(QStringLiteral("ID_PREV_PANE"), tr("Previous Pane"),
               tr("Switch back to the previous window pane\nPrevious Pane"), {}, {K(Qt::SHIFT | Qt::Key_F6)});
}

// Clipboard, fill, clear, find and view commands on the active control. Members that only run a
// step are wrapped by always, while dialogs and members that return bool keep their result for the
// error rule.
void CMainFrame::createEditCommands()
{
    using K = QKeySequence;
    addControlCommand(QStringLiteral("ID_EDIT_CUT"), tr("Cu&t"), tr("Cut the selection and put it on the Clipboard\nCut"),
        always([](TGxBookProxy& c) { c.EditCut(); }),
        {K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)});
    addControlCommand(QStringLiteral("ID_EDIT_COPY"), tr("&Copy"), tr("Copy the selection and put it on the Clipboard\nCopy"),
        always([](TGxBookProxy& c) { c.EditCopy(); }),
        {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)});
    addControlCommand(QStringLiteral("ID_EDIT_PASTE"), tr("&Paste"), tr("Insert Clipboard contents\nPaste"),
        always([](TGxBookProxy& c) { c.EditPaste(); }),
        {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)});
    addControlCommand(QStringLiteral("ID_EDIT_PASTE_SPECIAL"), tr("Paste &Special..."),
        tr("Insert part of the Clipboard contents\nPaste Special"), [](TGxBookProxy& c) { return c.PasteSpecialDlg(); });
    // Flips the control's format-paint flag. The action is checkable, so its tick can mirror that
    // flag.
    addControlCommand(QStringLiteral("ID_FORMAT_PAINTER"), tr("Cop&y Cell Format"),
        tr("Copy format from one selection to another\nFormat Painter"),
        always([](TGxBookProxy& c) { c.set_FormatPaintMode(!c.FormatPaintMode()); }))->setCheckable(true);
    // PolyEditMode 1 becomes 0; any other value, including 0, becomes 1.
    addControlCommand(QStringLiteral("ID_POLY_EDIT"), tr("Polygo&n Points"),
        tr("Edit the points of the selected polygon\nPolygon Points"),
        always([](TGxBookProxy& c) { c.set_PolyEditMode(c.PolyEditMode() == 1 ? 0 : 1); }))
        ->setCheckable(true);
    addControlCommand(QStringLiteral("ID_SELECT_OBJECTS"), tr("Select All &Objects"),
        tr("Select every object of the sheet\nSelect All Objects"), [](TGxBookProxy& c) {
            // Walks object ids from ObjFirstID through ObjNextID until the id is 0. The first
            // failing ObjAddSelection stops the walk and reports the error, and objects added
            // before it stay selected. A sheet with no objects returns true and selects nothing.
            for (int id = c.ObjFirstID(); id != 0; id = c.ObjNextID(id))
                if (!c.ObjAddSelection(id))
                    return false;
            return true;
        });
    addControlCommand(QStringLiteral("ID_SORT"), tr("So&rt..."), tr("Sort the selected cells\nSort"),
        [](TGxBookProxy& c) { return c.SortDlg(); });
    addControlCommand(QStringLiteral("ID_FILL_DOWN"), tr("&Down"), tr("Copy the top cells of the selection down\nFill Down"),
        always([](TGxBookProxy& c) { c.EditCopyDown(); }), {K(Qt::CTRL | Qt::Key_D)});
    addControlCommand(QStringLiteral("ID_FILL_RIGHT"), tr("&Right"),
        tr("Copy the left cells of the selection to the right\nFill Right"),
        always([](TGxBookProxy& c) { c.EditCopyRight(); }), {K(Qt::CTRL | Qt::Key_R)});
    addControlCommand(QStringLiteral("ID_CLEAR_ALL"), tr("&All"), tr("Clear the contents and formats of the selection\nClear All"),
        always([](TGxBookProxy& c) { c.EditClear(1); }));
    addControlCommand(QStringLiteral("ID_CLEAR_FORMATS"), tr("&Formats"), tr("Clear the formats of the selection\nClear Formats"),
        always([](TGxBookProxy& c) { c.EditClear(2); }));
    // The plain Delete key is bound here to Clear Contents. ID_EDIT_DELETE below has no key.
    addControlCommand(QStringLiteral("ID_CLEAR_CONTENTS"), tr("&Contents"),
        tr("Clear the contents of the selection\nClear Contents"),
        always([](TGxBookProxy& c) { c.EditClear(3); }), {K(Qt::Key_Delete)});
    // Uses addCommand, not addControlCommand, because deleteBySelection looks up the control and
    // chooses the member itself.
    addCommand(QStringLiteral("ID_EDIT_DELETE"), tr("&Delete..."),
               tr("Delete the selected cells, rows, columns or objects\nDelete"), [this] { deleteBySelection(); });
    addControlCommand(QStringLiteral("ID_DELETE_SHEET"), tr("De&lete Sheet"), tr("Delete the selected sheet\nDelete Sheet"),
        [](TGxBookProxy& c) { return c.EditDeleteSheets(); });
    addControlCommand(QStringLiteral("ID_EDIT_FIND"), tr("&Find..."), tr("Find the specified text\nFind"),
        always([](TGxBookProxy& c) { c.FindDlg(); }), {K(Qt::CTRL | Qt::Key_F)});
    addControlCommand(QStringLiteral("ID_EDIT_REPLACE"), tr("R&eplace..."), tr("Replace specific text with different text\nReplace"),
        [](TGxBookProxy& c) { return c.ReplaceDlg(); }, {K(Qt::CTRL | Qt::Key_H)});
    addControlCommand(QStringLiteral("ID_EDIT_GOTO"), tr("&Go To..."), tr("Go to a cell or a named range\nGo To"),
        [](TGxBookProxy& c) { return c.GotoDlg(); }, {K(Qt::CTRL | Qt::Key_G)});
    addControlCommand(QStringLiteral("ID_VIEW_FORMULA_BAR"), tr("&Formula Bar"), tr("Show or hide the formula bar\nFormula Bar"),
        always([](TGxBookProxy& c) { c.set_ShowEditBar(!c.ShowEditBar()); }))->setCheckable(true);
}

// Insert commands, the drawing-mode toggles, and the page-break and defined-name commands.
void CMainFrame::createInsertCommands()
{
    addControlCommand(QStringLiteral("ID_INSERT_CELLS"), tr("C&ells..."), tr("Insert cells\nInsert Cells"),
        [](TGxBookProxy& c) { return c.InsertDlg(); });
    addControlCommand(QStringLiteral("ID_INSERT_ROWS"), tr("&Rows"), tr("Insert rows\nInsert Rows"),
        [](TGxBookProxy& c) { return c.EditInsert(3); });
    addControlCommand(QStringLiteral("ID_INSERT_COLUMNS"), tr("&Columns"), tr("Insert columns\nInsert Columns"),
        [](TGxBookProxy& c) { return c.EditInsert(4); });
    addControlCommand(QStringLiteral("ID_INSERT_SHEET"), tr("&Worksheet"), tr("Insert a worksheet\nInsert Worksheet"),
        [](TGxBookProxy& c) { return c.EditInsertSheets(); });
    // Drawing modes: the value the control's Mode takes for each.
    const struct {
        const char* id;
        const char* caption;
        const char* prompt;
        // The value compared with, and passed through toggledMode to, the control's Mode.
        int mode;
    } modes[] = {
        {"ID_DRAW_CHART", QT_TR_NOOP("C&hart"), QT_TR_NOOP("Draw a chart of the selected cells\nChart"), 5},
        {"ID_DRAW_ARC", QT_TR_NOOP("&Arc"), QT_TR_NOOP("Draw an arc\nArc"), 4},
        {"ID_DRAW_LINE", QT_TR_NOOP("&Line"), QT_TR_NOOP("Draw a line\nLine"), 1},
        {"ID_DRAW_OVAL", QT_TR_NOOP("&Oval"), QT_TR_NOOP("Draw an oval\nOval"), 3},
        {"ID_DRAW_POLYGON", QT_TR_NOOP("&Polygon"), QT_TR_NOOP("Draw a polygon\nPolygon"), 8},
        {"ID_DRAW_RECTANGLE", QT_TR_NOOP("&Rectangle"), QT_TR_NOOP("Draw a rectangle\nRectangle"), 2},
        {"ID_DRAW_BUTTON", QT_TR_NOOP("&Button"), QT_TR_NOOP("Draw a button\nButton"), 7},
        {"ID_DRAW_CHECKBOX", QT_TR_NOOP("&Checkbox"), QT_TR_NOOP("Draw a check box\nCheckbox"), 9},
        {"ID_DRAW_DROPDOWN", QT_TR_NOOP("&Dropdown Listbox"),
         QT_TR_NOOP("Draw a drop-down list box\nDropdown Listbox"), 10},
    };
    // The mode is copied out of the table entry so that each lambda holds its own value. The
    // control's Mode is set to what toggledMode returns for the current Mode and this entry's
    // mode, and that set's result decides whether an error is reported. The mode also goes into
    // the action's data.
    for (const auto& m : modes) {
        const int mode = m.mode;
        QAction* a = addControlCommand(QString::fromLatin1(m.id), tr(m.caption), tr(m.prompt), [mode](TGxBookProxy& c) {
            return c.set_Mode(toggledMode(c.Mode(), mode));
        });
        a->setCheckable(true);
        a->setData(mode);
    }
    // The text after the tab appears in the menu's shortcut column, but no key is bound to the
    // action here. Mode 0 is not among the drawing modes in the table above.
    addControlCommand(QStringLiteral("ID_DRAW_CANCEL"), tr("C&ancel Insert Object\tEsc"),
        tr("Stop drawing an object\nCancel Insert Object"), [](TGxBookProxy& c) { return c.set_Mode(0); });
    addControlCommand(QStringLiteral("ID_PAGE_BREAK"), tr("Page &Break"), tr("Insert a page break\nPage Break"),
        always([](TGxBookProxy& c) { c.AddPageBreak(); }));
    addControlCommand(QStringLiteral("ID_DEFINE_NAME"), tr("&Name..."), tr("Define a name for a cell or range\nName"),
        [](TGxBookProxy& c) { return c.DefinedNameDlg(); });
}

// Cell, row, column, sheet, object and formatting-bar commands on the active control.
void CMainFrame::createFormatCommands()
{
    using K = QKeySequence;
    addControlCommand(QStringLiteral("ID_FORMAT_CELLS"), tr("C&ells..."), tr("Format the selected cells\nFormat Cells"),
        [](TGxBookProxy& c) { return c.FormatCellsDlg(0x7FFFFFFF); });
    addControlCommand(QStringLiteral("ID_ROW_HEIGHT"), tr("H&eight..."), tr("Set the height of the selected rows\nRow Height"),
        [](TGxBookProxy& c) { return c.RowHeightDlg(); });
    addControlCommand(QStringLiteral("ID_ROW_DEF_HEIGHT"), tr("&Default Height..."),
        tr("Set the standard row height\nDefault Row Height"), [](TGxBookProxy& c) { return c.DefRowHeightDlg(); });
    // Builds the hide or unhide member for rows. The selection ranges are copied into a QList
    // first, so the loop never walks the control's own list while SetRowHidden changes the sheet.
    // Each range hides or shows its rows from row1 to row2.
    const auto rowsHidden = [](bool hidden) {
        return always([hidden](TGxBookProxy& c) {
            for (const auto& r : QList(c.SelectionRanges()))
                c.SetRowHidden(r.row1, r.row2, hidden);
        });
    };
    // The same for columns: each range's col1 to col2 are hidden or shown, looping over a copy of
    // the ranges.
    const auto colsHidden = [](bool hidden) {
        return always([hidden](TGxBookProxy& c) {
            for (const auto& r : QList(c.SelectionRanges()))
                c.SetColHidden(r.col1, r.col2, hidden);
        });
    };
    addControlCommand(QStringLiteral("ID_ROW_HIDE"), tr("&Hide"), tr("Hide the selected rows\nHide Rows"), rowsHidden(true));
    addControlCommand(QStringLiteral("ID_ROW_UNHIDE"), tr("&Unhide"), tr("Show the selected rows again\nUnhide Rows"),
        rowsHidden(false));
    addControlCommand(QStringLiteral("ID_COL_WIDTH"), tr("&Width..."), tr("Set the width of the selected columns\nColumn Width"),
        [](TGxBookProxy& c) { return c.ColWidthDlg(); });
    addControlCommand(QStringLiteral("ID_COL_DEF_WIDTH"), tr("&Default Width..."),
        tr("Set the standard column width\nDefault Column Width"), [](TGxBookProxy& c) { return c.DefColWidthDlg(); });
    addControlCommand(QStringLiteral("ID_COL_AUTOFIT"), tr("&AutoFit Selection"),
        tr("Fit the selected columns to their contents\nAutoFit Selection"),
        always([](TGxBookProxy& c) {
            // Unlike hide and unhide, this loop walks the control's ranges directly. It passes
            // each whole rectangle to SetColWidthAuto.
            for (const auto& r : c.SelectionRanges())
                c.SetColWidthAuto(r.row1, r.col1, r.row2, r.col2, true);
        }));
    addControlCommand(QStringLiteral("ID_COL_HIDE"), tr("&Hide"), tr("Hide the selected columns\nHide Columns"), colsHidden(true));
    addControlCommand(QStringLiteral("ID_COL_UNHIDE"), tr("&Unhide"), tr("Show the selected columns again\nUnhide Columns"),
        colsHidden(false));
    addControlCommand(QStringLiteral("ID_SHEET_PROPERTIES"), tr("&Properties..."),
        tr("Change the properties of the sheet\nSheet Properties"),
        [](TGxBookProxy& c) { return c.FormatSheetDlg(0x7FFFFFFF, 1); });
    addControlCommand(QStringLiteral("ID_SHEET_PROTECTION"), tr("P&rotection"),
        tr("Protect the locked cells of the sheet\nProtection"),
        always([](TGxBookProxy& c) { c.set_EnableProtection(!c.EnableProtection()); }))->setCheckable(true);
    addControlCommand(QStringLiteral("ID_PRINT_AREA"), tr("Set Print &Area"), tr("Print the selected cells\nSet Print Area"),
        always([](TGxBookProxy& c) { c.SetPrintAreaFromSelection(); }));
    addControlCommand(QStringLiteral("ID_PRINT_TITLES"), tr("Set Print &Titles"),
        tr("Print the selected rows and columns on every page\nSet Print Titles"),
        always([](TGxBookProxy& c) { c.SetPrintTitlesFromSelection(); }));
    // Uses addCommand because toggleFreezePanes already runs its member through runCommand.
    addCommand(QStringLiteral("ID_FREEZE_PANES"), tr("&Freeze Panes"),
               tr("Keep the rows above and the columns left of the cell in view\nFreeze Panes"),
               [this] { toggleFreezePanes(); });
    addControlCommand(QStringLiteral("ID_DEFAULT_FONT"), tr("&Default Font..."), tr("Set the default font\nDefault Font"),
        [](TGxBookProxy& c) { return c.FormatDefaultFontDlg(); });
    addControlCommand(QStringLiteral("ID_FORMAT_OBJECT"), tr("&Object..."), tr("Format the selected objects\nFormat Object"),
        [](TGxBookProxy& c) { return c.FormatObjectDlg(0x7FFFFFFF); });
    addControlCommand(QStringLiteral("ID_BRING_TO_FRONT"), tr("&Bring To Front"),
        tr("Bring the selected objects to the front\nBring To Front"),
        [](TGxBookProxy& c) { return c.ObjBringToFront(); });
    addControlCommand(QStringLiteral("ID_SEND_TO_BACK"), tr("&Send to Back"),
        tr("Send the selected objects to the back\nSend to Back"),
        [](TGxBookProxy& c) { return c.ObjSendToBack(); });
    // The formatting bar's buttons.
    for (const auto& [id, caption, prompt, key] :
         {std::tuple{"ID_FONT_BOLD", QT_TR_NOOP("Bold"), QT_TR_NOOP("Make the selection bold\nBold"), Qt::Key_B},
          std::tuple{"ID_FONT_ITALIC", QT_TR_NOOP("Italic"), QT_TR_NOOP("Make the selection italic\nItalic"), Qt::Key_I},
          std::tuple{"ID_FONT_UNDERLINE", QT_TR_NOOP("Underline"),
                     QT_TR_NOOP("Underline the selection\nUnderline"), Qt::Key_U}})
        addCommand(QString::fromLatin1(id), tr(caption), tr(prompt), [this, id = QByteArray(id)] {
            runCommand([id](TGxBookProxy& c) {
                if (id == "ID_FONT_BOLD")
                    return c.set_FontBold(!c.FontBold());
                if (id == "ID_FONT_ITALIC")
                    return c.set_FontItalic(!c.FontItalic());
                return c.set_FontUnderline(!c.FontUnderline());
            });
        }, {K(Qt::CTRL | key)})->setCheckable(true);
    // The alignment buttons: each entry's value goes with the control's current HAlign to
    // toggledHAlign.
    const struct {
        const char* id;
        const char* caption;
        const char* prompt;
        int align;
    } aligns[] = {
        {"ID_ALIGN_LEFT", QT_TR_NOOP("Align Left"), QT_TR_NOOP("Align the contents left\nAlign Left"), 2},
        {"ID_ALIGN_CENTER", QT_TR_NOOP("Center"), QT_TR_NOOP("Center the contents\nCenter"), 3},
        {"ID_ALIGN_RIGHT", QT_TR_NOOP("Align Right"), QT_TR_NOOP("Align the contents right\nAlign Right"), 4},
        {"ID_ALIGN_ACROSS", QT_TR_NOOP("Center Across Selection"),
         QT_TR_NOOP("Center the contents across the selected cells\nCenter Across Selection"), 7},
    };
    for (const auto& a : aligns) {
        const int value = a.align;
        // The value is copied into each handler. set_HAlign receives what toggledHAlign returns,
        // and its result decides whether runCommand reports a failure. The value also goes into
        // the action's data.
        QAction* act = addCommand(QString::fromLatin1(a.id), tr(a.caption), tr(a.prompt), [this, value] {
            runCommand([value](TGxBookProxy& c) { return c.set_HAlign(toggledHAlign(c.HAlign(), value)); });
        });
        act->setCheckable(true);
        act->setData(a.align);
    }
    // Registered with no handler, so addCommand creates it disabled.
    addCommand(QStringLiteral("ID_TEXT_COLOR"), tr("Text Color"), tr("Change the colour of the text\nText Color"), {});
    const struct {
        const char* id;
        const char* caption;
        const char* prompt;
    } numbers[] = {
        {"ID_NUM_FIXED", QT_TR_NOOP("Fixed and General"), QT_TR_NOOP("Choose a fixed or general number format\nFixed")},
        {"ID_NUM_CURRENCY", QT_TR_NOOP("Currency"), QT_TR_NOOP("Choose a currency format\nCurrency")},
        {"ID_NUM_PERCENT", QT_TR_NOOP("Percent"), QT_TR_NOOP("Choose a percent format\nPercent")},
        {"ID_NUM_FRACTION", QT_TR_NOOP("Fraction"), QT_TR_NOOP("Choose a fraction format\nFraction")},
        {"ID_NUM_DATE", QT_TR_NOOP("Date and Time"), QT_TR_NOOP("Choose a date or time format\nDate and Time")},
    };
    // The number-format commands get ids, captions, prompts and icons but no handler, so each one
    // starts disabled.
    for (const auto& n : numbers)
        addCommand(QString::fromLatin1(n.id), tr(n.caption), tr(n.prompt), {});
}

} // namespace vela::designer
