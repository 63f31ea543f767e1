#pragma once
// The analysis window's host of the core: results files are loaded and saved through the
// program's results-file service, which shows the operator its own messages and keeps the
// images and the current path the results chart titles its series with.
#include "sheets/AnalysisHost.h"

#include <functional>

namespace vela::sheets {

/// @brief Loads and saves through frmResultsIO (commands 0, 3 and 7).
class WindowResultsHost : public AnalysisHost {
public:
    /// programDirectory gives the root the service's folder is built from.
    explicit WindowResultsHost(std::function<QString()> programDirectory)
        : m_programDirectory(std::move(programDirectory)) {}

    bool loadResults(QString& path, results::ResultsFileImage& gloss,
                     results::OpacityFileImage& opacity) override;
    bool saveGloss(const QString& path, results::ResultsFileImage& image) override;
    bool saveOpacity(const QString& path, results::OpacityFileImage& image) override;
    /// A problem the service did not show already: told to the operator.
    void fileProblem(const QString& path, const QString& reason) override;

private:
    std::function<QString()> m_programDirectory;
};

} // namespace vela::sheets
