// The analysis core: applying a limit set to the batches sheet and reading its warnings.
#include "sheets/AnalysisBook.h"
#include "sheets/AnalysisTemplates.h"

#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

namespace vela::sheets {
namespace {

// Wraps text in double quotes for use inside a formula and doubles any quote it holds, so a label
// `Warn "x"` becomes `"Warn ""x"""`.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// Checks run in order and the first problem is returned unchanged: the book needs three sheets,
// the set must validate, and the set's opacity flag must match the book's kind. Only then is
// anything written. A default-constructed `LimitProblem` means the set was applied.
LimitProblem AnalysisBook::applyLimitSet(const LimitSet& set, const LimitLabels& labels)
{
    if (!isAnalysisBook())
        return {QStringLiteral("This workbook is not an analysis sheet: it has fewer than 3 sheets."), {}};
    if (LimitProblem p = validateLimitSet(set); !p.isNull())
        return p;
    // The set's name goes in the second member, for the text's %1.
    if (set.isOpacity() != (kind() == SheetKind::Opacity))
        return {QStringLiteral("Limit set %1 is for another kind of sheet."), set.name};
    workbook::Sheet& s = *sheet(kBatchesSheet);
    using namespace limitset;
    m_wb.beginUpdate();
    // The limits go into the row-1 cells that the template's status formulas compare with, so
    // every batch status follows the new set.
    s.setNumber(limits::kRow, limits::kMeanLowCol, set.lower);
    s.setNumber(limits::kRow, limits::kMeanHighCol, set.upper);
    s.setText(kRow, kLabelCol, labels.limitSet);
    s.setText(kRow, kNameCol, set.name.trimmed());
    // Clears the whole span from label to value first, so a set without this value leaves both
    // cells empty and the warning formula's `ISNUMBER` test skips that side.
    const auto optional = [&s](int labelCol, const QString& label, int col, const std::optional<double>& v) {
        s.clearRange(workbook::Range(kRow, labelCol, kRow, col));
        if (!v)
            return;
        s.setText(kRow, labelCol, label);
        s.setNumber(kRow, col, *v);
    };
    const bool band = set.warningBand.has_value();
    optional(kWarnLabelCol, labels.warnBelow, kWarnBelowCol,
             band ? std::optional<double>(set.warnBelow()) : std::nullopt);
    optional(kWarnAboveLabelCol, labels.warnAbove, kWarnAboveCol,
             band ? std::optional<double>(set.warnAbove()) : std::nullopt);
    optional(kTargetLabelCol, labels.target, kTargetCol, set.target);
    // The warning follows the template's status like the pass count does: a batch is warned
    // of only while its status is the pass word, so tagging and re-analysis keep it current.
    const int valueCol = kind() == SheetKind::Gloss ? m_columns.mean : m_columns.stdDev;
    // The column letter comes from the 1-based number: mean 7 gives "$G#", std dev 8 gives "$H#".
    // This works only for columns A to Z, and '#' is replaced by the row later.
    const QString value = QStringLiteral("$%1#").arg(QChar(u'A' + valueCol - 1));
    // A row shows the warn label only while its value is a number and its status equals the pass
    // word, and only if the value is below Q1 or above S1 where those hold numbers; otherwise it
    // shows an empty text.
    const QString formula =
        QStringLiteral("=IF(AND(ISNUMBER(%1),$J#=%2),IF(OR(AND(ISNUMBER($Q$1),%1<$Q$1),"
                       "AND(ISNUMBER($S$1),%1>$S$1)),%3,\"\"),\"\")")
            .arg(value, quoted(words().pass), quoted(labels.warn));
    // The heading goes in the row above the first batch row and takes the style of the status
    // heading beside it.
    s.setText(kTemplateFirstBatchRow - 1, kWarningCol, labels.warning);
    const workbook::Style heading = s.style(kTemplateFirstBatchRow - 1, m_columns.status);
    s.setStyle(kTemplateFirstBatchRow - 1, kWarningCol, heading);
    // Each row from the template's first batch row to row 99 gets its own copy, with '#' replaced
    // by the row number: row 5 reads $G5 and $J5. The row also takes the style of its status cell.
    for (int r = kTemplateFirstBatchRow; r <= kMaxBatchRows; ++r) {
        s.setFormula(r, kWarningCol, QString(formula).replace(QLatin1Char('#'), QString::number(r)));
        const workbook::Style status = s.style(r, m_columns.status);
        s.setStyle(r, kWarningCol, status);
    }
    m_wb.endUpdate();
    m_state.modified = true;
    return {};
}

QString AnalysisBook::appliedLimitSet() const
{
    // The applied set is whatever name K1 holds, trimmed; a book without three sheets gives an
    // empty name.
    return isAnalysisBook() ? textAt(kBatchesSheet, limitset::kRow, limitset::kNameCol).trimmed() : QString();
}

QString AnalysisBook::warningAt(int row) const
{
    return textAt(kBatchesSheet, row, limitset::kWarningCol).trimmed();
}

// Collects the batch rows whose warning cell shows non-empty text after trimming.
QList<int> AnalysisBook::warnedRows() const
{
    QList<int> rows;
    for (int r : batchRows())
        if (!warningAt(r).isEmpty())
            rows << r;
    return rows;
}

// Reads the mean (gloss) or the std dev (opacity) of each batch row, with the row's base name.
// Rows whose cell holds no number are left out, so the list can be shorter than `batchRows()`.
QList<AnalysisBook::BatchValue> AnalysisBook::batchValues() const
{
    QList<BatchValue> list;
    const workbook::Sheet* s = sheet(kBatchesSheet);
    if (!s)
        return list;
    const int col = kind() == SheetKind::Gloss ? m_columns.mean : m_columns.stdDev;
    for (int r : batchRows()) {
        const workbook::Value v = s->value(r, col);
        if (v.isNumber())
            list.append({r, s->displayText(r, m_columns.base), v.asNumber()});
    }
    return list;
}

} // namespace vela::sheets
