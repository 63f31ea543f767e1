// The first start of an installed program: the user's program directory is made from the
// shipped files, and a later start adds only what is new.
#include "TestSupport.h"
#include "platform/FirstStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class FirstStartTest : public vela::test::DialogsFixture {};

TEST_F(FirstStartTest, FillsTheProgramDirectoryWithoutOverwritingTheUsersFiles)
{
    const QString shipped = tempPath("share/velasoft/sys");
    vela::test::writeAll(shipped + "/German.txt", "[A]\nshipped\n");
    vela::test::writeAll(shipped + "/System Constants.VTS", "shipped constants");
    vela::test::writeAll(shipped + "/help/Vela-Soft Help/index.html", "<html>");
    QFile::setPermissions(shipped + "/German.txt", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString home = tempPath("home/VelaSoft");

    ASSERT_TRUE(vela::platform::fillProgramDirectory(shipped, home));
    EXPECT_EQ(vela::test::readAll(home + "/sys/German.txt"), "[A]\nshipped\n");
    EXPECT_EQ(vela::test::readAll(home + "/sys/help/Vela-Soft Help/index.html"), "<html>");
    EXPECT_TRUE(QFileInfo(home + "/sys/German.txt").isWritable()) << "the user's copy must be theirs to change";

    // The user changes the constants (the language choice) and a later version ships a new file.
    vela::test::writeAll(home + "/sys/System Constants.VTS", "the user's constants");
    vela::test::writeAll(shipped + "/French.txt", "[A]\nfr\n");
    ASSERT_TRUE(vela::platform::fillProgramDirectory(shipped, home));
    EXPECT_EQ(vela::test::readAll(home + "/sys/System Constants.VTS"), "the user's constants");
    EXPECT_EQ(vela::test::readAll(home + "/sys/French.txt"), "[A]\nfr\n");
}

TEST_F(FirstStartTest, AFolderThatCannotBeWrittenIsReported)
{
    const QString shipped = tempPath("ship/sys");
    vela::test::writeAll(shipped + "/German.txt", "x");
    vela::test::writeAll(tempPath("blocked"), "a file where the folder should be");
    EXPECT_FALSE(vela::platform::fillProgramDirectory(shipped, tempPath("blocked")));
}

TEST_F(FirstStartTest, ABuildTreeIsNotAnInstalledProgram)
{
    // The test runs from the build tree: no share/velasoft/sys beside it, so the current
    // directory stays the program directory.
    EXPECT_TRUE(vela::platform::installedSysFolder().isEmpty());
    const QString before = QDir::currentPath();
    EXPECT_EQ(vela::platform::chooseProgramDirectory(), before);
    EXPECT_EQ(QDir::currentPath(), before);
}

} // namespace
