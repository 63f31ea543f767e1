#pragma once
// The limit-set editor: the lab's named limit sets, kept in the settings folder.
#include "sheets/LimitSetStore.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vela::sheets {

/// @brief `LimitSetsDlg`: lists the limit sets, edits one at a time, saves them all.
class TLimitSetsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLimitSetsDlg(QWidget* parent = nullptr, QString path = LimitSetStore::defaultPath());

    /// Reads the file again; a damaged file is reported (the list stays empty and Save refuses).
    void reload();
    /// Validates and writes every set; false (with the reason shown) when refused.
    bool btSaveClick();
    void btNewClick();
    void btDeleteClick();

    [[nodiscard]] const QList<LimitSet>& editedSets() const { return m_sets; }
    [[nodiscard]] QListWidget* list() const { return lbSets; }
    /// The fields of the selected set as typed, into the list (false: a field is not a number).
    bool takeFields();

private:
    void showSet(int index);
    void fillList();

    LimitSetStore m_store;
    QList<LimitSet> m_sets;
    int m_current = -1;
    QListWidget* lbSets = nullptr;
    QLineEdit* edName = nullptr;
    QComboBox* cbGeometry = nullptr;
    QLineEdit* edLower = nullptr;
    QLineEdit* edUpper = nullptr;
    QLineEdit* edTarget = nullptr;
    QLineEdit* edBand = nullptr;
};

/// Tells the operator why a limit set was refused ("Limit Sets Error").
void showLimitProblem(const LimitProblem& problem);

} // namespace vela::sheets
