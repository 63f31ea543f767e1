/*
 * Splits a print range into pages and paints each page with a painter scaled from device pixels to
 * sheet pixels. layout must run before pageCount or paintPage give anything useful: it fixes the
 * scale, the body rectangle for cells and the page list, which bands builds from column widths and
 * row heights. print calls layout itself with the printer's area and resolution, while a preview
 * calls layout once and then paintPage for each page. paintPage draws the headings, any repeated
 * title rows, the cells (fills and grid lines before texts), the overlay, and last the header and
 * footer, reading every cell through the item model's roles.
 */
#include "GxPrintRenderer.h"

#include "GxSheetModel.h"
#include "workbook/engine/Range.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace vela::workbook {
namespace {

// Sheet pixels are taken at this resolution, and both the scale and the font pixel sizes derive
// from it: a 600 dpi printer at 100 % gives 600 / 96 = 6.25 device pixels per sheet pixel.
constexpr double kScreenDpi = 96.0;
constexpr double kHeaderHeight = 26.0;  // sheet pixels reserved for a header or footer line
// Inset on the left and right of each cell's text rectangle, in sheet pixels.
constexpr double kCellPadding = 3.0;
// Height of the column heading strip; it takes space only when the setup asks for headings.
constexpr double kHeadingHeight = 17.0;
const QColor kGridColour(0xB0, 0xB0, 0xB0);
const QColor kHeadingFill(0xEE, 0xEE, 0xEE);

// Fonts are drawn with a painter scaled to sheet pixels, so they are sized in pixels too.
QFont sheetFont(QFont font)
{
    // A point size becomes pixels at 96 dpi: 10 pt gives qRound(10 * 96 / 72) = 13 px, with at
    // least 1 px kept. A font already sized in pixels reports pointSizeF() of -1 and passes
    // through unchanged.
    if (font.pointSizeF() > 0)
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * kScreenDpi / 72.0)));
    return font;
}

} // namespace

GxPrintRenderer::GxPrintRenderer(const QAbstractItemModel& model, const QRect& range,
                                 Extent widths, Extent heights, const GxPageSetup& setup)
    : m_model(model), m_range(range), m_widths(std::move(widths)), m_heights(std::move(heights)),
      m_setup(setup)
{
}

void GxPrintRenderer::setTitles(const QString& sheetName, const QString& workbookTitle)
{
    // These feed the &A and &F codes that expand replaces in the header and footer.
    m_sheetName = sheetName;
    m_title = workbookTitle;
}

void GxPrintRenderer::setTitleRows(int first, int last)
{
    m_titleFirst = first;
    // A negative first turns title rows off. A last below first is raised to first, so
    // setTitleRows(4, 2) keeps only row 4.
    m_titleLast = first < 0 ? -1 : std::max(first, last);
}

double GxPrintRenderer::titleRowsHeight() const
{
    double h = 0.0;
    // Sums the title rows' heights, with hidden rows counting 0, and gives 0 when no titles are
    // set. The loop condition also tests m_titleFirst, so no row is visited when there are none.
    for (int r = std::max(0, m_titleFirst); m_titleFirst >= 0 && r <= m_titleLast; ++r)
        h += std::max(0, m_heights(r));
    return h;
}

double GxPrintRenderer::headingWidth() const
{
    // Width of the row number column in sheet pixels, which layout takes off the body width only
    // when headings are on.
    return m_setup.headings ? 44.0 : 0.0;
}

double GxPrintRenderer::headingHeight() const
{
    return m_setup.headings ? kHeadingHeight : 0.0;
}

void GxPrintRenderer::setPageBreaks(const QList<int>& rows, const QList<int>& columns)
{
    m_rowBreaks = rows;
    m_colBreaks = columns;
}

std::vector<GxPrintRenderer::Band> GxPrintRenderer::bands(
    int first, int last, double available, const std::function<double(int)>& size,
    const QList<int>& breaks) const
{
    std::vector<Band> out;
    int start = first;
    double used = 0.0;
    for (int i = first; i <= last; ++i) {
        const double s = size(i);
        // Greedy split: a band closes before i when adding i would overflow the available space,
        // unless the band is still empty, so an item wider than the page gets a band of its own.
        // It also closes when i is a manual break that is not the band's own first index. For
        // example, sizes 50, 50, 50 with 120 available give bands {0,1} and {2,2}.
        if ((used > 0.0 && used + s > available) || (i > start && breaks.contains(i))) {
            out.push_back({start, i - 1});
            start = i;
            used = 0.0;
        }
        used += s;
    }
    // Closes the last band. An empty range (first > last) yields no bands and so no pages.
    if (start <= last)
        out.push_back({start, last});
    return out;
}

void GxPrintRenderer::layout(const QRectF& pageRect, double deviceDpi)
{
    m_pageRect = pageRect;
    // Device pixels per sheet pixel: the device dpi over 96, times the scale percent clamped to
    // 10..400. For example, 300 dpi at 50 % gives 300 / 96 * 0.5 = 1.5625.
    m_scale = deviceDpi / kScreenDpi * std::clamp(m_setup.scalePercent, 10, 400) / 100.0;
    const auto width = [this](int c) { return static_cast<double>(std::max(0, m_widths(c))); };
    // Fitting to the width only ever shrinks. When the columns plus headings exceed the page width
    // in sheet pixels, the scale drops until they fill it exactly; a narrower range is not
    // enlarged, and rows play no part.
    if (m_setup.fitToPageWidth) {
        double total = headingWidth();
        for (int c = m_range.left(); c <= m_range.right(); ++c)
            total += width(c);
        const double available = pageRect.width() / m_scale;
        if (total > available && total > 0)
            m_scale *= available / total;
    }
    // Header and footer strips are reserved only when their text is set. m_body is in sheet pixels
    // and starts below the header strip.
    const double top = m_setup.header.isEmpty() ? 0.0 : kHeaderHeight;
    const double bottom = m_setup.footer.isEmpty() ? 0.0 : kHeaderHeight;
    m_body = QRectF(0, top, pageRect.width() / m_scale,
                    pageRect.height() / m_scale - top - bottom);

    // Columns get the body width less the row headings. Rows lose the column heading strip and the
    // title rows' height, which are reserved on every page.
    const auto colBands = bands(m_range.left(), m_range.right(),
                                m_body.width() - headingWidth(), width, m_colBreaks);
    const auto rowBands = bands(m_range.top(), m_range.bottom(),
                                m_body.height() - headingHeight() - titleRowsHeight(),
                                [this](int r) { return static_cast<double>(std::max(0, m_heights(r))); },
                                m_rowBreaks);
    m_pages.clear();
    // acrossThenDown numbers pages row band by row band, walking every column band within each;
    // otherwise it goes column band by column band. Either way, 2 column bands and 3 row bands
    // give 6 pages.
    if (m_setup.acrossThenDown) {
        for (const Band& r : rowBands)
            for (const Band& c : colBands)
                m_pages.push_back({c, r});
    } else {
        for (const Band& c : colBands)
            for (const Band& r : rowBands)
                m_pages.push_back({c, r});
    }
}

bool GxPrintRenderer::print(QPrinter& printer)
{
    // The layout is redone for the printer's current area and resolution, so a layout made earlier
    // for a preview does not carry over.
    layout(printer.pageRect(QPrinter::DevicePixel), printer.resolution());
    if (m_pages.empty())
        return false;
    int from = 1;
    int to = pageCount();
    // A dialog page range applies only when a start page is set. Its end is capped at pageCount,
    // and an end of 0 means the last page. A start beyond the page count paints nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pageCount(), printer.toPage() > 0 ? printer.toPage() : pageCount());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = from; p <= to; ++p) {
        // A new page is started only between pages, so the output does not begin with a blank
        // page.
        if (p > from)
            printer.newPage();
        paintPage(painter, p - 1);
    }
    return painter.end();
}

void GxPrintRenderer::paintPage(QPainter& painter, int page) const
{
    // Page numbers outside the layout paint nothing.
    if (page < 0 || page >= pageCount())
        return;
    const Page& pg = m_pages[static_cast<size_t>(page)];
    painter.save();
    // From here on, all coordinates are in sheet pixels.
    painter.scale(m_scale, m_scale);
    QPointF origin(0, m_body.top());
    // Centring uses the width of this page's columns plus the headings; when that is wider than
    // the body, the offset clamps to 0.
    if (m_setup.centreHorizontally) {
        double w = headingWidth();
        for (int c = pg.columns.first; c <= pg.columns.last; ++c)
            w += std::max(0, m_widths(c));
        origin.setX(std::max(0.0, (m_body.width() - w) / 2.0));
    }
    paintHeadings(painter, pg, origin);
    QPointF cells = origin + QPointF(headingWidth(), headingHeight());
    // Title rows repeat above every page that starts below them.
    if (m_titleFirst >= 0 && pg.rows.first > m_titleLast) {
        paintCells(painter, Page{pg.columns, Band{m_titleFirst, m_titleLast}}, cells);
        // The page's own rows move down by the title rows' height, which layout already reserved.
        cells.ry() += titleRowsHeight();
    }
    paintCells(painter, pg, cells);
    // The overlay's origin is the page's first cell, below any repeated titles, and it is clipped
    // to the page's own cells. Objects over the title rows or beyond the page's cells are
    // therefore cut off.
    if (m_overlay) {
        double w = 0, h = 0;
        for (int c = pg.columns.first; c <= pg.columns.last; ++c)
            w += std::max(0, m_widths(c));
        for (int r = pg.rows.first; r <= pg.rows.last; ++r)
            h += std::max(0, m_heights(r));
        painter.save();
        painter.translate(cells);
        painter.setClipRect(QRectF(0, 0, w, h));
        m_overlay(painter, pg.columns.first, pg.rows.first, QSizeF(w, h));
        painter.restore();
    }
    // Drawn last, in sheet pixels relative to the page top rather than the centred origin.
    paintHeaderFooter(painter, page);
    painter.restore();
}

void GxPrintRenderer::paintCells(QPainter& painter, const Page& page, const QPointF& origin) const
{
    double y = origin.y();
    for (int r = page.rows.first; r <= page.rows.last; ++r) {
        // A row or column whose extent is 0 or less is hidden: it takes no space and draws
        // nothing.
        const int h = m_heights(r);
        if (h <= 0)
            continue;
        // Fills and lines first, texts afterwards, so a text may run across empty neighbours.
        std::vector<std::pair<int, QRectF>> cells;
        double x = origin.x();
        for (int c = page.columns.first; c <= page.columns.last; ++c) {
            const int w = m_widths(c);
            if (w <= 0)
                continue;
            const QRectF rect(x, y, w, h);
            paintCellBackground(painter, r, c, rect);
            cells.emplace_back(c, rect);
            x += w;
        }
        // Both lambdas query the model each time and index into the visible cells of this row
        // only, so hidden columns are skipped when looking for empty neighbours.
        const auto empty = [&](size_t j) {
            return m_model.data(m_model.index(r, cells[j].first), Qt::DisplayRole).toString().isEmpty();
        };
        const auto across = [&](size_t j) {
            return m_model.data(m_model.index(r, cells[j].first), GxSheetModel::CenterAcrossRole).toBool();
        };
        for (size_t i = 0; i < cells.size(); ++i) {
            QRectF clip = cells[i].second;
            const QModelIndex index = m_model.index(r, cells[i].first);
            if (across(i) && !empty(i)) {
                // Centred across the empty centred-across cells right of it.
                for (size_t j = i + 1; j < cells.size() && across(j) && empty(j); ++j)
                    clip.setRight(cells[j].second.right());
                paintCellText(painter, index, clip, clip);
                continue;
            }
            // Only text that is not a number and is aligned left spills right, across consecutive
            // empty cells. The text keeps its own rectangle while the clip widens.
            const int align = m_model.data(index, Qt::TextAlignmentRole).toInt();
            const bool leftText = !m_model.data(index, GxSheetModel::IsNumberRole).toBool()
                                  && (align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
            for (size_t j = i + 1; leftText && j < cells.size() && empty(j); ++j)
                clip.setRight(cells[j].second.right());
            paintCellText(painter, index, cells[i].second, clip);
        }
        y += h;
    }
}

void GxPrintRenderer::paintCellBackground(QPainter& painter, int row, int column,
                                          const QRectF& rect) const
{
    const QModelIndex index = m_model.index(row, column);
    const QVariant background = m_model.data(index, Qt::BackgroundRole);
    // The cell is filled only when the model returns a brush.
    if (background.isValid())
        painter.fillRect(rect, background.value<QBrush>());
    if (m_setup.gridLines) {
        // A pen of width 0 is cosmetic: one device pixel wide whatever the painter's scale.
        painter.setPen(QPen(kGridColour, 0));
        painter.drawRect(rect);
    }
}

void GxPrintRenderer::paintCellText(QPainter& painter, const QModelIndex& index, const QRectF& rect,
                                    const QRectF& clip) const
{
    const QString text = m_model.data(index, Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant font = m_model.data(index, Qt::FontRole);
    // Cell fonts come from the model in points and are converted to pixels, because the painter
    // works in sheet pixels.
    painter.setFont(sheetFont(font.isValid() ? font.value<QFont>() : QFont()));
    const QVariant fg = m_model.data(index, Qt::ForegroundRole);
    painter.setPen(fg.isValid() ? fg.value<QBrush>().color() : QColor(Qt::black));
    const QVariant align = m_model.data(index, Qt::TextAlignmentRole);
    // With no alignment role, text is drawn left-aligned and centred vertically.
    const int flags = align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    painter.save();
    painter.setClipRect(clip);
    QRectF textRect = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    // When the clip reaches past the cell, the text rectangle is stretched to the clip's right
    // edge less the padding. For centred-across text, rect already equals clip.
    if (clip.right() > rect.right())
        textRect.setRight(clip.right() - kCellPadding);
    painter.drawText(textRect, flags, text);
    painter.restore();
}

void GxPrintRenderer::paintHeadings(QPainter& painter, const Page& page,
                                    const QPointF& origin) const
{
    if (!m_setup.headings)
        return;
    QFont font;
    // Headings use a fixed 11-pixel font, whatever the cell fonts are.
    font.setPixelSize(11);
    painter.setFont(font);
    const double hw = headingWidth();
    const double hh = headingHeight();
    double x = origin.x() + hw;
    for (int c = page.columns.first; c <= page.columns.last; ++c) {
        const int w = m_widths(c);
        if (w <= 0)
            continue;
        const QRectF rect(x, origin.y(), w, hh);
        painter.fillRect(rect, kHeadingFill);
        painter.setPen(QPen(kGridColour, 0));
        painter.drawRect(rect);
        painter.setPen(Qt::black);
        // columnName takes a 1-based column, and row labels are 1-based as well.
        painter.drawText(rect, Qt::AlignCenter, columnName(c + 1));
        x += w;
    }
    double y = origin.y() + hh;
    for (int r = page.rows.first; r <= page.rows.last; ++r) {
        const int h = m_heights(r);
        if (h <= 0)
            continue;
        const QRectF rect(origin.x(), y, hw, h);
        painter.fillRect(rect, kHeadingFill);
        painter.setPen(QPen(kGridColour, 0));
        painter.drawRect(rect);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, QString::number(r + 1));
        y += h;
    }
}

QString GxPrintRenderer::expand(const QString& text, int page) const
{
    // Replaces the codes as plain text, in this order: &A sheet name, &F workbook title, &P
    // 1-based page, &N page count, &D today's date in the locale's short format.
    QString out = text;
    out.replace(QLatin1String("&A"), m_sheetName);
    out.replace(QLatin1String("&F"), m_title);
    out.replace(QLatin1String("&P"), QString::number(page + 1));
    out.replace(QLatin1String("&N"), QString::number(pageCount()));
    out.replace(QLatin1String("&D"), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    return out;
}

void GxPrintRenderer::paintHeaderFooter(QPainter& painter, int page) const
{
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Both texts are centred across the body width. The header takes the top 20 pixels of its
    // strip and the footer starts 6 pixels below the body, which leaves a 6-pixel gap from the
    // cells.
    const double width = m_body.width();
    if (!m_setup.header.isEmpty())
        painter.drawText(QRectF(0, 0, width, kHeaderHeight - 6), Qt::AlignHCenter | Qt::AlignTop,
                         expand(m_setup.header, page));
    if (!m_setup.footer.isEmpty())
        painter.drawText(QRectF(0, m_body.bottom() + 6, width, kHeaderHeight - 6),
                         Qt::AlignHCenter | Qt::AlignBottom, expand(m_setup.footer, page));
}

} // namespace vela::workbook
