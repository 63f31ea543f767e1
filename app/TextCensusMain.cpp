// vela-texts: lists, for each translation file, the texts the program looks up that the file
// lacks and the entries that no text of the program uses. The program's texts are those the
// sources pass to the translation calls, plus every text looked up while all windows are built
// and shown offscreen (window captions are set in layout code and translated in a loop, so only
// a run finds them all). Exit status 1 when a file lacks a text, 2 for a usage error.
#include "ProgramWindows.h"
#include "TMainMenuDlg.h"
#include "platform/Ansi.h"
#include "translation/TextCensus.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

using vela::translation::LookupObserver;

/// @brief Records every text the program asks the translator for.
class Recorder : public LookupObserver {
public:
    void lookedUp(const QString& text, bool /*found*/) override
    {
        if (!text.isEmpty())
            texts.insert(text);
    }
    QSet<QString> texts;
};

QString option(const QStringList& args, const QString& name, const QString& def)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : def;
}

bool copyRunFiles(const QString& runSys, const QString& toSys)
{
    if (!QDir().mkpath(toSys))
        return false;
    const QStringList files = QDir(runSys).entryList({QStringLiteral("*.vts"), QStringLiteral("*.VTS")}, QDir::Files);
    for (const QString& f : files)
        QFile::copy(runSys + u'/' + f, toSys + u'/' + f);
    return QFile(toSys + QStringLiteral("/Census.txt")).open(QIODevice::WriteOnly);
}

/// Builds every window of the program in a scratch program directory with an empty language
/// file loaded (so every caption is looked up), shows each, and returns what was looked up.
QSet<QString> tourWindows(const QString& runSys)
{
    QTemporaryDir scratch;
    const QString dir = scratch.path();
    qputenv("VELA_SETTINGS_DIR", QFile::encodeName(dir + QStringLiteral("/settings")));
    if (!copyRunFiles(runSys, dir + QStringLiteral("/sys")))
        return {};
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir);
    auto& translator = vela::translation::translator();
    Recorder recorder;
    translator.setProgramDirectory(dir);
    translator.setMissingLogPath(dir + QStringLiteral("/missing.INI"));
    QString name = QStringLiteral("Census");
    translator.LoadTranslationFile(name);
    translator.setLookupObserver(&recorder);

    frmTranslation = new vela::translation::TfrmTranslation(translator);
    vela::app::CreateProgramWindows(dir, QStringLiteral("Census"));
    MainMenuDlg->show();
    MainMenuDlg->Timer1Timer();
    frmTranslation->ShowLanguageSelection(dir, false);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() && w->objectName() != QStringLiteral("IntroScreen"))
            w->show();
        QApplication::processEvents();
    }
    vela::app::DestroyProgramWindows();
    translator.setLookupObserver(nullptr);
    QDir::setCurrent(oldDir);
    return recorder.texts;
}

QString quoted(const QString& text)
{
    QString q = text;
    q.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + q + u'"';
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--help"))) {
        std::puts("usage: vela-texts [--sources DIR] [--sys DIR] [--run-sys DIR] [--static-only] [LANGUAGE...]\n"
                  "Lists per translation file the program's texts it lacks and the entries no text uses.");
        return 0;
    }
    const QString sources = option(args, QStringLiteral("--sources"), QStringLiteral(VELA_SOURCE_DIR));
    const QString sysDir = option(args, QStringLiteral("--sys"), sources + QStringLiteral("/sys"));
    const QString runSys = option(args, QStringLiteral("--run-sys"), QStringLiteral(VELA_RUN_DIR "/sys"));
    QStringList languages;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QStringLiteral("--")))
            i += args[i] == QStringLiteral("--static-only") ? 0 : 1;
        else
            languages << args[i];
    }
    if (languages.isEmpty())
        for (const QString& f : QDir(sysDir).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            if (f != QStringLiteral("CMakeLists.txt"))
                languages << QFileInfo(f).completeBaseName();
    if (languages.isEmpty() || !QDir(sources).exists()) {
        std::fputs("vela-texts: no sources or no language files\n", stderr);
        return 2;
    }
    const vela::translation::SourceTexts found = vela::translation::scanSourceTree(sources);
    QSet<QString> used = found.lookedUp;
    if (!args.contains(QStringLiteral("--static-only")))
        used.unite(tourWindows(runSys));

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    bool anyMissing = false;
    out << "The program looks up " << used.size() << " texts (" << found.lookedUp.size()
        << " found in the sources, the rest while its windows were built).\n"
        << "Unused entries are used by no text seen; texts composed at run time can show there.\n";
    for (const QString& lang : languages) {
        QFile f(sysDir + u'/' + lang + QStringLiteral(".txt"));
        if (!f.open(QIODevice::ReadOnly)) {
            out << lang << ".txt: cannot be read\n";
            anyMissing = true;
            continue;
        }
        const auto report = vela::translation::compareLanguage(vela::translation::parseLanguageFile(f.readAll()),
                                                               used, found.literals);
        out << lang << ".txt: " << report.missing.size() << " missing, " << report.unused.size() << " unused\n";
        for (const QString& t : report.missing)
            out << "  missing " << quoted(t) << "  " << found.where.value(t, QStringLiteral("(a window)")) << '\n';
        for (const QString& t : report.unused)
            out << "  unused  " << quoted(t) << '\n';
        anyMissing = anyMissing || !report.missing.isEmpty();
    }
    return anyMissing ? 1 : 0;
}
