#pragma once
// The designer's rules that need no window: file types and proposed names, the settings values,
// the language-file look-up, what the selection kind enables, freezing panes, the command line.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vela::designer {

/// File type of a new document (the native workbook).
inline constexpr int kNewDocumentFileType = 5;

/// Extension (with the dot) used by Save As for a file type; empty for types without one.
[[nodiscard]] QString extensionForFileType(int fileType);

/// Name proposed by Save As: the current path, or for a document without one its title cut
/// before the first of " #%;/\", trimmed; an ending that is the file type's extension (compared
/// without regard to case) is removed.
[[nodiscard]] QString proposedSaveName(const QString& path, const QString& title, int fileType);

/// The name part of a path (after the last slash, backslash or colon).
[[nodiscard]] QString namePart(const QString& path);

// ---- settings ----
/// The main window's normal rectangle from its stored value: exactly 16 bytes, left, top,
/// right, bottom as little-endian 32-bit integers. Anything else (other sizes, other types,
/// an empty or inverted rectangle) gives nothing.
[[nodiscard]] std::optional<QRect> parentRectFromSetting(const QVariant& value);
/// The stored form of a rectangle (16 bytes).
[[nodiscard]] QByteArray parentRectToSetting(const QRect& rect);
/// A 32-bit integer setting; a value of another type (text, bytes, a list) gives nothing.
[[nodiscard]] std::optional<qint32> int32Setting(const QVariant& value);
/// Recent files kept by the program.
inline constexpr int kRecentFiles = 4;
/// Puts path first in the list, without duplicates, at most kRecentFiles long.
[[nodiscard]] QStringList addRecentFile(QStringList list, const QString& path);

// ---- language ----
/// Translation files looked for, in order, for a locale name such as "de_DE": the whole
/// abbreviation, then its first two letters, in each folder given.
[[nodiscard]] QStringList languageFileCandidates(const QStringList& folders, const QString& localeName);

// ---- the selection kind ----
enum class ContextMenuKind { Cell, Row, Column, Object };
/// Right-click menu for a selection kind: 3 rows, 5 columns, 9 and 10 objects, else cells.
[[nodiscard]] ContextMenuKind contextMenuForKind(int kind);
/// Cell formatting (font, alignment, colour, the cells dialog) is offered for kinds 1..8 and 11.
[[nodiscard]] bool kindAllowsCellFormat(int kind);
/// Cut and Copy: an object or exactly one cell range.
[[nodiscard]] bool kindAllowsCutCopy(int kind);
/// At least one cell range and no object (the number-format menus).
[[nodiscard]] bool kindHasCellRanges(int kind);
/// Objects are selected.
[[nodiscard]] bool kindHasObjects(int kind);

enum class DeleteAction { Rows, Columns, Objects, Dialog };
/// What "Delete" does for a selection kind, and its caption.
[[nodiscard]] DeleteAction deleteActionForKind(int kind);
[[nodiscard]] QString deleteCaption(DeleteAction action);
/// "Delete" is enabled for kinds 1, 3, 5, 9 and 10.
[[nodiscard]] bool deleteEnabledForKind(int kind);

// ---- drawing modes and toggles ----
/// Drawing mode after a drawing command: its value, or 0 when that mode is already on.
[[nodiscard]] int toggledMode(int current, int mode);
/// Horizontal alignment after an alignment button: its value, or 1 (general) when already so.
[[nodiscard]] int toggledHAlign(int current, int value);

// ---- freezing panes ----
/// @brief The frozen-pane properties of the active sheet, and the first selected range's
/// top-left cell.
struct PaneState {
    int fixedRows = 0;
    int fixedCols = 0;
    int fixedRow = 1;  ///< first row of the frozen part
    int fixedCol = 1;
    int topRow = 1;    ///< first visible row of the scrolling part
    int leftCol = 1;
    int selRow = 1;    ///< first selected range's first row
    int selCol = 1;
};
/// Freezes at the selection, or unfreezes when something is frozen.
[[nodiscard]] PaneState toggledPanes(const PaneState& s);
[[nodiscard]] bool panesFrozen(const PaneState& s);
/// Caption of the freeze item: "Un&freeze Panes" while frozen, else "&Freeze Panes".
[[nodiscard]] QString freezeCaption(const PaneState& s);
/// Freezing is offered while frozen (to unfreeze), or for one single-cell range without
/// objects that is not the top-left visible cell.
[[nodiscard]] bool freezeEnabled(const PaneState& s, int kind, int rangeCount, bool singleCell);

// ---- the formatting bar's menus ----
/// @brief One item of the text-colour menu.
struct ColourItem {
    const char* name;
    QColor colour;
};
/// The 16 colours of the text-colour menu, in menu order.
[[nodiscard]] const QList<ColourItem>& textColours();
/// First id of the colour items and of the number-format items.
inline constexpr int kColourFirstId = 30000;
inline constexpr int kNumberFormatFirstId = 30100;
inline constexpr int kNumberFormatMaxItems = 20;

enum class NumberMenu { FixedGeneral, Currency, Percent, Fraction, DateTime };
/// Number-format categories a menu takes.
[[nodiscard]] QList<int> categoriesOf(NumberMenu menu);
/// The sample values a menu shows (the date menu's sample is the current time, taken by the
/// caller from "=NOW()").
[[nodiscard]] QList<double> samplesOf(NumberMenu menu);

// ---- command line ----
/// @brief What the command line asks for.
struct CommandLine {
    enum class Action { Open, Print, PrintTo, Help, Error };
    Action action = Action::Open;
    QStringList files;  ///< files to open (Open) or the one to print
    QString printer;    ///< PrintTo
    QString error;      ///< Error: what was wrong
};
/// Parses the arguments after the program name: files to open; "-p FILE" (or "/p FILE") prints
/// to the default printer; "-pt FILE PRINTER" (or "/pt") prints to that printer; "-h",
/// "--help" and "/?" ask for the usage.
[[nodiscard]] CommandLine parseCommandLine(const QStringList& args);
/// The usage text of --help.
[[nodiscard]] QString usageText();
/// Why a named file cannot be opened (a folder, missing, unreadable); empty when it can.
[[nodiscard]] QString fileProblem(const QString& path);

} // namespace vela::designer
