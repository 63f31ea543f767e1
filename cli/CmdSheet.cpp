// velactl sheet: analysis workbooks for scripts and labs, on the analysis window's core. A
// command reads the book, works on it in memory and writes it back whole (atomically), so a
// refused command leaves the book as it was.
#include "Command.h"

#include "platform/Paths.h"
#include "results/ResultsPaths.h"
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vela::cli {
namespace {

using namespace vela::sheets;
using vela::workbook::FileType;
using vela::workbook::Workbook;
using vela::workbook::WorkbookFile;

// Shared usage text for every sheet verb, printed with exit code 2.
const QString kUsage = QStringLiteral(
    "usage: velactl sheet new --kind gloss|opacity [--dir PROGRAMDIR] OUT.vts | add BOOK FILE.res... | "
    "tag BOOK --row Q --sample I [--exclude|--include] [--comment TEXT] [--black|--white] | "
    "reanalyse BOOK | rows BOOK");

/// An analysis book read from a file, with its core.
struct OpenBook {
    // Declared before book, which is built on it; declaration order guarantees the workbook exists
    // first.
    Workbook wb;
    AnalysisBook book{wb};
    QString path;
};

// Reads the file and refuses workbooks that are not analysis books. It records the path that
// saveBook later writes back to, and returns 0 or fail's code.
int openBook(const QString& path, OpenBook& open)
{
    QString error;
    if (WorkbookFile::read(open.wb, path, &error) == FileType::None)
        return fail(error.contains(path) ? error : QStringLiteral("%1: %2").arg(path, error));
    if (!open.book.isAnalysisBook())
        return fail(QStringLiteral("%1: not an analysis sheet (it has fewer than 3 sheets)").arg(path));
    open.book.state().kind = open.book.recordedKind(SheetKind::Gloss);
    open.path = path;
    return 0;
}

// Writes the whole workbook in the current format to the path openBook recorded.
int saveBook(OpenBook& open)
{
    QString error;
    if (!WorkbookFile::write(open.wb, open.path, FileType::VtsCurrent, &error))
        return fail(QStringLiteral("%1: %2").arg(open.path, error));
    return 0;
}

QString withArticle(SheetKind kind)
{
    return kind == SheetKind::Gloss ? QStringLiteral("a gloss") : QStringLiteral("an opacity");
}

// Expects "sheet new OUT" with a valid --kind. The template is then prepared as a new sheet, its
// sheets named, and the result saved to OUT.
int sheetNew(const QStringList& args, const QStringList& words)
{
    const QString kindText = option(args, QStringLiteral("--kind"));
    if (words.size() != 3 || (kindText != QLatin1String("gloss") && kindText != QLatin1String("opacity")))
        return fail(kUsage, 2);
    const SheetKind kind = kindText == QLatin1String("gloss") ? SheetKind::Gloss : SheetKind::Opacity;
    // The template is looked for in --dir, or in the program directory when none is given.
    const QString dir = option(args, QStringLiteral("--dir"), platform::programDirectory());
    const QString templatePath = platform::joinPath(dir, templateName(kind));
    OpenBook open;
    QString error;
    // A program directory of its own holds the template its sheets start from (a lab may have
    // changed it); elsewhere the template the program ships is made here, as the build makes it.
    if (args.contains(QStringLiteral("--dir")) || QFileInfo::exists(templatePath)) {
        if (WorkbookFile::read(open.wb, templatePath, &error) == FileType::None)
            return fail(QStringLiteral("cannot read the %1 template %2: %3").arg(kindText, templatePath, error));
        if (!open.book.isAnalysisBook())
            return fail(QStringLiteral("%1: not an analysis template (it has fewer than 3 sheets)").arg(templatePath));
    } else if (!buildTemplate(open.wb, kind, &error)) {
        return fail(error);
    }
    open.book.prepareNewSheet(kind, {});
    open.book.nameSheets({});
    open.path = words[2];
    return saveBook(open);
}

/// Loads every file first, so a file that is missing or of the other kind refuses the whole
/// command before the book changes.
struct LoadedFile {
    QString path;
    results::ResultsFileImage gloss;
    results::OpacityFileImage opacity;
};

// Names without the results extension get it added and are made absolute. On a failed read, the
// latest problem the host recorded is the one reported.
int loadFiles(const QStringList& paths, SheetKind kind, QList<LoadedFile>& files)
{
    AnalysisHost host;
    for (const QString& given : paths) {
        LoadedFile f;
        f.path = QFileInfo(results::withResExtension(given)).absoluteFilePath();
        if (!host.loadResults(f.path, f.gloss, f.opacity))
            return fail(host.problems().constLast());
        const SheetKind fileKind = f.gloss.kind == results::kOpacityKind ? SheetKind::Opacity : SheetKind::Gloss;
        if (fileKind != kind)
            return fail(QStringLiteral("%1 is %2 results file; the book is %3 sheet")
                            .arg(f.path, withArticle(fileKind), withArticle(kind)));
        files << f;
    }
    return 0;
}

// Needs a book and at least one results file. Nothing is saved unless every file loads, matches
// the book's kind and fits.
int sheetAdd(const QStringList& words)
{
    if (words.size() < 4)
        return fail(kUsage, 2);
    OpenBook open;
    if (const int rc = openBook(words[2], open))
        return rc;
    QList<LoadedFile> files;
    if (const int rc = loadFiles(words.mid(3), open.book.kind(), files))
        return rc;
    AnalysisHost host;
    QStringList added;
    for (int i = 0; i < files.size(); ++i) {
        const AddOutcome outcome = open.book.addResultsFile(files[i].gloss, files[i].opacity, files[i].path);
        // A full sheet stops at once without saving, so earlier additions in this run are dropped
        // with it.
        if (outcome.status == AddStatus::SheetFull)
            return fail(QStringLiteral("No more pass fail rows avaliable. Open new sheet."));
        // Files already in the book are skipped silently and left out of the output.
        if (outcome.status == AddStatus::AlreadyListed)
            continue;
        added << QStringLiteral("%1 %2").arg(outcome.row).arg(files[i].path);
        // As the window does: each further opacity batch is written back at once.
        if (open.book.kind() == SheetKind::Opacity && i > 0) {
            open.book.state().changed = true;
            open.book.writeBackTags(host);
        }
    }
    // Write-back problems refuse the save, though files may already have been written back.
    if (!host.problems().isEmpty())
        return fail(host.problems().join(QStringLiteral("; ")));
    if (const int rc = saveBook(open))
        return rc;
    // Lines of "ROW PATH" are printed only after the save succeeds.
    for (const QString& line : added)
        out(line + u'\n');
    return 0;
}

// A tag request in 1-based batch row and sample numbers; white selects the opacity white tag
// column, otherwise the black one.
struct TagRequest {
    int row = 0, sample = 0;
    bool white = false;
};

// Sets, clears or toggles one sample's tag and optionally its comment, then saves the book.
int sheetTag(const QStringList& args, const QStringList& words)
{
    bool rowOk = false, sampleOk = false;
    TagRequest t;
    t.row = option(args, QStringLiteral("--row")).toInt(&rowOk);
    t.sample = option(args, QStringLiteral("--sample")).toInt(&sampleOk);
    t.white = hasFlag(args, QStringLiteral("--white"));
    const bool exclude = hasFlag(args, QStringLiteral("--exclude"));
    const bool include = hasFlag(args, QStringLiteral("--include"));
    const bool comment = args.contains(QStringLiteral("--comment"));
    // Non-numeric row or sample, both --exclude and --include, or both --white and --black, are
    // usage errors.
    if (words.size() != 3 || !rowOk || !sampleOk || (exclude && include)
        || (t.white && hasFlag(args, QStringLiteral("--black"))))
        return fail(kUsage, 2);
    OpenBook open;
    if (const int rc = openBook(words[2], open))
        return rc;
    AnalysisBook& book = open.book;
    // The row must be within the batch range and hold a results path.
    if (t.row < 1 || t.row > kMaxBatchRows || !book.holdsPath(t.row))
        return fail(QStringLiteral("row %1 is not a batch row of %2").arg(t.row).arg(open.path));
    const BlockGeometry& g = book.geometry();
    const bool gloss = book.kind() == SheetKind::Gloss;
    const int a = g.first(t.row);
    // Offsets are 1-based within the row's block: a block starting at column 10 with an offset of
    // 3 gives column 12.
    const int tagCol = a + (gloss ? gloss::kTag : (t.white ? opacity::kWhiteTag : opacity::kBlackTag)) - 1;
    // Sample 1 lands on the first sample row of the sheet.
    const int sheetRow = t.sample + kFirstSampleRow - 1;
    // A sample past the row's last one has no tag cell there, which is how its range is checked.
    if (t.sample < 1 || book.sampleCellAt(kSamplesSheet, sheetRow, tagCol).role != CellRole::Tag)
        return fail(QStringLiteral("row %1 has no sample %2").arg(t.row).arg(t.sample));
    if (exclude || include || !comment) {
        // --exclude sets the tag and --include clears it. With neither flag and no comment, the
        // current state is flipped. With only --comment, the tag is left alone.
        const bool excluded = exclude || (!include && book.isIncluded(book.tagAt(sheetRow, tagCol)));
        book.setTag(sheetRow, tagCol, excluded);
    }
    if (comment)
        book.setComment(sheetRow, a + (gloss ? gloss::kComment : opacity::kComment) - 1,
                        option(args, QStringLiteral("--comment")));
    if (const int rc = saveBook(open))
        return rc;
    // The tag text is read back after the save and printed.
    out(QStringLiteral("row %1 sample %2: %3\n").arg(t.row).arg(t.sample).arg(book.tagAt(sheetRow, tagCol)));
    return 0;
}

// Removes empty rows, writes every tag back into its results file, recounts pass rows and saves.
// Write-back problems are reported after the save, so the book is kept but the exit code is 1.
int sheetReanalyse(const QStringList& words)
{
    if (words.size() != 3)
        return fail(kUsage, 2);
    OpenBook open;
    if (const int rc = openBook(words[2], open))
        return rc;
    AnalysisHost host;
    const int removed = open.book.compact();
    open.book.state().changed = true;  // the book does not say whether it changed: write all back
    const WriteBackResult result = open.book.writeBackTags(host);
    open.book.countPassRows();
    if (const int rc = saveBook(open))
        return rc;
    out(QStringLiteral("removed %1 empty rows, wrote back %2 files\n").arg(removed).arg(result.written));
    if (!host.problems().isEmpty())
        return fail(host.problems().join(QStringLiteral("; ")));
    return 0;
}

// Numbers stay numbers, empty cells become null, and anything else is given as the sheet's
// displayed text.
QJsonValue cellValue(const workbook::Sheet& s, int row, int col)
{
    const workbook::Value v = s.value(row, col);
    if (v.isNumber())
        return v.asNumber();
    return v.isEmpty() ? QJsonValue() : QJsonValue(s.displayText(row, col));
}

int sheetRows(const QStringList& words)
{
    if (words.size() != 3)
        return fail(kUsage, 2);
    OpenBook open;
    if (const int rc = openBook(words[2], open))
        return rc;
    // The sheet constant is 1-based, while the workbook's index is 0-based.
    const workbook::Sheet& s = *open.wb.sheet(kBatchesSheet - 1);
    const ColumnTable& c = open.book.columns();
    const bool gloss = open.book.kind() == SheetKind::Gloss;
    QJsonArray rows;
    for (int r : open.book.batchRows()) {
        QJsonObject o{{QStringLiteral("row"), r},
                      {QStringLiteral("path"), open.book.pathAt(r)},
                      {QStringLiteral("base"), s.displayText(r, c.base)},
                      {QStringLiteral("angle"), s.displayText(r, c.angle)},
                      {QStringLiteral("status"), s.displayText(r, c.status)}};
        // Opacity rows reuse the gloss column slots under their own names.
        const QList<std::pair<const char*, int>> fields = gloss
            ? QList<std::pair<const char*, int>>{{"count", c.count}, {"max", c.max}, {"min", c.min},
                                                 {"mean", c.mean}, {"stdDev", c.stdDev}, {"cv", c.cv}}
            : QList<std::pair<const char*, int>>{{"blackCount", c.count}, {"result1", c.max},
                                                 {"whiteCount", c.min}, {"result2", c.mean},
                                                 {"result3", c.stdDev}};
        for (const auto& [name, col] : fields)
            o.insert(QLatin1String(name), cellValue(s, r, col));
        rows.append(o);
    }
    // The pass summary is appended as the array's last element, after the batch rows.
    const PassCount count = open.book.countPassRows();
    rows.append(QJsonObject{{QStringLiteral("passes"), count.passes},
                            {QStringLiteral("filled"), count.filled},
                            {QStringLiteral("passPercent"), count.percent}});
    out(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented)));
    return 0;
}

// The verb is the second positional word; a missing or unknown verb prints the usage with exit
// code 2.
int sheet(const QStringList& args)
{
    const QStringList words = positional(args);
    const QString verb = words.value(1);
    if (verb == QLatin1String("new"))
        return sheetNew(args, words);
    if (verb == QLatin1String("add"))
        return sheetAdd(words);
    if (verb == QLatin1String("tag"))
        return sheetTag(args, words);
    if (verb == QLatin1String("reanalyse"))
        return sheetReanalyse(words);
    if (verb == QLatin1String("rows"))
        return sheetRows(words);
    return fail(kUsage, 2);
}

const Registration kSheet("sheet",
                          "sheet new|add|tag|reanalyse|rows ...  (analysis workbooks: batch rows, "
                          "tags, write-back into the results files)",
                          sheet);

} // namespace
} // namespace vela::cli
