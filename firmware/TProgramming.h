#pragma once
// `Programming`: the window in which service staff program an instrument's firmware from an
// ".H16" image through its boot loader, erase it, read its checksum and start it. The work
// is done by FirmwareLoader; the window binds its buttons, shows status and progress and
// keeps the last image for "Program &Again" across runs.
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareLoader.h"

#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vela::firmware {

/// @brief The programming window (`TProgramming`), created once at start-up and hidden until
/// the set-up window shows it.
class TProgramming : public QWidget, private LoaderHost {
    Q_OBJECT
public:
    /// link: nullptr uses the program's instrument link.
    explicit TProgramming(QWidget* parent = nullptr, link::InstrumentLink* link = nullptr);
    ~TProgramming() override;

    /// Shows the window (not minimised) with the folder the file dialog starts in.
    void ShowProgramming(const QString& startFolder);

    void EraseClick();
    void BChecksumClick();
    void ProgramClick();
    void ProgramAgainClick();
    void ExecuteClick();
    /// Writes the settings (also done when the window is destroyed).
    void FormDestroy();

    [[nodiscard]] FirmwareLoader& loader() { return m_loader; }
    [[nodiscard]] const QString& startFolder() const { return m_startFolder; }
    /// The last image loaded: its folder ("Old Path") and name ("Hex Filename").
    [[nodiscard]] const QString& imageFolder() const { return m_imageFolder; }
    [[nodiscard]] const QString& imageName() const { return m_imageName; }

    QPushButton *Erase = nullptr, *BChecksum = nullptr, *Execute = nullptr, *Program = nullptr,
                *ProgramAgain = nullptr;
    QLineEdit *Status = nullptr, *ChecksumNo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    void buildControls();
    void readSettings();
    void setStatus(const QString& english);
    void setButtonsEnabled(bool enabled);
    bool loadImage(const QString& name);
    void programImage(const QString& name);
    void runProgramming();
    void ShowStatus(const QString& text) override;
    void ShowProgress(qint64 done, qint64 total) override;

    FirmwareLoader m_loader;
    QString m_startFolder;
    QString m_imageFolder;
    QString m_imageName;
    FirmwareImage m_image;
    bool m_settingsSaved = false;
};

} // namespace vela::firmware

/// The program's programming window (created by the start-up code).
extern vela::firmware::TProgramming* Programming;
