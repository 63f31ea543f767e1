// The designer's editing commands and the dialogs of the control's commands.
#include "TGxBookProxy.h"

#include "GxCommandDialogs.h"
#include "GxFormatCellsDialog.h"
#include "GxGridView.h"
#include "GxSheetModel.h"
#include "platform/Dialogs.h"
#include "translation/Translator.h"
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/Workbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

namespace vela::workbook {

namespace {

// Splits "Sheet2!$A$1:$B$4" or "'My sheet'!A1" into sheet name and range text.
std::pair<QString, QString> splitSheet(const QString& reference)
{
    QString text = reference.trimmed();
    if (text.startsWith(QLatin1Char('=')))
        text.remove(0, 1);
    const qsizetype bang = text.lastIndexOf(QLatin1Char('!'));
    // Without a '!' the sheet name is empty, and callers then use the active sheet.
    if (bang < 0)
        return {QString(), text};
    QString sheet = text.left(bang);
    if (sheet.size() >= 2 && sheet.startsWith(QLatin1Char('\'')) && sheet.endsWith(QLatin1Char('\'')))
        sheet = sheet.mid(1, sheet.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return {sheet, text.mid(bang + 1)};
}

} // namespace

// ---- editing ----

bool TGxBookProxy::CanEditPaste() const
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Paste is possible with this control's own copy or with any non-empty clipboard text,
    // whichever program put it there.
    return !m_clip.isEmpty() || (mime && mime->hasText() && !mime->text().isEmpty());
}

bool TGxBookProxy::CanEditPasteSpecial() const
{
    // Paste Special needs the control's own copy, because plain clipboard text holds only shown
    // values and has no formulas or formats.
    return !m_clip.isEmpty();
}

void TGxBookProxy::EditCopyDown()
{
    auto* s = activeSheet();
    if (!s)
        return;
    // The update bracket makes all selected ranges fill as one batch. Ranges that
    // operatorMayChange rejects are skipped silently, and the rest are still filled.
    m_book->beginUpdate();
    for (const Range& r : m_selection)
        if (operatorMayChange(r))
            s->fillDown(r);
    m_book->endUpdate();
}

void TGxBookProxy::EditCopyRight()
{
    auto* s = activeSheet();
    if (!s)
        return;
    m_book->beginUpdate();
    for (const Range& r : m_selection)
        if (operatorMayChange(r))
            s->fillRight(r);
    m_book->endUpdate();
}

bool TGxBookProxy::EditDelete(int shift)
{
    // Shift codes follow DeleteRange's switch: 1 shifts left, 2 shifts up, 3 deletes entire rows
    // and 4 entire columns. The command acts on the bounding box of the whole selection, not on
    // each range.
    if (shift < 1 || shift > 4)
        return fail(kErrBadInput, QStringLiteral("unknown delete code %1").arg(shift));
    const Range r = selectionBounds();
    DeleteRange(r.row1, r.col1, r.row2, r.col2, shift);
    // After the delete the active cell moves to the top-left corner of the deleted area, and the
    // selection list is emptied.
    setActiveCell(CellRef{r.row1, r.col1}, {});
    return succeed();
}

bool TGxBookProxy::EditInsert(int shift)
{
    if (shift < 1 || shift > 4)
        return fail(kErrBadInput, QStringLiteral("unknown insert code %1").arg(shift));
    const Range r = selectionBounds();
    InsertRange(r.row1, r.col1, r.row2, r.col2, shift);
    return succeed();
}

bool TGxBookProxy::EditInsertSheets()
{
    // The view of the current sheet is stored before the active sheet changes.
    storeView();
    m_book->insertSheet(m_book->activeSheet());
    m_book->setActiveSheet(m_book->activeSheet() - 1);
    showActiveSheet();
    return succeed();
}

bool TGxBookProxy::EditDeleteSheets()
{
    // A workbook always keeps at least one sheet.
    if (m_book->sheetCount() < 2)
        return fail(kErrNotPossible, QStringLiteral("the only sheet of a workbook cannot be deleted"));
    m_book->removeSheet(m_book->activeSheet());
    showActiveSheet();
    return succeed();
}

bool TGxBookProxy::Sort(const QList<SortKey>& keys, bool byColumns, bool header)
{
    auto* s = activeSheet();
    if (!s)
        return fail(kErrNotPossible, QStringLiteral("no sheet"));
    // Sheet::sort returns an empty string on success; any other text is the reason, and it becomes
    // the error message.
    const QString why = s->sort(selectionBounds(), keys, byColumns, header);
    return why.isEmpty() ? succeed() : fail(kErrBadInput, why);
}

int TGxBookProxy::ReplaceAll(const QString& find, const QString& with, bool matchCase, bool wholeCell)
{
    // An empty search text replaces nothing and returns 0.
    auto* s = activeSheet();
    if (!s || find.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QList<std::pair<CellRef, QString>> changes;
    // Changes are collected first and written afterwards inside one update bracket, so no cell is
    // written while forEachCell is still walking the used range.
    s->forEachCell(s->usedRange(), [&](int row, int col, const Cell&) {
        const QString entry = s->inputText(row, col);
        QString next = entry;
        // In whole-cell mode the entire input text must match, so find "ab" matches "AB" when case
        // is ignored but does not match "abc". In partial mode every occurrence is replaced, so
        // "abc" with "x" becomes "xc".
        if (wholeCell)
            next = entry.compare(find, cs) == 0 ? with : entry;
        else
            next.replace(find, with, cs);
        // Only cells that change and are editable are kept. The return value counts cells, not
        // occurrences.
        if (next != entry && s->isEditable(row, col))
            changes.append({CellRef{row, col}, next});
    });
    m_book->beginUpdate();
    for (const auto& [at, text] : changes)
        s->setInput(at.row, at.col, text);
    m_book->endUpdate();
    return int(changes.size());
}

bool TGxBookProxy::DefineName(const QString& name, const QString& reference)
{
    // "Sheet2!$A$1:$B$4" targets sheet "Sheet2", and a bare "A1:B2" targets the active sheet.
    // Workbook::defineName returns an empty string on success and a reason otherwise.
    const auto [sheetName, rangeText] = splitSheet(reference);
    const auto* target = sheetName.isEmpty() ? activeSheet() : m_book->sheetByName(sheetName);
    const Range r = parseRangeName(rangeText);
    if (!target || !r.isValid())
        return fail(kErrBadInput, QStringLiteral("\"%1\" is not a reference.").arg(reference));
    const QString why = m_book->defineName(name.trimmed(), target->index(), r);
    return why.isEmpty() ? succeed() : fail(kErrBadInput, why);
}

bool TGxBookProxy::Goto(const QString& referenceOrName)
{
    QString sheetName, rangeText;
    Range r;
    // A defined name wins over a reference with the same text. If the name's sheet no longer
    // exists, the sheet name stays empty and the active sheet is used.
    if (const auto name = m_book->names().find(referenceOrName.trimmed())) {
        const auto* s = m_book->sheetById(name->sheetId);
        sheetName = s ? s->name() : QString();
        r = name->range;
    } else {
        std::tie(sheetName, rangeText) = splitSheet(referenceOrName);
        r = parseRangeName(rangeText);
    }
    const auto* target = sheetName.isEmpty() ? activeSheet() : m_book->sheetByName(sheetName);
    if (!target || !r.isValid())
        return fail(kErrBadInput, QStringLiteral("\"%1\" is neither a reference nor a name.").arg(referenceOrName));
    // set_Sheet takes a 1-based number while index() is 0-based. The active cell goes to the
    // range's top-left corner, and the range becomes the selection.
    set_Sheet(target->index() + 1);
    setActiveCell(CellRef{r.row1, r.col1}, {r});
    return succeed();
}

void TGxBookProxy::AddPageBreak()
{
    auto* s = activeSheet();
    if (!s)
        return;
    PrintSetup p = s->printSetup();
    // No break is added at row 1 or column 1. Each break list stays sorted and never holds the
    // same row or column twice.
    if (m_active.row > 1 && !p.rowBreaks.contains(m_active.row)) {
        p.rowBreaks.append(m_active.row);
        std::sort(p.rowBreaks.begin(), p.rowBreaks.end());
    }
    if (m_active.col > 1 && !p.colBreaks.contains(m_active.col)) {
        p.colBreaks.append(m_active.col);
        std::sort(p.colBreaks.begin(), p.colBreaks.end());
    }
    s->setPrintSetup(p);
}

void TGxBookProxy::SetPrintAreaFromSelection()
{
    if (auto* s = activeSheet()) {
        const Range r = selectionBounds();
        // The bottom-right corner is clamped to MaxRow() and MaxCol(), so a whole-column selection
        // does not run past those limits.
        s->setPrintArea(Range(r.row1, r.col1, std::min(r.row2, MaxRow()), std::min(r.col2, MaxCol())));
    }
}

void TGxBookProxy::SetPrintTitlesFromSelection()
{
    auto* s = activeSheet();
    if (!s)
        return;
    const Range r = selectionBounds();
    // Whole columns make title columns; anything else takes its rows as title rows.
    if (r.isWholeColumns() || (r.row1 == 1 && r.row2 >= MaxRow() && !r.isWholeRows()))
        s->setPrintTitles(0, 0, r.col1, r.col2);
    else
        s->setPrintTitles(r.row1, r.row2, 0, 0);
}

// ---- dialogs ----

bool TGxBookProxy::FormatCellsDlg(int tabs)
{
    const auto* s = activeSheet();
    if (!s)
        return fail(kErrNotPossible, QStringLiteral("no sheet"));
    const Value v = s->value(m_active.row, m_active.col);
    // The preview number is the active cell's value when that value is numeric, otherwise
    // 1234.5678. A tabs value of 0 becomes the mask 0x3F, which has the low six bits set.
    GxFormatCellsDialog dlg(activeStyle(), v.isNumber() ? v.asNumber() : 1234.5678, tabs ? tabs : 0x3F, hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    ApplyToSelection(dlg.changes());
    return succeed();
}

bool TGxBookProxy::RowHeightDlg()
{
    // Heights are limited to 0 to 409 points. Rows are clamped to MaxRow() so whole-column
    // selections do not loop over every possible row. applyLayout runs once, after the update
    // bracket.
    GxValueDialog dlg(QStringLiteral("RowHeightDlg"), vela::TranslateText(QStringLiteral("Row Height")),
                      vela::TranslateText(QStringLiteral("Row &height (points):")), RowHeight(m_active.row), 0, 409, hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    m_book->beginUpdate();
    for (const Range& r : m_selection)
        for (int row = r.row1; row <= std::min(r.row2, MaxRow()); ++row)
            activeSheet()->setRowHeight(row, dlg.value());
    m_book->endUpdate();
    applyLayout();
    return succeed();
}

bool TGxBookProxy::DefRowHeightDlg()
{
    GxValueDialog dlg(QStringLiteral("DefRowHeightDlg"), vela::TranslateText(QStringLiteral("Default Row Height")),
                      vela::TranslateText(QStringLiteral("Row &height (points):")), DefRowHeight(), 1, 409, hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    set_DefRowHeight(dlg.value());
    return succeed();
}

bool TGxBookProxy::ColWidthDlg()
{
    GxValueDialog dlg(QStringLiteral("ColWidthDlg"), vela::TranslateText(QStringLiteral("Column Width")),
                      vela::TranslateText(QStringLiteral("Column &width (characters):")),
                      activeSheet()->columnWidth(m_active.col), 0, 255, hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    // The loop works on a copy of m_selection, so changes made to it during the loop do not
    // disturb the iteration. set_ColWidth takes units of 1/256 character, so 8.43 characters
    // becomes qRound(2158.08) = 2158.
    for (const Range& r : QList<Range>(m_selection))
        for (int col = r.col1; col <= std::min(r.col2, MaxCol()); ++col)
            set_ColWidth(col, qRound(dlg.value() * 256));
    return succeed();
}

bool TGxBookProxy::DefColWidthDlg()
{
    // The default width accepts 0.5 to 255 characters, while a single column may be set to 0.
    GxValueDialog dlg(QStringLiteral("DefColWidthDlg"), vela::TranslateText(QStringLiteral("Default Column Width")),
                      vela::TranslateText(QStringLiteral("Column &width (characters):")), DefColWidth(), 0.5, 255, hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    set_DefColWidth(dlg.value());
    return succeed();
}

bool TGxBookProxy::FormatSheetDlg(int, int)
{
    auto* s = activeSheet();
    GxSheetDialog dlg(hWnd());
    dlg.edSheetName->setText(s->name());
    dlg.cbGridLines->setChecked(s->view().showGrid);
    dlg.cbRowHeadings->setChecked(ShowRowHeading());
    dlg.cbColHeadings->setChecked(ShowColHeading());
    dlg.cbProtected->setChecked(s->isProtected());
    dlg.cbLandscape->setChecked(s->printSetup().landscape);
    // The dialog reopens, keeping what was typed, until the name is accepted or the user cancels.
    // An unchanged name passes without a rename. renameSheet returning false shows the message and
    // loops again.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return fail(kErrCancelled, QStringLiteral("cancelled"));
        const QString name = dlg.edSheetName->text().trimmed();
        if (name == s->name() || m_book->renameSheet(s->index(), name))
            break;
        refuse(vela::TranslateText(QStringLiteral("The sheet name is empty, already used or holds a character that sheet names cannot have (brackets, colon, asterisk, question mark, slash or backslash).")));
    }
    // The other settings are applied only after the name is settled. The tabs are rebuilt so they
    // show a renamed sheet.
    rebuildTabs();
    set_ShowGridLines(dlg.cbGridLines->isChecked());
    set_ShowRowHeading(dlg.cbRowHeadings->isChecked());
    set_ShowColHeading(dlg.cbColHeadings->isChecked());
    set_EnableProtection(dlg.cbProtected->isChecked());
    s->setLandscape(dlg.cbLandscape->isChecked());
    return succeed();
}

bool TGxBookProxy::FormatDefaultFontDlg()
{
    const Style& d = m_book->defaultStyle();
    GxDefaultFontDialog dlg(d.fontName, d.fontSize, hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    const QString font = dlg.cbFontName->currentText().trimmed();
    // An empty font name is refused, and nothing is changed.
    if (font.isEmpty())
        return refuse(vela::TranslateText(QStringLiteral("Choose a font.")));
    Style next = d;
    next.fontName = font;
    next.fontSize = dlg.seFontSize->value();
    m_book->setDefaultStyle(next);
    // The workbook is marked modified, and the fonts are invalidated before refreshAll so cells
    // are drawn with the new default.
    m_book->setModified(true);
    m_model->invalidateFonts();
    m_model->refreshAll();
    return succeed();
}

bool TGxBookProxy::SortDlg()
{
    GxSortDialog dlg(selectionBounds(), hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    // Sort leaves its reason in m_lastError, and refuse shows that reason. On success Sort has
    // already recorded success, so plain true is returned.
    if (!Sort(dlg.keys(), dlg.byColumns(), dlg.header()))
        return refuse(m_lastError);
    return true;
}

bool TGxBookProxy::PasteSpecialDlg()
{
    if (!CanEditPasteSpecial())
        return fail(kErrNotPossible, QStringLiteral("nothing was copied"));
    // The choices are returned as list indexes, so All, Formulas, Values and Formats are 0 to 3
    // and None to Divide are 0 to 4. EditPasteSpecial clamps them to those ranges.
    GxChoiceDialog dlg(QStringLiteral("PasteSpecialDlg"), vela::TranslateText(QStringLiteral("Paste Special")),
                       {{vela::TranslateText(QStringLiteral("Paste")),
                         {vela::TranslateText(QStringLiteral("&All")), vela::TranslateText(QStringLiteral("&Formulas")),
                          vela::TranslateText(QStringLiteral("&Values")), vela::TranslateText(QStringLiteral("Forma&ts"))}},
                        {vela::TranslateText(QStringLiteral("Operation")),
                         {vela::TranslateText(QStringLiteral("&None")), vela::TranslateText(QStringLiteral("A&dd")),
                          vela::TranslateText(QStringLiteral("&Subtract")), vela::TranslateText(QStringLiteral("&Multiply")),
                          vela::TranslateText(QStringLiteral("D&ivide"))}}},
                       hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    // Permission is checked only after the dialog closes. operatorMayChange leaves the reason in
    // m_lastError.
    if (!operatorMayChange(selectionBounds()))
        return fail(kErrBadInput, m_lastError);
    EditPasteSpecial(dlg.choice(0), dlg.choice(1));
    return succeed();
}

int TGxBookProxy::askShift(const QString& name, const QString& title, const QString& sideways,
                           const QString& down)
{
    const QString caption = vela::TranslateText(title);
    GxChoiceDialog dlg(name, caption,
                       {{caption,
                         {vela::TranslateText(sideways), vela::TranslateText(down),
                          vela::TranslateText(QStringLiteral("Entire &row")),
                          vela::TranslateText(QStringLiteral("Entire &column"))},
                         1}},
                       hWnd());
    // Adds 1 to the list index, so sideways, down, entire row and entire column give 1 to 4, the
    // codes EditInsert and EditDelete expect. Cancel returns 0.
    return dlg.exec() == QDialog::Accepted ? dlg.choice(0) + 1 : 0;
}

bool TGxBookProxy::InsertDlg()
{
    const int shift = askShift(QStringLiteral("InsertDlg"), QStringLiteral("Insert"),
                               QStringLiteral("Shift cells &right"), QStringLiteral("Shift cells &down"));
    return shift ? EditInsert(shift) : fail(kErrCancelled, QStringLiteral("cancelled"));
}

bool TGxBookProxy::DeleteDlg()
{
    const int shift = askShift(QStringLiteral("DeleteDlg"), QStringLiteral("Delete"),
                               QStringLiteral("Shift cells &left"), QStringLiteral("Shift cells &up"));
    return shift ? EditDelete(shift) : fail(kErrCancelled, QStringLiteral("cancelled"));
}

bool TGxBookProxy::GotoDlg()
{
    QStringList names;
    for (const DefinedName& n : m_book->names().all())
        names << n.name;
    GxGotoDialog dlg(names, hWnd());
    // Like the sheet dialog, this one reopens after each error until a reference or name works or
    // the user cancels.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return fail(kErrCancelled, QStringLiteral("cancelled"));
        if (Goto(dlg.edReference->text()))
            return true;
        refuse(m_lastError);
    }
}

bool TGxBookProxy::ReplaceDlg()
{
    GxReplaceDialog dlg(hWnd());
    int replaced = 0;
    // The lambdas capture dlg and replaced by reference. Qt drops the connections when dlg is
    // destroyed at the end of this function. The result is success only if the Replace All presses
    // together changed at least one cell.
    connect(&dlg, &GxReplaceDialog::replaceAll, this, [&] {
        replaced += ReplaceAll(dlg.edFind->text(), dlg.edReplace->text(), dlg.cbMatchCase->isChecked(),
                               dlg.cbWholeCell->isChecked());
    });
    connect(&dlg, &GxReplaceDialog::findNext, this, [&] {
        Find(dlg.edFind->text(), dlg.cbMatchCase->isChecked(), dlg.cbWholeCell->isChecked());
    });
    dlg.exec();
    return replaced > 0 ? succeed() : fail(kErrCancelled, QStringLiteral("nothing replaced"));
}

bool TGxBookProxy::DefinedNameDlg()
{
    // The Refers To field starts as the active sheet name, '!' and the address of the selection
    // bounds.
    GxNameDialog dlg(activeSheet()->name() + QLatin1Char('!') + rangeName(selectionBounds(), true), hWnd());
    auto refresh = [&] {
        QStringList names;
        for (const DefinedName& n : m_book->names().all())
            names << n.name;
        dlg.showNames(names);
    };
    refresh();
    bool changed = false;
    connect(&dlg, &GxNameDialog::addName, this, [&] {
        if (!DefineName(dlg.edName->text(), dlg.edRefersTo->text())) {
            refuse(m_lastError);
            return;
        }
        changed = true;
        refresh();
    });
    connect(&dlg, &GxNameDialog::deleteName, this, [&] {
        // removeName comes first in the expression so it always runs, even after an earlier change
        // has set changed.
        changed = m_book->removeName(dlg.edName->text()) || changed;
        refresh();
    });
    dlg.exec();
    return changed ? succeed() : fail(kErrCancelled, QStringLiteral("no name changed"));
}

bool TGxBookProxy::OptionsDlg(int)
{
    // The window state is stored first so the dialog opens with the current values.
    storeWindowInfo();
    GxOptionsDialog dlg(m_book->windowInfo(), m_book->autoRecalc(), hWnd());
    if (dlg.exec() != QDialog::Accepted)
        return fail(kErrCancelled, QStringLiteral("cancelled"));
    m_book->setWindowInfo(dlg.info());
    m_book->setAutoRecalc(dlg.cbAutoRecalc->isChecked());
    applyWindowInfo();
    return succeed();
}

} // namespace vela::workbook
