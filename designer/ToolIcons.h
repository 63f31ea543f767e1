#pragma once
// Icons of the designer's commands, drawn in code so they scale and need no image files.
#include <QIcon>
#include <QString>

namespace vela::designer {

/// The icon of a command id (an empty icon for commands without a tool button).
[[nodiscard]] QIcon toolIcon(const QString& id);
/// The program's icon: a small workbook.
[[nodiscard]] QIcon programIcon();

} // namespace vela::designer
