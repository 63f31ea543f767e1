#pragma once
// The operator of the production tester, as the procedures see it: prompts to acknowledge
// (tiles to place, failures during Test All), the serial-number and date entries, and the
// labels and progress the window shows. The defaults answer like an operator who presses OK
// on everything, so a script runs the procedures unattended.
#include "platform/Dialogs.h"
#include "tester/TesterRecord.h"

#include <QString>
#include <array>
#include <limits>

namespace vela::tester {

/// @brief What a prompt asks the operator to do.
enum class PromptKind {
    Notice,          ///< read and acknowledge
    SetupTile,       ///< put the instrument on the standard's set-up tile (position 1)
    MirrorTile,      ///< put it on the mirror tile (position 0)
    LinearityTile,   ///< put it on the tile at `position`
    Calibrate,       ///< calibrate the instrument by hand, then acknowledge
    SwitchOff,       ///< OK switches the instrument off
};

/// @brief One prompt. text is English and may hold "%d", filled with position when shown.
struct TesterPrompt {
    QString text;
    QString caption = QStringLiteral("Tester");
    int flags = platform::MB_OK;
    PromptKind kind = PromptKind::Notice;
    int position = -1;
    /// Nominal gloss of the tile to place, per angle (20, second, 85); NaN where not used.
    std::array<double, 3> tiles{std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::quiet_NaN()};
    /// The text with "%d" filled.
    [[nodiscard]] QString filled(const QString& template_) const
    {
        QString t = template_;
        return position >= 0 ? t.replace(QStringLiteral("%d"), QString::number(position)) : t;
    }
};

/// @brief The operator: the window implements it with dialogs, velactl with a script.
class TesterOperator {
public:
    virtual ~TesterOperator() = default;
    /// Returns the button pressed (IDOK, IDCANCEL ...).
    virtual int Ask(const TesterPrompt& /*prompt*/) { return platform::IDOK; }
    /// An entry; *accepted false on Cancel.
    virtual QString Input(const QString& /*caption*/, const QString& /*prompt*/, const QString& def, bool* accepted)
    {
        *accepted = true;
        return def;
    }
    /// A test's label changed.
    virtual void StatusChanged(TestId /*test*/, const QString& /*text*/) {}
};

} // namespace vela::tester
