#pragma once
// The small dialogs of the control's commands: sort, choices (insert, delete, paste special),
// one value (row height, column width and their defaults), a reference or name (go to), replace,
// defined names, sheet properties, default font and options. They only collect the operator's
// answers; the control checks and applies them.
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vela::workbook {

/// @brief Sort by up to three keys, ascending or descending, rows or columns, header row.
class GxSortDialog : public QDialog {
    Q_OBJECT
public:
    GxSortDialog(const Range& range, QWidget* parent = nullptr);
    [[nodiscard]] QList<SortKey> keys() const;
    [[nodiscard]] bool byColumns() const;
    [[nodiscard]] bool header() const;

    QRadioButton* rbRows = nullptr;
    QRadioButton* rbColumns = nullptr;
    QCheckBox* cbHeader = nullptr;
    QComboBox* cbKey[3] = {};
    QComboBox* cbOrder[3] = {};

private:
    void fillKeys();
    Range m_range;
};

/// @brief One or more groups of mutually exclusive choices (radio buttons).
class GxChoiceDialog : public QDialog {
    Q_OBJECT
public:
    struct Group {
        QString title;
        QStringList choices;
        int current = 0;
    };
    GxChoiceDialog(const QString& name, const QString& title, const QList<Group>& groups, QWidget* parent = nullptr);
    [[nodiscard]] int choice(int group) const;
    [[nodiscard]] QRadioButton* button(int group, int index) const { return m_buttons.at(group).at(index); }

private:
    QList<QList<QRadioButton*>> m_buttons;
};

/// @brief One number in a range (row height, column width, their defaults).
class GxValueDialog : public QDialog {
    Q_OBJECT
public:
    GxValueDialog(const QString& name, const QString& title, const QString& label, double value, double min,
                  double max, QWidget* parent = nullptr);
    [[nodiscard]] double value() const;
    QDoubleSpinBox* seValue = nullptr;
};

/// @brief A reference or a defined name to go to.
class GxGotoDialog : public QDialog {
    Q_OBJECT
public:
    GxGotoDialog(const QStringList& names, QWidget* parent = nullptr);
    QListWidget* lbNames = nullptr;
    QLineEdit* edReference = nullptr;
};

/// @brief Find and replace over the sheet.
class GxReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit GxReplaceDialog(QWidget* parent = nullptr);
    QLineEdit* edFind = nullptr;
    QLineEdit* edReplace = nullptr;
    QCheckBox* cbMatchCase = nullptr;
    QCheckBox* cbWholeCell = nullptr;
    QPushButton* btReplaceAll = nullptr;
    QPushButton* btFindNext = nullptr;
Q_SIGNALS:
    void replaceAll();
    void findNext();
};

/// @brief The workbook's defined names: add (or change) and delete.
class GxNameDialog : public QDialog {
    Q_OBJECT
public:
    GxNameDialog(const QString& reference, QWidget* parent = nullptr);
    void showNames(const QStringList& names);
    QListWidget* lbNames = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edRefersTo = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btDelete = nullptr;
Q_SIGNALS:
    void addName();
    void deleteName();
};

/// @brief Sheet properties: name, grid lines, headings, protection, orientation.
class GxSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit GxSheetDialog(QWidget* parent = nullptr);
    QLineEdit* edSheetName = nullptr;
    QCheckBox* cbGridLines = nullptr;
    QCheckBox* cbRowHeadings = nullptr;
    QCheckBox* cbColHeadings = nullptr;
    QCheckBox* cbProtected = nullptr;
    QCheckBox* cbLandscape = nullptr;
};

/// @brief The default font of the workbook.
class GxDefaultFontDialog : public QDialog {
    Q_OBJECT
public:
    GxDefaultFontDialog(const QString& font, double size, QWidget* parent = nullptr);
    QFontComboBox* cbFontName = nullptr;
    QDoubleSpinBox* seFontSize = nullptr;
};

/// @brief Options of the control: calculation, entry and window settings.
class GxOptionsDialog : public QDialog {
    Q_OBJECT
public:
    GxOptionsDialog(const WindowInfo& info, bool autoRecalc, QWidget* parent = nullptr);
    [[nodiscard]] WindowInfo info() const;
    QCheckBox* cbAutoRecalc = nullptr;
    QCheckBox* cbRecalcBeforeSave = nullptr;
    QCheckBox* cbEnterMovesDown = nullptr;
    QCheckBox* cbEditBar = nullptr;
    QCheckBox* cbTabs = nullptr;
    QComboBox* cbHScrollBar = nullptr;
    QComboBox* cbVScrollBar = nullptr;

private:
    WindowInfo m_info;
};

} // namespace vela::workbook
