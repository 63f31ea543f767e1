// The analysis window on the offscreen platform: adding saved files, tags and comments by
// double click, Re-Analyse, the graph buttons, new/open/save and the refusals.
#include "PFSheetFixture.h"

#include "platform/PrivateProfile.h"

#include "workbook/engine/WorkbookFile.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

using namespace vela::sheets;

namespace vela::test {
namespace {

// Adds nothing to PFSheetFixture. Tests script each dialog they provoke with dialogs().expect…
// before the call, and end by checking that none appeared unscripted. Sheet numbers given to
// sheet(), grid().set_Sheet() and doubleClick count from 1: 1 is samples, 2 batches, 3 statistics.
class TfrmPFSheetTest : public PFSheetFixture {};

TEST_F(TfrmPFSheetTest, AddSavedResultsAddsRowsShowsTheFirstAndCountsThePasses)
{
    TfrmPFSheet& w = window();
    EXPECT_FALSE(w.graphButtonsShown());
    const QString a = glossFile(QStringLiteral("a.res"), {50, 51, 52});
    const QString b = glossFile(QStringLiteral("b.res"), {60, 61});
    // a becomes batch row 3 and b row 4. The caption and cell (1, 14) of the samples sheet name b,
    // the last file added, and both batches pass.
    addSaved({a, b});
    EXPECT_EQ(w.core().pathAt(3), a);
    EXPECT_EQ(w.core().pathAt(4), b);
    EXPECT_EQ(sheet(1).displayText(1, 14), QStringLiteral("b"));
    EXPECT_TRUE(w.graphButtonsShown());
    EXPECT_EQ(w.passStatus(), QStringLiteral("2 of 2 batches pass (100%)"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sheet [], Analysis Sheet [b.res]"));
    EXPECT_EQ(grid().SheetName(2), QStringLiteral("Results Batches"));
    // The first file is shown in slot 0, as uploaded.
    EXPECT_EQ(m_chart->model().points(0).size(), 3);
    EXPECT_EQ(m_chart->chartStatus(), QStringLiteral("Chart displays raw samples uploaded from instrument."));
    // A file listed already is not added again.
    addSaved({a});
    EXPECT_EQ(w.core().batchRows().size(), 2);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, AGlossFileOnAnOpacitySheetStartsAGlossSheetAfterTheSaveQuestion)
{
    TfrmPFSheet& w = window(SheetKind::Opacity);
    const QString pac = saveImage(tempPath(QStringLiteral("pac.res")), opacityImage({4, 4.1f}, {46, 47}));
    addSaved({pac});
    ASSERT_EQ(w.core().pathAt(3), pac);
    dialogs().expectSave(QStringLiteral("Save Analysis Sheet"), tempPath(QStringLiteral("pac.vts")));
    ASSERT_TRUE(w.SaveSheet(false));
    // A tag since the save: the book is changed, so the new sheet asks first.
    w.core().setTag(9, 16, true);
    dialogs().expectMessage(QStringLiteral("Do you wish to save batch sheet changes?"), platform::IDNO);
    addSaved({glossFile(QStringLiteral("g.res"), {70, 71})});
    // Answering No discards the opacity book, and a gloss sheet starts with g.res as its only
    // batch row.
    EXPECT_EQ(w.sheetKind(), SheetKind::Gloss);
    EXPECT_EQ(w.core().batchRows().size(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sheet [], Analysis Sheet [g.res]"));
    // The write-back ran before the question: the opacity file holds the tag.
    EXPECT_EQ(readOpacity(pac).record.blackTags[0], 1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, AFileWithoutItsTrailerIsAddedAndTheCaptionSaysItIsIncomplete)
{
    TfrmPFSheet& w = window();
    const QString whole = glossFile(QStringLiteral("whole.res"), {50, 51, 90});
    const QString old = workDir() + QStringLiteral("/60Degree/old.res");
    // old.res keeps the first 43448 of whole.res's 43832 bytes, so it lacks the trailer. It is
    // still added and charted, and the caption marks it incomplete.
    writeAll(old, readAll(whole).left(43448));
    addSaved({old});
    ASSERT_EQ(w.core().pathAt(3), old);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sheet [], Analysis Sheet [old.res] (incomplete file)"));
    EXPECT_EQ(m_chart->model().points(0).size(), 3);
    // Re-Analyse writes the file back whole.
    w.core().setTag(11, 10, true);
    w.ReAnalyse();
    EXPECT_EQ(readAll(old).size(), 43832);
    EXPECT_EQ(readGloss(old).record.tags[2], 1);
    // Adding a complete file drops the "(incomplete file)" mark from the caption.
    addSaved({whole});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sheet [], Analysis Sheet [whole.res]"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, DoubleClicksTagAndCommentAndReAnalyseWritesThemBack)
{
    TfrmPFSheet& w = window();
    // The first block's samples start at row 9 of sheet 1, with tags in column 10 and comments in
    // column 11. Sample 1 (44) starts tagged.
    const QString a = glossFile(QStringLiteral("a.res"), {40, 44, 90, 42}, {1});
    addSaved({a});
    // No preference window: each tag double click asks. Yes excludes; No includes, even a
    // sample that was tagged before.
    dialogs().expectMessage(QStringLiteral("Do you want to exclude this sample"), platform::IDYES);
    doubleClick(1, 11, 10);
    dialogs().expectMessage(QStringLiteral("Do you want to exclude this sample"), platform::IDNO);
    doubleClick(1, 10, 10);
    EXPECT_EQ(sheet(1).displayText(11, 10), QStringLiteral("Yes"));
    EXPECT_EQ(sheet(1).displayText(10, 10), QStringLiteral("No"));
    // The entered text is 40 characters: the 38 of forty plus "re". The cell keeps all 40, while
    // the results file keeps only the first 34.
    const QString forty = QStringLiteral("Scratch across the panel, left of cent");
    dialogs().expectInput(QStringLiteral("Enter comment"), forty + QStringLiteral("re"));
    doubleClick(1, 9, 11);
    EXPECT_EQ(sheet(1).displayText(9, 11).size(), 40);
    // Above the samples, on the stats sheet, below the last sample: nothing is asked.
    doubleClick(1, 8, 10);
    doubleClick(1, 13, 10);
    doubleClick(3, 12, 4);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());

    // The No answer untags 44 and the Yes tags 90, leaving {40, 44, 42}: mean 42, SD 2. These go
    // into the file and into column 7 of batch row 3.
    w.ReAnalyse();
    const results::ResultsFileImage back = readGloss(a);
    EXPECT_EQ(back.record.tags[1], 0);
    EXPECT_EQ(back.record.tags[2], 1);
    EXPECT_EQ(back.record.comment(0), forty.left(34));
    const Stats s = statsOf({40, 44, 42});
    EXPECT_FLOAT_EQ(back.record.meanGloss, float(s.mean));
    EXPECT_FLOAT_EQ(back.record.stdDev, float(s.sd));
    EXPECT_FLOAT_EQ(float(sheet(2).value(3, 7).asNumber()), float(s.mean));
    EXPECT_EQ(w.passStatus(), QStringLiteral("1 of 1 batches pass (100%)"));
}

TEST_F(TfrmPFSheetTest, DoubleClickOnABatchRowShowsItsFile)
{
    TfrmPFSheet& w = window();
    // Double-clicking batch row 4 shows b.res (2 samples) in slot 0 of the cleared chart. Row 2 is
    // a heading, so it gets the message instead, and neither click changes the rows.
    addSaved({glossFile(QStringLiteral("a.res"), {1, 2, 3}), glossFile(QStringLiteral("b.res"), {4, 5})});
    m_chart->ClearAllSlots();
    doubleClick(2, 4, 2);
    EXPECT_EQ(m_chart->model().points(0).size(), 2);
    EXPECT_TRUE(m_chart->model().title(0).endsWith(QStringLiteral("b"))) << m_chart->model().title(0).toStdString();
    dialogs().expectMessage(QStringLiteral("Select valid results line."));
    doubleClick(2, 2, 2);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    EXPECT_EQ(w.core().batchRows().size(), 2);
}

TEST_F(TfrmPFSheetTest, GraphButtonsDrawBlocksAsTagged)
{
    TfrmPFSheet& w = window();
    // a has sample 1 (11) tagged, so its tagged view holds the two points 10 and 12; b's two
    // samples are untagged.
    addSaved({glossFile(QStringLiteral("a.res"), {10, 11, 12}, {1}), glossFile(QStringLiteral("b.res"), {20, 21})});
    // Single graph from the tag column of block 3: the untagged samples alone.
    grid().set_Sheet(1);
    grid().set_Selection(QStringLiteral("J12"));
    w.SingleGraphClick();
    ASSERT_EQ(m_chart->model().points(0).size(), 2);
    EXPECT_EQ(m_chart->model().points(0)[1].y(), 12);
    EXPECT_EQ(m_chart->chartStatus(), QStringLiteral("Chart displays samples as tagged."));
    EXPECT_TRUE(m_chart->model().title(0).endsWith(QStringLiteral("a")));
    // The comment column is no first column: nothing changes.
    m_chart->ClearAllSlots();
    grid().set_Selection(QStringLiteral("K9"));
    w.SingleGraphClick();
    EXPECT_TRUE(m_chart->model().points(0).isEmpty());
    // Multiple: each block in the slot of its row; highlighted: block 4's slot.
    w.MultipleGraphClick();
    EXPECT_EQ(m_chart->model().points(2).size(), 2);
    EXPECT_EQ(m_chart->model().points(3).size(), 2);
    // M9 lies in b's block (row 4), so slot 3 is highlighted and a's slot 2 is not.
    grid().set_Selection(QStringLiteral("M9"));
    w.HighlightGraphClick();
    EXPECT_TRUE(m_chart->model().isHighlighted(3));
    EXPECT_FALSE(m_chart->model().isHighlighted(2));
    // From the batch sheet: the files as uploaded, rows 1 to 15 in slots 0 to 14.
    grid().set_Sheet(2);
    grid().set_Selection(QStringLiteral("$B$3"));
    w.MultipleGraphClick();
    // From the batch sheet, blocks are drawn as uploaded, so a's slot has all three samples, the
    // tagged one included. With B3 selected, highlighting marks a's slot; on the statistics sheet,
    // highlighting is refused with a message.
    EXPECT_EQ(m_chart->model().points(2).size(), 3);
    EXPECT_EQ(m_chart->chartStatus(), QStringLiteral("Chart displays raw samples uploaded from instrument."));
    w.HighlightGraphClick();
    EXPECT_TRUE(m_chart->model().isHighlighted(2));
    grid().set_Sheet(3);
    dialogs().expectMessage(QStringLiteral("Select results from Results Batch sheet."));
    w.HighlightGraphClick();
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, SaveAndOpenInAnalysisTemplatesWithTheirCaptions)
{
    TfrmPFSheet& w = window();
    addSaved({glossFile(QStringLiteral("a.res"), {10, 11})});
    const QString folder = workDir() + QStringLiteral("/Analysis Templates");
    // The Analysis Templates folder does not exist yet, but saving into it succeeds and the dialog
    // opens there. Afterwards the current directory is workDir(), so the test restores the earlier
    // one.
    ASSERT_FALSE(QFileInfo::exists(folder));
    const QString before = QDir::currentPath();
    dialogs().expectSave(QStringLiteral("Save Analysis Sheet"), folder + QStringLiteral("/Line 4.vts"));
    ASSERT_TRUE(w.SaveSheet(false));
    EXPECT_TRUE(dialogs().shown().constLast().directory.endsWith(QStringLiteral("Analysis Templates")));
    EXPECT_EQ(QDir::currentPath(), workDir());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sheet [Line 4.vts], Analysis Sheet []"));
    EXPECT_FALSE(w.core().state().modified);
    QDir::setCurrent(before);
    // An opacity sheet is shown; opening the gloss book reads it as gloss, whatever was shown.
    ASSERT_TRUE(w.StartNewSheet(SheetKind::Opacity));
    dialogs().expectOpen(QStringLiteral("Load Analysis Sheet"), folder + QStringLiteral("/Line 4.vts"));
    ASSERT_TRUE(w.OpenSheet());
    EXPECT_EQ(w.sheetKind(), SheetKind::Gloss);
    // The book records a.res by its path under 60Degree, where glossFile saved it, and opening
    // marks the sheet as having a file.
    EXPECT_EQ(w.core().pathAt(3), workDir() + QStringLiteral("/60Degree/a.res"));
    EXPECT_TRUE(w.core().state().hasFile);
    EXPECT_EQ(w.passStatus(), QStringLiteral("1 of 1 batches pass (100%)"));
    // Unchanged since opening: a new sheet asks nothing.
    EXPECT_TRUE(w.NewSheet(SheetKind::Gloss));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, ASavedBookOpenedAgainAndExportedOpensInLibreOfficeWithTheSameValues)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Runs only where soffice is on the path. After tagging a's 90 and re-analysing, the book is
    // saved, reopened and exported as xlsx; the export must keep the sheet's own path.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TfrmPFSheet& w = window();
    addSaved({glossFile(QStringLiteral("a.res"), {50.5f, 52.25f, 90}), glossFile(QStringLiteral("b.res"), {61, 60.5f}),
              glossFile(QStringLiteral("c.res"), {10, 90, 50})});
    w.core().setTag(11, 10, true);
    w.ReAnalyse();
    const QString vts = tempPath(QStringLiteral("lab.vts"));
    dialogs().expectSave(QStringLiteral("Save Analysis Sheet"), vts);
    ASSERT_TRUE(w.SaveSheet(false));
    ASSERT_TRUE(w.OpenSheet(vts));
    const QString xlsx = tempPath(QStringLiteral("lab.xlsx"));
    dialogs().expectSave(QStringLiteral("Save Analysis Sheet"), xlsx);
    ASSERT_TRUE(w.SaveSheet(true));
    EXPECT_EQ(w.core().state().path, vts);  // the export leaves the sheet's own file as it was

    // LibreOffice converts the xlsx to one CSV per sheet, named lab-<sheet name>.csv in workDir().
    // It uses its own profile directory under the system temp folder and is given up to 180
    // seconds.
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + QDir::temp().filePath(QStringLiteral("vela-lo-profile")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      // comma, double quote, UTF-8, from line 1, cell contents as shown, every sheet
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                      QStringLiteral("--outdir"), workDir(), xlsx});
    ASSERT_TRUE(p.waitForFinished(180000));
    // Each sheet of the book read back from lab.vts is written as the engine's value CSV. Lines
    // are compared one by one, trimmed, with LibreOffice's CSV of the same sheet, and at most five
    // differing rows are reported per sheet.
    workbook::Workbook reopened;
    ASSERT_NE(workbook::WorkbookFile::read(reopened, vts), workbook::FileType::None);
    for (int i = 0; i < 3; ++i) {
        const QString name = reopened.sheet(i)->name();
        SCOPED_TRACE(name.toStdString());
        const QByteArray office = readAll(workDir() + QStringLiteral("/lab-") + name + QStringLiteral(".csv"));
        ASSERT_FALSE(office.isEmpty()) << p.readAllStandardError().constData();
        reopened.setActiveSheet(i);
        const QString ours = tempPath(QStringLiteral("ours.csv"));
        ASSERT_TRUE(workbook::WorkbookFile::write(reopened, ours, workbook::FileType::CsvValues));
        QList<QByteArray> a = readAll(ours).trimmed().split('\n');
        QList<QByteArray> b = office.trimmed().split('\n');
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (int r = 0; r < a.size() && differing < 5; ++r)
            if (a[r].trimmed() != b[r].trimmed()) {
                ++differing;
                ADD_FAILURE() << "row " << r + 1 << ": ours " << a[r].trimmed().constData() << " | LibreOffice "
                              << b[r].trimmed().constData();
            }
    }
}

TEST_F(TfrmPFSheetTest, UnreadableTemplatesAndBooksLeaveTheSheetAsItWas)
{
    TfrmPFSheet& w = window();
    addSaved({glossFile(QStringLiteral("a.res"), {10, 11})});
    const struct {
        const char* name;
        QByteArray bytes;
        bool remove;
    } templates[] = {{"missing", {}, true}, {"truncated", "VTSB" + QByteArray(40, 'x'), false},
                     {"one sheet", "a,b\r\n", false}};
    for (const auto& t : templates) {
        SCOPED_TRACE(t.name);
        const QString path = sysFile(QStringLiteral("Default Pac Analysis Sheet.vts"));
        QFile::remove(path);
        if (!t.remove)
            writeAll(path, t.bytes);
        dialogs().expectMessage(QString());
        EXPECT_FALSE(w.NewSheet(SheetKind::Opacity));
        EXPECT_EQ(dialogs().shown().constLast().caption, QStringLiteral("Analysis Sheet Error"));
        EXPECT_EQ(w.sheetKind(), SheetKind::Gloss);
        EXPECT_EQ(w.core().batchRows().size(), 1);
    }
    writeAll(tempPath(QStringLiteral("notes.csv")), "a,b\r\n");
    dialogs().expectMessage(QStringLiteral("fewer than 3 sheets"));
    EXPECT_FALSE(w.OpenSheet(tempPath(QStringLiteral("notes.csv"))));
    EXPECT_EQ(w.core().batchRows().size(), 1);
    // The batch sheet full: the system's message, nothing written.
    for (int r = 4; r <= kMaxBatchRows; ++r)
        sheet(2).setText(r, 1, QStringLiteral("x"));
    dialogs().expectMessage(QStringLiteral("No more pass fail rows avaliable. Open new sheet."));
    addSaved({glossFile(QStringLiteral("b.res"), {1})});
    EXPECT_EQ(dialogs().shown().constLast().caption, QStringLiteral("Pass Fail Sheet Error"));
    EXPECT_EQ(w.core().rowOfPath(workDir() + QStringLiteral("/60Degree/b.res")), 0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, PrintsTheActiveSheetsPrintAreaInLandscape)
{
    TfrmPFSheet& w = window();
    addSaved({glossFile(QStringLiteral("Line 7.res"), {80.5f, 81.25f, 82})});
    const QString pdf = tempPath(QStringLiteral("batches.pdf"));
    // The printer writes a PDF file and the print dialog is answered OK. pdftotext -layout turns
    // the PDF back into text to check what reached the page from the batch sheet.
    grid().printer()->setOutputFormat(QPrinter::PdfFormat);
    grid().printer()->setOutputFileName(pdf);
    grid().set_Sheet(2);
    dialogs().expect({platform::DialogKind::Print, {}, platform::IDOK, {}, true, {}, false});
    w.PrintClick();
    EXPECT_TRUE(grid().PrintLandscape());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Line 7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pass / Fail Limits")));
    // The print area ends at column L: the written date in M is not on paper.
    EXPECT_FALSE(text.contains(QStringLiteral("Written")));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(TfrmPFSheetTest, ZoomClosingAndThePlacement)
{
    TfrmPFSheet& w = window();
    addSaved({glossFile(QStringLiteral("a.res"), {10, 11})});
    grid().set_Sheet(2);
    // A zoom of 70 applies to all three sheets, keeps sheet 2 active and checks the N701 menu
    // action rather than N1001.
    w.SetZoom(70);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(sheet(s).view().viewScale, 70) << s;
    EXPECT_EQ(grid().Sheet(), 2);
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("N701"))->isChecked());
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("N1001"))->isChecked());
    // Closing starts a fresh gloss sheet (the sheet has no file: no question) and hides the chart.
    w.move(120, 80);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(m_chart->isVisible());
    EXPECT_TRUE(w.core().batchRows().isEmpty());
    // The placement is read only once m_sheet is destroyed; by then the settings file holds Left
    // 120 under Panel Analysis Sheet.
    m_sheet.reset();
    const platform::PrivateProfile ini = platform::settingsFile();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Panel Analysis Sheet"), QStringLiteral("Left"), -1), 120);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

} // namespace
} // namespace vela::test
