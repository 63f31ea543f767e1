#pragma once
// `InstrumentTester`: the production tester window. It shows the tester's files and the state
// of each test; the procedures run in TesterSession on the set-up window's primitives, so the
// set-up window shows every step while it stays hidden.
#include "service/TVelaLiteSetup.h"
#include "tester/TesterFiles.h"
#include "tester/TesterOperator.h"
#include "tester/TesterSession.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vela::tester {

inline constexpr const char* kTesterSettingsFile = "Instrument Tester.ini";
inline constexpr const char* kTesterSection = "Panel Tester";

/// @brief The production tester window (`TInstrumentTester`).
class TInstrumentTester : public QMainWindow, public TesterOperator {
    Q_OBJECT
public:
    explicit TInstrumentTester(service::TVelaLiteSetup& setup, QWidget* parent = nullptr);
    ~TInstrumentTester() override;

    /// The main window's "Tester" item: stores the program folder, shows the window and loads
    /// the standard list.
    void ShowTester(const QString& programFolder);
    /// How "&Connect" connects (the Connect window's ConnectInstrument); true when connected.
    void setConnector(std::function<bool()> fn) { m_connector = std::move(fn); }
    /// What closing the window does after it stored its position (the program ends).
    void setOnClose(std::function<void()> fn) { m_onClose = std::move(fn); }

    // --- Operations ----------------------------------------------------------------------
    bool LoadStandardList();
    bool LoadTypeList();
    void btFastConnectClick();
    void SetInstrumentTypeClick();
    void SetTesterFolderPathClick();
    void PotSetupClick();
    void MultiReadClick();
    void ContinuousReadClick();
    void MirrorCorrectionClick();
    void LinearityClick();
    void CleanInstrumentClick();
    void TestAllClick();
    void CancelTestClick();
    void SwitchOffClick();
    void SetCalDateClick();
    void Timer1Timer();

    [[nodiscard]] TesterSession& session() { return *m_session; }
    [[nodiscard]] const QString& testDataPath() const { return m_session->dataPath(); }
    void setTestDataPath(const QString& path);

    // --- Controls (the system's names) -------------------------------------------------------
    QPushButton *btFastConnect = nullptr, *btSetInstrumentType = nullptr, *btPotSetup = nullptr,
                *btMultiRead = nullptr, *btContinuousRead = nullptr, *btMirrorCorrection = nullptr,
                *btLinearity = nullptr, *btCleanInstrument = nullptr, *btSwitchOff = nullptr,
                *btTestAll = nullptr, *btCancelTest = nullptr, *btSetCalDate = nullptr,
                *btSetTesterFolderPath = nullptr;
    QLineEdit *SerialNumber = nullptr, *InstrumentStatus = nullptr, *StandardSerialNumber = nullptr,
              *CalibrationDate = nullptr, *FinalTarget20 = nullptr, *FinalTarget60 = nullptr,
              *FinalTarget85 = nullptr;
    QComboBox *cbInstrumentType = nullptr, *cbCalibrationStandard = nullptr;
    QCheckBox* cbRecal = nullptr;
    QGroupBox *gbInstrumentTests = nullptr, *gbFinalSetup = nullptr;
    std::array<QLabel*, kTestCount> passFail{};       ///< lbPotSetupPassFail ... lbLinearityPassFail
    std::array<QProgressBar*, kTestCount> progress{}; ///< pbPotSetup ... pbLinearity
    QLabel* lbTestDataPath = nullptr;
    QTimer Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;

    // TesterOperator: prompts through the translation service.
    int Ask(const TesterPrompt& prompt) override;
    QString Input(const QString& caption, const QString& prompt, const QString& def, bool* accepted) override;
    void StatusChanged(TestId test, const QString& text) override;

private:
    void buildControls();
    void connectHandlers();
    void showTests(bool on);
    void showConfig();
    void runTest(bool (TesterSession::*test)());
    void setTestButtonsEnabled(bool on);
    void storePosition();
    bool fillList(QComboBox* box, const NameList& list);

    service::TVelaLiteSetup& m_setup;
    std::unique_ptr<TesterSession> m_session;
    QString m_programFolder;
    std::function<bool()> m_connector;
    std::function<void()> m_onClose;
    bool m_positionStored = false;
    bool m_switchedOff = false;   ///< Test All ended with the instrument switched off
};

} // namespace vela::tester

/// The program's tester window.
extern vela::tester::TInstrumentTester* InstrumentTester;
