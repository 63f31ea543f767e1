/*
 * Drives the results chart window directly and checks what it shows and stores. The window plots
 * records into numbered slots and reflectance sets into black and white slots, and it builds each
 * series title from the angle label plus the file name that the fixture's path source returns. It
 * also handles bad counts and values, clearing and highlighting, the read-out and cross-hair,
 * cursors and their rate of change, CSV export, scale and view commands, the analysis hook and the
 * cross-hair colour. Further tests cover window placement kept in the settings file, the global
 * window pointer, whole-sample axis ticks and the replacement of a set that is already in a slot.
 * Dialogs are scripted through the fixture, which records any dialog that no expectation covered.
 */
#include "ChartTestData.h"
#include "TestSupport.h"
#include "charts/ChartText.h"
#include "charts/ResultsChartView.h"
#include "charts/TfrmResultsChart.h"
#include "platform/PrivateProfile.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QLineSeries>
#include <QSet>
#include <QValueAxis>
#include <cmath>
#include <limits>
#include <memory>

using namespace vela::charts;
using vela::platform::DialogKind;
using vela::results::OpacityRecord;
using vela::results::ResultsRecord;
using vela::test::glossRecord;
using vela::test::opacityRecord;
using vela::test::rampRecord;

namespace {

const QString kDeg60 = QString::fromUtf8("60 °");

class ResultsChartWindow : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        window = std::make_unique<TfrmResultsChart>();
        // The window asks for the results path whenever it titles a series, so show() must set
        // currentPath before calling ShowResults.
        window->setResultsPathSource([this] { return currentPath; });
    }
    void TearDown() override
    {
        window.reset();
        DialogsFixture::TearDown();
    }
    bool show(int slot, const ResultsRecord& r, const QString& path = QStringLiteral("C:\\data\\run7.res"))
    {
        currentPath = path;
        // The display argument of 0 plots gloss values; the reflectance test passes 1 together
        // with an opacity record.
        const bool ok = window->ShowResults(QStringLiteral("C:\\data"), r, OpacityRecord{}, slot,
                                            kDeg60, 0);
        QApplication::processEvents();
        return ok;
    }
    // Where a value of a slot's series lies in the chart view.
    QPoint viewPosOf(const QPointF& value, int slot = 0) const
    {
        QChart* chart = window->chart();
        const QPointF at = chart->mapToPosition(value, window->series(slot));
        return window->chartView()->mapFromScene(chart->mapToScene(at));
    }
    std::unique_ptr<TfrmResultsChart> window;
    QString currentPath;
};

} // namespace

TEST_F(ResultsChartWindow, ShowResultsPlotsTitlesAndShowsTheWindow)
{
    ASSERT_TRUE(show(0, rampRecord(20, 80.0f, 0.5f)));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->series(0)->count(), 20);
    // The title is the angle label followed by the file's base name: C:\data\run7.res gives "60
    // °run7".
    EXPECT_EQ(window->series(0)->name(), QString::fromUtf8("60 °run7"));
    EXPECT_EQ(window->series(0)->objectName(), QStringLiteral("Series1"));
    EXPECT_EQ(window->series(14)->objectName(), QStringLiteral("Series21"));
    EXPECT_EQ(window->series(0)->pen().color(), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(window->resultsFolder(), QStringLiteral("C:\\data"));

    // A 35-sample ramp from 100 in steps of 2 peaks at 100 + 34 × 2 = 168. The checks below expect
    // a left axis that reaches 200 with a 190.0 label, and a sample axis running from 1 to 35.
    ASSERT_TRUE(show(3, rampRecord(35, 100.0f, 2.0f), QStringLiteral("C:\\data\\run8.res")));
    EXPECT_EQ(window->currentSlot(), 3);
    EXPECT_EQ(window->series(0)->count(), 20);  // the other slots are kept
    EXPECT_EQ(window->series(3)->name(), QString::fromUtf8("60 °run8"));
    auto* left = qobject_cast<QCategoryAxis*>(window->chart()->axes(Qt::Vertical).first());
    ASSERT_NE(left, nullptr);
    EXPECT_DOUBLE_EQ(left->max(), 200.0);
    EXPECT_TRUE(left->categoriesLabels().contains(QStringLiteral("190.0")));
    auto* bottom = qobject_cast<QValueAxis*>(window->chart()->axes(Qt::Horizontal).first());
    EXPECT_DOUBLE_EQ(bottom->min(), 1.0);
    EXPECT_DOUBLE_EQ(bottom->max(), 35.0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(ResultsChartWindow, ReflectanceDisplayTitlesBlackAndWhite)
{
    currentPath = QStringLiteral("C:\\data\\run7.res");
    // Three black and two white readings; with display 1 they go to the black and white slots, not
    // to slot 0.
    const OpacityRecord op = opacityRecord({82.0f, 83.0f, 81.5f}, {91.0f, 92.5f});
    ASSERT_TRUE(window->ShowResults(QStringLiteral("C:\\data"), ResultsRecord{}, op, 0,
                                    QString::fromUtf8("45/0 °"), 1));
    EXPECT_EQ(window->series(kBlackSlot)->name(), QString::fromUtf8("45/0 °Black run7"));
    EXPECT_EQ(window->series(kWhiteSlot)->name(), QString::fromUtf8("45/0 °White run7"));
    EXPECT_EQ(window->series(kBlackSlot)->count(), 3);
    EXPECT_EQ(window->series(kWhiteSlot)->count(), 2);
    EXPECT_EQ(window->currentSlot(), 2);
    EXPECT_EQ(window->model().yUnits(), QStringLiteral("Ref"));
}

TEST_F(ResultsChartWindow, BadRecordsAreShownWithoutCrashOrReadingPastThem)
{
    ASSERT_TRUE(show(1, rampRecord(10, 50.0f, 1.0f)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Bad sample counts: 0, −7, 1001 and 65535. For each one, ShowResults still succeeds and
    // retitles slot 1, but the earlier 10 points stay plotted.
    for (int count : {0, -7, 1001, 65535}) {
        ResultsRecord r = rampRecord(10, 60.0f, 1.0f);
        r.sampleCount = count;
        EXPECT_TRUE(show(1, r, QStringLiteral("C:\\data\\bad.res"))) << count;
        EXPECT_EQ(window->series(1)->count(), 10) << count;  // not plotted, not emptied
        EXPECT_EQ(window->series(1)->name(), QString::fromUtf8("60 °bad"));
    }
    // NaN, +inf and −inf are dropped; only the 5.0 value is plotted.
    ASSERT_TRUE(show(1, glossRecord({nan, 5.0f, inf, -inf})));
    EXPECT_EQ(window->series(1)->count(), 1);
    ASSERT_TRUE(show(0, glossRecord({7.0f})));
    EXPECT_EQ(window->series(0)->count(), 1);
    // A single sample must still give a read-out; the x value is the 1-based sample number.
    window->ChartMouseMove(viewPosOf(QPointF(1, 7.0)));
    EXPECT_EQ(window->readOut(), QStringLiteral("Samples 1 , 7.0 GU"));

    // The counts claim far more readings than the one black and one white value supplied, and
    // ShowResults must still return true without raising a dialog.
    OpacityRecord op = opacityRecord({1.0f}, {2.0f});
    op.blackCount = 999;
    op.whiteCount = 1000000;
    EXPECT_TRUE(window->ShowResults({}, ResultsRecord{}, op, 0, {}, 1));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(ResultsChartWindow, AnUnknownSlotIsRefusedWithTheChartError)
{
    dialogs().expectMessage(QStringLiteral("Unable to show Chart"));
    // Slot 15 is refused with a message whose caption is checked below, and series 15 stays empty.
    EXPECT_FALSE(show(15, rampRecord(5, 1.0f, 1.0f)));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().first().caption, QStringLiteral("Results Chart Error"));
    EXPECT_EQ(window->series(15)->count(), 0);
}

TEST_F(ResultsChartWindow, ClearAndHighlight)
{
    ASSERT_TRUE(show(0, rampRecord(5, 10.0f, 1.0f)));
    ASSERT_TRUE(show(2, rampRecord(5, 20.0f, 1.0f)));
    // A highlighted slot is drawn black with a 2-px pen and 9-px markers, while the other slots
    // keep 1 px.
    window->HighlightSlot(2);
    EXPECT_EQ(window->series(2)->pen().width(), 2);
    EXPECT_EQ(window->series(2)->pen().color(), QColor(Qt::black));
    EXPECT_EQ(window->series(2)->markerSize(), 9.0);
    EXPECT_EQ(window->series(0)->pen().width(), 1);
    window->HighlightSlot(0);
    // Moving the highlight away restores slot 2's own colour, dark green 0x004000.
    EXPECT_EQ(window->series(2)->pen().color(), QColor(0x00, 0x40, 0x00));

    window->ClearSlot(2);
    EXPECT_EQ(window->series(2)->count(), 0);
    EXPECT_FALSE(window->model().inLegend(2));
    // Clearing every slot also drops each title and highlight.
    window->ClearAllSlots();
    for (int s = 0; s < kSlotCount; ++s) {
        EXPECT_EQ(window->series(s)->count(), 0);
        EXPECT_TRUE(window->series(s)->name().isEmpty());
        EXPECT_FALSE(window->model().isHighlighted(s));
    }
}

TEST_F(ResultsChartWindow, ReadOutAndCrossHairFollowSlotZero)
{
    ResultsRecord r = rampRecord(20, 60.0f, 1.0f);
    // values[11] is sample 12 because samples are numbered from 1. The pointer at y 40 still reads
    // 85.3, the sample's value, and the horizontal cross-hair line sits at that value's height.
    r.values[11] = 85.34f;
    ASSERT_TRUE(show(0, r));
    window->ChartMouseMove(viewPosOf(QPointF(12, 40.0)));  // below the point: reads the sample
    EXPECT_EQ(window->readOut(), QStringLiteral("Samples 12 , 85.3 GU"));
    ASSERT_TRUE(window->crossHairShown());
    const QPointF point = window->chart()->mapToPosition(QPointF(12, 85.34), window->series(0));
    EXPECT_NEAR(window->crossHairHorizontal().y1(), point.y(), 0.5);

    window->ChartMouseMove(QPoint(1, 1));  // outside the plot area
    EXPECT_TRUE(window->readOut().isEmpty());
    EXPECT_FALSE(window->crossHairShown());

    // Once slot 3 is current, the read-out gives the pointer's own value rather than a sample's.
    // Here that is about 50, where slot 3's sample 5 would be 10 + 4 = 14.
    ASSERT_TRUE(show(3, rampRecord(20, 10.0f, 1.0f)));
    const QPoint at = viewPosOf(QPointF(5, 50.0), 3);
    window->ChartMouseMove(at);
    const QPointF v = window->chart()->mapToValue(
        window->chart()->mapFromScene(window->chartView()->mapToScene(at)), window->series(3));
    EXPECT_EQ(window->readOut(), readOutText(QStringLiteral("Samples"), v.x(), v.y(), QStringLiteral("GU")));
    EXPECT_NEAR(v.y(), 50.0, 1.0);
}

TEST_F(ResultsChartWindow, CursorsGiveTheRateOfChange)
{
    ASSERT_TRUE(show(0, rampRecord(20, 10.0f, 2.0f)));
    // Each Select click pair arms a cursor, moves it with the pointer and then fixes it. Sample 5
    // of this ramp is 10 + 4 × 2 = 18 and sample 15 is 38, so the rate is (38 − 18) / (15 − 5) =
    // 2.0.
    window->SelectC1Click();
    window->ChartMouseMove(viewPosOf(QPointF(5, 18.0)));
    window->SelectC1Click();
    window->SelectC2Click();
    window->ChartMouseMove(viewPosOf(QPointF(15, 38.0)));
    window->SelectC2Click();
    QLineSeries* c1 = window->cursorSeries(CursorId::C1);
    ASSERT_TRUE(c1->isVisible());
    EXPECT_EQ(c1->objectName(), QStringLiteral("Series2"));
    EXPECT_FLOAT_EQ(float(c1->at(1).y()), 18.0f);
    EXPECT_NEAR(window->model().rate(), 2.0, 0.05);
    EXPECT_TRUE(window->deltaShown());
    EXPECT_EQ(window->deltaText(),
              vela::TranslateText(QStringLiteral("Rate of Change")) + rateSuffix(window->model().rate()));

    // Hiding the cursors also clears their placement and the rate text.
    window->HideC1C2Click();
    EXPECT_FALSE(c1->isVisible());
    EXPECT_FALSE(window->deltaShown());
    EXPECT_FALSE(window->model().cursorsPlaced());
}

TEST_F(ResultsChartWindow, SaveWritesTheCurrentSetAsCsv)
{
    ASSERT_TRUE(show(0, glossRecord({85.34f, 86.0f, 84.5f})));
    const QString path = tempPath(QStringLiteral("set.csv"));
    dialogs().expectSave(QStringLiteral("Save Chart Data to CSV Format"), path);
    window->SaveAs2Click();
    // Each line ends with a lone carriage return. Two header lines come first, then the sample
    // number and the value with three decimals.
    EXPECT_EQ(vela::test::readAll(path),
              QByteArray(",,Description,X units, Y unints\r,,Description,Samples,GU\r"
                         "1,85.340\r2,86.000\r3,84.500\r"));
    ASSERT_FALSE(dialogs().shown().isEmpty());
    EXPECT_EQ(dialogs().shown().last().directory, QStringLiteral("C:\\data"));
    EXPECT_EQ(dialogs().shown().last().fileName, QStringLiteral("*.CSV"));

    // An empty path stands for a cancelled dialog. The next case, a path in a folder that does not
    // exist, must fail without any dialog or file.
    dialogs().expectSave(QStringLiteral("Save Chart Data"), QString());  // cancelled
    window->SaveAs2Click();
    const QString unwritable = tempPath(QStringLiteral("missing/folder/x.csv"));
    dialogs().expectSave(QStringLiteral("Save Chart Data"), unwritable);
    window->SaveAs2Click();  // ends quietly
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(ResultsChartWindow, ScaleMenuAndDataLimits)
{
    ASSERT_TRUE(show(0, rampRecord(30, 40.0f, 1.0f)));
    // A fixed scale of 50 gives a left axis topped at 50 with 11 labels.
    window->ScaleMenuClick(50);
    auto* left = qobject_cast<QCategoryAxis*>(window->chart()->axes(Qt::Vertical).first());
    EXPECT_DOUBLE_EQ(left->max(), 50.0);
    EXPECT_EQ(left->categoriesLabels().size(), 11);
    // Auto scaling fits the data: the 30-sample ramp from 40 spans 40 to 40 + 29 = 69, and the
    // sample axis starts from 0.
    window->Auto1Click();
    auto* bottom = qobject_cast<QValueAxis*>(window->chart()->axes(Qt::Horizontal).first());
    EXPECT_DOUBLE_EQ(bottom->min(), 0.0);
    EXPECT_DOUBLE_EQ(left->min(), 40.0);
    EXPECT_DOUBLE_EQ(left->max(), 69.0);
}

TEST_F(ResultsChartWindow, ViewToggleAnalysisHookColourAndClose)
{
    ASSERT_TRUE(show(0, rampRecord(10, 40.0f, 1.0f)));
    window->ViewGraph3DClick();
    EXPECT_TRUE(window->is3D());
    // In the depth view the flat series are kept but made fully transparent.
    EXPECT_EQ(window->series(0)->opacity(), 0.0);  // the depth view draws the lines
    window->ViewGraph3DClick();
    EXPECT_FALSE(window->is3D());

    QString handed;
    window->setAnalysisHook([&handed](const QString& folder) { handed = folder; });
    window->btAnalysisClick();
    EXPECT_EQ(handed, QStringLiteral("C:\\data"));

    // The scripted colour dialog accepts and returns green, which becomes the cross-hair colour.
    dialogs().expect({DialogKind::Colour, {}, vela::platform::IDOK, {}, true, QColor(0, 128, 0), false});
    window->CrossHairColour1Click();
    EXPECT_EQ(window->crossHairColour(), QColor(0, 128, 0));

    // Exit only hides the window; the plotted data stays.
    window->Exit1Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->series(0)->count(), 10);
}

TEST_F(ResultsChartWindow, PlacementIsReadAtCreationAndWrittenAtDestruction)
{
    const QString section = QStringLiteral("Panel Results Chart");
    // The fixture's window is destroyed first, so its own placement is written before the test's
    // values go into the settings file.
    window.reset();
    {
        vela::platform::PrivateProfile ini = vela::platform::settingsFile();
        ini.writeInteger(section, QStringLiteral("Width"), 700);
        ini.writeInteger(section, QStringLiteral("Height"), 520);
        ini.writeInteger(section, QStringLiteral("Top"), 120);
        ini.writeInteger(section, QStringLiteral("Left"), 30);
    }
    window = std::make_unique<TfrmResultsChart>();
    EXPECT_EQ(window->size(), QSize(700, 520));
    // Left becomes x and Top becomes y.
    EXPECT_EQ(window->pos(), QPoint(30, 120));
    window->resize(640, 480);
    // Destroying the window writes its current size, and a window state of 0, back to the section.
    window.reset();
    const vela::platform::PrivateProfile ini = vela::platform::settingsFile();
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("Width"), 0), 640);
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("Height"), 0), 480);
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("Window State"), -1), 0);
}

TEST_F(ResultsChartWindow, CreationDefaultsAndTheGlobalPointer)
{
    window.reset();
    // Destroying the fixture's window must have reset the global pointer.
    ASSERT_EQ(frmResultsChart, nullptr);
    TfrmResultsChart* created = CreateResultsChart();
    EXPECT_EQ(frmResultsChart, created);
    EXPECT_FALSE(created->isVisible());
    EXPECT_EQ(created->size(), QSize(561, 689));
    EXPECT_EQ(created->pos(), QPoint(2, 50));
    EXPECT_EQ(created->crossHairColour(), QColor(0xFF, 0x00, 0x00));
    // Deleting the created window clears the global pointer again.
    delete created;
    EXPECT_EQ(frmResultsChart, nullptr);
}

namespace {

// The labels the sample axis shows: its ticks from the anchor in steps of the interval, within
// its range, printed as the axis prints them.
QStringList sampleAxisLabels(const QValueAxis& axis, QList<double>* ticks)
{
    QStringList labels;
    const double step = axis.tickInterval();
    // A tick type other than dynamic, or an interval that is not positive (NaN included, since the
    // negated comparison catches it), yields no labels.
    if (axis.tickType() != QValueAxis::TicksDynamic || !(step > 0.0))
        return labels;
    // First tick at or above min on the anchor's grid. With anchor 1, step 1 and min 1, (1 − 1) /
    // 1 = 0 and the first tick is 1. The 1e-9 terms stop rounding noise from skipping a tick at
    // min or max.
    double first = axis.tickAnchor() + std::ceil((axis.min() - axis.tickAnchor()) / step - 1e-9) * step;
    for (double v = first; v <= axis.max() + 1e-9; v += step) {
        ticks->append(v);
        labels << QString::asprintf(axis.labelFormat().toLatin1().constData(), v);
    }
    return labels;
}

} // namespace

TEST_F(ResultsChartWindow, SampleAxisTicksFallOnWholeSamplesForEveryCount)
{
    auto* bottom = qobject_cast<QValueAxis*>(window->chart()->axes(Qt::Horizontal).first());
    ASSERT_NE(bottom, nullptr);
    // Every sample count from 1 to 1000 must give ticks on whole sample numbers and no repeated
    // label.
    for (int n = 1; n <= 1000; ++n) {
        window->ShowResults(QStringLiteral("C:\\data"), rampRecord(n, 50.0f, 0.1f), OpacityRecord{}, 0,
                            kDeg60, 0);
        QList<double> ticks;
        const QStringList labels = sampleAxisLabels(*bottom, &ticks);
        ASSERT_FALSE(labels.isEmpty()) << n << " samples";
        for (double t : ticks)
            ASSERT_EQ(t, std::round(t)) << n << " samples: a tick at " << t;
        ASSERT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << n << " samples: " << labels.join(u' ').toStdString();
    }
    window->ShowResults(QStringLiteral("C:\\data"), rampRecord(5, 50.0f, 0.1f), OpacityRecord{}, 0, kDeg60, 0);
    QList<double> ticks;
    EXPECT_EQ(sampleAxisLabels(*bottom, &ticks).join(u' '), QStringLiteral("1 2 3 4 5"));
}

TEST_F(ResultsChartWindow, ShowingASetAlreadyInASlotReplacesIt)
{
    struct Case {
        const char* what;
        ResultsRecord second;
        QString secondPath;
        int slotsDrawn;
    };
    const ResultsRecord first = glossRecord({55.5f, 54.25f, 56.0f});
    // A set counts as already shown only when both its values and its file match. In that case
    // slot 0 takes it over and only one slot stays drawn; any difference keeps both slots.
    const Case cases[] = {
        {"the same set of the same file", first, QStringLiteral("C:\\data\\run7.res"), 1},
        {"other samples of the same file", glossRecord({55.5f, 54.25f, 57.0f}), QStringLiteral("C:\\data\\run7.res"), 2},
        {"the same samples of another file", first, QStringLiteral("C:\\data\\run8.res"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty slots, so counts from earlier cases do not carry over.
        window->ClearAllSlots();
        ASSERT_TRUE(show(1, first));
        ASSERT_TRUE(show(0, c.second, c.secondPath));
        int drawn = 0;
        QStringList titles;
        for (int s = 0; s < kGlossSlots; ++s) {
            if (window->series(s)->count() > 0)
                ++drawn;
            if (window->model().inLegend(s))
                titles << window->model().title(s);
        }
        EXPECT_EQ(drawn, c.slotsDrawn);
        EXPECT_EQ(titles.size(), c.slotsDrawn) << titles.join(u'|').toStdString();
        EXPECT_EQ(window->series(0)->count(), 3);  // the slot asked for holds the set shown last
        EXPECT_EQ(window->currentSlot(), 0);
    }
}
