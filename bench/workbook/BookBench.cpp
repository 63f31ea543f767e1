// Times the workbook engine on a workbook shaped like a full analysis sheet: a 4-column sample
// block of 1,009 rows (header, five statistics formulas, 1,000 samples with tag, comment and a
// hidden formula column that drops tagged samples), pasted 99 times with formats, formulas and
// all, plus a batches sheet and a stats sheet that read the blocks.
// Targets: one edit recomputes in < 5 ms, a full recalculation < 200 ms, load or save < 300 ms.
#include "AnalysisShape.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace vela::workbook;

namespace {

using vela::bench::buildBatches;
using vela::bench::writeTemplateBlock;
constexpr int kRows = vela::bench::kBlockRows;

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Wall time, unless --cpu asks for the process's processor time, every thread counted (the
// build machine is shared, so wall times there include waiting for a core).
bool g_cpu = false;

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    const double c0 = processCpuMs();
    t.start();
    f();
    return g_cpu ? processCpuMs() - c0 : double(t.nsecsElapsed()) / 1e6;
}

struct Stat {
    double best = 1e300, median = 0;
};

Stat repeat(int n, const std::function<double()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(f());
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int blocks = 100; // the template block + 99 pasted ones
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--blocks")); i > 0 && i + 1 < args.size())
        blocks = std::max(2, args[i + 1].toInt());
    g_cpu = args.contains(QStringLiteral("--cpu"));

    Workbook wb;
    wb.renameSheet(0, QStringLiteral("Results Samples data"));
    Sheet* s = wb.sheet(0);
    const double build = timeMs([&] {
        wb.beginUpdate();
        writeTemplateBlock(wb);
        wb.endUpdate();
    });
    const CellClip clip = s->copy(Range(1, 1, kRows, 4));
    std::vector<double> pastes;
    for (int q = 2; q <= blocks; ++q)
        pastes.push_back(timeMs([&] {
            for (PasteWhat w : {PasteWhat::Formats, PasteWhat::Formulas, PasteWhat::All})
                s->pasteSpecial(clip, {1, 4 * q - 3}, w);
            s->setColumnHidden(4 * q, true);
        }));
    buildBatches(wb, blocks);
    std::sort(pastes.begin(), pastes.end());
    int formulas = 0;
    for (int i = 0; i < wb.sheetCount(); ++i)
        wb.sheet(i)->forEachCell(wb.sheet(i)->usedRange(), [&](int, int, const Cell& c) { formulas += c.formula ? 1 : 0; });

    // One edit in the middle block: its hidden formula, the block statistics and what reads them.
    const int editCol = 4 * (blocks / 2) - 3;
    int editCount = 0;
    double edited = 0;
    const Stat edit = repeat(21, [&] {
        const double ms = timeMs([&] { s->setNumber(500, editCol, 55 + (++edited)); });
        editCount = wb.lastRecalcCount();
        return ms;
    });
    const Stat tagEdit = repeat(21, [&] {
        static bool yes = false;
        yes = !yes;
        return timeMs([&] { s->setText(500, editCol + 1, yes ? QStringLiteral("Yes") : QStringLiteral("No")); });
    });
    int fullCount = 0;
    const Stat full = repeat(7, [&] {
        const double ms = timeMs([&] { wb.recalculate(); });
        fullCount = wb.lastRecalcCount();
        return ms;
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analysis.vts"));
    QString error;
    const Stat save = repeat(5, [&] { return timeMs([&] { WorkbookFile::write(wb, path, FileType::VtsCurrent, &error); }); });
    const qint64 size = QFileInfo(path).size();
    Workbook loaded;
    const Stat load = repeat(5, [&] { return timeMs([&] { WorkbookFile::read(loaded, path, &error); }); });
    const bool same = loaded.sheet(2)->value(2, 1) == wb.sheet(2)->value(2, 1)
        && loaded.sheet(0)->value(6, editCol) == wb.sheet(0)->value(6, editCol);
    // An undo step of the designer: the edit's own time plus the state kept for it.
    UndoHistory history(wb);
    const Stat undoStep = repeat(5, [&] {
        return timeMs([&] {
            s->setNumber(501, editCol, 40 + (++edited));
            history.noteChange();
            history.settle();
        });
    });
    const Stat undoBack = repeat(3, [&] { return timeMs([&] { history.undo(); }); });
    s = wb.sheet(0);  // undo replaced the sheets
    const Stat xlsx = repeat(1, [&] { return timeMs([&] { WorkbookFile::write(wb, dir.filePath(QStringLiteral("a.xlsx")), FileType::Excel, &error); }); });

    // Re-analysis compaction: the columns of one block go, the blocks to its right move left.
    const double del = timeMs([&] { s->deleteColumns(4 * 10 - 3, 4); });
    const double ins = timeMs([&] { s->insertColumns(4 * 10 - 3, 4); });
    std::printf("times: %s\n", g_cpu ? "processor time of the process" : "wall clock");
    std::printf("workbook: %d blocks x %d rows, %d formulas, %d cells per block\n", blocks, kRows, formulas, kRows * 4);
    std::printf("build template block        %8.2f ms\n", build);
    std::printf("paste one block (3,1,0)     %8.2f ms median, %.2f best\n", pastes[pastes.size() / 2], pastes.front());
    std::printf("edit one sample + recalc    %8.3f ms median, %.3f best (%d formulas recomputed)  target < 5 ms\n", edit.median, edit.best, editCount);
    std::printf("tag one sample + recalc     %8.3f ms median, %.3f best\n", tagEdit.median, tagEdit.best);
    std::printf("full recalculation          %8.2f ms median, %.2f best (%d formulas)  target < 200 ms\n", full.median, full.best, fullCount);
    std::printf("save .vts                   %8.2f ms median, %.2f best (%lld bytes)  target < 300 ms\n", save.median, save.best, size);
    std::printf("load .vts                   %8.2f ms median, %.2f best (values %s)  target < 300 ms\n", load.median, load.best, same ? "match" : "DIFFER");
    std::printf("delete a block's 4 columns  %8.2f ms (references adjusted, full recalculation)\n", del);
    std::printf("insert 4 columns            %8.2f ms\n", ins);
    std::printf("export .xlsx (once)         %8.2f ms\n", xlsx.median);
    std::printf("edit + undo step kept       %8.2f ms median, %.2f best (designer, per edit)\n", undoStep.median, undoStep.best);
    std::printf("undo one step               %8.2f ms median, %.2f best\n", undoBack.median, undoBack.best);
    return same ? 0 : 1;
}
