// Times the analysis sheet on a full book: 99 files of 1,000 samples added to the shipped gloss
// template, Re-Analyse with the write-back of every file, save and open, and scrolling the
// analysis window's grid over the samples. Prints one line per step with its target.
//   bench_sheets [--rows N] [--samples N]
#include "results/ResultsFileWriter.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"
#include "sheets/TfrmPFSheet.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace vela;

namespace {

void report(const char* step, double ms, double targetMs = -1)
{
    // A negative target, the default, prints the time without a verdict.
    if (targetMs < 0)
        std::printf("%-52s %9.1f ms\n", step, ms);
    else
        std::printf("%-52s %9.1f ms  (target < %.0f ms: %s)\n", step, ms, targetMs,
                    ms < targetMs ? "met" : "MISSED");
}

template <typename F>
double timed(F&& f)
{
    // The elapsed time is returned in milliseconds at nanosecond resolution.
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

int option(const QStringList& args, const QString& name, int def)
{
    const qsizetype i = args.indexOf(name);
    // When the flag is missing or has no value after it, the default is used. Text that is not a
    // number converts to 0, which main then clamps up to 1.
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : def;
}

QStringList makeFiles(const QString& dir, int rows, int samples)
{
    // The fixed seed makes every run write the same readings, spread normally around 85 with a
    // standard deviation of 1.2.
    std::mt19937 rng(42);
    std::normal_distribution<double> noise(0.0, 1.2);
    QStringList paths;
    for (int n = 1; n <= rows; ++n) {
        results::ResultsFileImage image = results::defaultResultsImage(QDateTime::currentDateTime());
        image.record.setAngle(QStringLiteral("60 \u00B0"));
        image.record.sampleCount = samples;
        for (int i = 0; i < samples; ++i)
            image.record.values[i] = float(85.0 + noise(rng));
        const QString path = dir + QStringLiteral("/Line%1.res").arg(n, 4, 10, QLatin1Char('0'));
        // A failed write is reported, but its path is still returned.
        if (!results::writeResultsImage(path, image))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        paths << path;
    }
    return paths;
}

/// The core alone: adding, Re-Analyse with write-back, save and open.
void coreSteps(const QStringList& files, const QString& dir)
{
    // The book is built without any window, so these figures cover the sheet logic and the files
    // alone.
    workbook::Workbook wb;
    sheets::AnalysisBook book(wb);
    sheets::buildTemplate(wb, sheets::SheetKind::Gloss);
    book.prepareNewSheet(sheets::SheetKind::Gloss, {});
    sheets::AnalysisHost host;
    std::vector<double> adds;
    for (const QString& path : files) {
        results::ResultsFileImage gloss;
        results::OpacityFileImage opacity;
        QString p = path;
        host.loadResults(p, gloss, opacity);
        // Loading the file stays outside the timing; only addResultsFile is measured for each
        // file.
        adds.push_back(timed([&] { book.addResultsFile(gloss, opacity, p); }));
    }
    double total = 0;
    for (double a : adds)
        total += a;
    report("add one file (slowest of all)", *std::max_element(adds.begin(), adds.end()), 50);
    // The median is found with nth_element on a copy, leaving adds untouched. For 97 files it
    // picks index 48.
    report("add one file (median)", [&] { auto v = adds; std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end()); return v[v.size() / 2]; }(), 50);
    report("add all files", total, 3000);
    // Tag the first sample of every block, as an operator would before a re-analysis.
    for (int q : book.batchRows())
        book.setTag(sheets::kFirstSampleRow, book.geometry().first(q) + 1, true);
    // The result is declared outside the lambda so its counts can be printed after the timing.
    sheets::WriteBackResult result;
    // Compaction, write-back and the pass count are timed together as one step.
    report("Re-Analyse: compaction and write-back of every file", timed([&] {
        book.compact();
        result = book.writeBackTags(host);
        book.countPassRows();
    }), 3000);
    std::printf("files written back: %d, failed: %d\n", result.written, result.failed);
    const QString path = dir + QStringLiteral("/book.vts");
    report("save the book", timed([&] { workbook::WorkbookFile::write(wb, path, workbook::FileType::VtsCurrent); }), 500);
    std::printf("book size: %.1f MB\n", double(QFileInfo(path).size()) / 1e6);
    // The book is read into a separate workbook, so the read starts from an empty book.
    workbook::Workbook again;
    report("open the book", timed([&] { workbook::WorkbookFile::read(again, path); }), 500);
}

/// The window: the same files through its entry point, then scrolling the samples sheet.
void windowSteps(const QStringList& files, const QString& programDir)
{
    // The window path repeats the additions through ShowAnalysisSheet so that grid and window
    // updates are part of the cost.
    sheets::TfrmPFSheet window;
    window.setProgramDirectory(programDir);
    window.resize(1200, 800);
    // When no template can be started, the window steps are skipped; the message points at the sys
    // folder under programDir.
    if (!window.StartNewSheet(sheets::SheetKind::Gloss)) {
        std::printf("window steps skipped: no template in %s/sys\n", qPrintable(programDir));
        return;
    }
    // The window is shown and its events are processed before any timing, so the first layout is
    // not counted.
    window.show();
    QApplication::processEvents();
    sheets::AnalysisHost host;
    report("window: add all files (rows, blocks, pass count)", timed([&] {
        for (const QString& path : files) {
            results::ResultsFileImage gloss;
            results::OpacityFileImage opacity;
            QString p = path;
            host.loadResults(p, gloss, opacity);
            window.ShowAnalysisSheet(programDir, gloss, 1, p);
            window.CountPassRows();
        }
        // Pending events are processed inside the timed block, so the repaints queued by the
        // additions are counted.
        QApplication::processEvents();
    }), 3000);
    workbook::TGxBookProxy& grid = *window.component();
    grid.set_Sheet(1);
    QApplication::processEvents();
    workbook::GxGridView& view = *grid.grid();
    std::vector<double> frames;
    // The scroll maxima are read once, after the sheet is selected and laid out.
    const int hmax = view.horizontalScrollBar()->maximum();
    const int vmax = view.verticalScrollBar()->maximum();
    // There are 41 frames. The horizontal bar moves evenly from 0 to the maximum. Because 7 and 41
    // share no factor, (step*7) % 41 visits each of the 41 vertical positions once in scattered
    // order: step 1 goes to 7/40 and step 6 to 1/40.
    for (int step = 0; step <= 40; ++step)
        frames.push_back(timed([&] {
            view.horizontalScrollBar()->setValue(hmax * step / 40);
            view.verticalScrollBar()->setValue(vmax * ((step * 7) % 41) / 40);
            // repaint() paints at once, so the paint falls inside the timed frame.
            view.viewport()->repaint();
        }));
    report("scroll the samples sheet: slowest frame", *std::max_element(frames.begin(), frames.end()), 50);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says for every raise() that it cannot; the figures are the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // Rows are clamped to 1–97 and samples to 1–1000, so a missing or zero option still gives a
    // usable run.
    const int rows = std::clamp(option(args, QStringLiteral("--rows"), 97), 1, 97);
    const int samples = std::clamp(option(args, QStringLiteral("--samples"), 1000), 1, 1000);
    QTemporaryDir dir;
    // The shipped template has two heading rows: 97 files fill its batch rows 3 to 99.
    std::printf("analysis sheet: %d files x %d samples on the shipped gloss template\n", rows, samples);
    const QStringList files = makeFiles(dir.path(), rows, samples);
    coreSteps(files, dir.path());
    // VELA_RUN_DIR is fixed when the program is built.
    windowSteps(files, QStringLiteral(VELA_RUN_DIR));
    // The exit status is always 0; a missed target shows only in the printed lines.
    return 0;
}
