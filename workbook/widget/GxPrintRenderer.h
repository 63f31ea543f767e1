#pragma once
// Lays a range of a sheet out on pages and paints them onto a printer (or a PDF writer, or the
// print preview). It reads cells through the item model roles, so it prints what the grid
// shows: texts as formatted, fonts, colours and alignment.
#include "GxPageSetup.h"

#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QAbstractItemModel;
class QModelIndex;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace vela::workbook {

/// @brief Paginates and paints one print range.
class GxPrintRenderer {
public:
    /// Width of a column or height of a row (0-based) in screen pixels at 100 % (0: hidden).
    using Extent = std::function<int(int index)>;

    /// range: 0-based columns (x) and rows (y) of the model to print.
    GxPrintRenderer(const QAbstractItemModel& model, const QRect& range, Extent widths,
                    Extent heights, const GxPageSetup& setup);

    void setTitles(const QString& sheetName, const QString& workbookTitle);
    /// Rows (0-based, inclusive) printed again at the top of every page whose rows come after
    /// them (print titles); first < 0 for none.
    void setTitleRows(int first, int last);

    /// Manual page breaks: a new page begins at these rows and columns (0-based), wherever the
    /// page before them would have ended.
    void setPageBreaks(const QList<int>& rows, const QList<int>& columns);

    /// Painted over each page's cells (drawing objects): the painter is in sheet pixels with
    /// (0, 0) at the top-left of the page's first cell and clipped to the page's cells; the
    /// page's first column and row (0-based) and the size of its cells are passed.
    using Overlay = std::function<void(QPainter& painter, int firstColumn, int firstRow,
                                       const QSizeF& cells)>;
    void setOverlay(Overlay overlay) { m_overlay = std::move(overlay); }

    /// Computes the pages for a device's printable area (pixels) and resolution.
    void layout(const QRectF& pageRect, double deviceDpi);
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }

    /// Prints every page (or pages from..to, 1-based, when set) onto the printer.
    bool print(QPrinter& printer);
    /// Paints one page (0-based) with the painter in device pixels.
    void paintPage(QPainter& painter, int page) const;

private:
    struct Band {
        int first = 0;
        int last = 0;
    };
    struct Page {
        Band columns;
        Band rows;
    };

    [[nodiscard]] std::vector<Band> bands(int first, int last, double available,
                                          const std::function<double(int)>& size,
                                          const QList<int>& breaks) const;
    [[nodiscard]] double headingWidth() const;
    [[nodiscard]] double headingHeight() const;
    [[nodiscard]] double titleRowsHeight() const;
    void paintCells(QPainter& painter, const Page& page, const QPointF& origin) const;
    void paintCellBackground(QPainter& painter, int row, int column, const QRectF& rect) const;
    void paintCellText(QPainter& painter, const QModelIndex& index, const QRectF& rect,
                       const QRectF& clip) const;
    void paintHeadings(QPainter& painter, const Page& page, const QPointF& origin) const;
    void paintHeaderFooter(QPainter& painter, int page) const;
    [[nodiscard]] QString expand(const QString& text, int page) const;

    const QAbstractItemModel& m_model;
    QRect m_range;
    Extent m_widths;
    Extent m_heights;
    GxPageSetup m_setup;
    QString m_sheetName;
    QString m_title;
    Overlay m_overlay;
    QList<int> m_rowBreaks;
    QList<int> m_colBreaks;
    int m_titleFirst = -1;
    int m_titleLast = -1;

    QRectF m_pageRect;    // printable area, device pixels
    double m_scale = 1.0; // device pixels per sheet pixel
    QRectF m_body;        // where cells go, in sheet pixels relative to the page origin
    std::vector<Page> m_pages;
};

} // namespace vela::workbook
