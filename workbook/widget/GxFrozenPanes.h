#pragma once
// Frozen panes of the grid: table views laid over the grid's top rows, left columns and their
// corner. They show the same model, selection and delegate, keep still while the grid scrolls
// underneath, and follow its scrolling along their free direction and its section sizes.
#include <QList>
#include <QObject>
#include <QTimer>

class QTableView;

namespace vela::workbook {

/// @brief Overlays that keep rows first..first+rows-1 and columns likewise in place.
class GxFrozenPanes : public QObject {
    Q_OBJECT
public:
    explicit GxFrozenPanes(QTableView* grid);

    /// first: 0-based row (column) of the frozen part; rows/cols 0 = nothing frozen that way.
    void setFrozen(int firstRow, int rows, int firstCol, int cols);
    /// Sections (0-based rows and columns) whose size or hidden state may differ from the
    /// default; the panes copy only these from the grid.
    void setSectionHints(const QList<int>& rows, const QList<int>& cols);
    [[nodiscard]] QTableView* top() const { return m_top; }
    [[nodiscard]] QTableView* left() const { return m_left; }
    [[nodiscard]] QTableView* corner() const { return m_corner; }
    /// Height (width) in pixels of the frozen rows (columns) within the grid's viewport.
    [[nodiscard]] int frozenHeight() const;
    [[nodiscard]] int frozenWidth() const;
    /// Places the overlays again (after resizes, header or section changes).
    void relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* makeOverlay(const QString& name);
    void syncSections(QTableView* view);
    void followScroll();
    QTimer m_relayout;
    QTableView* m_grid;
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
    int m_firstRow = 0, m_rows = 0, m_firstCol = 0, m_cols = 0;
    QList<int> m_rowHints;
    QList<int> m_colHints;
};

} // namespace vela::workbook
