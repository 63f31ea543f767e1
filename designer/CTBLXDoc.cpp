/*
 * Holds one open workbook and the file state around it. BookFiles passes reading and writing
 * through to WorkbookFile, and CTBLXDoc sends new, open and save through it. Each of these updates
 * the shared workbook in place, so views attached to m_book keep the same object. After new or
 * open the undo history is reset, and after a save it is marked clean. Path, title, file type and
 * the modified flag change together, and titleChanged follows so views can refresh their captions.
 */
#include "CTBLXDoc.h"

#include "DesignerRules.h"
#include "workbook/engine/UndoHistory.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QFile>
#include <QFileInfo>

namespace vela::designer {

using workbook::FileType;
using workbook::Workbook;
using workbook::WorkbookFile;

FileType BookFiles::read(Workbook& wb, const QString& path, QString* error)
{
    return WorkbookFile::read(wb, path, error);
}

bool BookFiles::write(const Workbook& wb, const QString& path, int fileType, QString* error)
{
    // The document stores the type as a plain int; it becomes the engine's FileType only at this
    // boundary.
    return WorkbookFile::write(wb, path, static_cast<FileType>(fileType), error);
}

CTBLXDoc::CTBLXDoc(std::shared_ptr<BookFiles> files, QObject* parent)
    : QObject(parent),
      m_files(files ? std::move(files) : std::make_shared<BookFiles>()),
      m_book(std::make_shared<Workbook>()),
      m_history(std::make_unique<workbook::UndoHistory>(*m_book)),
      m_fileType(kNewDocumentFileType)
{
}

CTBLXDoc::~CTBLXDoc() = default;

void CTBLXDoc::setModified(bool on)
{
    // An unchanged value emits nothing, so repeated edits do not signal on each change.
    if (on == m_modified)
        return;
    m_modified = on;
    emit titleChanged();
}

void CTBLXDoc::newDocument(const QString& title)
{
    // Clears the existing workbook instead of replacing the pointer, so views already attached to
    // it stay attached.
    m_book->clear();
    m_book->setModified(false);
    m_path.clear();
    m_title = title;
    m_fileType = kNewDocumentFileType;
    m_modified = false;
    m_history->forget();  // its first window keeps the state it shows
    emit titleChanged();
}

bool CTBLXDoc::open(const QString& path, QString* error)
{
    const QString problem = fileProblem(path);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    // Reads into a separate workbook first, so a failed read leaves the shown document untouched;
    // only on success are the contents moved into m_book.
    Workbook read;
    const FileType type = m_files->read(read, path, error);
    if (type == FileType::None)
        return false;
    m_book->takeContents(read);
    m_book->setModified(false);
    // Stored absolute, so a later save() writes to the same file whatever the working directory
    // becomes.
    m_path = QFileInfo(path).absoluteFilePath();
    m_title = namePart(m_path);
    m_fileType = static_cast<int>(type);
    m_modified = false;
    m_history->forget();  // its first window keeps the state it shows
    emit titleChanged();
    return true;
}

bool CTBLXDoc::isReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // The permission bits, not access() (which lets the administrator write anything): a file
    // nobody is meant to write is read-only for every user.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & writeBits);
}

CTBLXDoc::SaveStep CTBLXDoc::save(QString* error)
{
    // A new document without a path, or a file with no write permission bits, sends the caller to
    // Save As without attempting a write.
    if (m_path.isEmpty() || isReadOnlyFile(m_path))
        return SaveStep::NeedsSaveAs;
    return saveTo(m_path, m_fileType, error) ? SaveStep::Saved : SaveStep::Failed;
}

bool CTBLXDoc::saveTo(const QString& path, int fileType, QString* error)
{
    // Checked before writing, so a failure can tell a file this save created (removed) from one
    // that was there before (left alone).
    const bool existed = QFileInfo::exists(path);
    if (!m_files->write(*m_book, path, fileType, error)) {
        if (!existed && QFileInfo::exists(path))
            QFile::remove(path);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_title = namePart(m_path);
    m_fileType = fileType;
    m_modified = false;
    m_book->setModified(false);
    m_history->markClean();
    emit titleChanged();
    return true;
}

QString CTBLXDoc::proposedSaveName() const
{
    return designer::proposedSaveName(m_path, m_title, m_fileType);
}

} // namespace vela::designer
