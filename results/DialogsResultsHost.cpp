/*
 * Implements the results-file service's host by forwarding each call: texts to
 * vela::TranslateText, errors to an OK-only message box, and file choices to the platform dialogs'
 * open and save calls.
 */
#include "results/DialogsResultsHost.h"

#include "translation/Translator.h"

namespace vela::results {

QString DialogsResultsHost::translate(const QString& english) const
{
    return vela::TranslateText(english);
}

void DialogsResultsHost::showError(const QString& text, const QString& caption)
{
    platform::dialogs().messageBox(text, caption, platform::MB_OK);
}

QStringList DialogsResultsHost::chooseFilesToOpen(const platform::FileDialogRequest& request)
{
    return platform::dialogs().openFiles(request);
}

QString DialogsResultsHost::chooseFileToSave(const platform::FileDialogRequest& request)
{
    return platform::dialogs().saveFile(request);
}

DialogsResultsHost& dialogsResultsHost()
{
    // This function-local static is built on the first call and shared by every caller afterwards.
    static DialogsResultsHost host;
    return host;
}

} // namespace vela::results
