/*
 * Lays three child table views over a grid view's headers and frozen strip, and keeps them in step
 * with it. setFrozen records the frozen rows and columns, hands the grid's model, selection model,
 * delegate and palette to the overlays, and calls relayout. relayout sizes and places the overlays
 * and copies section sizes for the hinted rows and columns only. followScroll pins each overlay to
 * its first frozen section while following the grid's offset in its free direction. Header
 * resizes, geometry changes and grid resize or show events restart a zero-delay timer, so relayout
 * runs once after a burst rather than once per change.
 */
#include "GxFrozenPanes.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace vela::workbook {

// Parented to the grid, so the panes object is deleted together with it.
GxFrozenPanes::GxFrozenPanes(QTableView* grid) : QObject(grid), m_grid(grid)
{
    m_top = makeOverlay(QStringLiteral("frozenTop"));
    m_left = makeOverlay(QStringLiteral("frozenLeft"));
    m_corner = makeOverlay(QStringLiteral("frozenCorner"));
    // The free direction of each pane follows the grid.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
    // Section changes come in bursts (a sheet's layout sets many); the panes follow once after.
    m_relayout.setSingleShot(true);
    connect(&m_relayout, &QTimer::timeout, this, &GxFrozenPanes::relayout);
    // Ignored while nothing is frozen. Restarting the single-shot timer on each signal collapses a
    // burst into one relayout on the next event-loop pass.
    auto resync = [this] {
        if (m_rows > 0 || m_cols > 0)
            m_relayout.start(0);
    };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, resync);
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, resync);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, resync);
    connect(grid->verticalHeader(), &QHeaderView::geometriesChanged, this, resync);
    grid->installEventFilter(this);
}

QTableView* GxFrozenPanes::makeOverlay(const QString& name)
{
    // Each overlay is a child of the grid, so its geometry is in grid coordinates. It takes no
    // focus, so keys stay with the grid, and pixel scrolling without scroll bars lets followScroll
    // set exact offsets.
    auto* view = new QTableView(m_grid);
    view->setObjectName(name);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    // Fixed mode leaves section sizes to syncSections alone.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Painted as the grid paints: long texts run on into empty neighbours, never wrap.
    view->setWordWrap(m_grid->wordWrap());
    view->setTextElideMode(m_grid->textElideMode());
    view->hide();
    return view;
}

void GxFrozenPanes::setSectionHints(const QList<int>& rows, const QList<int>& cols)
{
    // Sections hinted before are kept, so one that went back to the default is reset too.
    for (int r : rows)
        if (!m_rowHints.contains(r))
            m_rowHints.append(r);
    for (int c : cols)
        if (!m_colHints.contains(c))
            m_colHints.append(c);
}

void GxFrozenPanes::setFrozen(int firstRow, int rows, int firstCol, int cols)
{
    // Negative arguments are clamped to 0, and 0 rows and 0 cols hide all three panes.
    m_firstRow = std::max(0, firstRow);
    m_rows = std::max(0, rows);
    m_firstCol = std::max(0, firstCol);
    m_cols = std::max(0, cols);
    if (m_rows == 0 && m_cols == 0) {
        relayout();  // hides them
        return;
    }
    for (QTableView* view : {m_top, m_left, m_corner}) {
        // setModel gives a view a fresh selection model, so the grid's selection model is attached
        // right after it, and only when the model really changes. Sharing it shows the grid's
        // selection in the panes.
        if (view->model() != m_grid->model()) {
            view->setModel(m_grid->model());
            view->setSelectionModel(m_grid->selectionModel());
        }
        if (view->itemDelegate() != m_grid->itemDelegate())
            view->setItemDelegate(m_grid->itemDelegate());
        view->setShowGrid(m_grid->showGrid());
        if (view->palette() != m_grid->palette())
            view->setPalette(m_grid->palette());
    }
    relayout();
}

void GxFrozenPanes::syncSections(QTableView* view)
{
    auto* gh = m_grid->horizontalHeader();
    auto* gv = m_grid->verticalHeader();
    view->horizontalHeader()->setDefaultSectionSize(gh->defaultSectionSize());
    view->verticalHeader()->setDefaultSectionSize(gv->defaultSectionSize());
    // A minimum of 1 keeps small grid section sizes from being raised to a larger default minimum
    // when copied.
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setFont(gh->font());
    view->verticalHeader()->setFont(gv->font());
    view->horizontalHeader()->setVisible(gh->isVisible());
    view->verticalHeader()->setVisible(gv->isVisible());
    // The overlay headers take the grid's header height and width, so their cells line up with the
    // grid's cells.
    view->horizontalHeader()->setFixedHeight(gh->height());
    view->verticalHeader()->setFixedWidth(gv->width());
    // A pane scrolls along with the grid, so its sections follow the grid's. Walking every
    // section of a long sheet costs seconds in the headers; only the sections that may differ
    // from the default (the hints) are compared.
    auto* vv = view->verticalHeader();
    auto* vh = view->horizontalHeader();
    const int rows = m_grid->model()->rowCount();
    const int cols = m_grid->model()->columnCount();
    for (int r : std::as_const(m_rowHints)) {
        if (r >= rows)
            continue;
        // Hidden state is copied first; the size of a hidden section is not copied.
        if (view->isRowHidden(r) != m_grid->isRowHidden(r))
            view->setRowHidden(r, m_grid->isRowHidden(r));
        if (!m_grid->isRowHidden(r) && vv->sectionSize(r) != gv->sectionSize(r))
            vv->resizeSection(r, gv->sectionSize(r));
    }
    for (int c : std::as_const(m_colHints)) {
        if (c >= cols)
            continue;
        if (view->isColumnHidden(c) != m_grid->isColumnHidden(c))
            view->setColumnHidden(c, m_grid->isColumnHidden(c));
        if (!m_grid->isColumnHidden(c) && vh->sectionSize(c) != gh->sectionSize(c))
            vh->resizeSection(c, gh->sectionSize(c));
    }
}

// Sums the sizes of the visible frozen rows from the grid. For example, rows of 20 px and 25 px
// plus a hidden row give 45.
int GxFrozenPanes::frozenHeight() const
{
    int h = 0;
    for (int r = m_firstRow; r < m_firstRow + m_rows; ++r)
        h += m_grid->isRowHidden(r) ? 0 : m_grid->verticalHeader()->sectionSize(r);
    return h;
}

int GxFrozenPanes::frozenWidth() const
{
    int w = 0;
    for (int c = m_firstCol; c < m_firstCol + m_cols; ++c)
        w += m_grid->isColumnHidden(c) ? 0 : m_grid->horizontalHeader()->sectionSize(c);
    return w;
}

void GxFrozenPanes::relayout()
{
    if (!m_grid->model())
        return;
    // x0 and y0 step back by the header sizes, so each pane also covers the grid's headers. The
    // top pane spans the full width, the left pane the full height, and the corner pane covers
    // their overlap.
    const QRect vp = m_grid->viewport()->geometry();
    const int headH = m_grid->horizontalHeader()->isVisible() ? m_grid->horizontalHeader()->height() : 0;
    const int headW = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
    const int fh = m_rows > 0 ? frozenHeight() : 0;
    const int fw = m_cols > 0 ? frozenWidth() : 0;
    const int x0 = vp.left() - headW;
    const int y0 = vp.top() - headH;
    auto place = [&](QTableView* view, bool on, const QRect& rect) {
        view->setVisible(on);
        if (!on)
            return;
        syncSections(view);
        view->setGeometry(rect);
    };
    place(m_top, m_rows > 0, QRect(x0, y0, vp.width() + headW, headH + fh));
    place(m_left, m_cols > 0, QRect(x0, y0, headW + fw, vp.height() + headH));
    place(m_corner, m_rows > 0 && m_cols > 0, QRect(x0, y0, headW + fw, headH + fh));
    // Scrolls only after syncSections, so the section positions used there are current. The raise
    // order puts the corner pane above the other two.
    followScroll();
    m_top->raise();
    m_left->raise();
    m_corner->raise();
}

void GxFrozenPanes::followScroll()
{
    // Still parts: the top pane stays at the first frozen row, the left one at the first
    // frozen column; the other direction follows the grid's pixel offset.
    const int rowY = m_top->verticalHeader()->sectionPosition(m_firstRow);
    const int colX = m_left->horizontalHeader()->sectionPosition(m_firstCol);
    m_top->verticalScrollBar()->setValue(rowY);
    m_top->horizontalScrollBar()->setValue(m_grid->horizontalHeader()->offset());
    m_left->horizontalScrollBar()->setValue(colX);
    m_left->verticalScrollBar()->setValue(m_grid->verticalHeader()->offset());
    m_corner->verticalScrollBar()->setValue(m_corner->verticalHeader()->sectionPosition(m_firstRow));
    m_corner->horizontalScrollBar()->setValue(m_corner->horizontalHeader()->sectionPosition(m_firstCol));
}

bool GxFrozenPanes::eventFilter(QObject* watched, QEvent* event)
{
    // Resize and show only schedule a relayout; returning the base result still delivers the event
    // to the grid.
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_relayout.start(0);
    return QObject::eventFilter(watched, event);
}

} // namespace vela::workbook
