// The designer's rules without windows: Save As names, settings values, the language look-up,
// the selection kind's menus and captions, drawing toggles, freezing panes, the command line.
#include "TestSupport.h"
#include "designer/DesignerRules.h"

#include <QDir>

using namespace vela::designer;

namespace {

// For an opened file only the type's own extension is stripped, compared without case, so
// "/a/sheet.vts" with type 4 (.xls) stays whole. A document without a path uses its title, cut at
// the first blank, #, %, ;, / or backslash, and "Book2.vts" loses the .vts of type 5.
TEST(DesignerRulesTest, SaveAsProposesTheNameWithoutTheTypesExtension)
{
    const struct {
        const char* path;
        const char* title;
        int type;
        const char* expected;
    } cases[] = {
        {"", "Book1", 5, "Book1"},                    // a new document
        {"/a/sheet.xls", "sheet.xls", 4, "/a/sheet"}, // opened, spreadsheet exchange type
        {"/a/Sheet.VTS", "Sheet.VTS", 1, "/a/Sheet"}, // extension compared in lower case
        {"/a/sheet.vts", "sheet.vts", 4, "/a/sheet.vts"}, // not the type's extension: kept
        {"/a/list.txt", "list.txt", 6, "/a/list"},
        {"/a/page.htm", "page.htm", 10, "/a/page"},
        {"", "Lab Book", 5, "Lab"},                   // the title is cut at a blank,
        {"", "Q3#final", 5, "Q3"},                    // a hash,
        {"", "a%b", 5, "a"},
        {"", "x;y", 5, "x"},
        {"", "dir/name", 5, "dir"},
        {"", "dir\\name", 5, "dir"},
        {"", "Book2.vts", 5, "Book2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " | " + c.title);
        EXPECT_EQ(proposedSaveName(QString::fromUtf8(c.path), QString::fromUtf8(c.title), c.type),
                  QString::fromUtf8(c.expected));
    }
    // namePart keeps what follows the last backslash, drive colon or slash.
    EXPECT_EQ(namePart(QStringLiteral("C:\\a\\sheet.xls")), QStringLiteral("sheet.xls"));
    EXPECT_EQ(namePart(QStringLiteral("C:sheet.xls")), QStringLiteral("sheet.xls"));
    EXPECT_EQ(namePart(QStringLiteral("/a/b/sheet.vts")), QStringLiteral("sheet.vts"));
}

// Types 1 and 5 share .vts, 2 and 4 .xls, 3 and 6 .txt, 9 and 10 .htm; 0, 7 and 11 get an empty
// extension.
TEST(DesignerRulesTest, FileTypesHaveTheirSaveAsExtensions)
{
    const QList<QPair<int, const char*>> table{{1, ".vts"}, {5, ".vts"}, {2, ".xls"}, {4, ".xls"},
                                               {3, ".txt"}, {6, ".txt"}, {9, ".htm"}, {10, ".htm"},
                                               {0, ""}, {11, ""}, {7, ""}};
    for (const auto& [type, ext] : table) {
        SCOPED_TRACE(type);
        EXPECT_EQ(extensionForFileType(type), QString::fromLatin1(ext));
    }
}

// Worked numbers: 10 is 0x0a and 20 is 0x14, but right and bottom are stored as 0x32a = 810 and
// 0x26c = 620, one past the inclusive 809 and 619 that QRect reports, that is left plus width and
// top plus height; reading turns them back into the same QRect.
TEST(DesignerRulesTest, ParentRectIsTakenOnlyFromSixteenBytes)
{
    const QRect rect(QPoint(10, 20), QPoint(809, 619));
    const QByteArray stored = parentRectToSetting(rect);
    ASSERT_EQ(stored.size(), 16);
    // left, top, right, bottom as little-endian 32-bit integers
    EXPECT_EQ(stored.toHex(), QByteArray("0a00000014000000" "2a0300006c020000"));
    EXPECT_EQ(parentRectFromSetting(stored), rect);

    // Anything other than a 16-byte array is refused, including text of the right hex digits, a
    // number and a null value, as is a rectangle whose right and bottom lie before its left and
    // top.
    const QList<QPair<const char*, QVariant>> refused{
        {"15 bytes", stored.left(15)},
        {"17 bytes", stored + QByteArray(1, '\0')},
        {"empty", QByteArray()},
        {"text", QStringLiteral("0a00000014000000")},
        {"number", 16},
        {"nothing", QVariant()},
        {"inverted", parentRectToSetting(QRect(QPoint(500, 500), QPoint(100, 100)))},
    };
    for (const auto& [what, value] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(parentRectFromSetting(value).has_value());
    }
}

// Text is trimmed before conversion; 99999999999 exceeds the 32-bit maximum of 2147483647 and is
// refused, and byte arrays, lists and null values are refused whatever they hold.
TEST(DesignerRulesTest, IntegerSettingsRefuseOtherTypes)
{
    EXPECT_EQ(int32Setting(1), 1);
    EXPECT_EQ(int32Setting(0), 0);
    EXPECT_EQ(int32Setting(QStringLiteral("1")), 1);  // settings files give numbers as text
    EXPECT_EQ(int32Setting(QStringLiteral(" -3 ")), -3);
    EXPECT_FALSE(int32Setting(QStringLiteral("yes")).has_value());
    EXPECT_FALSE(int32Setting(QStringLiteral("99999999999")).has_value());
    EXPECT_FALSE(int32Setting(QByteArray("\x01\x00\x00\x00", 4)).has_value());
    EXPECT_FALSE(int32Setting(QStringList{QStringLiteral("1")}).has_value());
    EXPECT_FALSE(int32Setting(QVariant()).has_value());
}

// Trace: after a to e the list is e, d, c, b with a dropped at the cap of four; adding c again
// moves it to the front instead of adding a duplicate, giving c, e, d, b.
TEST(DesignerRulesTest, RecentFilesKeepFourWithTheLatestFirst)
{
    QStringList list;
    for (const char* f : {"a", "b", "c", "d", "e", "c"})
        list = addRecentFile(list, QString::fromLatin1(f));
    EXPECT_EQ(list, (QStringList{"c", "e", "d", "b"}));
}

// Candidates list every folder with the whole abbreviation first, then every folder with its first
// two letters; a two-letter abbreviation yields one name per folder, and an empty one none.
TEST(DesignerRulesTest, LanguageIsLookedUpByAbbreviationThenFirstTwoLetters)
{
    const QStringList folders{QStringLiteral("/prog"), QStringLiteral("/share")};
    EXPECT_EQ(languageFileCandidates({QStringLiteral("/prog")}, QStringLiteral("ENU")),
              (QStringList{"/prog/tblx_ENU.qm", "/prog/tblx_EN.qm"}));
    EXPECT_EQ(languageFileCandidates(folders, QStringLiteral("de_DE")),
              (QStringList{"/prog/tblx_de_DE.qm", "/share/tblx_de_DE.qm", "/prog/tblx_de.qm",
                           "/share/tblx_de.qm"}));
    EXPECT_EQ(languageFileCandidates({QStringLiteral("/p")}, QStringLiteral("de")),
              (QStringList{"/p/tblx_de.qm"}));
    EXPECT_TRUE(languageFileCandidates(folders, QString()).isEmpty());
    // At most 8 characters of the abbreviation are used.
    EXPECT_EQ(languageFileCandidates({QStringLiteral("/p")}, QStringLiteral("sr_RS@latin")).front(),
              QStringLiteral("/p/tblx_sr_RS@la.qm"));
}

// One row per selection kind 0 to 11: only kind 3 gets the row menu and kind 5 the column menu,
// kinds 9 and 10 the object menu with object delete and no cell format, and kind 0 enables none of
// the actions.
TEST(DesignerRulesTest, SelectionKindChoosesMenusCaptionsAndEnabling)
{
    const struct {
        int kind;
        ContextMenuKind menu;
        DeleteAction del;
        bool deleteOn, format, cutCopy, ranges, objects;
    } cases[] = {
        {0, ContextMenuKind::Cell, DeleteAction::Dialog, false, false, false, false, false},
        {1, ContextMenuKind::Cell, DeleteAction::Dialog, true, true, true, true, false},
        {2, ContextMenuKind::Cell, DeleteAction::Dialog, false, true, false, true, false},
        {3, ContextMenuKind::Row, DeleteAction::Rows, true, true, true, true, false},
        {4, ContextMenuKind::Cell, DeleteAction::Dialog, false, true, false, true, false},
        {5, ContextMenuKind::Column, DeleteAction::Columns, true, true, true, true, false},
        {6, ContextMenuKind::Cell, DeleteAction::Dialog, false, true, false, true, false},
        {7, ContextMenuKind::Cell, DeleteAction::Dialog, false, true, false, true, false},
        {8, ContextMenuKind::Cell, DeleteAction::Dialog, false, true, false, true, false},
        {9, ContextMenuKind::Object, DeleteAction::Objects, true, false, true, false, true},
        {10, ContextMenuKind::Object, DeleteAction::Objects, true, false, true, false, true},
        {11, ContextMenuKind::Cell, DeleteAction::Dialog, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(contextMenuForKind(c.kind), c.menu);
        EXPECT_EQ(deleteActionForKind(c.kind), c.del);
        EXPECT_EQ(deleteEnabledForKind(c.kind), c.deleteOn);
        EXPECT_EQ(kindAllowsCellFormat(c.kind), c.format);
        EXPECT_EQ(kindAllowsCutCopy(c.kind), c.cutCopy);
        EXPECT_EQ(kindHasCellRanges(c.kind), c.ranges);
        EXPECT_EQ(kindHasObjects(c.kind), c.objects);
    }
    // Only the object delete caption carries a shortcut, after a tab; the dialog caption ends in
    // an ellipsis.
    EXPECT_EQ(deleteCaption(DeleteAction::Rows), QStringLiteral("&Delete Rows"));
    EXPECT_EQ(deleteCaption(DeleteAction::Columns), QStringLiteral("&Delete Columns"));
    EXPECT_EQ(deleteCaption(DeleteAction::Objects), QStringLiteral("&Delete Objects\tDel"));
    EXPECT_EQ(deleteCaption(DeleteAction::Dialog), QStringLiteral("&Delete..."));
}

// toggledMode returns 0 when the requested mode is already on and the requested mode otherwise;
// toggledHAlign works the same way but falls back to 1 instead of 0.
TEST(DesignerRulesTest, DrawingModesAndAlignmentsToggle)
{
    const int rectangle = 2;
    int mode = 0;
    mode = toggledMode(mode, rectangle);
    EXPECT_EQ(mode, rectangle);
    mode = toggledMode(mode, rectangle);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(toggledMode(3, rectangle), rectangle);  // another mode is replaced
    EXPECT_EQ(toggledHAlign(1, 3), 3);
    EXPECT_EQ(toggledHAlign(3, 3), 1);
    EXPECT_EQ(toggledHAlign(2, 7), 7);
}

// With the selection in the top visible row no rows are fixed; fixed columns are selCol - leftCol
// = 5 - 2 = 3, and fixedRow and fixedCol record the top row 4 and left column 2 where freezing
// began.
TEST(DesignerRulesTest, FreezingRightOfTheLeftColumnInTheTopRowFixesColumnsOnly)
{
    PaneState s;
    s.topRow = 4;
    s.leftCol = 2;
    s.selRow = 4;  // the top visible row
    s.selCol = 5;  // right of the left visible column
    EXPECT_EQ(freezeCaption(s), QStringLiteral("&Freeze Panes"));
    EXPECT_TRUE(freezeEnabled(s, 1, 1, true));
    const PaneState frozen = toggledPanes(s);
    EXPECT_EQ(frozen.fixedRows, 0);
    EXPECT_EQ(frozen.fixedCols, 3);
    EXPECT_EQ(frozen.fixedRow, 4);
    EXPECT_EQ(frozen.fixedCol, 2);
    EXPECT_EQ(freezeCaption(frozen), QStringLiteral("Un&freeze Panes"));
    EXPECT_TRUE(freezeEnabled(frozen, 9, 0, false));  // unfreezing whatever is selected

    // Scrolling while frozen to row 30, column 12 does not affect unfreezing: toggledPanes returns
    // the view to fixedRow and fixedCol.
    PaneState scrolled = frozen;
    scrolled.topRow = 30;
    scrolled.leftCol = 12;
    const PaneState thawed = toggledPanes(scrolled);
    EXPECT_FALSE(panesFrozen(thawed));
    EXPECT_EQ(thawed.topRow, 4);   // back to where the frozen part began
    EXPECT_EQ(thawed.leftCol, 2);
}

// Freezing needs kind 1, exactly one range, a single cell and a position other than the top-left
// visible cell; each failing case breaks one of these.
TEST(DesignerRulesTest, FreezingIsOfferedForOneCellThatIsNotTheTopLeftOne)
{
    PaneState s;
    s.topRow = 1;
    s.leftCol = 1;
    const struct {
        int row, col, kind, ranges;
        bool single, expected;
    } cases[] = {
        {1, 1, 1, 1, true, false},   // the top-left visible cell
        {2, 2, 1, 1, true, true},
        {2, 1, 1, 1, true, true},    // rows only
        {2, 2, 1, 1, false, false},  // a range of several cells
        {2, 2, 2, 2, true, false},   // several ranges
        {2, 2, 9, 0, true, false},   // an object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 kind %3").arg(c.row).arg(c.col).arg(c.kind).toStdString());
        s.selRow = c.row;
        s.selCol = c.col;
        EXPECT_EQ(freezeEnabled(s, c.kind, c.ranges, c.single), c.expected);
    }
}

// The list holds exactly sixteen entries whose names follow the order below; only three colours
// are checked by value.
TEST(DesignerRulesTest, TextColoursAreTheSixteenPaletteColours)
{
    const QList<ColourItem>& colours = textColours();
    ASSERT_EQ(colours.size(), 16);
    const QStringList names{"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                            "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(QString::fromLatin1(colours[i].name), names[i]);
    EXPECT_EQ(colours[7].colour, QColor(128, 128, 128));  // entry 12 of the palette
    EXPECT_EQ(colours[8].colour, QColor(192, 192, 192));  // entry 7
    EXPECT_EQ(colours[13].colour, QColor(255, 0, 255));
}

// Print needs exactly one file after -p, /p or /P; print-to needs a file and a printer after -pt
// or /pt; --help or /? anywhere asks for help; a missing argument, an unknown switch or a second
// file is an error with a message. Files and printer are compared only when parsing succeeds.
TEST(DesignerRulesTest, CommandLineOpensFilesOrPrintsOne)
{
    using A = CommandLine::Action;
    const struct {
        QStringList args;
        A action;
        QStringList files;
        const char* printer;
    } cases[] = {
        {{}, A::Open, {}, ""},
        {{"a.vts", "b.vts"}, A::Open, {"a.vts", "b.vts"}, ""},
        {{"-p", "a.vts"}, A::Print, {"a.vts"}, ""},
        {{"/p", "a.vts"}, A::Print, {"a.vts"}, ""},
        {{"/P", "a.vts"}, A::Print, {"a.vts"}, ""},
        {{"-pt", "a.vts", "Lab Printer"}, A::PrintTo, {"a.vts"}, "Lab Printer"},
        {{"/pt", "a.vts", "out.pdf"}, A::PrintTo, {"a.vts"}, "out.pdf"},
        {{"--help"}, A::Help, {}, ""},
        {{"a.vts", "/?"}, A::Help, {}, ""},
        {{"-p"}, A::Error, {}, ""},
        {{"-pt", "a.vts"}, A::Error, {}, ""},
        {{"-x"}, A::Error, {}, ""},
        {{"-p", "a.vts", "b.vts"}, A::Error, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action);
        if (c.action == A::Error) {
            EXPECT_FALSE(cl.error.isEmpty());
            continue;
        }
        EXPECT_EQ(cl.files, c.files);
        EXPECT_EQ(cl.printer, QString::fromUtf8(c.printer));
    }
}

// fileProblem names a folder or a missing path in its explanation and returns empty text for an
// existing file; the temporary folder belongs to this test alone.
TEST(DesignerRulesTest, NamedFilesThatCannotBeOpenedAreExplained)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(fileProblem(dir.path()).contains(QStringLiteral("folder")));
    EXPECT_TRUE(fileProblem(dir.filePath(QStringLiteral("missing.vts"))).contains(QStringLiteral("does not exist")));
    vela::test::writeAll(dir.filePath(QStringLiteral("ok.vts")), "x");
    EXPECT_TRUE(fileProblem(dir.filePath(QStringLiteral("ok.vts"))).isEmpty());
}

} // namespace
