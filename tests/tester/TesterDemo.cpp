// A small launcher for looking at the tester window: a virtual dual-angle instrument in-process,
// the example tester tree in a temporary folder, prompts answered OK.
//   vela-tester-demo known    a known instrument after its connection (all tests passed)
//   vela-tester-demo during   Test All running on a new instrument
//   vela-tester-demo after    a new instrument after Test All
#include "TesterWindowHarness.h"

#include "platform/ScriptedDialogs.h"
#include "service/TVelaLiteSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using namespace vela;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto scripted = std::make_unique<platform::ScriptedDialogs>();
    platform::ScriptedDialogs& dialogs = *scripted;
    platform::setDialogs(std::move(scripted));
    const QString mode = app.arguments().value(1, QStringLiteral("after"));
    QTemporaryDir work, settings;
    qputenv("VELA_SETTINGS_DIR", settings.path().toLocal8Bit());
    test::copyExampleTree(work.path());

    sim::InstrumentState s;
    sim::applyModel(s, sim::Model::Dual);
    sim::VelaSim simulator(s);
    sim::SimOptions options;
    options.lineTiming = mode == QLatin1String("during");
    options.baud = 9600;
    if (!simulator.start(options))
        return 1;
    link::InstrumentLink link;
    link.SetTimeBase(500);
    if (!link.Comms().OpenDevice(simulator.devicePath(), 9600, false))
        return 2;
    link::setInstrumentLink(&link);
    service::TVelaLiteSetup setup(nullptr, &link);
    setup.core().setSerialPauseMs(0);
    test::SimTesterWindow tester(setup, simulator);
    tester.move(0, 0);
    dialogs.allowAllMessages();
    for (int i = 0; i < 3; ++i)
        dialogs.expectInput(QStringLiteral("Enter Instrument Serial Number"), QStringLiteral("KN0805123412"));
    tester.ShowTester(work.path());
    QTimer::singleShot(0, [&] {
        tester.btFastConnect->click();
        tester.cbInstrumentType->setCurrentText(QStringLiteral("Dual 20-60"));
        tester.btSetInstrumentType->click();
        if (mode == QLatin1String("during")) {
            tester.btTestAll->click();
            return;
        }
        tester.btTestAll->click();
        if (mode == QLatin1String("known"))
            tester.btFastConnect->click();
    });
    return QApplication::exec();
}
