#pragma once
// Drawing objects and form controls of a sheet: lines, shapes, polygons, buttons, check boxes,
// drop-down list boxes and chart objects. Their geometry hangs on cells (a cell and a fraction
// of its width and height), so they follow rows and columns that are inserted, deleted or
// resized; the widget turns it into pixels.
#include "workbook/engine/Range.h"

#include <QList>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

namespace vela::workbook {

class Sheet;
struct StructureShift;

/// Object types; the numbers are those ObjGetType reports and drawing Mode uses.
enum class ObjectType : int {
    Line = 1,
    Rectangle = 2,
    Oval = 3,
    Arc = 4,
    Chart = 5,
    Button = 7,
    Polygon = 8,
    CheckBox = 9,
    ListBox = 10,
};
/// True for the codes above.
[[nodiscard]] bool isObjectType(int code);

/// Chart kinds of a chart object.
enum class ChartKind : int { Line = 0, Column = 1, Bar = 2, Area = 3, Scatter = 4 };
inline constexpr int kChartKindCount = 5;

/// @brief A point of the sheet: a cell and where inside it (0..1 of its width and height).
struct CellAnchor {
    CellRef cell{1, 1};
    double fx = 0.0;
    double fy = 0.0;
    friend bool operator==(const CellAnchor&, const CellAnchor&) = default;
};

/// @brief One drawing object. `from` and `to` are the two ends as drawn: for a line its start and
/// end point, for every other type two opposite corners of its box (not necessarily top-left
/// first). Polygon points are fractions (0..1) of that box, so they move and scale with it.
struct DrawingObject {
    int id = 0;
    ObjectType type = ObjectType::Rectangle;
    CellAnchor from;
    CellAnchor to;
    QRgb lineColor = 0xFF000000;
    double lineWidth = 1.0;             ///< points; 0 draws no outline
    bool filled = true;
    QRgb fillColor = 0xFFFFFFFF;
    QString text;                       ///< caption of buttons and check boxes
    QString fontName;                   ///< empty: the workbook's default font
    double fontSize = 10.0;             ///< points
    QRgb textColor = 0xFF000000;
    QStringList items;                  ///< list box entries
    int value = 0;                      ///< check box: 0/1; list box: chosen item (1-based, 0 none)
    std::optional<CellRef> linkedCell;  ///< cell that receives value (check box, list box)
    QList<QPointF> points;              ///< polygon corners, fractions of the box
    Range chartRange;                   ///< chart object: the cells drawn (first column = labels
                                        ///< when it holds texts, then one series per column)
    ChartKind chartKind = ChartKind::Line;
    friend bool operator==(const DrawingObject&, const DrawingObject&) = default;
};

/// Caps that keep damaged files and runaway callers from exhausting memory.
inline constexpr int kMaxObjectsPerSheet = 100000;
inline constexpr int kMaxPolygonPoints = 1000000;
inline constexpr int kMaxListItems = 32767;

/// @brief The objects of one sheet in z-order (first drawn first, last on top).
class SheetObjects {
public:
    explicit SheetObjects(Sheet* sheet) : m_sheet(sheet) {}

    [[nodiscard]] const QList<DrawingObject>& all() const { return m_objects; }
    [[nodiscard]] int count() const { return int(m_objects.size()); }
    [[nodiscard]] bool isEmpty() const { return m_objects.isEmpty(); }
    [[nodiscard]] const DrawingObject* find(int id) const;
    [[nodiscard]] int indexOf(int id) const;  ///< z position, -1 when there is none

    /// Adds an object on top, giving it a new id (returned; 0 when refused: bad type, too many
    /// objects or points).
    int add(DrawingObject object);
    /// Replaces an object's attributes and geometry (its id and z position stay); false when
    /// there is no such object or the new state is refused.
    bool update(const DrawingObject& object);
    bool remove(int id);
    void removeAll();
    bool bringToFront(int id);
    bool sendToBack(int id);
    /// The id after `id` in z-order, 0 at the end; first() is the bottom object's (0: none).
    [[nodiscard]] int first() const { return m_objects.isEmpty() ? 0 : m_objects.first().id; }
    [[nodiscard]] int next(int id) const;

    /// A check box or list box changed by the operator: keeps the value and writes it to the
    /// linked cell (check box TRUE/FALSE, list box the item number).
    bool setValue(int id, int value);

    /// Inserted or deleted rows/columns: anchors, linked cells and chart ranges move along.
    void applyShift(const StructureShift& s);

    /// Replaces everything (file reads); ids above every used one continue from nextId.
    void assign(QList<DrawingObject> objects, int nextId);
    [[nodiscard]] int nextId() const { return m_nextId; }

    /// Why an object is refused, empty when acceptable.
    [[nodiscard]] static QString validate(const DrawingObject& object);

private:
    void changed();
    Sheet* m_sheet;
    QList<DrawingObject> m_objects;
    int m_nextId = 1;
};

/// The section of the native file that holds every sheet's objects.
[[nodiscard]] QByteArray encodeObjectsSection(const QList<const SheetObjects*>& sheets);
/// Reads it back into the sheets (by index); false with a reason when it is damaged or names
/// a sheet, cell or range that is not there. Nothing is changed on failure.
bool decodeObjectsSection(const QByteArray& bytes, const QList<SheetObjects*>& sheets,
                          QString& error);

class ByteReader;
class ByteWriter;
class Workbook;
/// The writer and reader of the file's "OBJS" section (VtsSections.cpp lists them); nothing is
/// written when no sheet has objects.
void writeObjectsSection(const Workbook& wb, ByteWriter& out);
bool readObjectsSection(Workbook& wb, ByteReader& in, QString& error);

} // namespace vela::workbook
