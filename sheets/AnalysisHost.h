#pragma once
// What the analysis core needs of the rest of the program: loading and saving the results
// files its batch rows name. The default reads and writes the files directly and keeps the
// reason of each failure; the window's host goes through the results-file service instead, so
// the operator sees that service's messages.
#include "results/ResultsFileImage.h"

#include <QString>
#include <QStringList>

namespace vela::sheets {

/// @brief The program around the analysis core.
class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;

    /// Reads a results file of either kind; path in/out (a converted legacy file gives its
    /// "_CN" path). On success gloss or opacity holds the file, as its kind word says.
    virtual bool loadResults(QString& path, results::ResultsFileImage& gloss,
                             results::OpacityFileImage& opacity);
    /// Saves an image to path as every save does (base name and write date stamped).
    virtual bool saveGloss(const QString& path, results::ResultsFileImage& image);
    virtual bool saveOpacity(const QString& path, results::OpacityFileImage& image);

    /// A results file the core could not use, and why (a short English text, the key of its
    /// translation). The default keeps "path: reason" in problems().
    virtual void fileProblem(const QString& path, const QString& reason)
    {
        m_problems << (reason.contains(path) ? reason : path + QStringLiteral(": ") + reason);
    }
    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    void clearProblems() { m_problems.clear(); }

private:
    QStringList m_problems;
};

} // namespace vela::sheets
