#pragma once
// The designer's main window: child windows in an MDI area, the menus and tool bars that drive
// the workbook control of the active window, the status bar, and the settings kept between runs.
#include "DesignerRules.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace vela::workbook {
class TGxBookProxy;
}

namespace vela::designer {

class CChildFrame;
class CTBLXDoc;
class CTBLXView;

/// @brief The main window ("Lumo Tabulon").
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // ---- documents and windows ----
    /// A new document "BookN" in a new window.
    CTBLXDoc* newDocument();
    /// Opens a file in a new window (or activates the window that shows it). On failure a
    /// message says why (unless quiet) and no document is made.
    CTBLXDoc* openDocument(const QString& path, QString* error = nullptr, bool quiet = false);
    /// Save and Save As of a document; false when not saved (failed or cancelled).
    bool saveDocument(CTBLXDoc* doc);
    bool saveDocumentAs(CTBLXDoc* doc);
    /// Prints a file without showing a window; printer empty: the default one.
    static bool printFile(const QString& path, const QString& printer, QString* error);
    /// A second window on the active document, with the same layout.
    CChildFrame* newWindow();
    /// Closes a document's windows, asking to save it when modified; false when cancelled.
    bool closeDocument(CTBLXDoc* doc);
    [[nodiscard]] QList<CTBLXDoc*> documents() const;
    [[nodiscard]] QList<CChildFrame*> childFrames() const;
    /// The windows showing one document, in the order they were opened.
    [[nodiscard]] QList<CChildFrame*> childFramesOf(const CTBLXDoc* doc) const;
    [[nodiscard]] CTBLXView* activeView() const;
    [[nodiscard]] workbook::TGxBookProxy* activeControl() const;
    [[nodiscard]] QMdiArea* mdiArea() const { return m_mdi; }

    // ---- commands ----
    /// The command by id (the menu item's name, e.g. "ID_FILE_SAVE").
    [[nodiscard]] QAction* action(const QString& id) const { return m_actions.value(id); }
    /// Runs the enable/tick/caption rules of every command for the active view.
    void updateCommands();
    /// The selection kind of the active view (0 without one).
    [[nodiscard]] int selectionKind() const;
    /// The frozen-pane state of a control and its first selected cell.
    [[nodiscard]] static PaneState paneState(const workbook::TGxBookProxy& c);
    /// Handles a failed member: a cancel is silent, anything else is shown.
    void reportFailure(workbook::TGxBookProxy* control);
    /// The right-click menu for the active view's selection kind (built, not shown).
    [[nodiscard]] QMenu* contextMenuFor(int kind) const;
    /// Tool buttons and bars (tests and screenshots).
    [[nodiscard]] QToolButton* toolButton(const QString& id) const;
    [[nodiscard]] QToolBar* standardBar() const { return m_standardBar; }
    [[nodiscard]] QToolBar* formattingBar() const { return m_formattingBar; }
    [[nodiscard]] QToolBar* drawingBar() const { return m_drawingBar; }
    [[nodiscard]] QMenu* colourMenu() const { return m_colourMenu; }
    [[nodiscard]] QComboBox* fontNameBox() const { return m_fontName; }
    [[nodiscard]] QComboBox* fontSizeBox() const { return m_fontSize; }
    /// The lock-key indicators of the status bar.
    [[nodiscard]] QLabel* indicator(int key) const { return m_indicators.value(key); }

    /// Applies the settings read at start-up (placement before showing).
    void restoreSettings();
    /// Writes the settings (also done when the window closes).
    void saveSettings();
    [[nodiscard]] bool startMaximized() const { return m_startMaximized; }
    [[nodiscard]] QStringList recentFiles() const { return m_recent; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // CMainFrame.cpp
    void createBars();
    void createStatusBar();
    void onSubWindowActivated(QMdiSubWindow* window);
    CChildFrame* addChild(CTBLXDoc* doc);
    void updateCaptions(CTBLXDoc* doc);
    void addRecent(const QString& path);
    void rebuildRecentMenu();
    // CMainFrameCommands.cpp
    QAction* addCommand(const QString& id, const QString& caption, const QString& prompt,
                        std::function<void()> run, const QList<QKeySequence>& keys = {});
    QAction* addControlCommand(const QString& id, const QString& caption, const QString& prompt,
                               std::function<bool(workbook::TGxBookProxy&)> member,
                               const QList<QKeySequence>& keys = {});
    void createCommands();
    void createEditCommands();
    void createInsertCommands();
    void createFormatCommands();
    void createMenus();
    void createContextMenus();
    void runCommand(const std::function<bool(workbook::TGxBookProxy&)>& member);
    void showContextMenu(const QPoint& globalPos);
    void onEscape();
    void toggleFreezePanes();
    void deleteBySelection();
    /// Undo (back) or redo of the active document; its windows follow.
    void undoRedo(bool back);
    void updateEditCommands(workbook::TGxBookProxy* c, int kind);
    void updateObjectCommands(workbook::TGxBookProxy* c, int kind);
    void updateFormatCommands(workbook::TGxBookProxy* c, int kind);
    // CMainFrameFiles.cpp
    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void showAbout();
    // FormatBar.cpp
    void createFormattingWidgets();
    void buildColourMenu();
    void updateFontBoxes(workbook::TGxBookProxy* c, int kind);
    bool confirmFontName();
    bool confirmFontSize();
    void buildNumberFormatMenu(QMenu* menu, NumberMenu kind);

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_formattingBar = nullptr;
    QToolBar* m_drawingBar = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QMenu* m_colourMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<int, QLabel*> m_indicators;
    QHash<int, bool> m_lockState;
    QList<QMenu*> m_docMenus;  // menus that only a window with a document shows
    QPointer<QMdiSubWindow> m_lastActive;
    QStringList m_recent;
    int m_nextBook = 1;
    bool m_startMaximized = false;
    bool m_childMaximized = false;
};

} // namespace vela::designer
