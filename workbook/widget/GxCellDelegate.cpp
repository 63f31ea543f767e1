/*
 * Paints and edits the cells of the workbook grid the way a spreadsheet shows them. paint fills
 * the background and selection tint, then picks one path: a run of centred-across cells
 * (paintAcross), a text wider than its cell (paintWithoutText and drawRunningText), or the style's
 * own painting, where an empty cell looks left for a neighbour's text that spills into it
 * (paintSpill). Each path reports textEnd, the viewport x where the drawn text stops or -1, and
 * paintGridLines uses it to leave out the line the text runs across. initStyleOption turns off
 * elision and shows numbers that are too wide as hashes. Editing goes through a QLineEdit that
 * reads and writes the model's EditRole.
 */
#include "GxCellDelegate.h"

#include "GxSheetModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

namespace vela::workbook {
namespace {

// Inset on the left and right of the text rectangle; paint, paintSpill and paintAcross add the
// same inset so the pieces of a running text line up from cell to cell.
constexpr int kPadding = 2;
constexpr int kTextMargin = 3;  // the style's own margin inside the padded text rectangle
// Bounds the leftward search in paintSpill and paintAcross and the rightward growth of a
// centred-across run, so a text more than 16 columns away is not drawn into this cell.
constexpr int kMaxSpillColumns = 16;  // how far left an empty cell looks for a spilling text
const QColor kGridLine(0xD4, 0xD8, 0xDE);
const QColor kSelectionTint(0x21, 0x73, 0xD9, 0x38);
const QColor kCurrentFrame(0x1E, 0x5A, 0xA8);

bool spills(const QModelIndex& index)
{
    // Numbers never run into neighbours; they become "###" instead (see initStyleOption).
    if (index.data(GxSheetModel::IsNumberRole).toBool())
        return false;
    // A horizontal alignment of 0 means none was set and counts as left, so only right or centred
    // text is kept out of the spill.
    const int align = index.data(Qt::TextAlignmentRole).toInt();
    return (align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft
           || (align & Qt::AlignHorizontal_Mask) == 0;
}

bool across(const QModelIndex& index)
{
    return index.data(GxSheetModel::CenterAcrossRole).toBool();
}

// The view whose cells are painted: the grid, or one of its frozen panes, whose columns lie
// elsewhere.
const QTableView* paintedView(const QStyleOptionViewItem& option, QObject* delegateParent)
{
    // The widget that is actually painting comes first, because a frozen pane has its own column
    // positions; the delegate's parent view is the fallback.
    if (const auto* view = qobject_cast<const QTableView*>(option.widget))
        return view;
    return qobject_cast<const QTableView*>(delegateParent);
}

} // namespace

QWidget* GxCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("cellEditor"));
    edit->setFrame(false);
    // The editor takes the cell's font only when the model gives one; otherwise it keeps the
    // parent's font.
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        edit->setFont(font.value<QFont>());
    return edit;
}

void GxCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void GxCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void GxCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Without elision a long text is not cut to "..."; paint draws it on across empty neighbours
    // instead.
    option->textElideMode = Qt::ElideNone;
    // A number that does not fit its column shows as "###", never as a cut-off number.
    if (index.data(GxSheetModel::IsNumberRole).toBool() && !option->text.isEmpty()) {
        // Example: a 50-pixel cell leaves 42; if '#' is 7 pixels wide, a number wider than 42
        // shows as 6 hashes. Text that already starts with '#' is left as it is, and both max(1,
        // ...) calls keep at least one hash and avoid a division by zero.
        const int available = option->rect.width() - 8;
        if (option->fontMetrics.horizontalAdvance(option->text) > available
            && option->text.at(0) != QLatin1Char('#')) {
            const int hashes = std::max(1, available / std::max(1, option->fontMetrics.horizontalAdvance(QLatin1Char('#'))));
            option->text = QString(hashes, QLatin1Char('#'));
        }
    }
}

void GxCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QTableView*>(parent());
    const bool selected = option.state & QStyle::State_Selected;
    // Without a parent view no cell counts as current, so neither the frame nor the exclusion from
    // the tint applies.
    const bool current = view && view->currentIndex() == index;
    // The whole cell gets its fill and the selection tint; the text keeps a small margin.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(option.rect, background.value<QBrush>());
    // The current cell gets no tint; it is marked by the frame drawn at the end instead.
    if (selected && !current)
        painter->fillRect(option.rect, kSelectionTint);
    QStyleOptionViewItem opt = option;
    opt.rect.adjust(kPadding, 1, -kPadding, -2);
    // The fills and tint are painted already, so these flags are cleared to keep the style from
    // drawing its own highlight, focus or hover on top of them.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    const QString text = index.data(Qt::DisplayRole).toString();
    // -1 means no text runs past this cell's right edge.
    int textEnd = -1;
    // When paintAcross finds no run it returns false and the cell falls through to the ordinary
    // paths.
    if (across(index) && paintAcross(painter, opt, index, &textEnd)) {
        // drawn across its run
    } else if (!text.isEmpty() && spills(index)) {
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        // Measured with the cell's font role; an invalid role gives a default QFont.
        textEnd = option.rect.left() + kPadding + kTextMargin + QFontMetrics(font).horizontalAdvance(text);
        // Example: a cell from x 100 to 163 holding 80 pixels of text gives textEnd 100+2+3+80 =
        // 185 > 163, so the text is drawn clipped to this cell and continues in the next.
        if (textEnd > option.rect.right()) {
            // A long text is drawn here exactly as its neighbours continue it (once: the
            // style would draw it a second time inside the cell, a shade darker).
            paintWithoutText(painter, opt, index);
            drawRunningText(painter, option.rect, index, option.rect.left() + kPadding + kTextMargin);
        } else {
            QStyledItemDelegate::paint(painter, opt, index);
        }
    } else {
        QStyledItemDelegate::paint(painter, opt, index);
        // Only an empty cell looks for a neighbour's text spilling into it.
        if (text.isEmpty())
            textEnd = paintSpill(painter, option, index);
    }
    if (m_gridLines)
        paintGridLines(painter, option.rect, index, textEnd);
    // view is non-null here, because current can only be true when there is a view.
    if (current && view->selectionModel()->isSelected(index)) {
        painter->save();
        painter->setPen(QPen(kCurrentFrame, 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

void GxCellDelegate::paintGridLines(QPainter* painter, const QRect& rect, const QModelIndex& index,
                                    int textEnd) const
{
    painter->save();
    painter->setPen(kGridLine);
    // The bottom line is always drawn; only the right line depends on the text.
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // A text running on into an empty neighbour is not cut by the line between them.
    const QModelIndex next = index.sibling(index.row(), index.column() + 1);
    // The right line is left out only when the text passes the right edge and the next cell is
    // empty; in the last column the sibling is invalid, so the line is drawn.
    const bool runsOn = textEnd > rect.right() && next.isValid()
                        && next.data(Qt::DisplayRole).toString().isEmpty();
    if (!runsOn)
        painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
}

int GxCellDelegate::paintSpill(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QTableView* view = paintedView(option, parent());
    if (!view)
        return -1;
    const QAbstractItemModel* model = index.model();
    QModelIndex source;
    // Walks left, skipping hidden columns, and stops at the first non-empty cell. If that cell's
    // text does not spill (a number, or right or centred), nothing is drawn, so it blocks texts
    // further left.
    for (int c = index.column() - 1; c >= 0 && c >= index.column() - kMaxSpillColumns; --c) {
        const QModelIndex left = model->index(index.row(), c);
        if (view->isColumnHidden(c))
            continue;
        if (!left.data(Qt::DisplayRole).toString().isEmpty()) {
            source = left;
            break;
        }
    }
    if (!source.isValid() || !spills(source))
        return -1;
    const QString text = source.data(Qt::DisplayRole).toString();
    const QFont font = source.data(Qt::FontRole).value<QFont>();
    const QFontMetrics fm(font);
    // Starts from the source column's viewport position plus the same insets paint uses, so this
    // cell continues the text exactly where the source cell left off.
    const int start = view->columnViewportPosition(source.column()) + kPadding + kTextMargin;
    const int end = start + fm.horizontalAdvance(text);
    // The text ends before this cell starts, so nothing of it falls here.
    if (end <= option.rect.left())
        return -1;
    drawRunningText(painter, option.rect, source, start);
    return end;
}

void GxCellDelegate::drawRunningText(QPainter* painter, const QRect& clip,
                                     const QModelIndex& source, int start, int width) const
{
    const QString text = source.data(Qt::DisplayRole).toString();
    const QFont font = source.data(Qt::FontRole).value<QFont>();
    // Width 0 means left aligned. The rectangle is then made as wide as the text (plus 4), and the
    // clip rectangle limits the drawing to the part inside this cell.
    const bool centred = width > 0;
    if (!centred)
        width = QFontMetrics(font).horizontalAdvance(text) + 4;
    // Only the vertical alignment comes from the source; the horizontal one follows from centred,
    // and no vertical alignment means centred vertically.
    const int align = source.data(Qt::TextAlignmentRole).toInt() & Qt::AlignVertical_Mask;
    painter->save();
    painter->setClipRect(clip);
    painter->setFont(font);
    const QVariant fg = source.data(Qt::ForegroundRole);
    // The foreground role's colour if set, black otherwise.
    painter->setPen(fg.isValid() ? fg.value<QBrush>().color() : QColor(Qt::black));
    const QRect textRect(start, clip.top() + 1, width, clip.height() - 3);
    painter->drawText(textRect, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | (align ? align : int(Qt::AlignVCenter)),
                      text);
    painter->restore();
}

void GxCellDelegate::paintWithoutText(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // QStyledItemDelegate::paint fills the text in from the model again; this leaves it out.
    QStyleOptionViewItem item = option;
    // initStyleOption runs first so the fill, elision setting and "###" handling are the same as
    // for any other cell; only the text is then removed.
    initStyleOption(&item, index);
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}

bool GxCellDelegate::paintAcross(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index, int* textEnd) const
{
    const QTableView* view = paintedView(option, parent());
    if (!view)
        return false;
    const QAbstractItemModel* model = index.model();
    const int row = index.row();
    const auto textOf = [&](int c) { return model->index(row, c).data(Qt::DisplayRole).toString(); };
    // The run starts at the nearest text to the left, over empty centred-across cells only...
    int first = -1;
    // Starts at this column itself; any cell on the way that is not centred-across ends the search
    // with false.
    for (int c = index.column(); c >= 0 && c >= index.column() - kMaxSpillColumns; --c) {
        if (!across(model->index(row, c)))
            return false;
        if (!textOf(c).isEmpty()) {
            first = c;
            break;
        }
    }
    if (first < 0)
        return false;
    // ...and takes in the empty centred-across cells right of it.
    int last = first;
    // Grows right while cells are centred-across and empty, stopping at the column count or 16
    // columns past first.
    while (last + 1 < model->columnCount() && last + 1 <= first + kMaxSpillColumns
           && across(model->index(row, last + 1)) && textOf(last + 1).isEmpty())
        ++last;
    if (last == first)
        return false;  // alone, it is an ordinary centred cell
    const QModelIndex source = model->index(row, first);
    // left and right bound the whole run inside the same insets as a single cell.
    const int left = view->columnViewportPosition(first) + kPadding + kTextMargin;
    const int right = view->columnViewportPosition(last) + view->columnWidth(last) - kPadding - kTextMargin;
    // The fills are painted already; the style would draw the text once more inside the cell.
    drawRunningText(painter, option.rect.adjusted(-kPadding, -1, kPadding, 2), source, left, right - left);
    const QFont font = source.data(Qt::FontRole).value<QFont>();
    const int width = QFontMetrics(font).horizontalAdvance(textOf(first));
    // Example: left 10, right 200 and a 60-pixel text give textLeft 75 and textRight 135.
    const int textRight = (left + right + width) / 2;
    const int textLeft = (left + right - width) / 2;
    const int cellRight = option.rect.right() + kPadding;
    *textEnd = index.column() < last && textLeft < cellRight && textRight > cellRight ? textRight : -1;
    return true;
}

} // namespace vela::workbook
