/*
 * Pushes the wait cursor for a scope, or lifts every forced cursor for a scope, and does nothing
 * when no GUI application exists. WaitCursor keeps in m_set whether it pushed, so its destructor
 * pops only what it pushed.
 */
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

PromptCursor::PromptCursor()
{
    if (!guiApplication())
        return;
    // Pops the override stack until it is empty, saving each cursor top first. The destructor
    // replays them in reverse, which rebuilds the stack in its former order.
    while (const QCursor* forced = QGuiApplication::overrideCursor()) {
        m_lifted.push_back(*forced);
        QGuiApplication::restoreOverrideCursor();
    }
}

PromptCursor::~PromptCursor()
{
    for (auto it = m_lifted.rbegin(); it != m_lifted.rend(); ++it)
        QGuiApplication::setOverrideCursor(*it);
}

bool cursorForced()
{
    return guiApplication() && QGuiApplication::overrideCursor() != nullptr;
}

} // namespace vela::platform
