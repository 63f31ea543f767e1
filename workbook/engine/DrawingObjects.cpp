// The objects of a sheet: z-order, ids, validation, and moving with rows and columns.
#include "workbook/engine/DrawingObjects.h"

#include "workbook/engine/Sheet.h"
#include "workbook/engine/StructureEditor.h"
#include "workbook/engine/Workbook.h"

#include <cmath>

namespace vela::workbook {
namespace {

// Finite and within 0..1; NaN and infinities fail.
bool fraction(double f) { return std::isfinite(f) && f >= 0.0 && f <= 1.0; }

bool anchorOk(const CellAnchor& a) { return a.cell.isValid() && fraction(a.fx) && fraction(a.fy); }

// One coordinate after an insert (count > 0) or delete (count < 0) at `at`; a coordinate in
// the deleted part lands on the first row/column after it, at its start.
void shiftCoord(int& v, double& f, int at, int count, int limit)
{
    // Insert: 3 rows at row 5 move row 7 to 10 and leave row 4; an anchor pushed past the last row
    // is pinned to that row's far edge.
    if (count > 0) {
        if (v >= at) {
            v += count;
            if (v > limit) {
                v = limit;
                f = 1.0;
            }
        }
        return;
    }
    // Delete: count -2 at row 5 gives end 7; row 8 becomes 6, rows 5 and 6 collapse onto row 5 at
    // its start, row 4 stays.
    const int end = at - count; // [at, end) deleted
    if (v >= end) {
        v += count;
    } else if (v >= at) {
        v = at;
        f = 0.0;
    }
    v = std::clamp(v, 1, limit);
}

void shiftAnchor(CellAnchor& a, const StructureShift& s)
{
    if (s.alongRows)
        shiftCoord(a.cell.row, a.fy, s.at, s.count, kMaxRows);
    else
        shiftCoord(a.cell.col, a.fx, s.at, s.count, kMaxCols);
}

} // namespace

bool isObjectType(int code)
{
    // Code 6 is not an object type.
    return (code >= 1 && code <= 5) || (code >= 7 && code <= 10);
}

QString SheetObjects::validate(const DrawingObject& o)
{
    // Checks run in order and the first failure is the one reported; chartKind is checked for
    // every type, not only charts.
    if (!isObjectType(int(o.type)))
        return QStringLiteral("unknown object type %1").arg(int(o.type));
    if (!anchorOk(o.from) || !anchorOk(o.to))
        return QStringLiteral("object %1 lies outside the sheet").arg(o.id);
    if (!std::isfinite(o.lineWidth) || o.lineWidth < 0 || o.lineWidth > 100)
        return QStringLiteral("object %1 has a line width of %2").arg(o.id).arg(o.lineWidth);
    if (!std::isfinite(o.fontSize) || o.fontSize < 1 || o.fontSize > 409)
        return QStringLiteral("object %1 has a font size of %2").arg(o.id).arg(o.fontSize);
    if (o.points.size() > kMaxPolygonPoints)
        return QStringLiteral("object %1 has %2 points (at most %3)")
            .arg(o.id).arg(o.points.size()).arg(kMaxPolygonPoints);
    for (const QPointF& p : o.points)
        if (!fraction(p.x()) || !fraction(p.y()))
            return QStringLiteral("object %1 has a point outside its box").arg(o.id);
    if (o.items.size() > kMaxListItems)
        return QStringLiteral("object %1 has %2 list items (at most %3)")
            .arg(o.id).arg(o.items.size()).arg(kMaxListItems);
    if (o.linkedCell && !o.linkedCell->isValid())
        return QStringLiteral("object %1 is linked to a cell outside the sheet").arg(o.id);
    // A chart whose cells were all deleted keeps an empty range; any other must be on the sheet.
    const Range& r = o.chartRange;
    const bool emptyRange = r.row1 == 0 && r.col1 == 0 && r.row2 == 0 && r.col2 == 0;
    if (o.type == ObjectType::Chart && !emptyRange && !r.isValid())
        return QStringLiteral("chart object %1 names the missing range R%2C%3:R%4C%5")
            .arg(o.id).arg(r.row1).arg(r.col1).arg(r.row2).arg(r.col2);
    if (int(o.chartKind) < 0 || int(o.chartKind) >= kChartKindCount)
        return QStringLiteral("chart object %1 has an unknown chart type").arg(o.id);
    return {};
}

const DrawingObject* SheetObjects::find(int id) const
{
    // The pointer stays valid only until the list is next changed.
    const int i = indexOf(id);
    return i < 0 ? nullptr : &m_objects[i];
}

int SheetObjects::indexOf(int id) const
{
    for (int i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].id == id)
            return i;
    return -1;
}

int SheetObjects::add(DrawingObject object)
{
    // The id cap keeps ++m_nextId from overflowing.
    if (m_objects.size() >= kMaxObjectsPerSheet || m_nextId >= std::numeric_limits<int>::max())
        return 0;
    // The caller's id is ignored; it is set before validation so messages name the id the object
    // would get, and m_nextId advances only when the object is kept.
    object.id = m_nextId;
    if (!validate(object).isEmpty())
        return 0;
    ++m_nextId;
    m_objects.append(std::move(object));
    changed();
    return m_objects.last().id;
}

bool SheetObjects::update(const DrawingObject& object)
{
    const int i = indexOf(object.id);
    if (i < 0 || !validate(object).isEmpty())
        return false;
    // An unchanged object returns true without notifying the workbook.
    if (m_objects[i] == object)
        return true;
    m_objects[i] = object;
    changed();
    return true;
}

bool SheetObjects::remove(int id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    m_objects.removeAt(i);
    changed();
    return true;
}

void SheetObjects::removeAll()
{
    if (m_objects.isEmpty())
        return;
    m_objects.clear();
    changed();
}

bool SheetObjects::bringToFront(int id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    if (i != m_objects.size() - 1) {
        // The last entry is drawn on top.
        m_objects.move(i, m_objects.size() - 1);
        changed();
    }
    return true;
}

bool SheetObjects::sendToBack(int id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    if (i != 0) {
        m_objects.move(i, 0);
        changed();
    }
    return true;
}

int SheetObjects::next(int id) const
{
    const int i = indexOf(id);
    // 0 both at the top of the z-order and for an unknown id.
    return i < 0 || i + 1 >= m_objects.size() ? 0 : m_objects[i + 1].id;
}

bool SheetObjects::setValue(int id, int value)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    DrawingObject& o = m_objects[i];
    // Check boxes store any nonzero value as 1; list boxes clamp to 0..item count, so with three
    // items 7 becomes 3 and -1 becomes 0; other types are refused.
    if (o.type == ObjectType::CheckBox)
        value = value != 0 ? 1 : 0;
    else if (o.type == ObjectType::ListBox)
        value = std::clamp(value, 0, int(o.items.size()));
    else
        return false;
    o.value = value;
    // Without a sheet the value is kept but no cell is written.
    if (o.linkedCell && m_sheet) {
        if (o.type == ObjectType::CheckBox)
            m_sheet->setValue(o.linkedCell->row, o.linkedCell->col, Value::boolean(value != 0));
        else
            m_sheet->setNumber(o.linkedCell->row, o.linkedCell->col, value);
    }
    changed();
    return true;
}

void SheetObjects::applyShift(const StructureShift& s)
{
    // Only whole rows or columns move objects; a shifted block of cells leaves them where they are.
    if (m_objects.isEmpty() || !s.isWhole() || s.count == 0)
        return;
    for (DrawingObject& o : m_objects) {
        shiftAnchor(o.from, s);
        shiftAnchor(o.to, s);
        if (o.linkedCell) {
            int r = o.linkedCell->row, c = o.linkedCell->col;
            // mapPoint() false means the cell was deleted, so the link is dropped rather than
            // moved.
            if (s.mapPoint(r, c))
                o.linkedCell = CellRef{r, c};
            else
                o.linkedCell.reset();
        }
        // A chart range that mapRange() cannot keep becomes Range(), as the file reader stores an
        // all-zero range; a range that is not valid is left untouched.
        if (o.chartRange.isValid() && !s.mapRange(o.chartRange))
            o.chartRange = Range();
    }
    // Notifies once for the whole shift.
    changed();
}

void SheetObjects::assign(QList<DrawingObject> objects, int nextId)
{
    int top = 0;
    for (const DrawingObject& o : objects)
        top = std::max(top, o.id);
    m_objects = std::move(objects);
    // With ids 3 and 9 and nextId 5, new ids start at 10, so add() never reuses a loaded id;
    // nothing is validated or notified here.
    m_nextId = std::max(nextId, top + 1);
}

void SheetObjects::changed()
{
    // Objects of a sheet without a workbook change silently.
    if (m_sheet && m_sheet->workbook())
        m_sheet->workbook()->notifyObjects(m_sheet);
}

} // namespace vela::workbook
