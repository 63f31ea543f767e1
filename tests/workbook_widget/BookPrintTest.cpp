// Printing the active sheet to a PDF printer and reading the text back with pdftotext.
#include "TestSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QImage>
#include <QCoreApplication>

using namespace vela::workbook;
using vela::platform::DialogKind;

namespace {

// Fixture for the print tests. Each test prints into a PDF file and reads the text back with the
// external pdftotext tool, so the checks see only what landed on paper.
class BookPrintTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // Rows and columns are 1-based here, so A1 is (1, 1). The heading goes in A1, and row r of
        // column A holds "Sample r-1", so A11 is "Sample 10".
        Sheet& s = *book.book().sheet(0);
        s.setText(1, 1, QStringLiteral("Batch report"));
        // Rows 2 to 150 give "Sample 1" to "Sample 149" in column A and 90 plus r/100 in column B.
        // For example, row 2 gives 90.02, and row 40 gives 90.40. Dividing by 100.0 keeps the
        // fraction; integer division would drop it.
        for (int r = 2; r <= 150; ++r) {
            s.setText(r, 1, QStringLiteral("Sample %1").arg(r - 1));
            s.setNumber(r, 2, 90.0 + r / 100.0);
        }
        // Only B2 gets the "0.000" format, so its 90.02 prints as "90.020". The tests look for
        // exactly that text to prove a number format reached the page.
        Style money = s.style(2, 2);
        money.numberFormat = QStringLiteral("0.000");
        s.setStyle(2, 2, money);
        pdf = tempPath(QStringLiteral("out.pdf"));
        // Pointing the control's own printer at a PDF file is what lets PrintTo(*book.printer())
        // and FilePrint produce a file that pdfText can read.
        book.printer()->setOutputFormat(QPrinter::PdfFormat);
        book.printer()->setOutputFileName(pdf);
    }
    void acceptPrintDialog(bool accept)
    {
        // Queues the answer for the next print dialog. accept decides whether that dialog is taken
        // or cancelled.
        dialogs().expect({DialogKind::Print, {}, vela::platform::IDOK, {}, accept, {}, false});
    }
    QString pdfText() const
    {
        // With -layout and "-" as output, pdftotext writes to stdout and separates pages with form
        // feeds; the tests count and split on these. EXPECT rather than ASSERT is used because
        // gtest's ASSERT macros only work in functions returning void.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    TGxBookProxy book;
    QString pdf;
};

TEST_F(BookPrintTest, PrintsTheUsedRangeOverSeveralPagesWithFormattedTexts)
{
    book.set_Title(QStringLiteral("Demo.vts"));
    acceptPrintDialog(true);
    ASSERT_TRUE(book.FilePrint(true));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("Batch report")));
    // The trailing space keeps "Sample 1" from also matching "Sample 10" through "Sample 19".
    EXPECT_TRUE(text.contains(QStringLiteral("Sample 1 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sample 149")));
    EXPECT_TRUE(text.contains(QStringLiteral("90.020")));  // number format applied
    // One form feed per page, so this count is the printed page count. It must agree with the
    // control's own PrintPageCount and with the "of N" in the footer.
    const int pages = static_cast<int>(text.count(QLatin1Char('\f')));
    EXPECT_GE(pages, 2);
    EXPECT_EQ(pages, book.PrintPageCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of %1").arg(pages)));
}

TEST_F(BookPrintTest, PrintAreaLimitsWhatIsPrinted)
{
    // A1:A5 holds the heading and Sample 1 to 4. Sample 5 sits in row 6, and column B's values are
    // left out entirely, so "90.0" must not appear.
    book.set_PrintArea(QStringLiteral("$A$1:$A$5"));
    book.set_PrintLandscape(true);
    // This call uses false, and no dialog answer is queued, unlike the calls that pass true.
    ASSERT_TRUE(book.FilePrint(false));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("Sample 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("Sample 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("90.0")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    EXPECT_EQ(book.printer()->pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(BookPrintTest, CancelledPrintDialogPrintsNothing)
{
    acceptPrintDialog(false);
    EXPECT_FALSE(book.FilePrint(true));
    // When the dialog is cancelled, FilePrint reports false and no PDF file is created.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(BookPrintTest, PageSetupScaleAndHeadingsChangeThePages)
{
    // The unscaled page count is the baseline: at 50 percent, more rows fit on a page, so the
    // count must fall.
    const int normal = book.PrintPageCount();
    GxPageSetup setup = book.PageSetup();
    setup.scalePercent = 50;
    setup.headings = true;
    // The header codes expand to the title and the sheet name, which yields "Demo.vts - Sheet1" on
    // the page.
    setup.header = QStringLiteral("&F - &A");
    book.set_Title(QStringLiteral("Demo.vts"));
    book.set_PageSetup(setup);
    EXPECT_LT(book.PrintPageCount(), normal);
    ASSERT_TRUE(book.FilePrint(false));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("Demo.vts - Sheet1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sample 149")));
}

// Manual page breaks start new pages where they stand: above a row, left of a column; a break
// outside the print area changes nothing.
TEST_F(BookPrintTest, PageBreaksStartNewPages)
{
    // A1:B40 (the heading plus Sample 1 to 39) fits on one page, so every extra page below comes
    // from a break.
    book.set_PrintArea(QStringLiteral("$A$1:$B$40"));
    ASSERT_EQ(book.PrintPageCount(), 1);
    book.set_Selection(QStringLiteral("A11"));
    // The breaks above rows 11 and 31 give pages of rows 1-10, 11-30 and 31-40. The break at row
    // 100 lies outside the print area, so the count stays at 3.
    book.AddPageBreak();  // above row 11, "Sample 10"
    book.set_Selection(QStringLiteral("A31"));
    book.AddPageBreak();
    book.set_Selection(QStringLiteral("A100"));
    book.AddPageBreak();  // beyond the print area
    ASSERT_EQ(book.PrintPageCount(), 3);
    ASSERT_TRUE(book.PrintTo(*book.printer()));
    // SkipEmptyParts drops the empty piece after the final form feed, leaving one entry per page.
    QStringList pages = pdfText().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    // Each page holds its band of rows and no other (the page header says the sheet's name).
    const struct {
        int first, last;
    } bands[] = {{1, 9}, {10, 29}, {30, 39}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        for (int n = 1; n <= 39; ++n) {
            const bool here = n >= bands[p].first && n <= bands[p].last;
            EXPECT_EQ(pages[p].contains(QStringLiteral("Sample %1 ").arg(n)), here) << n;
        }
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Batch report")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Sample 39")));

    // A column break splits every band of rows in two: down the names first, then the values.
    book.set_Selection(QStringLiteral("B1"));
    // A break left of column B splits each of the three row bands in two. Pages run down column A
    // first, giving pages 0-2, and then down column B, giving pages 3-5: 3 × 2 = 6.
    book.AddPageBreak();
    ASSERT_EQ(book.PrintPageCount(), 6);
    ASSERT_TRUE(book.PrintTo(*book.printer()));
    pages = pdfText().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 6);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Sample")));
        // Every value in B2:B40 lies between 90.02 and 90.40, so "90." marks exactly the value
        // pages.
        EXPECT_FALSE(pages[p].contains(QStringLiteral("90.")));
        EXPECT_FALSE(pages[p + 3].contains(QStringLiteral("Sample")));
        EXPECT_TRUE(pages[p + 3].contains(QStringLiteral("90.")));
    }
}

TEST_F(BookPrintTest, TextCentredAcrossCellsIsCentredOverItsRunOnPaperAndOnScreen)
{
    Sheet& s = *book.book().sheet(0);
    // A1's text is centred over the run A1:E1 rather than within A1 alone.
    s.modifyStyle(Range(1, 1, 1, 5), [](Style& st) { st.hAlign = HAlign::CenterAcross; });
    book.set_PrintArea(QStringLiteral("$A$1:$F$10"));

    // Paper: the heading's middle is the middle of A:E, measured in column widths from the
    // left-aligned names of A and the right-aligned values of B.
    ASSERT_TRUE(book.PrintTo(*book.printer()));
    QProcess p;
    // -bbox emits an HTML-like listing with each word's xMin/xMax in points, so positions on the
    // page can be measured.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Returns the first matching word's left and right edge, or (-1, -1) if the word is absent;
    // the ASSERT_GT checks below catch that case.
    const auto box = [&html](const QString& word) {
        const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>%1</word>")
                                        .arg(QRegularExpression::escape(word)));
        const QRegularExpressionMatch m = re.match(html);
        return m.hasMatch() ? std::make_pair(m.captured(1).toDouble(), m.captured(2).toDouble()) : std::make_pair(-1.0, -1.0);
    };
    // "Sample" is left-aligned in A and "90.020" is right-aligned in B, so the span between them
    // is the width of A plus B. Taking A and B as equally wide, the middle of A:E lies 2.5 columns
    // right of nameLeft, within a tolerance of a quarter column.
    const double nameLeft = box(QStringLiteral("Sample")).first;
    const double valueRight = box(QStringLiteral("90.020")).second;
    const double headingLeft = box(QStringLiteral("Batch")).first;
    const double headingRight = box(QStringLiteral("report")).second;
    ASSERT_GT(nameLeft, 0);
    ASSERT_GT(valueRight, nameLeft);
    ASSERT_GT(headingRight, headingLeft);
    const double column = (valueRight - nameLeft) / 2;
    EXPECT_NEAR((headingLeft + headingRight) / 2, nameLeft + 2.5 * column, 0.25 * column);

    // Screen: the same, in the grid's own columns. A text inside the run ends it there.
    book.set_Selection(QStringLiteral("H5"));  // the current cell's frame is ink too
    book.resize(900, 500);
    book.show();
    QCoreApplication::processEvents();
    const auto* grid = book.grid();
    // The measurements need row 1 at the top of the viewport and column F visible.
    ASSERT_EQ(grid->rowViewportPosition(0), 0);
    ASSERT_GT(grid->viewport()->width(), grid->columnViewportPosition(5));
    // Scans row 1 of a screen grab, skipping 2 pixels at the top and bottom to miss grid lines,
    // left of column untilColumn. It returns the midpoint of all dark pixels (gray below 128), or
    // -1 if there are none.
    const auto inkMiddle = [grid](int untilColumn) {
        const QImage shot = grid->viewport()->grab().toImage();
        const int top = grid->rowViewportPosition(0);
        const int right = grid->columnViewportPosition(untilColumn);
        int minX = right, maxX = -1;
        for (int y = top + 2; y < top + grid->rowHeight(0) - 2; ++y)
            for (int x = 0; x < right; ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        return maxX < 0 ? -1.0 : (minX + maxX) / 2.0;
    };
    // Returns the midpoint from the left edge of column first to the right edge of column last,
    // using 0-based grid columns.
    const auto middleOf = [grid](int first, int last) {
        return (grid->columnViewportPosition(first) + grid->columnViewportPosition(last) + grid->columnWidth(last)) / 2.0;
    };
    EXPECT_NEAR(inkMiddle(5), middleOf(0, 4), 6);
    // "x" in C1 ends the run at B, so the heading re-centres over A:B. Scanning stops at C's left
    // edge, which keeps the "x" itself out of the measurement.
    s.setText(1, 3, QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_NEAR(inkMiddle(2), middleOf(0, 1), 6);
}

TEST_F(BookPrintTest, ATextRunningIntoItsNeighbourIsDrawnOnceInItsOwnCell)
{
    // "Batch report" is wider than column A and runs on into the empty B1. Inside A1 it must be
    // as dark as when it fits its column: drawn twice, its edges come out darker.
    book.set_Selection(QStringLiteral("H5"));
    book.resize(900, 500);
    book.show();
    QCoreApplication::processEvents();
    const auto* grid = book.grid();
    // The width of A is captured once, so both shots sum the same pixel area even after the column
    // grows.
    const int width = grid->columnWidth(0);
    const auto inkOfA1 = [&] {
        const QImage shot = grid->viewport()->grab().toImage();
        const int top = grid->rowViewportPosition(0);
        qint64 ink = 0;
        for (int y = top + 2; y < top + grid->rowHeight(0) - 2; ++y)
            for (int x = 0; x < width - 2; ++x)
                ink += 255 - qGray(shot.pixel(x, y));
        return ink;
    };
    const qint64 running = inkOfA1();
    // Column 1 of the sheet is grid column 0, that is A. Widening it to 30 lets the heading fit,
    // which the ASSERT confirms; A1's ink should then match the run-on case within 3 percent.
    book.book().sheet(0)->setColumnWidth(1, 30);
    QCoreApplication::processEvents();
    ASSERT_GT(grid->columnWidth(0), width);
    const qint64 fitting = inkOfA1();
    ASSERT_GT(fitting, 0);
    EXPECT_NEAR(double(running) / double(fitting), 1.0, 0.03);
}

} // namespace

namespace {

// Print titles repeat at the top of every page; frozen panes print once where their rows stand.
TEST_F(BookPrintTest, PrintTitlesRepeatOnEveryPageAndFrozenRowsPrintOnce)
{
    book.show();
    book.set_FixedRows(1);
    book.set_FixedCols(1);
    Sheet& s = *book.book().sheet(0);
    // B1 gets its own text so that the title row has content besides the heading.
    s.setText(1, 2, QStringLiteral("Gloss GU"));
    book.set_Selection(QStringLiteral("A1:B1"));
    // Row 1 becomes the print title and is repeated on every page. The heading must still appear
    // only once per page, page 1 included, so the title is not printed a second time as an
    // ordinary row.
    book.SetPrintTitlesFromSelection();
    const int pages = book.PrintPageCount();
    // At least three pages are needed so that repetition is checked well beyond the first page.
    ASSERT_GE(pages, 3);
    ASSERT_TRUE(book.PrintTo(*book.printer()));
    const QStringList pageTexts = pdfText().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pageTexts.size(), pages);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("Gloss GU")));
        EXPECT_EQ(pageTexts[p].count(QStringLiteral("Batch report")), 1);
    }
    EXPECT_TRUE(pageTexts.last().contains(QStringLiteral("Sample 149")));

    // Without titles the heading is printed once, on the first page only.
    s.setPrintTitles(0, 0, 0, 0);
    ASSERT_TRUE(book.PrintTo(*book.printer()));
    const QStringList plain = pdfText().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_TRUE(plain.first().contains(QStringLiteral("Gloss GU")));
    EXPECT_FALSE(plain[1].contains(QStringLiteral("Gloss GU")));
}

} // namespace
