#include "WaitCursor.h"

#include <QGuiApplication>

namespace vela::platform {
namespace {

// Command-line tools run without a GUI application, where there is no cursor to force.
bool guiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

WaitCursor::WaitCursor() : m_set(guiApplication())
{
    if (m_set)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}

bool cursorForced()
{
    return guiApplication() && QGuiApplication::overrideCursor() != nullptr;
}

} // namespace vela::platform
