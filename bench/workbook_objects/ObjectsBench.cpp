// Times painting drawing objects on the workbook control and prints one line per step with its
// target: a sheet with 200 objects paints in under 16 ms (60 frames a second while scrolling),
// and a chart object over 10,000 cells redraws in under 50 ms after one cell changed.
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/GxObjectLayer.h"
#include "workbook/widget/GxObjectPainter.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace vela::workbook;

namespace {

struct Figure {
    double wallMs;
    double cpuMs;
};

// The CPU time of this thread beside the wall time: on a busy machine the wall time mostly
// measures the other processes.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void report(const char* step, Figure f, double target)
{
    std::printf("%-58s %8.2f ms wall, %8.2f ms cpu  (target < %.0f ms: %s)\n", step, f.wallMs,
                f.cpuMs, target, f.cpuMs < target ? "met" : "MISSED");
}

template <typename F>
Figure median(int runs, F&& f)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const double c0 = threadCpuMs();
        f(i);
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    {
        TGxBookProxy book;
        book.resize(1200, 800);
        book.show();
        QApplication::processEvents();
        // 200 objects of every drawn type spread over the first screens of the sheet.
        const int types[] = {1, 2, 3, 4, 7, 8, 9, 10};
        for (int i = 0; i < 200; ++i) {
            const int row = 1 + (i / 10) * 3, col = 1 + (i % 10) * 2;
            const int id = book.ObjCreate(types[i % 8], row, col, row + 2, col + 1);
            if (types[i % 8] == 8) {
                DrawingObject o = *book.book().sheet(0)->objects().find(id);
                o.points.clear();
                for (int k = 0; k < 40; ++k)
                    o.points.append(QPointF(0.5 + 0.5 * std::cos(k * 0.157), 0.5 + 0.5 * std::sin(k * 0.157)));
                book.ObjUpdate(o);
            }
        }
        QApplication::processEvents();
        auto* bar = book.grid()->verticalScrollBar();
        auto* viewport = book.grid()->viewport();
        book.objectLayer()->setShown(false);
        const Figure bare = median(60, [&](int i) {
            bar->setValue(i % 20);
            viewport->repaint();
        });
        report("whole sheet paint without objects (for comparison)", bare, 16);
        book.objectLayer()->setShown(true);
        const Figure whole = median(60, [&](int i) {
            bar->setValue(i % 20);
            viewport->repaint();
        });
        report("200 objects: whole sheet paint, cells and objects", whole, 16);
        const Figure scroll = median(60, [&](int i) {
            bar->setValue(1 + i);
            QApplication::processEvents();
        });
        report("200 objects: one scroll step (a row), painted", scroll, 16);
    }
    {
        TGxBookProxy book;
        book.resize(1200, 800);
        book.show();
        book.set_Repaint(false);
        for (int r = 1; r <= 10000; ++r)
            book.set_NumberRC(r, 1, 50.0 + (r % 97) * 0.5);
        book.set_Repaint(true);
        book.set_Selection(QStringLiteral("A1:A10000"));
        book.ObjCreate(5, 2, 3, 30, 14);
        book.set_Selection(QStringLiteral("A1"));
        QApplication::processEvents();
        book.objectLayer()->repaint();
        const Figure redraw = median(21, [&](int i) {
            book.set_NumberRC(5000, 1, 40.0 + i);
            book.objectLayer()->repaint();
        });
        report("chart object over 10,000 cells: one cell changed, redrawn", redraw, 50);
    }
    return 0;
}
