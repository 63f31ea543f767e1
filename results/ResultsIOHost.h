#pragma once
// What the results-file service needs from the program around it: the operator's language,
// a way to tell of a failure, and the open and save dialogs. The service itself shows nothing,
// so velactl and the tests run it without windows.
#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

namespace vela::results {

/// @brief The results-file service's host. Every default keeps quiet: English texts, no
/// messages, and a dialog that is cancelled.
class ResultsIOHost {
public:
    virtual ~ResultsIOHost() = default;
    /// The operator's language for a text the service shows or asks with.
    [[nodiscard]] virtual QString translate(const QString& english) const { return english; }
    /// Tells the operator that a command failed (texts already translated).
    virtual void showError(const QString& text, const QString& caption)
    {
        (void)text;
        (void)caption;
    }
    /// Asks for the results files to open; none means cancelled.
    virtual QStringList chooseFilesToOpen(const platform::FileDialogRequest& request)
    {
        (void)request;
        return {};
    }
    /// Asks for the name to save under; empty means cancelled.
    virtual QString chooseFileToSave(const platform::FileDialogRequest& request)
    {
        (void)request;
        return {};
    }
};

} // namespace vela::results
