// A small launcher for looking at service logging: a drifting virtual instrument in-process,
// the set-up window logging its gloss reading into the general chart, and the general sheet.
//   vela-logging-demo [setup|chart|sheet] [--battery]
// Each mode logs 100 values first, then logging goes on at 1 s.
#include "SetupSimFixture.h"
#include "charts/TGeneralChart.h"
#include "platform/QtDialogs.h"
#include "service/TVelaLiteSetup.h"
#include "sheets/TGeneralSheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

// Host forwards the set-up window's logging requests and the chart's sheet requests to the
// GeneralChart and GeneralSheet pointers that main assigns, so it may only be called while those
// objects exist, between their creation and the deletes after exec.
class Host : public vela::service::ServiceLogHost, public vela::charts::GeneralChartHost {
public:
    void showGeneralChart(const QString& folder, int mode) override { GeneralChart->ShowGeneralChart(folder, mode); }
    bool addChartValue(float value) override { return GeneralChart->AddChartValue(value); }
    void showGeneralSheet(const QString& folder, const QString& path) override
    {
        // A local copy is passed because the path argument of ShowGeneralSheet is filled like the
        // empty one in valuesToSheet; whatever it leaves there is dropped.
        QString file = path;
        GeneralSheet->ShowGeneralSheet(folder, true, file);
    }
    bool valuesToSheet(const QString& folder, bool useTemplate, const std::vector<float>& values) override
    {
        QString path;
        // If the sheet cannot be shown, no column is written and the chart is told the transfer
        // failed.
        if (!GeneralSheet->ShowGeneralSheet(folder, useTemplate, path))
            return false;
        GeneralSheet->WriteColumnValues(values);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vela::platform::setDialogs(std::make_unique<vela::platform::QtDialogs>());
    const QStringList args = app.arguments();
    // With no first argument the mode is "setup"; only "setup" shows the set-up window, only
    // "sheet" moves the logged values to the sheet, and any other word, "chart" included, gets
    // neither.
    const QString show = args.value(1, QStringLiteral("setup"));
    const bool battery = args.contains(QStringLiteral("--battery"));

    vela::sim::InstrumentState state = vela::test::configuredTriple();
    // The correction word of 1000 leaves readings unscaled, so with liveDrift set the logged gloss
    // starts near the 61.0 tile value and wanders.
    state.setWord(vela::link::mem::kMirrorCorrection20, 1000);
    state.channels[0].tileGloss = 61.0;
    state.liveDrift = true;
    vela::sim::VelaSim sim(state);
    vela::sim::SimOptions options;
    options.lineTiming = false;
    // Exit code 1 means the virtual instrument did not start, and 2 means the link could not open
    // its device.
    if (!sim.start(options))
        return 1;
    auto& link = vela::link::instrumentLink();
    link.SetTimeBase(500);
    if (!link.Comms().OpenDevice(sim.devicePath(), 115200, false))
        return 2;

    Host host;
    VelaLiteSetup = new vela::service::TVelaLiteSetup();
    GeneralChart = new vela::charts::TGeneralChart();
    GeneralSheet = new vela::sheets::TGeneralSheet();
    VelaLiteSetup->setLogHost(&host);
    GeneralChart->setHost(&host);
    VelaLiteSetup->setServiceMode(true);
    // Run once the event loop has started; the lambda captures main's locals by reference, which
    // stay alive until exec returns.
    QTimer::singleShot(0, [&] {
        VelaLiteSetup->move(0, 0);
        if (show == QLatin1String("setup"))
            VelaLiteSetup->show();
        // The chart is opened before logging is switched on, so the first logged value already has
        // a chart to go into.
        VelaLiteSetup->GraphClick();
        GeneralChart->move(show == QLatin1String("setup") ? 560 : 20, show == QLatin1String("setup") ? 690 : 20);
        (battery ? VelaLiteSetup->EnableBatteryLogging : VelaLiteSetup->rbEnableGlossLogging)->click();
        // Calling the timer handler directly logs the first 100 values at once instead of waiting
        // 100 ticks.
        for (int i = 0; i < 100; ++i)
            VelaLiteSetup->Timer1Timer();
        if (show == QLatin1String("sheet")) {
            GeneralChart->DatatoSheetClick();
            GeneralSheet->move(40, 40);
            GeneralSheet->raise();
        }
    });
    const int rc = QApplication::exec();
    // Deleted only after the event loop ends, while host is still alive for any last callback.
    delete GeneralSheet;
    delete GeneralChart;
    delete VelaLiteSetup;
    return rc;
}
