/*
 * Assembles the workbook control from a grid view over a GxSheetModel, an edit bar (name box and
 * formula line) and sheet tabs, and keeps them in step with a shared engine workbook whose sheets,
 * rows and columns are 1-based while the model's are 0-based. Workbook notices about cells,
 * structure, layout and sheets are followed only for the active sheet and lead to a new extent, a
 * relayout or rebuilt tabs. m_syncing marks changes the control makes itself, so header resizes
 * and layout notices do not echo back. m_loading marks writes that must not count as content
 * changes. showActiveSheet sets zoom and extent on the model, then sizes headers, rebuilds tabs
 * and restores the active cell and scroll, while storeView writes the grid's view state back
 * before a sheet switch.
 */
#include "TGxBookProxy.h"

#include "GxCellDelegate.h"
#include "GxFindDialog.h"
#include "GxGridView.h"
#include "GxObjectPainter.h"
#include "GxSheetModel.h"
#include "workbook/engine/Workbook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

namespace vela::workbook {

TGxBookProxy::TGxBookProxy(QWidget* parent)
    : QWidget(parent), m_book(std::make_shared<Workbook>())
{
    // The order matters: buildUi creates the model over m_book and the widgets that the handlers
    // of connectBook and showActiveSheet touch, so the first sheet is shown last.
    setObjectName(QStringLiteral("GxBook"));
    buildUi();
    connectBook();
    setUpObjects();
    showActiveSheet();
}

TGxBookProxy::~TGxBookProxy() = default;

void TGxBookProxy::buildUi()
{
    m_model = new GxSheetModel(m_book.get(), this);
    m_grid = new GxGridView(this);
    m_grid->setModel(m_model);
    m_delegate = new GxCellDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setShowGrid(false);
    m_grid->setAccessibleName(tr("Cells"));
    // Selection colours, with an inactive variant so the selection stays visible when the grid
    // loses focus.
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Highlight, QColor(0xCC, 0xE0, 0xF7));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xDD, 0xE6, 0xF0));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_grid->setPalette(pal);

    // The edit bar's widgets are created without a parent and are reparented to m_editBarRow when
    // the layout adds them.
    edCellRef = new QLineEdit;
    edCellRef->setObjectName(QStringLiteral("edCellRef"));
    edCellRef->setAccessibleName(tr("Name box"));
    edCellRef->setFixedWidth(90);
    edCellRef->setAlignment(Qt::AlignCenter);
    auto* fx = new QLabel(QStringLiteral("<i>f</i><sub>x</sub>"));
    fx->setTextFormat(Qt::RichText);
    edFormula = new QLineEdit;
    edFormula->setObjectName(QStringLiteral("edFormula"));
    edFormula->setAccessibleName(tr("Cell contents"));
    fx->setBuddy(edFormula);
    m_editBarRow = new QWidget;
    auto* bar = new QHBoxLayout(m_editBarRow);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(edCellRef);
    bar->addWidget(fx);
    bar->addWidget(edFormula, 1);

    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("SheetTabs"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editBarRow);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_tabs);

    // Needs the grid's selection model, which exists only after setModel above.
    connectModel();
    m_menuTimer.setSingleShot(true);
    // A pending context menu waits on this single-shot timer; a double click stops it, so a right
    // double click raises OnRDblClick instead of opening the menu.
    connect(&m_menuTimer, &QTimer::timeout, this, [this] { showContextMenu(m_menuPos); });
    connect(m_grid, &GxGridView::cellDoubleClicked, this,
            [this](int row, int col, Qt::MouseButton button) {
                m_menuTimer.stop();
                // Row and column are turned into 1-based numbers for the signals; other buttons
                // raise nothing.
                if (button == Qt::RightButton)
                    emit OnRDblClick(row + 1, col + 1);
                else if (button == Qt::LeftButton)
                    emit OnDblClick(row + 1, col + 1);
            });
    connect(m_grid, &GxGridView::commandRequested, this, &TGxBookProxy::onGridCommand);
    connect(m_grid, &GxGridView::mouseReleased, this, [this] {
        // The mouse release that ends a selection in format-paint mode applies the copied formats
        // to it.
        if (m_paintMode)
            paintFormats();
    });
    connect(edFormula, &QLineEdit::returnPressed, this, &TGxBookProxy::commitEditBar);
    connect(edCellRef, &QLineEdit::returnPressed, this, &TGxBookProxy::commitNameBox);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // tabBarClicked reports -1 for a click beside the tabs; set_Sheet takes 1-based numbers
        // and ignores the sheet already shown.
        if (index >= 0)
            set_Sheet(index + 1);
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int newSize) {
                // m_syncing is set while applyLayout resizes sections, so those resizes are not
                // written back as widths.
                if (m_syncing || !activeSheet())
                    return;
                const double zoom = ViewScale() / 100.0;
                // Inverse of columnPixels: pixels = (chars * 7 + 5) * zoom. Example: 75 px at 100
                // % gives (75 - 5) / 7 = 10 characters; at 150 % it gives (50 - 5) / 7 ≈ 6.43.
                // Sections under 5 px clamp to 0.
                const double chars = std::max(0.0, (newSize / zoom - 5.0) / 7.0);
                // Guards the layout notice setColumnWidth may raise, so the header is not resized
                // again while it is being dragged.
                m_syncing = true;
                activeSheet()->setColumnWidth(col + 1, chars);
                m_syncing = false;
            });
}

void TGxBookProxy::connectModel()
{
    // Both signals go to one slot, so moving the current cell inside an unchanged selection also
    // updates the active cell and edit bar.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TGxBookProxy::onGridSelectionChanged);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TGxBookProxy::onGridSelectionChanged);
    connect(m_model, &GxSheetModel::cellEdited, this, &TGxBookProxy::onCellEdited);
}

void TGxBookProxy::connectBook()
{
    connect(m_book.get(), &Workbook::modified, this, [this] {
        // Notices raised while loading or while keeping view state leave m_modified and OnModified
        // alone.
        if (m_loading)
            return;
        m_modified = true;
        emit OnModified();
    });
    connect(m_book.get(), &Workbook::cellsChanged, this, [this](int sheet, const Range& r) {
        // The model shows only the active sheet; changes on others need no repaint here. The range
        // is 1-based and rowCount is the last shown row, so with 1000 rows shown, a write at row
        // 1001 grows the extent.
        if (sheet != m_book->activeSheet())
            return;
        // A sheet without a set extent grows when something is written beyond what it shows;
        // only then is the used range measured, so ordinary edits stay cheap on long sheets.
        if (!hasExplicitExtent(*activeSheet())
            && (r.row2 > m_model->rowCount() || r.col2 > m_model->columnCount()))
            applyExtent();
        // Refreshes the edit bar, since the active cell's value may have been recomputed.
        updateEditBar();
    });
    connect(m_book.get(), &Workbook::structureChanged, this, [this](int sheet) {
        if (sheet != m_book->activeSheet())
            return;
        // Extent first so the model has its final size before the refresh; then row heights and
        // hidden rows are laid out over it.
        applyExtent();
        m_model->refreshAll();
        applyLayout();
        updateEditBar();
    });
    connect(m_book.get(), &Workbook::layoutChanged, this, [this](int sheet) {
        // Notices caused by the control's own width, view or extent writes are skipped while
        // m_syncing is set.
        if (sheet != m_book->activeSheet() || m_syncing)
            return;
        // The extent lives in the sheet's view, so a core that sets it is shown too.
        const QSize e = extentOf(sheet);
        if (e.width() != m_model->rowCount() || e.height() != m_model->columnCount())
            applyExtent();
        applyLayout();
    });
    connect(m_book.get(), &Workbook::sheetsChanged, this, [this] {
        // When the active sheet is no longer the one the model shows, or that sheet is gone, the
        // whole view is rebuilt; otherwise only names or count changed.
        if (m_model->sheetIndex() != m_book->activeSheet() || !m_model->sheet())
            showActiveSheet();
        else
            rebuildTabs();
    });
    connect(m_book.get(), &Workbook::reset, this, [this] {
        // A file that kept no window settings leaves the control's as the program set them.
        if (m_book->hasWindowInfo())
            applyWindowInfo();
        else
            storeWindowInfo();
        showActiveSheet();
    });
}

vela::workbook::Sheet* TGxBookProxy::activeSheet() const
{
    return m_book->sheet(m_book->activeSheet());
}

// An explicit extent wins per dimension; otherwise the used range, but at least kDefaultRows by
// kDefaultCols. Example: no extent, maxRow 1500, maxCol 10 gives (1500, 52). A missing sheet gives
// an empty size.
QSize TGxBookProxy::extentOf(int sheetIndex) const
{
    const auto* s = m_book->sheet(sheetIndex);
    if (!s)
        return {};
    const SheetView& v = s->view();
    const int rows = v.extentRows > 0 ? v.extentRows : std::max(kDefaultRows, s->maxRow());
    const int cols = v.extentCols > 0 ? v.extentCols : std::max(kDefaultCols, s->maxCol());
    return {rows, cols};
}

void TGxBookProxy::applyExtent()
{
    const QSize e = extentOf(m_book->activeSheet());
    // Keeps resize notices from the model's extent change from being written back.
    m_syncing = true;
    m_model->setExtent(e.width(), e.height());
    m_syncing = false;
}

void TGxBookProxy::rebuildTabs()
{
    // Signals stay blocked while every tab is removed and re-added, so the index changes this
    // causes are not reported.
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (int i = 0; i < m_book->sheetCount(); ++i)
        m_tabs->addTab(m_book->sheet(i)->name());
    m_tabs->setCurrentIndex(m_book->activeSheet());
}

void TGxBookProxy::showActiveSheet()
{
    auto* s = activeSheet();
    if (!s)
        return;
    const QSize e = extentOf(m_book->activeSheet());
    // Zoom is set before the model switches sheets.
    m_syncing = true;
    m_model->setZoom(s->view().viewScale / 100.0);
    m_model->showSheet(m_book->activeSheet(), e.width(), e.height());
    // Without this, applyLayout would try to unhide rows remembered from the previous sheet.
    m_hiddenRowsShown.clear();  // a reset model shows every row again
    m_syncing = false;
    applyLayout();
    rebuildTabs();
    const SheetView& v = s->view();
    // A sheet whose view has no active cell starts at A1.
    setActiveCell(v.activeCell.isValid() ? v.activeCell : CellRef{1, 1}, v.selection);
    // The stored top row is restored only when it is past row 1 and inside the extent; an unset
    // left column becomes column 0.
    if (v.topRow > 1 && v.topRow <= m_model->rowCount())
        m_grid->scrollTo(m_model->index(v.topRow - 1, std::max(0, v.leftCol - 1)),
                         QAbstractItemView::PositionAtTop);
}

int TGxBookProxy::columnPixels(int col, double zoom) const
{
    const auto* s = activeSheet();
    // Hidden columns measure 0 px; shown ones at least 1 px. Example: 8.43 characters at 100 %
    // gives qRound(64.01) = 64.
    if (!s || s->isColumnHidden(col))
        return 0;
    return std::max(1, qRound((s->columnWidth(col) * 7.0 + 5.0) * zoom));
}

int TGxBookProxy::rowPixels(int row, double zoom) const
{
    const auto* s = activeSheet();
    if (!s || s->isRowHidden(row))
        return 0;
    // Points to pixels at 96 dpi: 15 pt at 100 % gives 20 px.
    return std::max(1, qRound(s->rowHeight(row) * 96.0 / 72.0 * zoom));
}

void TGxBookProxy::applyLayout()
{
    auto* s = activeSheet();
    if (!s)
        return;
    m_syncing = true;
    const double zoom = s->view().viewScale / 100.0;
    if (!qFuzzyCompare(m_model->zoom(), zoom))
        m_model->setZoom(zoom);
    auto* hh = m_grid->horizontalHeader();
    auto* vh = m_grid->verticalHeader();
    QFont headFont = font();
    // Header text follows the zoom but never falls under 4 pt.
    headFont.setPointSizeF(std::max(4.0, headFont.pointSizeF() * zoom));
    hh->setFont(headFont);
    vh->setFont(headFont);
    hh->setDefaultSectionSize(qRound((s->view().defaultColWidth * 7.0 + 5.0) * zoom));
    vh->setDefaultSectionSize(qRound(s->view().defaultRowHeight * 96.0 / 72.0 * zoom));
    vh->setMinimumSectionSize(1);
    hh->setMinimumSectionSize(1);
    // Only columns and rows that differ from the default are touched, so a long sheet stays
    // quick to show.
    for (int c = 1; c <= m_model->columnCount(); ++c) {
        const bool hidden = s->isColumnHidden(c);
        m_grid->setColumnHidden(c - 1, hidden);
        if (!hidden)
            hh->resizeSection(c - 1, columnPixels(c, zoom));
    }
    for (auto it = s->rowHeights().cbegin(); it != s->rowHeights().cend(); ++it)
        if (it.key() <= m_model->rowCount())
            vh->resizeSection(it.key() - 1, rowPixels(it.key(), zoom));
    // Rows hidden on the last pass that the sheet no longer hides are shown again, then the list
    // is rebuilt from the sheet's hidden rows within the extent.
    for (int r : std::as_const(m_hiddenRowsShown))
        if (r <= m_model->rowCount() && !s->isRowHidden(r))
            m_grid->setRowHidden(r - 1, false);
    m_hiddenRowsShown.clear();
    for (int r : s->hiddenRows()) {
        if (r <= m_model->rowCount()) {
            m_grid->setRowHidden(r - 1, true);
            m_hiddenRowsShown.append(r);
        }
    }
    m_delegate->setGridLines(s->view().showGrid);
    // Headings show only when both the sheet's view and the workbook's window info allow them.
    hh->setVisible(s->view().showHeadings && m_book->windowInfo().colHeadings);
    vh->setVisible(s->view().showHeadings && m_book->windowInfo().rowHeadings);
    m_syncing = false;
    // Frozen panes are applied after m_syncing is cleared.
    applyFrozenPanes();
}

void TGxBookProxy::storeView()
{
    auto* s = activeSheet();
    if (!s)
        return;
    SheetView v = s->view();
    v.activeCell = m_active;
    v.selection = m_selection;
    // The index at the viewport's top-left corner gives the first shown row and column; on an
    // empty grid the stored ones are kept.
    const QModelIndex top = m_grid->indexAt(QPoint(1, 1));
    if (top.isValid()) {
        v.topRow = top.row() + 1;
        v.leftCol = top.column() + 1;
    }
    // Keeping the view state is not a change of the workbook's contents.
    m_syncing = true;
    // The previous m_loading is restored afterwards, so a call made during loading leaves it set.
    const bool loading = std::exchange(m_loading, true);
    const bool wasModified = m_book->isModified();
    s->setView(v);
    // Restores the book's modified flag, so switching sheets does not mark the workbook changed.
    m_book->setModified(wasModified);
    m_loading = loading;
    m_syncing = false;
}

// ---- sheets ----

int TGxBookProxy::Sheet() const
{
    return m_book->activeSheet() + 1;
}

void TGxBookProxy::set_Sheet(int sheet)
{
    // Numbers outside 1..NumSheets and the sheet already active are ignored.
    if (sheet < 1 || sheet > m_book->sheetCount() || sheet - 1 == m_book->activeSheet())
        return;
    // Saved before the switch, so the view state belongs to the sheet being left.
    storeView();
    m_book->setActiveSheet(sheet - 1);
    // If a notice from setActiveSheet already showed the new sheet, this check avoids a second
    // reset.
    if (m_model->sheetIndex() != m_book->activeSheet())
        showActiveSheet();
}

int TGxBookProxy::NumSheets() const
{
    return m_book->sheetCount();
}

void TGxBookProxy::set_NumSheets(int count)
{
    // At least one sheet remains; sheets are added or removed at the end. Example: 0 becomes 1.
    count = std::max(1, count);
    while (m_book->sheetCount() < count)
        m_book->addSheet();
    while (m_book->sheetCount() > count)
        m_book->removeSheet(m_book->sheetCount() - 1);
    rebuildTabs();
}

QString TGxBookProxy::SheetName(int sheet) const
{
    const auto* s = m_book->sheet(sheet - 1);
    return s ? s->name() : QString();
}

void TGxBookProxy::set_SheetName(int sheet, const QString& name)
{
    // Tabs are rebuilt only when the engine accepts the name.
    if (m_book->renameSheet(sheet - 1, name))
        rebuildTabs();
}

// ---- extent ----

int TGxBookProxy::MaxRow() const
{
    return extentOf(m_book->activeSheet()).width();
}

void TGxBookProxy::set_MaxRow(int rows)
{
    const QSize e = extentOf(m_book->activeSheet());
    // The requested rows are clamped; the columns keep their current extent, which then becomes
    // explicit as well.
    setExtent(QSize(std::clamp(rows, 1, kMaxRows), e.height()));
}

int TGxBookProxy::MaxCol() const
{
    return extentOf(m_book->activeSheet()).height();
}

void TGxBookProxy::set_MaxCol(int columns)
{
    const QSize e = extentOf(m_book->activeSheet());
    setExtent(QSize(e.width(), std::clamp(columns, 1, kMaxCols)));
}

bool TGxBookProxy::hasExplicitExtent(const vela::workbook::Sheet& sheet)
{
    // Either dimension being set counts as explicit.
    return sheet.view().extentRows > 0 || sheet.view().extentCols > 0;
}

void TGxBookProxy::setExtent(const QSize& extent)
{
    auto* s = activeSheet();
    if (!s)
        return;
    // Setting both keeps the other one where it was shown; the extent is not a content change.
    const bool loading = std::exchange(m_loading, true);
    const bool wasModified = m_book->isModified();
    m_syncing = true;
    s->setExtent(extent.width(), extent.height());
    m_syncing = false;
    m_book->setModified(wasModified);
    m_loading = loading;
    applyExtent();
    applyLayout();
}

// ---- view and locks ----

int TGxBookProxy::ViewScale() const
{
    return activeSheet() ? activeSheet()->view().viewScale : 100;
}

void TGxBookProxy::set_ViewScale(int percent)
{
    // Clamped to 10..400 percent; 500 becomes 400.
    activeSheet()->setViewScale(std::clamp(percent, 10, 400));
    applyLayout();
}

void TGxBookProxy::set_Repaint(bool on)
{
    // Repeating a value does nothing, so beginUpdate and endUpdate stay paired.
    if (on == m_repaint)
        return;
    m_repaint = on;
    if (!on) {
        m_book->beginUpdate();
        m_grid->setUpdatesEnabled(false);
        return;
    }
    m_book->endUpdate();
    m_grid->setUpdatesEnabled(true);
    // Notices were collected while painting was off, so the extent, cells and edit bar are brought
    // up to date in one pass.
    applyExtent();
    m_model->refreshAll();
    updateEditBar();
}

bool TGxBookProxy::EnableProtection() const
{
    return activeSheet() && activeSheet()->isProtected();
}

void TGxBookProxy::set_EnableProtection(bool on)
{
    activeSheet()->setProtected(on);
    updateEditBar();
}

bool TGxBookProxy::AllowInCellEditing() const
{
    return m_model->inCellEditing();
}

void TGxBookProxy::set_AllowInCellEditing(bool on)
{
    m_model->setInCellEditing(on);
    updateEditBar();
}

bool TGxBookProxy::ShowEditBar() const
{
    // isHidden reports the setting even while the control itself is not yet shown.
    return !m_editBarRow->isHidden();
}

void TGxBookProxy::set_ShowEditBar(bool on)
{
    m_editBarRow->setVisible(on);
}

bool TGxBookProxy::ShowTabs() const
{
    return !m_tabs->isHidden();
}

void TGxBookProxy::set_ShowTabs(bool on)
{
    m_tabs->setVisible(on);
}

bool TGxBookProxy::DoDblClick() const
{
    return m_grid->doubleClickEdits();
}

void TGxBookProxy::set_DoDblClick(bool on)
{
    m_grid->setDoubleClickEdits(on);
}

bool TGxBookProxy::Modified() const
{
    return m_modified;
}

void TGxBookProxy::set_Modified(bool on)
{
    m_modified = on;
    m_book->setModified(on);
}

QWidget* TGxBookProxy::hWnd() const
{
    return window();
}

void TGxBookProxy::InitTable()
{
    // The clear runs as loading, so its modified notice does not set m_modified; both flags are
    // then cleared.
    m_loading = true;
    m_book->clear();
    m_loading = false;
    m_modified = false;
    m_book->setModified(false);
    showActiveSheet();
}

void TGxBookProxy::Recalc()
{
    m_book->recalculate();
}

} // namespace vela::workbook
