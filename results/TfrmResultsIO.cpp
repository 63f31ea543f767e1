/*
 * Carries out the program's results-file commands over two in-memory images, one gloss and one
 * opacity. ResultsIOCommand copies the caller's records into the images, sets the folder and
 * passes the command to runCommand. runCommand dispatches to the readers, to the writers, or to
 * chooseName for naming; a save under a new name runs chooseName and then writeImage. Every text,
 * message and dialog goes through the host. Each failure clears the current path and resets the
 * caption. The first instance made becomes the global frmResultsIO.
 */
#include "results/TfrmResultsIO.h"

#include "results/ResultsFileReader.h"
#include "results/ResultsFileWriter.h"
#include "results/ResultsNumbering.h"
#include "results/ResultsPaths.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace vela::results {

// Set by the first TfrmResultsIO constructed and cleared only by that instance's destructor;
// ensureResultsIO makes one while it is still null.
TfrmResultsIO* frmResultsIO = nullptr;

namespace {

const QString kErrorCaption = QStringLiteral("Results I/O Error");
const QString kOpenError = QStringLiteral(
    "Error opening results file, please enter correct file name and try again.");
const QString kSaveError = QStringLiteral(
    "Error saving results file, please enter correct file name and try again.");
const QString kReadOnlyFolder = QStringLiteral(
    "The results folder %1 is read-only: nothing was saved.");
const QString kUnknownLegacy = QStringLiteral(
    "Unknown legacy results file: its angle code is not known, the file cannot be converted.");

ResultsIOHost& quietHost()
{
    static ResultsIOHost host;
    return host;
}

// Names the failed command for ResultsIOCommand's closing message; the default branch covers the
// four save commands, because numbers outside 0 to 7 never reach it.
QString failureText(int command)
{
    switch (command) {
    case ResultsCommand::Load:
    case ResultsCommand::LoadOpacity:
        return QStringLiteral("Failed to load results");
    case ResultsCommand::NextName:
    case ResultsCommand::NextOpacityName:
        return QStringLiteral("Failed to create next filename");
    default:
        return QStringLiteral("Failed to save results");
    }
}

} // namespace

// Both images start as defaults built for startTime. Only the first instance registers itself as
// frmResultsIO; later ones leave the global pointing at the first.
TfrmResultsIO::TfrmResultsIO(QObject* parent, const QDateTime& startTime)
    : QObject(parent), m_gloss(defaultResultsImage(startTime)),
      m_opacity(defaultOpacityImage(startTime)), m_host(&quietHost())
{
    setObjectName(QStringLiteral("frmResultsIO"));
    if (!frmResultsIO)
        frmResultsIO = this;
}

// Clears the global only when it points here, so destroying a second instance leaves the first
// registered.
TfrmResultsIO::~TfrmResultsIO()
{
    if (frmResultsIO == this)
        frmResultsIO = nullptr;
}

// A null host falls back to the function-local static quiet host, so m_host is never null and
// needs no check.
void TfrmResultsIO::setHost(ResultsIOHost* host)
{
    m_host = host ? host : &quietHost();
}

// The message and the caption are both translated before the host shows them.
void TfrmResultsIO::showError(const QString& text)
{
    m_host->showError(m_host->translate(text), m_host->translate(kErrorCaption));
}

void TfrmResultsIO::setCurrentPath(const QString& path)
{
    m_path = path;
}

void TfrmResultsIO::setCaption(const QString& caption)
{
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

void TfrmResultsIO::recordPath(const QString& path, const QString& captionName)
{
    m_path = path;
    setCaption(QStringLiteral("Results I/O: [%1]").arg(captionName));
}

// A failed read forgets the current path and empties the file name in the caption before showing
// the message; it returns false so callers can return its result directly.
bool TfrmResultsIO::readFailed(const QString& message)
{
    m_path.clear();
    setCaption(QStringLiteral("Results I/0: []"));
    showError(message);
    return false;
}

// why is appended after a blank line only when the writer gave a reason, and it is shown
// untranslated.
bool TfrmResultsIO::writeFailed(const QString& why)
{
    m_path.clear();
    setCaption(QStringLiteral("Results disk interface: []"));
    // What the system said (a full disk, a read-only folder) follows the operator's text.
    const QString text = m_host->translate(kSaveError);
    m_host->showError(why.isEmpty() ? text : text + QStringLiteral("\n\n") + why, m_host->translate(kErrorCaption));
    return false;
}

// The whole selection stays in m_selected for LoadSelectedResults, and only its first file is
// returned to read now; a cancelled dialog leaves m_selected empty.
bool TfrmResultsIO::chooseOpenPath(QString& path)
{
    platform::FileDialogRequest request;
    request.caption = m_host->translate(QStringLiteral("Open Results Files"));
    request.directory = dialogFolder(m_folder);
    request.fileName = QStringLiteral("*.res");
    request.filters = {QStringLiteral("Test results files (*.res)")};
    request.multiSelect = true;
    request.promptOverwrite = false;
    m_selected = m_host->chooseFilesToOpen(request);
    if (m_selected.isEmpty())
        return false;
    path = m_selected.first();
    return true;
}

// A path without a file-name part opens the dialog. The path then gets the .res extension, and on
// success it becomes the path the reader reports. An unknown legacy angle code gets its own
// message; every other failure gets the generic open error.
bool TfrmResultsIO::ReadResultsFile(QString& path)
{
    if (fileNamePart(path).isEmpty() && !chooseOpenPath(path))
        return false;
    path = withResExtension(path);
    const ReadOutcome outcome = readResultsFile(path, m_gloss, m_opacity);
    if (!outcome.ok())
        return readFailed(outcome.status == ReadStatus::UnknownLegacyCode ? kUnknownLegacy
                                                                          : kOpenError);
    path = outcome.path;
    readDone(path, outcome.incomplete);
    return true;
}

// Unlike ReadResultsFile, this keeps the path as given rather than a path reported by the reader,
// and every failure shows the generic open error.
bool TfrmResultsIO::ReadOpacityFile(QString& path)
{
    if (fileNamePart(path).isEmpty() && !chooseOpenPath(path))
        return false;
    path = withResExtension(path);
    const ReadOutcome outcome = readOpacityFile(path, m_opacity);
    if (!outcome.ok())
        return readFailed(kOpenError);
    readDone(path, outcome.incomplete);
    return true;
}

// The caption names the file as its base name plus .res, whatever extension the path had.
void TfrmResultsIO::readDone(const QString& path, bool incomplete)
{
    m_readIncomplete = incomplete;
    recordPath(path, resBaseName(path) + QStringLiteral(".res"));
    // The caption says that the file lacked its end (an older file without the trailer, say):
    // what it lacked now holds a new record's values.
    if (incomplete)
        setCaption(m_caption + QLatin1Char(' ')
                   + m_host->translate(QLatin1String(kIncompleteFileText)));
}

// An empty path fails with no reason attached. now is taken once and passed on, so with
// TrailerStamp::Always the writer stamps this moment and the base name into the trailer. On
// failure the file on disk is left as it was, and why carries the writer's reason.
bool TfrmResultsIO::writeImage(QString& path, bool opacity)
{
    if (path.isEmpty())
        return writeFailed();
    path = withResExtension(path);
    QString why;
    const QDateTime now = QDateTime::currentDateTime();
    const bool written = opacity ? writeResultsImage(path, m_opacity, TrailerStamp::Always, now, &why)
                                 : writeResultsImage(path, m_gloss, TrailerStamp::Always, now, &why);
    if (!written)
        return writeFailed(why);
    recordPath(path, resBaseName(path) + QStringLiteral(".res"));
    return true;
}

bool TfrmResultsIO::WriteResultsFile(QString& path)
{
    return writeImage(path, false);
}

bool TfrmResultsIO::WriteOpacityFile(QString& path)
{
    return writeImage(path, true);
}

// An empty path asks the host for a name. A non-empty path supplies only its base name, used as
// the stem for automatic numbering in m_folder: stem S and number 12 give S0012.res. Either way
// the chosen path also becomes m_path.
bool TfrmResultsIO::chooseName(QString& path, bool opacity)
{
    if (path.isEmpty()) {
        // The angle's folder is where its uploads belong; an installation starts without it,
        // so it is made here (one level, as the numbering does) and the dialog opens in it.
        if (!QFileInfo(m_folder).isDir())
            QDir().mkdir(m_folder);
        platform::FileDialogRequest request;
        // The placeholder is replaced after translation, so a translated text keeps %d for the
        // batch number.
        request.caption = opacity
            ? m_host->translate(QStringLiteral("Save Results Opacity Batch %d"))
                  .replace(QStringLiteral("%d"), QString::number(m_opacity.record.batchNumber))
            : m_host->translate(QStringLiteral("Save Results"));
        request.directory = dialogFolder(m_folder);
        request.fileName = QStringLiteral("*.res");
        request.filters = {QStringLiteral("Test Results files (*.res)")};
        request.defaultSuffix = QStringLiteral("res");  // a name typed without it still loads later
        request.promptOverwrite = true;
        const QString chosen = m_host->chooseFileToSave(request);
        if (chosen.isEmpty())
            return false;
        path = m_path = chosen;
        return true;
    }
    const QString stem = resBaseName(path);
    // Unlike the dialog branch, a folder that cannot be made ends the naming with false.
    if (!QFileInfo(m_folder).isDir() && !QDir().mkdir(m_folder))
        return false;
    // A folder on a read-only disk or share takes no results: said, and the save fails, so an
    // upload is never taken for saved when nothing was written.
    if (!QFileInfo(m_folder).isWritable()) {
        // Marks the refusal so that saveNew can tell it apart from a cancel and report failure.
        m_folderRefused = true;
        m_host->showError(m_host->translate(kReadOnlyFolder).arg(QDir::toNativeSeparators(m_folder)),
                          m_host->translate(kErrorCaption));
        return false;
    }
    QString numbered;
    // Kept for lastNumbering. Below 1 means the counter could not be read or written, or no free
    // number was found within the tests.
    m_lastNumbering = AutoNumberResultsFile(m_folder, stem, &numbered);
    if (m_lastNumbering < 1)
        return false;
    path = m_path = numbered;
    return true;
}

// The kind is set and the trailer emptied before naming, so the new file starts from a fresh
// trailer rather than one left by an earlier read or write. m_folderRefused is reset here because
// only chooseName's read-only branch sets it.
bool TfrmResultsIO::saveNew(QString& path, bool opacity)
{
    if (opacity) {
        m_opacity.kind = kOpacityKind;
        m_opacity.trailer = ResultsTrailer{};
    } else {
        m_gloss.kind = kGlossKind;
        m_gloss.trailer = ResultsTrailer{};
    }
    m_folderRefused = false;
    // Only a read-only folder makes this a failure. A cancelled dialog, or any other way of
    // getting no name, returns true with an empty path.
    if (!chooseName(path, opacity)) {
        if (m_folderRefused)
            return false;
        path.clear();  // no name, nothing written: the caller goes on as after a save
        return true;
    }
    return writeImage(path, opacity);
}

// Save and SaveOpacity set the image's kind before writing, so the file gets the kind the command
// names whatever the image last held; unknown commands return false.
bool TfrmResultsIO::runCommand(QString& path, int command)
{
    switch (command) {
    case ResultsCommand::Load:
        return ReadResultsFile(path);
    case ResultsCommand::SaveNew:
        return saveNew(path, false);
    case ResultsCommand::NextName:
        return chooseName(path, false);
    case ResultsCommand::Save:
        m_gloss.kind = kGlossKind;
        return WriteResultsFile(path);
    case ResultsCommand::LoadOpacity:
        return ReadOpacityFile(path);
    case ResultsCommand::SaveOpacityNew:
        return saveNew(path, true);
    case ResultsCommand::NextOpacityName:
        return chooseName(path, true);
    case ResultsCommand::SaveOpacity:
        m_opacity.kind = kOpacityKind;
        return WriteOpacityFile(path);
    default:
        return false;
    }
}

// The records are copied in first, so every command, reads included, starts from the caller's
// values. The command works on a copy of path, so the caller's path changes only on success,
// although m_path takes the incoming path at once.
bool TfrmResultsIO::ResultsIOCommand(const QString& root, QString& path, const ResultsRecord& gloss,
                                     const OpacityRecord& opacity, const QString& subfolder,
                                     int command)
{
    m_gloss.record = gloss;
    m_opacity.record = opacity;
    m_path = path;
    m_folder = resultsFolder(root, subfolder);
    QString working = path;
    if (!runCommand(working, command)) {
        // For commands 0 to 7, a failure adds the command's failure text after any message the
        // reader or writer already showed; other numbers fail silently.
        if (command >= ResultsCommand::Load && command <= ResultsCommand::SaveOpacity)
            showError(failureText(command));
        return false;
    }
    path = working;
    return true;
}

// n is 1-based: with three files selected, n = 3 reads m_selected[2].
bool TfrmResultsIO::LoadSelectedResults(int n, QString& path)
{
    if (n < 1 || n > m_selected.size())
        return false;
    path = m_selected[n - 1];
    return ReadResultsFile(path);
}

// While frmResultsIO is null, the instance made here registers itself in its constructor and stays
// owned by the static pointer until the process ends; otherwise the existing instance is returned.
TfrmResultsIO& ensureResultsIO()
{
    static std::unique_ptr<TfrmResultsIO> owned;
    if (!frmResultsIO)
        owned = std::make_unique<TfrmResultsIO>();
    return *frmResultsIO;
}

} // namespace vela::results
