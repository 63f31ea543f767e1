// New, Open, Save, Save As, printing from the command line, and the about box.
#include "CMainFrame.h"

#include "CChildFrame.h"
#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "ToolIcons.h"
#include "platform/Dialogs.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace vela::designer {

using workbook::TGxBookProxy;

namespace {

// Shows text in a message box with only an OK button and an error icon, under the program caption.
// Every open and save failure that reaches the user here goes through it.
void showError(const QString& text)
{
    platform::dialogs().messageBox(text, QCoreApplication::translate("TBLX", "Lumo Tabulon"),
                                   platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

// Makes a workbook named Book plus the next counter value and gives it a child window. The counter
// goes up before the window is made, so a failed window still uses up a number. On failure the
// document is deleted and null is returned.
CTBLXDoc* CMainFrame::newDocument()
{
    auto* doc = new CTBLXDoc(nullptr, this);
    doc->newDocument(QStringLiteral("Book%1").arg(m_nextBook++));
    CChildFrame* child = addChild(doc);
    if (!child) {
        delete doc;
        return nullptr;
    }
    // A new workbook starts with the formula bar, its cell reference, scroll bars as needed and
    // the sheet tabs, kept in the workbook for the next window and the file.
    TGxBookProxy& c = *child->view()->control();
    // The control's title carries the .vts extension; the document title does not.
    c.set_Title(doc->title() + QStringLiteral(".vts"));
    c.set_ShowEditBar(true);
    c.set_ShowEditBarCellRef(true);
    c.set_ShowHScrollBar(2);
    c.set_ShowSelections(2);
    c.set_ShowTabs(true);
    c.set_ShowVScrollBar(2);
    // SaveWindowInfo runs after the display settings so that they are the ones stored. The
    // modified flags and the undo history are cleared last, so the setup does not count as an edit
    // and cannot be undone.
    c.SaveWindowInfo();
    c.set_Modified(false);
    doc->setModified(false);
    doc->history().reset();
    return doc;
}

// A file already open in a window is not loaded twice: its window is activated and its document
// returned. On a load failure the reason goes to *error when error is given, and a message box
// shows unless quiet is set. A failure to add the window returns null without setting error or
// showing anything.
CTBLXDoc* CMainFrame::openDocument(const QString& path, QString* error, bool quiet)
{
    // The match holds only if doc->path() is kept in the same absolute form, so a relative and an
    // absolute spelling of one file compare equal.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CChildFrame* child : childFrames()) {
        if (CTBLXDoc* doc = child->view()->document(); doc && doc->path() == absolute) {
            m_mdi->setActiveSubWindow(child);
            return doc;
        }
    }
    auto* doc = new CTBLXDoc(nullptr, this);
    QString reason;
    if (!doc->open(path, &reason)) {
        delete doc;
        if (error)
            *error = reason;
        if (!quiet)
            showError(tr("Cannot open %1.\n%2").arg(QDir::toNativeSeparators(path), reason));
        return nullptr;
    }
    if (!addChild(doc)) {
        delete doc;
        return nullptr;
    }
    // The recent list gets the document's own path, not the path as passed in.
    addRecent(doc->path());
    return doc;
}

void CMainFrame::fileNew()
{
    newDocument();
}

void CMainFrame::fileOpen()
{
    // The open dialog belongs to the control, so a control of its own asks for the file.
    TGxBookProxy asker;
    QString path;
    asker.OpenFileDlg(tr("Open"), this, path);
    // An empty path means no file was chosen, so nothing is opened.
    if (path.isEmpty())
        return;
    openDocument(path);
}

void CMainFrame::fileSave()
{
    if (CTBLXView* view = activeView())
        saveDocument(view->document());
}

void CMainFrame::fileSaveAs()
{
    if (CTBLXView* view = activeView())
        saveDocumentAs(view->document());
}

bool CMainFrame::saveDocument(CTBLXDoc* doc)
{
    if (!doc)
        return false;
    // The window layout is written into the workbook only when doc is the one shown in the active
    // view.
    if (CTBLXView* view = activeView(); view && view->document() == doc)
        view->control()->SaveWindowInfo();
    QString error;
    switch (doc->save(&error)) {
    case CTBLXDoc::SaveStep::Saved:
        return true;
    // A document that cannot be saved in place goes through Save As, and that result is returned.
    case CTBLXDoc::SaveStep::NeedsSaveAs:
        return saveDocumentAs(doc);
    case CTBLXDoc::SaveStep::Failed:
        break;
    }
    showError(tr("Cannot save %1.\n%2").arg(QDir::toNativeSeparators(doc->path()), error));
    return false;
}

bool CMainFrame::saveDocumentAs(CTBLXDoc* doc)
{
    if (!doc)
        return false;
    CTBLXView* view = activeView();
    // The active view's control asks for the file when it shows doc. Otherwise a standalone
    // control does.
    TGxBookProxy* control = view && view->document() == doc ? view->control() : nullptr;
    TGxBookProxy asker;
    QString path = doc->proposedSaveName();
    int type = doc->fileType();
    (control ? *control : asker).SaveFileDlg(tr("Save As"), path, type);
    // The dialog changes path and type in place. A type of 0 or an empty path ends the call with
    // no save and no message.
    if (type == 0 || path.isEmpty())
        return false;
    if (control)
        control->SaveWindowInfo();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = doc->saveTo(path, type, &error);
    // The wait cursor is restored before any error box appears.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        showError(tr("Cannot save %1.\n%2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    addRecent(doc->path());
    return true;
}

// Prints a workbook with no window, using a local document and a local control attached to its
// book. An empty printerName keeps the control's own printer. A name that matches no printer but
// ends in .pdf, in any case, writes the pages to that file. For example, "out.PDF" with no printer
// of that name produces a PDF file. Any other unknown name fails. error may be null.
bool CMainFrame::printFile(const QString& path, const QString& printerName, QString* error)
{
    CTBLXDoc doc;
    if (!doc.open(path, error))
        return false;
    TGxBookProxy control;
    if (!control.AttachToSS(doc.book())) {
        if (error)
            *error = control.LastError();
        return false;
    }
    control.set_Title(doc.title());
    QPrinter& printer = *control.printer();
    if (!printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull() && printerName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            // No printer of that name but a PDF file name: the pages go into that file.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printerName);
        } else if (info.isNull()) {
            if (error)
                *error = tr("There is no printer named %1.").arg(printerName);
            return false;
        } else {
            printer.setPrinterName(printerName);
        }
    }
    if (!control.FilePrint(false)) {
        if (error)
            *error = control.LastError().isEmpty() ? tr("Nothing could be printed.") : control.LastError();
        return false;
    }
    return true;
}

// Builds a modal about box on the stack: a 32-pixel icon aligned to the top at the left, two text
// lines beside it and an OK button below. The labels and layouts made with new become children of
// the dialog through its layout, so they are freed when the dialog leaves scope.
void CMainFrame::showAbout()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("AboutBox"));
    dialog.setWindowTitle(tr("About Tabulon"));
    auto* icon = new QLabel;
    icon->setPixmap(programIcon().pixmap(32, 32));
    auto* text = new QLabel(tr("Tabulon Workbook Designer\nVersion 5.0.3"));
    text->setObjectName(QStringLiteral("lbVersion"));
    auto* notice = new QLabel(tr("Copyright (C) Vela instruments. All rights reserved."));
    notice->setObjectName(QStringLiteral("lbNotice"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(text);
    texts->addWidget(notice);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace vela::designer
