// Drawing objects, form controls and chart objects on the control's sheets, and the selection
// kind the designer enables its commands by.
#include "TestSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/GxSelectionKind.h"
#include "workbook/widget/GxSheetModel.h"
#include "workbook/widget/TGxBookProxy.h"

using namespace vela::workbook;

namespace {

class BookObjectsTest : public vela::test::DialogsFixture {
protected:
    TGxBookProxy book;
};

TEST_F(BookObjectsTest, SelectionKindOfCellSelections)
{
    // The grid shows 1000 rows and 52 columns (A..AZ) on a new sheet.
    struct Case {
        const char* selection;
        int kind;
    };
    const Case cases[] = {
        {"B3", 1},
        {"B3:D9", 1},
        {"B3:D9,F2", 2},
        {"A3:AZ5", 3},
        {"A3:AZ5,A9:AZ9", 4},
        {"A3:AZ5,C20", 4},
        {"C1:C1000", 5},
        {"C1:D1000,F1:F1000", 6},
        {"A3:AZ5,C1:C1000", 7},
        {"A1:AZ1000", 7},
        {"A3:AZ5,C1:C1000,E7", 8},
        {"A3:AZ3,A5:AZ5,C1:C1000", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        book.set_Selection(QString::fromLatin1(c.selection));
        EXPECT_EQ(book.SelectionKind(), c.kind);
    }
}

TEST_F(BookObjectsTest, SelectionKindFollowsTheOperatorsHeadingClicks)
{
    book.grid()->selectRow(4);
    EXPECT_EQ(book.SelectionKind(), 3);
    book.grid()->selectColumn(2);
    EXPECT_EQ(book.SelectionKind(), 5);
    book.grid()->selectAll();
    EXPECT_EQ(book.SelectionKind(), 7);
    // A wider sheet: a row is whole only up to its new last column.
    book.set_MaxCol(60);
    book.set_Selection(QStringLiteral("A3:AZ5"));
    EXPECT_EQ(book.SelectionKind(), 1);
    book.set_Selection(QStringLiteral("A3:BH5"));
    EXPECT_EQ(book.SelectionKind(), 3);
}

TEST(SelectionKindTable, ObjectsAndHeadingsWithoutRanges)
{
    SelectionState s;
    s.lastRow = 100;
    s.lastCol = 10;
    EXPECT_EQ(selectionKind(s), 0);
    s.headingSelected = true;
    EXPECT_EQ(selectionKind(s), 11);
    s.ranges = {Range(1, 1, 2, 2)};
    EXPECT_EQ(selectionKind(s), 1);
    s.objectCount = 1;
    EXPECT_EQ(selectionKind(s), 9);
    s.objectCount = 3;
    EXPECT_EQ(selectionKind(s), 10);
}

} // namespace
