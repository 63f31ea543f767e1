// Saves that fail part-way: cut short by a full disk (a file-size limit or a tiny file system),
// killed in the middle, or aimed at a read-only disk. The previous file must stay whole, the
// failure must be reported, and a file on disk is always one save, never a mix of two.
#include "SaveKinds.h"
#include "TestSupport.h"
#include "results/ResultsIOHost.h"
#include "results/TfrmResultsIO.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace vela::test::saves;
using vela::test::readAll;

namespace {

const Kind kKinds[] = {Kind::Results, Kind::Workbook, Kind::Settings, Kind::Csv};

/// Lets the process write no more than limit bytes into any file while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_old;
        small.rlim_cur = limit;
        m_ok = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    [[nodiscard]] bool ok() const { return m_ok; }

private:
    struct rlimit m_old {};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

/// A small file system of its own (tmpfs), for the full-disk and read-only cases; only where
/// the tests may mount (as root). Unmounted at the end.
class TinyDisk {
public:
    TinyDisk(const QString& where, int kilobytes) : m_where(where)
    {
        QDir().mkpath(where);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TinyDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_where).constData(), MNT_DETACH);
    }
    [[nodiscard]] bool mounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(m_where).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString m_where;
    bool m_mounted = false;
};

class SaveFaultsTest : public vela::test::DialogsFixture {};

TEST_F(SaveFaultsTest, ASaveCutShortAnywhereKeepsThePreviousFileAndSaysSo)
{
    for (Kind kind : kKinds) {
        SCOPED_TRACE(name(kind));
        const QString dir = tempPath(QString::fromLatin1(name(kind)));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/") + fileName(kind);
        QString why;
        ASSERT_TRUE(write(kind, path, 'A', &why)) << why.toStdString();
        const QByteArray previous = readAll(path);
        // The new file is at least as long as the old one: cut it at the start, early, in the
        // middle and one byte before its end.
        const qint64 size = previous.size();
        for (qint64 cut : {qint64(0), qint64(1), qint64(100), size / 2, size - 1}) {
            SCOPED_TRACE(testing::Message() << "cut at byte " << cut << " of " << size);
            why.clear();
            bool written = true;
            {
                FileSizeLimit limit{rlim_t(cut)};
                ASSERT_TRUE(limit.ok());
                written = write(kind, path, 'B', &why);
            }
            EXPECT_FALSE(written);
            if (kind != Kind::Settings) {  // the settings file says only that it failed
                EXPECT_FALSE(why.isEmpty());
            }
            EXPECT_EQ(readAll(path), previous);
            EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{fileName(kind)}) << "nothing left behind";
        }
        // With room again the same save goes through.
        ASSERT_TRUE(write(kind, path, 'B', &why)) << why.toStdString();
        QString wrong;
        EXPECT_EQ(markOf(kind, path, &wrong), 'B') << wrong.toStdString();
    }
}

TEST_F(SaveFaultsTest, AProgramKilledWhileSavingLeavesTheOldOrTheNewFile)
{
    auto* random = QRandomGenerator::global();
    for (Kind kind : kKinds) {
        SCOPED_TRACE(name(kind));
        const QString dir = tempPath(QStringLiteral("killed-") + QString::fromLatin1(name(kind)));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/") + fileName(kind);
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            QProcess saver;
            saver.start(QStringLiteral(VELA_SAVE_LOOP), {QString::fromLatin1(name(kind)), path});
            ASSERT_TRUE(saver.waitForStarted());
            ASSERT_TRUE(saver.waitForReadyRead(20000)) << saver.readAllStandardError().toStdString();
            QThread::usleep(random->bounded(30000));
            saver.kill();
            saver.waitForFinished();
            QString wrong;
            const char mark = markOf(kind, path, &wrong);
            EXPECT_TRUE(mark == 'A' || mark == 'B') << wrong.toStdString();
        }
    }
}

// The results service as an operator meets it: messages recorded, the save dialog answered.
class RecordingHost : public vela::results::ResultsIOHost {
public:
    void showError(const QString& text, const QString& caption) override
    {
        (void)caption;
        messages.append(text);
    }
    QString chooseFileToSave(const vela::platform::FileDialogRequest& request) override
    {
        (void)request;
        return chosen;
    }
    QStringList messages;
    QString chosen;
};

TEST_F(SaveFaultsTest, AFullDiskAndAReadOnlyResultsFolderAreRefusedWithAMessage)
{
    const QString root = tempPath(QStringLiteral("disk"));
    TinyDisk disk(root, 64);
    const bool canMount = disk.mounted();
    if (!canMount && geteuid() == 0)
        GTEST_SKIP() << "no tmpfs mount here, and as root a folder's permissions do not stop a write";
    const QString folder = root + QStringLiteral("/60Degree");
    ASSERT_TRUE(QDir().mkpath(folder));

    if (canMount) {
        // Full: a workbook larger than the whole disk keeps the small one that was there.
        const QString book = folder + QStringLiteral("/book.vts");
        vela::workbook::Workbook small;
        small.sheet(0)->setNumber(1, 1, 7);
        QString why;
        ASSERT_TRUE(vela::workbook::WorkbookFile::write(small, book, vela::workbook::FileType::VtsCurrent, &why));
        const QByteArray before = readAll(book);
        vela::workbook::Workbook big;
        auto* random = QRandomGenerator::global();
        for (int r = 1; r <= 20000; ++r)
            big.sheet(0)->setNumber(r, 1, random->generateDouble());
        EXPECT_FALSE(vela::workbook::WorkbookFile::write(big, book, vela::workbook::FileType::VtsCurrent, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(readAll(book), before);
        QFile::remove(book);
        ASSERT_TRUE(disk.makeReadOnly());
    } else {
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    vela::results::TfrmResultsIO io;
    RecordingHost host;
    io.setHost(&host);
    vela::results::ResultsRecord gloss;
    vela::results::OpacityRecord opacity;
    const QString kFolderText = QStringLiteral("The results folder %1 is read-only: nothing was saved.")
                                    .arg(QDir::toNativeSeparators(folder + QStringLiteral("/")));
    // An upload saved under a numbered name: refused, and the save fails (not taken for saved).
    QString path = QStringLiteral("Panel");
    EXPECT_FALSE(io.ResultsIOCommand(root, path, gloss, opacity, QStringLiteral("60Degree"),
                                     vela::results::ResultsCommand::SaveNew));
    EXPECT_EQ(host.messages, (QStringList{kFolderText, QStringLiteral("Failed to save results")}));
    // A name chosen in the dialog: the write fails and the message says why.
    host.messages.clear();
    host.chosen = folder + QStringLiteral("/Chosen.res");
    path.clear();
    EXPECT_FALSE(io.ResultsIOCommand(root, path, gloss, opacity, QStringLiteral("60Degree"),
                                     vela::results::ResultsCommand::SaveNew));
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.messages[0].startsWith(
        QStringLiteral("Error saving results file, please enter correct file name and try again.\n\n")))
        << host.messages[0].toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    if (!canMount)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
