#pragma once
// Paints cells as a spreadsheet does (no elision, a little padding, "###" for numbers that do
// not fit) and edits them with a frameless line edit in the cell's font.
#include <QStyledItemDelegate>

namespace vela::workbook {

/// @brief Item delegate of the workbook grid.
class GxCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Grid lines are drawn by the delegate so that texts may run across empty cells.
    void setGridLines(bool on) { m_gridLines = on; }
    [[nodiscard]] bool gridLines() const { return m_gridLines; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    /// Paints into an empty cell the part of a longer text that spills over from the left, as
    /// spreadsheets let texts run across empty neighbours.
    /// Returns where the spilled text ends (viewport x), or -1.
    int paintSpill(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
    /// Draws source's text into clip, starting at start (left aligned) or, with width > 0,
    /// centred between start and start + width.
    void drawRunningText(QPainter* painter, const QRect& clip, const QModelIndex& source,
                         int start, int width = 0) const;
    /// The cell as the style paints it (fill, frame), without its text.
    void paintWithoutText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    /// Paints the part of a text centred across a run of cells that falls into this cell.
    /// Returns where the text ends when it runs on past this cell's right edge, or -1; false
    /// (nothing painted) when the cell is in no such run.
    bool paintAcross(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                     int* textEnd) const;
    void paintGridLines(QPainter* painter, const QRect& rect, const QModelIndex& index,
                        int textEnd) const;

    bool m_gridLines = true;
};

} // namespace vela::workbook
