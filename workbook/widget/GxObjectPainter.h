#pragma once
// Paints drawing objects, form controls and chart objects with a painter: the grid's object
// layer, the printout and the print preview all draw through here.
#include "workbook/engine/DrawingObjects.h"

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>

class QPainter;

namespace vela::charts {
class TableChart;
}

namespace vela::workbook {

class Sheet;

/// @brief Chart objects' charts, built once from their cells and rebuilt when those change.
class GxChartCache {
public:
    GxChartCache();
    ~GxChartCache();
    /// Paints the chart of a chart object of sheet into rect (painter units).
    void paint(QPainter& painter, const QRectF& rect, const Sheet& sheet, const DrawingObject& o);
    /// Forgets the data of the charts of a sheet (by id) whose range meets r; they are rebuilt
    /// on the next paint.
    void cellsChanged(int sheetId, const Range& r);
    void clear();
    /// Charts whose data is waiting to be rebuilt (for tests and the benchmark).
    [[nodiscard]] int staleCount() const;

private:
    struct Entry;
    QHash<quint64, std::shared_ptr<Entry>> m_entries;  // by sheet id and object id
};

/// Paints one object whose two ends (see DrawingObject::from/to) lie at a and b. `scale` is the
/// size of a point in painter units (line widths and fonts follow it).
void paintDrawingObject(QPainter& painter, const DrawingObject& o, QPointF a, QPointF b,
                        double scale, const QFont& baseFont, const Sheet& sheet,
                        GxChartCache& charts);

/// The box of an object whose ends lie at a and b (normalised).
[[nodiscard]] QRectF objectBox(QPointF a, QPointF b);

} // namespace vela::workbook
