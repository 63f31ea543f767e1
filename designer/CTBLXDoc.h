#pragma once
// One document of the designer: a workbook, the file it came from and its file type. The
// windows that show it attach their controls to the same workbook.
#include "workbook/engine/FileType.h"

#include <QObject>
#include <QString>
#include <memory>

namespace vela::workbook {
class UndoHistory;
class Workbook;
}

namespace vela::designer {

/// @brief Reads and writes workbook files for a document (tests put a failing writer in).
class BookFiles {
public:
    virtual ~BookFiles() = default;
    /// Reads path into wb (a fresh workbook); the type read, or None with *error set.
    virtual workbook::FileType read(workbook::Workbook& wb, const QString& path, QString* error);
    /// Writes wb; false with *error set on failure.
    virtual bool write(const workbook::Workbook& wb, const QString& path, int fileType, QString* error);
};

/// @brief A document: its workbook (shared with the controls of its windows), path, file type,
/// title and modified flag.
class CTBLXDoc : public QObject {
    Q_OBJECT
public:
    /// files: the reader/writer to use (null: the workbook component's files).
    explicit CTBLXDoc(std::shared_ptr<BookFiles> files = nullptr, QObject* parent = nullptr);
    ~CTBLXDoc() override;

    [[nodiscard]] std::shared_ptr<workbook::Workbook> book() const { return m_book; }
    /// The document's undo and redo steps, shared by its windows.
    [[nodiscard]] workbook::UndoHistory& history() const { return *m_history; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] int fileType() const { return m_fileType; }
    [[nodiscard]] bool isModified() const { return m_modified; }
    void setModified(bool on);

    /// A new, empty workbook titled title ("Book1"), native file type.
    void newDocument(const QString& title);
    /// Reads a file; on failure the document is unchanged and *error says why.
    bool open(const QString& path, QString* error);

    enum class SaveStep { Saved, NeedsSaveAs, Failed };
    /// Save: to the current path and type, unless there is none or the file is read-only
    /// (then Save As must run).
    SaveStep save(QString* error);
    /// Writes to a path in a file type; on success they become the document's. A failed save
    /// to a path that did not exist before leaves no file there.
    bool saveTo(const QString& path, int fileType, QString* error);
    /// The name Save As proposes.
    [[nodiscard]] QString proposedSaveName() const;

    /// True when a file exists at path and nobody may write it.
    [[nodiscard]] static bool isReadOnlyFile(const QString& path);

Q_SIGNALS:
    /// Title or modified flag changed (window captions follow).
    void titleChanged();

private:
    std::shared_ptr<BookFiles> m_files;
    std::shared_ptr<workbook::Workbook> m_book;
    std::unique_ptr<workbook::UndoHistory> m_history;
    QString m_path;
    QString m_title;
    int m_fileType;
    bool m_modified = false;
};

} // namespace vela::designer
