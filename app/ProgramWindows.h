#pragma once
// The program's windows as the entry point builds them: each created once, in the start-up
// order, and bound to the others; destroyed in a fixed order at the end, each writing its
// settings. The entry point and the whole-program tests share this, so they cannot drift apart.
#include <QString>
#include <QStringList>

namespace vela::app {

/// Creates every window after the translation window (which must exist), loads the system
/// constants workbook and the language it names (languageOverride instead, when given), and
/// binds the main window's commands and the windows to each other.
void CreateProgramWindows(const QString& programDir, const QString& languageOverride = {});

/// Opens the results files the program was started with (a file manager's "Open with", or the
/// command line): the first one that reads is shown in the results chart, as Graph shows the
/// file loaded last; one that does not read is reported as the results window reports it.
/// Arguments that are options (starting with '-') are skipped. Returns whether one was shown.
bool OpenStartupFiles(const QStringList& arguments);

/// Destroys the windows CreateProgramWindows made, and the translation window, in the entry
/// point's order; every window pointer is null afterwards.
void DestroyProgramWindows();

} // namespace vela::app
