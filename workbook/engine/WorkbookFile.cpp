/*
 * Maps file names to file types and moves whole workbooks between memory and disk. read picks the
 * format from the leading bytes first and from the extension only after that, so a workbook file
 * is recognised by its content rather than its name. Text files are parsed into a separate
 * workbook that replaces the target only when parsing succeeds. write chooses an encoder by type,
 * falls back to the extension when the type is None, and hands every encoded result to
 * platform::writeFileAtomically.
 */
#include "workbook/engine/WorkbookFile.h"
#include "workbook/engine/TextFiles.h"
#include "workbook/engine/VtsCodec.h"
#include "workbook/engine/Workbook.h"
#include "platform/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>

namespace vela::workbook {

FileType fileTypeForPath(const QString& path)
{
    // suffix() is the part after the last dot, lower-cased so "Book.CSV" gives Csv; a name without
    // a dot has an empty suffix and gives None.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("vts"))
        return FileType::VtsCurrent;
    if (ext == QLatin1String("xlsx") || ext == QLatin1String("xls"))
        return FileType::Excel;
    if (ext == QLatin1String("txt") || ext == QLatin1String("tab"))
        return FileType::Text;
    if (ext == QLatin1String("csv"))
        return FileType::Csv;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return FileType::Html;
    return FileType::None;
}

// Both members of each type pair share one extension; Excel5 also gets ".xlsx" because write
// exports both Excel types through writeXlsx.
QString extensionForType(FileType t)
{
    switch (t) {
    case FileType::Vts:
    case FileType::VtsCurrent: return QStringLiteral(".vts");
    case FileType::Excel5:
    case FileType::Excel: return QStringLiteral(".xlsx");
    case FileType::Text:
    case FileType::TextValues: return QStringLiteral(".txt");
    case FileType::Csv:
    case FileType::CsvValues: return QStringLiteral(".csv");
    case FileType::Html:
    case FileType::HtmlSheet: return QStringLiteral(".htm");
    default: return {};
    }
}

namespace {
// Stores the reason only when the caller asked for one, and returns None, the value read returns
// for every failure.
FileType failWith(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return FileType::None;
}
} // namespace

FileType WorkbookFile::read(Workbook& wb, const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return failWith(error, QStringLiteral("%1 does not exist").arg(path));
    if (info.size() > kMaxFileSize)
        return failWith(error, QStringLiteral("%1 is too large (%2 bytes, at most %3)").arg(path).arg(info.size()).arg(kMaxFileSize));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();
    QString why;
    if (bytes.startsWith(QByteArray(kVtsMagic, 4))) {
        if (!fromVts(wb, bytes, &why))
            return failWith(error, QStringLiteral("%1: %2").arg(path, why));
        return FileType::VtsCurrent;
    }
    // Zip signature, which xlsx files start with; there is no reader for them, so such bytes are
    // refused whatever the extension.
    if (bytes.startsWith("PK\x03\x04"))
        return failWith(error, QStringLiteral("%1: spreadsheet exchange files can be written but not read").arg(path));
    FileType t = fileTypeForPath(path);
    // A .vts name without the magic header is refused rather than read as text.
    if (t == FileType::VtsCurrent)
        return failWith(error, QStringLiteral("%1: not a workbook file").arg(path));
    if (t != FileType::Text && t != FileType::Csv)
        return failWith(error, QStringLiteral("%1: unknown file type").arg(path));
    // Parsed into a separate workbook so a failed read leaves wb unchanged; takeContents moves the
    // result over only after success.
    Workbook fresh;
    if (!TextFiles::readDelimited(fresh, bytes, t == FileType::Csv ? u',' : u'\t', &why))
        return failWith(error, QStringLiteral("%1: %2").arg(path, why));
    // The single sheet takes the file's base name, cut to 31 characters; renameSheet's result is
    // not checked, so a name it refuses leaves the sheet with its earlier name.
    fresh.renameSheet(0, info.completeBaseName().left(31));
    wb.takeContents(fresh);
    return t;
}

bool WorkbookFile::write(const Workbook& wb, const QString& path, FileType type, QString* error)
{
    // An extension that fileTypeForPath does not know leaves type as None, which ends in the
    // default branch with an error.
    if (type == FileType::None)
        type = fileTypeForPath(path);
    QByteArray bytes;
    QString why;
    switch (type) {
    case FileType::Vts:
    case FileType::VtsCurrent: bytes = toVts(wb); break;
    case FileType::Text:
    case FileType::TextValues:
    case FileType::Csv:
    case FileType::CsvValues: bytes = TextFiles::writeDelimited(wb, type); break;
    case FileType::Html:
    case FileType::HtmlSheet: bytes = TextFiles::writeHtml(wb, type == FileType::Html); break;
    case FileType::Excel:
    case FileType::Excel5:
        // writeXlsx builds the file itself and returns its bytes, so xlsx output also reaches disk
        // only through the atomic write below.
        if (!TextFiles::writeXlsx(wb, path, bytes, &why)) {
            if (error)
                *error = why;
            return false;
        }
        break;
    default:
        if (error)
            *error = QStringLiteral("no file type for %1").arg(path);
        return false;
    }
    return platform::writeFileAtomically(path, bytes, error);
}

} // namespace vela::workbook
