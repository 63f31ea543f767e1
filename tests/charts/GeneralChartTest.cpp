// The general chart window on the offscreen platform: the fitted scale, hold, clear, the
// value limit, the CSV export byte for byte, printing to PDF, the bitmap copy, the read-out,
// the pop-up menu and the window's placement.
#include "TestSupport.h"
#include "charts/TGeneralChart.h"
#include "platform/PrivateProfile.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QValueAxis>
#include <memory>

using namespace vela::charts;
using vela::platform::DialogKind;

namespace {

// Each test gets a fresh 640x440 chart window, shown with "/data/logs" as its results folder and
// the fitted scale. TearDown destroys the window before checking for unscripted dialogs, so
// anything shown while it closes is counted too.
class GeneralChartWindow : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        window = std::make_unique<TGeneralChart>();
        window->resize(640, 440);
        ASSERT_TRUE(window->ShowGeneralChart(QStringLiteral("/data/logs"), kFittedScaleMode));
        // Lets the events queued by showing the window run, so the chart has its layout before a
        // test maps positions or reads the drawing.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        DialogsFixture::TearDown();
    }
    void add(std::initializer_list<float> values)
    {
        for (float v : values)
            window->AddChartValue(v);
    }
    [[nodiscard]] QList<QPointF> drawn() const { return window->drawnPoints(); }
    // Looks the pop-up item up by object name; the non-fatal check names any item that is not
    // found.
    QAction* item(const char* name) const
    {
        auto* a = window->popupMenu()->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    std::unique_ptr<TGeneralChart> window;
};

// Each band edge is tested from both sides. A span under 5 gets 0.5, under 10 gets 1, under 100
// gets 5, under 1000 gets 10 and under 2000 gets 20; anything larger gets 50. So 4.99 and 5 land
// in different bands.
TEST(GeneralChartScale, MarginOfEachSpanBand)
{
    const struct {
        double span, margin;
    } cases[] = {{0, 0.5}, {4.99, 0.5}, {5, 1}, {9.99, 1}, {10, 5}, {99.9, 5}, {100, 10},
                 {999, 10}, {1000, 20}, {1999, 20}, {2000, 50}, {40970, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(fittedMargin(c.span), c.margin);
    }
}

// Worked cases: {10,12,11} has a span of 2, so the margin is 0.5 and the axis runs from 9.5 to
// 12.5. {0,150} has a span of 150, so the margin is 10 and the axis runs from -10 to 160. A single
// 50 has a span of 0, giving 49.5 to 50.5. Points are drawn at x equal to their index.
TEST_F(GeneralChartWindow, FittedScaleFollowsTheDataAndTheLineShowsEveryValue)
{
    const struct {
        std::initializer_list<float> values;
        double minimum, maximum;
    } cases[] = {{{10, 12, 11}, 9.5, 12.5}, {{0, 150}, -10, 160}, {{50}, 49.5, 50.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        // Clearing first keeps the previous case's values from widening this case's scale.
        item("ClearData")->trigger();
        add(c.values);
        EXPECT_DOUBLE_EQ(window->leftAxis()->min(), c.minimum);
        EXPECT_DOUBLE_EQ(window->leftAxis()->max(), c.maximum);
        QList<QPointF> expected;
        for (float v : c.values)
            expected.append(QPointF(expected.size(), v));
        EXPECT_EQ(drawn(), expected);
    }
    EXPECT_EQ(window->series()->color(), QColor(0, 0, 255));
    EXPECT_EQ(window->series()->objectName(), "Series1");
    EXPECT_FALSE(window->chartView()->chart()->legend()->isVisible());
}

// While held, values go into the model (5 in all) but not into the drawing. Releasing does not
// redraw; the next value redraws all six, so the fifth value appears at (4, 5).
TEST_F(GeneralChartWindow, HeldValuesAreStoredAndDrawnByTheFirstValueAfterRelease)
{
    add({1, 2});
    QAction* hold = item("HoldChartUpdate");
    hold->trigger();
    ASSERT_TRUE(window->model().hold());
    add({3, 4, 5});
    EXPECT_EQ(drawn().size(), 2) << "the drawing is unchanged while held";
    EXPECT_EQ(window->model().count(), 5);
    hold->trigger();
    EXPECT_EQ(drawn().size(), 2) << "releasing alone does not redraw";
    add({6});
    EXPECT_EQ(drawn().size(), 6);
    EXPECT_EQ(drawn()[4], QPointF(4, 5));
}

TEST_F(GeneralChartWindow, ClearThenOneValueDrawsASinglePoint)
{
    add({7, 8, 9});
    item("ClearData")->trigger();
    EXPECT_EQ(window->model().count(), 0);
    EXPECT_TRUE(drawn().isEmpty());
    add({42});
    EXPECT_EQ(drawn(), QList<QPointF>{QPointF(0, 42)});
}

// The values go in while held, so there is no redraw per value. The 9999th value is added after
// release, redraws 9999 points and returns true. The 10000th is stored but returns false. The
// 10001st is dropped, which is why back() is still 1.0 and not 2.0.
TEST_F(GeneralChartWindow, TheBufferKeeps10000ValuesDrawsAtMost9999AndRefusesMore)
{
    item("HoldChartUpdate")->trigger();   // filled while held, drawn at once below
    for (int i = 0; i < 9998; ++i)
        ASSERT_TRUE(window->AddChartValue(float(i % 100)));
    item("HoldChartUpdate")->trigger();
    EXPECT_TRUE(window->AddChartValue(5.0f)) << "value 9999 is drawn";
    EXPECT_EQ(drawn().size(), 9999);
    EXPECT_FALSE(window->AddChartValue(1.0f)) << "value 10000 is kept but not drawn";
    EXPECT_FALSE(window->AddChartValue(2.0f)) << "value 10001 has no room";
    EXPECT_EQ(window->model().count(), 10000);
    EXPECT_EQ(window->model().values().back(), 1.0f);
    EXPECT_EQ(drawn().size(), 9999);
}

// Closing empties only the line; the model keeps its three values. The next value redraws all
// four. Reopening takes the new folder and brings the window back unminimised.
TEST_F(GeneralChartWindow, ClosingEmptiesTheLineAndKeepsTheValues)
{
    add({1, 2, 3});
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_EQ(window->model().count(), 3);
    add({4});
    EXPECT_EQ(drawn().size(), 4) << "the next value draws them all again";
    ASSERT_TRUE(window->ShowGeneralChart(QStringLiteral("/other"), kFittedScaleMode));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->resultsFolder(), "/other");
}

// The file has a header row, a ",,," row, then rows of a 1-based index and the value to three
// decimals, each ended by a bare "\r". The 3 added while held is still exported, so export reads
// the model, not the drawn line. The save dialog opens in the folder given to ShowGeneralChart.
TEST_F(GeneralChartWindow, CsvExportIsByteForByteWithLoneCarriageReturnsAlsoWhileHeld)
{
    add({1.5f, 2.25f});
    item("HoldChartUpdate")->trigger();
    add({3});
    const QString path = tempPath(QStringLiteral("log.csv"));
    dialogs().expectSave(QStringLiteral("Save Chart Data to CSV Format"), path);
    item("Saveas")->trigger();
    EXPECT_EQ(vela::test::readAll(path),
              QByteArray("Description,X units, Y unints\r,,,\r,1,1.500\r,2,2.250\r,3,3.000\r"));
    const vela::platform::DialogRecord& asked = dialogs().shown().last();
    EXPECT_EQ(asked.directory, "/data/logs");
    EXPECT_EQ(asked.fileName, "*.CSV");
    EXPECT_EQ(asked.defaultSuffix, "csv");
}

// An empty path from the save dialog counts as a cancel: no message and no file. A path into a
// folder that does not exist produces exactly one message, and the logged value stays in the
// model.
TEST_F(GeneralChartWindow, CsvExportCancelledWritesNothingAndAnUnwritablePathIsReported)
{
    add({1});
    dialogs().expectSave(QStringLiteral("Save Chart Data"), QString());
    item("Saveas")->trigger();
    EXPECT_EQ(dialogs().shown().size(), 1);

    const QString bad = tempPath(QStringLiteral("no/such/folder/log.csv"));
    dialogs().expectSave(QStringLiteral("Save Chart Data"), bad);
    dialogs().expectMessage(QStringLiteral("Unable to save chart data to"));
    item("Saveas")->trigger();
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(window->model().count(), 1) << "nothing logged is lost";
}

// Print goes straight to the window's printer with no dialog, so a PDF output name turns it into a
// file, and the busy cursor is gone afterwards. The print rectangle keeps a margin of width/9 on
// each side and a fixed top and bottom. For width 2400 that gives left 266, right 2134, top 700
// and bottom 2400.
TEST_F(GeneralChartWindow, PrintsHeadingAndChartToAPdfAtOnce)
{
    add({10, 12, 11});
    QPrinter* printer = window->printer();
    const QString pdf = tempPath(QStringLiteral("chart.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    item("Print")->trigger();
    EXPECT_TRUE(dialogs().shown().isEmpty()) << "no print dialog";
    EXPECT_TRUE(vela::test::readAll(pdf).startsWith("%PDF"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The chart rectangle starts at row 700 whatever the page.
    for (int width : {2400, 2480, 3300}) {
        SCOPED_TRACE(width);
        const QRect r = generalChartPrintRect(width);
        EXPECT_EQ(r.left(), width / 9);
        EXPECT_EQ(r.right(), width - width / 9);
        EXPECT_EQ(r.top(), 700);
        EXPECT_EQ(r.bottom(), 2400);
    }
}

// The clipboard is cleared first, so any image found can only have come from Copy1.
TEST_F(GeneralChartWindow, CopyPutsTheChartOnTheClipboardAsABitmap)
{
    add({3, 4});
    QApplication::clipboard()->clear();
    item("Copy1")->trigger();
    const QImage image = QApplication::clipboard()->image();
    EXPECT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 300);
}

TEST_F(GeneralChartWindow, CrossHairReadOutInsideThePlotAndNothingOutside)
{
    add({10, 20, 30});
    QApplication::processEvents();
    QChart* chart = window->chartView()->chart();
    const QPointF at = chart->mapToPosition(QPointF(1, 20), window->series());
    const QPoint view = window->chartView()->mapFromScene(chart->mapToScene(at));
    window->GenChartMouseMove(view);
    EXPECT_TRUE(window->crossHairShown());
    // "y , x" with the axes' label formats (the units are empty).
    const QStringList parts = window->readOut().split(QStringLiteral(" , "));
    ASSERT_EQ(parts.size(), 2) << window->readOut().toStdString();
    EXPECT_NEAR(parts[0].toDouble(), 20.0, 0.3) << window->readOut().toStdString();
    EXPECT_EQ(parts[0].section(QLatin1Char('.'), 1).size(), 2) << "two decimals";
    EXPECT_EQ(parts[1], "1");
    window->GenChartMouseMove(QPoint(1, 1));
    EXPECT_FALSE(window->crossHairShown());
    EXPECT_TRUE(window->readOut().isEmpty());
}

// Captions are listed in menu order with their accelerator marks. The 3D view starts on and one
// trigger turns it off. The cross hair starts yellow; the colour dialog is scripted to answer IDOK
// with red.
TEST_F(GeneralChartWindow, PopupMenuOffersEveryItemAndTogglesThe3DViewAndColour)
{
    QStringList captions;
    for (QAction* a : window->popupMenu()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Chart &View in 3D", "&Data to Sheet", "Data to Sheet &Template",
                                     "&Print", "&Save as", "Copy", "&Cross Hair Colour",
                                     "&Hold Chart Update", "Cl&ear Data"}));
    EXPECT_TRUE(window->is3D());
    item("ChartViewin3D")->trigger();
    EXPECT_FALSE(window->is3D());
    EXPECT_EQ(window->crossHairColour(), QColor(0xFF, 0xFF, 0x00));
    dialogs().expect({DialogKind::Colour, QString(), vela::platform::IDOK, {}, true, QColor(Qt::red), false});
    item("CrossHairColour")->trigger();
    EXPECT_EQ(window->crossHairColour(), QColor(Qt::red));
}

// Destroying the window writes its position to "Panel Vela Lite Chart". The -1 default tells a
// missing key apart from a stored value.
TEST_F(GeneralChartWindow, PlacementIsKeptInItsSection)
{
    EXPECT_EQ(window->objectName(), "GeneralChart");
    EXPECT_EQ(window->windowTitle(), "General Chart");
    window->move(123, 77);
    window.reset();
    const vela::platform::PrivateProfile ini = vela::platform::settingsFile();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Panel Vela Lite Chart"), QStringLiteral("Left"), -1), 123);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Panel Vela Lite Chart"), QStringLiteral("Top"), -1), 77);
}

} // namespace
