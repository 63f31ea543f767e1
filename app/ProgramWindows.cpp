#include "ProgramWindows.h"

#include "TAboutBox.h"
#include "TMainMenuDlg.h"
#include "charts/TfrmResultsChart.h"
#include "connect/TConnect.h"
#include "firmware/TProgramming.h"
#include "link/TVelaLiteInterface.h"
#include "platform/ServiceMode.h"
#include "results/DialogsResultsHost.h"
#include "results/TfrmResultsIO.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"
#include "sheets/TfrmPFSheet.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"
#include "workbook/widget/TTKVALS1.h"

namespace {

using vela::app::Command;

// The Graph command shows the gloss image of the results-file service (the file loaded or
// saved last) in slot 0, labelled with its angle text.
void showGraph()
{
    const auto& image = vela::results::frmResultsIO->resultsImage();
    frmResultsChart->ShowResults(MainMenuDlg->programDirectory(), image.record,
                                 vela::results::frmResultsIO->opacityImage().record, 0,
                                 image.record.angle(), 0);
}

// The analysis sheet: the main window's Analysis and Load, the chart's button, and the rows the
// Connect window's uploads add.
void bindAnalysisSheet()
{
    const auto showSheet = [](const QString& dir) {
        frmPFSheet->ShowAnalysisSheet(dir, vela::results::frmResultsIO->resultsImage(), 0, QString());
    };
    MainMenuDlg->bind(Command::Analysis, [showSheet] { showSheet(MainMenuDlg->programDirectory()); });
    MainMenuDlg->bind(Command::Load, [] {
        frmPFSheet->setProgramDirectory(MainMenuDlg->programDirectory());
        frmPFSheet->LoadSavedResults();
    });
    frmResultsChart->setAnalysisHook(showSheet);
    Connect->bindAnalysisSheet();
}

// Loads the system constants workbook and the language file it names (English otherwise).
void loadConstantsAndLanguage(const QString& programDir, const QString& languageOverride)
{
    QString language;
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
    MainMenuDlg = new vela::app::TMainMenuDlg();
    VelaLiteSetup = new vela::service::TVelaLiteSetup();
    TKVALS1 = new vela::workbook::TTKVALS1();
    loadConstantsAndLanguage(programDir, languageOverride);

    VelaLiteInterface = new vela::link::TVelaLiteInterface();
    // GeneralChart and GeneralSheet are created here.
    Preferences = new vela::service::TPreferences();
    AboutBox = new vela::app::TAboutBox(MainMenuDlg);
    CreateResultsChart();
    vela::results::frmResultsIO = new vela::results::TfrmResultsIO(MainMenuDlg);
    vela::results::frmResultsIO->setHost(&vela::results::dialogsResultsHost());
    Programming = new vela::firmware::TProgramming();
    Connect = new vela::connect::TConnect(MainMenuDlg);
    frmPFSheet = new vela::sheets::TfrmPFSheet();
    // InstrumentTester follows.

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
    MainMenuDlg->bindInstrument(vela::connect::InstrumentConnected, vela::connect::SwitchOff);
    MainMenuDlg->bind(Command::CalDate, vela::connect::CalDate);

    frmTranslation->setLanguageSaver(vela::workbook::SaveLanguageToConstants);
    frmResultsChart->setResultsPathSource([] { return vela::results::frmResultsIO->currentPath(); });
    MainMenuDlg->bind(Command::Language, [] {
        frmTranslation->ShowLanguageSelection(MainMenuDlg->programDirectory(), true);
    });
    MainMenuDlg->bind(Command::SystemConstants, [] {
        TKVALS1->ShowSystemConstants(MainMenuDlg->programDirectory(), 1);
    });
    MainMenuDlg->bind(Command::Graph, showGraph);
    QObject::connect(MainMenuDlg, &vela::app::TMainMenuDlg::serviceModeChanged, VelaLiteSetup,
                     &vela::service::TVelaLiteSetup::setServiceMode);
    const bool serviceMode = vela::platform::serviceModeOn();
    MainMenuDlg->setServiceMode(serviceMode);
    VelaLiteSetup->setServiceMode(serviceMode);
    MainMenuDlg->setArrangeList({Connect, frmResultsChart, VelaLiteInterface, VelaLiteSetup,
                                 frmPFSheet, frmTranslation, Programming, Preferences});
}

} // namespace

namespace vela::app {

void CreateProgramWindows(const QString& programDir, const QString& languageOverride)
{
    createWindows(programDir, languageOverride);
}

void DestroyProgramWindows()
{
    delete frmPFSheet;
    frmPFSheet = nullptr;
    delete Connect;
    Connect = nullptr;
    delete Programming;
    Programming = nullptr;
    delete Preferences;
    Preferences = nullptr;
    delete VelaLiteInterface;
    VelaLiteInterface = nullptr;
    delete frmResultsChart;
    frmResultsChart = nullptr;
    delete TKVALS1;
    TKVALS1 = nullptr;
    delete VelaLiteSetup;
    VelaLiteSetup = nullptr;
    delete MainMenuDlg;  // owns the About box and the results-file service
    MainMenuDlg = nullptr;
    AboutBox = nullptr;
    results::frmResultsIO = nullptr;
    delete frmTranslation;
    frmTranslation = nullptr;
}

} // namespace vela::app
