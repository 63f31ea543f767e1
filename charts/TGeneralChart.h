#pragma once
// The general chart window: a growing line of logged readings (gloss or battery voltage) with a
// fitted scale, a cross-hair read-out, hold, clear, 2D/3D, printing, a bitmap copy, the CSV
// export and the transfer of the values into the general sheet.
#include "charts/GeneralChartModel.h"

#include <QColor>
#include <QMainWindow>
#include <memory>

class QAction;
class QChart;
class QChartView;
class QGraphicsLineItem;
class QLabel;
class QLineSeries;
class QMenu;
class QPainter;
class QPrinter;
class QValueAxis;

namespace vela::charts {

class GeneralDepthItem;
class GeneralLineItem;

/// @brief What the general chart needs from the rest of the program: the general sheet that
/// "&Data to Sheet" fills. The default has no sheet.
class GeneralChartHost {
public:
    virtual ~GeneralChartHost() = default;
    /// Opens the general sheet (template: the operator picks a workbook first) and writes
    /// value i into cell A(i + 4); false when the sheet did not open.
    virtual bool valuesToSheet(const QString& folder, bool useTemplate, const std::vector<float>& values)
    {
        (void)folder, (void)useTemplate, (void)values;
        return false;
    }
};

/// @brief The general chart window (`TGeneralChart`, one instance `GeneralChart`).
class TGeneralChart : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window hidden and reads its placement ("Panel Vela Lite Chart").
    TGeneralChart();
    ~TGeneralChart() override;

    /// Shows the window in its normal state with the folder and scale mode; true.
    bool ShowGeneralChart(const QString& resultsFolder, int scaleMode);
    /// Appends a value; false when it is not drawn because the buffer holds 10000 values
    /// (the 10000th is kept and exported, later ones are refused).
    bool AddChartValue(float value);

    void setHost(GeneralChartHost* host) { m_host = host; }

    // Pop-up menu handlers.
    void ChartViewin3DClick();
    void DatatoSheetClick();
    void DatatoSheetTemplate1Click();
    void PrintClick();
    void SaveasClick();
    void Copy1Click();
    void CrossHairColourClick();
    void HoldChartUpdateClick();
    void ClearDataClick();
    /// Mouse over the chart view at a view position: the cross-hair and the read-out.
    void GenChartMouseMove(const QPoint& viewPos);

    /// Prints on a prepared printer (300 dpi layout); false when the job failed.
    bool PrintChart(QPrinter* printer);
    /// The printer "&Print" prints on at once (300 dpi), created on first use.
    [[nodiscard]] QPrinter* printer();
    /// Writes the CSV export to path; false when it cannot be written.
    bool exportCsv(const QString& path, QString* error = nullptr) const;

    // State, for the set-up window and the tests.
    [[nodiscard]] const GeneralChartModel& model() const { return m_model; }
    [[nodiscard]] GeneralChartModel& model() { return m_model; }
    [[nodiscard]] const QString& resultsFolder() const { return m_resultsFolder; }
    [[nodiscard]] int scaleMode() const { return m_scaleMode; }
    /// The series that ties the line to the axes (it holds no points itself).
    [[nodiscard]] QLineSeries* series() const { return m_series; }
    /// The points the line shows.
    [[nodiscard]] QList<QPointF> drawnPoints() const;
    [[nodiscard]] QValueAxis* leftAxis() const { return m_left; }
    [[nodiscard]] QChartView* chartView() const { return m_view; }
    [[nodiscard]] QMenu* popupMenu() const { return m_popup; }
    [[nodiscard]] bool is3D() const;
    [[nodiscard]] QColor crossHairColour() const { return m_crossHairColour; }
    [[nodiscard]] bool crossHairShown() const;
    [[nodiscard]] QString readOut() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildChart();
    void buildMenu();
    void drawPending();
    void syncAxes();
    void forgetCrossHair();
    void repaintChart();
    void renderChart(QPainter* painter, const QRect& target, int resolution);

    GeneralChartModel m_model;
    GeneralChartHost m_noHost;
    GeneralChartHost* m_host = &m_noHost;
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QLineSeries* m_series = nullptr;
    QValueAxis* m_left = nullptr;
    QValueAxis* m_bottom = nullptr;
    GeneralDepthItem* m_depth = nullptr;
    GeneralLineItem* m_line = nullptr;
    QGraphicsLineItem* m_crossV = nullptr;
    QGraphicsLineItem* m_crossH = nullptr;
    QLabel* XYValue = nullptr;
    QMenu* m_popup = nullptr;
    QAction *ChartViewin3D = nullptr, *HoldChartUpdate = nullptr;

    QString m_resultsFolder;
    int m_scaleMode = kFittedScaleMode;
    QColor m_crossHairColour{0xFF, 0xFF, 0x00};
    bool m_printing = false;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace vela::charts

/// The program's general chart window (null until created).
extern vela::charts::TGeneralChart* GeneralChart;
