// velactl book: evaluate a workbook to CSV, or convert it between file types.
#include "Command.h"

#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <cstdio>

namespace vela::cli {
namespace {

using namespace vela::workbook;

// Implements velactl book. book() checks the number of positional words and dispatches to eval or
// convert. Both read through load, which recalculates every file type except text and CSV. eval
// streams each sheet as CSV of computed values to stdout. convert picks the output type from the
// extension, or from a numeric code when one is given, then writes the file. Usage errors return
// fail with code 2; read and write errors return fail's default.
void appendCsvField(QString& out, const Value& v)
{
    // An empty cell adds nothing, leaving an empty field between commas.
    if (v.isEmpty())
        return;
    // Non-text values are written through toString and are never quoted.
    if (!v.isText()) {
        out += v.toString();
        return;
    }
    const QString& t = v.asText();
    // Worked example: the text 5,"x" becomes "5,""x""": quotes are doubled and the whole field is
    // wrapped in quotes.
    if (t.contains(u',') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r')) {
        QString q = t;
        q.replace(QLatin1String("\""), QLatin1String("\"\""));
        out += u'"' + q + u'"';
    } else {
        out += t;
    }
}

/// Every sheet: "# sheet N: NAME", then its used range as CSV of the computed values, written
/// to out a few hundred rows at a time (a large book's text is never held whole).
void evaluate(const Workbook& wb, std::FILE* out)
{
    QString text;
    // Each flush converts the buffer to UTF-8, writes it out and empties it.
    auto flush = [&text, out] {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
        text.clear();
    };
    for (int i = 0; i < wb.sheetCount(); ++i) {
        const Sheet* s = wb.sheet(i);
        text += QStringLiteral("# sheet %1: %2\n").arg(i + 1).arg(s->name());
        // The used range starts at row and column 1. Missing cells still get separators, so every
        // row has cols − 1 commas.
        const int rows = s->maxRow(), cols = s->maxCol();
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                if (c > 1)
                    text += u',';
                if (const Cell* cell = s->cell(r, c))
                    appendCsvField(text, cell->value);
            }
            text += u'\n';
            // The buffer is written once it passes 256 × 1024 characters, so memory stays bounded
            // on large books.
            if (text.size() > 256 * 1024)
                flush();
        }
    }
    // Writes the remainder after the last sheet; with no sheets this writes nothing.
    flush();
}

/// Reads the file and recalculates it (a text file computed all its formulas while loading).
int load(Workbook& wb, const QString& path)
{
    QString error;
    const FileType type = WorkbookFile::read(wb, path, &error);
    // FileType::None means the read failed, and error holds the reason.
    if (type == FileType::None)
        return fail(error);
    if (type != FileType::Text && type != FileType::Csv)
        wb.recalculate();
    return 0;
}

int eval(const QString& path)
{
    Workbook wb;
    if (const int rc = load(wb, path))
        return rc;
    evaluate(wb, stdout);
    std::fflush(stdout);
    return 0;
}

int convert(const QString& in, const QString& outPath, const QString& typeCode)
{
    // The extension sets the default type, and a type code, when given, overrides it.
    FileType type = fileTypeForPath(outPath);
    if (!typeCode.isEmpty()) {
        bool ok = false;
        type = FileType(typeCode.toInt(&ok));
        // The code must parse as an integer and map to a known extension; otherwise the command
        // exits with 2.
        if (!ok || extensionForType(type).isEmpty())
            return fail(QStringLiteral("unknown file type code %1").arg(typeCode), 2);
    }
    if (type == FileType::None)
        return fail(QStringLiteral("no file type for %1 (use .vts .xlsx .csv .txt .htm)").arg(outPath), 2);
    Workbook wb;
    if (const int rc = load(wb, in))
        return rc;
    QString error;
    if (!WorkbookFile::write(wb, outPath, type, &error))
        return fail(error);
    return 0;
}

int book(const QStringList& args)
{
    const QStringList words = positional(args);
    const QString verb = words.value(1);
    if (verb == QLatin1String("eval") && words.size() == 3)
        return eval(words[2]);
    // words.value(4) is empty when only four words are given, which leaves the choice to the
    // output extension.
    if (verb == QLatin1String("convert") && (words.size() == 4 || words.size() == 5))
        return convert(words[2], words[3], words.value(4));
    return fail(QStringLiteral("usage: velactl book eval FILE | book convert IN OUT [TYPE]"), 2);
}

const Registration kBook("book",
                         "book eval FILE | book convert IN OUT [TYPE]  (workbooks; OUT type by extension "
                         ".vts .xlsx .csv .txt .htm, or a file type code: 3/11 text with formulas, 6/12 values)",
                         book);

} // namespace
} // namespace vela::cli
