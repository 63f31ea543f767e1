#pragma once
// Starting other programs without waiting: the help viewer, the web browser.
#include <QString>
#include <QStringList>
#include <functional>

namespace vela::platform {

/// @brief Opens a document or address with the platform's viewer; false when nothing could
/// be started. Tests replace the opener to see what would have been opened.
bool openExternal(const QString& pathOrUrl);
void setExternalOpener(std::function<bool(const QString&)> opener);

/// @brief Starts a program with arguments, detached; false when it cannot be started. Tests
/// replace the starter to see what would have been started.
bool startProgram(const QString& program, const QStringList& arguments);
void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter);

/// @brief How a help file was shown.
enum class HelpShown { Viewer, Browser, Failed };

/// The help viewer to use: VELA_HELP_VIEWER when set ("none" for no viewer), else the first
/// compiled-help viewer found on the path; empty when there is none.
[[nodiscard]] QString helpViewer();

/// The HTML pages of a compiled help file: "sys/Vela-Soft Help.chm" has its pages in
/// "sys/help/Vela-Soft Help/index.html".
[[nodiscard]] QString helpPages(const QString& compiledFile);

/// Shows a compiled help file: in the help viewer when one is installed and the file exists,
/// else its HTML pages in the desktop's browser. A ".hlp" name means the compiled file of the
/// same name (this platform has no engine for the old format).
HelpShown openHelp(const QString& compiledFile);

} // namespace vela::platform
