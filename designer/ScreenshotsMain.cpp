// tblx-screenshots OUTDIR [LOCALE]: shows the designer with two documents and writes pictures of
// the main window, each tool bar, the Edit menu, the text-colour menu and each number-format menu.
#include "CMainFrame.h"
#include "CTBLXDoc.h"
#include "DesignerLanguage.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace vela::designer;

namespace {

// Fills a control with a small table: a title in A1, headings in row 2, and six samples in rows 3
// to 8.
void fill(vela::workbook::TGxBookProxy& c, const QString& title)
{
    c.set_TextRC(1, 1, title);
    c.set_TextRC(2, 1, QStringLiteral("Sample"));
    c.set_TextRC(2, 2, QStringLiteral("Gloss 60°"));
    c.set_TextRC(2, 3, QStringLiteral("Pass"));
    for (int r = 3; r <= 8; ++r) {
        c.set_TextRC(r, 1, QStringLiteral("S%1").arg(r - 2));
        // Column B runs from 90.6 in row 3 (88.5 + 3 * 0.7) up to 94.1 in row 8.
        c.set_NumberRC(r, 2, 88.5 + r * 0.7);
        // set_Formula writes to the selected cell, so each row's C cell is selected first.
        c.set_Selection(QStringLiteral("C%1").arg(r));
        c.set_Formula(QStringLiteral("=IF(B%1>90,\"Yes\",\"No\")").arg(r));
    }
    // The final selection is B3.
    c.set_Selection(QStringLiteral("B3"));
}

// Renders the widget into a pixmap and writes it to the path. A failed write is ignored.
void save(QWidget* w, const QString& path)
{
    w->grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vela"));
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    const QStringList args = QApplication::arguments();
    // With no arguments, the pictures go to the current folder in English.
    const QString out = args.value(1, QStringLiteral("."));
    const QString locale = args.value(2, QStringLiteral("en"));
    installLanguage(languageFolders(), locale);
    QDir().mkpath(out);
    // The file tag is the locale's first two letters, so "de_DE" gives "de".
    const QString tag = locale.left(2);

    CMainFrame frame;
    frame.resize(1180, 760);
    frame.show();
    frame.drawingBar()->show();
    frame.newDocument();
    fill(*frame.activeControl(), QStringLiteral("Batch limits"));
    frame.newDocument();
    fill(*frame.activeControl(), QStringLiteral("Opacity limits"));
    frame.findChild<QMdiArea*>()->tileSubWindows();
    // The pictures are taken once the event loop has run for 400 ms, after the window was shown
    // and its documents tiled.
    QTimer::singleShot(400, &app, [&] {
        // The command states are refreshed first, so the bars show the current enabled states.
        frame.updateCommands();
        save(&frame, out + QStringLiteral("/tblx-main-%1.png").arg(tag));
        save(frame.standardBar(), out + QStringLiteral("/tblx-bar-standard-%1.png").arg(tag));
        save(frame.formattingBar(), out + QStringLiteral("/tblx-bar-formatting-%1.png").arg(tag));
        save(frame.drawingBar(), out + QStringLiteral("/tblx-bar-drawing-%1.png").arg(tag));
        const QStringList menus{QStringLiteral("ID_TEXT_COLOR"), QStringLiteral("ID_NUM_FIXED"),
                                QStringLiteral("ID_NUM_CURRENCY"), QStringLiteral("ID_NUM_PERCENT"),
                                QStringLiteral("ID_NUM_FRACTION"), QStringLiteral("ID_NUM_DATE")};
        for (const QString& id : menus) {
            QToolButton* button = frame.toolButton(id);
            if (!button || !button->menu())
                continue;
            // The menu's own contents come first (number formats are built when it opens).
            emit button->menu()->aboutToShow();
            // The menu opens just below its button, as a click would open it, and processEvents
            // lets it paint before the grab.
            button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
            QApplication::processEvents();
            // The id without its "ID_" prefix, in lower case, names the file: ID_NUM_FIXED with
            // "en" gives tblx-menu-num_fixed-en.png.
            save(button->menu(), out + QStringLiteral("/tblx-menu-%1-%2.png").arg(id.mid(3).toLower(), tag));
            button->menu()->hide();
        }
        // The Edit menu after an edit and its undo: both Undo and Redo offered.
        frame.activeControl()->set_TextRC(10, 1, QStringLiteral("undone"));
        QApplication::processEvents();
        frame.action(QStringLiteral("ID_EDIT_UNDO"))->trigger();
        if (auto* edit = frame.findChild<QMenu*>(QStringLiteral("menuEdit"))) {
            edit->popup(frame.mapToGlobal(QPoint(40, 40)));
            QApplication::processEvents();
            save(edit, out + QStringLiteral("/tblx-menu-edit-%1.png").arg(tag));
            edit->hide();
        }
        // Each document's modified flag is cleared before the program quits.
        for (CTBLXDoc* doc : frame.documents())
            doc->setModified(false);
        app.quit();
    });
    return app.exec();
}
