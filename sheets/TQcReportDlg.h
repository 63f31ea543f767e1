#pragma once
// The QC report's header fields and the lab's report template (company, logo, footer), asked
// before a report is written. The template and the last header are kept beside the settings.
#include "report/QcReport.h"

#include <QDialog>

class QLineEdit;

namespace vela::sheets {

/// @brief `QcReportDlg`: the header of a report and the report template.
class TQcReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TQcReportDlg(QWidget* parent = nullptr);

    /// Fills the fields from the template, the last report and what the sheet knows.
    void prefill(const QString& instrument, const QString& limitSet);
    [[nodiscard]] report::ReportHeader header() const;
    [[nodiscard]] report::ReportTemplate reportTemplate() const;
    /// Keeps the template and the header's operator fields for the next report.
    void remember() const;
    [[nodiscard]] QLineEdit* field(const char* name) const;

private:
    QLineEdit* edCompany = nullptr;
    QLineEdit* edLogo = nullptr;
    QLineEdit* edFooter = nullptr;
    QLineEdit* edProduct = nullptr;
    QLineEdit* edOperator = nullptr;
    QLineEdit* edInstrument = nullptr;
    QLineEdit* edSerial = nullptr;
    QLineEdit* edCalibration = nullptr;
};

} // namespace vela::sheets
