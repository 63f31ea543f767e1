// VelaSoft entry point: builds every window once, in a fixed order, then runs the message loop.
#include "ProgramWindows.h"
#include "TIntroScreen.h"
#include "TMainMenuDlg.h"
#include "platform/Dialogs.h"
#include "platform/FirstStart.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QIcon>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // An installed program started from the desktop menu works in the user's own program
    // directory, made from the shipped data on the first start.
    vela::platform::chooseProgramDirectory();
    const QString programDir = vela::platform::programDirectory();
    try {
        vela::app::initArtResources();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon.svg")));
        vela::platform::setDialogs(std::make_unique<vela::platform::QtDialogs>());

        IntroScreen = new vela::app::TIntroScreen();
        IntroScreen->show();
        IntroScreen->repaint();
        QApplication::processEvents();

        auto& translator = vela::translation::translator();
        translator.setProgramDirectory(programDir);
        frmTranslation = new vela::translation::TfrmTranslation(translator);
        frmTranslation->show();
        frmTranslation->repaint();
        frmTranslation->hide();

        QApplication::setApplicationDisplayName(QStringLiteral("Vela-Soft"));
        QApplication::setApplicationName(QStringLiteral("Vela-Soft"));
        vela::app::setApplicationHelpFile(
            vela::platform::joinPath(programDir, QStringLiteral("\\sys\\Vela-Soft Help.chm")));

        vela::app::CreateProgramWindows(programDir);
        MainMenuDlg->show();
        vela::app::OpenStartupFiles(QApplication::arguments().mid(1));
        if (IntroScreen->isVisible())
            IntroScreen->raise();  // the splash stays above the main window until its time is up
        const int rc = QApplication::exec();
        // Windows write their settings while they are destroyed.
        vela::app::DestroyProgramWindows();
        delete IntroScreen;
        return rc;
    } catch (const std::exception& e) {
        vela::platform::dialogs().messageBox(QString::fromLocal8Bit(e.what()),
                                             QStringLiteral("Vela-Soft"), vela::platform::MB_OK);
        return 1;
    }
}
