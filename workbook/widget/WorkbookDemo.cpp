// workbook-demo: shows the workbook control's windows with sample contents.
//   workbook-demo [formatted|preview|designer|constants|big [rows]|formatcells [tab]|sort
//                  |frozen [pdf-path]]
#include "GxDesignerDialog.h"
#include "GxFormatCellsDialog.h"
#include "GxGridView.h"
#include "TGxBookProxy.h"
#include "TTKVALS1.h"
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include "workbook/engine/DrawingObjects.h"

#include <QApplication>
#include <QPrinter>
#include <QTabWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

using namespace vela::workbook;

namespace {

// Applies f to every cell style in the range through Sheet::modifyStyle.
void styleRange(Sheet& s, const Range& r, const std::function<void(Style&)>& f)
{
    s.modifyStyle(r, f);
}

// A batch report such as the analysis templates hold: title, headers, numbers, formulas.
void fillReport(TGxBookProxy& book)
{
    // The facade numbers sheets from 1, while book().sheet takes 0-based indexes. So sheet(1)
    // below is "Results Batches", the sheet that set_Sheet(2) makes active.
    book.set_NumSheets(3);
    book.set_SheetName(1, QStringLiteral("Results Samples data"));
    book.set_SheetName(2, QStringLiteral("Results Batches"));
    book.set_SheetName(3, QStringLiteral("Batches Stats"));
    book.set_Sheet(2);
    Sheet& s = *book.book().sheet(1);
    s.setText(1, 1, QStringLiteral("Gloss batch results"));
    styleRange(s, Range(1, 1, 1, 1), [](Style& st) { st.bold = true; st.fontSize = 14; st.color = qRgb(0x1F, 0x3A, 0x60); });
    const QStringList heads = {"Date", "File", "Angle", "Samples", "Max", "Min", "Mean", "Std Dev", "C.V.", "Status"};
    for (int c = 0; c < heads.size(); ++c)
        s.setText(3, c + 1, heads[c]);
    styleRange(s, Range(3, 1, 3, 10), [](Style& st) {
        st.bold = true;
        st.background = qRgb(0x1F, 0x3A, 0x60);
        st.color = qRgb(0xFF, 0xFF, 0xFF);
        st.hAlign = HAlign::Center;
    });
    // Eight batches fill rows 4..11, one per mean.
    const double means[] = {93.1, 92.4, 95.0, 88.2, 93.8, 91.7, 94.4, 89.9};
    for (int i = 0; i < 8; ++i) {
        const int r = 4 + i;
        // Only the date goes through setInput, the same call the edit bar uses, and column A's
        // dd/mm/yyyy format below applies to it.
        s.setInput(r, 1, QStringLiteral("2024-03-%1").arg(11 + i));
        // The number is zero-padded to four digits, so i = 0 gives LineA0001.
        s.setText(r, 2, QStringLiteral("LineA%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        s.setText(r, 3, QStringLiteral("60\u00B0"));
        s.setNumber(r, 4, 10 + i * 3);
        s.setNumber(r, 5, means[i] + 1.2);
        s.setNumber(r, 6, means[i] - 1.1);
        s.setNumber(r, 7, means[i]);
        s.setNumber(r, 8, 0.35 + i * 0.07);
        // C.V. is Std Dev over Mean times 100. Row 4 gives 0.35/93.1*100, about 0.376, shown as
        // 0.376.
        s.setFormula(r, 9, QStringLiteral("=H%1/G%1*100").arg(r));
        // Pass needs a mean of at least 90, so rows 7 (88.2) and 11 (89.9) show Fail.
        s.setFormula(r, 10, QStringLiteral("=IF(G%1>=90,\"Pass\",\"Fail\")").arg(r));
    }
    styleRange(s, Range(4, 1, 11, 1), [](Style& st) { st.numberFormat = QStringLiteral("dd/mm/yyyy"); });
    styleRange(s, Range(4, 5, 11, 8), [](Style& st) { st.numberFormat = QStringLiteral("0.00"); });
    styleRange(s, Range(4, 9, 11, 9), [](Style& st) { st.numberFormat = QStringLiteral("0.000"); });
    styleRange(s, Range(4, 10, 11, 10), [](Style& st) { st.hAlign = HAlign::Center; st.bold = true; });
    // Every other data row, 5, 7, 9 and 11, gets a light band.
    styleRange(s, Range(5, 1, 5, 10), [](Style& st) { st.background = qRgb(0xEE, 0xF3, 0xF9); });
    styleRange(s, Range(7, 1, 7, 10), [](Style& st) { st.background = qRgb(0xEE, 0xF3, 0xF9); });
    styleRange(s, Range(9, 1, 9, 10), [](Style& st) { st.background = qRgb(0xEE, 0xF3, 0xF9); });
    styleRange(s, Range(11, 1, 11, 10), [](Style& st) { st.background = qRgb(0xEE, 0xF3, 0xF9); });
    s.setText(13, 6, QStringLiteral("Average"));
    styleRange(s, Range(13, 6, 13, 7), [](Style& st) { st.bold = true; st.numberFormat = QStringLiteral("0.00"); st.italic = true; });
    s.setFormula(13, 7, QStringLiteral("=AVERAGE(G4:G11)"));
    s.setText(14, 6, QStringLiteral("Passing"));
    // Six of the eight rows pass, so the share is 0.75, shown as 75% by the 0% format.
    s.setFormula(14, 7, QStringLiteral("=COUNTIF(J4:J11,\"Pass\")/COUNTA(J4:J11)"));
    styleRange(s, Range(14, 6, 14, 7), [](Style& st) { st.bold = true; st.italic = true; st.numberFormat = QStringLiteral("0%"); });
    s.setRowHeight(1, 21);
    s.setColumnWidth(1, 11);
    s.setColumnWidth(2, 11);
    s.setColumnWidth(3, 6);
    s.setColumnWidth(10, 9);
    book.set_PrintArea(QStringLiteral("$A$1:$J$14"));
    book.set_PrintLandscape(true);
    // G13, the Average cell, is left selected.
    book.set_Selection(QStringLiteral("G13"));
    book.set_Title(QStringLiteral("Analysis Sheet.vts"));
}

// A window showing the report, on its own or under a dialog opened over it.
struct ReportWindow {
    // The report is filled before the control joins the window. After setCentralWidget the window
    // owns and later deletes it.
    ReportWindow()
    {
        fillReport(*book);
        window.setCentralWidget(book);
        window.resize(980, 520);
        window.show();
    }
    QMainWindow window;
    TGxBookProxy* book = new TGxBookProxy;  // owned by the window
};

int showFormatted(bool preview)
{
    ReportWindow report;
    report.window.setWindowTitle(QStringLiteral("Workbook - Analysis Sheet.vts"));
    if (preview)
        QTimer::singleShot(0, report.book, &TGxBookProxy::FilePrintPreview);
    return QApplication::exec();
}

int showDesigner()
{
    // A stack control is used, never shown and never run in an event loop. The function returns 0
    // once LaunchDesigner returns.
    TGxBookProxy source;
    fillReport(source);
    source.set_AllowDesigner(true);
    source.LaunchDesigner();
    return 0;
}

int showConstants()
{
    QString dir = QDir::currentPath();
    QTemporaryDir temp;
    // The current directory is used when it already holds the constants file. Otherwise a sample
    // file is written into a temporary directory, which is removed when the function returns.
    if (!QFile::exists(dir + QStringLiteral("/sys/System Constants.VTS"))) {
        dir = temp.path();
        QDir().mkpath(dir + QStringLiteral("/sys"));
        Workbook wb;
        Sheet& s = *wb.sheet(0);
        s.setText(1, 1, QStringLiteral("UK_English"));
        s.setText(1, 2, QStringLiteral("Translation file (base name)"));
        s.modifyStyle(Range(1, 1, 3, 1), [](Style& st) { st.bold = true; });
        s.modifyStyle(Range(1, 2, 3, 2), [](Style& st) { st.color = qRgb(0x50, 0x50, 0x50); });
        s.setColumnWidth(1, 22);
        s.setColumnWidth(2, 34);
        s.setProtected(true);
        // The sample's A1 holds a base name and B1 its label, and the sheet is saved protected.
        WorkbookFile::write(wb, dir + QStringLiteral("/sys/System Constants.VTS"), FileType::VtsCurrent);
    }
    // The global is set so TTKVALS1's free functions find this window. Deleting it after the loop
    // also clears the global.
    TKVALS1 = new TTKVALS1;
    TKVALS1->ShowSystemConstants(dir, 1);
    const int rc = QApplication::exec();
    delete TKVALS1;
    return rc;
}

int showBig(int rows)
{
    QMainWindow window;
    auto* book = new TGxBookProxy;
    QElapsedTimer t;
    t.start();
    // Repainting is off during the fill, so the edit bar is not updated for each cell. The time
    // for the fill is shown in the status bar.
    book->set_Repaint(false);
    Sheet& s = *book->book().sheet(0);
    for (int r = 1; r <= rows; ++r) {
        s.setNumber(r, 1, r);
        s.setNumber(r, 2, 90.0 + (r % 100) / 10.0);
        s.setFormula(r, 3, QStringLiteral("=A%1*B%1").arg(r));
    }
    book->set_Repaint(true);
    window.setCentralWidget(book);
    window.statusBar()->showMessage(QStringLiteral("%1 rows filled in %2 ms").arg(rows).arg(t.elapsed()));
    window.resize(900, 600);
    window.show();
    // The last row is selected after show, because syncGridSelection scrolls only while repainting
    // is on and the grid is visible.
    book->set_Selection(QStringLiteral("A%1").arg(rows));
    return QApplication::exec();
}

// A sheet with a chart object over a measured series, shapes and form controls; one selected.
void fillObjects(TGxBookProxy& book)
{
    Sheet& s = *book.book().sheet(0);
    s.setText(1, 1, QStringLiteral("Sample"));
    s.setText(1, 2, QStringLiteral("60\u00B0 gloss"));
    s.setText(1, 3, QStringLiteral("20\u00B0 gloss"));
    styleRange(s, Range(1, 1, 1, 3), [](Style& st) { st.bold = true; });
    styleRange(s, Range(2, 2, 21, 3), [](Style& st) { st.numberFormat = QStringLiteral("0.0"); });
    // There are twenty data rows, 2..21, with wave-shaped values in the two gloss columns.
    for (int r = 2; r <= 21; ++r) {
        s.setNumber(r, 1, r - 1);
        s.setNumber(r, 2, 88.0 + 4.0 * std::sin(r / 3.0));
        s.setNumber(r, 3, 71.0 + 6.0 * std::cos(r / 4.0));
    }
    book.set_Selection(QStringLiteral("B1:C21"));
    const int chart = book.ObjCreate(5, 2, 5, 16, 11);
    const int rect = book.ObjCreate(2, 18, 5, 21, 7);
    const int oval = book.ObjCreate(3, 18, 8, 21, 10);
    const int line = book.ObjCreate(1, 23, 5, 25, 10);
    const int button = book.ObjCreate(7, 3, 13, 4, 14);
    const int check = book.ObjCreate(9, 6, 13, 6, 15);
    const int list = book.ObjCreate(10, 8, 13, 8, 14);
    const int poly = book.ObjCreate(8, 11, 13, 17, 15);
    // Each object is copied from the sheet, edited and handed back whole through ObjUpdate.
    auto change = [&](int id, const std::function<void(DrawingObject&)>& f) {
        DrawingObject o = *s.objects().find(id);
        f(o);
        book.ObjUpdate(o);
    };
    change(rect, [](DrawingObject& o) { o.fillColor = qRgb(0xFF, 0xE0, 0x80); o.lineWidth = 2; });
    change(oval, [](DrawingObject& o) { o.fillColor = qRgb(0x80, 0xB0, 0xFF); });
    change(line, [](DrawingObject& o) { o.lineColor = qRgb(0xC0, 0, 0); o.lineWidth = 3; });
    change(button, [](DrawingObject& o) { o.text = QStringLiteral("Re-Analyse"); });
    // The check box and the list are linked to Q2 and Q3 (column 17).
    change(check, [](DrawingObject& o) { o.text = QStringLiteral("Show limits"); o.filled = false; o.linkedCell = CellRef{2, 17}; });
    change(list, [](DrawingObject& o) {
        o.items = {QStringLiteral("20\u00B0"), QStringLiteral("60\u00B0"), QStringLiteral("85\u00B0")};
        o.linkedCell = CellRef{3, 17};
    });
    change(chart, [](DrawingObject& o) { o.chartKind = ChartKind::Line; });
    change(poly, [](DrawingObject& o) {
        o.points = {QPointF(0.5, 0), QPointF(0.95, 0.35), QPointF(0.8, 1), QPointF(0.2, 1), QPointF(0.05, 0.35)};
        o.fillColor = qRgb(0xB0, 0xE0, 0xB0);
    });
    book.ObjSetValue(check, 1);
    book.ObjSetValue(list, 2);
    book.set_Selection(QStringLiteral("A1"));
    // The object selection is added after set_Selection, because setActiveCell clears object
    // selections.
    book.ObjAddSelection(oval);
}

// dialogFor is an object type number. The dialog opens for the first object of that type.
int showObjects(bool preview, int dialogFor = 0)
{
    QMainWindow window;
    auto* book = new TGxBookProxy;
    fillObjects(*book);
    window.setCentralWidget(book);
    window.setWindowTitle(QStringLiteral("Drawing objects"));
    window.resize(1000, 620);
    window.show();
    if (preview)
        QTimer::singleShot(0, book, [book] { book->FilePrintPreview(); });
    if (dialogFor != 0) {
        // The format-object dialog of the first object of that type.
        QTimer::singleShot(0, book, [book, dialogFor] {
            book->ObjClearSelection();
            // IDs are walked from ObjFirstID through ObjNextID until 0 comes back.
            for (int id = book->ObjFirstID(); id != 0; id = book->ObjNextID(id))
                if (book->ObjGetType(id) == dialogFor) {
                    book->ObjAddSelection(id);
                    break;
                }
            book->FormatObjectDlg(0x7FFFFFFF);
        });
    }
    return QApplication::exec();
}

// The format-cells dialog over the report's means, opened at one tab (0 number .. 5 protection).
int showFormatCells(int tab)
{
    ReportWindow window;
    TGxBookProxy* book = window.book;
    book->set_Selection(QStringLiteral("G4:G11"));
    // The zero-delay timer opens the dialog. This 300 ms timer then finds it as the active modal
    // widget and switches its tab. If no such dialog is up by then, nothing changes.
    QTimer::singleShot(300, [tab] {
        if (auto* dlg = qobject_cast<GxFormatCellsDialog*>(QApplication::activeModalWidget()))
            dlg->tabs()->setCurrentIndex(tab);
    });
    QTimer::singleShot(0, book, [book] { book->FormatCellsDlg(); });
    return QApplication::exec();
}

int showSort()
{
    ReportWindow window;
    TGxBookProxy* book = window.book;
    // The selection includes the header row 3 along with the data rows 4..11.
    book->set_Selection(QStringLiteral("A3:J11"));
    QTimer::singleShot(0, book, [book] { book->SortDlg(); });
    return QApplication::exec();
}

// A long report with its header rows and first column frozen, scrolled down and right; with a
// path it prints to that PDF instead and ends.
int showFrozen(const QString& pdf)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Workbook - frozen panes"));
    auto* book = new TGxBookProxy;
    fillReport(*book);
    Sheet& s = *book->book().sheet(1);
    // Rows 16..160 extend the report. Columns K..T hold r*c mod 97, so row 16, column 11 gives 176
    // mod 97 = 79. Row 16's mean is 85 + 92/10 = 94.2.
    for (int r = 16; r <= 160; ++r) {
        s.setText(r, 2, QStringLiteral("LineB%1").arg(r, 4, 10, QLatin1Char('0')));
        s.setNumber(r, 7, 85 + (r * 37 % 100) / 10.0);
        for (int c = 11; c <= 20; ++c)
            s.setNumber(r, c, r * c % 97);
    }
    // A medium line is drawn under the header row across columns A..T.
    s.modifyStyle(Range(3, 1, 3, 20), [](Style& st) { st.bottom = {BorderLine::Medium, 0xFF1F3A60}; });
    book->set_PrintArea(QStringLiteral("$A$1:$J$160"));
    book->set_Selection(QStringLiteral("A3:J3"));
    // The header row A3:J3 becomes the print titles, repeated on each printed page.
    book->SetPrintTitlesFromSelection();
    // A chart of the means beside the table, and three shapes that mark the failed batches.
    book->set_Selection(QStringLiteral("G3:G11"));
    const int chart = book->ObjCreate(5, 13, 2, 26, 7);
    if (const DrawingObject* o = book->book().sheet(1)->objects().find(chart)) {
        DrawingObject c = *o;
        c.chartKind = ChartKind::Column;
        book->ObjUpdate(c);
    }
    // Rows 7 and 11 are the rows that fillReport marks Fail.
    for (int row : {7, 11}) {
        const int ring = book->ObjCreate(3, row, 9, row, 9);
        if (const DrawingObject* o = book->book().sheet(1)->objects().find(ring)) {
            DrawingObject r = *o;
            r.filled = false;
            r.lineColor = qRgb(0xC0, 0, 0);
            r.lineWidth = 1.5;
            book->ObjUpdate(r);
        }
    }
    book->ObjCreate(1, 28, 2, 28, 7);
    book->set_Selection(QStringLiteral("A3:J3"));
    window.setCentralWidget(book);
    window.resize(980, 520);
    window.show();
    // Panes are frozen after the window is shown. Setting the counts last applies the first row
    // and column too. DEMO_COLS set to a non-zero number freezes no columns.
    book->set_FixedRow(1);
    book->set_FixedCol(1);
    book->set_FixedRows(3);
    book->set_FixedCols(qEnvironmentVariableIntValue("DEMO_COLS") ? 0 : 2);
    // With 3 frozen rows, set_TopRow(60) sets the vertical bar to 56.
    book->set_TopRow(60);
    book->set_LeftCol(6);
    book->set_Selection(QStringLiteral("H62"));
    // With DEMO_GRAB set, the three frozen-pane children and the whole grid are saved as images
    // after 500 ms.
    if (qEnvironmentVariableIsSet("DEMO_GRAB")) {
        QTimer::singleShot(500, [book] {
            for (const char* n : {"frozenTop", "frozenLeft", "frozenCorner"})
                if (auto* v = book->grid()->findChild<QWidget*>(QLatin1String(n)))
                    v->grab().save(QStringLiteral("/tmp/wt20f_shots/%1.png").arg(QLatin1String(n)));
            book->grid()->grab().save(QStringLiteral("/tmp/wt20f_shots/grid.png"));
        });
    }
    // With a path, the report is printed to that PDF without entering the event loop. The return
    // value is 0 on success and 1 otherwise.
    if (!pdf.isEmpty()) {
        book->printer()->setOutputFormat(QPrinter::PdfFormat);
        book->printer()->setOutputFileName(pdf);
        return book->PrintTo(*book->printer()) ? 0 : 1;
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The Qt dialogs are installed first, so platform::dialogs() message boxes work in every mode.
    vela::platform::setDialogs(std::make_unique<vela::platform::QtDialogs>());
    // Any unknown mode falls through to the formatted report at the end.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("formatted");
    if (mode == QLatin1String("preview"))
        return showFormatted(true);
    if (mode == QLatin1String("designer"))
        return showDesigner();
    if (mode == QLatin1String("constants"))
        return showConstants();
    if (mode == QLatin1String("objects-save") && argc > 2) {
        // Writes the objects sheet to a file (type by extension: .vts, .xlsx, ...).
        TGxBookProxy book;
        fillObjects(book);
        const QString path = QString::fromLocal8Bit(argv[2]);
        // Paths ending in .xlsx get file type 4, and any other path gets 5.
        return book.Write(path, path.endsWith(QLatin1String(".xlsx")) ? 4 : 5) ? 0 : 1;
    }
    if (mode == QLatin1String("objects-dialog"))
        return showObjects(false, argc > 2 ? atoi(argv[2]) : 5);
    if (mode == QLatin1String("objects") || mode == QLatin1String("objects-preview"))
        return showObjects(mode == QLatin1String("objects-preview"));
    if (mode == QLatin1String("formatcells"))
        return showFormatCells(argc > 2 ? atoi(argv[2]) : 0);
    if (mode == QLatin1String("sort"))
        return showSort();
    if (mode == QLatin1String("frozen"))
        return showFrozen(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    // The row count defaults to 100000 and is at least 1. A non-numeric argument gives 1.
    if (mode == QLatin1String("big"))
        return showBig(argc > 2 ? std::max(1, atoi(argv[2])) : 100000);
    return showFormatted(false);
}
