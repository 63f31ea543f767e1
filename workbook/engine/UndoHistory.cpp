#include "workbook/engine/UndoHistory.h"

#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QHash>

namespace vela::workbook {

namespace {

// Where the operator is on a sheet: what undo leaves alone.
struct Place {
    QList<Range> selection;
    CellRef active;
    int topRow = 1;
    int leftCol = 1;
};

} // namespace

UndoHistory::UndoHistory(Workbook& book, QObject* parent) : QObject(parent), m_book(book)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // A drag goes on while the button is down: its moves become one step when it is let go.
        if (m_hold && m_hold()) {
            m_settle.start(50);
            return;
        }
        settle();
    });
    reset();
}

UndoHistory::~UndoHistory() = default;

UndoHistory::Step UndoHistory::snapshot()
{
    return Step{WorkbookFile::toVts(m_book), ++m_lastSerial};
}

void UndoHistory::reset()
{
    forget();
    m_current.state = WorkbookFile::toVts(m_book);
    if (m_current.state.size() > m_maxBytes)
        m_current.state.clear();  // too large to keep: this workbook has no steps
}

void UndoHistory::forget()
{
    m_settle.stop();
    m_pending = false;
    m_undo.clear();
    m_redo.clear();
    m_current = Step{{}, ++m_lastSerial};
    m_cleanSerial = m_current.serial;
    emit stateChanged();
}

void UndoHistory::noteChange()
{
    if (m_restoring)
        return;
    m_pending = true;
    if (!m_settle.isActive())
        m_settle.start(0);
}

void UndoHistory::settle()
{
    m_settle.stop();
    if (!std::exchange(m_pending, false))
        return;
    Step now = snapshot();
    if (now.state == m_current.state)
        return;  // a command that changed nothing takes no step
    if (now.state.size() > m_maxBytes) {
        // Too large to keep: what came before can no longer be put back either.
        m_undo.clear();
        m_redo.clear();
        now.state.clear();
        m_current = std::move(now);
        emit stateChanged();
        return;
    }
    if (!m_current.state.isEmpty())
        m_undo.push_back(std::move(m_current));
    m_current = std::move(now);
    m_redo.clear();
    trim();
    emit stateChanged();
}

bool UndoHistory::canUndo() const
{
    // A change still gathering counts once there is a state to go back to.
    return !m_undo.empty() || (m_pending && !m_current.state.isEmpty());
}

bool UndoHistory::canRedo() const { return !m_redo.empty() && !m_pending; }

bool UndoHistory::undo() { return shiftStep(m_undo, m_redo); }

bool UndoHistory::redo() { return shiftStep(m_redo, m_undo); }

bool UndoHistory::shiftStep(std::deque<Step>& from, std::deque<Step>& to)
{
    settle();
    if (from.empty() || !restore(from.back()))
        return false;
    to.push_back(std::move(m_current));
    m_current = std::move(from.back());
    from.pop_back();
    emit stateChanged();
    return true;
}

bool UndoHistory::restore(const Step& step)
{
    Workbook back;
    if (!WorkbookFile::fromVts(back, step.state))
        return false;
    QHash<QString, Place> places;
    for (int i = 0; i < m_book.sheetCount(); ++i) {
        const SheetView& v = m_book.sheet(i)->view();
        places.insert(m_book.sheet(i)->name().toLower(), Place{v.selection, v.activeCell, v.topRow, v.leftCol});
    }
    const Sheet* active = m_book.sheet(m_book.activeSheet());
    for (int i = 0; i < back.sheetCount(); ++i) {
        Sheet* s = back.sheet(i);
        const auto it = places.constFind(s->name().toLower());
        if (it == places.constEnd())
            continue;
        SheetView v = s->view();
        v.selection = it->selection;
        v.activeCell = it->active;
        v.topRow = it->topRow;
        v.leftCol = it->leftCol;
        s->setView(v);
        if (active && s->name().compare(active->name(), Qt::CaseInsensitive) == 0)
            back.setActiveSheet(i);
    }
    // Window settings and the calculation option are the operator's, not edits.
    if (m_book.hasWindowInfo())
        back.setWindowInfo(m_book.windowInfo());
    back.setAutoRecalc(m_book.autoRecalc());
    m_restoring = true;
    m_book.takeContents(back);
    m_restoring = false;
    return true;
}

void UndoHistory::trim()
{
    qint64 bytes = m_current.state.size();
    for (const Step& s : m_undo)
        bytes += s.state.size();
    for (const Step& s : m_redo)
        bytes += s.state.size();
    while (!m_undo.empty() && (int(m_undo.size()) > m_maxSteps || bytes > m_maxBytes)) {
        bytes -= m_undo.front().state.size();
        m_undo.pop_front();
    }
}

void UndoHistory::markClean()
{
    settle();
    m_cleanSerial = m_current.serial;
    emit stateChanged();
}

bool UndoHistory::isClean() const { return !m_pending && m_current.serial == m_cleanSerial; }

void UndoHistory::setLimits(int steps, qint64 bytes)
{
    m_maxSteps = std::max(0, steps);
    m_maxBytes = std::max<qint64>(0, bytes);
    trim();
    emit stateChanged();
}

} // namespace vela::workbook
