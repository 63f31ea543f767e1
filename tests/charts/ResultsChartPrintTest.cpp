/*
 * Prints the results chart to PDF files and checks them with the poppler command-line tools.
 * pdfinfo counts the pages, pdftotext extracts words with or without their boxes, and pdftoppm
 * rasterises the page at 300 dpi so that pixels can be tested against the rectangle that
 * printLayout computes. The fixture fills three slots before each test and skips the test when
 * pdftoppm is not found. The layout arithmetic is checked on its own first; the later tests cover
 * the printed page, the cursor text, the print command's dialog, heading placement on several
 * paper sizes, the translated date and the sample-axis labels.
 */
#include "ChartTestData.h"
#include "TestSupport.h"
#include "charts/PrintLayout.h"
#include "charts/TfrmResultsChart.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

using namespace vela::charts;
using vela::results::OpacityRecord;

namespace {

// Runs a tool and returns what it wrote to standard output, decoded with the local 8-bit encoding.
// The result is an empty string when waitForFinished fails, which happens on a 30 s timeout or
// when the process cannot run.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool isWhite(QRgb c)
{
    // Near-white counts as white: each channel must be above 245, so faint anti-aliasing from the
    // PDF renderer still passes.
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

bool isDark(QRgb c)
{
    // Dark means a grey level under 100, which a chart border line reaches but a light fill does
    // not.
    return qGray(c) < 100;
}

class ResultsChartPrint : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // Only pdftoppm is looked up here; the other poppler tools are used without a check.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils not installed";
        window = std::make_unique<TfrmResultsChart>();
        // Fills slots 0 to 2 with 40-sample ramps that start at 80, 75 and 70 and rise 0.2 per
        // sample, so the printed chart has data in several slots.
        for (int s = 0; s < 3; ++s)
            window->ShowResults(QStringLiteral("/tmp"), vela::test::rampRecord(40, 80.0f - 5 * s, 0.2f),
                                OpacityRecord{}, s, QString::fromUtf8("60 °"), 0);
        // Lets the window handle its pending events before a test prints it.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        DialogsFixture::TearDown();
    }
    // A4 at 300 dpi without margins: printer pixels are page pixels.
    void preparePdf(QPrinter& printer, const QString& path)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(kPrintResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    // pdftoppm with -singlefile writes base.png without a page-number suffix, which is why the
    // name below is built that way. If the conversion fails, the QImage is null.
    QImage rasterise(const QString& pdf)
    {
        const QString base = tempPath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        return QImage(base + QStringLiteral(".png"));
    }
    std::unique_ptr<TfrmResultsChart> window;
};

} // namespace

// Worked numbers: the margin is the width / 9, truncated. For A4, 2480 / 9 = 275.5 gives a left
// edge of 275 and a right edge of 2480 − 275 = 2205. For Letter, 2550 / 9 = 283.3 gives 283 and
// 2267. The top (160) and the bottom (2400) are the same for both widths.
TEST(PrintLayoutMaths, ChartRectangleDependsOnlyOnTheWidth)
{
    const PrintLayout a4 = printLayout(2480);
    EXPECT_EQ(a4.chart.left(), 275);
    EXPECT_EQ(a4.chart.right(), 2205);
    EXPECT_EQ(a4.chart.top(), 160);
    EXPECT_EQ(a4.chart.bottom(), 2400);
    const PrintLayout letter = printLayout(2550);
    EXPECT_EQ(letter.chart.left(), 283);
    EXPECT_EQ(letter.chart.right(), 2267);
    EXPECT_EQ(letter.chart.top(), 160);
    EXPECT_EQ(letter.chart.bottom(), 2400);
    EXPECT_EQ(a4.heading, QPoint(1100, 0));
    EXPECT_EQ(a4.cursorRow, 80);
    // A heading keeps x 1100 while it fits and ends at the right edge when it does not.
    EXPECT_EQ(printLayout(2480, 1380).heading, QPoint(1100, 0));
    EXPECT_EQ(printLayout(2480, 1500).heading, QPoint(980, 0));
    EXPECT_EQ(printLayout(1000, 1500).heading, QPoint(0, 0));
}

TEST_F(ResultsChartPrint, PdfPageCarriesHeadingAndChartInItsRectangle)
{
    const QString pdf = tempPath(QStringLiteral("chart.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer, pdf);
    ASSERT_TRUE(window->PrintChart(&printer));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo must report exactly one page, so the chart and its heading fit on a single sheet.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Corvane Gloss Chart"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Rate of change")));  // no cursors placed

    // The page must rasterise to the A4 width of 2480 px at 300 dpi, so that printLayout's
    // rectangle can be used as pixel coordinates.
    const QImage page = rasterise(pdf);
    ASSERT_EQ(page.width(), 2480);
    const QRect chart(QPoint(275, 160), QPoint(2205, 2400));  // A4 width 2480 / 9 = 275
    const int midX = chart.center().x(), midY = chart.center().y();
    // Walks n pixels from `from` by `step` and stops at the first dark one. Each border check
    // below scans 40 px inward from an edge of the rectangle, at its middle.
    auto darkWithin = [&](QPoint from, QPoint step, int n) {
        for (int i = 0; i < n; ++i, from += step)
            if (isDark(page.pixel(from)))
                return true;
        return false;
    };
    // The chart's border lies just inside each edge of the rectangle ...
    EXPECT_TRUE(darkWithin(QPoint(chart.left(), midY), QPoint(1, 0), 40));
    EXPECT_TRUE(darkWithin(QPoint(chart.right(), midY), QPoint(-1, 0), 40));
    EXPECT_TRUE(darkWithin(QPoint(midX, chart.top()), QPoint(0, 1), 40));
    EXPECT_TRUE(darkWithin(QPoint(midX, chart.bottom()), QPoint(0, -1), 40));
    // ... and nothing is drawn outside it, nor on the empty cursor row.
    EXPECT_TRUE(isWhite(page.pixel(chart.left() - 6, midY)));
    EXPECT_TRUE(isWhite(page.pixel(chart.right() + 6, midY)));
    EXPECT_TRUE(isWhite(page.pixel(midX, chart.bottom() + 6)));
    // y 3000 lies below the chart's bottom of 2400 but still on the A4 page, which is about 3508
    // px tall at 300 dpi.
    EXPECT_TRUE(isWhite(page.pixel(midX, 3000)));
    // Samples every 7th pixel of row 120, between the page top and the chart top of 160, and stops
    // short of the heading at x 1100.
    for (int x = chart.left(); x < 1000; x += 7)
        ASSERT_TRUE(isWhite(page.pixel(x, 120))) << x;
    EXPECT_FALSE(isWhite(page.pixel(midX, midY)));  // the gradient's centre
}

TEST_F(ResultsChartPrint, PlacedCursorsArePrintedAboveTheChart)
{
    // The same handler later hides the cursors, so here it makes them visible before printing.
    window->HideC1C2Click();  // shows the cursors
    const QString pdf = tempPath(QStringLiteral("cursors.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer, pdf);
    ASSERT_TRUE(window->PrintChart(&printer));
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("C1 :"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rate of change")));
    // Expects a cursor readout line in the format the printed page uses.
    EXPECT_TRUE(text.contains(QStringLiteral("0.000 s , 0.00")));
}

TEST_F(ResultsChartPrint, PrintCommandUsesThePrintDialog)
{
    const QString pdf = tempPath(QStringLiteral("command.pdf"));
    // Prints through the window's own printer, so the PDF settings must be applied to that object
    // before the command runs.
    preparePdf(*window->printer(), pdf);
    // This expectation makes the print dialog accept. The second expectation differs only in its
    // fifth field and makes the dialog refuse.
    dialogs().expect({vela::platform::DialogKind::Print, {}, vela::platform::IDOK, {}, true, {}, false});
    window->PrintGraphClick();
    EXPECT_TRUE(QFile::exists(pdf));

    dialogs().expect({vela::platform::DialogKind::Print, {}, vela::platform::IDOK, {}, false, {}, false});
    // The first PDF is removed so that the existence check after the second click reflects only
    // that click.
    QFile::remove(pdf);
    window->PrintGraphClick();  // cancelled: nothing printed
    EXPECT_FALSE(QFile::exists(pdf));
    // Any dialog that no expectation covered would be listed here.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

namespace {

/// @brief One word pdftotext found on the page, in printer pixels at 300 dpi.
struct PdfWord {
    QString text;
    double left = 0.0, right = 0.0, top = 0.0;
};

// pdftotext -bbox reports each word's box in PDF points (1/72 inch). Multiplying by 300 / 72 turns
// them into printer pixels at 300 dpi; for example, 72 pt becomes 300 px. The regex captures, in
// order, xMin, yMin, xMax and the word's text; yMax is matched but not kept. An empty list comes
// back when the tool gave no output.
QList<PdfWord> pdfWords(const QString& pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"[-0-9.]+\">([^<]*)</word>"));
    QList<PdfWord> words;
    const double px = 300.0 / 72.0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(4), m.captured(1).toDouble() * px, m.captured(3).toDouble() * px,
                      m.captured(2).toDouble() * px});
    }
    return words;
}

// The heading's words: the topmost row of the page.
QList<PdfWord> headingWords(const QList<PdfWord>& words)
{
    // Finds the smallest top among all words, then keeps every word whose top is less than 30 px
    // (2.5 mm at 300 dpi) below it. With no words, the result is empty.
    double top = 1e9;
    for (const PdfWord& w : words)
        top = std::min(top, w.top);
    QList<PdfWord> heading;
    for (const PdfWord& w : words)
        if (w.top < top + 30.0)
            heading.append(w);
    return heading;
}

} // namespace

TEST_F(ResultsChartPrint, HeadingKeepsItsPlaceWhereItFitsAndMovesLeftJustEnoughWhereNot)
{
    struct Case {
        const char* page;
        QPageSize size;
        double marginMm;
        bool fits;   // whether the heading fits when it starts at x 1100
    };
    // At 300 dpi, 10 mm is about 118 px. With these margins the A4 printable width is 2480 − 2 ×
    // 118 = 2244 px, which leaves less than 1144 px after x 1100; that is why this case is marked
    // as not fitting.
    const Case cases[] = {
        {"A3", QPageSize(QPageSize::A3), 0.0, true},
        {"A4 without margins", QPageSize(QPageSize::A4), 0.0, true},
        {"A4 with 10 mm margins", QPageSize(QPageSize::A4), 10.0, false},
        {"A5", QPageSize(QPageSize::A5), 0.0, false},
    };
    // The date is expected in the system locale's short format, because no translation is loaded
    // in this test.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The case's index in the array gives each case its own file name.
        const QString pdf = tempPath(QStringLiteral("heading-%1.pdf").arg(&c - cases));
        QPrinter printer(QPrinter::HighResolution);
        preparePdf(printer, pdf);
        printer.setPageSize(c.size);
        printer.setPageMargins(QMarginsF(c.marginMm, c.marginMm, c.marginMm, c.marginMm),
                               QPageLayout::Millimeter);
        // Left edge of the paintable area in page pixels. With margins this is no longer 0, and
        // the printed word boxes are measured from the page edge.
        const double left = printer.pageLayout().paintRectPixels(kPrintResolution).left();
        ASSERT_TRUE(window->PrintChart(&printer));
        // Page coordinates of the printable area's edges.
        const double width = left + printer.width();
        const QList<PdfWord> heading = headingWords(pdfWords(pdf));
        // At least the words Corvane, Gloss and Chart plus the date are expected on the heading
        // row.
        ASSERT_GE(heading.size(), 4);
        QStringList texts;
        for (const PdfWord& w : heading)
            texts << w.text;
        EXPECT_TRUE(texts.join(u' ').endsWith(date)) << texts.join(u' ').toStdString();
        EXPECT_EQ(heading.first().text, QStringLiteral("Corvane"));
        // Allows 1 px of rounding between the word box and the printable edge.
        EXPECT_LE(heading.last().right, width + 1.0) << "the date runs off the page";
        // A heading that fits must start within 4 px of x 1100 in the printable area. One that
        // does not fit must end within 30 px of the right edge, so it moves left only as far as
        // needed.
        if (c.fits)
            EXPECT_NEAR(heading.first().left, left + 1100.0, 4.0);
        else
            EXPECT_NEAR(heading.last().right, width, 30.0) << "moved further left than needed";
    }
}

TEST_F(ResultsChartPrint, DateIsPrintedInTheChosenLanguage)
{
    vela::translation::Translator& t = vela::translation::translator();
    t.setProgramDirectory(workDir());
    t.setMissingLogPath(tempPath(QStringLiteral("missing.INI")));
    // The bracketed line is the text as the program writes it, and the next line is its German
    // replacement.
    vela::test::writeAll(tempPath(QStringLiteral("sys/German.txt")),
                         "[Corvane Gloss Chart                     Date :]\r\n"
                         "Corvane Glanzdiagramm                     Datum :\r\n");
    QString name = QStringLiteral("German");
    ASSERT_TRUE(t.LoadTranslationFile(name));
    const QString pdf = tempPath(QStringLiteral("german.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer, pdf);
    const bool printed = window->PrintChart(&printer);
    // The empty language is loaded before any assert can return, so that German is undone even
    // when printing failed.
    vela::test::writeAll(tempPath(QStringLiteral("sys/Empty.txt")), "");
    name = QStringLiteral("Empty");
    ASSERT_TRUE(t.LoadTranslationFile(name));
    ASSERT_TRUE(printed);
    QStringList texts;
    for (const PdfWord& w : headingWords(pdfWords(pdf)))
        texts << w.text;
    const QLocale german(QLocale::German, QLocale::Germany);
    // The date must directly follow the colon and be formatted with German rules, rather than in
    // the system locale.
    EXPECT_TRUE(texts.join(u' ').endsWith(QStringLiteral("Datum :") + german.toString(QDate::currentDate(), QLocale::ShortFormat)))
        << texts.join(u' ').toStdString();
}

TEST_F(ResultsChartPrint, SampleAxisOnPaperCountsEachSampleOnce)
{
    window->ClearAllSlots();
    window->ShowResults(QStringLiteral("/tmp"), vela::test::rampRecord(5, 60.0f, 1.0f), OpacityRecord{}, 0,
                        QString::fromUtf8("60 °"), 0);
    const QString pdf = tempPath(QStringLiteral("five.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer, pdf);
    ASSERT_TRUE(window->PrintChart(&printer));
    // The sample axis labels: single figures in one row below the plot.
    QMap<int, QStringList> rows;
    // Keeps only whole numbers below y 1800 px and groups them by their top, truncated to whole
    // pixels. Labels on one axis row share that value.
    for (const PdfWord& w : pdfWords(pdf)) {
        bool number = false;
        w.text.toInt(&number);
        if (number && w.top > 1800.0)
            rows[int(w.top)] << w.text;
    }
    QStringList longest;
    // The row with the most numbers is taken as the sample axis. On a tie, the strict comparison
    // keeps the first row in key order, which is the higher one on the page.
    for (const QStringList& r : std::as_const(rows))
        if (r.size() > longest.size())
            longest = r;
    EXPECT_EQ(longest.join(u' '), QStringLiteral("1 2 3 4 5"));
}
