// Formulas typed or loaded one by one share one parsed Formula per shape, the speed-ups of
// loading (number texts, typed numbers) give exactly what they gave before, and a large book's
// body packed in pieces reads back whole.
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QTemporaryDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

using namespace vela::workbook;

namespace {

TEST(SharedShapes, OneShapeDownAColumnIsParsedOnce)
{
    Workbook wb;
    Sheet* s = wb.sheet(0);
    for (int r = 1; r <= 50; ++r) {
        s->setNumber(r, 1, r);
        s->setInput(r, 2, QStringLiteral("=IF(A%1>25,A%1*$A$1,\"\")").arg(r));
    }
    EXPECT_EQ(s->cell(1, 2)->formula.get(), s->cell(50, 2)->formula.get());
    EXPECT_EQ(s->formulaText(40, 2), QStringLiteral("=IF(A40>25,A40*$A$1,\"\")"));
    EXPECT_EQ(s->value(40, 2).asNumber(), 40);
    EXPECT_TRUE(s->value(10, 2).asText().isEmpty());
    // A different absolute reference is a different shape.
    s->setNumber(51, 1, 51);
    s->setInput(51, 2, QStringLiteral("=IF(A51>25,A51*$A$2,\"\")"));
    EXPECT_NE(s->cell(51, 2)->formula.get(), s->cell(50, 2)->formula.get());
    EXPECT_EQ(s->value(51, 2).asNumber(), 51 * 2);
}

TEST(SharedShapes, TextsThatOnlyLookAlikeKeepTheirOwnMeaning)
{
    Workbook wb;
    Sheet* s = wb.sheet(0);
    Sheet* data = wb.addSheet(QStringLiteral("Data"));
    data->setNumber(1, 1, 7);
    struct Case {
        int row, col;
        const char* text;
        const char* value; ///< as Value::toString shows it
    };
    // Each pair would share a key if names were read as cell references or whole columns as
    // offsets: the second of each must still mean what it says.
    const Case cases[] = {
        {5, 1, "=LOG10(100)", "#NAME?"},      // unknown functions keep their names
        {6, 2, "=LOH11(100)", "#NAME?"},      // one row and column on: a "cell word" as a name
        {1, 5, "=SUM(C:C)", "3"},
        {1, 6, "=SUM(C:C)", "3"},             // the same whole column from another column
        {2, 5, "=Data!A1*2", "14"},
        {3, 5, "=data!A1*2", "14"},
    };
    s->setNumber(1, 3, 1);
    s->setNumber(2, 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(s->setInput(c.row, c.col, QString::fromLatin1(c.text)).ok);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s->value(c.row, c.col).toString(), QString::fromLatin1(c.value));
        EXPECT_EQ(s->formulaText(c.row, c.col).toUpper(), QString::fromLatin1(c.text).toUpper());
    }
    // A sheet renamed away and another one given its name: the same text now reads the new one.
    ASSERT_TRUE(wb.renameSheet(1, QStringLiteral("Old")));
    Sheet* fresh = wb.addSheet(QStringLiteral("Data"));
    fresh->setNumber(1, 1, 100);
    s->setInput(4, 5, QStringLiteral("=Data!A1*2"));
    EXPECT_EQ(s->value(4, 5).asNumber(), 200);
    EXPECT_EQ(s->value(2, 5).asNumber(), 14);
    EXPECT_EQ(s->formulaText(2, 5), QStringLiteral("=Old!A1*2"));
}

TEST(SharedShapes, ADefinedNameMeansItsOwnWorkbooksRange)
{
    // The same text in two workbooks, one of which names a range "Limit", and in the first once
    // the name moves: each formula reads the range its own workbook names when it is entered.
    Workbook named, plain;
    named.sheet(0)->setNumber(2, 2, 21);
    named.sheet(0)->setNumber(3, 3, 50);
    ASSERT_TRUE(named.defineName(QStringLiteral("Limit"), 0, Range(2, 2, 2, 2)).isEmpty());
    named.sheet(0)->setInput(1, 1, QStringLiteral("=Limit*2"));
    plain.sheet(0)->setInput(1, 1, QStringLiteral("=Limit*2"));
    EXPECT_EQ(named.sheet(0)->value(1, 1).asNumber(), 42);
    EXPECT_EQ(plain.sheet(0)->value(1, 1).toString(), QStringLiteral("#NAME?"));
    ASSERT_TRUE(named.defineName(QStringLiteral("Limit"), 0, Range(3, 3, 3, 3)).isEmpty());
    named.sheet(0)->setInput(1, 2, QStringLiteral("=Limit*2"));
    EXPECT_EQ(named.sheet(0)->value(1, 2).asNumber(), 100);
    plain.sheet(0)->setInput(2, 1, QStringLiteral("=Limit*2"));
    EXPECT_EQ(plain.sheet(0)->value(2, 1).toString(), QStringLiteral("#NAME?"));
}

TEST(SharedShapes, RefusedShapesReportTheirOwnNameAndPosition)
{
    Workbook wb;
    Sheet* s = wb.sheet(0);
    struct Case {
        int row;
        const char* text;
        const char* error;
        int position;
    };
    const Case cases[] = {
        {1, "=Nowhere!A1", "unknown sheet 'Nowhere'", 0},
        {2, "=Nowhere!A2", "unknown sheet 'Nowhere'", 0},
        {3, "=Elsewhere!A3", "unknown sheet 'Elsewhere'", 0},
        {9, "=A9+(", "operand expected at the end", 4},
        {10, "=A10+(", "operand expected at the end", 5},
        {100, "=A100+(", "operand expected at the end", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const InputResult r = s->setInput(c.row, 2, QString::fromLatin1(c.text));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString::fromLatin1(c.error));
        EXPECT_EQ(r.position, c.position);
        EXPECT_EQ(s->value(c.row, 2).errorCode(), ErrorCode::Name);
        EXPECT_EQ(s->formulaText(c.row, 2), QString::fromLatin1(c.text));
    }
}

TEST(SharedShapes, CsvColumnOfFormulasSharesOneFormula)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.csv"));
    QByteArray csv;
    for (int r = 1; r <= 300; ++r)
        csv += QByteArray::number(r) + ",No,\"=IF(B" + QByteArray::number(r) + "=\"\"No\"\",A" + QByteArray::number(r)
            + ",\"\"\"\")\"\r\n";
    csv += "=SUM(C1:C300),\"a, \"\"quoted\"\"\nfield\"";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csv);
    f.close();
    Workbook wb;
    ASSERT_EQ(WorkbookFile::read(wb, path), FileType::Csv);
    const Sheet* s = wb.sheet(0);
    EXPECT_EQ(s->cell(1, 3)->formula.get(), s->cell(300, 3)->formula.get());
    EXPECT_EQ(s->value(301, 1).asNumber(), 300 * 301 / 2);
    EXPECT_EQ(s->value(301, 2).asText(), QStringLiteral("a, \"quoted\"\nfield"));
    EXPECT_EQ(s->maxRow(), 301);
}

/// The digits printf gives with 15 significant digits, trailing zeros dropped, and the exponent.
QString printfDigits(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    QString t = QString::fromLatin1(buf);
    const qsizetype e = t.indexOf(u'e');
    QString mantissa = t.left(e).remove(u'.').remove(u'-');
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);
    return mantissa + u'e' + QString::number(t.mid(e + 1).toInt());
}

/// The same from a text numberToText wrote ("-1.5E+20", "0.00123", "120").
QString shownDigits(const QString& text)
{
    QString t = text.startsWith(u'-') ? text.mid(1) : text;
    int exponent = 0;
    if (const qsizetype e = t.indexOf(u'E'); e >= 0) {
        exponent = t.mid(e + 1).toInt();
        t = t.left(e);
    }
    qsizetype dot = t.indexOf(u'.');
    if (dot < 0)
        dot = t.size();
    QString digits = t;
    digits.remove(u'.');
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == u'0')
        ++lead;
    exponent += int(dot) - 1 - int(lead);
    digits = digits.mid(lead);
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    return digits + u'e' + QString::number(exponent);
}

TEST(NumberTexts, FifteenDigitsRoundedAsPrintfRoundsThem)
{
    const struct {
        double v;
        const char* text;
    } table[] = {
        {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"}, {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"}, {123456789012345.0, "123456789012345"}, {999999999999999.9, "1E+15"},
        {1e-9, "0.000000001"}, {1e-10, "1E-10"}, {-2.5, "-2.5"}, {100, "100"}, {1234.5678, "1234.5678"},
        {5e-324, "4.94065645841247E-324"}, {-1.7976931348623157e308, "-1.79769313486232E+308"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(numberToText(row.v), QString::fromLatin1(row.text));
    }
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (v == 0)
            continue;
        ASSERT_EQ(shownDigits(numberToText(v)), printfDigits(v)) << v;
    }
}

TEST(NumberTexts, TypedNumbersAndTextsThatAreNot)
{
    const struct {
        const char* typed;
        bool number;
        double value;
    } table[] = {
        {"12", true, 12}, {" -1.5e3 ", true, -1500}, {"+.5E-2", true, 0.005}, {"5.", true, 5}, {".5", true, 0.5},
        {"1,234.5", true, 1234.5}, {"(7)", true, -7}, {"50%", true, 0.5}, {"13:45", true, (13 * 60 + 45) / 1440.0},
        {"1e", false, 0}, {"e5", false, 0}, {"1.2.3", false, 0}, {"--1", false, 0}, {"+", false, 0},
        {"1e+", false, 0}, {"0x10", false, 0}, {"No", false, 0}, {"", false, 0}, {"1 2", false, 0},
        {"\u0661\u0662", false, 0}, {"12,34", false, 0}, {"#N/A", false, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.typed);
        double d = -99;
        EXPECT_EQ(textToNumber(QString::fromUtf8(row.typed), d), row.number);
        if (row.number) {
            EXPECT_DOUBLE_EQ(d, row.value);
        }
    }
    EXPECT_EQ(errorFromText(QStringLiteral("#n/a")), ErrorCode::NA);
    EXPECT_EQ(errorFromText(QStringLiteral("#DIV/0!")), ErrorCode::Div0);
    EXPECT_EQ(errorFromText(QStringLiteral("N/A")), ErrorCode::None);
}

TEST(PackedBody, LargeBookPackedInPiecesReadsBackWhole)
{
    // Random numbers barely pack: the body stays several pieces long.
    Workbook wb;
    Sheet* s = wb.sheet(0);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    wb.beginUpdate();
    for (int c = 1; c <= 40; ++c)
        for (int r = 1; r <= 4000; ++r)
            s->setNumber(r, c, any(rng));
    s->setFormula(4001, 1, QStringLiteral("=SUM(A1:AN4000)"));
    wb.endUpdate();
    const QByteArray bytes = WorkbookFile::toVts(wb);
    ASSERT_GT(bytes.size(), 1 << 20); // from a body of over 3 MB: several pieces
    Workbook back;
    QString error;
    ASSERT_TRUE(WorkbookFile::fromVts(back, bytes, &error)) << error.toStdString();
    for (int c = 1; c <= 40; c += 13)
        for (int r = 1; r <= 4000; r += 397)
            ASSERT_EQ(back.sheet(0)->value(r, c), s->value(r, c)) << r << "," << c;
    EXPECT_EQ(back.sheet(0)->value(4000, 40), s->value(4000, 40));
    EXPECT_EQ(back.sheet(0)->value(4001, 1), s->value(4001, 1));
    // A damaged byte in the middle is refused, not read as something else.
    QByteArray damaged = bytes;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    Workbook refused;
    EXPECT_FALSE(WorkbookFile::fromVts(refused, damaged, &error));
}

} // namespace
