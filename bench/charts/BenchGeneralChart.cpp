// Appending to the general chart: the cost of value 9,999 (the call, and the call with the
// repaint that follows it in the event loop), against replotting every point as a full
// redraw would.
//   bench_general_chart [rounds]   (runs on the offscreen platform unless QT_QPA_PLATFORM is set)
#include "charts/TGeneralChart.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using vela::charts::TGeneralChart;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

float reading(int i)
{
    return float(60.0 + 1.5 * (1.0 - std::exp(-i / 300.0)) + 0.15 * std::sin(i * 12.9898));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("VELA_SETTINGS_DIR", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    TGeneralChart window;
    window.ShowGeneralChart(QStringLiteral("/tmp"), vela::charts::kFittedScaleMode);
    std::vector<double> call, withPaint, replot;
    for (int r = 0; r < rounds; ++r) {
        // 9998 values on the line (held while they arrive, then drawn at once).
        window.ClearDataClick();
        window.model().setHold(true);
        for (int i = 0; i < 9997; ++i)
            window.AddChartValue(reading(i));
        window.model().setHold(false);
        window.AddChartValue(reading(9997));
        QApplication::processEvents();
        // A value outside the range so far: the scale changes too (the dearer case).
        QElapsedTimer t;
        t.start();
        window.AddChartValue(70.0f + float(r));
        call.push_back(double(t.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
        withPaint.push_back(double(t.nsecsElapsed()) / 1e6);

        // What replotting every point on each value costs (a series refilled point by point
        // would cost far more: each point redoes the whole line).
        QLineSeries full;
        QList<QPointF> all;
        for (int i = 0; i < 9999; ++i)
            all.append(QPointF(i, window.model().values()[size_t(i)]));
        window.chartView()->chart()->addSeries(&full);
        t.restart();
        full.replace(all);
        QApplication::processEvents();
        replot.push_back(double(t.nsecsElapsed()) / 1e6);
        window.chartView()->chart()->removeSeries(&full);
    }
    std::printf("general chart, value 9999 appended, %d rounds (median ms)\n", rounds);
    std::printf("  AddChartValue:                    %8.3f   (budget 2 ms)\n", median(call));
    std::printf("  AddChartValue + repaint:          %8.3f\n", median(withPaint));
    std::printf("  replot all 9999 points (for ref): %8.3f   (one replace of the whole line)\n", median(replot));
    return median(call) < 2.0 ? 0 : 1;
}
