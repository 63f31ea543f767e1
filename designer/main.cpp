// TBLX, the workbook designer: start-up, the command line, the main window.
#include "CMainFrame.h"
#include "DesignerLanguage.h"
#include "DesignerRules.h"
#include "ToolIcons.h"
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

using namespace vela::designer;

namespace {

int printAndQuit(const CommandLine& cl)
{
    // Only the first file is checked and printed. A problem found by fileProblem becomes the error
    // message and nothing is printed.
    const QString problem = fileProblem(cl.files.value(0));
    QString error = problem;
    if (problem.isEmpty()) {
        // Printing needs no window: a document and a control of its own print the file.
        if (CMainFrame::printFile(cl.files.front(), cl.printer, &error))
            return 0;
    }
    // Either the problem text or the error set by printFile is reported, and the exit code is 1.
    std::fprintf(stderr, "tblx: %s\n", qUtf8Printable(error));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vela"));
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    // The language is installed before the display name is translated, so the name appears in the
    // user's language.
    installLanguage(languageFolders(), QLocale::system().name());
    QApplication::setApplicationDisplayName(QApplication::translate("TBLX", "Lumo Tabulon"));
    QApplication::setWindowIcon(programIcon());

    const CommandLine cl = parseCommandLine(QApplication::arguments().mid(1));
    // Help exits with 0 and a command-line error exits with 2. The print actions end without
    // creating a window, and only Open goes on to the main window.
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::fputs(qUtf8Printable(usageText()), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "tblx: %s\n%s", qUtf8Printable(cl.error), qUtf8Printable(usageText()));
        return 2;
    case CommandLine::Action::Print:
    case CommandLine::Action::PrintTo:
        return printAndQuit(cl);
    case CommandLine::Action::Open:
        break;
    }

    // The dialog provider is set before the frame exists, and it is given the frame as the parent
    // window of its dialogs.
    vela::platform::setDialogs(std::make_unique<vela::platform::QtDialogs>());
    auto* frame = new CMainFrame;
    // The frame deletes itself when closed. The program deletes it directly only when no file
    // opens.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    vela::platform::dialogs().setParentWindow(frame);
    if (cl.files.isEmpty()) {
        frame->newDocument();
    } else {
        // A file that cannot be opened is said at once; if none opens, the program ends.
        int opened = 0;
        for (const QString& file : cl.files)
            opened += frame->openDocument(file) != nullptr;
        if (opened == 0) {
            delete frame;
            return 1;
        }
    }
    // Whether the window starts maximized is decided by startMaximized.
    if (frame->startMaximized())
        frame->showMaximized();
    else
        frame->show();
    return app.exec();
}
