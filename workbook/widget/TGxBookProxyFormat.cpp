// Formats of the selection: font, alignment and number format properties, the format catalogue,
// the format painter, hidden rows and columns, sizes and the designer error model.
#include "TGxBookProxy.h"

#include "GxGridView.h"
#include "GxSheetModel.h"
#include "platform/Dialogs.h"
#include "translation/Translator.h"
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/TextWidth.h"

namespace vela::workbook {

// Records the code and reason and returns false, so a setter can end with "return fail(...)".
bool TGxBookProxy::fail(int code, const QString& reason)
{
    m_lastErrorCode = code;
    m_lastError = reason;
    return false;
}

// Resets the code only. The last error text is kept.
bool TGxBookProxy::succeed()
{
    m_lastErrorCode = 0;
    return true;
}

// Warns the operator in a message box, titled with the control's title or the translated
// "Workbook", then records kErrBadInput.
bool TGxBookProxy::refuse(const QString& reason)
{
    platform::dialogs().messageBox(reason, m_title.isEmpty() ? vela::TranslateText(QStringLiteral("Workbook")) : m_title,
                                   platform::MB_OK | platform::MB_ICONWARNING);
    return fail(kErrBadInput, reason);
}

// Getters read the active cell's style. With no sheet they read the book's default style, so they
// need no null check.
const Style& TGxBookProxy::activeStyle() const
{
    const auto* s = activeSheet();
    return s ? s->style(m_active.row, m_active.col) : m_book->defaultStyle();
}

// Every selected range is changed inside one beginUpdate/endUpdate pair, then the model's font
// cache is invalidated. With no active sheet nothing changes.
void TGxBookProxy::ApplyToSelection(const std::function<void(Style&)>& change)
{
    auto* s = activeSheet();
    if (!s)
        return;
    m_book->beginUpdate();
    for (const Range& r : m_selection)
        s->modifyStyle(r, change);
    m_book->endUpdate();
    m_model->invalidateFonts();
}

// ---- font and alignment ----

QString TGxBookProxy::FontName() const { return activeStyle().fontName; }

bool TGxBookProxy::set_FontName(const QString& name)
{
    // Length is checked after trimming, so "  Arial " is stored as "Arial".
    const QString n = name.trimmed();
    if (n.isEmpty() || n.size() > 31)
        return fail(kErrBadInput, QStringLiteral("Type a font name of 1 to 31 characters."));
    ApplyToSelection([&n](Style& st) { st.fontName = n; });
    return succeed();
}

int TGxBookProxy::FontCharSet() const { return activeStyle().charSet; }

bool TGxBookProxy::set_FontCharSet(int charSet)
{
    if (charSet < 0 || charSet > 255)
        return fail(kErrBadInput, QStringLiteral("The character set must be 0 to 255."));
    // 0 to 255 fits the quint8 field exactly.
    ApplyToSelection([charSet](Style& st) { st.charSet = quint8(charSet); });
    return succeed();
}

// Reported in twentieths of a point: 10.5 pt gives 210.
int TGxBookProxy::FontSize() const { return qRound(activeStyle().fontSize * 20.0); }

bool TGxBookProxy::set_FontSize(int twentieths)
{
    // 1 to 409 points, as the row height allows.
    if (twentieths < 20 || twentieths > 409 * 20)
        return fail(kErrBadInput, QStringLiteral("The font size must be 1 to 409 points."));
    // Stored in points: 210 becomes 10.5. The accepted range is 20 to 8180.
    ApplyToSelection([twentieths](Style& st) { st.fontSize = twentieths / 20.0; });
    return succeed();
}

QRgb TGxBookProxy::FontColor() const { return activeStyle().color; }

bool TGxBookProxy::set_FontColor(QRgb colour)
{
    // The alpha byte is forced opaque: 0x00FF0000 is stored as 0xFFFF0000.
    ApplyToSelection([colour](Style& st) { st.color = colour | 0xFF000000; });
    return succeed();
}

bool TGxBookProxy::FontBold() const { return activeStyle().bold; }
bool TGxBookProxy::set_FontBold(bool on)
{
    ApplyToSelection([on](Style& st) { st.bold = on; });
    return succeed();
}

bool TGxBookProxy::FontItalic() const { return activeStyle().italic; }
bool TGxBookProxy::set_FontItalic(bool on)
{
    ApplyToSelection([on](Style& st) { st.italic = on; });
    return succeed();
}

bool TGxBookProxy::FontUnderline() const { return activeStyle().underline; }
bool TGxBookProxy::set_FontUnderline(bool on)
{
    ApplyToSelection([on](Style& st) { st.underline = on; });
    return succeed();
}

int TGxBookProxy::HAlign() const { return int(activeStyle().hAlign); }

bool TGxBookProxy::set_HAlign(int align)
{
    if (align < 1 || align > 7)
        return fail(kErrBadInput, QStringLiteral("The alignment must be 1 to 7."));
    ApplyToSelection([align](Style& st) { st.hAlign = vela::workbook::HAlign(align); });
    return succeed();
}

// ---- number formats ----

QString TGxBookProxy::NumberFormat() const { return activeStyle().numberFormat; }

bool TGxBookProxy::set_NumberFormat(const QString& code)
{
    // check returns an empty string for a valid code, otherwise the reason, which becomes the
    // error text.
    if (const QString why = vela::workbook::NumberFormat::check(code); !why.isEmpty())
        return fail(kErrBadInput, why);
    ApplyToSelection([&code](Style& st) { st.numberFormat = code; });
    return succeed();
}

// Restarts the walk over the catalogue. With three codes, First returns index 0, Next returns 1
// and 2, and the following Next fails.
bool TGxBookProxy::GetFirstNumberFormat(QString& format, int& category)
{
    m_formatCursor = -1;
    return GetNextNumberFormat(format, category);
}

bool TGxBookProxy::GetNextNumberFormat(QString& format, int& category)
{
    const QStringList& codes = vela::workbook::NumberFormat::catalogue();
    // At the end the cursor is parked at the catalogue's size, so further calls keep failing until
    // GetFirstNumberFormat restarts the walk.
    if (m_formatCursor + 1 >= codes.size()) {
        m_formatCursor = int(codes.size());
        return fail(kErrNotPossible, QStringLiteral("No more number formats."));
    }
    format = codes.at(++m_formatCursor);
    category = vela::workbook::NumberFormat::category(format);
    return succeed();
}

// ---- format painter ----

void TGxBookProxy::set_FormatPaintMode(bool on)
{
    // The painter turns on only with an active sheet. It copies the selection's bounding block at
    // that moment, and switching it off drops the copy.
    m_paintMode = on && activeSheet();
    if (m_paintMode)
        m_paintClip = activeSheet()->copy(selectionBounds());
    else
        m_paintClip = CellClip();
}

// Called when the operator finished a new selection while the painter is on.
void TGxBookProxy::paintFormats()
{
    auto* s = activeSheet();
    if (!m_paintMode || !s || m_paintClip.isEmpty())
        return;
    // Copied before switching off, because switching off empties m_paintClip.
    const CellClip clip = m_paintClip;
    set_FormatPaintMode(false);
    // A single target cell receives the copied block; a larger selection is filled by it.
    const Range target = selectionBounds();
    m_book->beginUpdate();
    // Steps by the copied block's size. A 2-row, 3-column block over target A1:E4 is pasted at A1,
    // D1, A3 and D3.
    for (int r = target.row1; r <= target.row2; r += clip.source.rowCount())
        for (int c = target.col1; c <= target.col2; c += clip.source.colCount())
            s->pasteSpecial(clip, CellRef{r, c}, PasteWhat::Formats);
    m_book->endUpdate();
    m_model->invalidateFonts();
}

// ---- rows and columns ----

void TGxBookProxy::SetRowHidden(int row1, int row2, bool hidden)
{
    auto* s = activeSheet();
    if (!s)
        return;
    m_book->beginUpdate();
    // Row order does not matter and the range is clamped to 1..kMaxRows: (10, 3) hides rows 3 to
    // 10, and (0, 2) hides rows 1 and 2.
    for (int r = std::max(1, std::min(row1, row2)); r <= std::min(kMaxRows, std::max(row1, row2)); ++r)
        s->setRowHidden(r, hidden);
    m_book->endUpdate();
    applyLayout();
}

void TGxBookProxy::SetColHidden(int col1, int col2, bool hidden)
{
    auto* s = activeSheet();
    if (!s)
        return;
    m_book->beginUpdate();
    for (int c = std::max(1, std::min(col1, col2)); c <= std::min(kMaxCols, std::max(col1, col2)); ++c)
        s->setColumnHidden(c, hidden);
    m_book->endUpdate();
    applyLayout();
}

void TGxBookProxy::SetSelectionRowsHidden(bool hidden)
{
    // Each selected range's rows, capped at MaxRow(), are hidden or shown. The loop walks a copy
    // of the selection list.
    for (const Range& r : QList<Range>(m_selection))
        SetRowHidden(r.row1, std::min(r.row2, MaxRow()), hidden);
}

void TGxBookProxy::SetSelectionColsHidden(bool hidden)
{
    for (const Range& r : QList<Range>(m_selection))
        SetColHidden(r.col1, std::min(r.col2, MaxCol()), hidden);
}

void TGxBookProxy::AutoFitSelection()
{
    for (const Range& r : QList<Range>(m_selection))
        SetColWidthAuto(r.row1, r.col1, r.row2, std::min(r.col2, MaxCol()), false);
}

double TGxBookProxy::RowHeight(int row) const
{
    return activeSheet() ? activeSheet()->rowHeight(row) : 0;
}

void TGxBookProxy::set_RowHeight(int row, double points)
{
    if (auto* s = activeSheet()) {
        s->setRowHeight(row, points);
        applyLayout();
    }
}

double TGxBookProxy::DefRowHeight() const
{
    return activeSheet() ? activeSheet()->view().defaultRowHeight : 0;
}

void TGxBookProxy::set_DefRowHeight(double points)
{
    // The default height lives in the sheet's view, so the view is copied, changed and set back.
    // The book is then marked modified and the layout reapplied.
    if (auto* s = activeSheet()) {
        SheetView v = s->view();
        v.defaultRowHeight = points;
        s->setView(v);
        m_book->setModified(true);
        applyLayout();
    }
}

double TGxBookProxy::DefColWidth() const
{
    return activeSheet() ? activeSheet()->view().defaultColWidth : 0;
}

void TGxBookProxy::set_DefColWidth(double chars)
{
    if (auto* s = activeSheet()) {
        SheetView v = s->view();
        v.defaultColWidth = chars;
        s->setView(v);
        m_book->setModified(true);
        applyLayout();
    }
}

} // namespace vela::workbook
