// Measures the engine on two full-size analysis books and compares the round trip "load the CSV
// form, recalculate everything, export the values" with a headless office suite's spreadsheet
// on the same CSV:
//   A: the analysis shape of AnalysisShape.h, 99 blocks of 1,000 samples (values, tags, a helper
//      formula per sample, five statistics per block, a batches and a stats sheet);
//   B: the shipped gloss template filled with 97 results files of 1,000 samples.
// Every figure that includes a peak memory is taken in a fresh process (this program started
// again with --child), so one measurement cannot inflate the next.
//   bench_book_compare [--cpu] [--runs N] [--no-office] [--keep DIR] [--blocks N]
//                      [--before-velactl PATH]   (an earlier build, timed in the same run)
// --cpu reports processor time (user + system) instead of wall time: use it on a shared machine.
// The office suite is run as `soffice --headless --convert-to csv` with a private profile under
// /tmp; its start-up is measured on a one-cell CSV and taken off both sides of the ratio.
//
// Figures, before and after, with the conditions they were taken in: bench/workbook/README.md.
#include "AnalysisShape.h"

#include "results/ResultsFileWriter.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisHost.h"
#include "sheets/AnalysisTemplates.h"
#include "workbook/engine/Formula.h"
#include "workbook/engine/FormulaShapes.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vela;
using namespace vela::workbook;

namespace {

bool g_cpu = false;

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    const double c0 = processCpuMs();
    t.start();
    f();
    return g_cpu ? processCpuMs() - c0 : double(t.nsecsElapsed()) / 1e6;
}

/// Peak resident memory of this process in KiB (VmHWM).
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// ---- child measurements (one fresh process each) ----

/// Parses every formula of the book again, as loading text does (shapes shared) or each one on
/// its own, and returns the time.
double compileMs(const Workbook& wb, int& count, bool shared)
{
    struct Item {
        QString text;
        FormulaContext ctx;
    };
    std::vector<Item> items;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        const Sheet* s = wb.sheet(i);
        s->forEachCell(s->usedRange(), [&](int r, int c, const Cell& cell) {
            if (cell.formula)
                items.push_back({s->formulaText(r, c), FormulaContext{&wb, s->id(), {r, c}}});
        });
    }
    count = int(items.size());
    int ok = 0;
    const double ms = timeMs([&] {
        for (const Item& it : items)
            ok += (shared ? parseSharingShape(it.text, it.ctx) : Formula::parse(it.text, it.ctx)).ok() ? 1 : 0;
    });
    if (ok != count)
        std::fprintf(stderr, "%d of %d formulas did not parse again\n", count - ok, count);
    return ms;
}

int child(const QString& mode, const QString& path)
{
    Workbook wb;
    QString error;
    std::map<std::string, double> out;
    out["load"] = timeMs([&] {
        if (WorkbookFile::read(wb, path, &error) == FileType::None)
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
    });
    out["recalc"] = timeMs([&] { wb.recalculate(); });
    if (mode == QLatin1String("csv")) {
        out["export"] = timeMs([&] { WorkbookFile::write(wb, path + QStringLiteral(".values.csv"), FileType::CsvValues, &error); });
    } else {
        out["save"] = timeMs([&] { WorkbookFile::write(wb, path + QStringLiteral(".again.vts"), FileType::VtsCurrent, &error); });
    }
    out["peak"] = double(peakKiB()); // before the compilation below, which holds every formula's text
    int formulas = 0;
    out["compile"] = compileMs(wb, formulas, true);
    out["parse"] = compileMs(wb, formulas, false);
    out["formulas"] = formulas;
    for (const auto& [k, v] : out)
        std::printf("%s %.3f\n", k.c_str(), v);
    return 0;
}

// ---- processes ----

struct Run {
    double wallMs = 0, cpuMs = 0;
    long maxRssKiB = 0;
    int status = -1;
    [[nodiscard]] double ms() const { return g_cpu ? cpuMs : wallMs; }
};

/// Runs argv with stdout to outPath (or /dev/null) and stderr to /dev/null; processor time and
/// peak memory are those of the process and every descendant it waited for.
Run runProcess(const QStringList& argv, const QString& outPath = {})
{
    std::vector<QByteArray> bytes;
    for (const QString& a : argv)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> cargv;
    for (QByteArray& b : bytes)
        cargv.push_back(b.data());
    cargv.push_back(nullptr);
    const QByteArray out = outPath.isEmpty() ? QByteArray("/dev/null") : outPath.toLocal8Bit();
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        if (fd >= 0)
            dup2(fd, 1);
        if (null >= 0)
            dup2(null, 2);
        execvp(cargv[0], cargv.data());
        _exit(127);
    }
    Run r;
    rusage ru{};
    int status = 0;
    if (pid > 0 && wait4(pid, &status, 0, &ru) == pid) {
        r.wallMs = double(t.nsecsElapsed()) / 1e6;
        r.cpuMs = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
            + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
        r.maxRssKiB = ru.ru_maxrss;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

/// The median run of n (by the reported time).
Run medianRun(int n, const std::function<Run()>& f)
{
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i)
        runs.push_back(f());
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms() < b.ms(); });
    return runs[runs.size() / 2];
}

std::map<QString, double> childFigures(const QString& self, const QString& mode, const QString& path)
{
    const QString outPath = path + QStringLiteral(".figures");
    QStringList argv{self, QStringLiteral("--child"), mode, path};
    if (g_cpu)
        argv << QStringLiteral("--cpu");
    const Run r = runProcess(argv, outPath);
    std::map<QString, double> m;
    QFile f(outPath);
    if (r.status != 0 || !f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> kv = line.split(' ');
        if (kv.size() == 2)
            m[QString::fromLatin1(kv[0])] = kv[1].toDouble();
    }
    m[QStringLiteral("maxrss")] = double(r.maxRssKiB);
    return m;
}

// ---- the books ----

QStringList makeResultsFiles(const QString& dir, int files, int samples)
{
    std::mt19937 rng(42);
    std::normal_distribution<double> noise(0.0, 1.2);
    QStringList paths;
    for (int n = 1; n <= files; ++n) {
        results::ResultsFileImage image = results::defaultResultsImage(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
        image.record.setAngle(QStringLiteral("60 \u00B0"));
        image.record.sampleCount = samples;
        for (int i = 0; i < samples; ++i)
            image.record.values[i] = float(85.0 + noise(rng));
        const QString path = dir + QStringLiteral("/Line%1.res").arg(n, 4, 10, QLatin1Char('0'));
        if (!results::writeResultsImage(path, image))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        paths << path;
    }
    return paths;
}

bool buildTemplateBook(Workbook& wb, const QString& dir, int files)
{
    sheets::AnalysisBook book(wb);
    if (!sheets::buildTemplate(wb, sheets::SheetKind::Gloss))
        return false;
    book.prepareNewSheet(sheets::SheetKind::Gloss, {});
    sheets::AnalysisHost host;
    for (QString path : makeResultsFiles(dir, files, 1000)) {
        results::ResultsFileImage gloss;
        results::OpacityFileImage opacity;
        host.loadResults(path, gloss, opacity);
        book.addResultsFile(gloss, opacity, path);
    }
    if (const Sheet* samples = wb.sheetByName(sheets::SheetNames().samples))
        wb.setActiveSheet(samples->index());
    return true;
}

struct Stat {
    double best = 0, median = 0;
};

Stat repeat(int n, const std::function<double()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(f());
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

/// In the build process: saves the book, times save, load and recalculation, writes its CSV form.
void measureInProcess(const char* name, Workbook& wb, const QString& dir)
{
    const QString vts = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".vts");
    const QString csv = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".csv");
    QString error;
    const Stat save = repeat(5, [&] { return timeMs([&] { WorkbookFile::write(wb, vts, FileType::VtsCurrent, &error); }); });
    Workbook again;
    const Stat load = repeat(5, [&] { return timeMs([&] { WorkbookFile::read(again, vts, &error); }); });
    const Stat full = repeat(5, [&] { return timeMs([&] { wb.recalculate(); }); });
    const int recomputed = wb.lastRecalcCount();
    WorkbookFile::write(wb, csv, FileType::Csv, &error);
    std::printf("\n%s: %d formulas; CSV form of the sheet \"%s\"\n", name, recomputed,
                qPrintable(wb.sheet(wb.activeSheet())->name()));
    std::printf("  .vts %.2f MB, CSV form %.2f MB\n", double(QFileInfo(vts).size()) / 1e6, double(QFileInfo(csv).size()) / 1e6);
    std::printf("  one process: save .vts %6.1f ms median (%.1f best), load .vts %6.1f ms median (%.1f best), "
                "full recalculation %6.1f ms median\n", save.median, save.best, load.median, load.best, full.median);
}

/// Fresh processes on the files measureInProcess wrote.
void measureFresh(const char* name, const QString& dir, const QString& self)
{
    const QString vts = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".vts");
    const QString csv = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".csv");
    if (!QFileInfo::exists(csv))
        return;
    auto c = childFigures(self, QStringLiteral("csv"), csv);
    auto v = childFigures(self, QStringLiteral("vts"), vts);
    std::printf("\n%s, fresh processes\n", name);
    std::printf("  CSV:  load %7.1f ms, recalculation %6.1f ms, export values %6.1f ms, peak %5.1f MiB\n",
                c[QStringLiteral("load")], c[QStringLiteral("recalc")], c[QStringLiteral("export")], c[QStringLiteral("peak")] / 1024);
    std::printf("  .vts: load %7.1f ms, recalculation %6.1f ms, save %6.1f ms, peak %5.1f MiB\n",
                v[QStringLiteral("load")], v[QStringLiteral("recalc")], v[QStringLiteral("save")], v[QStringLiteral("peak")] / 1024);
    std::printf("  formula compilation of all %d: %6.1f ms with shapes shared (as a text load), %6.1f ms each "
                "parsed alone\n", int(v[QStringLiteral("formulas")]), v[QStringLiteral("compile")], v[QStringLiteral("parse")]);
}

/// The build process: both books, their files and the in-process figures.
int buildBooks(const QString& dir, int blocks)
{
    {
        Workbook a;
        bench::buildAnalysisShape(a, blocks);
        measureInProcess("A-analysis-shape", a, dir);
    }
    Workbook b;
    const QString files = dir + QStringLiteral("/files");
    QDir().mkpath(files);
    if (!buildTemplateBook(b, files, 97)) {
        std::printf("\nB: the shipped template did not build\n");
        return 1;
    }
    measureInProcess("B-shipped-template", b, dir);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    g_cpu = args.contains(QStringLiteral("--cpu"));
    auto option = [&](const char* name, int def) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i > 0 && i + 1 < args.size() ? args[i + 1].toInt() : def;
    };
    const int runs = std::max(1, option("--runs", 3));
    const int blocks = std::clamp(option("--blocks", 99), 2, 200);
    if (const qsizetype i = args.indexOf(QStringLiteral("--child")); i > 0 && i + 2 < args.size())
        return args[i + 1] == QLatin1String("build") ? buildBooks(args[i + 2], blocks) : child(args[i + 1], args[i + 2]);
    QTemporaryDir tmp;
    QString dir = tmp.path();
    if (const qsizetype i = args.indexOf(QStringLiteral("--keep")); i > 0 && i + 1 < args.size()) {
        dir = args[i + 1];
        QDir().mkpath(dir);
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("times: %s\n", g_cpu ? "processor time (user + system)" : "wall clock");

    // This process stays small: the books are built in a child, so the peak memory that a
    // forked process inherits from its parent does not swamp the figures.
    {
        QStringList argv{self, QStringLiteral("--child"), QStringLiteral("build"), dir, QStringLiteral("--blocks"),
                         QString::number(blocks)};
        if (g_cpu)
            argv << QStringLiteral("--cpu");
        const QString out = dir + QStringLiteral("/build.figures");
        runProcess(argv, out);
        QFile f(out);
        if (f.open(QIODevice::ReadOnly))
            std::printf("%s", f.readAll().constData());
    }
    for (const char* name : {"A-analysis-shape", "B-shipped-template"})
        measureFresh(name, dir, self);

    // The round trip through velactl and the office suite, each in fresh processes.
    const QString one = dir + QStringLiteral("/one.csv");
    {
        QFile f(one);
        if (f.open(QIODevice::WriteOnly))
            f.write("1\r\n");
    }
    const QString velactl = QStringLiteral(VELA_CTL);
    // Another build of velactl (an earlier version) measured in the same run, for before/after.
    QString before;
    if (const qsizetype i = args.indexOf(QStringLiteral("--before-velactl")); i > 0 && i + 1 < args.size())
        before = args[i + 1];
    const bool office = !args.contains(QStringLiteral("--no-office")) && QFileInfo::exists(QStringLiteral("/usr/bin/soffice"));
    const QString profile = QStringLiteral("-env:UserInstallation=file:///tmp/vela-bench-office-profile");
    const QString officeOut = dir + QStringLiteral("/office");
    auto evalWith = [&](const QString& program, const QString& csv) {
        return medianRun(runs, [&] { return runProcess({program, QStringLiteral("book"), QStringLiteral("eval"), csv}); });
    };
    auto ours = [&](const QString& csv) { return evalWith(velactl, csv); };
    auto theirs = [&](const QString& csv) {
        return medianRun(runs, [&] {
            return runProcess({QStringLiteral("/usr/bin/soffice"), QStringLiteral("--headless"), profile,
                               QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), officeOut, csv});
        });
    };
    std::printf("\nload + recalculation + export of the CSV form, fresh process, median of %d\n", runs);
    const Run ourStart = ours(one);
    std::printf("  velactl book eval, one cell: %8.1f ms, peak %5.1f MiB\n", ourStart.ms(), double(ourStart.maxRssKiB) / 1024);
    Run theirStart;
    if (office) {
        runProcess({QStringLiteral("/usr/bin/soffice"), QStringLiteral("--headless"), profile, QStringLiteral("--convert-to"),
                    QStringLiteral("csv"), QStringLiteral("--outdir"), officeOut, one}); // first run makes the profile
        theirStart = theirs(one);
        std::printf("  office suite, one cell:      %8.1f ms, peak %5.1f MiB\n", theirStart.ms(), double(theirStart.maxRssKiB) / 1024);
    }
    for (const char* name : {"A-analysis-shape", "B-shipped-template"}) {
        const QString csv = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".csv");
        if (!QFileInfo::exists(csv))
            continue;
        const Run o = ours(csv);
        std::printf("  %s: velactl book eval %8.1f ms (%.1f less start-up), peak %5.1f MiB%s\n", name, o.ms(),
                    o.ms() - ourStart.ms(), double(o.maxRssKiB) / 1024, o.status == 0 ? "" : "  FAILED");
        if (!before.isEmpty()) {
            const Run b = evalWith(before, csv);
            std::printf("  %s: before: velactl   %8.1f ms, peak %5.1f MiB%s\n", name, b.ms(), double(b.maxRssKiB) / 1024,
                        b.status == 0 ? "" : "  FAILED");
        }
        if (!office)
            continue;
        const Run t = theirs(csv);
        const double ratio = (o.ms() - ourStart.ms()) / std::max(1.0, t.ms() - theirStart.ms());
        std::printf("  %s: office suite      %8.1f ms (%.1f less start-up), peak %5.1f MiB%s\n", name, t.ms(),
                    t.ms() - theirStart.ms(), double(t.maxRssKiB) / 1024, t.status == 0 ? "" : "  FAILED");
        std::printf("  %s: ratio ours / theirs, each less start-up: %.2f  (target <= 0.50)\n", name, ratio);
    }
    return 0;
}
