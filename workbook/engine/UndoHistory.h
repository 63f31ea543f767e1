#pragma once
// Undo and redo of a workbook by whole states in the native format: every edit the workbook
// knows (cells, formats, rows and columns, sheets, names, objects, page set-up) is undone alike,
// without a command object per edit.
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

namespace vela::workbook {

class Workbook;

/// @brief The steps of one workbook. noteChange() reports that the workbook changed; the
/// changes gathered until control returns to the event loop (and, with a hold, until the
/// operator lets go: a drag is one step) become one step when the workbook then differs from
/// the last step. undo() and redo() put a state back whole. Where the state put back shares a
/// sheet with the workbook (same name), that sheet keeps the selection, active cell and scroll
/// position the operator has now, and the active sheet stays active: undo takes back edits, it
/// does not move the operator around.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultSteps = 100;
    static constexpr qint64 kDefaultBytes = 64LL * 1024 * 1024;

    explicit UndoHistory(Workbook& book, QObject* parent = nullptr);
    ~UndoHistory() override;

    /// Forgets every step: the workbook as it is now is where undo stops (a new or read workbook).
    /// That state counts as saved.
    void reset();
    /// Forgets every step without keeping the workbook's state: nothing can be undone until the
    /// next reset (for a workbook about to be set up further; its state is kept once, then).
    void forget();
    /// The workbook changed (or may have): a step is taken once the change settles.
    void noteChange();
    /// Takes the step of the changes noted so far now.
    void settle();

    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    /// One step back / forward; false when there is none (or the state could not be read back,
    /// which leaves the workbook as it was).
    bool undo();
    bool redo();

    /// The workbook as it is now is the one in its file.
    void markClean();
    /// True while the workbook is in the state marked clean (undo and redo may come back to it).
    [[nodiscard]] bool isClean() const;

    /// While this returns true (a mouse button held down), noted changes wait.
    void setHold(std::function<bool()> hold) { m_hold = std::move(hold); }
    /// The oldest steps go beyond this many steps or bytes of kept states. A workbook whose
    /// single state is larger than the byte limit keeps no steps.
    void setLimits(int steps, qint64 bytes);
    [[nodiscard]] int undoCount() const { return int(m_undo.size()); }
    [[nodiscard]] int redoCount() const { return int(m_redo.size()); }

Q_SIGNALS:
    /// Undo or redo became possible or impossible, or the clean state was reached or left.
    void stateChanged();

private:
    struct Step {
        QByteArray state;
        quint64 serial = 0;
    };
    /// Puts back the newest state of from; the state left goes onto to.
    bool shiftStep(std::deque<Step>& from, std::deque<Step>& to);
    bool restore(const Step& step);
    void trim();
    [[nodiscard]] Step snapshot();

    Workbook& m_book;
    Step m_current;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    QTimer m_settle;
    std::function<bool()> m_hold;
    quint64 m_lastSerial = 0;
    quint64 m_cleanSerial = 0;
    int m_maxSteps = kDefaultSteps;
    qint64 m_maxBytes = kDefaultBytes;
    bool m_pending = false;
    bool m_restoring = false;
};

} // namespace vela::workbook
