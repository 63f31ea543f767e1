// The analysis sheet window: limit sets, outlier suggestions, the control chart and the QC
// report.
#include "sheets/TfrmPFSheet.h"

#include "charts/TfrmControlChart.h"
#include "platform/Dialogs.h"
#include "sheets/LimitSetStore.h"
#include "sheets/TLimitSetsDlg.h"
#include "sheets/TQcReportDlg.h"
#include "sheets/WindowResultsHost.h"
#include "translation/Translator.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace vela::sheets {
namespace {

// Adds the quality-control commands: named limit sets applied through the core, outlier suggestion
// and tagging, a control chart of the batch values, and a PDF QC report. Every use builds and
// loads a new LimitSetStore, so sets edited in the limit sets dialog take effect at once. The
// toolbar chooser lists only the sets whose kind matches the sheet; each item stores the set's
// name as data, and the first item, "(choose)", applies nothing. Outliers take two steps:
// suggestOutliers shades and remembers samples, tagSuggestedOutliers tags the remembered ones, and
// Re-Analyse still has to write them into the files.
QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}


// The labels are passed in this order to applyLimitSet, which writes them into the sheet.
LimitLabels translatedLabels()
{
    return {T("Limit set"), T("Warn below"), T("or above"), T("Target"), T("Warning"), T("Warn")};
}

} // namespace

void TfrmPFSheet::buildQcCommands(QMenu* analysis)
{
    analysis->addSeparator();
    addMenuAction(analysis, "LimitSets1", "&Limit Sets...", &TfrmPFSheet::LimitSetsClick);
    auto* suggest = new QAction(T("Suggest &Outliers"), this);
    suggest->setObjectName(QStringLiteral("SuggestOutliers1"));
    // The lambdas discard the count that the handlers return.
    connect(suggest, &QAction::triggered, this, [this] { SuggestOutliersClick(); });
    auto* tag = new QAction(T("&Tag Suggested Outliers"), this);
    tag->setObjectName(QStringLiteral("TagOutliers1"));
    connect(tag, &QAction::triggered, this, [this] { TagOutliersClick(); });
    analysis->addActions({suggest, tag});
    analysis->addSeparator();
    addMenuAction(analysis, "ControlChart1", "&Control Chart", &TfrmPFSheet::ControlChartClick);
    addMenuAction(analysis, "QcReport1", "QC &Report...", &TfrmPFSheet::QcReportClick);

    QToolBar* bar = addToolBar(T("Limit set"));
    bar->setObjectName(QStringLiteral("LimitBar"));
    bar->setMovable(false);
    auto* label = new QLabel(T("Limit set") + QStringLiteral(": "));
    cbLimitSet = new QComboBox;
    cbLimitSet->setObjectName(QStringLiteral("cbLimitSet"));
    cbLimitSet->setMinimumContentsLength(16);
    cbLimitSet->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(cbLimitSet);
    bar->addWidget(label);
    bar->addWidget(cbLimitSet);
    // activated fires only on the operator's own choice; index 0 is the "(choose)" prompt and
    // applies nothing.
    connect(cbLimitSet, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            ApplyLimitSet(cbLimitSet->itemData(index).toString());
    });
    refreshLimitChooser();
}

void TfrmPFSheet::refreshLimitChooser()
{
    if (!cbLimitSet)
        return;
    LimitSetStore store;
    store.load();  // a damaged file is reported by the editor; the chooser just stays empty
    // Blocking signals means rebuilding the list emits no change signals.
    const QSignalBlocker block(cbLimitSet);
    cbLimitSet->clear();
    cbLimitSet->addItem(T("(choose)"));
    const bool opacity = m_core.kind() == SheetKind::Opacity;
    for (const LimitSet& s : store.sets())
        if (s.isOpacity() == opacity)
            cbLimitSet->addItem(QStringLiteral("%1  (%2)").arg(s.name, s.geometry), s.name);
    // The applied set is looked up by the name stored as item data, case-insensitively
    // (MatchFixedString); when it is not found, -1 becomes 0 through std::max and "(choose)" is
    // shown.
    const int applied = cbLimitSet->findData(m_core.appliedLimitSet(), Qt::UserRole, Qt::MatchFixedString);
    cbLimitSet->setCurrentIndex(std::max(applied, 0));
}

void TfrmPFSheet::LimitSetsClick()
{
    TLimitSetsDlg dlg(this);
    dlg.exec();
    refreshLimitChooser();
}

bool TfrmPFSheet::ApplyLimitSet(const QString& name)
{
    LimitSetStore store;
    LimitProblem problem;
    // A failed load leaves its own problem; a store that loads but has no set of that name gets a
    // missing-name problem instead.
    if (store.load(&problem)) {
        if (const LimitSet* set = store.find(name))
            problem = m_core.applyLimitSet(*set, translatedLabels());
        else
            problem = {QStringLiteral("There is no limit set named %1."), name};
    }
    // On any problem the reason is shown and the chooser is rebuilt, so it goes back to the set
    // that was applied before.
    if (!problem.isNull()) {
        showLimitProblem(problem);
        refreshLimitChooser();
        return false;
    }
    // The pass count rewrites lbPassRate first, so the warning figure is appended to fresh text.
    CountPassRows();
    refreshLimitChooser();
    const int warned = int(m_core.warnedRows().size());
    if (warned > 0)
        lbPassRate->setText(lbPassRate->text() + QStringLiteral("; ") + T("%1 within the warning band").arg(warned));
    return true;
}

int TfrmPFSheet::SuggestOutliersClick()
{
    const int count = m_core.suggestOutliers();
    statusBar()->showMessage(count == 0 ? T("No outliers suggested.")
                                        : T("Samples suggested as outliers: %1 (shaded). Tag Suggested Outliers excludes them.")
                                              .arg(count));
    return count;
}

int TfrmPFSheet::TagOutliersClick()
{
    int count = 0;
    // The suggestions are held as lists of samples, and all the lists are counted together.
    for (const QList<int>& samples : m_core.suggestedOutliers())
        count += int(samples.size());
    if (count == 0) {
        platform::dialogs().messageBox(T("No suggested samples to tag: use Suggest Outliers first."),
                                       T("Pass Fail Analysis Instruction"), platform::MB_OK);
        return 0;
    }
    if (platform::dialogs().messageBox(T("Exclude the suggested samples (%1) from analysis?").arg(count),
                                       T("Pass Fail Analysis Instruction"), platform::MB_YESNO)
        != platform::IDYES)
        return 0;
    // Only confirmed suggestions are tagged; the files change only when Re-Analyse runs the
    // write-back.
    const int tagged = m_core.tagSuggestedOutliers();
    statusBar()->showMessage(T("Samples tagged: %1. Press Re-Analyse to write them back.").arg(tagged));
    return tagged;
}

void TfrmPFSheet::ControlChartClick()
{
    // The control chart window is created on first use and reused after that.
    if (!frmControlChart)
        new charts::TfrmControlChart();
    QList<double> values;
    QStringList labels;
    // Values and labels are filled side by side, so the point at index i carries the name of batch
    // i.
    for (const AnalysisBook::BatchValue& v : m_core.batchValues()) {
        values << v.value;
        labels << v.name;
    }
    const bool opacity = m_core.kind() == SheetKind::Opacity;
    frmControlChart->ShowControlChart(charts::computeControlChart(values, labels),
                                      opacity ? T("Opacity") : T("Batch means"),
                                      opacity ? T("Opacity %") : T("Gloss (GU)"));
    frmControlChart->show();
    frmControlChart->raise();
}

bool TfrmPFSheet::WriteQcReport(const QString& path, const report::ReportHeader& header)
{
    report::ReportHeader h = header;
    LimitSetStore store;
    // The header takes the applied set's name and limits only when the store loads and still holds
    // that name; otherwise the given header is used unchanged.
    if (store.load())
        if (const LimitSet* set = store.find(m_core.appliedLimitSet())) {
            h.limitSet = set->name;
            h.limits = *set;
        }
    const auto translate = [](const QString& t) { return vela::TranslateText(t); };
    const report::QcReportData data = report::gatherReport(m_core, *m_host, h, translate);
    QString error;
    if (report::writeQcReport(path, data, report::ReportTemplate::load(), translate, &error))
        return true;
    platform::dialogs().messageBox(T("Unable to write the report:") + QLatin1Char(' ') + error,
                                   T("Analysis Sheet Error"), platform::MB_OK);
    return false;
}

void TfrmPFSheet::QcReportClick()
{
    const QList<int> rows = m_core.batchRows();
    TQcReportDlg dlg(this);
    // The instrument cell of the first batch row prefills the dialog; a sheet with no batch rows
    // leaves the field empty. Sheet numbers are 1-based, hence the - 1.
    dlg.prefill(rows.isEmpty() ? QString() : m_core.book().sheet(kBatchesSheet - 1)->displayText(rows.first(), m_core.columns().instrument),
                m_core.appliedLimitSet());
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The entries are remembered only after the dialog is accepted.
    dlg.remember();
    platform::FileDialogRequest request;
    request.caption = T("Save QC Report");
    request.directory = m_programDir;
    request.fileName = QStringLiteral("QC Report.pdf");
    request.filters = {T("PDF document (*.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = platform::dialogs().saveFile(request);
    // An empty path from the save dialog writes nothing, and the status line changes only when the
    // report is written.
    if (!path.isEmpty() && WriteQcReport(path, dlg.header()))
        statusBar()->showMessage(T("Report written: %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace vela::sheets
