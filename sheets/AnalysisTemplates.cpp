/*
 * Builds a new analysis template of either kind in a workbook: the stats sheet, the batch sheet
 * and the pattern block of the samples sheet, with their styles, formulas, widths and print
 * settings. A `Writer` per sheet pairs every cell write with a style. All three writers share one
 * error string that keeps the first formula that failed to parse. Formulas name other sheets by
 * the titles given in `buildTemplate`, and compare statuses and tags with the stats sheet's word
 * cells, so those titles and cells must stay as written here.
 */
#include "sheets/AnalysisTemplates.h"

#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <QStringList>

namespace vela::sheets {
namespace {

using workbook::HAlign;
using workbook::Range;
using workbook::Style;

// ---- the looks ----

Style plain()
{
    // The default style, used by `text` and `formula` when no style is passed.
    return {};
}

Style titleStyle()
{
    Style s;
    s.bold = true;
    s.fontSize = 12;
    return s;
}

Style headingStyle()
{
    Style s;
    s.bold = true;
    s.background = qRgb(0xDC, 0xE6, 0xF1);
    s.hAlign = HAlign::Center;
    return s;
}

Style labelStyle()
{
    Style s;
    s.color = qRgb(0x40, 0x40, 0x40);
    s.hAlign = HAlign::Right;
    return s;
}

Style noteStyle()
{
    Style s;
    s.italic = true;
    s.color = qRgb(0x59, 0x59, 0x59);
    return s;
}

// The cells the operator types limits into: unlocked, shaded pale yellow, with the given number
// format.
Style inputStyle(const QString& format)
{
    Style s;
    s.background = qRgb(0xFF, 0xF2, 0xCC);
    s.locked = false;
    s.numberFormat = format;
    return s;
}

Style numberStyle(const QString& format, bool bold = false)
{
    Style s;
    s.numberFormat = format;
    s.bold = bold;
    return s;
}

Style centred(bool bold = false)
{
    Style s;
    s.hAlign = HAlign::Center;
    s.bold = bold;
    return s;
}

// ---- writing cells ----

/// Writes one sheet of a template and remembers the first formula that did not parse.
class Writer {
public:
    // `sheetIndex` is 0-based, as `wb.sheet` takes it; `error` may be null, and then parse
    // failures are not reported.
    Writer(workbook::Workbook& wb, int sheetIndex, QString* error)
        : m_sheet(*wb.sheet(sheetIndex)), m_error(error) {}

    void text(int r, int c, const QString& t, const Style& st = plain())
    {
        m_sheet.setText(r, c, t);
        m_sheet.setStyle(r, c, st);
    }
    void number(int r, int c, double v, const Style& st)
    {
        m_sheet.setNumber(r, c, v);
        m_sheet.setStyle(r, c, st);
    }
    void style(int r, int c, const Style& st) { m_sheet.setStyle(r, c, st); }
    void formula(int r, int c, const QString& f, const Style& st = plain())
    {
        const workbook::InputResult result = m_sheet.setFormula(r, c, f);
        m_sheet.setStyle(r, c, st);
        // Only the first failure is kept, as "reason (formula, row r, column c)"; later failures
        // leave it unchanged.
        if (!result.ok && m_error && m_error->isEmpty())
            *m_error = QStringLiteral("%1 (%2, row %3, column %4)").arg(result.error, f).arg(r).arg(c);
    }
    // An empty text leaves its column without a heading, which the opacity layouts use for their
    // unused or helper columns.
    void headings(int row, const QStringList& texts, int firstCol = 1)
    {
        for (int i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                text(row, firstCol + i, texts[i], headingStyle());
    }
    void widths(const QList<double>& chars, int firstCol = 1)
    {
        for (int i = 0; i < chars.size(); ++i)
            m_sheet.setColumnWidth(firstCol + i, chars[i]);
    }
    [[nodiscard]] workbook::Sheet& sheet() { return m_sheet; }

private:
    workbook::Sheet& m_sheet;
    QString* m_error;
};

// References to the word cells of the stats sheet, as the template's formulas write them.
QString wordRef(int row)
{
    // An absolute reference, so every row's formula names the same word cell: `wordRef(18)` gives
    // `'Batches Stats'!$D$18`.
    return QStringLiteral("'Batches Stats'!$D$%1").arg(row);
}

// Both %1 are replaced by the column letter, rows 3 to 100: `batchColumn('J')` gives `'Results
// Batches'!$J$3:$J$100`.
const QString kBatchRange = QStringLiteral("'Results Batches'!$%1$3:$%1$100");

QString batchColumn(QChar col)
{
    return kBatchRange.arg(col);
}

// ---- the batch sheet (sheet 2) ----

void batchSheetCommon(Writer& w, const QStringList& headings)
{
    w.text(1, 1, QStringLiteral("Pass / Fail Limits"), Style{.bold = true});
    w.headings(2, headings);
    // Fifteen widths, for columns A to O in the order of `ColumnTable`.
    w.widths({25, 12, 8, 14, 10, 14, 10, 10, 10, 9, 18, 44, 20, 9, 9});
    for (int r = kTemplateFirstBatchRow; r <= kMaxBatchRows; ++r) {
        w.style(r, 4, numberStyle(QStringLiteral("0")));
        for (int c : {5, 6, 7, 8, 9, 14, 15})
            w.style(r, c, numberStyle(QStringLiteral("0.00")));
    }
    w.sheet().setPrintArea(Range(1, 1, 50, 12));
    w.sheet().setLandscape(true);
}

// The status stays empty while the row's results path (L) is empty; otherwise the test, with '#'
// replaced by the row, picks the pass or fail word cell. For row 5 the test reads $G5.
QString statusFormula(int r, const QString& test)
{
    return QStringLiteral("=IF($L%1=\"\",\"\",IF(%2,%3,%4))")
        .arg(r)
        .arg(QString(test).replace(QStringLiteral("#"), QString::number(r)), wordRef(words::kPassRow),
             wordRef(words::kFailRow));
}

void glossBatchSheet(Writer& w)
{
    batchSheetCommon(w, {QStringLiteral("Date / Time"), QStringLiteral("File"), QStringLiteral("Angle"),
                         QStringLiteral("Samples"), QStringLiteral("Maximum"), QStringLiteral("Minimum"),
                         QStringLiteral("Mean"), QStringLiteral("Std Dev"), QStringLiteral("C.V. %"),
                         QStringLiteral("Status"), QStringLiteral("Instrument"),
                         QStringLiteral("Results File"), QStringLiteral("Written"),
                         QStringLiteral("Extra 1"), QStringLiteral("Extra 2")});
    // The limit labels sit in B, D, F and H of row 1, each left of its input cell. Max SD gets no
    // default number, so its `ISBLANK` test lets every spread pass until the operator types a
    // limit.
    w.text(limits::kRow, 2, QStringLiteral("Mean from"), labelStyle());
    w.number(limits::kRow, limits::kMeanLowCol, kDefaultMeanLow, inputStyle(QStringLiteral("0.0")));
    w.text(limits::kRow, 4, QStringLiteral("to"), labelStyle());
    w.number(limits::kRow, limits::kMeanHighCol, kDefaultMeanHigh, inputStyle(QStringLiteral("0.0")));
    w.text(limits::kRow, 6, QStringLiteral("Max SD"), labelStyle());
    w.style(limits::kRow, limits::kMaxStdDevCol, inputStyle(QStringLiteral("0.00")));
    w.text(limits::kRow, 8, QStringLiteral("Max CV %"), labelStyle());
    w.number(limits::kRow, limits::kMaxCvCol, kDefaultMaxCv, inputStyle(QStringLiteral("0.00")));
    // A batch passes when its mean lies within the limits and its spread is small enough; an
    // empty limit cell checks nothing.
    const QString test = QStringLiteral(
        "AND(ISNUMBER($G#),$G#>=$C$1,$G#<=$E$1,OR(ISBLANK($G$1),$H#<=$G$1),"
        "OR(ISBLANK($I$1),$I#<=$I$1))");
    // Column J (10) of each batch row takes the status formula.
    for (int r = kTemplateFirstBatchRow; r <= kMaxBatchRows; ++r)
        w.formula(r, 10, statusFormula(r, test), centred(true));
}

void opacityBatchSheet(Writer& w)
{
    batchSheetCommon(w, {QStringLiteral("Date / Time"), QStringLiteral("File"), QStringLiteral("Angle"),
                         QStringLiteral("Black Readings"), QStringLiteral("Black Mean"),
                         QStringLiteral("White Readings"), QStringLiteral("White Mean"),
                         QStringLiteral("Opacity %"), QString(), QStringLiteral("Status"),
                         QStringLiteral("Instrument"), QStringLiteral("Results File"),
                         QStringLiteral("Written"), QStringLiteral("Extra 1"), QStringLiteral("Extra 2")});
    // Column F holds white reading counts, so whole numbers replace the two-decimal format set by
    // `batchSheetCommon`.
    for (int r = kTemplateFirstBatchRow; r <= kMaxBatchRows; ++r)
        w.style(r, 6, numberStyle(QStringLiteral("0")));
    w.text(limits::kRow, 2, QStringLiteral("Opacity from"), labelStyle());
    w.number(limits::kRow, limits::kOpacityLowCol, kDefaultOpacityLow, inputStyle(QStringLiteral("0.0")));
    w.text(limits::kRow, 4, QStringLiteral("to"), labelStyle());
    w.number(limits::kRow, limits::kOpacityHighCol, kDefaultOpacityHigh, inputStyle(QStringLiteral("0.0")));
    // An opacity batch passes only on its Opacity % in H lying within C1 to E1.
    const QString test = QStringLiteral("AND(ISNUMBER($H#),$H#>=$C$1,$H#<=$E$1)");
    for (int r = kTemplateFirstBatchRow; r <= kMaxBatchRows; ++r)
        w.formula(r, 10, statusFormula(r, test), centred(true));
    w.sheet().setColumnHidden(9, true);
}

// ---- the stats sheet (sheet 3) ----

void statsWords(Writer& w, SheetKind kind)
{
    w.text(17, 1, QStringLiteral("Words the formulas compare with, in the language of this sheet:"),
           noteStyle());
    // English defaults for the words cells D18 to D21. The formulas compare with these cells, not
    // with literals, so changing a word here changes what every formula looks for.
    const struct {
        int row;
        const char* label;
        const char* word;
    } rows[] = {{words::kPassRow, "Passing status", "Pass"},
                {words::kFailRow, "Failing status", "Fail"},
                {words::kYesRow, "Excluded sample", "Yes"},
                {words::kNoRow, "Included sample", "No"}};
    for (const auto& r : rows) {
        w.text(r.row, 1, QLatin1String(r.label), noteStyle());
        w.text(r.row, words::kColumn, QLatin1String(r.word), centred());
    }
    w.text(words::kKindRow, 1, QStringLiteral("Sheet kind (0 gloss, 1 opacity)"), noteStyle());
    // The kind code matches `SheetKind`'s numbers, 0 for gloss and 1 for opacity.
    w.number(words::kKindRow, words::kColumn, kind == SheetKind::Gloss ? 0 : 1, centred());
}

void statsSheet(Writer& w, SheetKind kind)
{
    const bool gloss = kind == SheetKind::Gloss;
    const QString status = batchColumn(u'J');
    // Pass and fail counts take status words from this sheet's own D18 and D19, the same cells the
    // batch statuses return.
    const QString pass = QStringLiteral("COUNTIF(%1,$D$%2)").arg(status).arg(words::kPassRow);
    const QString fail = QStringLiteral("COUNTIF(%1,$D$%2)").arg(status).arg(words::kFailRow);
    // The value summarised is the batch mean in G for gloss and Opacity % in H for opacity.
    const QString means = batchColumn(gloss ? u'G' : u'H');
    w.text(1, 1, QStringLiteral("Batches Stats"), titleStyle());
    w.sheet().setRowHeight(1, 18);
    w.widths({30, 4, 4, 12, 4});
    const struct {
        int row;
        const char* label;
        QString formula;
        const char* format;
    } rows[] = {
        {3, "Batches analysed", QStringLiteral("=%1+%2").arg(pass, fail), "0"},
        {4, "Batches passed", QLatin1Char('=') + pass, "0"},
        {5, "Batches failed", QLatin1Char('=') + fail, "0"},
        {6, gloss ? "Samples" : "Readings",
         gloss ? QStringLiteral("=SUM(%1)").arg(batchColumn(u'D'))
               : QStringLiteral("=SUM(%1)+SUM(%2)").arg(batchColumn(u'D'), batchColumn(u'F')),
         "0"},
        {8, gloss ? "Mean of the batch means" : "Mean opacity",
         QStringLiteral("=IF(COUNT(%1)=0,\"\",AVERAGE(%1))").arg(means), "0.00"},
        {9, gloss ? "Lowest batch mean" : "Lowest opacity",
         QStringLiteral("=IF(COUNT(%1)=0,\"\",MIN(%1))").arg(means), "0.00"},
        {10, gloss ? "Highest batch mean" : "Highest opacity",
         QStringLiteral("=IF(COUNT(%1)=0,\"\",MAX(%1))").arg(means), "0.00"},
        {11, "Spread (highest - lowest)", QStringLiteral("=IF(D8=\"\",\"\",D10-D9)"), "0.00"},
        {12, "Pass percentage", QStringLiteral("=IF(D3=0,\"\",INT(D4*100/D3))"), "0\"%\""},
        {13, gloss ? "Std dev of the batch means" : "Std dev of the opacities",
         QStringLiteral("=IF(COUNT(%1)<2,\"\",STDEV(%1))").arg(means), "0.00"},
    };
    // Each label goes in A and its formula in D. Only the pass percentage (row 12) is bold; it is
    // truncated, so 2 passed of 3 gives `INT(66.67)` = 66.
    for (const auto& r : rows) {
        w.text(r.row, 1, QLatin1String(r.label));
        w.formula(r.row, 4, r.formula, numberStyle(QLatin1String(r.format), r.row == kPassPercentRow));
    }
    statsWords(w, kind);
    // Prints A1:E15, landscape.
    w.sheet().setPrintArea(Range(1, 1, 15, 5));
    w.sheet().setLandscape(true);
}

// ---- the samples sheet (sheet 1): the pattern block and the widths of every block ----

void glossBlock(Writer& w)
{
    // Writes block 1, columns A to D. Its formulas use relative references such as A5 and
    // D9:D1008, which name cells of this block.
    const QString no = wordRef(words::kNoRow);
    w.text(1, 1, QStringLiteral("File"), labelStyle());
    w.style(1, gloss::kNameCol, Style{.bold = true});
    w.text(gloss::kAngleRow, 2, QStringLiteral("Angle"), labelStyle());
    // The statistics count the hidden helper column D over rows 9 to 1008, i.e. 1000 sample rows,
    // matching `kFirstSampleRow` to `lastClearRow`.
    const QString included = QStringLiteral("D9:D1008");
    const struct {
        int row;
        const char* label;
        QString formula;
        const char* format;
    } stats[] = {
        {gloss::kMaxRow, "Maximum", QStringLiteral("=IF(COUNT(%1)=0,\"\",MAX(%1))").arg(included), "0.0"},
        {gloss::kMinRow, "Minimum", QStringLiteral("=IF(COUNT(%1)=0,\"\",MIN(%1))").arg(included), "0.0"},
        {gloss::kMeanRow, "Mean", QStringLiteral("=IF(COUNT(%1)=0,\"\",AVERAGE(%1))").arg(included), "0.00"},
        {gloss::kCvRow, "C.V. %", QStringLiteral("=IF(COUNT(%1)<2,\"\",IF(A5=0,\"\",A7/A5*100))").arg(included), "0.00"},
        {gloss::kStdDevRow, "Std Dev", QStringLiteral("=IF(COUNT(%1)<2,\"\",STDEV(%1))").arg(included), "0.00"},
    };
    // Each statistic goes in A, rows 3 to 7, with its label in B. C.V. is row 7 over row 5 times
    // 100: std dev 1 over mean 50 gives 2.
    for (const auto& s : stats) {
        w.formula(s.row, gloss::kValue, s.formula, numberStyle(QLatin1String(s.format), true));
        w.text(s.row, gloss::kTag, QLatin1String(s.label), noteStyle());
    }
    w.text(3, gloss::kComment, QStringLiteral("Included"), noteStyle());
    // C4 counts the included samples, the numbers the helper column passes on.
    w.formula(4, gloss::kComment, QStringLiteral("=COUNT(%1)").arg(included), numberStyle(QStringLiteral("0")));
    w.headings(8, {QStringLiteral("Gloss"), QStringLiteral("Excluded"), QStringLiteral("Comment")});
    // Each sample row gets its formats and a helper formula. The helper copies A only when A is a
    // number and B equals the No word; otherwise it shows an empty text, which COUNT, AVERAGE and
    // STDEV ignore.
    for (int r = kFirstSampleRow; r <= kGlossBlock.lastClearRow; ++r) {
        w.style(r, gloss::kValue, numberStyle(QStringLiteral("0.0")));
        w.style(r, gloss::kTag, centred());
        // The hidden helper column carries the samples the statistics count: the untagged ones.
        w.formula(r, gloss::kHelper,
                  QStringLiteral("=IF(AND(ISNUMBER(A%1),B%1=%2),A%1,\"\")").arg(r).arg(no));
    }
}

// Writes block 1 of an opacity sheet: black readings in A (tag B, helper C), white in D (tag E,
// helper F), comments in G.
void opacityBlock(Writer& w)
{
    const QString no = wordRef(words::kNoRow);
    w.text(1, 1, QStringLiteral("File"), labelStyle());
    w.style(1, opacity::kNameCol, Style{.bold = true});
    w.style(1, opacity::kAngleCol, Style{.bold = true});
    w.text(opacity::kResult3Row, 5, QStringLiteral("Opacity %"), labelStyle());
    // Opacity % in G2 is black mean (A5) over white mean (D5) times 100, and empty when either is
    // empty or the white mean is 0: 45 over 50 gives 90.
    w.formula(opacity::kResult3Row, opacity::kResult3Col,
              QStringLiteral("=IF(OR(A5=\"\",D5=\"\"),\"\",IF(D5=0,\"\",A5/D5*100))"),
              numberStyle(QStringLiteral("0.00"), true));
    const struct {
        int value;
        const char* helper;
    } columns[] = {{opacity::kBlack, "C"}, {opacity::kWhite, "F"}};
    // For black and for white: the mean in row 5, std dev in row 6 and included count in row 7,
    // each over its helper column for rows 9 to 58.
    for (const auto& [value, helper] : columns) {
        const QString range = QStringLiteral("%1%2:%1%3")
                                  .arg(QLatin1String(helper))
                                  .arg(kFirstSampleRow)
                                  .arg(kOpacityBlock.lastClearRow);
        w.formula(5, value, QStringLiteral("=IF(COUNT(%1)=0,\"\",AVERAGE(%1))").arg(range),
                  numberStyle(QStringLiteral("0.00"), true));
        w.text(5, value + 1, QStringLiteral("Mean"), noteStyle());
        w.formula(6, value, QStringLiteral("=IF(COUNT(%1)<2,\"\",STDEV(%1))").arg(range),
                  numberStyle(QStringLiteral("0.00")));
        w.text(6, value + 1, QStringLiteral("Std Dev"), noteStyle());
        w.formula(7, value, QStringLiteral("=COUNT(%1)").arg(range), numberStyle(QStringLiteral("0")));
        w.text(7, value + 1, QStringLiteral("Included"), noteStyle());
    }
    w.headings(8, {QStringLiteral("Black"), QStringLiteral("Excluded"), QString(), QStringLiteral("White"),
                   QStringLiteral("Excluded"), QString(), QStringLiteral("Comment")});
    for (int r = kFirstSampleRow; r <= kOpacityBlock.lastClearRow; ++r) {
        const struct {
            const char* value;
            const char* tag;
            int helper;
        } readings[] = {{"A", "B", opacity::kBlackHelper}, {"D", "E", opacity::kWhiteHelper}};
        for (const auto& [value, tag, helper] : readings) {
            // The value and tag columns sit two and one left of the helper: helper C gives value A
            // and tag B.
            w.style(r, helper - 2, numberStyle(QStringLiteral("0.00")));
            w.style(r, helper - 1, centred());
            // For row 9, black: `=IF(AND(ISNUMBER(A9),B9=<No cell>),A9,"")`.
            w.formula(r, helper, QStringLiteral("=IF(AND(ISNUMBER(%1%3),%2%3=%4),%1%3,\"\")")
                                     .arg(QLatin1String(value), QLatin1String(tag))
                                     .arg(r)
                                     .arg(no));
        }
    }
}

// Sets the widths of every block 1 to 99 by offset. A width of 0 hides that column instead, which
// hides helper D in gloss blocks and helpers C and F in opacity blocks.
void blockWidths(workbook::Sheet& s, SheetKind kind)
{
    const BlockGeometry& g = blockGeometry(kind);
    const QList<double> gloss = {9, 11, 18, 0};
    const QList<double> pac = {9, 12, 0, 9, 12, 0, 16};
    const QList<double>& widths = kind == SheetKind::Gloss ? gloss : pac;
    for (int q = 1; q <= kMaxBatchRows; ++q)
        for (int i = 0; i < g.width; ++i) {
            if (widths[i] == 0)
                s.setColumnHidden(g.first(q) + i, true);
            else
                s.setColumnWidth(g.first(q) + i, widths[i]);
        }
}

void samplesSheet(Writer& w, SheetKind kind)
{
    if (kind == SheetKind::Gloss)
        glossBlock(w);
    else
        opacityBlock(w);
    blockWidths(w.sheet(), kind);
    // The blocks of the two heading rows never hold samples: the pattern block and the empty
    // one stay out of the operator's way (a block that is written is shown again).
    const BlockGeometry& g = blockGeometry(kind);
    // `g.last(...)` is the last column of the block just before the first batch row, so every
    // block from 1 up to there is hidden.
    for (int col = 1; col <= g.last(kTemplateFirstBatchRow - 1); ++col)
        w.sheet().setColumnHidden(col, true);
    // Prints A1:L50, landscape.
    w.sheet().setPrintArea(Range(1, 1, 50, 12));
    w.sheet().setLandscape(true);
}

} // namespace

// Clears the workbook and rebuilds it as the template of the given kind. `error`, when given,
// receives the first formula that failed to parse, or an empty text. The result is true only if
// every formula parsed.
bool buildTemplate(workbook::Workbook& wb, SheetKind kind, QString* error)
{
    QString fault;
    wb.clear();
    wb.beginUpdate();
    wb.renameSheet(0, QStringLiteral("Results Samples data"));
    wb.addSheet(QStringLiteral("Results Batches"));
    wb.addSheet(QStringLiteral("Batches Stats"));
    // The stats sheet first: the other sheets' formulas name its word cells.
    Writer stats(wb, kStatsSheet - 1, &fault);
    statsSheet(stats, kind);
    Writer batches(wb, kBatchesSheet - 1, &fault);
    if (kind == SheetKind::Gloss)
        glossBatchSheet(batches);
    else
        opacityBatchSheet(batches);
    Writer samples(wb, kSamplesSheet - 1, &fault);
    samplesSheet(samples, kind);
    // The book opens on the batch sheet.
    wb.setActiveSheet(kBatchesSheet - 1);
    wb.endUpdate();
    // A fresh template counts as unmodified.
    wb.setModified(false);
    // The text is written even when empty, so a message left from an earlier call does not survive
    // a clean build.
    if (error)
        *error = fault;
    return fault.isEmpty();
}

} // namespace vela::sheets
