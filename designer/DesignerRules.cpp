/*
 * Helper functions with no window state: file-type extensions and Save As names, conversions of
 * stored settings values, the recent-files list, translation file names, the mapping from the
 * control's selection kind to menu choices, toggles for drawing mode, alignment and frozen panes,
 * the colour and number-format menu tables, and command-line parsing. Each one takes its inputs as
 * arguments and returns a value, so windows can call them in any order and each can be tested
 * alone.
 */
#include "DesignerRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace vela::designer {

QString extensionForFileType(int fileType)
{
    switch (fileType) {
    // Two type codes share each extension. An unlisted code gives an empty string, which
    // proposedSaveName treats as nothing to strip.
    case 1: case 5: return QStringLiteral(".vts");
    case 2: case 4: return QStringLiteral(".xls");
    case 3: case 6: return QStringLiteral(".txt");
    case 9: case 10: return QStringLiteral(".htm");
    default: return {};
    }
}

QString proposedSaveName(const QString& path, const QString& title, int fileType)
{
    QString name = path;
    // Only a document without a path uses its title; a saved document proposes its full path,
    // changed only by trimming and extension removal.
    if (name.isEmpty()) {
        name = title;
        // Example: the title "Sales Q1;draft" is cut at the space to "Sales"; a title that starts
        // with one of these characters becomes empty.
        const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
        if (cut >= 0)
            name.truncate(cut);
    }
    name = name.trimmed();
    const QString ext = extensionForFileType(fileType);
    // Example: the path "C:/data/Book.VTS" with type 5 ends in ".vts" once lowered, so four
    // characters are chopped and the proposal is "C:/data/Book".
    if (!ext.isEmpty() && name.toLower().endsWith(ext))
        name.chop(ext.size());
    return name;
}

QString namePart(const QString& path)
{
    // lastIndexOf gives -1 for an absent separator, so a path with none gives cut -1 and mid(0)
    // returns the whole path; the colon also splits a drive-relative "C:Book.vts".
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('/')),
                                    path.lastIndexOf(QLatin1Char('\\')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(cut + 1);
}

std::optional<QRect> parentRectFromSetting(const QVariant& value)
{
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != 16)
        return std::nullopt;
    // Reads the i-th 32-bit integer at byte offset 4*i, whatever the machine's byte order.
    const auto at = [&](int i) { return qFromLittleEndian<qint32>(bytes.constData() + 4 * i); };
    const int left = at(0), top = at(1), right = at(2), bottom = at(3);
    if (right <= left || bottom <= top)
        return std::nullopt;
    // Stored right and bottom are exclusive edges while QRect's are inclusive, hence the -1.
    // Example: 0, 0, 100, 50 gives a 100 by 50 rectangle whose right() is 99.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QByteArray parentRectToSetting(const QRect& rect)
{
    QByteArray bytes(16, '\0');
    // The inverse of parentRectFromSetting: adding 1 turns QRect's inclusive right and bottom back
    // into exclusive edges, so a round trip returns the same rectangle.
    const qint32 v[4] = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint32>(v[i], bytes.data() + 4 * i);
    return bytes;
}

std::optional<qint32> int32Setting(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
    case QMetaType::Bool:
        // Numeric and boolean types are narrowed to 32 bits directly; a bool gives 0 or 1.
        return static_cast<qint32>(value.toLongLong());
    case QMetaType::QString: {
        // Settings files give every value back as text: take only a plain whole number.
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        // Example: " 42 " gives 42, while "4.5", "abc" and "3000000000" (beyond 32 bits) give
        // nothing.
        if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
            return static_cast<qint32>(n);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QStringList addRecentFile(QStringList list, const QString& path)
{
    if (path.isEmpty())
        return list;
    // Removing first keeps one entry per path, so reopening a listed file moves it to the front.
    // The comparison is exact, so paths that differ only in case or separators count as different.
    list.removeAll(path);
    list.prepend(path);
    // Example: with four entries, adding a new path drops the oldest one at the end.
    while (list.size() > kRecentFiles)
        list.removeLast();
    return list;
}

QStringList languageFileCandidates(const QStringList& folders, const QString& localeName)
{
    QStringList names;
    // Keeps at most eight characters of the locale name. For "de_DE" the names are "de_DE" and
    // then "de"; a name of two letters or fewer is tried only once.
    const QString abbrev = localeName.left(8);
    if (!abbrev.isEmpty())
        names << abbrev;
    if (abbrev.size() > 2)
        names << abbrev.left(2);
    QStringList out;
    // The name is the outer loop, so the full abbreviation is tried in every folder before the
    // short form in any: app/tblx_de_DE.qm, share/tblx_de_DE.qm, app/tblx_de.qm, share/tblx_de.qm.
    for (const QString& name : std::as_const(names))
        for (const QString& folder : folders)
            out << folder + QStringLiteral("/tblx_") + name + QStringLiteral(".qm");
    return out;
}

ContextMenuKind contextMenuForKind(int kind)
{
    switch (kind) {
    case 3: return ContextMenuKind::Row;
    case 5: return ContextMenuKind::Column;
    case 9: case 10: return ContextMenuKind::Object;
    default: return ContextMenuKind::Cell;
    }
}

bool kindAllowsCellFormat(int kind)
{
    return (kind >= 1 && kind <= 8) || kind == 11;
}

bool kindAllowsCutCopy(int kind)
{
    // Accepts the same kinds as deleteEnabledForKind.
    return kind == 1 || kind == 3 || kind == 5 || kind == 9 || kind == 10;
}

bool kindHasCellRanges(int kind)
{
    return kind >= 1 && kind <= 8;
}

bool kindHasObjects(int kind)
{
    return kind == 9 || kind == 10;
}

DeleteAction deleteActionForKind(int kind)
{
    switch (kind) {
    case 3: return DeleteAction::Rows;
    case 5: return DeleteAction::Columns;
    case 9: case 10: return DeleteAction::Objects;
    // Every other kind maps to the dialog; whether Delete is enabled at all is decided separately
    // by deleteEnabledForKind.
    default: return DeleteAction::Dialog;
    }
}

QString deleteCaption(DeleteAction action)
{
    switch (action) {
    // The "TBLX" context must match the one the translation files use for these texts. The & marks
    // the access key, and text after the tab is shown as the item's shortcut.
    case DeleteAction::Rows: return QCoreApplication::translate("TBLX", "&Delete Rows");
    case DeleteAction::Columns: return QCoreApplication::translate("TBLX", "&Delete Columns");
    case DeleteAction::Objects: return QCoreApplication::translate("TBLX", "&Delete Objects\tDel");
    case DeleteAction::Dialog: break;
    }
    return QCoreApplication::translate("TBLX", "&Delete...");
}

bool deleteEnabledForKind(int kind)
{
    return kind == 1 || kind == 3 || kind == 5 || kind == 9 || kind == 10;
}

int toggledMode(int current, int mode)
{
    // Example: choosing mode 4 while 4 is on gives 0 and turns it off; choosing it while 2 is on
    // switches to 4.
    return current == mode ? 0 : mode;
}

int toggledHAlign(int current, int value)
{
    return current == value ? 1 : value;
}

bool panesFrozen(const PaneState& s)
{
    return s.fixedRows != 0 || s.fixedCols != 0;
}

PaneState toggledPanes(const PaneState& s)
{
    PaneState n = s;
    // Unfreezing scrolls back to where the frozen part began, so the rows and columns that were
    // pinned reappear at the top left.
    if (panesFrozen(s)) {
        n.fixedRows = 0;
        n.fixedCols = 0;
        n.topRow = s.fixedRow;
        n.leftCol = s.fixedCol;
        return n;
    }
    // Freezing pins everything between the visible top-left cell and the selected cell. Example:
    // topRow 5, leftCol 2 and a selection at row 8, column 2 give 3 fixed rows from row 5 and no
    // fixed columns. A selection above or left of the visible corner clamps to 0.
    n.fixedRow = s.topRow;
    n.fixedCol = s.leftCol;
    n.fixedRows = std::max(0, s.selRow - s.topRow);
    n.fixedCols = std::max(0, s.selCol - s.leftCol);
    return n;
}

QString freezeCaption(const PaneState& s)
{
    return panesFrozen(s) ? QCoreApplication::translate("TBLX", "Un&freeze Panes") : QCoreApplication::translate("TBLX", "&Freeze Panes");
}

bool freezeEnabled(const PaneState& s, int kind, int rangeCount, bool singleCell)
{
    if (panesFrozen(s))
        return true;
    // The visible corner cell is excluded because toggledPanes would then compute 0 fixed rows and
    // 0 fixed columns, freezing nothing.
    return kind == 1 && rangeCount == 1 && singleCell
           && !(s.selRow == s.topRow && s.selCol == s.leftCol);
}

const QList<ColourItem>& textColours()
{
    // The system's default palette; the menu takes entries 0-6, 12, 7, 13-19 of it.
    static const QList<ColourItem> colours{
        {QT_TRANSLATE_NOOP("TBLX", "Black"), QColor(0, 0, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Maroon"), QColor(128, 0, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Green"), QColor(0, 128, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Olive"), QColor(128, 128, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Navy"), QColor(0, 0, 128)},
        {QT_TRANSLATE_NOOP("TBLX", "Purple"), QColor(128, 0, 128)},
        {QT_TRANSLATE_NOOP("TBLX", "Teal"), QColor(0, 128, 128)},
        {QT_TRANSLATE_NOOP("TBLX", "Gray"), QColor(128, 128, 128)},
        {QT_TRANSLATE_NOOP("TBLX", "Silver"), QColor(192, 192, 192)},
        {QT_TRANSLATE_NOOP("TBLX", "Red"), QColor(255, 0, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Lime"), QColor(0, 255, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Yellow"), QColor(255, 255, 0)},
        {QT_TRANSLATE_NOOP("TBLX", "Blue"), QColor(0, 0, 255)},
        {QT_TRANSLATE_NOOP("TBLX", "Fuchsia"), QColor(255, 0, 255)},
        {QT_TRANSLATE_NOOP("TBLX", "Aqua"), QColor(0, 255, 255)},
        {QT_TRANSLATE_NOOP("TBLX", "White"), QColor(255, 255, 255)},
    };
    return colours;
}

QList<int> categoriesOf(NumberMenu menu)
{
    switch (menu) {
    case NumberMenu::FixedGeneral: return {0, 1};
    case NumberMenu::Currency: return {2};
    case NumberMenu::Percent: return {5};
    case NumberMenu::Fraction: return {6};
    case NumberMenu::DateTime: return {3, 4};
    }
    // The switch covers every NumberMenu value, so this empty list is reached only for a value
    // outside the enum.
    return {};
}

QList<double> samplesOf(NumberMenu menu)
{
    switch (menu) {
    case NumberMenu::FixedGeneral:
    case NumberMenu::Currency: return {1234.5678, -1234.5678};
    case NumberMenu::Percent: return {1.234, -1.234};
    case NumberMenu::Fraction: return {1234.1875, -1234.1875};
    case NumberMenu::DateTime: return {};
    }
    return {};
}

CommandLine parseCommandLine(const QStringList& args)
{
    CommandLine cl;
    // Arguments are scanned left to right. Switches are matched case-insensitively through sw,
    // while file names keep their original spelling from a.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const QString sw = a.toLower();
        if (sw == QLatin1String("-h") || sw == QLatin1String("--help") || sw == QLatin1String("/?")) {
            // Help returns at once and discards any files collected before it.
            return {CommandLine::Action::Help, {}, {}, {}};
        }
        if (sw == QLatin1String("-p") || sw == QLatin1String("/p")) {
            if (i + 1 >= args.size())
                return {CommandLine::Action::Error, {}, {}, QCoreApplication::translate("TBLX", "%1 needs a file to print.").arg(a)};
            cl.action = CommandLine::Action::Print;
            // cl.files is replaced, not appended, so files listed before -p are dropped.
            cl.files = QStringList{args.at(++i)};
            continue;
        }
        if (sw == QLatin1String("-pt") || sw == QLatin1String("/pt")) {
            // Needs two more arguments: i+1 is the file and i+2 the printer.
            if (i + 2 >= args.size())
                return {CommandLine::Action::Error, {}, {},
                        QCoreApplication::translate("TBLX", "%1 needs a file and a printer name.").arg(a)};
            cl.action = CommandLine::Action::PrintTo;
            cl.files = QStringList{args.at(i + 1)};
            cl.printer = args.at(i + 2);
            i += 2;
            continue;
        }
        // A lone "-" counts as a file name, and so does any "/" form other than /p, /pt and /?.
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return {CommandLine::Action::Error, {}, {}, QCoreApplication::translate("TBLX", "Unknown option %1.").arg(a)};
        // Plain arguments are collected only while the action is Open. Example: "a.vts -p b.vts"
        // prints b.vts, while "-p b.vts a.vts" is an error.
        if (cl.action == CommandLine::Action::Open)
            cl.files << a;
        else
            return {CommandLine::Action::Error, {}, {}, QCoreApplication::translate("TBLX", "Only one file can be printed at a time.")};
    }
    return cl;
}

QString usageText()
{
    return QCoreApplication::translate("TBLX", "Usage: tblx [FILE...]\n"
              "       tblx -p FILE\n"
              "       tblx -pt FILE PRINTER\n"
              "\n"
              "Opens each FILE in the workbook designer (no FILE: a new workbook).\n"
              "  -p FILE            prints FILE to the default printer and quits (also /p)\n"
              "  -pt FILE PRINTER   prints FILE to the named printer and quits (also /pt);\n"
              "                     a PRINTER ending in .pdf that names no printer is a PDF file\n"
              "  -h, --help         shows this text\n");
}

QString fileProblem(const QString& path)
{
    const QFileInfo info(path);
    // Checked in the order missing, folder, unreadable, so only the first problem found is
    // reported; paths are shown with the platform's separators.
    if (!info.exists())
        return QCoreApplication::translate("TBLX", "The file %1 does not exist.").arg(QDir::toNativeSeparators(path));
    if (info.isDir())
        return QCoreApplication::translate("TBLX", "%1 is a folder, not a workbook file.").arg(QDir::toNativeSeparators(path));
    if (!info.isReadable())
        return QCoreApplication::translate("TBLX", "The file %1 cannot be read.").arg(QDir::toNativeSeparators(path));
    return {};
}

} // namespace vela::designer
