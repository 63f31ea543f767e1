/*
 * Adds an icon action to a tool bar and names both the action and, when the bar made one, its
 * button widget, so either can be found by name.
 */
#include "platform/ToolButtons.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace vela::platform {

QAction* addToolButton(QToolBar* bar, const QString& name, const QString& hint, const QIcon& icon)
{
    QAction* a = bar->addAction(icon, hint);
    a->setObjectName(name + QStringLiteral("Action"));
    a->setToolTip(hint);
    if (QWidget* w = bar->widgetForAction(a)) {
        w->setObjectName(name);
        w->setAccessibleName(hint);
    }
    return a;
}

} // namespace vela::platform
