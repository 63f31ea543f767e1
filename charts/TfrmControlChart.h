#pragma once
// The control chart window: the individuals chart of the batch means over the moving-range
// chart, with the centre line and control limits, marked points, printing and PNG/PDF export.
#include "charts/ControlChart.h"

#include <QMainWindow>

class QChart;
class QChartView;
class QLabel;
class QPainter;
class QPrinter;

namespace vela::charts {

/// @brief `frmControlChart`: an individuals and moving-range chart.
class TfrmControlChart : public QMainWindow {
    Q_OBJECT
public:
    TfrmControlChart();
    ~TfrmControlChart() override;

    /// Shows the chart of data; title names what was charted, unit the values' unit. Without
    /// limits (fewer than two batches) the charts stay empty and a note says why.
    void ShowControlChart(const ControlChartData& data, const QString& title, const QString& unit);
    /// Both charts and the note into a rectangle of a painter (printer, PDF, image).
    void renderTo(QPainter& painter, const QRectF& target);
    bool PrintChart(QPrinter* printer);
    /// PNG or PDF by the file's suffix; false (with *error) when it cannot be written.
    bool ExportChart(const QString& path, QString* error = nullptr);

    void btPrintClick();
    void btExportClick();

    [[nodiscard]] QString note() const;
    [[nodiscard]] const ControlChartData& data() const { return m_data; }
    [[nodiscard]] QChart* individualsChart() const { return m_individuals; }
    [[nodiscard]] QChart* rangeChart() const { return m_ranges; }

private:
    void buildIndividuals(const QString& unit);
    void buildRanges(const QString& unit);

    ControlChartData m_data;
    QString m_title;
    QChart* m_individuals = nullptr;
    QChart* m_ranges = nullptr;
    QChartView* ChartI = nullptr;
    QChartView* ChartMR = nullptr;
    QLabel* lbNote = nullptr;
};

} // namespace vela::charts

/// The one control chart window of the program (null until created).
extern vela::charts::TfrmControlChart* frmControlChart;
