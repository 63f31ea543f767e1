#pragma once
// A child window of the main window: one view of a document.
#include <QMdiSubWindow>

namespace vela::designer {

class CMainFrame;
class CTBLXView;

/// @brief Child window around a view; closing the last window of a modified document asks
/// whether to save it.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CMainFrame* frame, CTBLXView* view);
    [[nodiscard]] CTBLXView* view() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMainFrame* m_frame;
    CTBLXView* m_view;
};

} // namespace vela::designer
