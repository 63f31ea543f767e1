/*
 * Sends every dialog through an implementation that can be swapped at run time. dialogs() returns
 * one fixed forwarder that lifts the wait cursor with a PromptCursor for each prompt, then passes
 * the call to whatever current() holds. setDialogs replaces that holder. Until something is
 * installed, or after nullptr is passed, a quiet implementation answers every prompt without
 * showing anything.
 */
#include "Dialogs.h"

#include "WaitCursor.h"

namespace vela::platform {
namespace {

// Answers without asking: OK for information, No/Cancel for questions, Cancel for choices.
class QuietDialogs final : public Dialogs {
public:
    int messageBox(const QString&, const QString&, int flags) override
    {
        // Only the low four bits of flags are compared, so any bits above them do not change the
        // answer.
        const int buttons = flags & 0xF;
        return buttons == MB_OK ? IDOK : (buttons == MB_YESNO ? IDNO : IDCANCEL);
    }
    QString inputBox(const QString&, const QString&, const QString& def, bool* accepted) override
    {
        // The input is reported as not accepted, and the default comes back unchanged, so a caller
        // that ignores accepted still gets a usable value.
        if (accepted)
            *accepted = false;
        return def;
    }
    QStringList openFiles(const FileDialogRequest&) override { return {}; }
    QString saveFile(const FileDialogRequest&) override { return {}; }
    QString chooseDirectory(const QString&, const QString&) override { return {}; }
    bool chooseColor(const QString&, QColor*) override { return false; }
    bool printDialog(QPrinter*) override { return false; }
    bool printerSetup(QPrinter*) override { return false; }
};

std::unique_ptr<Dialogs>& current()
{
    // Built on first use and holding the quiet answerer, so a dialog asked for before setDialogs
    // runs still gets an answer.
    static std::unique_ptr<Dialogs> impl = std::make_unique<QuietDialogs>();
    return impl;
}

// What every caller reaches: the implementation in force, asked without the hourglass of an
// operation that waits for the answer. The operator is never made to choose under a busy
// cursor, whichever window asks and whichever implementation answers.
class PromptingDialogs final : public Dialogs {
public:
    int messageBox(const QString& text, const QString& caption, int flags) override
    {
        const PromptCursor lifted;
        return current()->messageBox(text, caption, flags);
    }
    QString inputBox(const QString& caption, const QString& prompt, const QString& def,
                     bool* accepted) override
    {
        const PromptCursor lifted;
        return current()->inputBox(caption, prompt, def, accepted);
    }
    QStringList openFiles(const FileDialogRequest& request) override
    {
        const PromptCursor lifted;
        return current()->openFiles(request);
    }
    QString saveFile(const FileDialogRequest& request) override
    {
        const PromptCursor lifted;
        return current()->saveFile(request);
    }
    QString chooseDirectory(const QString& caption, const QString& directory) override
    {
        const PromptCursor lifted;
        return current()->chooseDirectory(caption, directory);
    }
    bool chooseColor(const QString& caption, QColor* colour) override
    {
        const PromptCursor lifted;
        return current()->chooseColor(caption, colour);
    }
    bool printDialog(QPrinter* printer) override
    {
        const PromptCursor lifted;
        return current()->printDialog(printer);
    }
    bool printerSetup(QPrinter* printer) override
    {
        const PromptCursor lifted;
        return current()->printerSetup(printer);
    }
    // No cursor change here, since nothing is shown. The parent goes only to the implementation in
    // force, so an implementation installed later by setDialogs does not inherit it.
    void setParentWindow(QWidget* parent) override { current()->setParentWindow(parent); }
};

} // namespace

Dialogs& dialogs()
{
    // The forwarder lives for the whole program and looks up current() on every call, so a
    // reference already held by a caller follows each later setDialogs.
    static PromptingDialogs prompting;
    return prompting;
}

void setDialogs(std::unique_ptr<Dialogs> impl)
{
    // nullptr brings back the quiet answerer, so current() never holds null and the forwarder can
    // always call through it.
    current() = impl ? std::move(impl) : std::make_unique<QuietDialogs>();
}

QString openFile(const FileDialogRequest& request)
{
    // An empty list, from a cancel or from the quiet answerer, gives an empty string; when several
    // files are chosen, only the first is returned.
    const QStringList files = dialogs().openFiles(request);
    return files.isEmpty() ? QString() : files.first();
}

} // namespace vela::platform
