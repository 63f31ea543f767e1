/*
 * A window that shows and edits the small system-constants workbook kept with the program; cell A1
 * of its first sheet holds the translation file's base name. The global TKVALS1 points at the
 * window that the free functions use: LoadSystemConstantsAtStartup reads the file through it, and
 * SaveLanguageToConstants writes a new name through it or through a temporary window. lock keeps
 * the control read-only except after a confirmed double-click, a right double-click or a language
 * save. m_modified records edits, and hiding, closing or destroying the window writes the file
 * only while it is set. m_quiet masks modification signals caused by the window's own changes.
 */
#include "TTKVALS1.h"

#include "TGxBookProxy.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/TextWidth.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QVBoxLayout>
#include <memory>
#include <utility>

// Set from outside. Each free function at the end of the file first checks whether it is null.
vela::workbook::TTKVALS1* TKVALS1 = nullptr;

namespace vela::workbook {

// Qt::Window makes this a top-level window even when it has a parent. lock at the end makes the
// control start read-only.
TTKVALS1::TTKVALS1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TKVALS1"));
    setWindowTitle(vela::TranslateText(QStringLiteral("System Constants")));
    TKVALSGx = new TGxBookProxy(this);
    TKVALSGx->setObjectName(QStringLiteral("TKVALSGx"));
    TKVALSGx->set_ShowTabs(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 6, 6);
    layout->addWidget(TKVALSGx);
    resize(460, 230);
    lock();

    connect(TKVALSGx, &TGxBookProxy::OnDblClick, this, &TTKVALS1::TKVALSGxDblClick);
    connect(TKVALSGx, &TGxBookProxy::OnRDblClick, this, &TTKVALS1::TKVALSGxRDblClick);
    connect(TKVALSGx, &TGxBookProxy::OnModified, this, &TTKVALS1::TKVALSGxModified);
}

TTKVALS1::~TTKVALS1()
{
    // The program ending with the window open hides it for good: keep its edits as a close does.
    if (isVisible())
        FormHide();
    // The global is cleared only if it still points at this window.
    if (TKVALS1 == this)
        TKVALS1 = nullptr;
}

QString TTKVALS1::workbookPath() const
{
    // An empty m_programDir falls back to the platform's program directory.
    const QString dir = m_programDir.isEmpty() ? platform::programDirectory() : m_programDir;
    return platform::joinPath(dir, kWorkbookFileName);
}

void TTKVALS1::lock()
{
    // std::exchange saves the previous m_quiet, so a call made while already quiet stays quiet
    // afterwards. The setters below may signal a modification, which TKVALSGxModified ignores
    // while quiet.
    const bool quiet = std::exchange(m_quiet, true);
    TKVALSGx->set_AllowDesigner(false);
    TKVALSGx->set_EnableProtection(true);
    TKVALSGx->set_AllowInCellEditing(false);
    m_quiet = quiet;
}

// path is in and out. When it is empty, a file dialog fills it, and a cancelled dialog returns
// false. After Read, a fileType of 0 means the file was not read.
bool TTKVALS1::LoadSystemConstants(QString& path)
{
    TKVALSGx->set_FileName(path);
    TKVALSGx->set_Title(QFileInfo(path).fileName());
    if (path.isEmpty()) {
        TKVALSGx->OpenFileDlg(vela::TranslateText(QStringLiteral("Load System Constants")),
                              TKVALSGx->hWnd(), path);
        if (path.isEmpty())
            return false;
    }
    int fileType = 0;
    const bool quiet = std::exchange(m_quiet, true);
    TKVALSGx->Read(path, fileType);
    m_quiet = quiet;
    if (fileType == 0)
        return false;
    // The file's own window settings come with it; this window shows one sheet, without tabs.
    TKVALSGx->set_ShowTabs(false);
    TKVALSGx->set_FileName(path);
    m_modified = false;
    m_loaded = true;
    m_quiet = true;
    TKVALSGx->set_AllowDesigner(false);
    // The control is limited to 3 rows and 2 columns.
    TKVALSGx->set_MaxRow(3);
    TKVALSGx->set_MaxCol(2);
    // Two columns are all the window shows, so each is widened to show its texts whole.
    for (int col = 1; col <= 2; ++col) {
        const auto* sheet = TKVALSGx->book().sheet(TKVALSGx->Sheet() - 1);
        // A column is only ever widened. The new width is the fitted width plus 1.5, times 256, so
        // a fitted 20 becomes 5504.
        if (sheet && sheet->fitColumnWidth(col, textWidth) > sheet->columnWidth(col))
            TKVALSGx->set_ColWidth(col, qRound((sheet->fitColumnWidth(col, textWidth) + 1.5) * 256));
    }
    // m_quiet goes back to the value it had on entry.
    m_quiet = quiet;
    return true;
}

void TTKVALS1::ReadSystemConstants()
{
    // The name is the displayed text of A1 on the first sheet, cut to kMaxNameLength. With no
    // sheet it is empty.
    m_translationFileName = TKVALSGx->book().sheet(0) ? TKVALSGx->book().sheet(0)->displayText(1, 1)
                                                      : QString();
    m_translationFileName.truncate(kMaxNameLength);
}

// The control is unlocked so set_Text can write A1. It stays unlocked until SaveSystemConstants
// calls lock. The function always returns true.
bool TTKVALS1::SetTranslationFileName(const QString& baseName)
{
    TKVALSGx->set_Sheet(1);
    TKVALSGx->set_EnableProtection(false);
    TKVALSGx->set_AllowInCellEditing(true);
    TKVALSGx->set_Selection(QStringLiteral("A1"));
    TKVALSGx->set_Text(baseName);
    return true;
}

bool TTKVALS1::SaveSystemConstants(QString& path)
{
    // The control is locked first so the file is saved protected. SaveWindowInfo then stores the
    // current view switches with it.
    lock();
    TKVALSGx->SaveWindowInfo();
    TKVALSGx->set_Title(path);
    bool written = false;
    if (!path.isEmpty()) {
        written = TKVALSGx->Write(path, TGxBookProxy::kFileTypeVts);
    } else {
        int fileType = 0;
        TKVALSGx->SaveFileDlg(vela::TranslateText(QStringLiteral("Save System Constants")), path,
                              fileType);
        // When the path is empty, the save dialog chooses both path and type, and a fileType of 0
        // means it was cancelled. m_modified is cleared only after a successful write.
        written = fileType != 0 && TKVALSGx->Write(path, fileType);
    }
    if (written)
        m_modified = false;
    return written;
}

void TTKVALS1::ShowSystemConstants(const QString& programDirectory, int mode)
{
    // Created before the language file is loaded: the caption is translated when shown.
    setWindowTitle(vela::TranslateText(QStringLiteral("System Constants")));
    m_programDir = programDirectory;
    // Modes 0 and 1 allow editing by double-click. Higher modes only show the table.
    m_editable = mode <= 1;
    // Reading the file again would throw away edits not yet saved by a close.
    if (!(isVisible() && m_modified)) {
        QString path = workbookPath();
        LoadSystemConstants(path);
    }
    showNormal();
    TKVALSGx->setVisible(true);
    // lock runs again after showing, so an earlier unlocked session does not carry over.
    lock();
    raise();
    activateWindow();
    TKVALSGx->setFocus();
}

bool TTKVALS1::LoadAtStartup(const QString& programDirectory)
{
    m_programDir = programDirectory;
    QString path = workbookPath();
    // ReadSystemConstants runs only after a successful load.
    if (!LoadSystemConstants(path))
        return false;
    ReadSystemConstants();
    return true;
}

void TTKVALS1::TKVALSGxDblClick(int, int)
{
    // A plain double-click asks first. A Yes allows in-cell editing and marks the table modified
    // at once, even if nothing is typed afterwards.
    if (!m_editable)
        return;
    const int answer = vela::TranslatedMessageBox(QStringLiteral("Do you wish to edit table"),
                                                  QStringLiteral("System Constants"),
                                                  platform::MB_YESNO);
    if (answer != platform::IDYES)
        return;
    TKVALSGx->set_EnableProtection(false);
    TKVALSGx->set_AllowInCellEditing(true);
    m_modified = true;
}

void TTKVALS1::TKVALSGxRDblClick(int, int)
{
    // The designer is allowed only around LaunchDesigner. Protection stays off until the next
    // lock.
    if (!m_editable)
        return;
    TKVALSGx->set_AllowDesigner(true);
    TKVALSGx->set_EnableProtection(false);
    TKVALSGx->LaunchDesigner();
    TKVALSGx->set_AllowDesigner(false);
    m_modified = true;
}

void TTKVALS1::TKVALSGxModified()
{
    // Signals that arrive while m_quiet is set, such as those from loading or locking, are not
    // counted as edits.
    if (!m_quiet)
        m_modified = true;
}

void TTKVALS1::FormHide()
{
    // The translation name is read again even when nothing changed. The file is written only when
    // modified.
    ReadSystemConstants();
    if (!m_modified)
        return;
    QString path = workbookPath();
    SaveSystemConstants(path);
}

void TTKVALS1::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; the workbook stays loaded for the language window.
    event->ignore();
    // The window is minimised before it is hidden.
    showMinimized();
    hide();
    FormHide();
}

void TTKVALS1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred on its first show only.
    if (!m_centred) {
        m_centred = true;
        platform::centreOnScreen(this);
    }
}

bool LoadSystemConstantsAtStartup(QString* languageBaseName)
{
    // Returns false when no window exists. The name is copied out only on success and when a
    // pointer is given.
    if (!TKVALS1)
        return false;
    const bool ok = TKVALS1->LoadAtStartup(platform::programDirectory());
    if (ok && languageBaseName)
        *languageBaseName = TKVALS1->translationFileName();
    return ok;
}

bool SaveLanguageToConstants(const QString& baseName)
{
    std::unique_ptr<TTKVALS1> temporary;
    TTKVALS1* window = TKVALS1;
    if (!window) {
        // The temporary window lives until the function returns.
        temporary = std::make_unique<TTKVALS1>();
        window = temporary.get();
    }
    const QString path = platform::joinPath(platform::programDirectory(), TTKVALS1::kWorkbookFileName);
    // Keep the other constants: a workbook that was not read at start-up is read now.
    if (!window->loaded() && QFileInfo::exists(path)) {
        QString loadPath = path;
        window->LoadSystemConstants(loadPath);
    }
    window->SetTranslationFileName(baseName);
    QString savePath = path;
    const bool saved = window->SaveSystemConstants(savePath);
    if (saved)
        window->ReadSystemConstants();
    return saved;
}

} // namespace vela::workbook
