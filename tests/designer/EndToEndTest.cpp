// A lab's template from scratch: made through the designer's commands (headers, a formula
// column, number formats, a frozen header row, a chart object, a print area), saved, read by
// the analysis window as its template and printed to a PDF as designed.
#include "DesignerFixture.h"
#include "designer/CMainFrame.h"
#include "designer/CTBLXDoc.h"
#include "designer/CTBLXView.h"
#include "sheets/AnalysisLayout.h"
#include "sheets/TfrmPFSheet.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QDir>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vela::designer;
using vela::platform::DialogKind;
using vela::workbook::TGxBookProxy;

namespace {

class EndToEndTest : public vela::test::DesignerFixture {
protected:
    void run(const char* id) { frame->action(QString::fromLatin1(id))->trigger(); }
    TGxBookProxy& c() { return *frame->activeControl(); }
    // Chooses the item of a number-format menu whose format is code.
    bool chooseNumberFormat(const char* button, const QString& code)
    {
        QToolButton* b = frame->toolButton(QString::fromLatin1(button));
        bool found = false;
        QTimer::singleShot(0, frame.get(), [&] {
            for (QAction* a : b->menu()->actions())
                if (!found && a->toolTip() == code) {
                    found = true;
                    a->trigger();
                }
            b->menu()->close();
        });
        b->showMenu();
        return found;
    }
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(EndToEndTest, TemplateMadeInTheDesignerPrintsInTheAnalysisSheet)
{
    frame = std::make_unique<CMainFrame>();
    frame->resize(1000, 700);
    frame->show();
    run("ID_FILE_NEW");
    // An analysis workbook has three sheets; the template's page is the first.
    run("ID_INSERT_SHEET");
    run("ID_INSERT_SHEET");
    ASSERT_EQ(c().NumSheets(), 3);
    c().set_Sheet(1);

    // Headers, typed, in bold.
    const QStringList headers{"Sample", "Gloss", "Limit", "Result"};
    for (int col = 1; col <= headers.size(); ++col)
        c().set_TextRC(1, col, headers[col - 1]);
    c().set_Selection(QStringLiteral("A1:D1"));
    frame->updateCommands();
    run("ID_FONT_BOLD");
    // Values and a formula column filled down.
    for (int row = 2; row <= 6; ++row) {
        c().set_TextRC(row, 1, QStringLiteral("S%1").arg(row - 1));
        c().set_NumberRC(row, 2, 86.0 + row * 1.25);  // 88.5 .. 93.5 against a limit of 90
        c().set_NumberRC(row, 3, 90);
    }
    c().set_Selection(QStringLiteral("D2"));
    c().set_Formula(QStringLiteral("=IF(B2>=C2,\"PASS\",\"FAIL\")"));
    c().set_Selection(QStringLiteral("D2:D6"));
    frame->updateCommands();
    run("ID_FILL_DOWN");
    EXPECT_EQ(c().TextRC(6, 4), QStringLiteral("PASS"));
    EXPECT_EQ(c().TextRC(2, 4), QStringLiteral("FAIL"));
    // A number format from the fixed menu.
    c().set_Selection(QStringLiteral("B2:C6"));
    frame->updateCommands();
    ASSERT_TRUE(chooseNumberFormat("ID_NUM_FIXED", QStringLiteral("0.00")));
    EXPECT_EQ(c().TextRC(2, 2), QStringLiteral("88.50"));
    // The header row frozen.
    c().set_Selection(QStringLiteral("A2"));
    frame->updateCommands();
    run("ID_FREEZE_PANES");
    EXPECT_EQ(c().FixedRows(), 1);
    // A chart of the gloss column, drawn with the mouse in chart mode.
    c().set_Selection(QStringLiteral("B2:B6"));
    frame->updateCommands();
    run("ID_DRAW_CHART");
    ASSERT_EQ(c().Mode(), 5);
    QWidget* viewport = c().grid()->viewport();
    const QRect from = c().grid()->visualRect(c().grid()->model()->index(1, 5));
    const QRect to = c().grid()->visualRect(c().grid()->model()->index(12, 9));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from.center());
    QTest::mouseMove(viewport, to.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to.center());
    const int chart = c().ObjFirstID();
    ASSERT_NE(chart, 0);
    EXPECT_EQ(c().ObjGetType(chart), 5);
    EXPECT_EQ(c().Mode(), 0);
    // The print area.
    c().set_Selection(QStringLiteral("A1:J14"));
    frame->updateCommands();
    run("ID_PRINT_AREA");
    EXPECT_EQ(c().PrintArea(), QStringLiteral("$A$1:$J$14"));

    // Saved as the program's gloss template.
    const QString programDir = workDir() + QStringLiteral("/program");
    QDir().mkpath(programDir + QStringLiteral("/sys"));
    const QString templ = programDir + QStringLiteral("/sys/Default Analysis Sheet.vts");
    dialogs().expectSave({}, templ);
    run("ID_FILE_SAVE_AS");
    ASSERT_TRUE(QFile::exists(templ));
    {
        vela::workbook::Workbook saved;
        ASSERT_NE(vela::workbook::WorkbookFile::read(saved, templ), vela::workbook::FileType::None);
        EXPECT_EQ(saved.sheet(0)->objects().count(), 1);
    }
    for (CTBLXDoc* doc : frame->documents())
        doc->setModified(false);
    frame.reset();

    // The analysis window reads it as its template and prints the first sheet.
    vela::sheets::TfrmPFSheet sheet;
    sheet.setProgramDirectory(programDir);
    ASSERT_TRUE(sheet.StartNewSheet(vela::sheets::SheetKind::Gloss));
    sheet.show();
    TGxBookProxy& grid = *sheet.component();
    grid.set_Sheet(1);
    EXPECT_EQ(grid.TextRC(1, 1), QStringLiteral("Sample"));
    EXPECT_EQ(grid.TextRC(3, 2), QStringLiteral("89.75"));
    EXPECT_EQ(grid.TextRC(6, 4), QStringLiteral("PASS"));
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.ObjGetType(grid.ObjFirstID()), 5);
    EXPECT_EQ(grid.PrintArea(), QStringLiteral("$A$1:$J$14"));
    const QString pdf = tempPath(QStringLiteral("template.pdf"));
    grid.printer()->setOutputFormat(QPrinter::PdfFormat);
    grid.printer()->setOutputFileName(pdf);
    dialogs().expect({DialogKind::Print, {}, vela::platform::IDOK, {}, true, {}, false});
    sheet.PrintClick();
    ASSERT_TRUE(vela::test::readAll(pdf).startsWith("%PDF"));
    const QString text = pdfText(pdf);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char* shown : {"Sample", "Gloss", "Result", "89.75", "FAIL", "PASS"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    if (qEnvironmentVariableIsSet("TBLX_E2E_KEEP"))
        QFile::copy(pdf, qEnvironmentVariable("TBLX_E2E_KEEP"));
}

} // namespace
