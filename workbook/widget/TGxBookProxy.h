#pragma once
// The workbook control: grid, edit bar and sheet tabs over an engine workbook, and the stateful
// facade that the program's sheet windows drive (active sheet, active cell, selection, texts
// and numbers, files, printing, clipboard and editing locks).
#include "GxPageSetup.h"
#include "workbook/engine/CellClip.h"
#include "workbook/engine/DrawingObjects.h"
#include "workbook/engine/Range.h"
#include "workbook/engine/Sheet.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPainter;
class QPrinter;
class QTabBar;

namespace vela::workbook {

class GxCellDelegate;
class GxChartCache;
class GxObjectLayer;
class GxFindDialog;
class GxGridView;
class GxSheetModel;
class Sheet;
class Workbook;
enum class GridCommand;

/// @brief The workbook control. Sheets, rows and columns are numbered from 1 in this facade.
///
/// Properties follow the control's names: a getter `Name()` and a setter `set_Name(...)`.
/// Writes made through the facade are the program's and are not stopped by protection; the
/// operator's edits (in-cell editor, edit bar, paste, clear) are.
class TGxBookProxy : public QWidget {
    Q_OBJECT
public:
    /// File type the program passes when it names the path itself.
    static constexpr int kFileTypeVts = 5;
    /// Rows and columns the grid shows on a sheet whose extent was never set (at least).
    static constexpr int kDefaultRows = 1000;
    static constexpr int kDefaultCols = 52;

    explicit TGxBookProxy(QWidget* parent = nullptr);
    ~TGxBookProxy() override;

    // ---- sheets and the active cell ----
    [[nodiscard]] int Sheet() const;
    void set_Sheet(int sheet);
    [[nodiscard]] int NumSheets() const;
    void set_NumSheets(int count);
    [[nodiscard]] int Col() const { return m_active.col; }
    void set_Col(int col);
    [[nodiscard]] int Row() const { return m_active.row; }
    void set_Row(int row);
    /// Reference of the selection: "$B$3", "$A$1:$C$4", ranges joined by ",".
    [[nodiscard]] QString Selection() const;
    /// Selects by reference text ("A1", "B2:C9", "$A$1"); the first cell becomes active.
    void set_Selection(const QString& reference);
    /// The selected ranges themselves.
    [[nodiscard]] const QList<Range>& SelectionRanges() const { return m_selection; }
    [[nodiscard]] int SelStartCol() const;
    [[nodiscard]] int SelStartRow() const;
    [[nodiscard]] int SelEndCol() const;
    [[nodiscard]] int SelEndRow() const;

    // ---- the active cell's contents ----
    /// Text of the active cell as shown (number format applied).
    [[nodiscard]] QString Text() const;
    /// Puts text into the active cell as a literal text ("" empties it).
    void set_Text(const QString& text);
    /// Number of the active cell; 0 for texts and empty cells.
    [[nodiscard]] double Number() const;
    void set_Number(double value);
    /// Formula of the active cell ("=..."), empty when it holds none.
    [[nodiscard]] QString Formula() const;
    void set_Formula(const QString& formula);
    /// Text or number of any cell (1-based), without moving the active cell.
    [[nodiscard]] QString TextRC(int row, int col) const;
    void set_TextRC(int row, int col, const QString& text);
    [[nodiscard]] double NumberRC(int row, int col) const;
    void set_NumberRC(int row, int col, double value);

    // ---- extent and layout ----
    [[nodiscard]] int MaxRow() const;
    void set_MaxRow(int rows);
    [[nodiscard]] int MaxCol() const;
    void set_MaxCol(int columns);
    /// Width in 1/256 of a character of the default font; 0 when hidden.
    [[nodiscard]] int ColWidth(int col) const;
    /// Width in 1/256 of a character; 0 hides the column, any other width shows it.
    void set_ColWidth(int col, int width);
    /// Fits columns col1..col2 to their contents (the whole column is measured; the row
    /// arguments are kept for callers that pass them).
    void SetColWidthAuto(int row1, int col1, int row2, int col2, bool setDefaults);
    [[nodiscard]] QString SheetName(int sheet) const;
    void set_SheetName(int sheet, const QString& name);

    // ---- view, print, locks ----
    [[nodiscard]] QString PrintArea() const;
    void set_PrintArea(const QString& reference);
    [[nodiscard]] bool PrintLandscape() const;
    void set_PrintLandscape(bool landscape);
    [[nodiscard]] int ViewScale() const;
    void set_ViewScale(int percent);
    [[nodiscard]] bool Repaint() const { return m_repaint; }
    /// False stops painting (and collects change notices) during bulk writes.
    void set_Repaint(bool on);
    [[nodiscard]] bool EnableProtection() const;
    void set_EnableProtection(bool on);
    [[nodiscard]] bool AllowInCellEditing() const;
    void set_AllowInCellEditing(bool on);
    [[nodiscard]] bool AllowDesigner() const { return m_allowDesigner; }
    void set_AllowDesigner(bool on) { m_allowDesigner = on; }
    [[nodiscard]] bool ShowEditBar() const;
    void set_ShowEditBar(bool on);
    [[nodiscard]] bool ShowTabs() const;
    void set_ShowTabs(bool on);
    /// When false a double click only raises OnDblClick and never opens the cell editor.
    [[nodiscard]] bool DoDblClick() const;
    void set_DoDblClick(bool on);
    [[nodiscard]] bool Modified() const;
    void set_Modified(bool on);
    [[nodiscard]] QString FileName() const { return m_fileName; }
    void set_FileName(const QString& path) { m_fileName = path; }
    [[nodiscard]] QString Title() const { return m_title; }
    void set_Title(const QString& title) { m_title = title; }
    /// Owner window of the control's dialogs.
    [[nodiscard]] QWidget* hWnd() const;

    // ---- files ----
    /// Replaces the workbook by a file; fileType receives the type read, 0 on failure (the
    /// workbook is then unchanged). Returns fileType != 0.
    bool Read(const QString& path, int& fileType);
    /// Shows a workbook the program read (and checked) itself, as a successful Read of
    /// fileName does; other is left empty.
    void TakeContents(Workbook& other, const QString& fileName);
    /// Writes the workbook (type 5: native); false when the file could not be written.
    bool Write(const QString& path, int fileType);
    /// Open dialog for workbooks; path is empty when cancelled.
    void OpenFileDlg(const QString& title, QWidget* owner, QString& path);
    /// Save dialog; fileType is 0 when cancelled, else the type of the chosen extension.
    void SaveFileDlg(const QString& title, QString& path, int& fileType);
    /// Keeps the grid's view state (selection, scroll, zoom) in the workbook for the next write.
    void SaveWindowInfo();
    /// Empties the workbook to one sheet (a new document).
    void InitTable();
    /// Reason of the last failed Read or Write.
    [[nodiscard]] QString LastError() const { return m_lastError; }
    /// Code of the last failure: kErrCancelled when the operator cancelled a dialog, else
    /// nonzero for other failures.
    [[nodiscard]] int LastErrorCode() const { return m_lastErrorCode; }
    static constexpr int kErrCancelled = 20023;

    // ---- printing ----
    /// Prints the print area (or the used range) of the active sheet; with showDialog the print
    /// dialog comes first. False when cancelled or nothing could be printed.
    bool FilePrint(bool showDialog);
    void FilePrintPreview();
    void FilePageSetupDlg();
    /// The printer the control prints to (page set-up and tests configure it).
    [[nodiscard]] QPrinter* printer();
    [[nodiscard]] const GxPageSetup& PageSetup() const { return m_pageSetup; }
    void set_PageSetup(const GxPageSetup& setup);
    /// Prints the active sheet's print range onto a printer without any dialog.
    bool PrintTo(QPrinter& printer);
    /// Pages the active sheet's print range takes on the control's printer.
    [[nodiscard]] int PrintPageCount();

    // ---- find ----
    void FindDlg();
    /// Finds the next cell after the active one whose shown text contains text (wrapping);
    /// selects it and returns true, or returns false when there is none.
    bool Find(const QString& text, bool matchCase = false, bool wholeCell = false);

    // ---- clipboard and editing ----
    /// Copies the selection (to the system clipboard as text, and to the control's own copy).
    void EditCopy();
    void EditCut();
    /// Pastes everything the last copy holds (or the clipboard's text) at the selection.
    void EditPaste();
    /// Pastes part of the last copy: what 0 all, 1 formulas, 2 values, 3 formats; operation 0
    /// none, 1 add, 2 subtract, 3 multiply, 4 divide.
    void EditPasteSpecial(int what, int operation);
    /// Clears the selection: 1 all, 2 formats, 3 contents.
    void EditClear(int what);
    /// Deletes cells; shift 1 moves cells left, 2 up, 3 deletes whole rows, 4 whole columns.
    void DeleteRange(int row1, int col1, int row2, int col2, int shift);
    /// Inserts cells; shift 1 moves cells right, 2 down, 3 inserts whole rows, 4 whole columns.
    void InsertRange(int row1, int col1, int row2, int col2, int shift);
    void Recalc();

    // ---- designer ----
    /// Runs the control's workbook designer (modal) when AllowDesigner is on.
    void LaunchDesigner();
    /// Makes this control show a copy of another one's workbook, extents and page set-up.
    void AssignFrom(TGxBookProxy& other);

    // ---- drawing objects and the selection kind (TGxBookProxyObjects.cpp) ----
    /// What is selected, as a GxSelectionKind.h code: 9/10 one or several drawing objects,
    /// 1..8 cell ranges by shape, 11 a heading without a cell range, 0 nothing of these.
    [[nodiscard]] int SelectionKind() const;
    /// Drawing mode: 0 none, else the ObjGetType code of the object the next drag on the grid
    /// draws (1 line, 2 rectangle, 3 oval, 4 arc, 5 chart, 7 button, 8 polygon, 9 check box,
    /// 10 drop-down list box); back to 0 once it is drawn. Other values are refused.
    [[nodiscard]] int Mode() const { return m_mode; }
    bool set_Mode(int mode);
    /// 1 while the points of the selected polygon are edited with the mouse.
    [[nodiscard]] int PolyEditMode() const { return m_polyEdit; }
    void set_PolyEditMode(int on);
    /// The objects of the active sheet, bottom to top: first id, the id after id; 0 at the end.
    [[nodiscard]] int ObjFirstID() const;
    [[nodiscard]] int ObjNextID(int id) const;
    /// Adds an object to the selection (cell ranges stay as they are); false when none has it.
    bool ObjAddSelection(int id);
    void ObjClearSelection();
    [[nodiscard]] const QList<int>& ObjSelection() const { return m_objSelection; }
    /// ObjGetType code of an object of the active sheet, 0 when there is none with that id.
    [[nodiscard]] int ObjGetType(int id) const;
    /// Draws an object over the cells row1/col1 (top-left) to row2/col2 (bottom-right, whole
    /// cells) on the active sheet and returns its id (0 when refused).
    int ObjCreate(int type, int row1, int col1, int row2, int col2);
    /// Changes an object's attributes and geometry (its id stays).
    bool ObjUpdate(const DrawingObject& object);
    /// A check box (0/1) or list box (item, 1-based) as the operator sets it; the linked cell
    /// receives the value.
    bool ObjSetValue(int id, int value);
    bool ObjBringToFront();
    bool ObjSendToBack();
    /// Removes the selected objects (EditClear(0) does this too).
    bool ObjDeleteSelection();
    /// The attributes dialog of the selected objects (lines, fill, text, list, linked cell,
    /// chart range and type). False when nothing is selected or the dialog was cancelled.
    bool FormatObjectDlg(int pages);
    /// True when the control's own copy holds objects (EditPaste pastes them).
    [[nodiscard]] bool HasObjectClip() const { return !m_objClip.isEmpty(); }
    /// The charts of chart objects (for the benchmark and tests).
    [[nodiscard]] GxChartCache& chartCache() { return *m_charts; }
    [[nodiscard]] GxObjectLayer* objectLayer() const { return m_objectLayer; }

    // ---- several controls over one workbook (TGxBookProxyViews.cpp) ----
    /// Code of a failed Read, Write or attach that has no more precise code.
    static constexpr int kErrFailed = 20003;
    /// The workbook this control shows; another control can show the same one (AttachToSS).
    [[nodiscard]] std::shared_ptr<Workbook> SS() const { return m_book; }
    /// Shows the given workbook from now on (shared with the controls that already show it);
    /// false for a null workbook, which leaves the control as it was.
    bool AttachToSS(std::shared_ptr<Workbook> book);

    // ==== designer commands: formats (TGxBookProxyFormat.cpp), editing and dialogs
    // ==== (TGxBookProxyCommands.cpp), view (TGxBookProxyView.cpp) ====
    /// Error code of refused input (a bad format code, a clashing name, a sort over locked cells).
    static constexpr int kErrBadInput = 20001;
    /// Error code of a command that has nothing to work on (no paste, no selection).
    static constexpr int kErrNotPossible = 20002;

    // font, alignment and number format of the selection; getters read the active cell
    [[nodiscard]] QString FontName() const;
    bool set_FontName(const QString& name);
    [[nodiscard]] int FontCharSet() const;
    bool set_FontCharSet(int charSet);
    /// Size in twentieths of a point (200 = 10 pt).
    [[nodiscard]] int FontSize() const;
    bool set_FontSize(int twentieths);
    [[nodiscard]] QRgb FontColor() const;
    bool set_FontColor(QRgb colour);
    [[nodiscard]] bool FontBold() const;
    bool set_FontBold(bool on);
    [[nodiscard]] bool FontItalic() const;
    bool set_FontItalic(bool on);
    [[nodiscard]] bool FontUnderline() const;
    bool set_FontUnderline(bool on);
    /// 1 general, 2 left, 3 centre, 4 right, 5 fill, 6 justify, 7 centre across.
    [[nodiscard]] int HAlign() const;
    bool set_HAlign(int align);
    [[nodiscard]] QString NumberFormat() const;
    /// Refuses a code that does not parse (LastError says why; nothing changes).
    bool set_NumberFormat(const QString& code);
    /// Walks the format catalogue: category 0 general, 1 fixed, 2 currency, 3 date, 4 time,
    /// 5 percent, 6 fraction, 7 scientific, 8 text, in that order. False after the last one.
    bool GetFirstNumberFormat(QString& format, int& category);
    bool GetNextNumberFormat(QString& format, int& category);
    /// Format painter: on copies the formats of the selection; the next selection the operator
    /// makes receives them and the mode ends.
    [[nodiscard]] bool FormatPaintMode() const { return m_paintMode; }
    void set_FormatPaintMode(bool on);
    /// Changes the style of every selected cell in one step.
    void ApplyToSelection(const std::function<void(Style&)>& change);

    // rows and columns
    void SetRowHidden(int row1, int row2, bool hidden);
    void SetColHidden(int col1, int col2, bool hidden);
    /// Hides or shows the rows (columns) of every selected range.
    void SetSelectionRowsHidden(bool hidden);
    void SetSelectionColsHidden(bool hidden);
    /// Fits the columns of every selected range to their contents.
    void AutoFitSelection();
    /// Row height in points and column width in characters of the active cell, and the sheet's
    /// defaults for rows and columns without their own.
    [[nodiscard]] double RowHeight(int row) const;
    void set_RowHeight(int row, double points);
    [[nodiscard]] double DefRowHeight() const;
    void set_DefRowHeight(double points);
    [[nodiscard]] double DefColWidth() const;
    void set_DefColWidth(double chars);

    // dialogs (false: cancelled with kErrCancelled, or refused with LastError)
    bool FormatCellsDlg(int tabs = 0x7FFFFFFF);
    bool RowHeightDlg();
    bool DefRowHeightDlg();
    bool ColWidthDlg();
    bool DefColWidthDlg();
    bool FormatSheetDlg(int tabs = 0x7FFFFFFF, int flags = 1);
    bool FormatDefaultFontDlg();
    bool SortDlg();
    bool PasteSpecialDlg();
    bool InsertDlg();
    bool DeleteDlg();
    bool GotoDlg();
    bool ReplaceDlg();
    bool DefinedNameDlg();
    bool OptionsDlg(int flags = 0);

    // editing
    [[nodiscard]] bool CanEditPaste() const;
    [[nodiscard]] bool CanEditPasteSpecial() const;
    void EditCopyDown();
    void EditCopyRight();
    /// Deletes (inserts) at the selection: 1 cells left (right), 2 up (down), 3 rows, 4 columns.
    bool EditDelete(int shift);
    bool EditInsert(int shift);
    /// Inserts a sheet before the active one; deletes the active sheet (not the last one).
    bool EditInsertSheets();
    bool EditDeleteSheets();
    /// Sorts the selection; the reason is in LastError when nothing was sorted.
    bool Sort(const QList<SortKey>& keys, bool byColumns, bool header);
    /// Replaces text in every cell's entry (formulas included); returns the cells changed.
    int ReplaceAll(const QString& find, const QString& with, bool matchCase, bool wholeCell);
    /// Defines a name for a reference ("$A$1:$B$4" on the active sheet, or "Sheet2!A1:B4").
    bool DefineName(const QString& name, const QString& reference);
    /// Selects a reference or a defined name.
    bool Goto(const QString& referenceOrName);
    /// Page break above the active cell's row and left of its column (not at row/column 1).
    void AddPageBreak();
    void SetPrintAreaFromSelection();
    /// Rows (or columns) of the selection repeat on every printed page.
    void SetPrintTitlesFromSelection();

    // view
    [[nodiscard]] int FixedRows() const;
    void set_FixedRows(int rows);
    [[nodiscard]] int FixedCols() const;
    void set_FixedCols(int cols);
    [[nodiscard]] int FixedRow() const;
    void set_FixedRow(int row);
    [[nodiscard]] int FixedCol() const;
    void set_FixedCol(int col);
    /// First scrolled row (column) shown below (right of) the frozen part.
    [[nodiscard]] int TopRow() const;
    void set_TopRow(int row);
    [[nodiscard]] int LeftCol() const;
    void set_LeftCol(int col);
    [[nodiscard]] bool ShowEditBarCellRef() const;
    void set_ShowEditBarCellRef(bool on);
    /// 0 never, 1 always, 2 as needed.
    [[nodiscard]] int ShowHScrollBar() const;
    void set_ShowHScrollBar(int mode);
    [[nodiscard]] int ShowVScrollBar() const;
    void set_ShowVScrollBar(int mode);
    /// 0 never, 1 always, 2 while the control has the focus.
    [[nodiscard]] int ShowSelections() const;
    void set_ShowSelections(int mode);
    [[nodiscard]] bool ShowGridLines() const;
    void set_ShowGridLines(bool on);
    [[nodiscard]] bool ShowRowHeading() const;
    void set_ShowRowHeading(bool on);
    [[nodiscard]] bool ShowColHeading() const;
    void set_ShowColHeading(bool on);

    /// The engine workbook shown (for the designer program and tests).
    [[nodiscard]] Workbook& book() const { return *m_book; }
    [[nodiscard]] GxGridView* grid() const { return m_grid; }
    [[nodiscard]] GxSheetModel* model() const { return m_model; }
    [[nodiscard]] QLineEdit* editBar() const { return edFormula; }
    [[nodiscard]] QTabBar* tabBar() const { return m_tabs; }

Q_SIGNALS:
    /// Double click with the left button on a cell (1-based row and column).
    void OnDblClick(int row, int col);
    /// Double click with the right button.
    void OnRDblClick(int row, int col);
    /// Anything in the workbook changed.
    void OnModified();
    /// The operator finished entering a cell (1-based).
    void OnEndEdit(int row, int col);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // construction and sheet display (TGxBookProxy.cpp)
    void buildUi();
    void connectBook();
    void connectModel();
    void showActiveSheet();
    void rebuildTabs();
    void applyLayout();
    void applyExtent();
    void storeView();
    [[nodiscard]] QSize extentOf(int sheetIndex) const;
    void setExtent(const QSize& extent);  // (rows, columns) of the active sheet
    [[nodiscard]] static bool hasExplicitExtent(const vela::workbook::Sheet& sheet);
    [[nodiscard]] vela::workbook::Sheet* activeSheet() const;
    // selection (TGxBookProxySelection.cpp)
    void setActiveCell(CellRef cell, const QList<Range>& selection);
    void syncGridSelection();
    void onGridSelectionChanged();
    void updateEditBar();
    void commitEditBar();
    void commitNameBox();
    void onGridCommand(GridCommand command);
    void showContextMenu(const QPoint& globalPos);
    void onCellEdited(int row, int column, bool ok, const QString& error);
    [[nodiscard]] Range selectionBounds() const;
    [[nodiscard]] bool operatorMayChange(const Range& range);
    // printing (TGxBookProxyPrint.cpp)
    [[nodiscard]] Range printRange() const;
    [[nodiscard]] int columnPixels(int col, double zoom) const;
    [[nodiscard]] int rowPixels(int row, double zoom) const;
    void preparePrinter(QPrinter& printer) const;
    // designer commands
    bool fail(int code, const QString& reason);
    bool succeed();
    // the insert and delete dialogs' shift choice: 1..4, 0 when cancelled
    int askShift(const QString& name, const QString& title, const QString& sideways, const QString& down);
    bool refuse(const QString& reason);  // shows the reason, then fails with kErrBadInput
    [[nodiscard]] const Style& activeStyle() const;
    void applyWindowInfo();
    void storeWindowInfo();
    void applyFrozenPanes();
    void paintFormats();

    // drawing objects (TGxBookProxyObjects.cpp)
    friend class GxObjectLayer;
    void setUpObjects();
    void connectObjects();  // the workbook's notices the object layer follows
    void paintObjectsOnPage(QPainter& painter, int firstColumn, int firstRow, const QSizeF& cells);
    bool objectEditCommand(int command);  // cut/copy/paste/clear on selected objects
    bool showObjectMenu(const QPoint& globalPos);  // false when no object is selected
    void failWith(int code, const QString& text);
    int m_mode = 0;
    int m_polyEdit = 0;
    int m_lastErrorCode = 0;
    QList<int> m_objSelection;
    QList<DrawingObject> m_objClip;
    std::unique_ptr<GxChartCache> m_charts;
    GxObjectLayer* m_objectLayer = nullptr;

    std::shared_ptr<Workbook> m_book;
    GxSheetModel* m_model = nullptr;
    GxGridView* m_grid = nullptr;
    GxCellDelegate* m_delegate = nullptr;
    QWidget* m_editBarRow = nullptr;
    QLineEdit* edCellRef = nullptr;
    QLineEdit* edFormula = nullptr;
    QTabBar* m_tabs = nullptr;
    GxFindDialog* m_findDialog = nullptr;
    std::unique_ptr<QPrinter> m_printer;

    QTimer m_menuTimer;
    QPoint m_menuPos;
    QList<int> m_hiddenRowsShown;  // rows the grid hides for the sheet shown
    CellRef m_active{1, 1};
    QList<Range> m_selection{Range(1, 1, 1, 1)};
    CellClip m_clip;
    quint64 m_clipSerial = 0;
    GxPageSetup m_pageSetup;
    QString m_fileName;
    QString m_title;
    QString m_lastError;
    bool m_repaint = true;
    bool m_allowDesigner = false;
    bool m_syncing = false;
    bool m_loading = false;
    bool m_modified = false;
    // designer commands
    int m_formatCursor = -1;
    bool m_paintMode = false;
    CellClip m_paintClip;
    class GxFrozenPanes* m_frozen = nullptr;
};

} // namespace vela::workbook
