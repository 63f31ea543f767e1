#pragma once
// The instrument primitives that the pot routines, the production tester and velactl drive:
// single commands, the remote keys, the gain range, the pots and what the set-up window shows.
// The set-up window implements them on its controls (so the operator sees every step);
// CoreSetupPrimitives implements them on InstrumentSetup alone, without a window.
#include "service/InstrumentSetup.h"
#include "service/SetupValues.h"

#include <QString>

namespace vela::service {

/// @brief What the pot routines and the tester ask of the set-up side.
class SetupPrimitives {
public:
    virtual ~SetupPrimitives() = default;
    /// One command transaction (no busy check, no message).
    virtual bool SendCommand(const char* mnemonic, qint32 value, quint32* reply = nullptr) = 0;
    /// Presses the Read key remotely (released again when releaseKey), then refreshes.
    virtual bool TakeReading(bool releaseKey) = 0;
    virtual void PressAngleKey() = 0;
    /// Toggles the gain range; GainTag() is then nonzero for divide by 10.
    virtual void GainChangeClick() = 0;
    [[nodiscard]] virtual int GainTag() const = 0;
    virtual void SetRefPot(int level) = 0;
    virtual void SetSignalPot(int level) = 0;
    /// The gloss text the last reading showed.
    [[nodiscard]] virtual QString GlossText() const = 0;

    // Configuration held on the set-up side (the window's controls).
    [[nodiscard]] virtual SetupValues Values() const = 0;
    virtual void ShowValues(const SetupValues& values) = 0;
    /// Writes the configuration; true when the set-up completed.
    virtual bool WriteSetup() = 0;
    /// Uploads the serial text held in the values.
    virtual bool WriteSerialNumber() = 0;
    virtual void ResetAll() = 0;
    virtual void SwitchOff() = 0;
};

/// @brief The primitives on the set-up core alone (velactl, tests): the values live here.
class CoreSetupPrimitives : public SetupPrimitives {
public:
    explicit CoreSetupPrimitives(InstrumentSetup& setup) : m_setup(setup) {}

    bool SendCommand(const char* mnemonic, qint32 value, quint32* reply = nullptr) override;
    bool TakeReading(bool releaseKey) override;
    void PressAngleKey() override;
    void GainChangeClick() override;
    [[nodiscard]] int GainTag() const override { return m_gainTag; }
    void SetRefPot(int level) override;
    void SetSignalPot(int level) override;
    [[nodiscard]] QString GlossText() const override { return m_gloss; }
    [[nodiscard]] SetupValues Values() const override { return m_values; }
    void ShowValues(const SetupValues& values) override { m_values = values; }
    bool WriteSetup() override;
    bool WriteSerialNumber() override;
    void ResetAll() override;
    void SwitchOff() override;

    [[nodiscard]] SetupValues& values() { return m_values; }
    /// The messages of the last failed operation (English).
    [[nodiscard]] const QList<SetupMessage>& lastMessages() const { return m_messages; }

private:
    void keep(const LiveReading& reading, const Outcome& outcome);

    InstrumentSetup& m_setup;
    SetupValues m_values;
    QString m_gloss;
    int m_gainTag = 0;
    QList<SetupMessage> m_messages;
};

} // namespace vela::service
