#pragma once
// The program's windows built in their start-up order in a temporary program directory (with
// the shipped sys/ files), bound as the entry point binds them, and vela-sim on a real
// pseudo-terminal as the instrument.
#include "../link/SimLinkFixture.h"
#include "app/ProgramWindows.h"
#include "app/TAboutBox.h"
#include "app/TMainMenuDlg.h"
#include "charts/TfrmResultsChart.h"
#include "connect/TConnect.h"
#include "firmware/TProgramming.h"
#include "link/TVelaLiteInterface.h"
#include "results/TfrmResultsIO.h"
#include "service/TPreferences.h"
#include "service/TVelaLiteSetup.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"
#include "workbook/widget/TTKVALS1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vela::test {

class ProgramFixture : public SimLinkFixture {
protected:
    void SetUp() override
    {
        SimLinkFixture::SetUp();
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("sys"))));
        QStringList files = QDir(sourceDir() + QStringLiteral("/sys")).entryList({QStringLiteral("*.txt")}, QDir::Files);
        files.removeAll(QStringLiteral("CMakeLists.txt"));
        files << QStringLiteral("System Constants.VTS");
        for (const QString& name : files) {
            ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/sys/") + name,
                                    tempPath(QStringLiteral("sys/") + name)));
        }
        for (const char* file : {"Default Analysis Sheet.vts", "Default Pac Analysis Sheet.vts"}) {
            const QString name = QString::fromLatin1(file);
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELA_RUN_DIR "/sys/") + name, tempPath(QStringLiteral("sys/") + name)));
        }
        ASSERT_TRUE(QDir::setCurrent(workDir()));
        link::setInstrumentLink(m_link.get());
        translation::Translator& t = translation::translator();
        t.setProgramDirectory(workDir());
        t.setMissingLogPath(tempPath(QStringLiteral("VelaSoft.INI")));
    }

    void TearDown() override
    {
        closeProgram();
        // Other tests of this program expect the shared translator empty and Qt in English.
        writeAll(tempPath(QStringLiteral("sys/Empty.txt")), "");
        translation::TfrmTranslation service(translation::translator());
        QString name = QStringLiteral("Empty");
        EXPECT_TRUE(service.LoadTranslationFile(name));
        link::setInstrumentLink(nullptr);
        QDir::setCurrent(m_oldDir);
        SimLinkFixture::TearDown();
    }

    /// Creates the windows as the entry point does. language: the language file to load
    /// instead of the one the constants workbook names.
    void startProgram(const QString& language = {})
    {
        frmTranslation = new translation::TfrmTranslation(translation::translator());
        app::CreateProgramWindows(workDir(), language);
        VelaLiteSetup->core().setSerialPauseMs(0);
        connect::ConnectSession& s = Connect->session();
        s.setDevicePath(m_sim->devicePath());
        s.setSaveStem(QStringLiteral("Upload"));
        s.timings().closeStatsTimeBase = s.timings().afterUploadTimeBase = kTimeBase;
    }

    void closeProgram()
    {
        if (MainMenuDlg)
            app::DestroyProgramWindows();  // the entry point's order, after its message loop
    }

    [[nodiscard]] static QToolButton* mainButton(const char* name)
    {
        return MainMenuDlg->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    [[nodiscard]] static QAction* mainItem(const char* name)
    {
        return MainMenuDlg->findChild<QAction*>(QString::fromLatin1(name));
    }

    /// Opens the Connect window from the main window and connects to vela-sim.
    void connectInstrument()
    {
        mainButton("btConnect")->click();
        ASSERT_TRUE(Connect->isVisible());
        Connect->btConnect->click();
        ASSERT_FALSE(Connect->expired()) << Connect->lbStatus->text().toStdString();
    }

private:
    QString m_oldDir;
};

} // namespace vela::test
