// The general sheet window on the offscreen platform: the log file of the current directory,
// the general chart's values written down column A from row 4, a template chosen in the open
// dialog, and the window's placement.
#include "TestSupport.h"
#include "charts/TGeneralChart.h"
#include "platform/PrivateProfile.h"
#include "sheets/TGeneralSheet.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <memory>

using namespace vela;
using vela::sheets::TGeneralSheet;
using vela::workbook::TGxBookProxy;

namespace {

// As the program binds them: the chart's sheet items open the general sheet and fill it.
class ChartToSheet : public charts::GeneralChartHost {
public:
    // The sheet is held by reference, so it must outlive this host; TearDown resets the host
    // before the sheet.
    explicit ChartToSheet(TGeneralSheet& sheet) : m_sheet(sheet) {}
    bool valuesToSheet(const QString& folder, bool useTemplate, const std::vector<float>& values) override
    {
        // Its value after the call is not used here; only whether ShowGeneralSheet succeeds
        // decides if the values are written.
        QString path;
        // On failure nothing is written and the chart gets false back.
        if (!m_sheet.ShowGeneralSheet(folder, useTemplate, path))
            return false;
        m_sheet.WriteColumnValues(values);
        return true;
    }

private:
    TGeneralSheet& m_sheet;
};

class GeneralSheetWindow : public test::DialogsFixture {
protected:
    // The chart is bound to the host before it is shown, so its sheet items reach this fixture's
    // sheet from the first trigger.
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_oldDir = QDir::currentPath();
        // Switching into the work directory makes relative names such as datalog.csv resolve
        // there; TearDown restores the old directory.
        QDir::setCurrent(workDir());
        sheet = std::make_unique<TGeneralSheet>();
        chart = std::make_unique<charts::TGeneralChart>();
        host = std::make_unique<ChartToSheet>(*sheet);
        chart->setHost(host.get());
        // This folder is the one the first test expects the sheet to report after DatatoSheet.
        chart->ShowGeneralChart(QStringLiteral("/data/logs"), charts::kFittedScaleMode);
    }
    // The teardown order matters: the chart holds a raw pointer to the host, and the host refers
    // to the sheet. The sheet is destroyed before the directory changes back.
    void TearDown() override
    {
        chart.reset();
        host.reset();
        sheet.reset();
        QDir::setCurrent(m_oldDir);
        // Every dialog that came up must have been announced with an expect call.
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        DialogsFixture::TearDown();
    }
    void chartItem(const char* name)
    {
        // Menu items are found by object name; ASSERT_NE returns from this helper early, so a
        // missing item triggers nothing.
        auto* a = chart->popupMenu()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    double number(const QString& cell) const
    {
        // Both reading helpers move the proxy's selection, so a check leaves the sheet selecting
        // that cell.
        sheet->GenSheetGx->set_Selection(cell);
        return sheet->GenSheetGx->Number();
    }
    QString text(const QString& cell) const
    {
        sheet->GenSheetGx->set_Selection(cell);
        return sheet->GenSheetGx->Text();
    }
    std::unique_ptr<TGeneralSheet> sheet;
    std::unique_ptr<charts::TGeneralChart> chart;
    std::unique_ptr<ChartToSheet> host;
    QString m_oldDir;
};

TEST_F(GeneralSheetWindow, DataToSheetWritesEachValueDownColumnAFromRow4)
{
    chart->AddChartValue(12.5f);
    chart->AddChartValue(8.75f);
    chart->AddChartValue(61.6f);
    chartItem("DatatoSheet");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->folder(), "/data/logs");
    EXPECT_DOUBLE_EQ(number(QStringLiteral("A4")), 12.5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("A5")), 8.75);
    // EXPECT_EQ is exact here. The float 61.6f widened straight to double does not equal 61.6, so
    // only the logged decimal value passes.
    EXPECT_EQ(number(QStringLiteral("A6")), 61.6) << "the reading as logged, not its float's binary tail";
    EXPECT_TRUE(text(QStringLiteral("A3")).isEmpty());
    EXPECT_TRUE(text(QStringLiteral("A7")).isEmpty());
    EXPECT_TRUE(dialogs().shown().isEmpty()) << "no dialog without the template";
}

TEST_F(GeneralSheetWindow, DataToSheetTemplateLoadsTheChosenWorkbookFirst)
{
    // A template with a heading the values go under.
    {
        // The proxy lives in its own scope, so it is destroyed once the template file is written.
        TGxBookProxy maker;
        maker.set_Selection(QStringLiteral("A1"));
        maker.set_Text(QStringLiteral("Lamp warm-up"));
        ASSERT_TRUE(maker.Write(tempPath(QStringLiteral("warmup.vts")), TGxBookProxy::kFileTypeVts));
    }
    chart->AddChartValue(3.0f);
    // The queued answer is the path the open dialog with this title will return.
    dialogs().expectOpen(QStringLiteral("Load TRAX II General Sheet"), tempPath(QStringLiteral("warmup.vts")));
    chartItem("DatatoSheetTemplate1");
    EXPECT_EQ(text(QStringLiteral("A1")), "Lamp warm-up");
    EXPECT_DOUBLE_EQ(number(QStringLiteral("A4")), 3.0);
    // The title shows the file name without its folder.
    EXPECT_EQ(sheet->GenSheetGx->Title(), "warmup.vts");

    // A cancelled dialog loads nothing; the values still go into the sheet shown.
    chart->AddChartValue(4.0f);
    // An empty answer stands for a cancelled dialog.
    dialogs().expectOpen(QStringLiteral("Load TRAX II General Sheet"), QString());
    chartItem("DatatoSheetTemplate1");
    // A1 still holds the heading of the workbook loaded earlier.
    EXPECT_EQ(text(QStringLiteral("A1")), "Lamp warm-up");
    EXPECT_DOUBLE_EQ(number(QStringLiteral("A5")), 4.0);
}

TEST_F(GeneralSheetWindow, LoadsDatalogCsvOfTheCurrentDirectoryAndAMissingFileSilently)
{
    QString path = QStringLiteral("datalog.csv");
    // The missing file still counts as success, and no dialog reports it.
    EXPECT_TRUE(sheet->ShowGeneralSheet(QStringLiteral("/prog"), true, path));   // not there yet
    EXPECT_TRUE(dialogs().shown().isEmpty()) << "an unreadable file says nothing";

    test::writeAll(tempPath(QStringLiteral("datalog.csv")), "Time,Gloss\r\n1,55.2\r\n2,55.4\r\n");
    // The path is reset because ShowGeneralSheet takes it by reference.
    path = QStringLiteral("datalog.csv");
    EXPECT_TRUE(sheet->ShowGeneralSheet(QStringLiteral("/prog"), true, path));
    EXPECT_EQ(text(QStringLiteral("B1")), "Gloss");
    EXPECT_DOUBLE_EQ(number(QStringLiteral("B3")), 55.4);
    EXPECT_EQ(sheet->GenSheetGx->Title(), "datalog.csv");
}

TEST_F(GeneralSheetWindow, ClosingHidesAndKeepsTheWorkbookAndThePositionIsKept)
{
    EXPECT_EQ(sheet->objectName(), "GeneralSheet");
    EXPECT_EQ(sheet->windowTitle(), "General Sheet");
    chart->AddChartValue(9.0f);
    chartItem("DatatoSheet");
    sheet->close();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_DOUBLE_EQ(number(QStringLiteral("A4")), 9.0);
    QString none;
    // With useTemplate false, the hidden window comes back with its existing workbook.
    ASSERT_TRUE(sheet->ShowGeneralSheet(QStringLiteral("/prog"), false, none));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("A4")), 9.0) << "shown again with its workbook";
    sheet->move(210, 95);
    const QPoint at(210, 95);
    chart.reset();
    host.reset();
    // The settings are read only after every object is destroyed, where the position is saved. The
    // default of -1 shows a missing key.
    sheet.reset();
    const platform::PrivateProfile ini = platform::settingsFile();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Panel Vela Lite Sheet"), QStringLiteral("Left"), -1), at.x());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Panel Vela Lite Sheet"), QStringLiteral("Top"), -1), at.y());
}

} // namespace
