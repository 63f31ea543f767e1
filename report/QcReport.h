#pragma once
// A QC report of an analysis sheet: the header the operator fills in, the batch table with
// pass/fail, the samples for the results chart, the control chart of the batch means, the
// angle advice and the signature line, written as a PDF.
#include "charts/ControlChart.h"
#include "report/ReportTemplate.h"
#include "sheets/AnalysisBook.h"
#include "sheets/LimitSet.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vela::report {

/// @brief The fields at the head of a report.
struct ReportHeader {
    QString company;
    QString product;
    QString operatorName;
    QString instrument;
    QString serialNumber;
    QString calibrationDate;
    QString limitSet;  ///< its name; the figures come with limits below
    std::optional<sheets::LimitSet> limits;
};

/// @brief One batch row of the report.
struct ReportBatch {
    QString name, date, angle, status, warning, instrument;
    int samples = 0;
    double mean = 0, stdDev = 0;
    bool hasMean = false;
    std::vector<double> included;  ///< the samples not tagged, for the results chart
};

/// @brief Everything a report shows.
struct QcReportData {
    ReportHeader header;
    QList<ReportBatch> batches;
    charts::ControlChartData control;
    sheets::PassCount passes;
    QStringList advice;  ///< angle advice, one line per batch that has some
    bool opacity = false;
};

/// Translates a report text (identity when the program runs without a language).
using Translate = std::function<QString(const QString&)>;

/// Gathers a report from a book: its batch rows, the samples of their files (through host;
/// a file that cannot be read keeps its row without samples), the control chart of the means,
/// the pass count and the angle advice. The header's instrument defaults to the first row's.
[[nodiscard]] QcReportData gatherReport(sheets::AnalysisBook& book, sheets::AnalysisHost& host,
                                        ReportHeader header, const Translate& translate = {});

/// Writes the report as a PDF (atomically). False with *error when it cannot be written.
bool writeQcReport(const QString& path, const QcReportData& data, const ReportTemplate& tmpl,
                   const Translate& translate = {}, QString* error = nullptr);

} // namespace vela::report
