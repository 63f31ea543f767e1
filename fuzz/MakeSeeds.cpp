// Writes the seed corpus of every fuzz target into OUT/<target>/: inputs made by the program's
// own writers and the virtual instrument, so the fuzzers start from files that parse.
#include "results/ResultsFileImage.h"
#include "results/ResultsFileWriter.h"
#include "sim/TextStream.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/TextFiles.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace vela;

namespace {

// The output root, set from the command line in main before any seed function runs; every seed
// lands under it.
QString g_out;

// Writes to OUT/target/name and creates the folder first; a file that cannot be opened is skipped
// without any message, so a seed can be missing while the program still succeeds.
void put(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = g_out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Gives the whole file, or an empty array when it cannot be opened; put then writes that empty
// seed all the same.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The results writer only writes to a path, so each image goes to a scratch file inside OUT, is
// read back and stored as a seed, and the scratch file is removed at the end; a failed write
// leaves that seed out.
void resultsSeeds()
{
    const QString tmp = g_out + QStringLiteral("/.tmp.res");
    results::ResultsFileImage gloss = results::defaultResultsImage(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    // The count matches the three values filled in below: 55.5, 56.5 and 57.5.
    gloss.record.sampleCount = 3;
    for (int i = 0; i < 3; ++i)
        gloss.record.values[i] = 55.5f + float(i);
    if (results::writeResultsImage(tmp, gloss))
        put("fuzz_results", "gloss.res", fileBytes(tmp));
    // The opacity image keeps all its default values.
    results::OpacityFileImage opacity = results::defaultOpacityImage(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    if (results::writeResultsImage(tmp, opacity))
        put("fuzz_results", "opacity.res", fileBytes(tmp));
    QFile::remove(tmp);
}

// Fills twelve rows of the first sheet. Column A runs from 50.7 at row 1 to 58.4 at row 12. Column
// B holds "No" except at rows 5 and 10, where r % 5 is 0 and it holds "Yes". Column D copies A
// only where B is "No". Row 14 averages D, row 15 divides D's spread by that average times 100,
// and the added second sheet judges row 14 by referring to the first sheet as Sheet1.
void fillSampleBook(workbook::Workbook& wb)
{
    workbook::Sheet* s = wb.sheet(0);
    wb.addSheet(QStringLiteral("Batches"));
    for (int r = 1; r <= 12; ++r) {
        s->setNumber(r, 1, 50 + r * 0.7);
        s->setText(r, 2, r % 5 ? QStringLiteral("No") : QStringLiteral("Yes"));
        s->setFormula(r, 4, QStringLiteral("=IF(B%1=\"No\",A%1,\"\")").arg(r));
    }
    s->setFormula(14, 1, QStringLiteral("=AVERAGE(D1:D12)"));
    s->setFormula(15, 1, QStringLiteral("=STDEV(D1:D12)/A14*100"));
    wb.sheet(1)->setFormula(1, 1, QStringLiteral("=IF(Sheet1!A14>55,\"PASS\",\"FAIL\")"));
}

// The plain book is saved as .vts and also gives the CSV and text seeds; a second, designed book
// adds a defined name, frozen panes, a styled block and drawing objects.
void workbookSeeds()
{
    workbook::Workbook wb;
    fillSampleBook(wb);
    put("fuzz_vts", "book.vts", workbook::WorkbookFile::toVts(wb));
    // A designed template: every tagged section of the file has something to read.
    workbook::Workbook designed;
    fillSampleBook(designed);
    workbook::Sheet* s = designed.sheet(0);
    (void)designed.defineName(QStringLiteral("Samples"), 0, workbook::Range(1, 1, 12, 1));
    s->setFormula(16, 1, QStringLiteral("=MAX(Samples)"));
    s->setFrozen(1, 1);
    s->modifyStyle(workbook::Range(1, 1, 3, 4), [](workbook::Style& st) {
        st.bold = true;
        st.numberFormat = QStringLiteral("0.00");
    });
    const workbook::ObjectType types[] = {workbook::ObjectType::Line, workbook::ObjectType::Oval,
                                          workbook::ObjectType::Polygon, workbook::ObjectType::Chart,
                                          workbook::ObjectType::ListBox};
    // The five objects are stacked four rows apart across columns 6 to 9: rows 2–5, 6–9, 10–13,
    // 14–17 and 18–21, each with fractional offsets inside its corner cells.
    int row = 2;
    for (workbook::ObjectType type : types) {
        workbook::DrawingObject o;
        o.type = type;
        o.from = {{row, 6}, 0.25, 0.5};
        o.to = {{row + 3, 9}, 0.5, 0.0};
        o.text = QStringLiteral("Pass");
        if (type == workbook::ObjectType::Polygon)
            o.points = {{0, 0}, {1, 0.5}, {0.25, 1}};
        if (type == workbook::ObjectType::Chart)
            o.chartRange = workbook::Range(1, 1, 12, 2);
        if (type == workbook::ObjectType::ListBox) {
            o.items = {QStringLiteral("20"), QStringLiteral("60"), QStringLiteral("85")};
            // The linked cell, row 20 column 1, lies below every filled row.
            o.linkedCell = workbook::CellRef{20, 1};
        }
        (void)s->objects().add(o);
        row += 4;
    }
    put("fuzz_vts", "designed.vts", workbook::WorkbookFile::toVts(designed));
    // The delimited seeds come from the plain book, not the designed one.
    put("fuzz_delimited", "book.csv", workbook::TextFiles::writeDelimited(wb, workbook::FileType::Csv));
    put("fuzz_delimited", "book.txt", workbook::TextFiles::writeDelimited(wb, workbook::FileType::Text));
    const char* formulas[] = {"=SUM(A1:A5)*2", "=IF(B1=\"No\",A1,\"\")", "=AVERAGE(A1:A5)-MIN(A1:A5)",
                              "=STDEV(A1:A5)/AVERAGE(A1:A5)*100", "=Other!A1&\"x\"", "=COUNTIF(B1:B5,\"No\")",
                              "=ROUND(MAX(A$1:A$5),2)", "=-(1+2)^3%"};
    // The counter is raised before use, so the files are named f1.txt to f8.txt.
    int i = 0;
    for (const char* f : formulas)
        put("fuzz_formula", qPrintable(QStringLiteral("f%1.txt").arg(++i)), QByteArray(f));
}

// Uses the virtual instrument's own text generators, so the stream seeds have the layout the
// parsers expect: three gloss-style kinds share four samples, and the opacity stream carries the
// same batch twice.
void streamSeeds()
{
    const std::vector<float> samples = {61.2f, 60.8f, 61.9f, 62.4f};
    put("fuzz_streams", "gloss.txt", sim::glossStreamText(sim::StreamKind::Gloss, 60, samples));
    put("fuzz_streams", "curve.txt", sim::glossStreamText(sim::StreamKind::Curve, 20, samples));
    put("fuzz_streams", "shade.txt", sim::glossStreamText(sim::StreamKind::Shade, 45, samples));
    sim::OpacityBatchText batch;
    batch.result1 = 91.2f;
    batch.result2 = 90.4f;
    batch.result3 = 92.0f;
    batch.black = {1.2f, 1.3f};
    batch.white = {88.1f, 88.4f};
    put("fuzz_streams", "opacity.txt", sim::opacityStreamText({batch, batch}));
}

void textSeeds()
{
    // A small Intel HEX image: data, an extended address and the end record.
    put("fuzz_hex", "image.h16",
        ":10000000000102030405060708090A0B0C0D0E0F78\r\n:020000021000EC\r\n:040000001122334452\r\n"
        ":00000001FF\r\n");
    // A negative value and a real number are included because the profile target reads every key
    // as a string, an integer and a real.
    put("fuzz_profile", "settings.ini",
        "[Serial Ports]\r\nCOM1=/dev/ttyUSB0\r\n[Pannel Programming]\r\nLeft=120\r\nTop=-5\r\n"
        "Scale=1.25\r\n[service]\r\nService Mode=1\r\n");
    put("fuzz_translation", "small.txt", "[Connect]\r\nVerbinden\r\n[&File]\r\n&Datei\r\n");
    // Tester files are copied from the source tree's sys/Tester folder; a missing source file
    // gives an empty seed.
    for (const char* name : {"Instrument Type/Instruments.ini", "Instrument Type/Dual 20-60.ini",
                             "Standards/Standards.ini", "Standards/Reference Set A-1021.ini"})
        put("fuzz_tester", qPrintable(QString::fromLatin1(name).section(QLatin1Char('/'), -1)),
            fileBytes(QStringLiteral(VELA_SOURCE_DIR "/sys/Tester/") + QLatin1String(name)));
}

} // namespace

// Needs OUT as its only argument; once it has one, it returns 0 even when some seeds could not be
// written.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vela-fuzz-seeds OUT\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    resultsSeeds();
    workbookSeeds();
    streamSeeds();
    textSeeds();
    return 0;
}
