/*
 * Adapts the program's windows to the connect session's host interface. Each override forwards to
 * the preferences dialog, the set-up window, the results chart or the analysis sheet when that
 * window is present. Without it, the override falls back to StandaloneHost or does nothing. The
 * bound flags decide whether a window is used at all. A null window pointer means the matching
 * program global, looked up afresh on every call, so a window created after binding is still
 * reached. Operator prompts go through the platform dialogs service.
 */
#pragma once
// The Connect window's host of the session: the preferences dialog and the set-up window
// (resolved at the time of use, so they may be created later), the results chart, the analysis
// sheet and the operator's dialogs.
#include "connect/ConnectSession.h"
#include "connect/StandaloneHost.h"

#include "charts/TfrmResultsChart.h"
#include "platform/Dialogs.h"
#include "results/TfrmResultsIO.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"
#include "sheets/TfrmPFSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vela::connect {

/// The instrument type the preferences dialog has chosen.
inline InstrumentType instrumentTypeOf(const service::TPreferences& p)
{
    // The flags are tested in a fixed order, so when more than one is set the first one wins:
    // gloss, then curve, then pac. If none of these is set, the version-3 flag alone chooses
    // between VelaCurveVersion3 and VelaDuzirIriz.
    if (p.velaGloss())
        return InstrumentType::VelaGloss;
    if (p.velaCurve())
        return InstrumentType::VelaCurve;
    if (p.velaPac())
        return InstrumentType::VelaPac;
    return p.velaCurveVersion3() ? InstrumentType::VelaCurveVersion3 : InstrumentType::VelaDuzirIriz;
}

/// @brief The program's windows as the session's host. Without a preferences window (a demo)
/// the standalone choices and the set-up core stand in for it.
class WindowConnectHost : public StandaloneHost {
public:
    // Holds a reference to the session, so the session must outlive this host; the base class is
    // built on the session's link.
    explicit WindowConnectHost(ConnectSession& session) : StandaloneHost(session.Link()), m_session(session) {}

    bool preferencesBound = false;
    service::TPreferences* preferencesWindow = nullptr;
    service::TVelaLiteSetup* setupWindow = nullptr;
    bool chartBound = false;
    bool sheetBound = false;
    sheets::TfrmPFSheet* sheetWindow = nullptr;

    // Returns null while the dialog is unbound, even if ::Preferences exists, so every override
    // below takes its standalone path until binding.
    [[nodiscard]] service::TPreferences* prefs() const
    {
        if (!preferencesBound)
            return nullptr;
        return preferencesWindow ? preferencesWindow : ::Preferences;
    }
    // Unlike prefs() and sheet(), this has no bound flag: it returns the explicit window or else
    // the global, and the result may still be null.
    [[nodiscard]] service::TVelaLiteSetup* setup() const
    {
        return setupWindow ? setupWindow : ::VelaLiteSetup;
    }
    [[nodiscard]] sheets::TfrmPFSheet* sheet() const
    {
        if (!sheetBound)
            return nullptr;
        return sheetWindow ? sheetWindow : ::frmPFSheet;
    }
    // The chart has no explicit window; once bound it is always the global frmResultsChart.
    [[nodiscard]] charts::TfrmResultsChart* chart() const { return chartBound ? frmResultsChart : nullptr; }

    // Preferences and the set-up window.
    [[nodiscard]] int port() const override { return prefs() ? prefs()->port() : StandaloneHost::port(); }
    void setPort(int port) override
    {
        if (prefs())
            prefs()->setPort(port);
        else
            StandaloneHost::setPort(port);
    }
    [[nodiscard]] InstrumentType type() const override
    {
        return prefs() ? instrumentTypeOf(*prefs()) : StandaloneHost::type();
    }
    // Without preferences this answers false instead of asking the base class.
    [[nodiscard]] bool highSpeed() const override { return prefs() && prefs()->highSpeedComs(); }
    [[nodiscard]] int onTimePosition() const override
    {
        return prefs() ? prefs()->onTimePosition() : StandaloneHost::onTimePosition();
    }
    // There is no fallback here: without preferences the text is dropped.
    void setStandard60Label(const QString& text) override
    {
        if (prefs())
            prefs()->lbTarget60->setText(text);
    }
    // With preferences, the dialog reads the instrument itself and the result is taken back from
    // its state. A nonzero read flag counts as success, and the firmware version and serial number
    // come from the dialog's line edits.
    SetupReadResult readInstrumentSetup() override
    {
        service::TPreferences* p = prefs();
        if (!p)
            return StandaloneHost::readInstrumentSetup();
        p->ReadInstrumentSetup();
        return {p->readFlag() != 0, p->FirmwareVer->text(), p->SerialLabel->text()};
    }
    void setSetupButtonsEnabled(bool on) override
    {
        if (prefs())
            prefs()->setSetupButtonsEnabled(on);
    }
    // With preferences bound, the set-up window's ReadSetup tag is reset instead, and nothing
    // happens if there is no set-up window.
    void clearSetupReadFlag() override
    {
        if (!prefs())
            StandaloneHost::clearSetupReadFlag();
        else if (setup())
            setup()->ReadSetup->setProperty("tag", 0);
    }
    // With preferences bound, a missing set-up window gives false rather than an empty optional;
    // only the standalone path can return no answer.
    [[nodiscard]] std::optional<bool> single45_0Selected() const override
    {
        if (!prefs())
            return StandaloneHost::single45_0Selected();
        return setup() && setup()->RBSingle45_0Degree->isChecked();
    }

    // The results chart and the analysis sheet.
    void clearAllSlots() override
    {
        if (chart())
            chart()->ClearAllSlots();
    }
    void showResults(const results::ResultsRecord& r, const results::OpacityRecord& o, int slot,
                     const QString& angle) override
    {
        // The chart receives the session's program directory and a final argument of 0.
        if (chart())
            chart()->ShowResults(m_session.programDirectory(), r, o, slot, angle, 0);
    }
    void setChartStatus(const QString& text) override
    {
        if (chart())
            chart()->setChartStatus(text);
    }
    void addGlossBatch(const QString& path) override
    {
        // The batch row is added together with the results image held by the session's results IO;
        // opacity batches below use the opacity image instead.
        if (sheet())
            sheet()->AddUploadedGloss(m_session.programDirectory(), m_session.resultsIO().resultsImage(), path);
    }
    void countPassRows() override
    {
        if (sheet())
            sheet()->CountPassRows();
    }
    void addOpacityBatch(const QString& path) override
    {
        if (sheet())
            sheet()->AddUploadedOpacity(m_session.programDirectory(), m_session.resultsIO().opacityImage(), path);
    }
    void writeBackTags() override
    {
        if (sheet())
            sheet()->WriteBackTags();
    }

    // The operator.
    void showMessage(const QString& text, const QString& caption) override
    {
        platform::dialogs().messageBox(text, caption, platform::MB_OK);
    }
    [[nodiscard]] bool confirm(const QString& question, const QString& caption) override
    {
        return platform::dialogs().messageBox(question, caption, platform::MB_YESNO) == platform::IDYES;
    }
    [[nodiscard]] QString askText(const QString& caption, const QString& prompt, const QString& defaultText) override
    {
        bool accepted = false;
        const QString entered = platform::dialogs().inputBox(caption, prompt, defaultText, &accepted);
        // A cancelled input box returns the default text, so a caller cannot tell a cancel from an
        // accepted default.
        return accepted ? entered : defaultText;
    }

private:
    ConnectSession& m_session;
};

} // namespace vela::connect
