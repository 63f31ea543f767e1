/*
 * Wraps a workbook proxy control in a window whose placement is restored on construction and saved
 * on destruction under one settings section, and registers the first instance in the global
 * GeneralSheet pointer, which the destructor clears again. ShowGeneralSheet brings the window
 * forward, records the folder and, when asked, loads a file through LoadGeneralSheet, which falls
 * back to the control's open dialog for an empty path. WriteColumnValues fills column A from row 4
 * down. Closing the window only minimises and hides it.
 */
#include "sheets/TGeneralSheet.h"

#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QVBoxLayout>

// Set by the first TGeneralSheet constructed; later instances leave it pointing at the first.
vela::sheets::TGeneralSheet* GeneralSheet = nullptr;

namespace vela::sheets {
namespace {

const QString kSection = QStringLiteral("Panel Vela Lite Sheet");
constexpr int kDesignTop = 140, kDesignLeft = 180, kDesignWidth = 720, kDesignHeight = 520;

} // namespace

TGeneralSheet::TGeneralSheet() : GenSheetGx(new workbook::TGxBookProxy)
{
    setObjectName(QStringLiteral("GeneralSheet"));
    setWindowTitle(vela::TranslateText(QStringLiteral("General Sheet")));
    GenSheetGx->setObjectName(QStringLiteral("GenSheetGx"));
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    // The control fills the window less 11 pixels of width and 55 of height.
    layout->setContentsMargins(0, 0, 11, 55 - 24);
    layout->addWidget(GenSheetGx);
    setCentralWidget(centre);
    // The design size and position are applied before the saved placement is restored, so they are
    // the starting geometry.
    resize(kDesignWidth, kDesignHeight);
    move(kDesignLeft, kDesignTop);
    platform::restorePlacement(this, kSection);
    if (!GeneralSheet)
        GeneralSheet = this;
}

TGeneralSheet::~TGeneralSheet()
{
    platform::savePlacement(this, kSection);
    if (GeneralSheet == this)
        GeneralSheet = nullptr;
}

bool TGeneralSheet::ShowGeneralSheet(const QString& folder, bool load, QString& path)
{
    try {
        show();
        // Clears only the minimised bit and keeps the other state bits, so a maximised window
        // stays maximised.
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_folder = folder;
        raise();
        activateWindow();
        if (load)
            LoadGeneralSheet(path);
        return true;
    } catch (...) {
        hide();
        vela::TranslatedMessageBox(QStringLiteral("Unable to show Sheet"),
                                   QStringLiteral("General Sheet Error"), platform::MB_OK);
        // The exception is rethrown after hiding and reporting, so the caller still sees the
        // failure; true is returned only when no step threw.
        throw;
    }
}

bool TGeneralSheet::LoadGeneralSheet(QString& path)
{
    // Name and title are set from the incoming path before any dialog, so an empty path leaves the
    // control with an empty name and title.
    GenSheetGx->set_FileName(path);
    GenSheetGx->set_Title(QFileInfo(path).fileName());
    if (path.isEmpty())
        GenSheetGx->OpenFileDlg(vela::TranslateText(QStringLiteral("Load TRAX II General Sheet")), this, path);
    if (path.isEmpty())
        return false;
    int fileType = 0;
    // A failed read and a file type of 0 both count as not loaded.
    if (!GenSheetGx->Read(path, fileType) || fileType == 0)
        return false;
    // Set again because the dialog may have replaced path since the first assignment.
    GenSheetGx->set_FileName(path);
    GenSheetGx->set_Title(QFileInfo(path).fileName());
    return true;
}

void TGeneralSheet::WriteColumnValues(const std::vector<float>& values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        // Value i lands in row i + 4: value 0 in A4, value 2 in A6.
        GenSheetGx->set_Selection(QStringLiteral("A%1").arg(i + 4));
        // The float's own decimal value (61.6, not 61.5999984741211, which a cell shows as #####).
        GenSheetGx->set_Number(QString::number(values[i], 'g', 7).toDouble());
    }
}

void TGeneralSheet::closeEvent(QCloseEvent* event)
{
    // Closing minimises and hides the window; the workbook stays loaded.
    event->accept();
    setWindowState(windowState() | Qt::WindowMinimized);
    hide();
}

} // namespace vela::sheets
