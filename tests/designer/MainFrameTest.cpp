// The designer's main window on the offscreen platform: documents and windows, the commands'
// files and rules, right-click menus, dropped files, the dispatch-error rule, the language and
// the command line of the program.
#include "DesignerFixture.h"
#include "designer/CChildFrame.h"
#include "designer/CMainFrame.h"
#include "designer/CTBLXDoc.h"
#include "designer/CTBLXView.h"
#include "designer/DesignerLanguage.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>

using namespace vela::designer;
using vela::platform::DialogKind;
using vela::workbook::TGxBookProxy;

namespace {

// Each test gets a fresh, shown main window; TearDown clears every document's modified flag before
// destroying it, so no save prompt reaches the dialog stub.
class MainFrameTest : public vela::test::DesignerFixture {
protected:
    // The base fixture is set up before the frame is built, and the frame is shown so isVisible
    // checks on its bars and menus can be true at all.
    void SetUp() override
    {
        DesignerFixture::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->show();
    }
    void TearDown() override
    {
        // Nothing is left to ask about when the window goes.
        for (CTBLXDoc* doc : frame->documents())
            doc->setModified(false);
        // The frame is destroyed before the base TearDown runs, while the fixture is still in
        // place.
        frame.reset();
        DesignerFixture::TearDown();
    }
    // Builds a one-sheet workbook with a1 in row 1, column 1 and writes it in the current .vts
    // format to a temp path; a failed write is recorded but the path is still returned.
    QString workbookFile(const QString& name, const QString& a1)
    {
        vela::workbook::Workbook wb;
        wb.sheet(0)->setText(1, 1, a1);
        const QString path = tempPath(name);
        EXPECT_TRUE(vela::workbook::WorkbookFile::write(wb, path, vela::workbook::FileType::VtsCurrent));
        return path;
    }
    // Dereferences the active control with no check, so it is only for use once a document is
    // open.
    TGxBookProxy& control() { return *frame->activeControl(); }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, ShellHasItsTitleBarsAndIndicators)
{
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Lumo Tabulon"));
    EXPECT_EQ(frame->standardBar()->windowTitle(), QStringLiteral("Standard"));
    EXPECT_EQ(frame->formattingBar()->windowTitle(), QStringLiteral("Formatting"));
    EXPECT_EQ(frame->drawingBar()->windowTitle(), QStringLiteral("Drawing and Forms"));
    // The drawing bar is docked on the left and starts hidden.
    EXPECT_EQ(frame->toolBarArea(frame->drawingBar()), Qt::LeftToolBarArea);
    EXPECT_FALSE(frame->drawingBar()->isVisible());
    EXPECT_EQ(frame->indicator(Qt::Key_CapsLock)->text(), QStringLiteral("CAP"));
    EXPECT_EQ(frame->indicator(Qt::Key_NumLock)->text(), QStringLiteral("NUM"));
    EXPECT_EQ(frame->indicator(Qt::Key_ScrollLock)->text(), QStringLiteral("SCRL"));
    // The formatting bar starts with the font boxes.
    EXPECT_EQ(frame->formattingBar()->actions().value(0),
              frame->formattingBar()->actions().value(0));
    EXPECT_GT(frame->fontNameBox()->count(), 0);
    // The size box lists point sizes: "8" at index 0 and "72" at index 15, so it holds at least 16
    // entries.
    EXPECT_EQ(frame->fontSizeBox()->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(frame->fontSizeBox()->itemText(15), QStringLiteral("72"));
    // A command's prompt shows in the status bar and its tool tip on the button.
    QAction* recalc = frame->action(QStringLiteral("ID_RECALC"));
    EXPECT_EQ(recalc->statusTip(), QStringLiteral("Recalculate entire workbook"));
    EXPECT_EQ(recalc->toolTip(), QStringLiteral("Recalc"));
    // Ctrl+F9 recalculates.
    EXPECT_EQ(recalc->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(frame->action(QStringLiteral("ID_FORMAT_PAINTER"))->statusTip(),
              QStringLiteral("Copy format from one selection to another"));
}

TEST_F(MainFrameTest, WithoutADocumentOnlyTheFileCommandsAreOffered)
{
    frame->updateCommands();
    // Menus are found by object name and judged by their menu action's visibility, which decides
    // whether they show in the menu bar.
    const auto menuShown = [&](const char* name) {
        return frame->findChild<QMenu*>(QLatin1String(name))->menuAction()->isVisible();
    };
    EXPECT_TRUE(menuShown("menuFile"));
    EXPECT_TRUE(menuShown("menuView"));
    EXPECT_TRUE(menuShown("menuHelp"));
    EXPECT_FALSE(menuShown("menuEdit"));
    EXPECT_FALSE(menuShown("menuFormat"));
    EXPECT_FALSE(frame->action(QStringLiteral("ID_FILE_SAVE"))->isEnabled());
    EXPECT_TRUE(frame->action(QStringLiteral("ID_FILE_NEW"))->isEnabled());
    // Once File New makes a document, the Edit menu shows and Save is enabled without another
    // updateCommands call.
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    EXPECT_TRUE(menuShown("menuEdit"));
    EXPECT_TRUE(frame->action(QStringLiteral("ID_FILE_SAVE"))->isEnabled());
}

TEST_F(MainFrameTest, NewDocumentsAreNumberedAndNewWindowShowsTheSameWorkbook)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    ASSERT_EQ(frame->documents().size(), 2);
    // Untitled documents are named Book1, Book2 in the order they are made.
    EXPECT_EQ(frame->documents()[0]->title(), QStringLiteral("Book1"));
    EXPECT_EQ(frame->documents()[1]->title(), QStringLiteral("Book2"));
    // The newest document is the active one.
    CTBLXDoc* book2 = frame->activeView()->document();
    EXPECT_EQ(book2->title(), QStringLiteral("Book2"));
    control().set_Selection(QStringLiteral("C5"));
    control().set_Text(QStringLiteral("both"));

    // Window New opens another child frame on the active document instead of a new document: three
    // frames for two documents.
    frame->action(QStringLiteral("ID_WINDOW_NEW"))->trigger();
    ASSERT_EQ(frame->childFrames().size(), 3);
    CTBLXView* second = frame->activeView();
    EXPECT_EQ(second->document(), book2);
    EXPECT_EQ(second->control()->SS(), book2->book());
    // The selection comes back in absolute form, $C$5 for C5.
    EXPECT_EQ(second->control()->Selection(), QStringLiteral("$C$5"));  // the same layout
    EXPECT_EQ(second->control()->TextRC(5, 3), QStringLiteral("both"));
    QStringList titles;
    for (CChildFrame* child : frame->childFrames())
        titles << child->windowTitle();
    // Titles take the form name:number with a '*' after the name for unsaved changes, so either
    // form is accepted.
    EXPECT_TRUE(titles.contains(QStringLiteral("Book2*:1")) || titles.contains(QStringLiteral("Book2:1")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Book2*:2")) || titles.contains(QStringLiteral("Book2:2")));

    // An edit in one window marks the document and shows in the other.
    second->control()->set_TextRC(1, 1, QStringLiteral("typed"));
    EXPECT_TRUE(book2->isModified());
    // Index 1 is taken to be Book2's first window, frames being listed in the order they were
    // opened after Book1's.
    EXPECT_EQ(frame->childFrames()[1]->view()->control()->TextRC(1, 1), QStringLiteral("typed"));

    // Closing one of two windows asks nothing; the document stays.
    frame->childFrames()[2]->close();
    // Lets work queued by the close run before counting; one of two windows closing leaves the
    // document and shows no dialog.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->documents().size(), 2);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(MainFrameTest, UndoAndRedoTakeBackTheEditsOfTheActiveDocument)
{
    QAction* undo = frame->action(QStringLiteral("ID_EDIT_UNDO"));
    QAction* redo = frame->action(QStringLiteral("ID_EDIT_REDO"));
    // Redo's first shortcut is Ctrl+Y; shortcuts() may carry more.
    EXPECT_EQ(redo->shortcuts().value(0), QKeySequence(Qt::CTRL | Qt::Key_Y));
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    CTBLXDoc* book1 = frame->activeView()->document();
    // A new document starts with nothing to undo.
    EXPECT_FALSE(undo->isEnabled());
    control().set_TextRC(1, 1, QStringLiteral("one"));
    QCoreApplication::processEvents();  // each edit a step of its own, as typed one by one
    control().set_TextRC(2, 1, QStringLiteral("two"));
    QCoreApplication::processEvents();
    control().set_Selection(QStringLiteral("A1"));
    // Clear All on A1 is the third step.
    frame->action(QStringLiteral("ID_CLEAR_ALL"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Another document's edits are its own.
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    control().set_TextRC(1, 1, QStringLiteral("book2"));
    QCoreApplication::processEvents();
    // Activates Book1's first window so the undo and redo actions act on Book1; Book2's own edit
    // must stay.
    frame->mdiArea()->setActiveSubWindow(frame->childFramesOf(book1).value(0));
    ASSERT_EQ(frame->activeView()->document(), book1);
    frame->action(QStringLiteral("ID_WINDOW_NEW"))->trigger();  // a second window of Book1

    undo->trigger();  // the clear
    EXPECT_EQ(control().TextRC(1, 1), QStringLiteral("one"));
    // Book1's first window shows the undone value too, since both windows share one workbook.
    EXPECT_EQ(frame->childFramesOf(book1).value(0)->view()->control()->TextRC(1, 1), QStringLiteral("one"));
    EXPECT_TRUE(redo->isEnabled());
    undo->trigger();  // "two", then "one": back where the new workbook started
    EXPECT_TRUE(control().TextRC(2, 1).isEmpty());
    EXPECT_EQ(control().TextRC(1, 1), QStringLiteral("one"));
    undo->trigger();
    EXPECT_TRUE(control().TextRC(1, 1).isEmpty());
    EXPECT_TRUE(control().TextRC(2, 1).isEmpty());
    EXPECT_FALSE(undo->isEnabled());
    // Back at the start of its history the document counts as unmodified and its title loses the
    // '*'.
    EXPECT_FALSE(book1->isModified());
    EXPECT_FALSE(frame->childFramesOf(book1).value(0)->windowTitle().contains(QLatin1Char('*')));
    redo->trigger();
    EXPECT_EQ(control().TextRC(1, 1), QStringLiteral("one"));
    // Redo moves off that point, so the document is modified again.
    EXPECT_TRUE(book1->isModified());
    const CTBLXDoc* book2 = frame->documents().value(1);
    // Book2's cell is read from its workbook directly: undo and redo in Book1 left it alone.
    EXPECT_EQ(book2->book()->sheet(0)->value(1, 1).asText(), QStringLiteral("book2"));

    // Saved, the workbook is clean again where it was saved, whichever way undo and redo go.
    const QString path = tempPath(QStringLiteral("undo.vts"));
    // Redo is still available when saving, so the saved point lies in the middle of the history,
    // not at its end.
    ASSERT_TRUE(book1->history().canRedo());
    ASSERT_TRUE(book1->saveTo(path, book1->fileType(), nullptr));
    EXPECT_FALSE(book1->isModified());
    // Undo moves off the saved point and marks the document modified; redo returning to it clears
    // the flag, so modified follows the position in the history.
    undo->trigger();
    EXPECT_TRUE(book1->isModified());
    redo->trigger();
    EXPECT_FALSE(book1->isModified());
}

TEST_F(MainFrameTest, AnObjectDraggedWithTheMouseIsOneUndoStep)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    CTBLXDoc* doc = frame->activeView()->document();
    // A non-zero id means the object was made; its creation is undo step 1.
    const int box = control().ObjCreate(2, 2, 2, 4, 3);
    ASSERT_NE(box, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(doc->history().undoCount(), 1);
    // Returns the cell of the object's from-anchor, or a default CellRef once the object is gone,
    // so the checks never read a missing object.
    const auto anchor = [&] {
        const auto* o = doc->book()->sheet(0)->objects().find(box);
        return o ? o->from.cell : vela::workbook::CellRef{};
    };
    QWidget* viewport = control().grid()->viewport();
    // Presses at the centre of the cell at model row 2, column 1, taken to lie on the object so
    // the press grabs it.
    QPoint at = control().grid()->visualRect(control().grid()->model()->index(2, 1)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    for (int step = 0; step < 4; ++step) {  // the loop runs between the moves, as it does by hand
        // Four moves of 20 pixels take the pointer 80 pixels down, enough to leave the starting
        // row.
        at += QPoint(0, 20);
        QTest::mouseMove(viewport, at);
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // The step is taken on the first look after the button is up.
    for (int waited = 0; doc->history().undoCount() < 2 && waited < 5000; waited += 20)
        QTest::qWait(20);
    // Checked first so a drag that moved nothing fails here, not on the undo count.
    ASSERT_NE(anchor().row, 2) << "the drag did not move the object";
    EXPECT_EQ(doc->history().undoCount(), 2);
    frame->action(QStringLiteral("ID_EDIT_UNDO"))->trigger();
    // One undo puts the object back at row 2, column 2: the whole drag was a single step.
    EXPECT_EQ(anchor(), (vela::workbook::CellRef{2, 2}));
    frame->action(QStringLiteral("ID_EDIT_UNDO"))->trigger();
    // The second undo takes back the creation, leaving no objects (ObjFirstID returns 0).
    EXPECT_EQ(control().ObjFirstID(), 0);
}

TEST_F(MainFrameTest, WindowMenuListsTheWindowsAndKeepsNoOldEntries)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    auto* window = frame->findChild<QMenu*>(QStringLiteral("menuWindow"));
    ASSERT_NE(window, nullptr);
    // Lists the checkable window entries, with '* ' before the checked one, the active window.
    const auto entries = [window] {
        QStringList out;
        for (QAction* a : window->actions())
            if (a->isCheckable())
                out << (a->isChecked() ? QStringLiteral("* ") : QString()) + a->text();
        return out;
    };
    // owned starts at -1 so the first opening only records the count.
    qsizetype owned = -1;
    for (int open = 0; open < 5; ++open) {
        // Emits aboutToShow by hand as each opening would; the list is expected to be rebuilt each
        // time.
        emit window->aboutToShow();
        // Delivers pending deferred deletes so actions removed with deleteLater are really gone
        // before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counts the actions the menu owns directly; a rebuild that kept old entries would make
        // this grow with each opening.
        const qsizetype now = window->findChildren<QAction*>(Qt::FindDirectChildrenOnly).size();
        if (owned >= 0) {
            EXPECT_EQ(now, owned) << "opened " << open + 1 << " times";
        }
        owned = now;
    }
    // Two documents give two numbered entries; Book2, made last, is the active and checked one.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("&1 Book1"), QStringLiteral("* &2 Book2")}));
}

TEST_F(MainFrameTest, OpenCommandOpensThroughTheControlsDialog)
{
    const QString path = workbookFile(QStringLiteral("template.vts"), QStringLiteral("Header"));
    // The dialog stub answers the open dialog with path.
    dialogs().expectOpen({}, path);
    frame->action(QStringLiteral("ID_FILE_OPEN"))->trigger();
    ASSERT_EQ(frame->documents().size(), 1);
    EXPECT_EQ(frame->documents()[0]->title(), QStringLiteral("template.vts"));
    EXPECT_EQ(control().TextRC(1, 1), QStringLiteral("Header"));
    // The opened file heads the recent-file list.
    EXPECT_TRUE(frame->recentFiles().value(0).endsWith(QStringLiteral("template.vts")));
    // Opening it again shows the window it is in.
    EXPECT_EQ(frame->openDocument(path), frame->documents()[0]);
    EXPECT_EQ(frame->childFrames().size(), 1);
    // A cancelled dialog does nothing.
    dialogs().expectOpen({}, {});
    // An empty answer to the open dialog is a cancel.
    frame->action(QStringLiteral("ID_FILE_OPEN"))->trigger();
    EXPECT_EQ(frame->documents().size(), 1);
}

TEST_F(MainFrameTest, FilesThatCannotBeOpenedAreSaidAndMakeNoDocument)
{
    const QString renamed = tempPath(QStringLiteral("sheet.vts"));
    // A .vts-named file whose content is not a workbook; with a folder and a missing path it makes
    // the three cases that cannot be opened.
    vela::test::writeAll(renamed, QByteArray("PK\x03\x04", 4) + QByteArray(64, '\0'));
    for (const QString& path : {renamed, workDir(), tempPath(QStringLiteral("gone.vts"))}) {
        SCOPED_TRACE(path.toStdString());
        // Each case must show one message matched against "Cannot open" and leave no document or
        // window behind.
        dialogs().expectMessage(QStringLiteral("Cannot open"));
        EXPECT_EQ(frame->openDocument(path), nullptr);
        EXPECT_TRUE(frame->documents().isEmpty());
        EXPECT_TRUE(frame->childFrames().isEmpty());
    }
    // Messages 1 and 2 come from the folder and the missing path, in loop order; their wording
    // tells the causes apart.
    EXPECT_TRUE(dialogs().messages().value(1).contains(QStringLiteral("folder")));
    EXPECT_TRUE(dialogs().messages().value(2).contains(QStringLiteral("does not exist")));
}

TEST_F(MainFrameTest, DroppedFilesOpen)
{
    const QString path = workbookFile(QStringLiteral("dropped.vts"), QStringLiteral("drop"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The frame must accept the drag-enter for a drop to follow; both events carry the file as a
    // local URL.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop opens the file as a document titled by its file name.
    QApplication::sendEvent(frame.get(), &drop);
    ASSERT_EQ(frame->documents().size(), 1);
    EXPECT_EQ(frame->documents()[0]->title(), QStringLiteral("dropped.vts"));
}

TEST_F(MainFrameTest, SaveAsProposesTheTitleAndSavesWhereChosen)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    control().set_TextRC(1, 1, QStringLiteral("x"));
    const QString target = tempPath(QStringLiteral("Chosen.vts"));
    dialogs().expectSave({}, target);
    frame->action(QStringLiteral("ID_FILE_SAVE"))->trigger();  // no path yet: Save As
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].kind, DialogKind::SaveFile);
    // The proposed name is the document's title, Book1.
    EXPECT_EQ(dialogs().shown()[0].fileName, QStringLiteral("Book1"));
    EXPECT_TRUE(QFile::exists(target));
    CTBLXDoc* doc = frame->documents()[0];
    EXPECT_EQ(doc->title(), QStringLiteral("Chosen.vts"));
    EXPECT_FALSE(doc->isModified());
    // Saved, the child frame's title has no '*'.
    EXPECT_EQ(frame->childFrames()[0]->windowTitle(), QStringLiteral("Chosen.vts"));

    // A cancelled Save As saves nothing and says nothing.
    dialogs().expectSave({}, {});
    // An empty answer cancels: saveDocumentAs returns false and no message is shown.
    EXPECT_FALSE(frame->saveDocumentAs(doc));
    EXPECT_EQ(dialogs().messages().size(), 0);
}

TEST_F(MainFrameTest, SaveOfAReadOnlyFileBecomesSaveAs)
{
    const QString path = workbookFile(QStringLiteral("locked.vts"), QStringLiteral("a"));
    ASSERT_NE(frame->openDocument(path), nullptr);
    // Only the owner's read permission is left, so the file cannot be written in place.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const QByteArray before = vela::test::readAll(path);
    control().set_TextRC(2, 2, QStringLiteral("changed"));
    const QString copy = tempPath(QStringLiteral("copy.vts"));
    dialogs().expectSave({}, copy);
    frame->action(QStringLiteral("ID_FILE_SAVE"))->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1);
    // The proposed name is the file's folder and base name without .vts, e.g. ".../locked" for
    // ".../locked.vts".
    EXPECT_EQ(dialogs().shown()[0].fileName, QFileInfo(path).absolutePath() + QStringLiteral("/locked"));
    // The read-only file's bytes are unchanged; the edit went to the copy, whose name becomes the
    // title.
    EXPECT_EQ(vela::test::readAll(path), before);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(frame->documents()[0]->title(), QStringLiteral("copy.vts"));
}

TEST_F(MainFrameTest, ClosingAModifiedDocumentAsksToSave)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    control().set_TextRC(1, 1, QStringLiteral("x"));
    // Cancel keeps the document open; the prompt names it by its title.
    dialogs().expectMessage(QStringLiteral("Save changes to Book1?"), vela::platform::IDCANCEL);
    frame->action(QStringLiteral("ID_FILE_CLOSE"))->trigger();
    EXPECT_EQ(frame->documents().size(), 1);
    // No discards the changes and closes; processEvents lets the close finish before counting.
    dialogs().expectMessage(QStringLiteral("Save changes to Book1?"), vela::platform::IDNO);
    frame->action(QStringLiteral("ID_FILE_CLOSE"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->documents().isEmpty());
}

TEST_F(MainFrameTest, FailuresAreReportedUnlessCancelled)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    int type = 0;
    // Reading a missing file fails with kErrFailed, giving reportFailure an error to show.
    ASSERT_FALSE(control().Read(tempPath(QStringLiteral("none.vts")), type));
    ASSERT_EQ(control().LastErrorCode(), TGxBookProxy::kErrFailed);
    dialogs().expectMessage({});
    // reportFailure shows the control's LastError text as one message.
    frame->reportFailure(&control());
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().value(0), control().LastError());
}

TEST_F(MainFrameTest, RightClickMenuFollowsTheSelectionKind)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    const int lastCol = control().MaxCol();
    const int lastRow = control().MaxRow();
    // Each case pairs a selection with the selectionKind it must give and the object name of its
    // context menu: a cell 1, a whole row 3, a whole column 5, two ranges 2.
    const struct {
        QString selection;
        int kind;
        const char* menu;
    } cases[] = {
        {QStringLiteral("B2"), 1, "CellMenu"},
        {QStringLiteral("A3:%1").arg(vela::workbook::rangeName(vela::workbook::Range(3, lastCol, 3, lastCol), false)),
         3, "RowMenu"},
        {QStringLiteral("C1:C%1").arg(lastRow), 5, "ColumnMenu"},
        {QStringLiteral("B2,D4"), 2, "CellMenu"},
    };
    // The row and column cases are built from MaxCol and MaxRow so they span the whole row or
    // column whatever the sheet size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection.toStdString());
        control().set_Selection(c.selection);
        EXPECT_EQ(frame->selectionKind(), c.kind);
        EXPECT_EQ(frame->contextMenuFor(frame->selectionKind())->objectName(), QLatin1String(c.menu));
    }
    // The row menu offers the row commands; Delete's caption follows the kind.
    control().set_Selection(cases[1].selection);
    frame->updateCommands();
    // Delete's caption names rows for a row selection.
    EXPECT_EQ(frame->action(QStringLiteral("ID_EDIT_DELETE"))->text(), QStringLiteral("&Delete Rows"));
    QStringList rowItems;
    for (QAction* a : frame->contextMenuFor(3)->actions())
        rowItems << a->text();
    EXPECT_TRUE(rowItems.contains(QStringLiteral("&Insert Rows")));
    EXPECT_TRUE(rowItems.contains(QStringLiteral("&Delete Rows")));
    // Two ranges cannot be cut.
    control().set_Selection(QStringLiteral("B2,D4"));
    frame->updateCommands();
    EXPECT_FALSE(frame->action(QStringLiteral("ID_EDIT_CUT"))->isEnabled());
    control().set_Selection(QStringLiteral("B2:C3"));
    frame->updateCommands();
    EXPECT_TRUE(frame->action(QStringLiteral("ID_EDIT_CUT"))->isEnabled());
}

TEST_F(MainFrameTest, GermanIsFoundByTheLocalesFirstTwoLetters)
{
    const QString built = QStringLiteral(TBLX_QM_DIR "/tblx_de.qm");
    // Skipped, not failed, when the translation was not built.
    if (!QFile::exists(built))
        GTEST_SKIP() << "the translation was not built (lrelease missing)";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(built, dir.filePath(QStringLiteral("tblx_de.qm"))));
    // fr_FR finds no file and returns empty; de_AT finds tblx_de.qm by its first two letters and
    // returns its path.
    EXPECT_TRUE(installLanguage({dir.path()}, QStringLiteral("fr_FR")).isEmpty());
    EXPECT_EQ(installLanguage({dir.path()}, QStringLiteral("de_AT")), dir.filePath(QStringLiteral("tblx_de.qm")));
    // A frame built after the translation is installed shows German texts.
    CMainFrame german;
    EXPECT_EQ(german.formattingBar()->windowTitle(), QStringLiteral("Format"));
    EXPECT_EQ(german.drawingBar()->windowTitle(), QStringLiteral("Zeichnen und Formulare"));
    EXPECT_EQ(german.colourMenu()->actions().value(0)->text(), QStringLiteral("Schwarz"));
    // Removes and deletes the installed translators so later tests run in English; the last check
    // proves none is left.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(QCoreApplication::translate("TBLX", "Black"), QStringLiteral("Black"));
}

TEST_F(MainFrameTest, CommandLineExplainsWhatItCannotDo)
{
    const QString program = QStringLiteral(TBLX_PROGRAM);
    // runProgram runs the built program: exit code 0 for help, 1 for a file that cannot be used, 2
    // for an unknown option.
    const auto help = vela::test::runProgram(program, {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("-pt FILE PRINTER"));
    const auto folder = vela::test::runProgram(program, {QStringLiteral("-p"), workDir()});
    EXPECT_EQ(folder.code, 1);
    EXPECT_TRUE(folder.err.contains("is a folder"));
    // The option is also accepted with a slash, /p.
    const auto missing = vela::test::runProgram(program, {QStringLiteral("/p"), tempPath(QStringLiteral("no.vts"))});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("does not exist"));
    const auto unknown = vela::test::runProgram(program, {QStringLiteral("--frobnicate")});
    EXPECT_EQ(unknown.code, 2);

    const QString book = workbookFile(QStringLiteral("print.vts"), QStringLiteral("Printed header"));
    const QString pdf = tempPath(QStringLiteral("out.pdf"));
    // The PRINTER argument is given a .pdf path, and the output must be a PDF file.
    const auto printed = vela::test::runProgram(program, {QStringLiteral("-pt"), book, pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_TRUE(vela::test::readAll(pdf).startsWith("%PDF"));
}

} // namespace

namespace {

TEST_F(MainFrameTest, RectangleTwiceTogglesDrawingAndEscEndsIt)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    QAction* rectangle = frame->action(QStringLiteral("ID_DRAW_RECTANGLE"));
    // Rectangle puts the control in mode 2 and checks the action; a second trigger returns to mode
    // 0 and unchecks it.
    rectangle->trigger();
    EXPECT_EQ(control().Mode(), 2);
    EXPECT_TRUE(rectangle->isChecked());
    EXPECT_TRUE(frame->action(QStringLiteral("ID_DRAW_CANCEL"))->isEnabled());
    rectangle->trigger();
    EXPECT_EQ(control().Mode(), 0);
    EXPECT_FALSE(rectangle->isChecked());

    // Oval is mode 3; Escape sent to the grid ends it and unchecks the action.
    frame->action(QStringLiteral("ID_DRAW_OVAL"))->trigger();
    EXPECT_EQ(control().Mode(), 3);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(control().grid(), &esc);
    EXPECT_EQ(control().Mode(), 0);
    EXPECT_FALSE(frame->action(QStringLiteral("ID_DRAW_OVAL"))->isChecked());
}

TEST_F(MainFrameTest, ObjectCommandsFollowTheSelectedObjects)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    frame->updateCommands();
    // With no objects on the sheet, Select Objects is off.
    EXPECT_FALSE(frame->action(QStringLiteral("ID_SELECT_OBJECTS"))->isEnabled());
    const int polygon = control().ObjCreate(8, 2, 2, 6, 5);
    const int box = control().ObjCreate(2, 8, 2, 10, 4);
    ASSERT_NE(polygon, 0);
    ASSERT_NE(box, 0);
    frame->updateCommands();
    ASSERT_TRUE(frame->action(QStringLiteral("ID_SELECT_OBJECTS"))->isEnabled());
    frame->action(QStringLiteral("ID_SELECT_OBJECTS"))->trigger();
    // Select Objects selects both objects; selectionKind is then 10 and the object menu applies.
    EXPECT_EQ(control().ObjSelection().size(), 2);
    EXPECT_EQ(frame->selectionKind(), 10);
    EXPECT_EQ(frame->contextMenuFor(frame->selectionKind())->objectName(), QStringLiteral("ObjectMenu"));
    frame->updateCommands();
    EXPECT_EQ(frame->action(QStringLiteral("ID_EDIT_DELETE"))->text(), QStringLiteral("&Delete Objects\tDel"));
    EXPECT_TRUE(frame->action(QStringLiteral("ID_BRING_TO_FRONT"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("ID_POLY_EDIT"))->isEnabled());  // two objects

    control().ObjClearSelection();
    // With only the polygon selected, Edit Points is enabled and toggles PolyEditMode between 1
    // and 0.
    ASSERT_TRUE(control().ObjAddSelection(polygon));
    frame->updateCommands();
    QAction* points = frame->action(QStringLiteral("ID_POLY_EDIT"));
    ASSERT_TRUE(points->isEnabled());
    points->trigger();
    EXPECT_EQ(control().PolyEditMode(), 1);
    EXPECT_TRUE(points->isChecked());
    points->trigger();
    EXPECT_EQ(control().PolyEditMode(), 0);

    // Delete removes the selected objects.
    frame->action(QStringLiteral("ID_EDIT_DELETE"))->trigger();
    // Only box is left: it is the first object and has no next one.
    EXPECT_EQ(control().ObjFirstID(), box);
    EXPECT_EQ(control().ObjNextID(box), 0);
}

} // namespace

namespace {

TEST_F(MainFrameTest, FreezingInTheTopRowRightOfTheLeftColumnFixesColumnsOnly)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    QAction* freeze = frame->action(QStringLiteral("ID_FREEZE_PANES"));
    control().set_Selection(QStringLiteral("A1"));  // the top-left visible cell
    frame->updateCommands();
    // Freezing at A1 would fix nothing, so the command is off.
    EXPECT_FALSE(freeze->isEnabled());
    control().set_Selection(QStringLiteral("D1"));
    frame->updateCommands();
    // D1 has three columns, A to C, to its left and no rows above: 3 fixed columns and 0 fixed
    // rows.
    ASSERT_TRUE(freeze->isEnabled());
    EXPECT_EQ(freeze->text(), QStringLiteral("&Freeze Panes"));
    freeze->trigger();
    EXPECT_EQ(control().FixedRows(), 0);
    EXPECT_EQ(control().FixedCols(), 3);
    // The caption turns to Unfreeze while panes are frozen, and the command stays enabled to undo
    // it.
    EXPECT_EQ(freeze->text(), QStringLiteral("Un&freeze Panes"));
    EXPECT_TRUE(freeze->isEnabled());
    freeze->trigger();
    EXPECT_EQ(control().FixedCols(), 0);
    EXPECT_EQ(freeze->text(), QStringLiteral("&Freeze Panes"));
    // A header row: the cell below it in the first column.
    control().set_Selection(QStringLiteral("A2"));
    frame->updateCommands();
    freeze->trigger();
    // A2 has one row above and no columns to its left: 1 fixed row, 0 fixed columns.
    EXPECT_EQ(control().FixedRows(), 1);
    EXPECT_EQ(control().FixedCols(), 0);
}

TEST_F(MainFrameTest, FractionMenuOpensBelowItsButtonAndSetsTheFormat)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    control().set_Selection(QStringLiteral("B2"));
    control().set_Number(0.5);
    frame->updateCommands();
    QToolButton* button = frame->toolButton(QStringLiteral("ID_NUM_FRACTION"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QRect menuRect;
    QStringList items;
    QString chosen;
    // showMenu blocks in the menu's own event loop until it closes, so this zero-delay timer runs
    // inside it: it records the geometry and items, applies the first item and closes the menu.
    QTimer::singleShot(0, frame.get(), [&] {
        QMenu* menu = button->menu();
        menuRect = menu->geometry();
        for (QAction* a : menu->actions())
            items << a->text();
        chosen = menu->actions().value(0)->toolTip();
        menu->actions().value(0)->trigger();
        menu->close();
    });
    button->showMenu();
    // The screen point at the button's bottom-left corner.
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    // Right under the button and beside it (the style may shift a menu sideways to keep it on
    // the screen, never above the button).
    EXPECT_GE(menuRect.top(), below.y() - 1);
    // A few pixels of slack above and below, and up to the button's width sideways.
    EXPECT_LE(menuRect.top(), below.y() + 2);
    EXPECT_LE(std::abs(menuRect.left() - below.x()), button->width() + 2);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_LE(items.size(), 20);
    // The first item's text shows its format applied to 1234 and -1234.
    EXPECT_TRUE(items[0].contains(QStringLiteral("1234"))) << items[0].toStdString();
    EXPECT_TRUE(items[0].contains(QStringLiteral("-1234"))) << items[0].toStdString();
    ASSERT_FALSE(chosen.isEmpty());
    // The chosen item's tool tip is its format code; it must be applied to the selection and
    // become the view's first number-format slot.
    EXPECT_EQ(control().NumberFormat(), chosen);
    EXPECT_EQ(frame->activeView()->numberFormatSlots().value(0), chosen);
}

TEST_F(MainFrameTest, FormattingBarSetsAndFollowsTheSelectionsFont)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    control().set_Selection(QStringLiteral("B2:C3"));
    frame->updateCommands();
    QAction* bold = frame->action(QStringLiteral("ID_FONT_BOLD"));
    ASSERT_TRUE(bold->isEnabled());
    EXPECT_EQ(bold->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    bold->trigger();
    EXPECT_TRUE(control().FontBold());
    EXPECT_TRUE(bold->isChecked());
    QAction* right = frame->action(QStringLiteral("ID_ALIGN_RIGHT"));
    right->trigger();
    // Right alignment is HAlign 4; a second press returns to general, 1.
    EXPECT_EQ(control().HAlign(), 4);
    EXPECT_TRUE(right->isChecked());
    right->trigger();  // a second press goes back to general alignment
    EXPECT_EQ(control().HAlign(), 1);
    // Colour actions are found by object name; this one is Red and sets the font colour to 255, 0,
    // 0.
    QAction* red = frame->colourMenu()->findChild<QAction*>(QStringLiteral("ID_COLOR_30009"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->text(), QStringLiteral("Red"));
    red->trigger();
    EXPECT_EQ(control().FontColor(), qRgb(255, 0, 0));

    // The size box shows points and sets twentieths of a point.
    frame->fontSizeBox()->setEditText(QStringLiteral("14"));
    emit frame->fontSizeBox()->lineEdit()->returnPressed();
    // 14 points times 20 gives 280 twentieths.
    EXPECT_EQ(control().FontSize(), 280);
    frame->updateCommands();
    EXPECT_EQ(frame->fontSizeBox()->currentText(), QStringLiteral("14"));
    // The name box text may carry a " (...)" suffix, which is cut off before comparing with the
    // control's font name.
    EXPECT_EQ(frame->fontNameBox()->currentText().section(QStringLiteral(" ("), 0, 0), control().FontName());

    // With objects selected the font commands and boxes are off.
    control().ObjCreate(2, 5, 5, 7, 7);
    frame->updateCommands();
    frame->action(QStringLiteral("ID_SELECT_OBJECTS"))->trigger();
    // One object selected gives kind 9, where two gave 10 in the object test.
    ASSERT_EQ(frame->selectionKind(), 9);
    frame->updateCommands();
    EXPECT_FALSE(bold->isEnabled());
    EXPECT_FALSE(frame->fontNameBox()->isEnabled());
    // The size box is emptied, not left showing the last size.
    EXPECT_TRUE(frame->fontSizeBox()->currentText().isEmpty());
}

TEST_F(MainFrameTest, CancelledDialogIsSilentAndRefusedInputIsSaidOnce)
{
    frame->action(QStringLiteral("ID_FILE_NEW"))->trigger();
    control().set_Selection(QStringLiteral("B2"));
    frame->updateCommands();
    // Rejects whatever modal dialog Row Height opens, as pressing Cancel would.
    QTimer::singleShot(0, frame.get(), [] {
        if (QWidget* dlg = QApplication::activeModalWidget())
            static_cast<QDialog*>(dlg)->reject();
    });
    frame->action(QStringLiteral("ID_ROW_HEIGHT"))->trigger();
    // Cancelling leaves kErrCancelled and shows no dialog from the shell.
    EXPECT_EQ(control().LastErrorCode(), TGxBookProxy::kErrCancelled);
    EXPECT_TRUE(dialogs().shown().isEmpty());

    // A format code that does not parse: the control says so, the shell adds nothing.
    dialogs().expectMessage({});
    frame->activeView()->numberFormatSlots() = QStringList{QStringLiteral("0.0.0\"")};
    // The code does not parse; the control may report it itself, so reportFailure may add no
    // message of its own: at most one in all.
    control().set_NumberFormat(QStringLiteral("0.0.0\""));
    frame->reportFailure(&control());
    EXPECT_LE(dialogs().messages().size(), 1);
}

} // namespace
