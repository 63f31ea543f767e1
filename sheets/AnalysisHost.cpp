/*
 * The default host reads and writes results files directly. `loadResults` forces the results
 * extension onto the path, reads the file into the gloss or opacity image, and on failure records
 * the path with the described reason through `fileProblem`. The two saves write an image and
 * report one fixed reason when the write fails.
 */
#include "sheets/AnalysisHost.h"

#include "results/ResultsFileReader.h"
#include "results/ResultsFileWriter.h"
#include "results/ResultsPaths.h"

namespace vela::sheets {

bool AnalysisHost::loadResults(QString& path, results::ResultsFileImage& gloss,
                               results::OpacityFileImage& opacity)
{
    const QString resPath = results::withResExtension(path);
    const results::ReadOutcome outcome = results::readResultsFile(resPath, gloss, opacity);
    if (!outcome.ok()) {
        fileProblem(resPath, results::describeReadFailure(outcome));
        return false;
    }
    // The path is replaced only on success, by the path the reader reports; after a failure the
    // caller keeps its own path, while the problem names the extension-fixed one.
    path = outcome.path;
    return true;
}

bool AnalysisHost::saveGloss(const QString& path, results::ResultsFileImage& image)
{
    if (results::writeResultsImage(path, image))
        return true;
    // The reason does not contain the path, so the default `fileProblem` keeps it as "path:
    // reason".
    fileProblem(path, QStringLiteral("The results file cannot be written."));
    return false;
}

bool AnalysisHost::saveOpacity(const QString& path, results::OpacityFileImage& image)
{
    if (results::writeResultsImage(path, image))
        return true;
    fileProblem(path, QStringLiteral("The results file cannot be written."));
    return false;
}

} // namespace vela::sheets
