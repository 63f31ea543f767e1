// Engine pieces under the designer commands: defined names in formulas, the check of typed
// number formats, the format catalogue and sorting by several keys.
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <gtest/gtest.h>

using namespace vela::workbook;

namespace {

TEST(DefinedNamesEngine, NamesResolveInFormulasOfEverySheet)
{
    Workbook wb;
    Sheet* s = wb.sheet(0);
    Sheet* other = wb.addSheet(QStringLiteral("Other"));
    for (int r = 1; r <= 4; ++r)
        s->setNumber(r, 2, r * 10);                                  // B1:B4 10..40
    // defineName answers an empty string when the name is taken and a reason otherwise, so an
    // empty result is the success check.
    ASSERT_EQ(wb.defineName(QStringLiteral("Limits"), 0, Range(1, 2, 4, 2)), QString());
    ASSERT_EQ(wb.defineName(QStringLiteral("Top"), 0, Range(1, 2, 1, 2)), QString());
    // The lower-case "limits" still finds "Limits", so names match regardless of case; the sum is
    // 10+20+30+40 = 100, plus Top's 10, giving 110.
    s->setFormula(1, 1, QStringLiteral("=SUM(limits)+Top"));
    // The name carries its own sheet index 0, so a formula on another sheet reads Sheet1's range
    // rather than the same cells of its own sheet.
    other->setFormula(1, 1, QStringLiteral("=MAX(Limits)"));
    EXPECT_EQ(s->value(1, 1).asNumber(), 110);
    EXPECT_EQ(other->value(1, 1).asNumber(), 40);                   // reads Sheet1, not its own
    // Raising B4 from 40 to 100 must reach the formula through the name, so MAX on the other sheet
    // recalculates to 100.
    s->setNumber(4, 2, 100);                                        // follows the cells
    EXPECT_EQ(other->value(1, 1).asNumber(), 100);
    // A name that was never defined gives an error value, not zero.
    s->setFormula(2, 1, QStringLiteral("=Nowhere*2"));
    EXPECT_TRUE(s->value(2, 1).isError());
}

TEST(DefinedNamesEngine, NamesThatReadAsReferencesOrValuesAreRefused)
{
    struct Case { const char* name; bool ok; };
    // Refused cases cover texts that parse as an A1 or R1C1 reference, a boolean, a leading digit,
    // a space, or nothing. Three letters plus digits are refused even past the last column, yet
    // four letters ("ABCD1") or a letter after the digits ("A1B") are accepted.
    const Case cases[] = {
        {"A1", false}, {"AB12", false}, {"xfd1048576", false}, {"ZZZ9", false}, {"R1C1", false},
        {"r2c", false}, {"R", false}, {"C", false}, {"TRUE", false}, {"1st", false}, {"a b", false},
        {"", false}, {"Limits", true}, {"_x", true}, {"A1B", true}, {"Low.Limit", true}, {"ABCD1", true},
    };
    Workbook wb;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString why = wb.defineName(QString::fromLatin1(c.name), 0, Range(1, 1, 2, 2));
        EXPECT_EQ(why.isEmpty(), c.ok) << why.toStdString();
        // A refused name must leave no entry behind in the name table.
        EXPECT_EQ(wb.names().find(QString::fromLatin1(c.name)).has_value(), c.ok);
    }
    EXPECT_TRUE(wb.defineName(QStringLiteral("A1"), 0, Range(1, 1, 1, 1)).contains(QStringLiteral("cell reference")));
}

TEST(NumberFormatCheck, TypedCodesAreCheckedBeforeUse)
{
    struct Case { const char* code; bool ok; };
    // NumberFormat::check returns an empty string for a usable code. Refused codes include
    // unquoted text ("0.0 kg"), an open quote or bracket, an unknown colour, five sections, a
    // trailing backslash and an exponent without digits.
    const Case cases[] = {
        {"General", true}, {"0.00", true}, {"#,##0.00;[Red]-#,##0.00", true}, {"0.00E+00", true},
        {"d-mmm-yy", true}, {"h:mm AM/PM", true}, {"[h]:mm:ss", true}, {"\"kg\" 0.0", true},
        {"0.0\\k", true}, {"[>=100]0;0.0", true}, {"@", true}, {"[Color12]0", true},
        {"", false}, {"0.0 kg", false}, {"\"open", false}, {"[Purple]0", false}, {"[Red0", false},
        {"0]", false}, {"0;0;0;0;0", false}, {"0\\", false}, {"0.0E", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NumberFormat::check(QString::fromUtf8(c.code)).isEmpty(), c.ok);
    }
    // Every built-in code must pass the same check that typed codes go through.
    for (const QString& code : NumberFormat::builtInCodes()) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(NumberFormat::check(code), QString());
    }
}

TEST(NumberFormatCheck, CatalogueWalksCategoriesFirstToLast)
{
    const QStringList& codes = NumberFormat::catalogue();
    ASSERT_EQ(codes.size(), NumberFormat::builtInCodes().size());
    EXPECT_EQ(codes.front(), QStringLiteral("General"));
    QList<int> seen;
    // Requiring each neighbouring pair to be non-decreasing makes every category one unbroken run
    // in the catalogue.
    for (int i = 1; i < codes.size(); ++i)
        EXPECT_LE(NumberFormat::category(codes[i - 1]), NumberFormat::category(codes[i])) << codes[i].toStdString();
    for (const QString& c : codes)
        if (!seen.contains(NumberFormat::category(c)))
            seen << NumberFormat::category(c);
    // General, fixed, currency, date, time, percent, fraction, scientific and text all offered.
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

class SortEngine : public ::testing::Test {
protected:
    // The fixture has a header row, groups b, a, b, a and blank, and values 2, 5, 1, 3 and 9.
    // Column C holds a relative formula that reads B of its own row.
    void SetUp() override
    {
        s = wb.sheet(0);
        // A: group, B: value, C: formula on its own row
        const char* groups[] = {"Group", "b", "a", "b", "a", ""};
        const double values[] = {0, 2, 5, 1, 3, 9};
        for (int i = 0; i < 6; ++i) {
            // The last group is an empty string, so A6 stays blank rather than holding empty text.
            if (*groups[i])
                s->setText(i + 1, 1, QString::fromLatin1(groups[i]));
            if (i > 0)
                s->setNumber(i + 1, 2, values[i]);
            s->setFormula(i + 1, 3, QStringLiteral("=B%1*10").arg(i + 1));
        }
        // B1 is set to text after the loop, so C1's "=B1*10" shows #VALUE! and identifies the
        // header row after a sort.
        s->setText(1, 2, QStringLiteral("Value"));
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r <= 6; ++r)
            out << s->displayText(r, col);
        return out;
    }
    Workbook wb;
    Sheet* s = nullptr;
};

TEST_F(SortEngine, TwoKeysWithHeaderKeepTheHeaderAndMoveFormulasWithTheirRows)
{
    // The arguments are: column 1 ascending, then column 2 descending, sort by rows, and the first
    // row as a header. This gives a-rows 5 then 3, b-rows 2 then 1, and the blank group last.
    ASSERT_EQ(s->sort(Range(1, 1, 6, 3), {{1, true}, {2, false}}, false, true), QString());
    EXPECT_EQ(column(1), (QStringList{"Group", "a", "a", "b", "b", ""}));
    EXPECT_EQ(column(2), (QStringList{"Value", "5", "3", "2", "1", "9"}));
    // Each C value is ten times its own row's B, so the formulas were re-pointed to the rows they
    // moved with.
    EXPECT_EQ(column(3), (QStringList{"#VALUE!", "50", "30", "20", "10", "90"}));
}

TEST_F(SortEngine, SortingColumnsByARow)
{
    Workbook book;
    Sheet* t = book.sheet(0);
    const double row1[] = {3, 1, 2};
    for (int c = 1; c <= 3; ++c) {
        t->setNumber(1, c, row1[c - 1]);
        // u'x' + c - 1 gives x, y and z in columns 1 to 3.
        t->setText(2, c, QString(QChar(u'x' + c - 1)));
    }
    // Here the third argument is true, so row 1 is the key and whole columns move. The keys 3, 1,
    // 2 become 1, 2, 3, which carries row 2 from x y z to y z x.
    ASSERT_EQ(t->sort(Range(1, 1, 2, 3), {{1, true}}, true, false), QString());
    EXPECT_EQ(t->displayText(1, 1) + t->displayText(1, 2) + t->displayText(1, 3), QStringLiteral("123"));
    EXPECT_EQ(t->displayText(2, 1) + t->displayText(2, 2) + t->displayText(2, 3), QStringLiteral("yzx"));
}

TEST_F(SortEngine, LockedCellsOfAProtectedSheetOrABadKeyLeaveTheRangeAsItWas)
{
    const QStringList before = column(2);
    s->setProtected(true);
    EXPECT_TRUE(s->sort(Range(1, 1, 6, 3), {{2, true}}, false, true).contains(QStringLiteral("protected")));
    EXPECT_EQ(column(2), before);
    s->setProtected(false);
    // The key column 3 lies outside columns 1 to 2 of the range, so the sort is refused. An empty
    // key list on the next line is refused as well.
    EXPECT_FALSE(s->sort(Range(1, 1, 6, 2), {{3, true}}, false, true).isEmpty());
    EXPECT_FALSE(s->sort(Range(1, 1, 6, 2), {}, false, true).isEmpty());
    EXPECT_EQ(column(2), before);
}

} // namespace

namespace {

TEST(DesignStateFile, BordersNamesFrozenOriginAndWindowSettingsSurviveANativeFile)
{
    Workbook wb;
    Sheet* s = wb.sheet(0);
    wb.addSheet(QStringLiteral("Data"));
    Style plain;
    plain.bold = true;
    Style boxed = plain;  // the same fixed record, told apart only by the border section
    // Only the borders and charSet tell boxed apart from plain, so a reader that dropped that
    // section would make the two styles compare equal.
    boxed.top = {BorderLine::Thick, 0xFFFF0000};
    boxed.bottom = {BorderLine::Double, 0xFF0000FF};
    boxed.charSet = 161;
    s->setStyle(1, 1, plain);
    s->setStyle(2, 1, boxed);
    s->setNumber(1, 2, 4);
    s->setNumber(2, 2, 6);
    ASSERT_EQ(wb.defineName(QStringLiteral("Pair"), 0, Range(1, 2, 2, 2)), QString());
    wb.sheet(1)->setFormula(1, 1, QStringLiteral("=SUM(Pair)"));
    SheetView v = s->view();
    v.frozenRows = 2;
    v.fixedRow = 3;
    v.fixedCol = 2;
    v.defaultColWidth = 12;
    s->setView(v);
    WindowInfo w;
    w.editBar = false;
    w.hScrollBar = 0;
    w.vScrollBar = 1;
    w.colHeadings = false;
    wb.setWindowInfo(w);

    Workbook back;
    QString error;
    ASSERT_TRUE(WorkbookFile::fromVts(back, WorkbookFile::toVts(wb), &error)) << error.toStdString();
    EXPECT_EQ(back.sheet(0)->style(1, 1), plain);
    EXPECT_EQ(back.sheet(0)->style(2, 1), boxed);
    // The name is looked up in upper and in lower case, which shows that case-free matching
    // survives the read.
    ASSERT_TRUE(back.names().find(QStringLiteral("PAIR")).has_value());
    EXPECT_EQ(back.names().find(QStringLiteral("pair"))->range, Range(1, 2, 2, 2));
    back.sheet(0)->setNumber(2, 2, 10);
    // The formula recalculates after the read: 4 + 10 = 14.
    EXPECT_EQ(back.sheet(1)->value(1, 1).asNumber(), 14);
    back.sheet(1)->setFormula(2, 1, QStringLiteral("=Pair*0+MAX(Pair)"));  // usable after a read
    EXPECT_FALSE(back.sheet(1)->value(2, 1).isError());
    EXPECT_EQ(back.sheet(0)->view().fixedRow, 3);
    EXPECT_EQ(back.sheet(0)->view().fixedCol, 2);
    EXPECT_EQ(back.sheet(0)->view().frozenRows, 2);
    // Column 7 was never given its own width, so it takes the stored default of 12.
    EXPECT_EQ(back.sheet(0)->columnWidth(7), 12);
    EXPECT_EQ(back.windowInfo(), w);
}

} // namespace
