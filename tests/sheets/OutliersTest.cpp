// Outlier suggestions: the t quantiles and Grubbs' critical values against published tables,
// fixed data sets whose outliers are worked out here by the textbook formulas, and the
// suggestion, shading and tagging on an analysis sheet.
#include "SheetsFixtures.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"
#include "sheets/Outliers.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <algorithm>
#include <cmath>

using namespace vela::sheets;
using namespace vela::test;

namespace {

TEST(OutliersTest, TQuantilesMatchThePublishedTable)
{
    const struct {
        double p, df, t;  // upper-tail probability, degrees of freedom, t from a printed t table
    } cases[] = {{0.05, 1, 6.3138}, {0.025, 10, 2.2281}, {0.005, 5, 4.0321}, {0.025, 30, 2.0423},
                 {0.001, 20, 3.5518}, {0.5, 7, 0.0}, {0.975, 10, -2.2281}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " df " << c.df);
        EXPECT_NEAR(studentTQuantile(c.p, c.df), c.t, 1e-4);
    }
}

TEST(OutliersTest, GrubbsCriticalValuesMatchThePublishedTable)
{
    // Two-sided, alpha 0.05 (the usual table of Grubbs' test, three decimals).
    const struct {
        int n;
        double g;
    } cases[] = {{7, 2.020}, {10, 2.290}, {15, 2.549}, {20, 2.709}, {30, 2.908}, {50, 3.128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_NEAR(grubbsCritical(c.n), c.g, 1.5e-3);
    }
}

/// Grubbs' statistic of a list, the textbook way.
double grubbsStatistic(const std::vector<double>& x, size_t* worst)
{
    double mean = 0;
    for (double v : x)
        mean += v;
    mean /= double(x.size());
    double ss = 0;
    for (double v : x)
        ss += (v - mean) * (v - mean);
    const double s = std::sqrt(ss / double(x.size() - 1));
    *worst = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if (std::fabs(x[i] - mean) > std::fabs(x[*worst] - mean))
            *worst = i;
    return std::fabs(x[*worst] - mean) / s;
}

TEST(OutliersTest, FixedDataSetsGiveTheOutliersWorkedOutByHand)
{
    const std::vector<double> known{50.1, 50.3, 49.8, 50.0, 50.2, 49.9, 50.1, 50.0, 49.7, 55.0};
    size_t worst = 0;
    const double g = grubbsStatistic(known, &worst);
    ASSERT_EQ(worst, 9u);
    ASSERT_GT(g, 2.290);  // beyond the table's value for n = 10
    const std::vector<double> rest(known.begin(), known.end() - 1);
    ASSERT_LT(grubbsStatistic(rest, &worst), 2.215);  // n = 9: the remaining nine are clean

    // Small batches: modified z = 0.6745 |x - median| / MAD, beyond 3.5.
    const std::vector<double> small{20.1, 20.3, 20.2, 25.0, 20.0};
    // median 20.2; deviations 0.1 0.1 0 4.8 0.2 -> MAD 0.1; z(25.0) = 32.4, z(20.0) = 1.35
    const struct {
        const char* what;
        std::vector<double> values;
        OutlierRule rule;
        std::vector<int> expected;
    } cases[] = {
        {"ten with one far off", known, OutlierRule::Grubbs, {9}},
        {"the same nine without it", rest, OutlierRule::Grubbs, {}},
        {"two far off, found one after the other",
         {50.1, 50.3, 49.8, 50.0, 50.2, 49.9, 50.1, 50.0, 49.7, 50.2, 50.1, 41.0, 58.0},
         OutlierRule::Grubbs, {11, 12}},
        {"five with one far off", small, OutlierRule::MedianMad, {3}},
        {"five, no spread beside one", {50, 50, 50, 50, 80}, OutlierRule::MedianMad, {}},
        {"seven equal", {40, 40, 40, 40, 40, 40, 40}, OutlierRule::Grubbs, {}},
        {"two samples", {10, 90}, OutlierRule::None, {}},
        {"none", {}, OutlierRule::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OutlierSuggestion s = suggestOutliers(c.values);
        EXPECT_EQ(s.rule, c.rule);
        EXPECT_EQ(s.indexes, c.expected);
    }
}

class OutlierSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(buildTemplate(wb, SheetKind::Gloss, &error)) << error.toStdString();
        book.prepareNewSheet(SheetKind::Gloss, {});
    }
    int add(const QString& name, const std::vector<float>& values, const QList<int>& tagged = {})
    {
        vela::results::ResultsFileImage image = glossImage(values, tagged);
        image.trailer.setBase(name);
        return book.addGlossRow(image, m_dir.filePath(name + QStringLiteral(".res"))).row;
    }
    vela::workbook::Sheet& samples() { return *wb.sheet(0); }
    QTemporaryDir m_dir;
    vela::workbook::Workbook wb;
    AnalysisBook book{wb};
};

TEST_F(OutlierSheetTest, SuggestedSamplesAreShadedAndTaggedOnlyOnRequest)
{
    const std::vector<float> tenWithOne{50.1f, 50.3f, 49.8f, 50.0f, 50.2f, 49.9f, 50.1f, 50.0f, 49.7f, 55.0f};
    const int q1 = add(QStringLiteral("One"), tenWithOne);
    // Sample 9 is far off but tagged already, so it is not judged; sample 2 is, among five.
    const int q2 = add(QStringLiteral("Two"), {20.1f, 20.3f, 25.0f, 20.2f, 20.0f, 20.1f, 70.0f}, {6});
    const int q3 = add(QStringLiteral("Clean"), {30.0f, 30.2f, 29.9f, 30.1f, 30.0f, 29.8f, 30.1f});
    EXPECT_EQ(book.outliersOf(q1), QList<int>{9});
    EXPECT_EQ(book.outliersOf(q2), QList<int>{2});
    EXPECT_TRUE(book.outliersOf(q3).isEmpty());

    EXPECT_EQ(book.suggestOutliers(), 2);
    const int first1 = kGlossBlock.first(q1);
    const auto shaded = [this](int row, int col) { return samples().style(row, col).hasBackground(); };
    EXPECT_TRUE(shaded(9 + 9, first1));
    EXPECT_TRUE(shaded(9 + 9, first1 + 1));
    EXPECT_FALSE(shaded(9 + 8, first1));
    EXPECT_FALSE(book.state().changed);  // nothing tagged yet
    EXPECT_EQ(book.tagAt(9 + 9, first1 + 1), QStringLiteral("No"));

    EXPECT_EQ(book.tagSuggestedOutliers(), 2);
    EXPECT_TRUE(book.state().changed);
    EXPECT_EQ(book.tagAt(9 + 9, first1 + 1), QStringLiteral("Yes"));
    EXPECT_EQ(book.tagAt(2 + 9, kGlossBlock.first(q2) + 1), QStringLiteral("Yes"));
    EXPECT_FALSE(shaded(9 + 9, first1));
    EXPECT_TRUE(book.suggestedOutliers().isEmpty());
    // The block's formulas now leave the outlier out: the mean is that of the other nine.
    double sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += tenWithOne[size_t(i)];
    EXPECT_NEAR(samples().value(gloss::kMeanRow, first1).asNumber(), sum / 9, 1e-4);
}

TEST_F(OutlierSheetTest, ABlockWithEverySampleTaggedSuggestsNothing)
{
    const int q = add(QStringLiteral("All"), {1, 2, 3, 90, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(book.outliersOf(q).isEmpty());
    EXPECT_EQ(book.suggestOutliers(), 0);
    EXPECT_EQ(book.tagSuggestedOutliers(), 0);
}

} // namespace
