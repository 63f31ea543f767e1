// An upload from vela-sim through the Connect window lands in the analysis sheet; two samples
// tagged by double click and Re-Analyse put the tags and the statistics of the other samples
// into the results file and the batch row.
#include "../connect/ConnectFixture.h"
#include "PFSheetFixture.h"
#include "connect/TConnect.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>
#include <algorithm>

namespace vela::test {
namespace {

class SheetUploadTest : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        installTemplates(workDir());
        m_chart.reset(CreateResultsChart());
        m_chart->setResultsPathSource([this] { return m_io->currentPath(); });
        m_sheet = std::make_unique<sheets::TfrmPFSheet>();
        m_sheet->setProgramDirectory(workDir());
    }
    void TearDown() override
    {
        ::Preferences = nullptr;
        m_window.reset();
        m_sheet.reset();
        m_chart.reset();
        m_prefs.reset();
        m_setup.reset();
        ConnectFixture::TearDown();
    }
    /// The windows of a connection, on the link of the instrument the test started last.
    void connectWindow()
    {
        m_setup = std::make_unique<service::TVelaLiteSetup>(nullptr, m_link.get());
        m_setup->core().setSerialPauseMs(0);
        m_prefs = std::make_unique<service::TPreferences>(nullptr, m_setup.get());
        m_prefs->rbVelaDuzirIriz->setChecked(true);
        ::Preferences = m_prefs.get();
        m_window = std::make_unique<connect::TConnect>(nullptr, m_link.get());
        m_window->bindPreferences(m_prefs.get(), m_setup.get());
        m_window->bindResultsChart();
        m_window->bindAnalysisSheet(m_sheet.get());
        prepareSession(m_window->session());
        m_window->ShowConnect(workDir(), 1);
    }
    void doubleClick(int row, int col)
    {
        workbook::TGxBookProxy& grid = *m_sheet->component();
        grid.set_Sheet(1);
        const QModelIndex idx = grid.model()->index(row - 1, col - 1);
        grid.grid()->scrollTo(idx);
        QTest::mouseDClick(grid.grid()->viewport(), Qt::LeftButton, {}, grid.grid()->visualRect(idx).center());
    }

    std::unique_ptr<charts::TfrmResultsChart> m_chart;
    std::unique_ptr<sheets::TfrmPFSheet> m_sheet;
    std::unique_ptr<service::TVelaLiteSetup> m_setup;
    std::unique_ptr<service::TPreferences> m_prefs;
    std::unique_ptr<connect::TConnect> m_window;
};

TEST_F(SheetUploadTest, UploadTagTwoSamplesAndReAnalyse)
{
    startModel(sim::Model::Dual, {55.5f, 54.25f, 56.0f, 90.0f, 55.0f});
    connectWindow();
    m_prefs->cbDoubleClickTagChange->setChecked(true);  // a double click toggles, asking nothing
    m_window->btConnect->click();
    m_window->btDegree[1]->click();
    ASSERT_EQ(m_window->session().savedFiles().size(), 1);
    const QString path = m_window->session().savedFiles().first();
    const results::ResultsRecord uploaded = readGloss(path);
    ASSERT_EQ(uploaded.count(), 5);

    // The batch row and the block, below the template's two heading rows.
    sheets::AnalysisBook& core = m_sheet->core();
    EXPECT_TRUE(m_sheet->isVisible());
    ASSERT_EQ(core.pathAt(3), path);
    workbook::Sheet& samples = *m_sheet->component()->book().sheet(0);
    workbook::Sheet& batches = *m_sheet->component()->book().sheet(1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(float(samples.value(9 + i, 9).asNumber()), uploaded.values[i]) << i;
    // The instrument's own figures: the outlier makes the C.V. too large.
    EXPECT_EQ(batches.displayText(3, 10), QStringLiteral("Fail"));
    EXPECT_EQ(m_sheet->passStatus(), QStringLiteral("0 of 1 batches pass (0%)"));

    // Tag the outlier and the first sample, then Re-Analyse.
    const int outlier = int(std::max_element(uploaded.values, uploaded.values + 5) - uploaded.values);
    doubleClick(9 + outlier, 10);
    doubleClick(9, 10);
    EXPECT_EQ(samples.displayText(9 + outlier, 10), QStringLiteral("Yes"));
    EXPECT_EQ(samples.displayText(9, 10), QStringLiteral("Yes"));
    m_sheet->ReAnalyse();

    std::vector<double> kept;
    for (int i = 1; i < 5; ++i)
        if (i != outlier)
            kept.push_back(uploaded.values[i]);
    const Stats s = statsOf(kept);
    const results::ResultsRecord back = readGloss(path);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.tags[i], i == 0 || i == outlier ? 1 : 0) << i;
    EXPECT_FLOAT_EQ(back.maxGloss, float(s.max));
    EXPECT_FLOAT_EQ(back.minGloss, float(s.min));
    EXPECT_FLOAT_EQ(back.meanGloss, float(s.mean));
    EXPECT_FLOAT_EQ(back.stdDev, float(s.sd));
    EXPECT_FLOAT_EQ(back.cvRatio, float(s.cv));
    EXPECT_FLOAT_EQ(float(batches.value(3, 7).asNumber()), float(s.mean));
    EXPECT_FLOAT_EQ(float(batches.value(3, 9).asNumber()), float(s.cv));
    EXPECT_EQ(batches.displayText(3, 10), QStringLiteral("Pass"));
    EXPECT_EQ(m_sheet->passStatus(), QStringLiteral("1 of 1 batches pass (100%)"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

} // namespace
} // namespace vela::test
