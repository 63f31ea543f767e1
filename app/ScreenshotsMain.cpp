// vela-shots: pictures of the program's windows for the help and for reviews. Builds every
// window as the program does in a scratch program directory, in the language asked for,
// connects the Connect window to an in-process virtual instrument, uploads the 60 degree slot
// (which opens the results chart and the analysis sheet) and saves each window as a PNG.
//   vela-shots --out DIR [--language French] [--run-sys DIR]
#include "ProgramWindows.h"
#include "TAboutBox.h"
#include "TMainMenuDlg.h"
#include "charts/TfrmResultsChart.h"
#include "connect/ConnectSession.h"
#include "connect/TConnect.h"
#include "service/TPreferences.h"
#include "sheets/TfrmPFSheet.h"
#include "sim/VelaSim.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

// Returns the argument that follows name. If name is absent, or is the last argument with nothing
// after it, def is returned; for example, {"--out"} gives def.
QString option(const QStringList& args, const QString& name, const QString& def)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : def;
}

// Copies the *.vts, *.VTS and *.txt files from the run directory, then from the source directory,
// into dir/sys. QFile::copy does not overwrite, so a run-directory file wins over a source file of
// the same name. Failed copies are ignored; only a failure to create the folder returns false.
bool prepare(const QString& runSys, const QString& sourceSys, const QString& dir)
{
    const QString sys = dir + QStringLiteral("/sys");
    if (!QDir().mkpath(sys))
        return false;
    for (const QString& from : {runSys, sourceSys})
        for (const QString& f : QDir(from).entryList({QStringLiteral("*.vts"), QStringLiteral("*.VTS"), QStringLiteral("*.txt")},
                                                      QDir::Files))
            QFile::copy(from + u'/' + f, sys + u'/' + f);
    return true;
}

// Shows and raises the window, then processes events five times so layout and painting can settle
// before the widget is grabbed. Reports each file written, or not written, on standard output.
bool save(QWidget* w, const QString& path)
{
    w->show();
    w->raise();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so no display is needed, but keeps any platform the
    // caller has already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString out = option(args, QStringLiteral("--out"), {});
    const QString language = option(args, QStringLiteral("--language"), QStringLiteral("UK_English"));
    const QString runSys = option(args, QStringLiteral("--run-sys"), QStringLiteral(VELA_RUN_DIR "/sys"));
    // Exits with 2 when --out is missing or its folder cannot be created.
    if (out.isEmpty() || !QDir().mkpath(out)) {
        std::fputs("usage: vela-shots --out DIR [--language NAME] [--run-sys DIR]\n", stderr);
        return 2;
    }
    // The scratch folder is removed when main returns. The settings directory points inside it, so
    // this run's settings stay in scratch.
    QTemporaryDir scratch;
    const QString dir = scratch.path();
    qputenv("VELA_SETTINGS_DIR", QFile::encodeName(dir + QStringLiteral("/settings")));
    if (!prepare(runSys, QStringLiteral(VELA_SOURCE_DIR "/sys"), dir))
        return 1;
    // Relative paths used by the windows resolve inside the scratch program directory.
    QDir::setCurrent(dir);
    vela::app::initArtResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon.svg")));

    vela::sim::VelaSim sim;
    vela::sim::SimOptions options;
    options.linkPath = dir + QStringLiteral("/COM1");
    options.lineTiming = false;
    QString error;
    if (!sim.start(options, &error)) {
        std::fprintf(stderr, "vela-shots: no virtual instrument: %s\n", qPrintable(error));
        return 1;
    }
    auto& translator = vela::translation::translator();
    translator.setProgramDirectory(dir);
    translator.setMissingLogPath(dir + QStringLiteral("/missing.INI"));
    // The translation window has to exist before CreateProgramWindows, which loads the language
    // through it.
    frmTranslation = new vela::translation::TfrmTranslation(translator);
    vela::app::CreateProgramWindows(dir, language);
    MainMenuDlg->show();
    // Called directly so the captions are translated before the first picture, instead of waiting
    // for the five-second timer.
    MainMenuDlg->Timer1Timer();
    // UK_English pictures carry no suffix; any other language adds "-" and its name, as in
    // main-French.png.
    const QString suffix = language == QStringLiteral("UK_English") ? QString() : u'-' + language;
    bool ok = save(MainMenuDlg, out + QStringLiteral("/main") + suffix + QStringLiteral(".png"));
    Preferences->ShowPreferences();
    ok = save(Preferences, out + QStringLiteral("/preferences") + suffix + QStringLiteral(".png")) && ok;
    Preferences->hide();

    // Clicking the main window's Connect button runs Command::Connect, which opens the Connect
    // window.
    MainMenuDlg->findChild<QToolButton*>(QStringLiteral("btConnect"))->click();
    vela::connect::ConnectSession& session = Connect->session();
    session.setDevicePath(sim.devicePath());
    session.setSaveStem(QStringLiteral("Upload"));
    Connect->btConnect->click();
    ok = save(Connect, out + QStringLiteral("/connect") + suffix + QStringLiteral(".png")) && ok;
    // The chart and sheet are saved only when this upload has made them visible, so a failed
    // upload produces fewer files instead of blank pictures.
    Connect->btDegree[1]->click();
    if (frmResultsChart->isVisible())
        ok = save(frmResultsChart, out + QStringLiteral("/chart") + suffix + QStringLiteral(".png")) && ok;
    if (frmPFSheet->isVisible())
        ok = save(frmPFSheet, out + QStringLiteral("/sheet") + suffix + QStringLiteral(".png")) && ok;
    vela::app::DestroyProgramWindows();
    sim.stop();
    // A failed save of any window makes the exit status 1.
    return ok ? 0 : 1;
}
