#pragma once
// Picture buttons of a window's tool bar, named the way tests, automation and screen readers
// find them.
#include <QString>

class QAction;
class QIcon;
class QToolBar;

namespace vela::platform {

/// Adds a picture button: its hint is its tool tip and its accessible name; the button widget
/// carries name as its object name, the action name + "Action".
QAction* addToolButton(QToolBar* bar, const QString& name, const QString& hint, const QIcon& icon);

} // namespace vela::platform
