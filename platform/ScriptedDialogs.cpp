/*
 * Answers every Dialogs call from a test script instead of showing a window, and routes each call
 * through take(). take() records the prompt, notes whether a cursor is forced, and hands back the
 * first scripted answer of the same kind whose filter matches. An answer that does not repeat is
 * used up. Each public method turns a missing or declined answer into its own cancel result, so a
 * prompt nobody scripted never blocks a test.
 */
#include "ScriptedDialogs.h"

#include "WaitCursor.h"

namespace vela::platform {

// Scans the script in order, so the earliest matching answer wins. The returned pointer is to
// m_last and stays valid only until the next prompt.
const DialogAnswer* ScriptedDialogs::take(const DialogRecord& asked)
{
    DialogRecord record = asked;
    // Recorded so tests can check whether a prompt appeared under an hourglass.
    record.busyCursor = cursorForced();
    m_shown.append(record);
    for (qsizetype i = 0; i < m_script.size(); ++i) {
        const DialogAnswer& a = m_script[i];
        if (a.kind != record.kind)
            continue;
        // An empty match accepts any prompt of the kind. Otherwise the text or the caption must
        // contain it; for example, match "Save" fits the caption "Save changes?".
        if (!a.match.isEmpty() && !record.text.contains(a.match) &&
            !record.caption.contains(a.match))
            continue;
        // Copied before removeAt, because a refers into m_script and would dangle after the
        // removal.
        m_last = a;
        if (!a.repeat)
            m_script.removeAt(i);
        return &m_last;
    }
    // An unmatched prompt is kept here as well as in m_shown. The caller gets null, which each
    // method below treats as Cancel.
    m_unexpected.append(record);
    return nullptr;
}

// Repeating answers are left out: they never leave the script, so they can never count as unused.
QList<DialogAnswer> ScriptedDialogs::unused() const
{
    QList<DialogAnswer> out;
    for (const auto& a : m_script)
        if (!a.repeat)
            out << a;
    return out;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const auto& r : m_shown)
        if (r.kind == DialogKind::Message)
            out << r.text;
    return out;
}

void ScriptedDialogs::clear()
{
    m_script.clear();
    m_shown.clear();
    m_unexpected.clear();
}

int ScriptedDialogs::messageBox(const QString& text, const QString& caption, int flags)
{
    const DialogAnswer* a = take({DialogKind::Message, text, caption, flags, {}, {}});
    if (a)
        return a->button;
    // With no scripted answer, the low four bits choose the button set: a yes/no box gets IDNO, an
    // OK box gets IDOK, and any other set gets IDCANCEL.
    const int buttons = flags & 0xF;
    return buttons == MB_YESNO ? IDNO : (buttons == MB_OK ? IDOK : IDCANCEL);
}

QString ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                  const QString& def, bool* accepted)
{
    // The default text is recorded in the fileName field. An unanswered or declined prompt returns
    // it unchanged and reports false through accepted.
    const DialogAnswer* a = take({DialogKind::Input, prompt, caption, 0, {}, def});
    const bool ok = a && a->accept;
    if (accepted)
        *accepted = ok;
    return ok ? a->text : def;
}

QStringList ScriptedDialogs::openFiles(const FileDialogRequest& r)
{
    const DialogAnswer* a =
        take({DialogKind::OpenFile, r.caption, r.caption, 0, r.directory, r.fileName, r.defaultSuffix});
    if (!a || !a->accept)
        return {};
    // One path per line with empty lines dropped, so "a\n\nb" gives two paths and an accepted
    // empty text gives no files.
    return a->text.split(u'\n', Qt::SkipEmptyParts);
}

QString ScriptedDialogs::saveFile(const FileDialogRequest& r)
{
    const DialogAnswer* a =
        take({DialogKind::SaveFile, r.caption, r.caption, 0, r.directory, r.fileName, r.defaultSuffix});
    return a && a->accept ? a->text : QString();
}

QString ScriptedDialogs::chooseDirectory(const QString& caption, const QString& directory)
{
    const DialogAnswer* a = take({DialogKind::Directory, caption, caption, 0, directory, {}});
    return a && a->accept ? a->text : QString();
}

bool ScriptedDialogs::chooseColor(const QString& caption, QColor* colour)
{
    const DialogAnswer* a = take({DialogKind::Colour, caption, caption, 0, {}, {}});
    if (!a || !a->accept)
        return false;
    if (colour)
        *colour = a->colour;
    return true;
}

bool ScriptedDialogs::printDialog(QPrinter*)
{
    const DialogAnswer* a = take({DialogKind::Print, {}, {}, 0, {}, {}});
    return a && a->accept;
}

bool ScriptedDialogs::printerSetup(QPrinter*)
{
    const DialogAnswer* a = take({DialogKind::PrinterSetup, {}, {}, 0, {}, {}});
    return a && a->accept;
}

} // namespace vela::platform
