// Two controls over one workbook: what one changes the other shows, and either outlives the other.
#include "TestSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxSheetModel.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QSignalSpy>

using namespace vela::workbook;

namespace {

class BookViewsTest : public vela::test::DialogsFixture {};

TEST_F(BookViewsTest, SecondControlShowsAndEditsTheSameWorkbook)
{
    TGxBookProxy first;
    first.set_TextRC(2, 3, QStringLiteral("shared"));
    auto second = std::make_unique<TGxBookProxy>();
    ASSERT_TRUE(second->AttachToSS(first.SS()));
    EXPECT_EQ(second->SS(), first.SS());
    EXPECT_EQ(second->TextRC(2, 3), QStringLiteral("shared"));
    EXPECT_EQ(second->model()->data(second->model()->index(1, 2), Qt::DisplayRole).toString(),
              QStringLiteral("shared"));

    // An edit through the second control reaches the first one's grid and raises its notice.
    QSignalSpy modified(&first, &TGxBookProxy::OnModified);
    second->set_Selection(QStringLiteral("A5"));
    second->set_Number(42);
    EXPECT_DOUBLE_EQ(first.NumberRC(5, 1), 42.0);
    EXPECT_EQ(first.model()->data(first.model()->index(4, 0), Qt::DisplayRole).toString(),
              QStringLiteral("42"));
    EXPECT_GE(modified.count(), 1);
    // Each control keeps its own active cell.
    EXPECT_EQ(first.Selection(), QStringLiteral("$A$1"));

    // The workbook lives as long as a control shows it.
    std::weak_ptr<Workbook> watch = first.SS();
    second.reset();
    first.set_TextRC(1, 1, QStringLiteral("still here"));
    EXPECT_EQ(first.TextRC(1, 1), QStringLiteral("still here"));
    EXPECT_FALSE(watch.expired());
}

TEST_F(BookViewsTest, AttachingNothingFailsAndKeepsTheWorkbook)
{
    TGxBookProxy book;
    book.set_TextRC(1, 1, QStringLiteral("kept"));
    EXPECT_FALSE(book.AttachToSS(nullptr));
    EXPECT_NE(book.LastErrorCode(), 0);
    EXPECT_FALSE(book.LastError().isEmpty());
    EXPECT_EQ(book.TextRC(1, 1), QStringLiteral("kept"));
}

TEST_F(BookViewsTest, FailedReadSetsAnErrorCodeAndSuccessClearsIt)
{
    TGxBookProxy book;
    int type = 0;
    EXPECT_FALSE(book.Read(QStringLiteral("/nonexistent/folder/book.vts"), type));
    EXPECT_EQ(book.LastErrorCode(), TGxBookProxy::kErrFailed);
    const QString path = tempPath(QStringLiteral("ok.vts"));
    ASSERT_TRUE(book.Write(path, TGxBookProxy::kFileTypeVts));
    EXPECT_EQ(book.LastErrorCode(), 0);
}

} // namespace
