#pragma once
// The general sheet: a plain workbook window that other windows fill with series of values
// (the general chart's data, the set-up window's log file) for the operator to edit and save.
#include <QMainWindow>
#include <QString>
#include <vector>

namespace vela::workbook {
class TGxBookProxy;
}

namespace vela::sheets {

/// @brief The general sheet window (`TGeneralSheet`, one instance `GeneralSheet`).
class TGeneralSheet : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window hidden and reads its position ("Panel Vela Lite Sheet").
    TGeneralSheet();
    ~TGeneralSheet() override;

    /// Shows the window with the folder; with load, loads path (empty: the operator picks a
    /// workbook). True; an error is reported ("Unable to show Sheet") and passed on.
    bool ShowGeneralSheet(const QString& folder, bool load, QString& path);
    /// Loads a workbook or text file (empty path: open dialog). On success path is the file
    /// read; a cancelled dialog or an unreadable file loads nothing and says nothing.
    bool LoadGeneralSheet(QString& path);
    /// Writes value i (from 0) as a number into cell A(i + 4) of the sheet shown.
    void WriteColumnValues(const std::vector<float>& values);

    [[nodiscard]] const QString& folder() const { return m_folder; }

    /// The workbook control (the system's name).
    workbook::TGxBookProxy* GenSheetGx = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_folder;
};

} // namespace vela::sheets

/// The program's general sheet window (null until created).
extern vela::sheets::TGeneralSheet* GeneralSheet;
