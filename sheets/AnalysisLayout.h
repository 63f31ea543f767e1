#pragma once
// Where the analysis workbook keeps what: the three sheets, the batch-sheet columns, the
// geometry of the sample blocks of either kind, and the cells the templates reserve for the
// words their formulas compare with.
#include <QString>

namespace vela::sheets {

/// The two kinds of analysis sheet; the numbers are the window's sheet-kind codes.
enum class SheetKind { Gloss = 0, Opacity = 1 };

/// Sheets of the analysis workbook, numbered from 1 as the workbook control numbers them.
inline constexpr int kSamplesSheet = 1;
inline constexpr int kBatchesSheet = 2;
inline constexpr int kStatsSheet = 3;
inline constexpr int kSheetsNeeded = 3;

/// Batch rows: the first empty cell of A1..A99 takes a new file; the walks over the batch
/// sheet (write-back, compaction, counting) look at rows 1 to 100.
inline constexpr int kMaxBatchRows = 99;
inline constexpr int kWalkedRows = 100;
/// The batch sheet's extent while rows are added.
inline constexpr int kBatchesMaxRow = 100;

/// Samples start in row 9 of a block (sample i, from 0, in row i + 9); rows 3 to 8 hold the
/// block's statistics and headings, row 1 the file's base name.
inline constexpr int kFirstSampleRow = 9;
inline constexpr int kNameRow = 1;

/// @brief The batch-sheet column of each item of a batch row (1-based column numbers).
struct ColumnTable {
    int date = 1;        ///< A: date and time of the upload
    int base = 2;        ///< B: results file base name
    int angle = 3;       ///< C: angle text
    int count = 4;       ///< D: samples (opacity: black readings)
    int max = 5;         ///< E: maximum (opacity: first result)
    int min = 6;         ///< F: minimum (opacity: white readings)
    int mean = 7;        ///< G: mean (opacity: second result)
    int stdDev = 8;      ///< H: standard deviation (opacity: third result)
    int cv = 9;          ///< I: C.V. ratio (hidden on opacity sheets)
    int status = 10;     ///< J: pass/fail status, computed by the template
    int instrument = 11; ///< K: instrument name
    int path = 12;       ///< L: full path of the results file
    int written = 13;    ///< M: date and time of the file's last write
    int extra1 = 14;     ///< N: extra value 1
    int extra2 = 15;     ///< O: extra value 2
};

/// @brief Batch-sheet cells of an applied limit set: the name in row 1 beside its label, the
/// warning band and target further along row 1, the warning column of each batch row.
namespace limitset {
inline constexpr int kRow = 1;
inline constexpr int kLabelCol = 10, kNameCol = 11;                       // J1, K1
inline constexpr int kWarnLabelCol = 16, kWarnBelowCol = 17;              // P1, Q1
inline constexpr int kWarnAboveLabelCol = 18, kWarnAboveCol = 19;         // R1, S1
inline constexpr int kTargetLabelCol = 20, kTargetCol = 21;               // T1, U1
inline constexpr int kWarningCol = 16;                                    // P, rows below
} // namespace limitset

/// @brief Columns of sample block q (1-based) on the samples sheet.
struct BlockGeometry {
    int width;         ///< columns per block
    int copyRows;      ///< rows of the template block copied into a new one
    int lastClearRow;  ///< the last row whose sample cells are cleared
    int firstMaxRow;   ///< the samples sheet's extent when the first block is written

    [[nodiscard]] int first(int q) const { return width * (q - 1) + 1; }
    [[nodiscard]] int last(int q) const { return width * q; }
    /// Block of a column, 0 outside every block.
    [[nodiscard]] int blockOf(int col) const { return col < 1 ? 0 : (col - 1) / width + 1; }
    /// Position of a column within its block, from 1.
    [[nodiscard]] int offsetOf(int col) const { return (col - 1) % width + 1; }
};

inline constexpr BlockGeometry kGlossBlock{4, 1009, 1008, 9};
inline constexpr BlockGeometry kOpacityBlock{7, 59, 58, 9};

[[nodiscard]] constexpr const BlockGeometry& blockGeometry(SheetKind kind)
{
    return kind == SheetKind::Gloss ? kGlossBlock : kOpacityBlock;
}

/// Offsets (from 1) of the cells inside a gloss block.
namespace gloss {
inline constexpr int kValue = 1, kTag = 2, kComment = 3, kHelper = 4;
inline constexpr int kNameCol = 2, kAngleCol = 3, kAngleRow = 2;
inline constexpr int kMaxRow = 3, kMinRow = 4, kMeanRow = 5, kCvRow = 6, kStdDevRow = 7;
inline constexpr int kMaxSamplesInBlock = 1000;
} // namespace gloss

/// Offsets (from 1) of the cells inside an opacity block.
namespace opacity {
inline constexpr int kBlack = 1, kBlackTag = 2, kBlackHelper = 3, kWhite = 4, kWhiteTag = 5,
                     kWhiteHelper = 6, kComment = 7;
inline constexpr int kNameCol = 2, kAngleCol = 4, kAngleRow = 1;
inline constexpr int kResult1Row = 5, kResult2Row = 5, kResult3Row = 2;
inline constexpr int kResult1Col = kBlack, kResult2Col = kWhite, kResult3Col = kComment;
} // namespace opacity

/// @brief Cells of the stats sheet that hold the words the template's formulas compare with,
/// in the language the sheet was made in, and the sheet's kind. The program fills them when it
/// makes a sheet from a template and reads them back, so a book keeps working in any session.
namespace words {
inline constexpr int kColumn = 4;  // D
inline constexpr int kPassRow = 18, kFailRow = 19, kYesRow = 20, kNoRow = 21, kKindRow = 22;
} // namespace words

/// The pass percentage the stats sheet shows (D12), where the count moves the active cell.
inline constexpr int kPassPercentRow = 12;
inline constexpr int kPassPercentCol = 4;

/// Template file names, relative to the program directory.
inline const QString kGlossTemplate = QStringLiteral("\\Sys\\Default Analysis Sheet.vts");
inline const QString kOpacityTemplate = QStringLiteral("\\Sys\\Default Pac Analysis Sheet.vts");
/// Folder of the operator's analysis workbooks, relative to the program directory.
inline const QString kTemplatesFolder = QStringLiteral("\\Analysis Templates\\");

[[nodiscard]] inline const QString& templateName(SheetKind kind)
{
    return kind == SheetKind::Gloss ? kGlossTemplate : kOpacityTemplate;
}

} // namespace vela::sheets
