// Limit sets: validation, the file in the settings folder (damaged files are reported and kept
// as they are), and applying a set to an analysis sheet built from the shipped template.
#include "SheetsFixtures.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"
#include "sheets/LimitSetStore.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <QFile>
#include <cmath>

using namespace vela::sheets;
using namespace vela::test;

namespace {

// Builds a set that passes validation, so each test can break one field at a time: width 70 − 52 =
// 18, the target 61 lies inside, and the band 3 is below half the width (9); geometry keeps its
// default value.
LimitSet gloss60(const QString& name = QStringLiteral("Blue Enamel"))
{
    LimitSet s;
    s.name = name;
    s.lower = 52;
    s.upper = 70;
    s.target = 61;
    s.warningBand = 3;
    return s;
}

// Returns an empty array when the file cannot be opened, so a comparison against saved bytes then
// fails instead of throwing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written; a short write counts as failure.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(LimitSetTest, ValidationNamesTheFault)
{
    // Copies the valid set and applies one lambda to it, so each case differs from gloss60 only
    // where its lambda says.
    const auto with = [](auto change) {
        LimitSet s = gloss60();
        change(s);
        return s;
    };
    // Keys keep their %1 placeholder, so matching is by prefix of the untranslated key rather than
    // by the translated text with the name filled in.
    const struct {
        const char* what;
        LimitSet set;
        const char* expected;  // start of the problem; empty: valid
    } cases[] = {
        {"a complete set", gloss60(), ""},
        {"lower equal to upper, no band", with([](LimitSet& s) { s.lower = s.upper = 60; s.target.reset(); s.warningBand.reset(); }), ""},
        {"empty name", with([](LimitSet& s) { s.name = QStringLiteral("  "); }), "The limit set needs a name."},
        {"lower above upper", with([](LimitSet& s) { s.lower = 80; }), "Limit set %1: the lower limit is above"},
        {"target outside", with([](LimitSet& s) { s.target = 75; }), "Limit set %1: the target lies outside"},
        {"negative band", with([](LimitSet& s) { s.warningBand = -1; }), "Limit set %1: the warning band must not"},
        {"band wider than half", with([](LimitSet& s) { s.warningBand = 9.5; }), "Limit set %1: the warning band is wider"},
        {"not a number", with([](LimitSet& s) { s.upper = std::nan(""); }), "Limit set %1: every limit must"},
        {"no geometry", with([](LimitSet& s) { s.geometry.clear(); }), "Limit set %1: choose the geometry"},
    };
    // Each row: "band wider than half" uses 9.5 > 18 / 2; "target outside" puts 75 above upper 70;
    // equal limits pass once the target and band are reset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LimitProblem p = validateLimitSet(c.set);
        // An empty expected string means the set must be valid; on failure the translated text is
        // printed to show the fault.
        if (*c.expected == 0)
            EXPECT_TRUE(p.isNull()) << p.text().toStdString();
        else
            EXPECT_TRUE(p.key.startsWith(QLatin1String(c.expected))) << p.key.toStdString();
    }
}

class LimitSetStoreTest : public DialogsFixture {};

TEST_F(LimitSetStoreTest, SetsRoundTripThroughTheSettingsFolder)
{
    LimitSetStore store;
    // The store's file lives directly in the fixture's settings folder under a fixed name.
    EXPECT_EQ(store.path(), settingsDir() + QStringLiteral("/Limit Sets.json"));
    // A missing file is not an error: load succeeds with no sets.
    ASSERT_TRUE(store.load());  // no file yet: no sets
    EXPECT_TRUE(store.sets().isEmpty());
    // Only name, geometry and limits are set here, so the round trip must keep an absent target
    // absent rather than reading it back as 0.
    LimitSet opacity;
    opacity.name = QStringLiteral("Label Stock");
    opacity.geometry = kOpacityGeometry;
    opacity.lower = 85;
    opacity.upper = 100;
    ASSERT_TRUE(store.save({gloss60(), opacity}));

    // A fresh store reads only the file, so the equality checks show the file holds every field.
    LimitSetStore again;
    ASSERT_TRUE(again.load());
    ASSERT_EQ(again.sets().size(), 2);
    EXPECT_EQ(again.sets()[0], gloss60());
    EXPECT_EQ(again.sets()[1], opacity);
    EXPECT_FALSE(again.sets()[1].target.has_value());
    // Lookup ignores case: "label stock" finds "Label Stock", and an unknown name gives nullptr.
    ASSERT_NE(again.find(QStringLiteral("label stock")), nullptr);
    EXPECT_TRUE(again.find(QStringLiteral("label stock"))->isOpacity());
    EXPECT_EQ(again.find(QStringLiteral("missing")), nullptr);
}

TEST_F(LimitSetStoreTest, BadSetsAndDamagedFilesAreRefusedAndLeaveTheFileAsItWas)
{
    LimitSetStore store;
    // Writes a known good file whose bytes every refused call below must leave untouched.
    ASSERT_TRUE(store.save({gloss60()}));
    const QByteArray good = readAll(store.path());
    // Lower 90 is above upper 70.
    LimitSet upsideDown = gloss60(QStringLiteral("Upside Down"));
    upsideDown.lower = 90;
    const struct {
        const char* what;
        QList<LimitSet> sets;
        // Here the whole key is compared, not a prefix; names that differ only in case count as
        // one name.
        const char* expected;
    } refusals[] = {
        {"lower above upper", {upsideDown}, "Limit set %1: the lower limit is above the upper limit."},
        {"two sets, one name", {gloss60(), gloss60(QStringLiteral("BLUE ENAMEL"))}, "Two limit sets are named %1."},
        {"empty name", {gloss60(QString())}, "The limit set needs a name."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        LimitProblem p;
        // Save returns false and fills the problem, and the file stays byte for byte as it was.
        EXPECT_FALSE(store.save(r.sets, &p));
        EXPECT_EQ(p.key, QLatin1String(r.expected));
        EXPECT_EQ(readAll(store.path()), good);
    }

    const struct {
        const char* what;
        QByteArray bytes;
    } junk[] = {
        {"not JSON", "Blue Enamel 52 70\r\n"},
        {"another JSON file", R"({"version": 1, "sets": []})"},
        {"a later version", R"({"version": 7, "limitSets": []})"},
        {"a set without limits", R"({"version": 1, "limitSets": [{"name": "A", "geometry": "60"}]})"},
        {"limits as texts", R"({"version": 1, "limitSets": [{"name": "A", "geometry": "60", "lower": "1", "upper": 2}]})"},
        {"edited to lower above upper",
         R"({"version": 1, "limitSets": [{"name": "A", "geometry": "60", "lower": 9, "upper": 2}]})"},
    };
    // Each variant is written raw, then read by a new store: plain text, JSON with "sets" instead
    // of "limitSets", version 7, a set missing its limits, a limit given as a string, and lower 9
    // above upper 2.
    for (const auto& j : junk) {
        SCOPED_TRACE(j.what);
        ASSERT_TRUE(writeAll(store.path(), j.bytes));
        LimitSetStore hand;
        LimitProblem p;
        // Load fails with a problem and keeps none of the sets, not even the readable ones.
        EXPECT_FALSE(hand.load(&p));
        EXPECT_FALSE(p.isNull());
        EXPECT_TRUE(hand.sets().isEmpty());
        // Saving over what a lab may have typed by hand is refused too.
        EXPECT_FALSE(hand.save({gloss60()}, &p));
        EXPECT_FALSE(p.text().isEmpty());
        // The damaged file is still exactly what was written.
        EXPECT_EQ(readAll(store.path()), j.bytes);
    }
}

class LimitSetApplyTest : public ::testing::Test {
protected:
    // Builds the shipped gloss template into wb and prepares a new gloss sheet on it; template
    // errors are printed.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(buildTemplate(wb, SheetKind::Gloss, &error)) << error.toStdString();
        book.prepareNewSheet(SheetKind::Gloss, {});
    }
    // The three values mean − 1, mean, mean + 1 average to the mean, and the record's mean is also
    // set directly; returns the row the batch landed on.
    int addMean(const QString& name, float mean)
    {
        vela::results::ResultsFileImage image = glossImage({mean - 1, mean, mean + 1});
        image.record.meanGloss = mean;
        image.record.stdDev = 1;
        image.record.cvRatio = 1;
        image.trailer.setBase(name);
        return book.addGlossRow(image, m_dir.filePath(name + QStringLiteral(".res"))).row;
    }
    // Batches is the workbook's second sheet (index 1), which holds one row per batch and the
    // limit cells in row 1.
    vela::workbook::Sheet& batches() { return *wb.sheet(1); }

    QTemporaryDir m_dir;
    vela::workbook::Workbook wb;
    // Members are built in declaration order, so wb exists before book is built from it.
    AnalysisBook book{wb};
};

TEST_F(LimitSetApplyTest, StatusFollowsTheSetAndTheBandWarnsWithoutChangingThePassCount)
{
    const struct {
        float mean;
        const char* status;
        const char* warning;
    } rows[] = {{51, "Fail", ""}, {53, "Pass", "Warn"}, {55, "Pass", ""}, {61, "Pass", ""},
                {68, "Pass", "Warn"}, {70, "Pass", "Warn"}, {71, "Fail", ""}};
    QList<int> numbers;
    for (const auto& r : rows)
        numbers << addMean(QStringLiteral("B%1").arg(r.mean), r.mean);
    const PassCount before = book.countPassRows();
    // Before any set is applied, the template's default limits are in force.
    EXPECT_EQ(before.passes, 7);  // the template's defaults pass every mean

    // Applying writes the set's limits into row 1 of the batches sheet and records the set's name.
    ASSERT_TRUE(book.applyLimitSet(gloss60()).isNull());
    EXPECT_EQ(batches().value(1, limits::kMeanLowCol).asNumber(), 52);
    EXPECT_EQ(batches().value(1, limits::kMeanHighCol).asNumber(), 70);
    EXPECT_EQ(book.appliedLimitSet(), QStringLiteral("Blue Enamel"));
    QList<int> warned;
    for (int i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(rows[i].mean);
        // Column 10 holds each batch's Pass or Fail.
        EXPECT_EQ(batches().displayText(numbers[i], 10), QLatin1String(rows[i].status));
        EXPECT_EQ(book.warningAt(numbers[i]), QLatin1String(rows[i].warning));
        if (*rows[i].warning)
            warned << numbers[i];
    }
    // Warned rows come back in row order, the same order the loop collects them.
    EXPECT_EQ(book.warnedRows(), warned);
    const PassCount after = book.countPassRows();
    // Only 51 and 71 fail; warnings still count as passes, and all 7 rows remain filled.
    EXPECT_EQ(after.passes, 5);
    EXPECT_EQ(after.filled, 7);

    // A set without a band clears the warnings; the band cells are emptied.
    LimitSet plain = gloss60(QStringLiteral("Plain"));
    // Same limits without a band, so only the warnings should change.
    plain.warningBand.reset();
    ASSERT_TRUE(book.applyLimitSet(plain).isNull());
    EXPECT_TRUE(book.warnedRows().isEmpty());
    EXPECT_EQ(batches().displayText(1, limitset::kWarnBelowCol), QString());
}

TEST_F(LimitSetApplyTest, RowsAddedAfterTheSetAreJudgedByIt)
{
    ASSERT_TRUE(book.applyLimitSet(gloss60()).isNull());
    // 53.5 lies between 52 and 52 + 3, so a row added later passes with a warning.
    const int row = addMean(QStringLiteral("Late"), 53.5f);
    EXPECT_EQ(batches().displayText(row, 10), QStringLiteral("Pass"));
    EXPECT_EQ(book.warningAt(row), QStringLiteral("Warn"));
}

TEST_F(LimitSetApplyTest, ASetForTheOtherKindOrAnInvalidSetWritesNothing)
{
    // A row is added first so a refused set would have something to rejudge.
    addMean(QStringLiteral("A"), 60);
    LimitSet opacity = gloss60(QStringLiteral("Label Stock"));
    opacity.geometry = kOpacityGeometry;
    LimitSet upsideDown = gloss60();
    upsideDown.lower = 90;
    // One set has the wrong geometry for a gloss sheet; the other has lower 90 above upper 70.
    for (const LimitSet& s : {opacity, upsideDown}) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_FALSE(book.applyLimitSet(s).isNull());
        // A refused set leaves the template's default limits and no applied name.
        EXPECT_EQ(batches().value(1, limits::kMeanLowCol).asNumber(), kDefaultMeanLow);
        EXPECT_EQ(batches().value(1, limits::kMeanHighCol).asNumber(), kDefaultMeanHigh);
        EXPECT_TRUE(book.appliedLimitSet().isEmpty());
    }
}

} // namespace

namespace {

TEST(LimitSetOpacityTest, AnOpacitySetJudgesTheOpacityColumn)
{
    QTemporaryDir dir;
    vela::workbook::Workbook wb;
    AnalysisBook book(wb);
    QString error;
    ASSERT_TRUE(buildTemplate(wb, SheetKind::Opacity, &error)) << error.toStdString();
    book.prepareNewSheet(SheetKind::Opacity, {});
    // One opacity row is added from a file in a temporary folder; a row number above 0 shows it
    // was accepted.
    const int row = book.addOpacityRow(opacityImage({80, 81}, {90, 91}), dir.filePath(QStringLiteral("p.res"))).row;
    ASSERT_GT(row, 0);
    LimitSet s;
    s.name = QStringLiteral("Label Stock");
    s.geometry = kOpacityGeometry;
    s.lower = 30;
    s.upper = 40;
    s.warningBand = 4;
    // A gloss set cannot be applied to an opacity sheet.
    EXPECT_FALSE(book.applyLimitSet(gloss60()).isNull());  // a gloss set is refused
    ASSERT_TRUE(book.applyLimitSet(s).isNull());
    // The file's opacity (third result, 33) passes 30..40 and lies within 4 of the lower limit.
    EXPECT_EQ(wb.sheet(1)->displayText(row, 10), QStringLiteral("Pass"));
    EXPECT_EQ(book.warningAt(row), QStringLiteral("Warn"));
    // The batch value is the same opacity the status was judged on.
    ASSERT_EQ(book.batchValues().size(), 1);
    EXPECT_EQ(book.batchValues()[0].value, 33);
}

} // namespace
