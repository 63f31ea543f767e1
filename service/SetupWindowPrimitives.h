#pragma once
// The set-up window as the pot routines and the tester see it: every primitive goes through the
// window's own operation, so its controls show each step, and the routine's prompts and voltages
// appear in the window.
#include "service/PotCalibration.h"
#include "service/SetupPrimitives.h"

namespace vela::service {

class TVelaLiteSetup;

/// @brief SetupPrimitives and CalibrationHost on the set-up window.
class SetupWindowPrimitives : public SetupPrimitives, public CalibrationHost {
public:
    explicit SetupWindowPrimitives(TVelaLiteSetup& window) : m_window(window) {}

    bool SendCommand(const char* mnemonic, qint32 value, quint32* reply = nullptr) override;
    bool TakeReading(bool releaseKey) override;
    void PressAngleKey() override;
    void GainChangeClick() override;
    [[nodiscard]] int GainTag() const override;
    void SetRefPot(int level) override;
    void SetSignalPot(int level) override;
    [[nodiscard]] QString GlossText() const override;
    [[nodiscard]] SetupValues Values() const override;
    void ShowValues(const SetupValues& values) override;
    bool WriteSetup() override;
    bool WriteSerialNumber() override;
    void ResetAll() override;
    void SwitchOff() override;

    void ShowVolts(bool reference, double volts) override;
    void Tell(const SetupMessage& message) override;
    void RunStateChanged(bool running) override;

private:
    TVelaLiteSetup& m_window;
};

} // namespace vela::service
