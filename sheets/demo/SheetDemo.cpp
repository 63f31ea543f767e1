// sheet-demo: the analysis sheet with made-up results files, for a look at the window.
//   sheet-demo [--rows N] [--opacity] [--language German] [--tag] [--graph] [--dir PROGRAMDIR]
// Files are written to a temporary folder; the templates come from PROGRAMDIR/sys (default:
// the current directory, as the program has it).
#include "charts/TfrmResultsChart.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"
#include "results/ResultsFileWriter.h"
#include "results/DialogsResultsHost.h"
#include "results/TfrmResultsIO.h"
#include "sheets/TfrmPFSheet.h"
#include "translation/Translator.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <random>

using namespace vela;

namespace {

// Builds the gloss file of row n, timestamped n hours before now, with 12 + n mod 7 samples around
// a level that swings by 3 with sin(n). Rows with n mod 5 == 3 get a deviation of 9 instead of
// 0.8, so they stand out. For n = 3: 15 samples around 86 + 3·sin 3 ≈ 86.4, spread 9.
results::ResultsFileImage glossFile(int n, std::mt19937& rng)
{
    results::ResultsFileImage image = results::defaultResultsImage(QDateTime::currentDateTime().addSecs(-3600 * n));
    results::ResultsRecord& r = image.record;
    r.instrumentCode = 60;
    r.setAngle(QStringLiteral("60 \u00B0"));
    r.setInstrument(QStringLiteral("VL:G00000004711"));
    r.sampleCount = 12 + n % 7;
    std::normal_distribution<double> noise(0.0, n % 5 == 3 ? 9.0 : 0.8);
    const double level = 86.0 + 3.0 * std::sin(n);
    for (int i = 0; i < r.sampleCount; ++i)
        r.values[i] = float(level + noise(rng));
    image.trailer.show2 = 0;
    return image;
}

// Builds the opacity file of row n, timestamped 10 minutes per row before now, with six black and
// six white readings. The black level rises by one per row (about 85 for row 1, 86 for row 2)
// while white stays near 91.
results::OpacityFileImage opacityFile(int n, std::mt19937& rng)
{
    results::OpacityFileImage image = results::defaultOpacityImage(QDateTime::currentDateTime().addSecs(-600 * n));
    results::OpacityRecord& r = image.record;
    r.setAngle(QStringLiteral("45/0 \u00B0"));
    r.blackCount = 6;
    r.whiteCount = 6;
    std::normal_distribution<double> noise(0.0, 0.3);
    for (int i = 0; i < 6; ++i) {
        r.black[i] = float(84.0 + n + noise(rng));
        r.white[i] = float(91.0 + noise(rng));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Files to add."), QStringLiteral("n"), QStringLiteral("20")});
    parser.addOption({QStringLiteral("opacity"), QStringLiteral("An opacity sheet.")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("Translation file."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("tag"), QStringLiteral("Tag samples and re-analyse.")});
    parser.addOption({QStringLiteral("graph"), QStringLiteral("Show the multiple graph.")});
    parser.addOption({QStringLiteral("samples"), QStringLiteral("Show the samples sheet.")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Program directory."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("stats"), QStringLiteral("Show the stats sheet.")});
    parser.process(app);
    // Installed first so every later step that reports through platform::dialogs() has a dialog to
    // show.
    platform::setDialogs(std::make_unique<platform::QtDialogs>());
    // Without --dir, or with an empty one, the program's own directory is used; the same folder
    // serves the translator and the sheet.
    const QString dir = parser.value(QStringLiteral("dir")).isEmpty() ? platform::programDirectory()
                                                                      : parser.value(QStringLiteral("dir"));
    if (parser.isSet(QStringLiteral("language"))) {
        auto& tr = translation::translator();
        tr.setProgramDirectory(dir);
        QString name = parser.value(QStringLiteral("language"));
        tr.LoadTranslationFile(name);
    }
    CreateResultsChart();
    results::ensureResultsIO().setHost(&results::dialogsResultsHost());
    auto* sheet = new sheets::TfrmPFSheet();
    const bool pac = parser.isSet(QStringLiteral("opacity"));
    sheet->setProgramDirectory(dir);
    sheet->StartNewSheet(pac ? sheets::SheetKind::Opacity : sheets::SheetKind::Gloss);
    // The folder and its files are removed when main returns, after the event loop has ended.
    QTemporaryDir files;
    // A fixed seed makes every run show the same values.
    std::mt19937 rng(7);
    // The rows value is read on each pass; a value that is not a number gives 0 and so no rows.
    for (int n = 1; n <= parser.value(QStringLiteral("rows")).toInt(); ++n) {
        // Names are padded to four digits, Panel0001.res for row 1, so they sort in row order.
        const QString path = files.filePath(QStringLiteral("Panel%1.res").arg(n, 4, 10, QLatin1Char('0')));
        if (pac) {
            results::OpacityFileImage image = opacityFile(n, rng);
            (void)results::writeResultsImage(path, image);
            sheet->ShowOpacityAnalysisSheet(dir, image, 1, path);
        } else {
            results::ResultsFileImage image = glossFile(n, rng);
            (void)results::writeResultsImage(path, image);
            sheet->ShowAnalysisSheet(dir, image, 1, path);
            // Counted after each gloss row; the opacity branch does not call this.
            sheet->CountPassRows();
        }
    }
    if (parser.isSet(QStringLiteral("tag"))) {
        sheet->core().setTag(10, 10, true);
        sheet->core().setComment(10, 11, QStringLiteral("scratch on panel"));
    }
    // The made-up files carry no statistics of their own: let the sheet compute them.
    sheet->MarkChanged();
    sheet->ReAnalyse();
    if (parser.isSet(QStringLiteral("samples")))
        sheet->component()->set_Sheet(1);
    if (parser.isSet(QStringLiteral("stats")))
        sheet->component()->set_Sheet(3);
    if (parser.isSet(QStringLiteral("size"))) {
        // Split on 'x': 800x600 gives 800 and 600; a missing or non-numeric part gives 0.
        const QStringList wh = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
        sheet->setGeometry(10, 10, wh.value(0).toInt(), wh.value(1).toInt());
    }
    sheet->show();
    // The multiple graph opens after show(), and raise() then puts the sheet window in front.
    if (parser.isSet(QStringLiteral("graph")))
        sheet->MultipleGraphClick();
    sheet->raise();
    // Runs until the application quits, by default when its last window closes.
    return QApplication::exec();
}
