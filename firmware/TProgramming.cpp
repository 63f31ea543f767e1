// The programming window: creation, settings, the five buttons and the programming run.
#include "TProgramming.h"

#include "firmware/FirmwareTexts.h"
#include "platform/Dialogs.h"
#include "platform/PrivateProfile.h"
#include "platform/WaitCursor.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

vela::firmware::TProgramming* Programming = nullptr;

namespace vela::firmware {
namespace {

// The spelling of the section is the system's own.
const QString kSection = QStringLiteral("Pannel Programming");
constexpr QPoint kDesignPosition(1, -1);  // Left, Top
constexpr QSize kDesignSize(450, 400);

QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

/// The translated format with each "%s" replaced by the next value, in one pass.
QString fillIn(const char* format, const QStringList& values)
{
    // Translates first, so a translated format must keep its %s markers. Example: 'Program File:
    // %s%s' with '/data/fw/' and 'app.H16' gives 'Program File: /data/fw/app.H16'. A %s with no
    // value left stays as written, and a value holding %s is not expanded again.
    const QString f = vela::TranslateText(latin1(format));
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] == u'%' && i + 1 < f.size() && f[i + 1] == u's' && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += f[i];
        }
    }
    return out;
}

} // namespace

TProgramming::TProgramming(QWidget* parent, link::InstrumentLink* link)
    : QWidget(parent), m_loader(link ? *link : link::instrumentLink())
{
    setObjectName(QStringLiteral("Programming"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Programming")));
    buildControls();
    // Design size and position first; readSettings then restores any saved placement over them.
    resize(kDesignSize);
    move(kDesignPosition);
    readSettings();
}

TProgramming::~TProgramming()
{
    FormDestroy();
}

void TProgramming::readSettings()
{
    platform::restorePlacement(this, kSection, true);
    const platform::PrivateProfile ini = platform::settingsFile();
    if (ini.readBool(kSection, QStringLiteral("InitMax"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
    m_imageName = ini.readString(kSection, QStringLiteral("Hex Filename"));
    m_imageFolder = ini.readString(kSection, QStringLiteral("Old Path"));
    // The title shows the folder and name stored with the last load.
    setWindowTitle(fillIn("Program File: %s%s", {m_imageFolder, m_imageName}));
}

void TProgramming::FormDestroy()
{
    // Saves at most once, even when FormDestroy is called before the destructor calls it again.
    if (m_settingsSaved)
        return;
    m_settingsSaved = true;
    // A maximised window keeps the placement it had before it was maximised.
    const bool maximised = isMaximized();
    // Leaves the maximised state before saving so the normal placement is stored; InitMax keeps
    // the flag for readSettings.
    if (maximised)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    platform::savePlacement(this, kSection, true);
    platform::PrivateProfile ini = platform::settingsFile();
    ini.writeBool(kSection, QStringLiteral("InitMax"), maximised);
    ini.writeString(kSection, QStringLiteral("Hex Filename"), m_imageName);
    ini.writeString(kSection, QStringLiteral("Old Path"), m_imageFolder);
}

void TProgramming::ShowProgramming(const QString& startFolder)
{
    // Kept as the starting folder of the file dialog in loadImage.
    m_startFolder = startFolder;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    setFocus();
}

void TProgramming::setStatus(const QString& english)
{
    Status->setText(vela::TranslateText(english));
    // Repaints at once, because the sequences block the event loop while they run.
    Status->repaint();
}

void TProgramming::ShowStatus(const QString& text)
{
    setStatus(text);
}

void TProgramming::ShowProgress(qint64 done, qint64 total)
{
    // The stream goes out while the window takes no events: it paints itself at once.
    const int percent = total > 0 ? int(done * 100 / total) : 0;
    // Repaints only when the whole percent changes: 523 of 10000 bytes is 5 %, and later chunks
    // still at 5 % skip the repaint.
    if (percent == ProgressBar1->value())
        return;
    ProgressBar1->setValue(percent);
    ProgressBar1->repaint();
}

void TProgramming::setButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {Erase, BChecksum, Execute, Program, ProgramAgain})
        b->setEnabled(enabled);
}

void TProgramming::EraseClick()
{
    setStatus(latin1(texts::kPleaseWait));
    // The erase keeps the interface alive while it waits: no second sequence meanwhile.
    setButtonsEnabled(false);
    const bool ok = m_loader.Erase();
    setButtonsEnabled(true);
    if (ok) {
        setStatus(latin1(texts::kErasedOk));
        return;
    }
    QApplication::beep();
    setStatus(m_loader.ErrorText());
}

void TProgramming::BChecksumClick()
{
    setStatus(latin1(texts::kPleaseWait));
    setButtonsEnabled(false);
    const bool ok = m_loader.ReadChecksum();
    setButtonsEnabled(true);
    if (!ok) {
        QApplication::beep();
        setStatus(m_loader.ErrorText());
        return;
    }
    setStatus(latin1(texts::kReadChecksumOk));
    ChecksumNo->setText(FirmwareLoader::ChecksumText(m_loader.Checksum()));
}

void TProgramming::ExecuteClick()
{
    setButtonsEnabled(false);
    // The result is not shown; Execute reads no reply.
    m_loader.Execute();
    setButtonsEnabled(true);
}

void TProgramming::ProgramClick()
{
    // An empty name makes loadImage open the file dialog.
    m_imageName.clear();
    programImage(QString());
}

void TProgramming::ProgramAgainClick()
{
    // Reuses the stored folder and name; after a failed load or none the name is empty and the
    // dialog opens instead.
    programImage(m_imageName);
}

bool TProgramming::loadImage(const QString& name)
{
    QString path;
    if (!name.isEmpty()) {
        // m_imageFolder ends with a separator, so joining gives the full path.
        path = m_imageFolder + name;
    } else {
        platform::FileDialogRequest request;
        request.directory = m_startFolder;
        request.fileName = QStringLiteral("*.H16");
        request.filters = {QStringLiteral("*.H16 *.h16"), QStringLiteral("*")};
        path = platform::openFile(request);
    }
    bool loaded = false;
    if (!path.isEmpty()) {
        FirmwareImage image;
        loaded = LoadFirmwareImage(path, image) == ImageLoad::Loaded;
        // A failed load clears the image, folder and name, so Program Again asks for a file next
        // time.
        m_image = loaded ? image : FirmwareImage{};
        m_imageFolder = m_image.folder;
        m_imageName = m_image.name;
        setWindowTitle(loaded ? fillIn("Program File: %s", {m_imageName})
                              : vela::TranslateText(QStringLiteral("Program File: (ERROR)")));
    }
    // Also reached when the dialog was cancelled: the empty path still shows the file error box.
    if (!loaded)
        platform::dialogs().messageBox(latin1(texts::kFileError), latin1(texts::kFileErrorCaption),
                                       platform::MB_OK);
    return loaded;
}

void TProgramming::programImage(const QString& name)
{
    setStatus(latin1(texts::kPleaseWait));
    Program->setEnabled(false);
    if (loadImage(name))
        runProgramming();
    else
        setStatus(latin1(texts::kFileLoadFailure));
    // Re-enables every button whether or not a run took place.
    setButtonsEnabled(true);
}

void TProgramming::runProgramming()
{
    // The wait cursor lasts until this method returns; the buttons come back through programImage.
    platform::WaitCursor cursor;
    setButtonsEnabled(false);
    ProgressBar1->setValue(0);
    // The window itself is the LoaderHost that receives status and progress.
    const ProgramResult result = m_loader.Program(m_image.stream, *this);
    if (result == ProgramResult::Programmed)
        ChecksumNo->setText(FirmwareLoader::ChecksumText(m_loader.Checksum()));
    else
        QApplication::beep();
    setStatus(m_loader.ResultText(result));
}

} // namespace vela::firmware
