// The results-file service: the eight commands, their dialogs, messages and file names.
#include "ResultsTestBase.h"
#include "results/ResultsPaths.h"

#include <QDir>
#include <QFileInfo>

using namespace vela::results;
using namespace vela::test;
using vela::platform::DialogKind;

namespace {

// The reader's failure text, shown before each command's own message.
const QString kOpenError =
    QStringLiteral("Error opening results file, please enter correct file name and try again.");
// The writer's failure text, shown before "Failed to save results".
const QString kSaveError =
    QStringLiteral("Error saving results file, please enter correct file name and try again.");

// Runs ResultsIOCommand against the test folder with two records owned by the test, which the save
// commands write from.
class ResultsServiceTest : public ResultsTestBase {
protected:
    // By default the command targets the "60Degree" subfolder. path is passed by reference because
    // commands fill it with the chosen or numbered file name.
    bool command(QString& path, int cmd, const QString& sub = QStringLiteral("60Degree"))
    {
        return io().ResultsIOCommand(workDir(), path, m_gloss, m_opacity, sub, cmd);
    }
    // The subfolder path with a trailing separator, matching the directories the dialogs report.
    [[nodiscard]] QString folder(const QString& sub) const
    {
        return workDir() + QDir::separator() + sub + QDir::separator();
    }
    ResultsRecord m_gloss;
    OpacityRecord m_opacity;
};

// SaveNew with an empty path asks for a name in the angle subfolder, creating that folder first.
// It writes m_gloss under a new trailer, so the extra value 77 left from an earlier load does not
// reach the file. The base name comes from the chosen file name.
TEST_F(ResultsServiceTest, SaveAfterUploadAsksForANameInTheAngleFolder)
{
    const QString chosen = folder(QStringLiteral("60Degree")) + QStringLiteral("Panel.res");
    dialogs().expectSave(QStringLiteral("Save Results"), chosen);
    m_gloss.instrumentCode = 60;
    m_gloss.sampleCount = 2;
    m_gloss.values[1] = 42.0f;
    io().resultsImage().trailer.setExtra(1, 77.0f, false);  // left from an earlier load

    QString path;
    ASSERT_TRUE(command(path, ResultsCommand::SaveNew));
    EXPECT_EQ(path, chosen);
    const auto& shown = dialogs().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(shown[0].fileName, QStringLiteral("*.res"));
    // A fresh installation has no angle folders: the first save makes the one it needs.
    EXPECT_EQ(shown[0].directory, folder(QStringLiteral("60Degree")));
    EXPECT_TRUE(QFileInfo(folder(QStringLiteral("60Degree"))).isDir());
    EXPECT_EQ(shown[0].defaultSuffix, QStringLiteral("res"));

    ResultsFileImage onDisk;
    const QByteArray bytes = readAll(chosen);
    ASSERT_EQ(bytes.size(), qsizetype(sizeof onDisk));
    std::memcpy(static_cast<void*>(&onDisk), bytes.constData(), sizeof onDisk);
    EXPECT_EQ(onDisk.kind, 0);
    EXPECT_EQ(onDisk.record.values[1], 42.0f);
    EXPECT_EQ(onDisk.trailer.extra2, 0.0f);  // a new record starts with the new trailer
    EXPECT_EQ(onDisk.trailer.show2, 1);
    EXPECT_EQ(onDisk.trailer.base(), QStringLiteral("Panel"));
}

// A cancelled save dialog counts as success, leaves the path empty, writes no file and shows no
// message. There is one expectSave for each of the two commands.
TEST_F(ResultsServiceTest, CancelledSaveWritesNothingAndStillSucceeds)
{
    dialogs().expectSave({}, {});
    dialogs().expectSave({}, {});
    QString path;
    EXPECT_TRUE(command(path, ResultsCommand::SaveNew));
    EXPECT_EQ(dialogs().shown()[0].directory, folder(QStringLiteral("60Degree")));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(command(path, ResultsCommand::SaveOpacityNew, QStringLiteral("Opacity")));
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_TRUE(QDir(workDir()).entryList(QDir::Files).isEmpty());
}

// Each opacity batch gets its own save dialog, captioned with its batch number. Every file is 7836
// bytes and starts with the kind word 255 in little-endian order.
TEST_F(ResultsServiceTest, OpacityBatchesAreSavedOneDialogPerBatch)
{
    ASSERT_TRUE(QDir(workDir()).mkdir(QStringLiteral("Opacity")));
    m_opacity.batchCount = 2;
    for (int batch = 1; batch <= 2; ++batch) {
        m_opacity.batchNumber = batch;
        m_opacity.blackCount = 1;
        m_opacity.black[0] = float(batch);
        const QString chosen =
            folder(QStringLiteral("Opacity")) + QStringLiteral("B%1.res").arg(batch);
        dialogs().expectSave(QStringLiteral("Save Results Opacity Batch %1").arg(batch), chosen);
        QString path;
        ASSERT_TRUE(command(path, ResultsCommand::SaveOpacityNew, QStringLiteral("Opacity")));
        EXPECT_EQ(path, chosen);
        const QByteArray bytes = readAll(chosen);
        ASSERT_EQ(bytes.size(), 7836);
        EXPECT_EQ(bytes.left(4), QByteArray("\xFF\0\0\0", 4));
    }
    EXPECT_EQ(dialogs().shown().size(), 2);
    EXPECT_EQ(dialogs().shown()[1].caption, QStringLiteral("Save Results Opacity Batch 2"));
}

// A non-empty path without a folder is taken as a stem. The first save writes LineA0001.res and
// records 1 in LineA.trl. NextName then gives LineA0002.res without writing it.
TEST_F(ResultsServiceTest, SaveWithAStemNumbersTheFileAndMakesTheFolder)
{
    QString path = QStringLiteral("LineA");
    ASSERT_TRUE(command(path, ResultsCommand::SaveNew, QStringLiteral("45_0Degree")));
    EXPECT_EQ(path, folder(QStringLiteral("45_0Degree")) + QStringLiteral("LineA0001.res"));
    EXPECT_EQ(readAll(path).size(), 43832);
    EXPECT_EQ(readAll(folder(QStringLiteral("45_0Degree")) + QStringLiteral("LineA.trl")),
              QByteArray("1\r"));
    EXPECT_EQ(io().lastNumbering(), 1);

    QString next = QStringLiteral("LineA");
    ASSERT_TRUE(command(next, ResultsCommand::NextName, QStringLiteral("45_0Degree")));
    EXPECT_EQ(next, folder(QStringLiteral("45_0Degree")) + QStringLiteral("LineA0002.res"));
    EXPECT_FALSE(QFileInfo::exists(next));  // a name only
}

// When numbering fails, SaveNew still returns true, with an empty path and no message. NextName
// and NextOpacityName return false after "Failed to create next filename". The second failure
// comes from a counter file whose contents are not a number.
TEST_F(ResultsServiceTest, NumberingFailuresDependOnTheCommand)
{
    // The folder cannot be made: two levels are missing.
    QString path = QStringLiteral("Stem");
    EXPECT_TRUE(command(path, ResultsCommand::SaveNew, QStringLiteral("a/b")));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(dialogs().messages().isEmpty());

    dialogs().expectMessage(QStringLiteral("Failed to create next filename"));
    dialogs().expectMessage(QStringLiteral("Failed to create next filename"));
    path = QStringLiteral("Stem");
    EXPECT_FALSE(command(path, ResultsCommand::NextName, QStringLiteral("a/b")));
    writeAll(folder(QStringLiteral("Curve")) + QStringLiteral("Stem.trl"), "junk");
    path = QStringLiteral("Stem");
    EXPECT_FALSE(command(path, ResultsCommand::NextOpacityName, QStringLiteral("Curve")));
    EXPECT_EQ(path, QStringLiteral("Stem"));  // the caller's buffer is kept on failure
}

// Load and Save work on the given path with no subfolder. Load sets the current folder to the
// file's folder. Save writes the caller's tag at record offset 5444 and comment at 6444, and keeps
// the loaded trailer's 21 bytes at 43448 (three extras with their show flags). LoadOpacity changes
// only the opacity image.
TEST_F(ResultsServiceTest, LoadAndSaveByPathForTheAnalysisSheet)
{
    const QString file = put(QStringLiteral("g.res"), glossFixture());
    QString path = file;
    ASSERT_TRUE(command(path, ResultsCommand::Load, {}));
    EXPECT_EQ(io().currentFolder(), workDir() + QDir::separator());
    ResultsRecord loaded = io().resultsImage().record;
    EXPECT_EQ(loaded.count(), 3);

    loaded.tags[0] = 1;
    loaded.setComment(0, QStringLiteral("doubtful"));
    m_gloss = loaded;
    ASSERT_TRUE(command(path, ResultsCommand::Save, {}));
    const QByteArray bytes = readAll(file);
    EXPECT_EQ(bytes[4 + 5444], 1);
    EXPECT_EQ(QByteArray(bytes.constData() + 4 + 6444), QByteArray("doubtful"));
    // The trailer of the loaded file (extra values) is kept by the save.
    EXPECT_EQ(bytes.mid(43448, 21), glossFixture().mid(43448, 21));

    const QString pac = put(QStringLiteral("p.res"), opacityFixture());
    path = pac;
    const ResultsFileImage glossBefore = io().resultsImage();
    ASSERT_TRUE(command(path, ResultsCommand::LoadOpacity, {}));
    EXPECT_EQ(io().opacityImage().record.whiteReadings(), 3);
    EXPECT_EQ(io().resultsImage().kind, glossBefore.kind);  // only the opacity image
    m_opacity = io().opacityImage().record;
    m_opacity.result1 = 9.5f;
    ASSERT_TRUE(command(path, ResultsCommand::SaveOpacity, {}));
    OpacityFileImage back;
    ASSERT_TRUE(io().ReadOpacityFile(path));
    EXPECT_EQ(io().opacityImage().record.result1, 9.5f);
    (void)back;
}

// For a failed command, the reader's or writer's message comes first, then the command's own text.
// Every dialog uses the caption "Results I/O Error". An empty path on Save fails the write.
TEST_F(ResultsServiceTest, FailuresShowTheReaderMessageThenTheCommandText)
{
    dialogs().expectMessage(kOpenError);
    dialogs().expectMessage(QStringLiteral("Failed to load results"));
    QString path = tempPath(QStringLiteral("absent.res"));
    EXPECT_FALSE(command(path, ResultsCommand::Load));

    dialogs().expectMessage(kSaveError);
    dialogs().expectMessage(QStringLiteral("Failed to save results"));
    path.clear();
    EXPECT_FALSE(command(path, ResultsCommand::Save));
    EXPECT_EQ(dialogs().messages(),
              (QStringList{kOpenError, QStringLiteral("Failed to load results"), kSaveError,
                           QStringLiteral("Failed to save results")}));
    for (const auto& shown : dialogs().shown())
        EXPECT_EQ(shown.caption, QStringLiteral("Results I/O Error"));
}

// With no host, a missing file, a cancelled open and an empty save name all fail. No dialog is
// recorded, and the caption names no file.
TEST_F(ResultsServiceTest, WithoutAHostTheServiceAsksNobodyAndStillFails)
{
    // velactl runs the service this way: a failure is its return value, no dialog is shown.
    io().setHost(nullptr);
    QString path = tempPath(QStringLiteral("absent.res"));
    EXPECT_FALSE(command(path, ResultsCommand::Load));
    path.clear();
    EXPECT_FALSE(command(path, ResultsCommand::Load));  // the open dialog is cancelled
    path.clear();
    EXPECT_FALSE(command(path, ResultsCommand::Save));
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_EQ(io().caption(), QStringLiteral("Results disk interface: []"));
}

// Cancelling the open dialog fails Load, and only the command's own message is shown.
TEST_F(ResultsServiceTest, CancelledOpenDialogFailsTheLoad)
{
    dialogs().expectOpen(QStringLiteral("Open Results Files"), {});
    dialogs().expectMessage(QStringLiteral("Failed to load results"));
    QString path;
    EXPECT_FALSE(command(path, ResultsCommand::Load));
    EXPECT_EQ(dialogs().messages(), QStringList{QStringLiteral("Failed to load results")});
}

// The open dialog returns the selected files separated by newlines. Load reads the first and
// remembers all three. LoadSelectedResults takes 1-based indexes, and 0 or 4 fail silently. The
// legacy file built with N = 5 converts to 4 samples under c_CN.res.
TEST_F(ResultsServiceTest, SeveralSelectedFilesLoadOneByOne)
{
    const QString a = put(QStringLiteral("60Degree/a.res"), glossFixture());
    const QString b = put(QStringLiteral("60Degree/b.res"), opacityFixture());
    const QString c = put(QStringLiteral("60Degree/c.res"), legacyFixture(85, 5));
    dialogs().expectOpen(QStringLiteral("Open Results Files"),
                         QStringList{a, b, c}.join(u'\n'));
    QString path;
    ASSERT_TRUE(command(path, ResultsCommand::Load));
    EXPECT_EQ(path, a);
    EXPECT_EQ(dialogs().shown()[0].directory, folder(QStringLiteral("60Degree")));
    EXPECT_EQ(io().selectedCount(), 3);

    ASSERT_TRUE(io().LoadSelectedResults(2, path));
    EXPECT_EQ(path, b);
    EXPECT_EQ(io().resultsImage().kind, 255);
    ASSERT_TRUE(io().LoadSelectedResults(3, path));
    EXPECT_EQ(path, tempPath(QStringLiteral("60Degree/c_CN.res")));
    EXPECT_EQ(io().resultsImage().record.sampleCount, 4);
    EXPECT_FALSE(io().LoadSelectedResults(0, path));
    EXPECT_FALSE(io().LoadSelectedResults(4, path));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// The fixture's window is the one registered in frmResultsIO, so ensureResultsIO returns it
// instead of creating another.
TEST_F(ResultsServiceTest, GlobalWindowIsCreatedOnDemand)
{
    // The fixture's window registered itself as the program's one.
    EXPECT_EQ(frmResultsIO, &io());
    EXPECT_EQ(&ensureResultsIO(), &io());
    EXPECT_EQ(io().objectName(), QStringLiteral("frmResultsIO"));
}

} // namespace
