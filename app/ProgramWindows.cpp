/*
 * Builds the program's global windows, wires them to each other and destroys them again.
 * createWindows constructs each window in a fixed order. It loads the system constants and the
 * language file right after the main, set-up and constants windows exist. It then hands lambdas
 * over the global window pointers to the main window's command table and to the windows that call
 * one another; each lambda reads its pointer when it runs, not when it is bound. Two file-scope
 * host objects route the general chart's and the set-up window's requests to the general chart and
 * sheet. OpenStartupFiles shows the first readable results argument as Graph would, and
 * DestroyProgramWindows deletes in an order that detaches hosts before their targets go.
 */
#include "ProgramWindows.h"

#include "TAboutBox.h"
#include "TMainMenuDlg.h"
#include "charts/TGeneralChart.h"
#include "charts/TfrmControlChart.h"
#include "charts/TfrmResultsChart.h"
#include "connect/TConnect.h"
#include "firmware/TProgramming.h"
#include "link/TVelaLiteInterface.h"
#include "platform/ServiceMode.h"
#include "results/DialogsResultsHost.h"
#include "results/TfrmResultsIO.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"
#include "sheets/TGeneralSheet.h"
#include "sheets/TfrmPFSheet.h"
#include "tester/TInstrumentTester.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"
#include "workbook/widget/TTKVALS1.h"

namespace {

using vela::app::Command;

// The Graph command shows the gloss image of the results-file service (the file loaded or
// saved last) in slot 0, labelled with its angle text.
void showGraph()
{
    // The results-file service is queried on every call, so Graph reflects the most recent load or
    // save. The opacity record travels alongside the gloss record, and the angle text comes from
    // the gloss record itself.
    const auto& image = vela::results::frmResultsIO->resultsImage();
    frmResultsChart->ShowResults(MainMenuDlg->programDirectory(), image.record,
                                 vela::results::frmResultsIO->opacityImage().record, 0,
                                 image.record.angle(), 0);
}

// The analysis sheet: the main window's Analysis and Load, the chart's button, and the rows the
// Connect window's uploads add.
void bindAnalysisSheet()
{
    // Taking the directory as a parameter lets the chart's analysis hook supply its own folder,
    // while the main window passes the program directory. The results image is read only when the
    // sheet is shown.
    const auto showSheet = [](const QString& dir) {
        frmPFSheet->ShowAnalysisSheet(dir, vela::results::frmResultsIO->resultsImage(), 0, QString());
    };
    MainMenuDlg->bind(Command::Analysis, [showSheet] { showSheet(MainMenuDlg->programDirectory()); });
    // LoadSavedResults takes no directory, so the sheet's program directory is set first on every
    // Load, in case it has changed since the last one.
    MainMenuDlg->bind(Command::Load, [] {
        frmPFSheet->setProgramDirectory(MainMenuDlg->programDirectory());
        frmPFSheet->LoadSavedResults();
    });
    frmResultsChart->setAnalysisHook(showSheet);
    // This must run after frmPFSheet exists, which createWindows ensures by calling
    // bindAnalysisSheet after the sheet is constructed.
    Connect->bindAnalysisSheet();
}

// The general chart's "&Data to Sheet" items fill the general sheet.
class ChartToSheet : public vela::charts::GeneralChartHost {
public:
    // Returns false, writing nothing, when the general sheet has not been created or
    // ShowGeneralSheet fails. The path it fills is not used further here.
    bool valuesToSheet(const QString& folder, bool useTemplate, const std::vector<float>& values) override
    {
        QString path;
        if (!GeneralSheet || !GeneralSheet->ShowGeneralSheet(folder, useTemplate, path))
            return false;
        GeneralSheet->WriteColumnValues(values);
        return true;
    }
};

// The set-up window's logging feeds the general chart and opens the general sheet.
class SetupLogging : public vela::service::ServiceLogHost {
public:
    void showGeneralChart(const QString& folder, int scaleMode) override
    {
        GeneralChart->ShowGeneralChart(folder, scaleMode);
    }
    bool addChartValue(float value) override { return GeneralChart->AddChartValue(value); }
    void showGeneralSheet(const QString& folder, const QString& path) override
    {
        // ShowGeneralSheet fills its path argument, so a local copy is passed instead of the
        // caller's const string.
        QString file = path;
        GeneralSheet->ShowGeneralSheet(folder, true, file);
    }
};

// These objects live at file scope, so they outlive every window that holds a pointer to them. The
// set-up window's pointer is cleared before the chart and sheet its host calls are deleted.
ChartToSheet g_chartToSheet;
SetupLogging g_setupLogging;

// Loads the system constants workbook and the language file it names (English otherwise).
void loadConstantsAndLanguage(const QString& programDir, const QString& languageOverride)
{
    QString language;
    // When the constants workbook fails to load, nothing else happens: no translator directory is
    // set and no language is loaded, even with an override.
    if (!vela::workbook::LoadSystemConstantsAtStartup(&language))
        return;
    if (!languageOverride.isEmpty())
        language = languageOverride;
    frmTranslation->translator().setProgramDirectory(programDir);
    frmTranslation->LoadTranslationFile(language);
}

// Creates the windows of the program in their start-up order and binds the main window's
// commands to the ones that exist.
void createWindows(const QString& programDir, const QString& languageOverride)
{
    // The main, set-up and constants windows are created before the constants workbook and
    // language are loaded; every window below is created after that load.
    MainMenuDlg = new vela::app::TMainMenuDlg();
    VelaLiteSetup = new vela::service::TVelaLiteSetup();
    TKVALS1 = new vela::workbook::TTKVALS1();
    loadConstantsAndLanguage(programDir, languageOverride);

    VelaLiteInterface = new vela::link::TVelaLiteInterface();
    GeneralChart = new vela::charts::TGeneralChart();
    GeneralSheet = new vela::sheets::TGeneralSheet();
    GeneralChart->setHost(&g_chartToSheet);
    VelaLiteSetup->setLogHost(&g_setupLogging);
    Preferences = new vela::service::TPreferences();
    // The About box, the results-file service and Connect are parented to the main window.
    // DestroyProgramWindows therefore leaves the first two to the main window's deletion and only
    // nulls their pointers.
    AboutBox = new vela::app::TAboutBox(MainMenuDlg);
    // frmResultsChart, which the code below uses and DestroyProgramWindows deletes, is set by this
    // call.
    CreateResultsChart();
    vela::results::frmResultsIO = new vela::results::TfrmResultsIO(MainMenuDlg);
    vela::results::frmResultsIO->setHost(&vela::results::dialogsResultsHost());
    Programming = new vela::firmware::TProgramming();
    Connect = new vela::connect::TConnect(MainMenuDlg);
    frmPFSheet = new vela::sheets::TfrmPFSheet();
    // The tester keeps the set-up window by reference, so the set-up window must outlive it;
    // DestroyProgramWindows deletes the tester first.
    InstrumentTester = new vela::tester::TInstrumentTester(*VelaLiteSetup);
    frmControlChart = new vela::charts::TfrmControlChart();

    // Passes the interface's high limit, low limit and difference for index 0, then the same three
    // for index 1, in that order.
    VelaLiteSetup->bindInterfaceLimits({VelaLiteInterface->HighLimit[0], VelaLiteInterface->LowLimit[0],
                                        VelaLiteInterface->Difference[0], VelaLiteInterface->HighLimit[1],
                                        VelaLiteInterface->LowLimit[1], VelaLiteInterface->Difference[1]});
    VelaLiteSetup->setReopenPort([] { VelaLiteInterface->ApplySavedPortSettings(); });
    VelaLiteSetup->setShowInterface([] { VelaLiteInterface->show(); VelaLiteInterface->raise(); });
    VelaLiteSetup->setShowProgramming([](const QString& folder) { Programming->ShowProgramming(folder); });
    Connect->bindPreferences();
    Connect->bindResultsChart();
    Connect->setResultsIO(vela::results::frmResultsIO);
    bindAnalysisSheet();
    MainMenuDlg->bind(Command::Connect, [] { Connect->ShowConnect(MainMenuDlg->programDirectory(), 1); });
    MainMenuDlg->bind(Command::Preferences, [] { Preferences->ShowPreferences(); });
    MainMenuDlg->bind(Command::SetupInterface, [] { VelaLiteSetup->show(); VelaLiteSetup->raise(); });
    // Gives Exit a way to ask whether an instrument is connected and to switch it off before the
    // program closes.
    MainMenuDlg->bindInstrument(vela::connect::InstrumentConnected, vela::connect::SwitchOff);
    MainMenuDlg->bind(Command::CalDate, vela::connect::CalDate);
    MainMenuDlg->bind(Command::Tester, [] { InstrumentTester->ShowTester(MainMenuDlg->programDirectory()); });
    // The tester connects through the Connect window, reading the high-speed preference at the
    // moment it connects.
    InstrumentTester->setConnector([] { return Connect->ConnectInstrument(Preferences->highSpeedComs(), 0); });
    // Closing the tester ends the program: the factory runs it as its only window.
    InstrumentTester->setOnClose([] { MainMenuDlg->close(); });

    frmTranslation->setLanguageSaver(vela::workbook::SaveLanguageToConstants);
    frmResultsChart->setResultsPathSource([] { return vela::results::frmResultsIO->currentPath(); });
    MainMenuDlg->bind(Command::Language, [] {
        frmTranslation->ShowLanguageSelection(MainMenuDlg->programDirectory(), true);
    });
    MainMenuDlg->bind(Command::SystemConstants, [] {
        TKVALS1->ShowSystemConstants(MainMenuDlg->programDirectory(), 1);
    });
    MainMenuDlg->bind(Command::Graph, showGraph);
    // Later toggles from the main window reach the set-up window through this connection. The
    // start-up state is set on both windows directly because setServiceMode emits only when the
    // value changes.
    QObject::connect(MainMenuDlg, &vela::app::TMainMenuDlg::serviceModeChanged, VelaLiteSetup,
                     &vela::service::TVelaLiteSetup::setServiceMode);
    const bool serviceMode = vela::platform::serviceModeOn();
    MainMenuDlg->setServiceMode(serviceMode);
    VelaLiteSetup->setServiceMode(serviceMode);
    // Arrange All goes through this list and skips entries that are null.
    MainMenuDlg->setArrangeList({Connect, frmResultsChart, VelaLiteInterface, VelaLiteSetup,
                                 frmPFSheet, frmControlChart, GeneralChart, GeneralSheet, frmTranslation,
                                 Programming, Preferences, InstrumentTester});
}

} // namespace

namespace vela::app {

// The translation window must already exist, because loading the language calls into it.
void CreateProgramWindows(const QString& programDir, const QString& languageOverride)
{
    createWindows(programDir, languageOverride);
}

// Empty and '-' arguments are skipped, and an argument that fails to read is passed over. The
// first file that reads is graphed and ends the loop, so later arguments are ignored. An empty
// list returns false.
bool OpenStartupFiles(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        // The argument is copied into a mutable local so ReadResultsFile can receive a modifiable
        // path.
        QString path = argument;
        if (!results::frmResultsIO->ReadResultsFile(path))
            continue;
        showGraph();
        return true;
    }
    return false;
}

// Deletion order: the tester goes first because it refers to the set-up window, the sheet and
// chart go after the log host is cleared, and the main window goes near the end, taking its
// children with it. frmTranslation, created before CreateProgramWindows, is deleted last.
void DestroyProgramWindows()
{
    delete InstrumentTester;
    InstrumentTester = nullptr;
    delete frmControlChart;
    frmControlChart = nullptr;
    delete frmPFSheet;
    frmPFSheet = nullptr;
    delete Connect;
    Connect = nullptr;
    delete Programming;
    Programming = nullptr;
    delete Preferences;
    Preferences = nullptr;
    // Without this, set-up logging could call SetupLogging, which would then dereference the
    // general chart and sheet pointers after they have been nulled.
    VelaLiteSetup->setLogHost(nullptr);
    delete GeneralSheet;
    GeneralSheet = nullptr;
    delete GeneralChart;
    GeneralChart = nullptr;
    delete VelaLiteInterface;
    VelaLiteInterface = nullptr;
    delete frmResultsChart;
    frmResultsChart = nullptr;
    delete TKVALS1;
    TKVALS1 = nullptr;
    delete VelaLiteSetup;
    VelaLiteSetup = nullptr;
    // The About box and results-file service are destroyed with the main window, so after this
    // their pointers only need clearing.
    delete MainMenuDlg;  // owns the About box and the results-file service
    MainMenuDlg = nullptr;
    AboutBox = nullptr;
    results::frmResultsIO = nullptr;
    delete frmTranslation;
    frmTranslation = nullptr;
}

} // namespace vela::app
