#pragma once
// The hourglass over the whole application while the program works.
#include <QCursor>
#include <vector>

namespace vela::platform {

/// @brief Shows the hourglass cursor for its lifetime, over the whole application.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

/// True while a cursor is forced on the whole application (an hourglass of work in progress).
[[nodiscard]] bool cursorForced();

} // namespace vela::platform
