/*
 * Edits a copy of one drawing object. The constructor fills three groups of fields from the object
 * and shows only the groups and rows that apply to its type. accept() reads the fields back into a
 * second copy and checks the list, linked-cell and chart-range entries. It stores that copy in
 * m_result only when all checks pass. A refused entry shows a warning box and leaves the dialog
 * open, so result() keeps the object as passed in until an accept succeeds.
 */
#include "GxObjectDialog.h"

#include "platform/Dialogs.h"
#include "translation/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vela::workbook {
namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

constexpr NamedColour kColours[] = {
    {"Black", 0xFF000000},
    {"White", 0xFFFFFFFF},
    {"Red", 0xFFFF0000},
    {"Green", 0xFF008000},
    {"Blue", 0xFF0000FF},
    {"Yellow", 0xFFFFFF00},
    {"Gray", 0xFF808080},
    {"Silver", 0xFFC0C0C0},
    {"Navy", 0xFF000080},
    {"Teal", 0xFF008080},
    {"Maroon", 0xFF800000},
    {"Aqua", 0xFF00FFFF},
};

// Builds a combo box of the named colours, each with a small swatch icon, and selects the entry
// whose QRgb equals current. The item data holds the QRgb as a uint, which accept() reads back
// with currentData().toUInt().
QComboBox* colourBox(QRgb current, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    int found = -1;
    for (const NamedColour& c : kColours) {
        QPixmap swatch(16, 12);
        swatch.fill(QColor::fromRgba(c.rgb));
        // The temporary painter outlines the swatch with its default pen and is destroyed at the
        // end of the statement, before the pixmap is copied into the icon. The rectangle ends at
        // 15,11, so the outline stays inside the 16 by 12 pixmap.
        QPainter(&swatch).drawRect(0, 0, 15, 11);
        if (c.rgb == current)
            found = box->count();
        box->addItem(QIcon(swatch), vela::TranslateText(QString::fromLatin1(c.name)), QVariant::fromValue(uint(c.rgb)));
    }
    // A colour outside the list is appended as one more entry labelled with its #rrggbb name. The
    // object's own colour therefore stays selected and comes back unchanged if the box is not
    // touched.
    if (found < 0) {
        QPixmap swatch(16, 12);
        swatch.fill(QColor::fromRgba(current));
        found = box->count();
        box->addItem(QIcon(swatch), QColor::fromRgba(current).name(), QVariant::fromValue(uint(current)));
    }
    box->setCurrentIndex(found);
    return box;
}

} // namespace

GxObjectDialog::GxObjectDialog(const DrawingObject& object, QWidget* parent)
    : QDialog(parent), m_result(object)
{
    setObjectName(QStringLiteral("GxObjectDialog"));
    // The dialog's texts go through the program's translation service.
    setWindowTitle(vela::TranslateText(QStringLiteral("Format Object")));
    const ObjectType t = object.type;
    const bool control = t == ObjectType::Button || t == ObjectType::CheckBox || t == ObjectType::ListBox;

    auto* lines = new QGroupBox(vela::TranslateText(QStringLiteral("Line and fill")), this);
    auto* lf = new QFormLayout(lines);
    cbLineColour = colourBox(object.lineColor, lines);
    edLineWidth = new QDoubleSpinBox(lines);
    edLineWidth->setRange(0.0, 20.0);
    edLineWidth->setSingleStep(0.5);
    edLineWidth->setValue(object.lineWidth);
    cbFilled = new QCheckBox(vela::TranslateText(QStringLiteral("&Filled")), lines);
    cbFilled->setChecked(object.filled);
    cbFillColour = colourBox(object.fillColor, lines);
    lf->addRow(vela::TranslateText(QStringLiteral("Line &colour:")), cbLineColour);
    lf->addRow(vela::TranslateText(QStringLiteral("Line &width (pt):")), edLineWidth);
    lf->addRow(cbFilled);
    lf->addRow(vela::TranslateText(QStringLiteral("Fill c&olour:")), cbFillColour);
    // The line and fill group applies to shapes and charts and, among the form controls, only to
    // check boxes.
    lines->setVisible(!control || t == ObjectType::CheckBox);

    auto* texts = new QGroupBox(vela::TranslateText(QStringLiteral("Control")), this);
    auto* tf = new QFormLayout(texts);
    edText = new QLineEdit(object.text, texts);
    edItems = new QPlainTextEdit(object.items.join(QLatin1Char('\n')), texts);
    edItems->setMaximumHeight(90);
    edLinkedCell = new QLineEdit(object.linkedCell ? cellName(*object.linkedCell) : QString(), texts);
    tf->addRow(vela::TranslateText(QStringLiteral("&Text:")), edText);
    tf->addRow(vela::TranslateText(QStringLiteral("List &items (one a line):")), edItems);
    tf->addRow(vela::TranslateText(QStringLiteral("&Linked cell:")), edLinkedCell);
    // Within the control group, list items show only for a list box, the text for the other
    // controls, and the linked cell for check boxes and list boxes; each label is hidden along
    // with its field.
    edItems->setVisible(t == ObjectType::ListBox);
    tf->labelForField(edItems)->setVisible(t == ObjectType::ListBox);
    edText->setVisible(t != ObjectType::ListBox);
    tf->labelForField(edText)->setVisible(t != ObjectType::ListBox);
    edLinkedCell->setVisible(t == ObjectType::CheckBox || t == ObjectType::ListBox);
    // isVisibleTo(texts) is used because the dialog is not shown yet, so isVisible() would report
    // false here.
    tf->labelForField(edLinkedCell)->setVisible(edLinkedCell->isVisibleTo(texts));
    texts->setVisible(control);

    auto* chart = new QGroupBox(vela::TranslateText(QStringLiteral("Chart")), this);
    auto* cf = new QFormLayout(chart);
    edChartRange = new QLineEdit(object.chartRange.isValid() ? rangeName(object.chartRange) : QString(), chart);
    cbChartType = new QComboBox(chart);
    cbChartType->addItems({vela::TranslateText(QStringLiteral("Line")), vela::TranslateText(QStringLiteral("Column")), vela::TranslateText(QStringLiteral("Bar")), vela::TranslateText(QStringLiteral("Area")), vela::TranslateText(QStringLiteral("Scatter"))});
    // The combo index is the ChartKind value, so the items above must keep the enum's order;
    // accept() converts back with ChartKind(currentIndex()).
    cbChartType->setCurrentIndex(int(object.chartKind));
    cf->addRow(vela::TranslateText(QStringLiteral("Data &range:")), edChartRange);
    cf->addRow(vela::TranslateText(QStringLiteral("Chart t&ype:")), cbChartType);
    chart->setVisible(t == ObjectType::Chart);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GxObjectDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GxObjectDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines);
    layout->addWidget(texts);
    layout->addWidget(chart);
    layout->addWidget(buttons);
}

void GxObjectDialog::accept()
{
    DrawingObject o = m_result;
    auto refuse = [this](const QString& text) {
        platform::dialogs().messageBox(text, windowTitle(), platform::MB_OK | platform::MB_ICONWARNING);
    };
    // Line and fill values are taken for every type, including types whose group is hidden; there
    // they still hold the object's own values.
    o.lineColor = QRgb(cbLineColour->currentData().toUInt());
    o.lineWidth = edLineWidth->value();
    o.filled = cbFilled->isChecked();
    o.fillColor = QRgb(cbFillColour->currentData().toUInt());
    if (o.type == ObjectType::Button || o.type == ObjectType::CheckBox)
        o.text = edText->text();
    if (o.type == ObjectType::ListBox) {
        // Each non-empty line becomes one item, so three lines with one of them blank give two
        // items.
        o.items = edItems->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (o.items.size() > kMaxListItems) {
            refuse(vela::TranslateText(QStringLiteral("A list holds at most %1 items.")).arg(kMaxListItems));
            return;
        }
        // The selected entry is kept within the new list: a value of 5 with 3 items becomes 3.
        o.value = std::min(o.value, int(o.items.size()));
    }
    if (o.type == ObjectType::CheckBox || o.type == ObjectType::ListBox) {
        const QString ref = edLinkedCell->text().trimmed();
        // An empty field unlinks the control. Otherwise the text must name exactly one cell, so a
        // range such as A1:B2 is refused and focus returns to the field.
        if (ref.isEmpty()) {
            o.linkedCell.reset();
        } else {
            const Range r = parseRangeName(ref);
            if (!r.isValid() || r.rowCount() != 1 || r.colCount() != 1) {
                refuse(vela::TranslateText(QStringLiteral("\"%1\" is not a cell reference.")).arg(ref));
                edLinkedCell->setFocus();
                return;
            }
            o.linkedCell = CellRef{r.row1, r.col1};
        }
    }
    if (o.type == ObjectType::Chart) {
        // The chart range may be of any size but must parse as valid; the chart kind is stored
        // only once the range passes.
        const Range r = parseRangeName(edChartRange->text().trimmed());
        if (!r.isValid()) {
            refuse(vela::TranslateText(QStringLiteral("\"%1\" is not a cell range.")).arg(edChartRange->text().trimmed()));
            edChartRange->setFocus();
            return;
        }
        o.chartRange = r;
        o.chartKind = ChartKind(cbChartType->currentIndex());
    }
    m_result = o;
    QDialog::accept();
}

} // namespace vela::workbook
