#pragma once
// The connect host of a session without windows (velactl, tests): fixed choices, and the
// set-up read done by the set-up core on the session's link.
#include "connect/ConnectHost.h"

namespace vela::link {
class InstrumentLink;
}

namespace vela::connect {

/// @brief The choices a standalone session starts with.
struct StandaloneChoices {
    int port = 1;
    InstrumentType type = InstrumentType::VelaDuzirIriz;
    int onTime = 60;
};

/// @brief Preferences held in fixed choices; the set-up read runs the "LB" guard and the
/// set-up core's read, whose messages go to showMessage. Nothing is shown unless a subclass
/// shows it.
class StandaloneHost : public ConnectHost {
public:
    StandaloneHost(link::InstrumentLink& link, const StandaloneChoices& choices = {})
        : m_link(link), m_choices(choices) {}

    [[nodiscard]] int port() const override { return m_choices.port; }
    void setPort(int port) override { m_choices.port = port; }
    [[nodiscard]] InstrumentType type() const override { return m_choices.type; }
    [[nodiscard]] int onTimePosition() const override { return m_choices.onTime; }
    void setStandard60Label(const QString& text) override { m_standard60Label = text; }
    SetupReadResult readInstrumentSetup() override;
    void clearSetupReadFlag() override { m_single45_0 = false; }
    [[nodiscard]] std::optional<bool> single45_0Selected() const override { return m_single45_0; }

    [[nodiscard]] StandaloneChoices& choices() { return m_choices; }
    [[nodiscard]] const QString& standard60Label() const { return m_standard60Label; }

private:
    link::InstrumentLink& m_link;
    StandaloneChoices m_choices;
    bool m_single45_0 = false;
    QString m_standard60Label;
};

} // namespace vela::connect
