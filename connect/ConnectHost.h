#pragma once
// What the connect session needs of the rest of the program: the preferences (port, type,
// on-time, the set-up read), the windows that show an upload (results chart, analysis sheet)
// and the operator. The Connect window implements it over the program's windows; velactl and
// the tests use the standalone host over the set-up core.
#include "connect/ConnectTypes.h"
#include "results/OpacityRecord.h"
#include "results/ResultsRecord.h"

#include <QString>
#include <optional>

namespace vela::connect {

/// @brief The result of the preferences' set-up read.
struct SetupReadResult {
    bool read = false;      ///< the read flag of the preferences
    QString firmware;       ///< firmware version text ("3.25")
    QString serial;         ///< serial number text
};

/// @brief The connect session's view of the program. Every default does nothing: a session
/// on the bare host searches from COM1 for the default instrument type, reads no set-up, shows
/// nothing and answers every question with No (an input box with its default text).
class ConnectHost {
public:
    virtual ~ConnectHost() = default;

    // --- Preferences and the set-up window -----------------------------------------------
    /// 0 = search the ports, 1..8 = that COM port.
    [[nodiscard]] virtual int port() const { return 1; }
    virtual void setPort(int port) { (void)port; }
    [[nodiscard]] virtual InstrumentType type() const { return InstrumentType::VelaDuzirIriz; }
    /// High Speed Comms.
    [[nodiscard]] virtual bool highSpeed() const { return false; }
    /// Instrument on-time in seconds (30..120).
    [[nodiscard]] virtual int onTimePosition() const { return 0; }
    /// The Preferences' 60° standard label (translated text).
    virtual void setStandard60Label(const QString& text) { (void)text; }
    virtual SetupReadResult readInstrumentSetup() { return {}; }
    /// Set-up and Read Set-up of the preferences.
    virtual void setSetupButtonsEnabled(bool on) { (void)on; }
    /// The set-up window's read flag.
    virtual void clearSetupReadFlag() {}
    /// Whether the set-up window's single-angle 45/0 selection is checked; nothing when there is
    /// no set-up window, and the session goes by the identity it read.
    [[nodiscard]] virtual std::optional<bool> single45_0Selected() const { return std::nullopt; }

    // --- Windows that show what an upload saved ---------------------------------------------
    virtual void clearAllSlots() {}
    /// ShowResults(program directory, record, opacity, slot, angle text, 0).
    virtual void showResults(const results::ResultsRecord& record, const results::OpacityRecord& opacity,
                             int slot, const QString& angleText)
    {
        (void)record;
        (void)opacity;
        (void)slot;
        (void)angleText;
    }
    virtual void setChartStatus(const QString& text) { (void)text; }
    /// The analysis sheet: add the saved gloss file as a batch row (both ShowAnalysisSheet
    /// calls with the new-sheet rule).
    virtual void addGlossBatch(const QString& path) { (void)path; }
    virtual void countPassRows() {}
    /// The opacity sheet: add a saved batch and mark the sheet changed.
    virtual void addOpacityBatch(const QString& path) { (void)path; }
    virtual void writeBackTags() {}

    // --- The operator (texts come translated) ---------------------------------------------
    virtual void showMessage(const QString& text, const QString& caption)
    {
        (void)text;
        (void)caption;
    }
    /// A Yes/No question; true for Yes.
    [[nodiscard]] virtual bool confirm(const QString& question, const QString& caption)
    {
        (void)question;
        (void)caption;
        return false;
    }
    /// An input box; the default text when the operator cancels.
    [[nodiscard]] virtual QString askText(const QString& caption, const QString& prompt,
                                          const QString& defaultText)
    {
        (void)caption;
        (void)prompt;
        return defaultText;
    }
};

} // namespace vela::connect
