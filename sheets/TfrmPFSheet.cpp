// The analysis sheet window: construction, menus and tool bar, the entry points of the other
// windows, adding rows and the pass count.
#include "sheets/TfrmPFSheet.h"

#include "charts/ChartIcons.h"
#include "charts/TfrmResultsChart.h"
#include "platform/Dialogs.h"
#include "platform/ToolButtons.h"
#include "platform/WindowPlacement.h"
#include "results/TfrmResultsIO.h"
#include "sheets/SheetIcons.h"
#include "sheets/WindowResultsHost.h"
#include "translation/Translator.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/TGxBookProxy.h"
#include "workbook/widget/TextWidth.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the first TfrmPFSheet constructed; the destructor clears it only if it points at that
// window.
vela::sheets::TfrmPFSheet* frmPFSheet = nullptr;

namespace vela::sheets {
namespace {

const QString kSection = QStringLiteral("Panel Analysis Sheet");
// Wide enough for a batch row from its date to its pass/fail status without scrolling.
constexpr int kDesignTop = 120, kDesignLeft = 140, kDesignHeight = 720, kDesignWidth = 1040;

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

// Captions shared by the menu items and tool buttons; they are translated where used.
const char* const kAddSaved = "Add Saved Results to Analysis Sheet";
const char* const kReAnalyse = "Re-Analyse Batch Results / Stats Data After Tagging";
const char* const kSingleGraph = "View Single Results Graph";
const char* const kMultipleGraph = "View Multiple Results Graphs";
const char* const kHighlightGraph = "View High Lighted Results Graph";

} // namespace

TfrmPFSheet::TfrmPFSheet()
    : PassFailGx(new workbook::TGxBookProxy), m_core(PassFailGx->book()),
      m_host(std::make_unique<WindowResultsHost>([this] { return m_programDir; }))
{
    setObjectName(QStringLiteral("frmPFSheet"));
    setWindowTitle(T("Analysis Sheet"));
    PassFailGx->setObjectName(QStringLiteral("PassFailGx"));
    PassFailGx->set_DoDblClick(false);  // a double click tags or comments; typing edits
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(5, 4, 6, 4);
    layout->addWidget(PassFailGx);
    setCentralWidget(centre);
    lbPassRate = new QLabel;
    lbPassRate->setObjectName(QStringLiteral("lbPassRate"));
    statusBar()->addWidget(lbPassRate, 1);
    buildMenus();
    buildToolBar();
    // The translated yes/no/pass/fail words are given to the core before any sheet is prepared.
    m_core.setSessionWords(sessionWords());
    m_core.setColumnFitter([](const workbook::Sheet& s, int col) { return s.fitColumnWidth(col, workbook::textWidth); });
    connect(PassFailGx, &workbook::TGxBookProxy::OnDblClick, this, &TfrmPFSheet::PassFailGxDblClick);
    // Every finished cell edit marks the sheet changed.
    connect(PassFailGx, &workbook::TGxBookProxy::OnEndEdit, this, [this](int, int) { MarkChanged(); });
    resize(kDesignWidth, kDesignHeight);
    move(kDesignLeft, kDesignTop);
    platform::restorePlacement(this, kSection, true);
    if (!frmPFSheet)
        frmPFSheet = this;
    // The window holds a gloss sheet from the start, so the first upload finds one; a missing
    // template is reported when the sheet is first needed.
    ensureSheet(false);
}

// Returns at once when the book is already an analysis book; otherwise reads the gloss template
// (report decides whether a failure is shown), prepares a new gloss sheet with translated texts
// and names its sheets.
bool TfrmPFSheet::ensureSheet(bool report)
{
    if (m_core.isAnalysisBook())
        return true;
    if (!readTemplate(SheetKind::Gloss, report))
        return false;
    m_core.prepareNewSheet(SheetKind::Gloss, [](const QString& text) { return vela::TranslateText(text); });
    nameSheets();
    return true;
}

TfrmPFSheet::~TfrmPFSheet()
{
    // Tags are written back before the placement is saved and the global pointer cleared.
    WriteBackTags();
    platform::savePlacement(this, kSection, true);
    if (frmPFSheet == this)
        frmPFSheet = nullptr;
}

SheetWords TfrmPFSheet::sessionWords() const
{
    return {T("Yes"), T("No"), T("Pass"), T("Fail")};
}

void TfrmPFSheet::addMenuAction(QMenu* menu, const char* name, const char* caption,
                                void (TfrmPFSheet::*handler)())
{
    // The caption is translated, while the object name stays untranslated so code can find the
    // action.
    auto* a = new QAction(T(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, handler);
    menu->addAction(a);
}

void TfrmPFSheet::buildMenus()
{
    QMenu* file = menuBar()->addMenu(T("&File"));
    file->setObjectName(QStringLiteral("File1"));
    auto* newGloss = new QAction(T("&New Gloss Sheet"), this);
    newGloss->setObjectName(QStringLiteral("NewGlossSheet1"));
    newGloss->setShortcut(QKeySequence::New);
    connect(newGloss, &QAction::triggered, this, [this] { NewSheet(SheetKind::Gloss); });
    auto* newPac = new QAction(T("New &Opacity Sheet"), this);
    newPac->setObjectName(QStringLiteral("NewOpacitySheet1"));
    connect(newPac, &QAction::triggered, this, [this] { NewSheet(SheetKind::Opacity); });
    file->addActions({newGloss, newPac});
    auto* open = new QAction(T("&Open..."), this);
    open->setObjectName(QStringLiteral("Open1"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { OpenSheet(); });
    file->addAction(open);
    auto* save = new QAction(T("&Save"), this);
    save->setObjectName(QStringLiteral("Save1"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { SaveSheet(false); });
    auto* saveAs = new QAction(T("Save &As..."), this);
    saveAs->setObjectName(QStringLiteral("SaveAs1"));
    connect(saveAs, &QAction::triggered, this, [this] { SaveSheet(true); });
    file->addActions({save, saveAs});
    file->addSeparator();
    addMenuAction(file, "AddSavedResults1", kAddSaved, &TfrmPFSheet::AddSavedResults);
    addMenuAction(file, "LoadSavedResults1", "Load Saved Results", &TfrmPFSheet::LoadSavedResults);
    file->addSeparator();
    addMenuAction(file, "PageSetup1", "Page Set&up...", &TfrmPFSheet::PageSetupClick);
    addMenuAction(file, "PrintPreview1", "Print Pre&view", &TfrmPFSheet::PrintPreviewClick);
    addMenuAction(file, "Print1", "&Print...", &TfrmPFSheet::PrintClick);
    // The action just added is Print, so the shortcut goes to it.
    file->actions().constLast()->setShortcut(QKeySequence::Print);
    file->addSeparator();
    addMenuAction(file, "Exit1", "E&xit", &TfrmPFSheet::ExitClick);

    QMenu* view = menuBar()->addMenu(T("&View"));
    view->setObjectName(QStringLiteral("View1"));
    QMenu* zoom = view->addMenu(T("&Zoom"));
    zoom->setObjectName(QStringLiteral("Zoom1"));
    for (int percent : {100, 90, 80, 70, 60, 50}) {
        auto* a = new QAction(QStringLiteral("%1%").arg(percent), this);
        // Object names are "N", the percent, then "1": 100 gives "N1001", 90 gives "N901".
        a->setObjectName(QStringLiteral("N%1").arg(percent) + QLatin1Char('1'));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, percent] { SetZoom(percent); });
        zoom->addAction(a);
        m_zoomItems << a;
    }
    addMenuAction(view, "Find1", "&Find...", &TfrmPFSheet::FindClick);
    view->actions().constLast()->setShortcut(QKeySequence::Find);

    QMenu* analysis = menuBar()->addMenu(T("A&nalysis"));
    analysis->setObjectName(QStringLiteral("Analysis1"));
    addMenuAction(analysis, "ReAnalyse1", kReAnalyse, &TfrmPFSheet::ReAnalyse);
    analysis->addSeparator();
    addMenuAction(analysis, "SingleGraph1", kSingleGraph, &TfrmPFSheet::SingleGraphClick);
    addMenuAction(analysis, "Graph1", kMultipleGraph, &TfrmPFSheet::MultipleGraphClick);
    addMenuAction(analysis, "HighlightGraph1", kHighlightGraph, &TfrmPFSheet::HighlightGraphClick);
}

void TfrmPFSheet::buildToolBar()
{
    struct Button {
        const char* name;
        const char* hint;
        QIcon icon;
        std::function<void()> handler;
    };
    // Each button's triggered action is connected to its handler.
    const auto addButtons = [this](QToolBar* bar, const QList<Button>& buttons) {
        for (const Button& b : buttons)
            connect(platform::addToolButton(bar, QString::fromLatin1(b.name), T(b.hint), b.icon),
                    &QAction::triggered, this, b.handler);
    };
    QToolBar* bar = addToolBar(T("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    addButtons(bar, {{"btNewSheet", "New Gloss Sheet", newSheetIcon(), [this] { NewSheet(SheetKind::Gloss); }},
                     {"btOpenSheet", "Load Analysis Sheet", openSheetIcon(), [this] { OpenSheet(); }},
                     {"btSaveSheet", "Save Analysis Sheet", saveSheetIcon(), [this] { SaveSheet(false); }},
                     {"btPrint", "Print", charts::printIcon(), [this] { PrintClick(); }}});
    bar->addSeparator();
    addButtons(bar, {{"btAddSavedResults", kAddSaved, addResultsIcon(), [this] { AddSavedResults(); }},
                     {"btReAnalyse", kReAnalyse, reAnalyseIcon(), [this] { ReAnalyse(); }}});
    m_graphBar = addToolBar(T("Graphs"));
    m_graphBar->setObjectName(QStringLiteral("GraphBar"));
    m_graphBar->setMovable(false);
    m_graphBar->setIconSize(QSize(24, 24));
    addButtons(m_graphBar, {{"btSingleGraph", kSingleGraph, singleGraphIcon(), [this] { SingleGraphClick(); }},
                            {"btMultipleGraph", kMultipleGraph, multipleGraphIcon(), [this] { MultipleGraphClick(); }},
                            {"btHighlightGraph", kHighlightGraph, highlightGraphIcon(), [this] { HighlightGraphClick(); }},
                            {"btExit", "Exit", charts::exitIcon(), [this] { ExitClick(); }}});
    // The graph buttons appear once the sheet holds a file.
    for (QAction* a : m_graphBar->actions())
        if (a->objectName() != QLatin1String("btExitAction"))
            a->setVisible(false);
}

bool TfrmPFSheet::graphButtonsShown() const
{
    const QList<QAction*> actions = m_graphBar->actions();
    // The first graph-bar action is the single-graph button, so its visibility stands for all the
    // graph buttons.
    return !actions.isEmpty() && actions.first()->isVisible();
}

// ---- entry points ----

void TfrmPFSheet::showWindow(const QString& programDirectory)
{
    // An empty directory keeps the one already held.
    if (!programDirectory.isEmpty())
        m_programDir = programDirectory;
    // Unlike the constructor's call, this one reports a missing template.
    ensureSheet(true);
    if (isMinimized())
        showNormal();
    show();
    raise();
}

void TfrmPFSheet::nameSheets()
{
    m_core.nameSheets({T("Results Samples data"), T("Results Batches"), T("Batches Stats")});
}

void TfrmPFSheet::ShowAnalysisSheet(const QString& programDirectory, const results::ResultsFileImage& image,
                                    int add, const QString& path)
{
    // A non-zero add writes the row; 0 only shows the window. The lambda captures image and path
    // by reference and runs inside showWithRow, before this call returns.
    showWithRow(programDirectory, add != 0, path, image.trailer, false,
                [&] { return m_core.addGlossRow(image, path); });
}

void TfrmPFSheet::ShowOpacityAnalysisSheet(const QString& programDirectory,
                                           const results::OpacityFileImage& image, int add,
                                           const QString& path)
{
    showWithRow(programDirectory, add != 0, path, image.trailer, true,
                [&] { return m_core.addOpacityRow(image, path); });
}

void TfrmPFSheet::showWithRow(const QString& programDirectory, bool add, const QString& path,
                              const results::ResultsTrailer& trailer, bool opacity,
                              const std::function<AddOutcome()>& writeRow)
{
    // The window is shown in every case; graph buttons, sheet names and the row follow only when
    // adding. Optional columns are adjusted only for an added row, while the outcome is reported
    // for every add.
    showWindow(programDirectory);
    if (!add)
        return;
    showGraphButtons();
    nameSheets();
    const AddOutcome outcome = writeRow();
    if (outcome.status == AddStatus::Added)
        m_core.adjustOptionalColumns(trailer, opacity);
    reportAdd(outcome, path);
}

void TfrmPFSheet::showGraphButtons()
{
    for (QAction* a : m_graphBar->actions())
        a->setVisible(true);
}

void TfrmPFSheet::AddUploadedGloss(const QString& programDirectory, const results::ResultsFileImage& image,
                                   const QString& path)
{
    const results::ResultsFileImage uploaded = image;  // a new sheet leaves the caller's image alone
    // The first call only shows the window and ensures a sheet; an opacity sheet is then replaced
    // by a new gloss sheet, and if NewSheet refuses, nothing is added.
    ShowAnalysisSheet(programDirectory, uploaded, 0, path);
    if (m_core.kind() == SheetKind::Opacity && !NewSheet(SheetKind::Gloss))
        return;
    ShowAnalysisSheet(programDirectory, uploaded, 1, path);
}

void TfrmPFSheet::AddUploadedOpacity(const QString& programDirectory, const results::OpacityFileImage& image,
                                     const QString& path)
{
    const results::OpacityFileImage uploaded = image;
    ShowOpacityAnalysisSheet(programDirectory, uploaded, 0, path);
    if (m_core.kind() != SheetKind::Opacity && !NewSheet(SheetKind::Opacity))
        return;
    ShowOpacityAnalysisSheet(programDirectory, uploaded, 1, path);
    // Only the opacity path marks the sheet changed here.
    MarkChanged();
}

void TfrmPFSheet::reportAdd(const AddOutcome& outcome, const QString& path)
{
    switch (outcome.status) {
    case AddStatus::SheetFull:
        vela::TranslatedMessageBox(QStringLiteral("No more pass fail rows avaliable. Open new sheet."),
                                   QStringLiteral("Pass Fail Sheet Error"), platform::MB_OK);
        break;
    case AddStatus::NotAnalysis:
        platform::dialogs().messageBox(
            T("This workbook is not an analysis sheet: it has fewer than 3 sheets.") + QLatin1Char('\n')
                + PassFailGx->FileName(),
            T("Pass Fail Sheet Error"), platform::MB_OK);
        break;
    case AddStatus::WrongKind:
        // The message follows the sheet's kind: a gloss sheet says the file is not a gloss results
        // file.
        m_host->fileProblem(path, m_core.kind() == SheetKind::Gloss
                                      ? QStringLiteral("Not a gloss results file: its row is not analysed.")
                                      : QStringLiteral("Not an opacity results file: its row is not analysed."));
        break;
    case AddStatus::Added:
    case AddStatus::AlreadyListed:
        break;
    }
}

PassCount TfrmPFSheet::CountPassRows()
{
    const PassCount count = m_core.countPassRows();
    // No filled rows leaves the label empty; otherwise the core's passes, filled and percent fill
    // %1, %2 and %3.
    lbPassRate->setText(count.filled == 0 ? QString()
                                          : T("%1 of %2 batches pass (%3%)")
                                                .arg(count.passes)
                                                .arg(count.filled)
                                                .arg(count.percent));
    return count;
}

QString TfrmPFSheet::passStatus() const
{
    // The label text, empty until a count with filled rows has been made.
    return lbPassRate->text();
}

void TfrmPFSheet::setCaptionForFile(const QString& resultsFile)
{
    const QFileInfo sheet(m_core.state().path);
    // With no sheet path the title reads "Sheet [], Analysis Sheet [file]".
    const QString name = m_core.state().path.isEmpty() ? QString() : sheet.fileName();
    setWindowTitle(T("Sheet") + QStringLiteral(" [%1], ").arg(name) + T("Analysis Sheet")
                   + QStringLiteral(" [%1]").arg(resultsFile));
}

// ---- adding saved files ----

void TfrmPFSheet::addFile(const QString& path, bool incomplete)
{
    results::TfrmResultsIO& io = results::ensureResultsIO();
    // The row comes from the images already loaded in the results service, so path must have been
    // read into them first.
    const AddOutcome outcome = m_core.addResultsFile(io.resultsImage(), io.opacityImage(), path);
    reportAdd(outcome, path);
    if (outcome.status == AddStatus::Added) {
        setCaptionForFile(QFileInfo(path).fileName());
        // The incomplete marker is appended only when the row was added.
        if (incomplete)
            setWindowTitle(windowTitle() + QLatin1Char(' ')
                           + vela::TranslateText(QLatin1String(results::kIncompleteFileText)));
    }
    // The count is refreshed after every file, added or not.
    CountPassRows();
}

void TfrmPFSheet::AddSavedResults()
{
    if (!ensureSheet(true))
        return;
    results::TfrmResultsIO& io = results::ensureResultsIO();
    QString path;
    // The load command fills path and the service's images; a cancel or failure returns with
    // nothing added.
    if (!io.ResultsIOCommand(m_programDir, path, io.resultsImage().record, io.opacityImage().record,
                             QString(), results::ResultsCommand::Load))
        return;
    // Read straight after the load, before NewSheet runs.
    const bool incomplete = io.lastReadIncomplete();
    const bool opacityFile = io.resultsImage().kind == results::kOpacityKind;
    const SheetKind wanted = opacityFile ? SheetKind::Opacity : SheetKind::Gloss;
    // A new sheet reloads nothing of the service's images: the chosen file stays loaded.
    const results::ResultsFileImage gloss = io.resultsImage();
    const results::OpacityFileImage opacity = io.opacityImage();
    if (m_core.kind() != wanted && !NewSheet(wanted))
        return;
    // The copies taken above are put back after any new sheet.
    io.resultsImage() = gloss;
    io.opacityImage() = opacity;
    io.setCurrentPath(path);
    show();
    // The chart, when it exists, is cleared and shows the first file's raw samples, with the angle
    // taken from the record of the file's kind.
    if (frmResultsChart) {
        frmResultsChart->ClearAllSlots();
        frmResultsChart->ShowResults(m_programDir, gloss.record, opacity.record, 0,
                                     opacityFile ? opacity.record.angle() : gloss.record.angle(),
                                     int(m_core.kind()));
        frmResultsChart->setChartStatus(T("Chart displays raw samples uploaded from instrument."));
    }
    showGraphButtons();
    nameSheets();
    // Repaint stays off while the files are added and is turned back on after the last one.
    PassFailGx->set_Repaint(false);
    addFile(path, incomplete);
    // Files 2 up to the selected count follow; file 1 is already added, and a file that fails to
    // load is skipped.
    for (int n = 2; n <= io.selectedCount(); ++n) {
        QString next;
        if (!io.LoadSelectedResults(n, next))
            continue;
        addFile(next, io.lastReadIncomplete());
        // On an opacity sheet each further file marks the sheet changed and writes back the tags.
        if (m_core.kind() == SheetKind::Opacity) {
            MarkChanged();
            WriteBackTags();
        }
    }
    PassFailGx->set_Repaint(true);
}

void TfrmPFSheet::LoadSavedResults()
{
    // Saved results are added only when NewSheet succeeded.
    if (NewSheet(SheetKind::Gloss))
        AddSavedResults();
}

// ---- closing ----

void TfrmPFSheet::ExitClick()
{
    // close() runs through closeEvent, which may keep the window open.
    close();
}

void TfrmPFSheet::closeEvent(QCloseEvent* event)
{
    // Closing starts a fresh gloss sheet (asking to save this one) and closes the chart; a
    // save that failed keeps the window and its sheet.
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    StartNewSheet(SheetKind::Gloss);
    if (frmResultsChart)
        frmResultsChart->hide();
    event->accept();
}

} // namespace vela::sheets
