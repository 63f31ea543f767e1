// Times the designer: from the application object to a usable main window with a new document
// painted (target < 500 ms), and opening a 100,000-row workbook up to its first paint in a new
// window (target < 300 ms). Run on the offscreen platform or under a display.
#include "designer/CMainFrame.h"
#include "designer/CTBLXDoc.h"
#include "designer/CTBLXView.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace vela::designer;

namespace {

// Paints a widget now, as the first frame on screen would.
void paintNow(QWidget* w)
{
    QApplication::processEvents();
    (void)w->grab();
}

QString longWorkbook(const QString& folder, int rows)
{
    vela::workbook::Workbook wb;
    auto* s = wb.sheet(0);
    wb.beginUpdate();
    s->setText(1, 1, QStringLiteral("Sample"));
    s->setText(1, 2, QStringLiteral("Gloss"));
    s->setText(1, 3, QStringLiteral("Pass"));
    for (int r = 2; r <= rows + 1; ++r) {
        s->setNumber(r, 1, r - 1);
        s->setNumber(r, 2, 80.0 + (r % 200) * 0.1);
        s->setInput(r, 3, QStringLiteral("=IF(B%1>90,1,0)").arg(r));
    }
    wb.endUpdate();
    const QString path = folder + QStringLiteral("/long.vts");
    vela::workbook::WorkbookFile::write(wb, path, vela::workbook::FileType::VtsCurrent);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer start;
    start.start();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vela"));
    QApplication::setApplicationName(QStringLiteral("TabulonBench"));
    int rows = 100000;
    const QStringList args = QApplication::arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--rows")); i >= 0)
        rows = args.value(i + 1).toInt();

    CMainFrame frame;
    frame.newDocument();
    frame.show();
    paintNow(&frame);
    const double startMs = double(start.nsecsElapsed()) / 1e6;
    std::printf("start to a usable window with a new document: %.1f ms (target < 500)\n", startMs);

    QTemporaryDir dir;
    const QString path = longWorkbook(dir.path(), rows);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        CTBLXDoc* doc = frame.openDocument(path);
        paintNow(frame.activeView());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        best = std::min(best, ms);
        std::printf("open + first paint of %d rows, run %d: %.1f ms\n", rows, run + 1, ms);
        if (!doc)
            return 1;
        doc->setModified(false);
        frame.closeDocument(doc);
        QApplication::processEvents();
    }
    std::printf("open + first paint of %d rows, best: %.1f ms (target < 300)\n", rows, best);
    return 0;
}
