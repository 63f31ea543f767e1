// The dialogs seam asks the operator without the hourglass of the operation that waits for
// the answer, and puts every forced cursor back afterwards.
#include "TestSupport.h"
#include "platform/WaitCursor.h"

#include <QGuiApplication>

using namespace vela::platform;

namespace {

// The fixture supplies the dialogs() seam, whose scripted answers are queued with the expect calls
// and whose shown() list is checked at the end of the test.
class PromptCursorTest : public vela::test::DialogsFixture {};

TEST_F(PromptCursorTest, EveryPromptLiftsTheForcedCursorsAndPutsThemBackInOrder)
{
    // One prompt of each of the five dialog kinds; each return value is discarded because only the
    // cursor state during the call matters.
    const std::function<void()> prompts[] = {
        [] { (void)vela::platform::dialogs().messageBox(QStringLiteral("m"), QStringLiteral("c"), MB_OK); },
        [] { (void)vela::platform::dialogs().inputBox(QStringLiteral("c"), QStringLiteral("p"), {}, nullptr); },
        [] { (void)vela::platform::dialogs().openFiles({}); },
        [] { (void)vela::platform::dialogs().saveFile({}); },
        [] { (void)vela::platform::dialogs().chooseDirectory({}, {}); },
    };
    // Answers are queued in the same order as the prompts run below; the directory prompt has no
    // helper of its own, so it is queued through the general expect with IDOK.
    dialogs().expectMessage(QStringLiteral("m"));
    dialogs().expectInput(QStringLiteral("p"), {}, false);
    dialogs().expectOpen({}, {});
    dialogs().expectSave({}, {});
    dialogs().expect({DialogKind::Directory, {}, IDOK, {}, false, {}, false});
    // Pushed first, so two cursors are stacked once the hourglass is up; seeing this one on top
    // afterwards proves that prompts put back what they lifted rather than clearing the stack.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);  // someone else's, below the hourglass
    {
        const WaitCursor busy;
        for (const auto& prompt : prompts)
            prompt();
        ASSERT_TRUE(cursorForced());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_TRUE(cursorForced());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    // With the cross popped the stack is empty, so nothing is forced any more.
    EXPECT_FALSE(cursorForced());
    // Five records, one per prompt, and none of them was shown under the busy cursor.
    ASSERT_EQ(dialogs().shown().size(), 5);
    for (const DialogRecord& r : dialogs().shown())
        EXPECT_FALSE(r.busyCursor) << int(r.kind);
}

} // namespace
