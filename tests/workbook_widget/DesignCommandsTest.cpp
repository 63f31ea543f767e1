// The control's designer commands driven through its facade and its dialogs on the offscreen
// platform: each change made, saved to a real .vts file, opened again and still there; bad
// input refused with a message and the workbook unchanged.
#include "TestSupport.h"
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxCommandDialogs.h"
#include "workbook/widget/GxFormatCellsDialog.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/GxSheetModel.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vela::workbook;

namespace {

// Fixture with one shown control, waited on until exposed so that mouse clicks reach it. reopened
// holds the second control built by saveAndReopen.
class DesignCommandsTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        book = std::make_unique<TGxBookProxy>();
        book->resize(800, 500);
        book->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(book.get()));
    }
    void TearDown() override
    {
        // The controls are destroyed before the dialog log is checked. The streamed message is
        // only evaluated when the check fails, so first() is never called on an empty list.
        book.reset();
        reopened.reset();
        EXPECT_TRUE(dialogs().unexpected().isEmpty()) << dialogs().unexpected().first().text.toStdString();
        DialogsFixture::TearDown();
    }
    // book->Sheet() is the 1-based active sheet, while sheet() takes a 0-based index.
    Sheet& sheet() const { return *book->book().sheet(book->Sheet() - 1); }
    // Saves the control's workbook and opens it in a second control.
    TGxBookProxy& saveAndReopen()
    {
        const QString path = tempPath(QStringLiteral("design.vts"));
        book->SaveWindowInfo();
        // Write and Read report through EXPECT with the control's LastError streamed, so a failed
        // round trip names its reason.
        EXPECT_TRUE(book->Write(path, TGxBookProxy::kFileTypeVts)) << book->LastError().toStdString();
        reopened = std::make_unique<TGxBookProxy>();
        int type = 0;
        EXPECT_TRUE(reopened->Read(path, type)) << reopened->LastError().toStdString();
        return *reopened;
    }
    // Runs fn on the modal dialog of type D once it is shown.
    template <typename D>
    void onDialog(std::function<void(D&)> fn)
    {
        // The zero-delay timer fires once an event loop runs, which happens inside the modal
        // dialog that the next command opens. onDialog must therefore be called before that
        // command. An ASSERT failure in here only leaves the lambda.
        QTimer::singleShot(0, [this, fn] {
            auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr) << "the expected dialog did not open";
            ++m_dialogsSeen;
            fn(*dlg);
        });
    }

    std::unique_ptr<TGxBookProxy> book;
    std::unique_ptr<TGxBookProxy> reopened;
    int m_dialogsSeen = 0;
};

TEST_F(DesignCommandsTest, FontAlignmentAndNumberFormatOfTheSelectionSurviveAFile)
{
    book->set_NumberRC(2, 2, 1234.5678);
    book->set_Selection(QStringLiteral("B2:C3"));
    EXPECT_TRUE(book->set_FontName(QStringLiteral("Courier New")));
    EXPECT_TRUE(book->set_FontSize(240));
    EXPECT_TRUE(book->set_FontColor(qRgb(0x80, 0, 0)));
    EXPECT_TRUE(book->set_FontCharSet(161));
    EXPECT_TRUE(book->set_FontBold(true));
    EXPECT_TRUE(book->set_FontItalic(true));
    EXPECT_TRUE(book->set_FontUnderline(true));
    // set_NumberFormat("#,##0.0") turns 1234.5678 into "1,234.6": a thousands separator and
    // rounding to one decimal.
    EXPECT_TRUE(book->set_HAlign(3));
    EXPECT_TRUE(book->set_NumberFormat(QStringLiteral("#,##0.0")));
    EXPECT_EQ(book->TextRC(2, 2), QStringLiteral("1,234.6"));

    // Refused input: a clear reason, nothing changed.
    EXPECT_FALSE(book->set_NumberFormat(QStringLiteral("0.0 kg")));
    EXPECT_EQ(book->LastErrorCode(), TGxBookProxy::kErrBadInput);
    EXPECT_FALSE(book->LastError().isEmpty());
    EXPECT_FALSE(book->set_FontSize(0));
    EXPECT_FALSE(book->set_HAlign(9));
    EXPECT_EQ(book->NumberFormat(), QStringLiteral("#,##0.0"));

    TGxBookProxy& back = saveAndReopen();
    back.set_Selection(QStringLiteral("C3"));
    EXPECT_EQ(back.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(back.FontSize(), 240);
    // The mask drops QRgb's alpha byte so that only red, green and blue are compared.
    EXPECT_EQ(back.FontColor() & 0xFFFFFF, QRgb(0x800000));
    EXPECT_EQ(back.FontCharSet(), 161);
    EXPECT_TRUE(back.FontBold() && back.FontItalic() && back.FontUnderline());
    EXPECT_EQ(back.HAlign(), 3);
    EXPECT_EQ(back.NumberFormat(), QStringLiteral("#,##0.0"));
    // D4 lies outside B2:C3, so it shows the defaults: not bold, alignment 1.
    back.set_Selection(QStringLiteral("D4"));  // outside the selection: untouched
    EXPECT_FALSE(back.FontBold());
    EXPECT_EQ(back.HAlign(), 1);
}

TEST_F(DesignCommandsTest, TheNumberFormatCatalogueIsWalkedByCategoryToItsEnd)
{
    QString code;
    int category = -1, last = -1, count = 0;
    // The walk must give categories that never decrease, each matching NumberFormat::category, and
    // must cover the whole catalogue, ending at category 8. Next stays false at the end, and First
    // restarts at category 0.
    for (bool more = book->GetFirstNumberFormat(code, category); more; more = book->GetNextNumberFormat(code, category)) {
        EXPECT_GE(category, last) << code.toStdString();
        EXPECT_EQ(category, vela::workbook::NumberFormat::category(code));
        last = category;
        ++count;
    }
    EXPECT_EQ(count, vela::workbook::NumberFormat::catalogue().size());
    EXPECT_EQ(last, 8);
    EXPECT_FALSE(book->GetNextNumberFormat(code, category));  // stays at the end
    ASSERT_TRUE(book->GetFirstNumberFormat(code, category));   // and starts again
    EXPECT_EQ(category, 0);
}

TEST_F(DesignCommandsTest, FormatCellsDialogAppliesOnlyWhatChangedToTheWholeSelection)
{
    book->set_Selection(QStringLiteral("A1"));
    book->set_FontItalic(true);  // A1 italic, B2 not: the dialog must not copy A1's italic
    book->set_Selection(QStringLiteral("A1:B2"));
    // The dialog changes format, bold, bottom border, alignment and locking for A1:B2. The italic
    // it never touches must keep each cell's own value.
    onDialog<GxFormatCellsDialog>([](GxFormatCellsDialog& d) {
        d.edFormatCode->setText(QStringLiteral("0.000"));
        d.cbBold->setChecked(true);
        d.cbBorderBottom->setCurrentIndex(int(BorderLine::Thick));
        d.cbHAlign->setCurrentIndex(3);  // right
        d.cbLocked->setChecked(false);
        d.accept();
    });
    ASSERT_TRUE(book->FormatCellsDlg());
    for (const auto& [r, c] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        SCOPED_TRACE(cellName({r, c}).toStdString());
        const Style& s = sheet().style(r, c);
        EXPECT_EQ(s.numberFormat, QStringLiteral("0.000"));
        EXPECT_TRUE(s.bold);
        EXPECT_EQ(s.bottom.line, BorderLine::Thick);
        EXPECT_EQ(s.hAlign, vela::workbook::HAlign::Right);
        EXPECT_FALSE(s.locked);
        EXPECT_EQ(s.italic, r == 1 && c == 1);
    }
    // C3 lies outside the selection and must stay unchanged.
    EXPECT_FALSE(sheet().style(3, 3).bold);
    TGxBookProxy& back = saveAndReopen();
    EXPECT_EQ(back.book().sheet(0)->style(2, 2).bottom.line, BorderLine::Thick);
    // After the file round trip, B2's whole style must compare equal, not just the border.
    EXPECT_EQ(back.book().sheet(0)->style(2, 2), sheet().style(2, 2));
}

TEST_F(DesignCommandsTest, FormatCellsDialogRefusesACodeThatDoesNotParseAndChangesNothing)
{
    book->set_Selection(QStringLiteral("B2"));
    const Style before = sheet().style(2, 2);
    // Exactly one message, mentioning "quoted", is expected from the refused code.
    dialogs().expectMessage(QStringLiteral("quoted"));
    onDialog<GxFormatCellsDialog>([](GxFormatCellsDialog& d) {
        d.edFormatCode->setText(QStringLiteral("0.0 kg"));
        d.cbBold->setChecked(true);
        // After the refusal the dialog is still open, and rejecting it makes FormatCellsDlg return
        // false with kErrCancelled. The bold box was ticked too, but nothing applies.
        d.accept();  // refused: the dialog stays open with the reason
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_FALSE(book->FormatCellsDlg());
    EXPECT_EQ(book->LastErrorCode(), TGxBookProxy::kErrCancelled);
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(sheet().style(2, 2), before);
}

TEST_F(DesignCommandsTest, FormatPainterGivesTheCopiedFormatsToTheNextSelection)
{
    book->set_Selection(QStringLiteral("A1"));
    book->set_FontBold(true);
    book->set_NumberFormat(QStringLiteral("0.00%"));
    book->set_FormatPaintMode(true);
    EXPECT_TRUE(book->FormatPaintMode());
    // The operator clicks C3: it takes A1's formats and the painter ends.
    const QRect cell = book->grid()->visualRect(book->model()->index(2, 2));
    QTest::mouseClick(book->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(book->FormatPaintMode());
    EXPECT_TRUE(sheet().style(3, 3).bold);
    EXPECT_EQ(sheet().style(3, 3).numberFormat, QStringLiteral("0.00%"));
    EXPECT_FALSE(sheet().style(4, 4).bold);
}

TEST_F(DesignCommandsTest, HiddenRowsColumnsSizesAndDefaultsSurviveAFile)
{
    book->set_Selection(QStringLiteral("B2:B3,E1"));
    book->SetSelectionRowsHidden(true);
    book->SetSelectionColsHidden(true);
    // Grid rows and columns are 0-based: grid rows 1 and 2 are sheet rows 2 and 3, and grid column
    // 4 is E.
    EXPECT_TRUE(book->grid()->isRowHidden(1) && book->grid()->isRowHidden(2));
    EXPECT_TRUE(book->grid()->isColumnHidden(4));
    book->set_Selection(QStringLiteral("B2:C2"));
    // The queued answers are used in call order: width 30 for B:C, default row height 20, default
    // column width 11, and a cancelled row-height dialog that reports kErrCancelled.
    onDialog<GxValueDialog>([](GxValueDialog& d) {
        d.seValue->setValue(30);
        d.accept();
    });
    ASSERT_TRUE(book->ColWidthDlg());
    onDialog<GxValueDialog>([](GxValueDialog& d) {
        d.seValue->setValue(20);
        d.accept();
    });
    ASSERT_TRUE(book->DefRowHeightDlg());
    onDialog<GxValueDialog>([](GxValueDialog& d) {
        d.seValue->setValue(11);
        d.accept();
    });
    ASSERT_TRUE(book->DefColWidthDlg());
    onDialog<GxValueDialog>([](GxValueDialog& d) { d.reject(); });
    EXPECT_FALSE(book->RowHeightDlg());
    EXPECT_EQ(book->LastErrorCode(), TGxBookProxy::kErrCancelled);

    TGxBookProxy& back = saveAndReopen();
    Sheet& s = *back.book().sheet(0);
    EXPECT_TRUE(s.isRowHidden(2) && s.isRowHidden(3) && !s.isRowHidden(4));
    EXPECT_TRUE(s.isColumnHidden(5));
    EXPECT_EQ(s.columnWidth(3), 30);
    EXPECT_EQ(s.columnWidth(9), 11);  // no width of its own: the default
    EXPECT_EQ(s.rowHeight(9), 20);
    back.SetRowHidden(2, 3, false);
    back.SetColHidden(5, 5, false);
    // s is the reopened control's sheet, so the unhide calls on back are visible through s at
    // once.
    EXPECT_FALSE(s.isRowHidden(2) || s.isColumnHidden(5));
}

TEST_F(DesignCommandsTest, SortDialogSortsByTwoKeysAndRefusesProtectedCells)
{
    const char* names[] = {"Name", "pear", "apple", "pear", "fig"};
    const double values[] = {0, 2, 7, 9, 1};
    for (int r = 1; r <= 5; ++r) {
        book->set_TextRC(r, 1, QString::fromLatin1(names[r - 1]));
        if (r > 1)
            book->set_NumberRC(r, 2, values[r - 1]);
    }
    book->set_Selection(QStringLiteral("A1:B5"));
    // The header row stays put. The first key sorts column A ascending; the second key (index 2 of
    // "(none), A, B") sorts B with order index 1. This gives apple7, fig1, pear9, pear2, so the
    // two pears are in descending order of B.
    onDialog<GxSortDialog>([](GxSortDialog& d) {
        d.cbHeader->setChecked(true);
        d.cbKey[0]->setCurrentIndex(0);  // column A
        d.cbKey[1]->setCurrentIndex(2);  // (none), A, B -> column B
        d.cbOrder[1]->setCurrentIndex(1);
        d.accept();
    });
    ASSERT_TRUE(book->SortDlg());
    QStringList order;
    for (int r = 1; r <= 5; ++r)
        order << book->TextRC(r, 1) + book->TextRC(r, 2);
    EXPECT_EQ(order, (QStringList{"Name", "apple7", "fig1", "pear9", "pear2"}));

    TGxBookProxy& back = saveAndReopen();
    EXPECT_EQ(back.TextRC(4, 1) + back.TextRC(4, 2), QStringLiteral("pear9"));

    // With protection on, the sort is refused with a "protected" message and kErrBadInput, and row
    // 2 still holds "apple".
    book->set_EnableProtection(true);
    dialogs().expectMessage(QStringLiteral("protected"));
    onDialog<GxSortDialog>([](GxSortDialog& d) {
        d.cbOrder[0]->setCurrentIndex(1);
        d.accept();
    });
    EXPECT_FALSE(book->SortDlg());
    EXPECT_EQ(book->LastErrorCode(), TGxBookProxy::kErrBadInput);
    EXPECT_EQ(book->TextRC(2, 1), QStringLiteral("apple"));
}

TEST_F(DesignCommandsTest, DefinedNamesWorkInFormulasAndClashingNamesAreRefused)
{
    book->set_NumberRC(1, 1, 5);
    book->set_NumberRC(2, 1, 7);
    book->set_Selection(QStringLiteral("A1:A2"));
    dialogs().expectMessage(QStringLiteral("cell reference"));
    // "AB12" is refused because it reads as a cell reference, so the list stays empty. "Readings"
    // is then added for A1:A2.
    onDialog<GxNameDialog>([](GxNameDialog& d) {
        d.edName->setText(QStringLiteral("AB12"));
        d.btAdd->click();  // refused with a message
        EXPECT_EQ(d.lbNames->count(), 0);
        d.edName->setText(QStringLiteral("Readings"));
        d.btAdd->click();
        EXPECT_EQ(d.lbNames->count(), 1);
        d.accept();
    });
    ASSERT_TRUE(book->DefinedNameDlg());
    EXPECT_FALSE(book->book().names().find(QStringLiteral("AB12")).has_value());
    book->set_Selection(QStringLiteral("C1"));
    // SUM(Readings) = 5 + 7 = 12. After reopening, A2 = 10 gives 15, and the lowercase "readings"
    // still resolves, so MAX(5, 10) * 2 = 20.
    book->set_Formula(QStringLiteral("=SUM(Readings)"));
    EXPECT_EQ(book->NumberRC(1, 3), 12);

    TGxBookProxy& back = saveAndReopen();
    back.set_NumberRC(2, 1, 10);
    EXPECT_EQ(back.NumberRC(1, 3), 15);
    back.set_Selection(QStringLiteral("D1"));
    back.set_Formula(QStringLiteral("=MAX(readings)*2"));
    EXPECT_EQ(back.NumberRC(1, 4), 20);
    onDialog<GxGotoDialog>([](GxGotoDialog& d) {
        // Row 0 is the only defined name, Readings, so Goto selects A1:A2.
        d.lbNames->setCurrentRow(0);
        d.accept();
    });
    ASSERT_TRUE(back.GotoDlg());
    EXPECT_EQ(back.Selection(), QStringLiteral("$A$1:$A$2"));
    EXPECT_FALSE(back.Goto(QStringLiteral("Nowhere!")));
}

TEST_F(DesignCommandsTest, EditingCommandsFillInsertDeleteReplaceAndSheets)
{
    book->set_NumberRC(1, 1, 3);
    book->set_TextRC(1, 2, QStringLiteral("lot 7"));
    book->set_Selection(QStringLiteral("A1:A3"));
    // Copy-down fills A2:A3 from A1, and copy-right fills C1:D1 from B1.
    book->EditCopyDown();
    EXPECT_EQ(book->NumberRC(3, 1), 3);
    book->set_Selection(QStringLiteral("B1:D1"));
    book->EditCopyRight();
    EXPECT_EQ(book->TextRC(1, 4), QStringLiteral("lot 7"));

    book->set_Selection(QStringLiteral("A2"));
    onDialog<GxChoiceDialog>([](GxChoiceDialog& d) {
        // Inserting a whole row at 2 pushes the old A2 and A3, both holding 3, down to rows 3 and
        // 4.
        d.button(0, 2)->setChecked(true);  // entire row
        d.accept();
    });
    ASSERT_TRUE(book->InsertDlg());
    EXPECT_EQ(book->TextRC(2, 1), QString());
    EXPECT_EQ(book->NumberRC(3, 1), 3);
    book->set_Selection(QStringLiteral("A1:D1"));
    // Neither call removes cell contents: code 0 touches only drawing objects, and code 2 clears
    // formats only.
    book->EditClear(0);  // the code for drawing objects: the cells stay
    EXPECT_EQ(book->TextRC(1, 4), QStringLiteral("lot 7"));
    book->EditClear(2);  // formats only
    EXPECT_EQ(book->TextRC(1, 4), QStringLiteral("lot 7"));
    book->set_Selection(QStringLiteral("A2"));
    // Code 3 removes the empty row 2, so the 3 below moves up into A2. Code 9 is refused.
    ASSERT_TRUE(book->EditDelete(3));
    EXPECT_EQ(book->NumberRC(2, 1), 3);
    EXPECT_FALSE(book->EditDelete(9));

    // Replace-all turns each "lot 7" into "batch 7". ReplaceDlg still returns true although the
    // dialog closes by reject.
    onDialog<GxReplaceDialog>([](GxReplaceDialog& d) {
        d.edFind->setText(QStringLiteral("lot"));
        d.edReplace->setText(QStringLiteral("batch"));
        d.btReplaceAll->click();
        d.reject();
    });
    EXPECT_TRUE(book->ReplaceDlg());
    EXPECT_EQ(book->TextRC(1, 3), QStringLiteral("batch 7"));

    // The new sheet is inserted before the active one and becomes sheet 1, so C1 reads empty.
    // Deleting it brings the original sheet back, and deleting the last remaining sheet fails.
    ASSERT_TRUE(book->EditInsertSheets());
    EXPECT_EQ(book->NumSheets(), 2);
    EXPECT_EQ(book->Sheet(), 1);  // the new sheet before the one that was active
    EXPECT_EQ(book->TextRC(1, 3), QString());
    ASSERT_TRUE(book->EditDeleteSheets());
    EXPECT_FALSE(book->EditDeleteSheets());  // the last sheet stays
    EXPECT_EQ(book->TextRC(1, 3), QStringLiteral("batch 7"));

    book->set_Selection(QStringLiteral("A1"));
    book->EditCopy();
    EXPECT_TRUE(book->CanEditPaste());
    EXPECT_TRUE(book->CanEditPasteSpecial());
    book->set_Selection(QStringLiteral("F1"));
    // Paste special with the values option puts A1's 3 into F1.
    onDialog<GxChoiceDialog>([](GxChoiceDialog& d) {
        d.button(0, 2)->setChecked(true);  // values
        d.accept();
    });
    ASSERT_TRUE(book->PasteSpecialDlg());
    EXPECT_EQ(book->NumberRC(1, 6), 3);

    TGxBookProxy& back = saveAndReopen();
    EXPECT_EQ(back.TextRC(1, 3), QStringLiteral("batch 7"));
    EXPECT_EQ(back.NumberRC(1, 6), 3);
}

TEST_F(DesignCommandsTest, SheetPropertiesDefaultFontOptionsAndPrintSettingsSurviveAFile)
{
    // Renames the sheet, hides gridlines and column headings, and sets protection; all of this is
    // read back after the file round trip.
    onDialog<GxSheetDialog>([](GxSheetDialog& d) {
        d.edSheetName->setText(QStringLiteral("Limits"));
        d.cbGridLines->setChecked(false);
        d.cbColHeadings->setChecked(false);
        d.cbProtected->setChecked(true);
        d.accept();
    });
    ASSERT_TRUE(book->FormatSheetDlg());
    onDialog<GxDefaultFontDialog>([](GxDefaultFontDialog& d) {
        d.cbFontName->setEditText(QStringLiteral("Times New Roman"));
        d.seFontSize->setValue(12);
        d.accept();
    });
    ASSERT_TRUE(book->FormatDefaultFontDlg());
    onDialog<GxOptionsDialog>([](GxOptionsDialog& d) {
        d.cbAutoRecalc->setChecked(false);
        d.cbEditBar->setChecked(false);
        d.cbVScrollBar->setCurrentIndex(1);
        d.accept();
    });
    ASSERT_TRUE(book->OptionsDlg(0x80000400));
    EXPECT_FALSE(book->ShowEditBar());
    book->set_ShowTabs(false);
    book->set_ShowHScrollBar(0);
    book->set_ShowEditBarCellRef(false);
    book->set_ShowSelections(2);
    book->set_EnableProtection(false);
    book->set_Selection(QStringLiteral("B3:C4"));
    // Print area B3:C4, title row 1 taken from A1:C1, and a break at D20, which is stored as row
    // break 20 and column break 4.
    book->SetPrintAreaFromSelection();
    book->set_Selection(QStringLiteral("A1:C1"));
    book->SetPrintTitlesFromSelection();
    book->set_Selection(QStringLiteral("D20"));
    book->AddPageBreak();

    TGxBookProxy& back = saveAndReopen();
    EXPECT_EQ(back.SheetName(1), QStringLiteral("Limits"));
    EXPECT_FALSE(back.ShowGridLines());
    EXPECT_FALSE(back.ShowColHeading());
    EXPECT_TRUE(back.ShowRowHeading());
    // isVisibleTo(&back) tests the header against the control itself, so it works although the
    // reopened control is never shown.
    EXPECT_FALSE(back.grid()->horizontalHeader()->isVisibleTo(&back));
    EXPECT_EQ(back.book().defaultStyle().fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(back.book().defaultStyle().fontSize, 12);
    EXPECT_FALSE(back.book().autoRecalc());
    EXPECT_FALSE(back.ShowEditBar());
    EXPECT_FALSE(back.ShowEditBarCellRef());
    EXPECT_FALSE(back.ShowTabs());
    EXPECT_EQ(back.ShowHScrollBar(), 0);
    EXPECT_EQ(back.ShowVScrollBar(), 1);
    EXPECT_EQ(back.ShowSelections(), 2);
    EXPECT_EQ(back.PrintArea(), QStringLiteral("$B$3:$C$4"));
    const PrintSetup& p = back.book().sheet(0)->printSetup();
    EXPECT_EQ(p.titleRow1, 1);
    EXPECT_EQ(p.titleRow2, 1);
    EXPECT_EQ(p.rowBreaks, QList<int>{20});
    EXPECT_EQ(p.colBreaks, QList<int>{4});
}

TEST_F(DesignCommandsTest, FrozenPanesStayPutWhileTheRestScrollsAndSurviveAFile)
{
    // 300 rows give room to scroll to row 100.
    for (int r = 1; r <= 300; ++r)
        book->set_NumberRC(r, 1, r);
    // Freeze at C3 as the designer does: two rows and two columns from the top-left cell.
    book->set_FixedRow(book->TopRow());
    book->set_FixedCol(book->LeftCol());
    book->set_FixedRows(2);
    book->set_FixedCols(2);
    QApplication::processEvents();
    // The frozen panes are child table views found by their object names.
    auto* top = book->grid()->findChild<QTableView*>(QStringLiteral("frozenTop"));
    auto* left = book->grid()->findChild<QTableView*>(QStringLiteral("frozenLeft"));
    ASSERT_TRUE(top && left);
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(left->isVisible());
    const QRect topBefore = top->geometry();
    book->set_TopRow(100);
    book->set_LeftCol(10);
    QApplication::processEvents();
    // Scrolling may land a row or column off the requested one, hence the ranges.
    EXPECT_GE(book->TopRow(), 99);
    EXPECT_LE(book->TopRow(), 101);
    EXPECT_GE(book->LeftCol(), 9);
    // The grid moved; the frozen rows did not.
    EXPECT_GT(book->grid()->rowAt(top->height()), 90);
    EXPECT_EQ(top->geometry(), topBefore);
    // The frozen panes still show the first row and the first column.
    EXPECT_EQ(top->rowAt(top->horizontalHeader()->height() > 0 ? 1 : 1), 0);
    EXPECT_EQ(left->columnAt(1), 0);
    // The left pane scrolls with the grid's rows.
    EXPECT_EQ(left->verticalHeader()->offset(), book->grid()->verticalHeader()->offset());

    TGxBookProxy& back = saveAndReopen();
    EXPECT_EQ(back.FixedRows(), 2);
    EXPECT_EQ(back.FixedCols(), 2);
    EXPECT_EQ(back.FixedRow(), 1);
    EXPECT_EQ(back.FixedCol(), 1);

    // Setting both counts to 0 unfreezes the grid, which hides the top pane.
    book->set_FixedRows(0);
    book->set_FixedCols(0);
    QApplication::processEvents();
    EXPECT_FALSE(top->isVisible());
}

} // namespace
