// The analysis window's limit sets, outlier commands, control chart and QC report, on the
// offscreen platform with scripted dialogs and real files.
#include "PFSheetFixture.h"
#include "charts/TfrmControlChart.h"
#include "sheets/LimitSetStore.h"
#include "sheets/TLimitSetsDlg.h"

#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

using namespace vela::sheets;
using namespace vela::test;

namespace {

// Adds a control chart window, which each test creates only if it needs one.
class QcWindowTest : public PFSheetFixture {
protected:
    void TearDown() override
    {
        // The chart window is released before the base fixture tears down the sheet window, chart
        // and service.
        m_control.reset();
        PFSheetFixture::TearDown();
    }
    /// Adds the files and lets the sheet compute their statistics.
    void addAndAnalyse(const QStringList& paths)
    {
        // The scripted open dialog returns the paths; the sheet is then marked changed and
        // re-analysed to fill in the statistics.
        addSaved(paths);
        m_sheet->MarkChanged();
        m_sheet->ReAnalyse();
    }
    // An ASSERT inside a helper ends only the helper, so the calling test goes on after a missing
    // field and the failure is still recorded.
    void fill(TLimitSetsDlg& dlg, const char* name, const QString& text)
    {
        auto* e = dlg.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
    // Empty when the file cannot be opened.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<vela::charts::TfrmControlChart> m_control;
};

TEST_F(QcWindowTest, TheEditorRefusesBadSetsKeepsGoodOnesAndTheChooserAppliesThem)
{
    TfrmPFSheet& w = window();
    addAndAnalyse({glossFile(QStringLiteral("a.res"), {50, 51, 52}), glossFile(QStringLiteral("b.res"), {60, 61})});
    const QString file = LimitSetStore::defaultPath();
    {
        // The dialog lives in its own scope and is gone before the chooser reads the saved file.
        TLimitSetsDlg dlg;
        dlg.btNewClick();
        fill(dlg, "edName", QStringLiteral("Door Blue"));
        fill(dlg, "edLower", QStringLiteral("58"));
        // Upper 45 is below lower 58, so save is refused with a message and no file is created.
        fill(dlg, "edUpper", QStringLiteral("45"));
        dialogs().expectMessage(QStringLiteral("the lower limit is above the upper limit"));
        EXPECT_FALSE(dlg.btSaveClick());
        EXPECT_FALSE(QFile::exists(file));
        // The upper limit is fixed and the name cleared, leaving the missing name as the only
        // fault.
        fill(dlg, "edName", QString());
        fill(dlg, "edUpper", QStringLiteral("65"));
        dialogs().expectMessage(QStringLiteral("The limit set needs a name."));
        EXPECT_FALSE(dlg.btSaveClick());
        fill(dlg, "edName", QStringLiteral("Door Blue"));
        // Width 65 − 58 = 7, so a band of 3 is below half the width and save succeeds.
        fill(dlg, "edBand", QStringLiteral("3"));
        EXPECT_TRUE(dlg.btSaveClick());
    }
    // The chooser is refilled only on request, so it is refreshed after the save; the saved set
    // sits at index 1.
    w.refreshLimitChooser();
    QComboBox* chooser = w.limitChooser();
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemData(1).toString(), QStringLiteral("Door Blue"));
    chooser->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would.
    Q_EMIT chooser->activated(1);
    // a (mean 51) fails below 58; b (mean 60.5) passes within 3 of the lower limit: Warn.
    EXPECT_EQ(sheet(2).value(1, 3).asNumber(), 58);
    EXPECT_EQ(sheet(2).value(1, 5).asNumber(), 65);
    EXPECT_EQ(sheet(2).displayText(3, 10), QStringLiteral("Fail"));
    EXPECT_EQ(sheet(2).displayText(4, 10), QStringLiteral("Pass"));
    EXPECT_EQ(w.core().warningAt(4), QStringLiteral("Warn"));
    EXPECT_EQ(w.passStatus(), QStringLiteral("1 of 2 batches pass (50%); 1 within the warning band"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(QcWindowTest, ADamagedFileIsReportedAndNeverOverwritten)
{
    window();
    const QString file = LimitSetStore::defaultPath();
    // The settings folder may not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Door Blue;58;65\n");
    f.close();
    // Constructing the dialog loads the file, so the damage message must be expected before
    // construction.
    dialogs().expectMessage(QStringLiteral("The limit sets file is damaged"));
    TLimitSetsDlg dlg;
    EXPECT_EQ(dlg.list()->count(), 0);
    dlg.btNewClick();
    // Saving over the damaged file is refused with the same message.
    dialogs().expectMessage(QStringLiteral("The limit sets file is damaged"));
    EXPECT_FALSE(dlg.btSaveClick());
    EXPECT_EQ(bytesOf(file), QByteArray("Door Blue;58;65\n"));
    dialogs().expectMessage(QStringLiteral("The limit sets file is damaged"));
    // Applying a set by name also reads the file and so reports the same damage.
    EXPECT_FALSE(m_sheet->ApplyLimitSet(QStringLiteral("Door Blue")));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(QcWindowTest, OutliersAreShadedAndTaggedOnlyWhenTheOperatorAgrees)
{
    TfrmPFSheet& w = window();
    // With nothing suggested, tagging shows a message and tags nothing.
    dialogs().expectMessage(QStringLiteral("No suggested samples to tag"));
    EXPECT_EQ(w.TagOutliersClick(), 0);
    addAndAnalyse({glossFile(QStringLiteral("a.res"), {50.1f, 50.3f, 49.8f, 50.0f, 50.2f, 49.9f, 50.1f, 50.0f, 49.7f, 55.0f})});
    EXPECT_EQ(w.SuggestOutliersClick(), 1);
    // Row 18 holds the tenth sample (9 + 9); the cell to the right of the block's first column is
    // its tag.
    const int first = kGlossBlock.first(3);
    EXPECT_TRUE(sheet(1).style(18, first).hasBackground());
    // Answering No tags nothing and leaves the tag at "No".
    dialogs().expectMessage(QStringLiteral("Exclude the suggested samples (1)"), vela::platform::IDNO);
    EXPECT_EQ(w.TagOutliersClick(), 0);
    EXPECT_EQ(sheet(1).displayText(18, first + 1), QStringLiteral("No"));
    // Answering Yes tags the sample and removes its shading.
    dialogs().expectMessage(QStringLiteral("Exclude the suggested samples (1)"), vela::platform::IDYES);
    EXPECT_EQ(w.TagOutliersClick(), 1);
    EXPECT_EQ(sheet(1).displayText(18, first + 1), QStringLiteral("Yes"));
    EXPECT_FALSE(sheet(1).style(18, first).hasBackground());
    // Re-Analyse writes the tag into the file.
    w.ReAnalyse();
    // After re-analysis the file's tag for sample 9 is 1.
    EXPECT_EQ(readGloss(w.core().pathAt(3)).record.tags[9], 1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(QcWindowTest, TheControlChartShowsTheBatchMeansAndExports)
{
    TfrmPFSheet& w = window();
    m_control = std::make_unique<vela::charts::TfrmControlChart>();
    // One batch of 40 and 42 (mean 41) gives no moving range, so the chart data is invalid and no
    // series is drawn.
    addAndAnalyse({glossFile(QStringLiteral("only.res"), {40, 42})});
    w.ControlChartClick();
    EXPECT_FALSE(frmControlChart->data().valid);
    EXPECT_TRUE(frmControlChart->note().startsWith(QStringLiteral("One batch has no moving range")));
    EXPECT_TRUE(frmControlChart->individualsChart()->series().isEmpty());

    QStringList files;
    // Each file's two values sit 0.1 either side of its level, so each batch mean equals its
    // level; 56.0 stands well above the rest.
    const float levels[] = {50.2f, 49.8f, 50.5f, 49.6f, 50.1f, 56.0f};
    for (int i = 0; i < 6; ++i)
        files << glossFile(QStringLiteral("b%1.res").arg(i), {levels[i] - 0.1f, levels[i] + 0.1f});
    addAndAnalyse(files);
    w.ControlChartClick();
    const vela::charts::ControlChartData& d = frmControlChart->data();
    ASSERT_TRUE(d.valid);
    // Seven points: the first batch's 41 followed by the six new means; each label is the file's
    // base name.
    ASSERT_EQ(d.points.size(), 7);
    EXPECT_NEAR(d.points[0].value, 41, 1e-4);
    EXPECT_NEAR(d.points[6].value, 56, 1e-4);
    EXPECT_EQ(d.points[1].label, QStringLiteral("b0"));
    EXPECT_FALSE(frmControlChart->individualsChart()->series().isEmpty());
    EXPECT_TRUE(frmControlChart->note().startsWith(QStringLiteral("Centre")));

    const QString png = tempPath(QStringLiteral("chart.png"));
    const QString pdf = tempPath(QStringLiteral("chart.pdf"));
    // The file's extension picks the format: an image for .png, a PDF for .pdf.
    ASSERT_TRUE(frmControlChart->ExportChart(png));
    ASSERT_TRUE(frmControlChart->ExportChart(pdf));
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(bytesOf(pdf).startsWith("%PDF"));
    QProcess text;
    // Needs pdftotext on the path; its output confirms the PDF carries the moving range chart.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Moving range"));
    // Printing: a PDF printer stands in for a real one.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tempPath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(frmControlChart->PrintChart(&printer));
    EXPECT_TRUE(bytesOf(tempPath(QStringLiteral("printed.pdf"))).startsWith("%PDF"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(QcWindowTest, TheWindowWritesTheReportOfItsSheet)
{
    TfrmPFSheet& w = window();
    // Batch means 81 and 82 both fall within the template's default limits, so the report shows 2
    // of 2 passing.
    addAndAnalyse({glossFile(QStringLiteral("a.res"), {80, 82}), glossFile(QStringLiteral("b.res"), {81, 83})});
    vela::report::ReportHeader header;
    header.product = QStringLiteral("Gloss white");
    const QString pdf = tempPath(QStringLiteral("qc.pdf"));
    ASSERT_TRUE(w.WriteQcReport(pdf, header));
    QProcess text;
    // -layout keeps each line of the report together so the phrases can be matched whole.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Quality Control Report", "Gloss white", "2 of 2 batches pass (100%)",
                                 "Measure at 20", "Control Chart", "Approved by"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(out.contains(QString::fromUtf8(expected)));
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

} // namespace
