// The analysis core on the shipped templates and real results files: batch rows and blocks,
// the pass count, tags and comments, the write-back, compaction, the selected row, sets.
#include "../results/ResultsFixtures.h"
#include "SheetsFixtures.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vela::sheets;
using namespace vela::test;
using vela::results::ResultsFileImage;

namespace {

class AnalysisBookTest : public ::testing::Test {
protected:
    void SetUp() override { make(SheetKind::Gloss); }
    void make(SheetKind kind)
    {
        QString error;
        ASSERT_TRUE(buildTemplate(wb, kind, &error)) << error.toStdString();
        book.prepareNewSheet(kind, {});
    }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    /// Saves a gloss file and adds it; returns its batch row.
    int add(const QString& name, const std::vector<float>& values, const QList<int>& tagged = {})
    {
        const ResultsFileImage image = readGloss(saveImage(file(name), glossImage(values, tagged)));
        const AddOutcome outcome = book.addGlossRow(image, file(name));
        EXPECT_EQ(outcome.status, AddStatus::Added) << name.toStdString();
        return outcome.row;
    }
    vela::workbook::Sheet& samples() { return *wb.sheet(0); }
    vela::workbook::Sheet& batches() { return *wb.sheet(1); }
    vela::workbook::Sheet& stats() { return *wb.sheet(2); }

    QTemporaryDir m_dir;
    vela::workbook::Workbook wb;
    AnalysisBook book{wb};
    AnalysisHost host;
};

TEST_F(AnalysisBookTest, FirstFileGoesBelowTheHeadingsAndItsSamplesToThatBlock)
{
    const int row = add(QStringLiteral("Line1.res"), {50.5f, 52.0f, 51.0f}, {1});
    // Column A holds the two heading rows, so the file takes row 3 and block 3 (I to L).
    ASSERT_EQ(row, 3);
    EXPECT_EQ(batches().displayText(3, 2), QStringLiteral("Line1"));
    EXPECT_EQ(batches().displayText(3, 3), QStringLiteral("60 \u00B0"));
    EXPECT_EQ(batches().value(3, 4).asNumber(), 3);
    EXPECT_EQ(batches().displayText(3, 11), QStringLiteral("VL:G00000000123"));
    EXPECT_EQ(batches().displayText(3, 12), file(QStringLiteral("Line1.res")));
    EXPECT_EQ(batches().value(3, 7).asNumber(), 3);  // the file's own mean until a re-analysis
    EXPECT_EQ(samples().displayText(1, 10), QStringLiteral("Line1"));
    EXPECT_EQ(samples().displayText(2, 11), QStringLiteral("60 \u00B0"));
    const struct {
        int row;
        double value;
        const char* tag;
    } cells[] = {{9, 50.5, "No"}, {10, 52.0, "Yes"}, {11, 51.0, "No"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(samples().value(c.row, 9).asNumber(), c.value);
        EXPECT_EQ(samples().displayText(c.row, 10), QLatin1String(c.tag));
    }
    EXPECT_TRUE(samples().displayText(12, 9).isEmpty());
    EXPECT_TRUE(samples().isColumnHidden(12));
    // The block's formulas count the untagged samples only.
    const Stats expected = statsOf({50.5, 51.0});
    EXPECT_DOUBLE_EQ(samples().value(3, 9).asNumber(), expected.max);
    EXPECT_DOUBLE_EQ(samples().value(5, 9).asNumber(), expected.mean);
    EXPECT_NEAR(samples().value(7, 9).asNumber(), expected.sd, 1e-12);
    EXPECT_NEAR(samples().value(6, 9).asNumber(), expected.cv, 1e-12);
    EXPECT_EQ(samples().view().extentCols, 12);
    EXPECT_EQ(samples().view().extentRows, 12);
    EXPECT_EQ(samples().printSetup().printArea, vela::workbook::Range(1, 1, 12, 12));
}

TEST_F(AnalysisBookTest, StatusFollowsTheLimitsAndTheCountSkipsTheHeadings)
{
    add(QStringLiteral("a.res"), {50, 51, 52});   // mean 51, C.V. about 2 %: passes
    add(QStringLiteral("b.res"), {10, 90, 50});   // C.V. 80 %: fails the 10 % limit
    add(QStringLiteral("c.res"), {60, 61, 62});
    // The status formula compares the row's own figures, which are the file's until a
    // re-analysis copies the block's statistics in; put real figures in as a re-analysis would.
    book.state().changed = true;
    ASSERT_EQ(book.writeBackTags(host).written, 3);
    EXPECT_EQ(batches().displayText(3, 10), QStringLiteral("Pass"));
    EXPECT_EQ(batches().displayText(4, 10), QStringLiteral("Fail"));
    PassCount count = book.countPassRows();
    EXPECT_EQ(count.passes, 2);
    EXPECT_EQ(count.filled, 3);
    EXPECT_EQ(count.percent, 66);  // integer division, as the stats sheet shows it
    EXPECT_EQ(stats().value(12, 4).asNumber(), 66);
    EXPECT_EQ(stats().view().activeCell, (vela::workbook::CellRef{12, 4}));
    // The operator narrows the mean limits: the third batch fails too.
    batches().setNumber(1, 5, 55);
    count = book.countPassRows();
    EXPECT_EQ(count.passes, 1);
    EXPECT_EQ(count.percent, 33);
}

TEST_F(AnalysisBookTest, ListedFilesEmptyRecordsAndAFullSheet)
{
    const QString a = saveImage(file(QStringLiteral("a.res")), glossImage({1, 2}));
    ASSERT_EQ(book.addGlossRow(readGloss(a), a).row, 3);
    // The same path in other case is listed already: nothing is written.
    const AddOutcome again = book.addGlossRow(readGloss(a), a.toUpper());
    EXPECT_EQ(again.status, AddStatus::AlreadyListed);
    EXPECT_EQ(again.row, 3);
    // A record without samples gets its row, but no block.
    const QString empty = saveImage(file(QStringLiteral("empty.res")), glossImage({}));
    ASSERT_EQ(book.addGlossRow(readGloss(empty), empty).row, 4);
    EXPECT_TRUE(samples().displayText(1, 14).isEmpty());
    EXPECT_TRUE(samples().cell(9, 13) == nullptr || samples().cell(9, 13)->isBlank());
    // The rows up to A99 fill; the next one finds the sheet full.
    for (int r = 5; r <= kMaxBatchRows; ++r)
        batches().setText(r, 1, QStringLiteral("taken"));
    const QString last = saveImage(file(QStringLiteral("last.res")), glossImage({1}));
    batches().setText(kMaxBatchRows, 1, QString());
    EXPECT_EQ(book.addGlossRow(readGloss(last), last).row, kMaxBatchRows);
    const QString more = saveImage(file(QStringLiteral("more.res")), glossImage({1}));
    EXPECT_EQ(book.addGlossRow(readGloss(more), more).status, AddStatus::SheetFull);
    EXPECT_EQ(book.rowOfPath(more), 0);
}

TEST_F(AnalysisBookTest, WriteBackCarriesTagsCommentsAndTheUntaggedStatistics)
{
    add(QStringLiteral("tagged.res"), {40, 44, 48, 90, 41});
    add(QStringLiteral("single.res"), {70, 20, 30});
    // Row 3: exclude the outlier and comment a sample; row 4: keep one sample only.
    book.setTag(12, 10, true);
    book.setComment(9, 11, QStringLiteral("0123456789012345678901234567890123456789"));
    book.setComment(10, 11, QString(300, u'x'));
    book.setTag(10, 14, true);
    book.setTag(11, 14, true);
    const WriteBackResult result = book.writeBackTags(host);
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(result.failed, 0);
    EXPECT_FALSE(book.state().changed);
    EXPECT_TRUE(book.state().modified);

    const ResultsFileImage tagged = readGloss(file(QStringLiteral("tagged.res")));
    EXPECT_EQ(tagged.record.tags[3], 1);
    EXPECT_EQ(tagged.record.tags[0] + tagged.record.tags[1] + tagged.record.tags[2] + tagged.record.tags[4], 0);
    EXPECT_EQ(tagged.record.comment(0), QStringLiteral("0123456789012345678901234567890123"));
    EXPECT_EQ(tagged.record.comment(1), QString(34, u'x'));
    EXPECT_EQ(tagged.record.comment(2), QString());
    const Stats s = statsOf({40, 44, 48, 41});
    EXPECT_FLOAT_EQ(tagged.record.maxGloss, float(s.max));
    EXPECT_FLOAT_EQ(tagged.record.minGloss, float(s.min));
    EXPECT_FLOAT_EQ(tagged.record.meanGloss, float(s.mean));
    EXPECT_FLOAT_EQ(tagged.record.stdDev, float(s.sd));
    EXPECT_FLOAT_EQ(tagged.record.cvRatio, float(s.cv));
    EXPECT_FLOAT_EQ(float(batches().value(3, 7).asNumber()), float(s.mean));
    EXPECT_FLOAT_EQ(float(batches().value(3, 8).asNumber()), float(s.sd));

    // One included sample: maximum and minimum from the sheet, the rest as the file had them.
    const ResultsFileImage single = readGloss(file(QStringLiteral("single.res")));
    EXPECT_FLOAT_EQ(single.record.maxGloss, 70);
    EXPECT_FLOAT_EQ(single.record.minGloss, 70);
    EXPECT_FLOAT_EQ(single.record.meanGloss, 3);
    EXPECT_FLOAT_EQ(single.record.stdDev, 4);
    EXPECT_FLOAT_EQ(single.record.cvRatio, 5);
    // Without a change since, a second write-back writes nothing.
    QFile::remove(file(QStringLiteral("single.res")));
    EXPECT_EQ(book.writeBackTags(host).written, 0);
}

TEST_F(AnalysisBookTest, FilesThatCannotBeWrittenBackKeepTheirRowsAndTheOthersGoOn)
{
    add(QStringLiteral("gone.res"), {10, 11, 12});
    add(QStringLiteral("locked.res"), {20, 21, 22});
    add(QStringLiteral("fine.res"), {30, 31, 32});
    add(QStringLiteral("short.res"), {40, 41, 42});
    const QByteArray lockedBytes = readAll(file(QStringLiteral("locked.res")));
    QFile::remove(file(QStringLiteral("gone.res")));
    QFile(file(QStringLiteral("locked.res"))).setPermissions(QFileDevice::ReadOwner);
    writeAll(file(QStringLiteral("short.res")), readAll(file(QStringLiteral("short.res"))).left(5000));
    // A statistic typed over by hand is no number: the file keeps its own value for it.
    samples().setText(5, 17, QStringLiteral("typed"));
    for (int q = 3; q <= 6; ++q)
        book.setTag(9, 4 * q - 2, true);
    const WriteBackResult result = book.writeBackTags(host);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.failed, 3);
    EXPECT_EQ(host.problems().size(), 3);
    EXPECT_EQ(readAll(file(QStringLiteral("locked.res"))), lockedBytes);
    EXPECT_EQ(readAll(file(QStringLiteral("short.res"))).size(), 5000);
    EXPECT_EQ(batches().value(4, 7).asNumber(), 3);  // the row of the locked file keeps its mean
    const ResultsFileImage fine = readGloss(file(QStringLiteral("fine.res")));
    EXPECT_EQ(fine.record.tags[0], 1);
    EXPECT_FLOAT_EQ(fine.record.meanGloss, 3);   // typed over: the file's mean stays
    EXPECT_FLOAT_EQ(fine.record.stdDev, float(statsOf({31, 32}).sd));
}

TEST_F(AnalysisBookTest, ConvertedLegacyFilesAreWrittenBesideTheirOriginal)
{
    // A legacy file loads as its "_CN" conversion, which exists only in memory: the
    // write-back loads the legacy file again and saves beside it with "V" appended. A file
    // that merely ends in "_CN" is written to itself.
    writeAll(file(QStringLiteral("Old.res")), legacyFixture(75, 6.0f));
    QString converted = file(QStringLiteral("Old.res"));
    ResultsFileImage legacy;
    vela::results::OpacityFileImage unused;
    ASSERT_TRUE(host.loadResults(converted, legacy, unused));
    ASSERT_EQ(converted, file(QStringLiteral("Old_CN.res")));
    ASSERT_EQ(book.addGlossRow(legacy, converted).row, 3);
    const int own = add(QStringLiteral("Mine_CN.res"), {8, 9});
    book.setTag(10, 10, true);
    book.setTag(9, 4 * own - 2, true);
    EXPECT_EQ(book.writeBackTags(host).written, 2);
    const ResultsFileImage written = readGloss(file(QStringLiteral("Old_CNV.res")));
    EXPECT_EQ(written.record.tags[1], 1);
    EXPECT_EQ(written.record.count(), legacy.record.count());
    EXPECT_FALSE(QFile::exists(converted));
    EXPECT_EQ(readAll(file(QStringLiteral("Old.res"))), legacyFixture(75, 6.0f));
    EXPECT_EQ(readGloss(file(QStringLiteral("Mine_CN.res"))).record.tags[0], 1);
}

TEST_F(AnalysisBookTest, CompactionRemovesEmptiedRowsAndTheirBlocks)
{
    add(QStringLiteral("a.res"), {10, 11});
    add(QStringLiteral("b.res"), {20, 21});
    add(QStringLiteral("c.res"), {30, 31});
    add(QStringLiteral("d.res"), {40, 41});
    // The operator empties rows 4 and 5 (files b and c).
    batches().clearRange(vela::workbook::Range(4, 1, 5, 15));
    EXPECT_EQ(book.compact(), 2);
    EXPECT_EQ(book.pathAt(3), file(QStringLiteral("a.res")));
    EXPECT_EQ(book.pathAt(4), file(QStringLiteral("d.res")));
    EXPECT_FALSE(book.holdsPath(5));
    EXPECT_EQ(samples().displayText(1, 14), QStringLiteral("d"));  // block 4 is d's now
    EXPECT_EQ(samples().value(9, 13).asNumber(), 40);
    EXPECT_DOUBLE_EQ(samples().value(5, 13).asNumber(), 40.5);
    EXPECT_TRUE(samples().isColumnHidden(16));
    EXPECT_EQ(samples().view().extentCols, 16);
    // The headings stay, the batch area keeps its length and its last row its status formula.
    EXPECT_EQ(batches().displayText(2, 1), QStringLiteral("Date / Time"));
    EXPECT_FALSE(batches().formulaText(kMaxBatchRows, 10).isEmpty());
    EXPECT_TRUE(stats().formulaText(4, 4).contains(QStringLiteral("$J$3:$J$100")))
        << stats().formulaText(4, 4).toStdString();
    // A last row emptied whole (status formula and all) has nothing below to move up; a file
    // added to it again gets the status formula back.
    batches().clearRange(vela::workbook::Range(4, 1, 4, 15));
    EXPECT_EQ(book.compact(), 0);
    const int row = add(QStringLiteral("e.res"), {50, 51});
    EXPECT_EQ(row, 4);
    book.state().changed = true;
    book.writeBackTags(host);
    EXPECT_EQ(batches().displayText(row, 10), QStringLiteral("Pass"));
}

TEST_F(AnalysisBookTest, SelectedRowsAndSampleCells)
{
    add(QStringLiteral("a.res"), {10, 11});
    const struct {
        int sheet;
        const char* selection;
        int row;
        const char* reason;
    } cases[] = {{2, "$B$3", 3, ""}, {2, "$AA$3", 3, ""}, {2, "$B$3:$D$5", 3, ""},
                 {2, "$B$2", 0, "Select valid results line."}, {2, "$C$7", 0, "Select valid results line."},
                 {1, "$B$3", 0, "Select results from Results Batch sheet."},
                 {3, "$D$12", 0, "Select results from Results Batch sheet."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        QString reason;
        EXPECT_EQ(book.selectedBatchRow(c.sheet, QLatin1String(c.selection), &reason), c.row);
        EXPECT_EQ(reason, QLatin1String(c.reason));
    }
    const struct {
        int sheet, row, col;
        CellRole role;
        int block, sample;
    } cells[] = {{1, 9, 10, CellRole::Tag, 3, 0},     {1, 10, 11, CellRole::Comment, 3, 1},
                 {1, 11, 10, CellRole::None, 0, -1},  // below the last sample
                 {1, 9, 9, CellRole::None, 0, -1},    // the value itself
                 {1, 9, 12, CellRole::None, 0, -1},   // the hidden helper
                 {1, 8, 10, CellRole::None, 0, -1},   {2, 9, 10, CellRole::None, 0, -1}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.col);
        const SampleCell cell = book.sampleCellAt(c.sheet, c.row, c.col);
        EXPECT_EQ(cell.role, c.role);
        EXPECT_EQ(cell.block, c.block);
        EXPECT_EQ(cell.sample, c.sample);
    }
}

TEST_F(AnalysisBookTest, TaggedSetsAndTheSingleGraphColumn)
{
    add(QStringLiteral("a.res"), {10, 11, 12, 13}, {1, 3});
    for (const auto& [col, first] : {std::pair{9, 9}, std::pair{10, 9}, std::pair{11, 0}, std::pair{12, 0}})
        EXPECT_EQ(book.singleGraphColumn(col), first) << col;
    ResultsFileImage base = glossImage({99, 98, 97, 96, 95}, {0}, QStringLiteral("20 \u00B0"));
    const TaggedSet set = book.taggedSet(9, base.record, {});
    ASSERT_TRUE(set.valid);
    EXPECT_EQ(set.baseName, QStringLiteral("a"));
    EXPECT_EQ(set.gloss.angle(), QStringLiteral("60 \u00B0"));
    ASSERT_EQ(set.gloss.sampleCount, 2);
    EXPECT_EQ(set.gloss.values[0], 10);
    EXPECT_EQ(set.gloss.values[1], 12);
    EXPECT_EQ(set.gloss.tags[0], 0);
    EXPECT_EQ(book.namedBlocks(15), (QList<int>{3}));
}

TEST_F(AnalysisBookTest, ATranslatedBookKeepsItsWordsInAnySession)
{
    // A sheet made in German: its texts and word cells are German.
    const auto german = [](const QString& t) {
        if (t == QLatin1String("Yes")) return QStringLiteral("Ja");
        if (t == QLatin1String("No")) return QStringLiteral("Nein");
        if (t == QLatin1String("Pass")) return QStringLiteral("Bestanden");
        if (t == QLatin1String("Mean")) return QStringLiteral("Mittelwert");
        return t;
    };
    ASSERT_TRUE(buildTemplate(wb, SheetKind::Gloss));
    book.prepareNewSheet(SheetKind::Gloss, german);
    EXPECT_EQ(batches().displayText(2, 7), QStringLiteral("Mittelwert"));
    add(QStringLiteral("a.res"), {50, 51, 90}, {2});
    EXPECT_EQ(samples().displayText(11, 10), QStringLiteral("Ja"));
    // An English session opens it: tags and status still compare with the book's words.
    book.setSessionWords(SheetWords{});
    EXPECT_TRUE(book.isIncluded(QStringLiteral("nein")));
    book.state().changed = true;
    book.writeBackTags(host);
    EXPECT_EQ(batches().displayText(3, 10), QStringLiteral("Bestanden"));
    EXPECT_EQ(book.countPassRows().passes, 1);
    EXPECT_FLOAT_EQ(readGloss(file(QStringLiteral("a.res"))).record.meanGloss, 50.5f);
}

// ---- opacity ----

TEST_F(AnalysisBookTest, OpacityRowsBlocksAndTheirWriteBack)
{
    make(SheetKind::Opacity);
    EXPECT_EQ(book.recordedKind(SheetKind::Gloss), SheetKind::Opacity);
    const QString path = saveImage(file(QStringLiteral("pac.res")), opacityImage({4.0f, 4.2f, 9.0f}, {46, 47, 45, 48}));
    const vela::results::OpacityFileImage image = readOpacity(path);
    ASSERT_EQ(book.addOpacityRow(image, path).row, 3);
    // Block 3 spans columns 15 to 21; the helpers 17 and 20 are hidden.
    EXPECT_EQ(samples().displayText(1, 16), QStringLiteral("pac"));
    EXPECT_EQ(samples().displayText(1, 18), QStringLiteral("45/0 \u00B0"));
    EXPECT_EQ(samples().value(11, 15).asNumber(), 9.0);
    EXPECT_EQ(samples().value(12, 18).asNumber(), 48.0);
    EXPECT_TRUE(samples().displayText(12, 15).isEmpty());
    EXPECT_TRUE(samples().isColumnHidden(17) && samples().isColumnHidden(20));
    EXPECT_EQ(batches().value(3, 4).asNumber(), 3);
    EXPECT_EQ(batches().value(3, 6).asNumber(), 4);
    // Tag the high black reading and the fourth white one (beyond the black count).
    EXPECT_EQ(book.sampleCellAt(1, 12, 19).role, CellRole::Tag);
    EXPECT_TRUE(book.sampleCellAt(1, 12, 19).white);
    book.setTag(11, 16, true);
    book.setTag(12, 19, true);
    book.setComment(10, 21, QStringLiteral("smudge"));
    EXPECT_EQ(book.writeBackTags(host).written, 1);
    const vela::results::OpacityFileImage back = readOpacity(path);
    EXPECT_EQ(back.record.blackTags[2], 1);
    EXPECT_EQ(back.record.whiteTags[3], 1);
    EXPECT_EQ(back.record.blackComment(1), QStringLiteral("smudge"));
    const double black = statsOf({4.0, 4.2}).mean, white = statsOf({46, 47, 45}).mean;
    EXPECT_FLOAT_EQ(back.record.result1, float(black));
    EXPECT_FLOAT_EQ(back.record.result2, float(white));
    EXPECT_FLOAT_EQ(back.record.result3, float(black / white * 100));
    EXPECT_FLOAT_EQ(float(batches().value(3, 8).asNumber()), float(black / white * 100));
    EXPECT_EQ(batches().displayText(3, 10), QStringLiteral("Pass"));
    const TaggedSet set = book.taggedSet(15, {}, image.record);
    EXPECT_EQ(set.opacity.blackCount, 2);
    EXPECT_EQ(set.opacity.whiteCount, 3);
}

} // namespace
