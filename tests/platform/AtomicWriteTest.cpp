// Every save of the program goes through one atomic write: the old file stays whole whenever
// the new one cannot be written completely.
#include "TestSupport.h"
#include "platform/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

using vela::platform::InPlace;
using vela::platform::writeFileAtomically;
using vela::test::readAll;
using vela::test::writeAll;

namespace {

class AtomicWriteTest : public vela::test::DialogsFixture {};

TEST_F(AtomicWriteTest, ReplacesAWholeFileAndRefusesWhatItCannotWriteSafely)
{
    const QString path = tempPath("book.vts");
    writeAll(path, "old contents");
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("new"));

    struct Case {
        const char* what;
        QString path;
    } const cases[] = {
        {"empty name", QString()},
        {"a folder", workDir()},
        {"a missing folder", tempPath("no/such/folder/x.res")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(writeFileAtomically(c.path, "x", &error));
        EXPECT_FALSE(error.isEmpty());
    }

    // A read-only file keeps its protection and its contents.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_FALSE(writeFileAtomically(path, "newer", &error));
    EXPECT_TRUE(error.contains(QLatin1String("read-only"))) << error.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readAll(path), QByteArray("new"));
    EXPECT_TRUE(writeFileAtomically(path, "again", nullptr, InPlace::WhenFolderIsReadOnly));
    EXPECT_EQ(readAll(path), QByteArray("again"));
}

TEST_F(AtomicWriteTest, AWriteCutShortByAFullDiskLeavesThePreviousFile)
{
    // Large files go out in one write; small ones (a settings file) used to sit in a buffer
    // until the commit, where a cut went unseen and the short file replaced the old one.
    struct Case {
        const char* what;
        qsizetype size;
        rlim_t limit;
    } const cases[] = {
        {"a results file, cut at 4 KiB", 43832, 4096},
        {"a small file, cut one byte before its end", 1000, 999},
        {"a small file, nothing may be written", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tempPath("results.res");
        const QByteArray previous(int(c.size), 'p');
        writeAll(path, previous);
        // The process may write no more than the limit per file from here on, as on a full disk.
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool written = writeFileAtomically(path, QByteArray(int(c.size), 'n'), &error);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readAll(path), previous);
        EXPECT_EQ(QDir(workDir()).entryList(QDir::Files), QStringList{QStringLiteral("results.res")})
            << "no temporary file is left behind";
    }
}

} // namespace
