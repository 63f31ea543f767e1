#pragma once
// An installed VelaSoft keeps its shipped data read-only (share/velasoft/sys) and works in a
// program directory of the user's own: the data folder's VelaSoft, filled from the shipped
// files on the first start and topped up with files a later version adds, never overwriting
// what is there (the language choice, edited templates, results).
#include <QString>

namespace vela::platform {

/// The shipped sys/ folder of an installed program (<executable>/../share/velasoft/sys), or
/// empty when the program runs from a build tree.
[[nodiscard]] QString installedSysFolder();

/// The user's program directory of an installed program: $XDG_DATA_HOME/VelaSoft (usually
/// ~/.local/share/VelaSoft).
[[nodiscard]] QString userProgramDirectory();

/// Copies every file and folder of shippedSys that programDir/sys lacks; files already there
/// stay as they are. Returns false when a copy fails (the folder cannot be written).
bool fillProgramDirectory(const QString& shippedSys, const QString& programDir);

/// The program directory to start in: the current directory when it holds a sys/ folder (or
/// the program is not installed); otherwise the user's program directory, filled and made
/// current. Call once before the program directory is first built.
QString chooseProgramDirectory();

} // namespace vela::platform
