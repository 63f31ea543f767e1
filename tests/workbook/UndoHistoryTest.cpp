// Undo and redo of a workbook: every kind of edit comes back exactly, steps gather until the
// event loop runs (and while a button is held), the operator's place is left alone, the saved
// state is known again, and the limits drop the oldest steps.
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vela::workbook;

namespace {

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sheet* s = wb.sheet(0);
        for (int r = 1; r <= 4; ++r)
            s->setNumber(r, 1, r * 10);
        s->setFormula(5, 1, QStringLiteral("=SUM(A1:A4)"));
        wb.addSheet(QStringLiteral("Notes"))->setText(1, 1, QStringLiteral("kept"));
        history = std::make_unique<UndoHistory>(wb);
    }
    // An edit as a window makes it: the change, then the note.
    void edit(const std::function<void(Workbook&)>& change)
    {
        change(wb);
        history->noteChange();
        history->settle();
    }
    QByteArray state() const { return WorkbookFile::toVts(wb); }

    Workbook wb;
    std::unique_ptr<UndoHistory> history;
};

TEST_F(UndoHistoryTest, EveryKindOfEditIsUndoneAndRedoneExactly)
{
    const std::vector<std::pair<const char*, std::function<void(Workbook&)>>> edits = {
        {"a number", [](Workbook& b) { b.sheet(0)->setNumber(2, 1, 99); }},
        {"a formula", [](Workbook& b) { b.sheet(0)->setFormula(1, 2, QStringLiteral("=A5*2")); }},
        {"a format", [](Workbook& b) {
             b.sheet(0)->modifyStyle(Range(1, 1, 3, 1), [](Style& st) {
                 st.bold = true;
                 st.numberFormat = QStringLiteral("0.00");
             });
         }},
        {"rows inserted", [](Workbook& b) { b.sheet(0)->insertRows(2, 3); }},
        {"a column deleted", [](Workbook& b) { b.sheet(0)->deleteColumns(1, 1); }},
        {"a sheet added", [](Workbook& b) { b.addSheet(QStringLiteral("Third")); }},
        {"a sheet removed", [](Workbook& b) { b.removeSheet(1); }},
        {"a sheet renamed", [](Workbook& b) { b.renameSheet(1, QStringLiteral("Remarks")); }},
        {"a name defined", [](Workbook& b) { b.defineName(QStringLiteral("Samples"), 0, Range(1, 1, 4, 1)); }},
        {"an object drawn", [](Workbook& b) {
             DrawingObject o;
             o.from.cell = {2, 2};
             o.to.cell = {6, 4};
             b.sheet(0)->objects().add(o);
         }},
        {"the default font", [](Workbook& b) {
             Style st = b.defaultStyle();
             st.fontSize = 14;
             b.setDefaultStyle(st);
         }},
        {"a column width", [](Workbook& b) { b.sheet(0)->setColumnWidth(1, 30); }},
        {"frozen panes", [](Workbook& b) { b.sheet(0)->setFrozen(1, 1); }},
        {"a print area", [](Workbook& b) { b.sheet(0)->setPrintArea(Range(1, 1, 5, 2)); }},
    };
    int signalled = 0;
    QObject::connect(&wb, &Workbook::modified, [&signalled] { ++signalled; });
    for (const auto& [what, change] : edits) {
        SCOPED_TRACE(what);
        history->reset();
        const QByteArray before = state();
        signalled = 0;
        edit(change);
        const QByteArray after = state();
        ASSERT_NE(after, before);
        // The signal is what makes a window note the change (and mark its document modified).
        EXPECT_GT(signalled, 0);
        ASSERT_TRUE(history->canUndo());
        ASSERT_TRUE(history->undo());
        EXPECT_EQ(state(), before);
        EXPECT_EQ(wb.sheet(0)->value(5, 1).asNumber(), 100);  // the formula reads the old cells
        EXPECT_FALSE(history->canUndo());
        ASSERT_TRUE(history->redo());
        EXPECT_EQ(state(), after);
        EXPECT_FALSE(history->canRedo());
        ASSERT_TRUE(history->undo());  // and back again for the next edit
    }
}

TEST_F(UndoHistoryTest, StepsGatherUntilTheEventLoopRunsAndANewEditEndsRedo)
{
    // One command, three changes: one step once the loop runs.
    for (int r = 1; r <= 3; ++r) {
        wb.sheet(0)->setNumber(r, 1, -r);
        history->noteChange();
    }
    EXPECT_TRUE(history->canUndo());
    EXPECT_EQ(history->undoCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(history->undoCount(), 1);
    // A note without a change (a dialog confirmed as it was) takes no step.
    history->noteChange();
    QCoreApplication::processEvents();
    EXPECT_EQ(history->undoCount(), 1);

    edit([](Workbook& b) { b.sheet(0)->setText(9, 9, QStringLiteral("second")); });
    ASSERT_TRUE(history->undo());
    ASSERT_TRUE(history->undo());
    EXPECT_EQ(wb.sheet(0)->value(1, 1).asNumber(), 10);
    EXPECT_EQ(history->redoCount(), 2);
    edit([](Workbook& b) { b.sheet(0)->setText(1, 2, QStringLiteral("other way")); });
    EXPECT_FALSE(history->canRedo());
    EXPECT_EQ(history->undoCount(), 1);

    // Undo while a change is still gathering takes that change back first.
    wb.sheet(0)->setText(1, 3, QStringLiteral("just typed"));
    history->noteChange();
    ASSERT_TRUE(history->undo());
    EXPECT_TRUE(wb.sheet(0)->value(1, 3).isEmpty());
    EXPECT_EQ(wb.sheet(0)->value(1, 2).asText(), QStringLiteral("other way"));
}

TEST_F(UndoHistoryTest, AHeldButtonMakesADragOneStep)
{
    bool held = true;
    history->setHold([&held] { return held; });
    for (int step = 1; step <= 5; ++step) {
        wb.sheet(0)->setColumnWidth(2, 8 + step);  // a column edge dragged
        history->noteChange();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(history->undoCount(), 0);
    held = false;
    QElapsedTimer waited;
    waited.start();
    while (history->undoCount() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(history->undoCount(), 1);
    ASSERT_TRUE(history->undo());
    EXPECT_EQ(wb.sheet(0)->columnWidth(2), Sheet::kDefaultColumnWidth);
}

TEST_F(UndoHistoryTest, UndoLeavesTheOperatorsPlaceAndKnowsTheSavedState)
{
    edit([](Workbook& b) { b.sheet(1)->setText(2, 2, QStringLiteral("first")); });
    history->markClean();
    EXPECT_TRUE(history->isClean());
    edit([](Workbook& b) { b.sheet(1)->setText(3, 3, QStringLiteral("second")); });
    EXPECT_FALSE(history->isClean());

    // The operator moved on to the second sheet and selected something since.
    wb.setActiveSheet(1);
    wb.sheet(1)->setSelection({Range(7, 2, 9, 4)}, CellRef{8, 3});
    ASSERT_TRUE(history->undo());
    EXPECT_TRUE(history->isClean());
    EXPECT_TRUE(wb.sheet(1)->value(3, 3).isEmpty());
    EXPECT_EQ(wb.activeSheet(), 1);
    EXPECT_EQ(wb.sheet(1)->view().activeCell, (CellRef{8, 3}));
    EXPECT_EQ(wb.sheet(1)->view().selection, QList<Range>{Range(7, 2, 9, 4)});
    ASSERT_TRUE(history->undo());
    EXPECT_FALSE(history->isClean());
    ASSERT_TRUE(history->redo());
    EXPECT_TRUE(history->isClean());
    // A different edit from the saved state: the saved state cannot come back.
    ASSERT_TRUE(history->undo());
    edit([](Workbook& b) { b.sheet(1)->setText(4, 4, QStringLiteral("elsewhere")); });
    EXPECT_FALSE(history->isClean());
    EXPECT_FALSE(history->canRedo());
}

TEST_F(UndoHistoryTest, LimitsDropTheOldestSteps)
{
    history->setLimits(3, UndoHistory::kDefaultBytes);
    for (int i = 1; i <= 5; ++i)
        edit([i](Workbook& b) { b.sheet(0)->setNumber(10, 1, i); });
    EXPECT_EQ(history->undoCount(), 3);
    while (history->undo()) {
    }
    EXPECT_EQ(wb.sheet(0)->value(10, 1).asNumber(), 2);  // steps 1 and 0 went

    // A state larger than the byte limit keeps no steps: nothing could be put back whole.
    history->setLimits(100, 16);
    history->reset();
    edit([](Workbook& b) { b.sheet(0)->setNumber(11, 1, 1); });
    EXPECT_FALSE(history->canUndo());
    EXPECT_FALSE(history->undo());
    EXPECT_EQ(wb.sheet(0)->value(11, 1).asNumber(), 1);

    // Forgotten without a state kept, the next state is where undo stops.
    history->setLimits(100, UndoHistory::kDefaultBytes);
    history->forget();
    wb.sheet(0)->setNumber(11, 1, 2);
    history->noteChange();
    EXPECT_FALSE(history->canUndo()) << "nothing kept to go back to";
    history->settle();
    EXPECT_FALSE(history->canUndo());
    edit([](Workbook& b) { b.sheet(0)->setNumber(11, 1, 3); });
    ASSERT_TRUE(history->undo());
    EXPECT_EQ(wb.sheet(0)->value(11, 1).asNumber(), 2);
    EXPECT_FALSE(history->canUndo());
}

} // namespace
