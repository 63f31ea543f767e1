// The facade calls the program's sheet windows make: sheets, addressing by reference, texts and
// numbers, extent, block copies with paste special, deleting, widths, files.
#include "TestSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/GxSheetModel.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabBar>

using namespace vela::workbook;

namespace {

// Each test gets a new TGxBookProxy. The dialogs() and tempPath() used below come from
// DialogsFixture.
class BookFacadeTest : public vela::test::DialogsFixture {
protected:
    TGxBookProxy book;
};

TEST_F(BookFacadeTest, SheetsAreNumberedFromOneAndNamedOnTheirTabs)
{
    // Sheets are numbered from 1 in the facade, while the tab bar counts from 0, so the name of
    // sheet 2 is tab 1.
    book.set_NumSheets(3);
    EXPECT_EQ(book.NumSheets(), 3);
    book.set_SheetName(1, QStringLiteral("Results Samples data"));
    book.set_SheetName(2, QStringLiteral("Results Batches"));
    EXPECT_EQ(book.tabBar()->count(), 3);
    EXPECT_EQ(book.tabBar()->tabText(1), QStringLiteral("Results Batches"));
    book.set_Sheet(2);
    EXPECT_EQ(book.Sheet(), 2);
    book.set_Selection(QStringLiteral("C4"));
    book.set_Text(QStringLiteral("on two"));
    book.set_Sheet(1);
    // TextRC takes the row first: (4, 3) is C4. It is empty on sheet 1 because the text went to
    // sheet 2.
    EXPECT_TRUE(book.TextRC(4, 3).isEmpty());
    book.set_Sheet(2);
    EXPECT_EQ(book.TextRC(4, 3), QStringLiteral("on two"));
    // Each sheet keeps its own active cell.
    EXPECT_EQ(book.Selection(), QStringLiteral("$C$4"));
    // With three sheets, sheet 9 is rejected and the current sheet stays 2.
    book.set_Sheet(9);  // out of range: nothing happens
    EXPECT_EQ(book.Sheet(), 2);
}

TEST_F(BookFacadeTest, AddressingByReferenceTextAndReadingTheSelectionBack)
{
    // The sheet windows address cells as "%c%d" and read the row from the reference's 4th char.
    const QString ref = QStringLiteral("%1%2").arg(QChar('L')).arg(12);
    book.set_Selection(ref);
    EXPECT_EQ(book.Col(), 12);
    EXPECT_EQ(book.Row(), 12);
    EXPECT_EQ(book.Selection(), QStringLiteral("$L$12"));
    // Selection comes back absolute, as "$L$12", so mid(3) skips "$L$" and leaves the row. This
    // works only for one-letter columns.
    EXPECT_EQ(book.Selection().mid(3).toInt(), 12);
    book.set_Selection(QStringLiteral("B2:D5"));
    EXPECT_EQ(book.Selection(), QStringLiteral("$B$2:$D$5"));
    EXPECT_EQ(book.SelStartRow(), 2);
    EXPECT_EQ(book.SelStartCol(), 2);
    EXPECT_EQ(book.SelEndRow(), 5);
    EXPECT_EQ(book.SelEndCol(), 4);
    // Setting the column and then the row collapses the B2:D5 range to the single active cell A7.
    book.set_Col(1);
    book.set_Row(7);
    EXPECT_EQ(book.Selection(), QStringLiteral("$A$7"));
    // A reference that cannot be parsed leaves the selection as it was.
    book.set_Selection(QStringLiteral("not a cell"));
    EXPECT_EQ(book.Selection(), QStringLiteral("$A$7"));
}

TEST_F(BookFacadeTest, TextAndNumberOfTheActiveCell)
{
    book.set_Selection(QStringLiteral("A1"));
    book.set_Number(12.5);
    book.set_Selection(QStringLiteral("A2"));
    // Because "0012" is kept as text, Number() reads 0.0 for it below instead of 12.
    book.set_Text(QStringLiteral("0012"));  // a text stays a text
    book.set_Selection(QStringLiteral("A3"));
    book.set_Formula(QStringLiteral("=A1*2"));
    // A3 = A1 * 2 = 12.5 * 2 = 25. Text() gives the value as shown, "25", while Formula() gives
    // the source.
    EXPECT_DOUBLE_EQ(book.NumberRC(3, 1), 25.0);
    EXPECT_EQ(book.Text(), QStringLiteral("25"));
    EXPECT_EQ(book.Formula(), QStringLiteral("=A1*2"));
    book.set_Selection(QStringLiteral("A2"));
    EXPECT_EQ(book.Text(), QStringLiteral("0012"));
    EXPECT_DOUBLE_EQ(book.Number(), 0.0);
    // An empty text clears the cell to empty instead of storing an empty string. Engine sheet 0 is
    // facade sheet 1.
    book.set_Text(QString());
    EXPECT_TRUE(book.book().sheet(0)->value(2, 1).isEmpty());
}

TEST_F(BookFacadeTest, ExtentLimitsTheGridButNotTheCells)
{
    // The model's row and column counts follow MaxRow and MaxCol, so the grid shows only 3 x 2
    // cells.
    book.set_MaxRow(3);
    book.set_MaxCol(2);
    EXPECT_EQ(book.MaxRow(), 3);
    EXPECT_EQ(book.MaxCol(), 2);
    EXPECT_EQ(book.model()->rowCount(), 3);
    EXPECT_EQ(book.model()->columnCount(), 2);
    // The program may still write outside the shown extent.
    book.set_Selection(QStringLiteral("E1008"));
    book.set_Text(QStringLiteral("far"));
    EXPECT_EQ(book.TextRC(1008, 5), QStringLiteral("far"));
    EXPECT_EQ(book.MaxRow(), 3);
    book.set_MaxRow(100);
    EXPECT_EQ(book.model()->rowCount(), 100);
}


TEST_F(BookFacadeTest, ExtentSetOnTheSheetIsShownAndKeptInTheFile)
{
    // A widget-free core sets the extent on the engine's sheet; the control shows it, and the
    // file keeps it, so a book opened again shows the blocks its program laid out.
    book.set_NumSheets(2);
    // setExtent takes rows and then columns. The model picks the new size up from the engine
    // without any facade call.
    book.book().sheet(0)->setExtent(12, 8);
    EXPECT_EQ(book.model()->rowCount(), 12);
    EXPECT_EQ(book.model()->columnCount(), 8);
    const QString path = tempPath(QStringLiteral("extent.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    TGxBookProxy again;
    int type = 0;
    // Read reports the file type through the int reference, so it must be a variable.
    ASSERT_TRUE(again.Read(path, type));
    EXPECT_EQ(again.MaxRow(), 12);
    EXPECT_EQ(again.MaxCol(), 8);
    // Sheet 2 never had an extent set, so after reopening it shows the default row count.
    again.set_Sheet(2);
    EXPECT_EQ(again.MaxRow(), TGxBookProxy::kDefaultRows);
}
TEST_F(BookFacadeTest, BlockCopyWithPasteSpecialCarriesFormatsAndFormulas)
{
    // A3 holds MAX over A9:A1008 with a 0.00 bold format, and A9 and A10 hold 10 and 20.
    Sheet& s = *book.book().sheet(0);
    s.setNumber(9, 1, 10);
    s.setNumber(10, 1, 20);
    s.setFormula(3, 1, QStringLiteral("=MAX(A9:A1008)"));
    Style fmt = s.style(3, 1);
    fmt.numberFormat = QStringLiteral("0.00");
    fmt.bold = true;
    s.setStyle(3, 1, fmt);
    // The block A1:D1009 is pasted four columns to the right, onto E1:H1009.
    book.set_Selection(QStringLiteral("A1:D1009"));
    book.EditCopy();
    book.set_Selection(QStringLiteral("E1:H1009"));
    // The three pastes, with first arguments 3, 1 and 0, together bring over the formula, the
    // style and the values that the checks below look for.
    book.EditPasteSpecial(3, 0);
    book.EditPasteSpecial(1, 0);
    book.EditPasteSpecial(0, 0);
    // Relative references move with the paste: A9:A1008 becomes E9:E1008.
    EXPECT_EQ(s.formulaText(3, 5), QStringLiteral("=MAX(E9:E1008)"));
    EXPECT_TRUE(s.style(3, 5).bold);
    EXPECT_EQ(s.value(10, 5).asNumber(), 20.0);
    // After E10 becomes 30, E3 = MAX(10, 30) shows "30.00" through the copied format, while A3
    // still shows "20.00". The pasted formula therefore reads its own column.
    s.setNumber(10, 5, 30);
    EXPECT_EQ(book.TextRC(3, 5), QStringLiteral("30.00"));
    EXPECT_EQ(book.TextRC(3, 1), QStringLiteral("20.00"));
}

TEST_F(BookFacadeTest, DeleteRangeShiftsColumnsAndShrinksTheExtent)
{
    Sheet& s = *book.book().sheet(0);
    for (int c = 1; c <= 12; ++c)
        s.setNumber(1, c, c);
    book.set_MaxCol(12);
    book.DeleteRange(1, 5, 1009, 8, 4);
    EXPECT_EQ(s.value(1, 5).asNumber(), 9.0);
    EXPECT_EQ(book.MaxCol(), 8);
    // Mode 2 moves the cells below up into A1. A2 is empty, so A1 becomes empty, and B1 is not
    // touched.
    book.DeleteRange(1, 1, 1, 1, 2);  // one cell, cells below move up
    EXPECT_TRUE(s.value(1, 1).isEmpty());
    EXPECT_EQ(s.value(1, 2).asNumber(), 2.0);
}

TEST_F(BookFacadeTest, ColumnWidthZeroHidesAndAutoWidthFits)
{
    // Width 0 hides facade column 4, which is grid column 3 because the grid counts from 0.
    book.set_ColWidth(4, 0);
    EXPECT_TRUE(book.book().sheet(0)->isColumnHidden(4));
    EXPECT_TRUE(book.grid()->isColumnHidden(3));
    EXPECT_EQ(book.ColWidth(4), 0);
    book.set_Selection(QStringLiteral("N1"));
    book.set_Text(QStringLiteral("a rather long text that needs a wide column"));
    const int before = book.ColWidth(14);
    // Autofit on column N (14) must widen it past its old width and past 200 px in the grid for
    // the long text.
    book.SetColWidthAuto(14, 14, 14, 14, true);
    EXPECT_GT(book.ColWidth(14), before);
    EXPECT_GT(book.grid()->columnWidth(13), 200);
    // A nonzero width shows the column again, and ColWidth returns the 10 * 256 = 2560 that was
    // set.
    book.set_ColWidth(4, 10 * 256);
    EXPECT_FALSE(book.grid()->isColumnHidden(3));
    EXPECT_EQ(book.ColWidth(4), 2560);
}

TEST_F(BookFacadeTest, PrintAreaLandscapeAndZoom)
{
    book.set_PrintArea(QStringLiteral("$A$1:$L$50"));
    EXPECT_EQ(book.PrintArea(), QStringLiteral("$A$1:$L$50"));
    book.set_PrintLandscape(true);
    EXPECT_TRUE(book.PrintLandscape());
    const int normal = book.grid()->horizontalHeader()->defaultSectionSize();
    book.set_ViewScale(50);
    EXPECT_EQ(book.ViewScale(), 50);
    // A 50% view scale halves the default column width, with 1 px allowed for rounding.
    EXPECT_NEAR(book.grid()->horizontalHeader()->defaultSectionSize(), normal / 2, 1);
}

TEST_F(BookFacadeTest, RepaintOffCollectsChangesUntilSwitchedOn)
{
    // The spy counts OnModified emissions from here on.
    QSignalSpy modified(&book, &TGxBookProxy::OnModified);
    // 200 writes are made with repaint off. Afterwards, any number of OnModified signals from one
    // upward is accepted, and the last value must be readable.
    book.set_Repaint(false);
    for (int r = 1; r <= 200; ++r)
        book.set_NumberRC(r, 1, r);
    book.set_Repaint(true);
    EXPECT_EQ(book.TextRC(200, 1), QStringLiteral("200"));
    EXPECT_GE(modified.count(), 1);
    EXPECT_TRUE(book.Repaint());
}

TEST_F(BookFacadeTest, WriteAndReadRoundTripAndAFailedReadKeepsTheWorkbook)
{
    book.set_NumSheets(2);
    book.set_SheetName(2, QStringLiteral("Stats"));
    book.set_Sheet(2);
    book.set_Selection(QStringLiteral("B3"));
    book.set_Text(QStringLiteral("kept"));
    // SaveWindowInfo before Write stores the active sheet and cell, which is why the reopened book
    // lands on sheet 2 at B3.
    book.SaveWindowInfo();
    const QString path = tempPath(QStringLiteral("book.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    // A successful Write clears the modified flag.
    EXPECT_FALSE(book.Modified());

    TGxBookProxy other;
    int type = 0;
    ASSERT_TRUE(other.Read(path, type));
    EXPECT_NE(type, 0);
    EXPECT_EQ(other.NumSheets(), 2);
    EXPECT_EQ(other.SheetName(2), QStringLiteral("Stats"));
    EXPECT_EQ(other.Sheet(), 2);
    EXPECT_EQ(other.Selection(), QStringLiteral("$B$3"));
    EXPECT_EQ(other.Text(), QStringLiteral("kept"));
    EXPECT_EQ(other.FileName(), path);

    vela::test::writeAll(tempPath(QStringLiteral("junk.vts")), "not a workbook at all");
    // type starts at 7 so that the check below can see a failed Read set it to 0.
    type = 7;
    EXPECT_FALSE(other.Read(tempPath(QStringLiteral("junk.vts")), type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(other.LastError().isEmpty());
    // The failed read kept the workbook loaded before: B3 of sheet 2 still reads "kept".
    EXPECT_EQ(other.TextRC(3, 2), QStringLiteral("kept"));
    EXPECT_FALSE(other.Read(tempPath(QStringLiteral("missing.vts")), type));
}

TEST_F(BookFacadeTest, FileDialogsGoThroughThePlatformDialogs)
{
    QString path;
    // An empty reply from the scripted open dialog acts as a cancel and leaves the path empty.
    dialogs().expectOpen(QStringLiteral("Load Sheet"), QString());
    book.OpenFileDlg(QStringLiteral("Load Sheet"), book.hWnd(), path);
    EXPECT_TRUE(path.isEmpty());
    int type = -1;
    dialogs().expectSave(QStringLiteral("Save Sheet"), tempPath(QStringLiteral("x.vts")));
    book.SaveFileDlg(QStringLiteral("Save Sheet"), path, type);
    EXPECT_EQ(path, tempPath(QStringLiteral("x.vts")));
    // For the x.vts name the save dialog reports type 5. A cancelled save below reports 0.
    EXPECT_EQ(type, 5);
    dialogs().expectSave(QStringLiteral("Save Sheet"), QString());
    book.SaveFileDlg(QStringLiteral("Save Sheet"), path, type);
    EXPECT_EQ(type, 0);
}

TEST_F(BookFacadeTest, CsvFileIsReadIntoTheSheet)
{
    // The set-up window's results: the control reads the data log of the current folder.
    vela::test::writeAll(tempPath(QStringLiteral("datalog.csv")), "Time,Reading\n1,93.5\n2,93.7\n");
    int type = 0;
    // Row 1 receives the header line, so the second data line, 2,93.7, lands in row 3 and column B
    // reads 93.7.
    ASSERT_TRUE(book.Read(tempPath(QStringLiteral("datalog.csv")), type));
    EXPECT_EQ(book.TextRC(1, 2), QStringLiteral("Reading"));
    EXPECT_DOUBLE_EQ(book.NumberRC(3, 2), 93.7);
}

} // namespace
