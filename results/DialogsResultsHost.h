#pragma once
// The program's host of the results-file service: texts through the translation service,
// messages and file dialogs through the platform's dialogs seam.
#include "results/ResultsIOHost.h"

namespace vela::results {

/// @brief Shows the service's messages and dialogs to the operator.
class DialogsResultsHost : public ResultsIOHost {
public:
    [[nodiscard]] QString translate(const QString& english) const override;
    void showError(const QString& text, const QString& caption) override;
    QStringList chooseFilesToOpen(const platform::FileDialogRequest& request) override;
    QString chooseFileToSave(const platform::FileDialogRequest& request) override;
};

/// The one host that the program and its windows' tests hand to the service.
[[nodiscard]] DialogsResultsHost& dialogsResultsHost();

} // namespace vela::results
