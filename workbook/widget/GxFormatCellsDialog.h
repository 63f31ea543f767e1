#pragma once
// The format-cells dialog: number, alignment, font, border, fill and protection of the selected
// cells. It starts from the active cell's style; the caller applies only what the operator
// changed (changes()), so the other cells of the selection keep their own formats.
#include "workbook/engine/Style.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vela::workbook {

/// @brief Modal format-cells dialog.
class GxFormatCellsDialog : public QDialog {
    Q_OBJECT
public:
    /// Tabs (bits of the tabs argument): 1 number, 2 alignment, 4 font, 8 border, 16 fill,
    /// 32 protection.
    enum Tab { Number = 1, Alignment = 2, Font = 4, BorderTab = 8, Fill = 16, Protection = 32 };

    GxFormatCellsDialog(const Style& start, double sample, int tabs, QWidget* parent = nullptr);

    /// The style as the dialog shows it now.
    [[nodiscard]] Style result() const;
    /// Applies to a style only the fields that differ between the start and result().
    [[nodiscard]] std::function<void(Style&)> changes() const;
    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }

    void accept() override;

private:
    QWidget* buildNumber();
    QWidget* buildAlignment();
    QWidget* buildFont();
    QWidget* buildBorder();
    QWidget* buildFill();
    QWidget* buildProtection();
    void fillFormatList();
    void updateSample();
    void pickColour(QPushButton* button, QRgb& colour);

public:
    // controls, named after their objectName for tests and screen readers
    QComboBox* cbCategory = nullptr;
    QListWidget* lbFormats = nullptr;
    QLineEdit* edFormatCode = nullptr;
    QLabel* lbSample = nullptr;
    QComboBox* cbHAlign = nullptr;
    QComboBox* cbVAlign = nullptr;
    QCheckBox* cbWrap = nullptr;
    QFontComboBox* cbFontName = nullptr;
    QComboBox* cbFontSize = nullptr;
    QCheckBox* cbBold = nullptr;
    QCheckBox* cbItalic = nullptr;
    QCheckBox* cbUnderline = nullptr;
    QPushButton* btFontColor = nullptr;
    QComboBox* cbBorderLeft = nullptr;
    QComboBox* cbBorderRight = nullptr;
    QComboBox* cbBorderTop = nullptr;
    QComboBox* cbBorderBottom = nullptr;
    QPushButton* btBorderColor = nullptr;
    QCheckBox* cbNoFill = nullptr;
    QPushButton* btFillColor = nullptr;
    QCheckBox* cbLocked = nullptr;
    QCheckBox* cbHidden = nullptr;

private:
    QTabWidget* m_tabs = nullptr;
    Style m_start;
    double m_sample = 0;
    QRgb m_fontColor = 0;
    QRgb m_borderColor = 0;
    QRgb m_fillColor = 0;
};

} // namespace vela::workbook
