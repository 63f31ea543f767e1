#pragma once
// The format-object dialog: line, fill and text of a drawing object, the items and linked cell
// of a form control, the range and type of a chart object.
#include "workbook/engine/DrawingObjects.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

namespace vela::workbook {

/// @brief Edits the attributes of one object (the first of a selection; Apply to several is
/// done by the caller with the fields that apply to each).
class GxObjectDialog : public QDialog {
    Q_OBJECT
public:
    GxObjectDialog(const DrawingObject& object, QWidget* parent = nullptr);

    /// The object with the dialog's values (valid after the dialog was accepted).
    [[nodiscard]] DrawingObject result() const { return m_result; }

    // Fields, for tests and the screenshots.
    QComboBox* cbLineColour = nullptr;
    QDoubleSpinBox* edLineWidth = nullptr;
    QCheckBox* cbFilled = nullptr;
    QComboBox* cbFillColour = nullptr;
    QLineEdit* edText = nullptr;
    QPlainTextEdit* edItems = nullptr;
    QLineEdit* edLinkedCell = nullptr;
    QLineEdit* edChartRange = nullptr;
    QComboBox* cbChartType = nullptr;

    void accept() override;

private:
    DrawingObject m_result;
};

} // namespace vela::workbook
