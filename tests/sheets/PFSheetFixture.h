#pragma once
// The analysis window on the offscreen platform in a program directory of its own, whose sys/
// holds the templates the build made; with the results chart and the results-file service.
#include "SheetsFixtures.h"
#include "charts/TfrmResultsChart.h"
#include "results/DialogsResultsHost.h"
#include "results/TfrmResultsIO.h"
#include "sheets/TfrmPFSheet.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/GxSheetModel.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

namespace vela::test {

/// Copies the templates the build made into a program directory's sys/ folder.
inline void installTemplates(const QString& programDir)
{
    QDir().mkpath(programDir + QStringLiteral("/sys"));
    for (const char* name : {"Default Analysis Sheet.vts", "Default Pac Analysis Sheet.vts"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELA_RUN_DIR "/sys/") + QLatin1String(name),
                                programDir + QStringLiteral("/sys/") + QLatin1String(name)));
}

/// @brief The window, the chart and the service, created per test.
class PFSheetFixture : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        installTemplates(workDir());
        m_io = std::make_unique<results::TfrmResultsIO>();
        m_io->setHost(&results::dialogsResultsHost());
        m_chart.reset(CreateResultsChart());
        m_chart->setResultsPathSource([this] { return m_io->currentPath(); });
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_chart.reset();
        m_io.reset();
        DialogsFixture::TearDown();
    }
    QString sysFile(const QString& name) const { return workDir() + QStringLiteral("/sys/") + name; }

    /// The window, shown on a new gloss (or opacity) sheet of the program directory.
    sheets::TfrmPFSheet& window(sheets::SheetKind kind = sheets::SheetKind::Gloss)
    {
        if (!m_sheet) {
            m_sheet = std::make_unique<sheets::TfrmPFSheet>();
            m_sheet->setProgramDirectory(workDir());
        }
        EXPECT_TRUE(m_sheet->StartNewSheet(kind));
        m_sheet->show();
        return *m_sheet;
    }
    [[nodiscard]] workbook::TGxBookProxy& grid() const { return *m_sheet->component(); }
    [[nodiscard]] workbook::Sheet& sheet(int number) const { return *grid().book().sheet(number - 1); }

    /// A gloss file in the 60 degree folder of the program directory.
    QString glossFile(const QString& name, const std::vector<float>& values, const QList<int>& tagged = {})
    {
        QDir().mkpath(workDir() + QStringLiteral("/60Degree"));
        return saveImage(workDir() + QStringLiteral("/60Degree/") + name, glossImage(values, tagged));
    }
    /// Adds files through "Add Saved Results", answering the open dialog with them.
    void addSaved(const QStringList& paths)
    {
        dialogs().expect({platform::DialogKind::OpenFile, QStringLiteral("Open Results Files"), platform::IDOK,
                          paths.join(u'\n'), true, {}, false});
        m_sheet->AddSavedResults();
    }
    /// A real double click on a cell of the active sheet (scrolled into view first).
    void doubleClick(int sheetNumber, int row, int col)
    {
        grid().set_Sheet(sheetNumber);
        const QModelIndex idx = grid().model()->index(row - 1, col - 1);
        grid().grid()->scrollTo(idx);
        QTest::mouseDClick(grid().grid()->viewport(), Qt::LeftButton, {}, grid().grid()->visualRect(idx).center());
    }

    std::unique_ptr<results::TfrmResultsIO> m_io;
    std::unique_ptr<charts::TfrmResultsChart> m_chart;
    std::unique_ptr<sheets::TfrmPFSheet> m_sheet;
};

} // namespace vela::test
