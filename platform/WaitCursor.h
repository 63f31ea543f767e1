#pragma once
// The hourglass over the whole application while the program works, and its lifting while
// the program waits for the operator.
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

/// @brief Lifts every cursor forced on the application for its lifetime and puts them back
/// after: the dialogs seam holds one while the operator is asked, so no prompt shows an
/// hourglass that an operation still waiting for the answer set.
class PromptCursor {
public:
    PromptCursor();
    ~PromptCursor();
    PromptCursor(const PromptCursor&) = delete;
    PromptCursor& operator=(const PromptCursor&) = delete;

private:
    std::vector<QCursor> m_lifted;  // top of the stack first
};

/// True while a cursor is forced on the whole application (an hourglass of work in progress).
[[nodiscard]] bool cursorForced();

} // namespace vela::platform
