/*
 * Adapts the analysis core's load and save requests to the shared results-file service. Each
 * method fetches that service, runs one of its commands on a working copy of the path, and copies
 * the service's images or trailers back only when the command succeeds. The service keeps its own
 * gloss and opacity images between calls, so a save of one kind passes the other kind's record
 * from the service's own image.
 */
#include "sheets/WindowResultsHost.h"

#include "platform/Dialogs.h"
#include "results/TfrmResultsIO.h"
#include "translation/Translator.h"

namespace vela::sheets {

using results::ResultsCommand::Load;
using results::ResultsCommand::Save;
using results::ResultsCommand::SaveOpacity;

bool WindowResultsHost::loadResults(QString& path, results::ResultsFileImage& gloss,
                                    results::OpacityFileImage& opacity)
{
    results::TfrmResultsIO& io = results::ensureResultsIO();
    // A copy, so a failed load leaves the caller's path unchanged; only success writes back the
    // path the service settled on.
    QString working = path;
    if (!io.ResultsIOCommand(m_programDirectory(), working, io.resultsImage().record,
                             io.opacityImage().record, QString(), Load))
        return false;
    path = working;
    gloss = io.resultsImage();
    opacity = io.opacityImage();
    return true;
}

bool WindowResultsHost::saveGloss(const QString& path, results::ResultsFileImage& image)
{
    results::TfrmResultsIO& io = results::ensureResultsIO();
    // The service writes its own image: the record is the caller's, the trailer the file's.
    io.resultsImage().trailer = image.trailer;
    QString working = path;
    if (!io.ResultsIOCommand(m_programDirectory(), working, image.record, io.opacityImage().record,
                             QString(), Save))
        return false;
    // The caller's image takes the trailer the service holds after writing.
    image.trailer = io.resultsImage().trailer;
    return true;
}

bool WindowResultsHost::saveOpacity(const QString& path, results::OpacityFileImage& image)
{
    results::TfrmResultsIO& io = results::ensureResultsIO();
    io.opacityImage().trailer = image.trailer;
    QString working = path;
    if (!io.ResultsIOCommand(m_programDirectory(), working, io.resultsImage().record, image.record,
                             QString(), SaveOpacity))
        return false;
    image.trailer = io.opacityImage().trailer;
    return true;
}

void WindowResultsHost::fileProblem(const QString& path, const QString& reason)
{
    AnalysisHost::fileProblem(path, reason);
    // After the base class has handled the problem, the operator sees the translated reason and
    // the path on the next line, under a translated caption with one OK button.
    platform::dialogs().messageBox(vela::TranslateText(reason) + QLatin1Char('\n') + path,
                                   vela::TranslateText(QStringLiteral("Analysis Sheet Error")),
                                   platform::MB_OK);
}

} // namespace vela::sheets
