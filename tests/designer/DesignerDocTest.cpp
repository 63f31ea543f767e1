// A document's files: opening refused files leaves the document as it was; Save of a read-only
// file turns into Save As; a failed save to a new path leaves no file behind.
#include "TestSupport.h"
#include "designer/CTBLXDoc.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QFile>
#include <QFileInfo>

using namespace vela::designer;
using vela::workbook::Workbook;

namespace {

class DesignerDocTest : public vela::test::DialogsFixture {
protected:
    // A valid workbook file with "kept" in A1.
    QString goodFile()
    {
        Workbook wb;
        wb.sheet(0)->setText(1, 1, QStringLiteral("kept"));
        const QString path = tempPath(QStringLiteral("good.vts"));
        EXPECT_TRUE(vela::workbook::WorkbookFile::write(wb, path, vela::workbook::FileType::VtsCurrent));
        return path;
    }
};

// Writes part of a file, then fails, as a disk that fills up would.
class PartialWriter : public BookFiles {
public:
    bool write(const Workbook&, const QString& path, int, QString* error) override
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("VTS partial");
        *error = QStringLiteral("disk full");
        return false;
    }
};

TEST_F(DesignerDocTest, RefusedFilesLeaveTheDocumentAsItWas)
{
    CTBLXDoc doc;
    ASSERT_TRUE(doc.open(goodFile(), nullptr));
    const QByteArray good = vela::test::readAll(goodFile());
    const QString xlsx = tempPath(QStringLiteral("renamed.vts"));
    {
        // An .xlsx (a zip archive) renamed to .vts.
        QByteArray zip("PK\x03\x04", 4);
        zip += QByteArray(200, 'z');
        vela::test::writeAll(xlsx, zip);
    }
    const QString truncated = tempPath(QStringLiteral("truncated.vts"));
    vela::test::writeAll(truncated, good.left(good.size() / 2));
    const QString corrupt = tempPath(QStringLiteral("corrupt.vts"));
    QByteArray bad = good;
    for (qsizetype i = 16; i < bad.size(); i += 7)
        bad[i] = char(bad[i] ^ 0x5A);
    vela::test::writeAll(corrupt, bad);
    const QString empty = tempPath(QStringLiteral("empty.vts"));
    vela::test::writeAll(empty, {});

    for (const QString& path : {xlsx, truncated, corrupt, empty, workDir(),
                                tempPath(QStringLiteral("missing.vts"))}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(doc.open(path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.title(), QStringLiteral("good.vts"));
        EXPECT_EQ(doc.book()->sheet(0)->displayText(1, 1), QStringLiteral("kept"));
        EXPECT_FALSE(doc.isModified());
    }
}

TEST_F(DesignerDocTest, SavingAReadOnlyFileAsksForANewName)
{
    CTBLXDoc doc;
    const QString path = goodFile();
    ASSERT_TRUE(doc.open(path, nullptr));
    EXPECT_FALSE(CTBLXDoc::isReadOnlyFile(path));
    EXPECT_EQ(doc.save(nullptr), CTBLXDoc::SaveStep::Saved);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_TRUE(CTBLXDoc::isReadOnlyFile(path));
    EXPECT_EQ(doc.save(nullptr), CTBLXDoc::SaveStep::NeedsSaveAs);
    // A document that was never saved has no path to save to either.
    CTBLXDoc fresh;
    fresh.newDocument(QStringLiteral("Book1"));
    EXPECT_EQ(fresh.save(nullptr), CTBLXDoc::SaveStep::NeedsSaveAs);
    EXPECT_EQ(fresh.proposedSaveName(), QStringLiteral("Book1"));
    EXPECT_EQ(fresh.fileType(), 5);
}

TEST_F(DesignerDocTest, FailedSaveToANewPathLeavesNoFile)
{
    CTBLXDoc doc(std::make_shared<PartialWriter>());
    doc.newDocument(QStringLiteral("Book1"));
    doc.book()->sheet(0)->setNumber(1, 1, 5);
    doc.setModified(true);
    const QString target = tempPath(QStringLiteral("new.vts"));
    QString error;
    EXPECT_FALSE(doc.saveTo(target, 5, &error));
    EXPECT_EQ(error, QStringLiteral("disk full"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(doc.path().isEmpty());  // the document keeps its old name
    EXPECT_TRUE(doc.isModified());

    // A failed save over a file that was there before does not delete that file.
    const QString existing = tempPath(QStringLiteral("existing.vts"));
    vela::test::writeAll(existing, "old contents");
    EXPECT_FALSE(doc.saveTo(existing, 5, &error));
    EXPECT_TRUE(QFileInfo::exists(existing));
}

TEST_F(DesignerDocTest, SaveAndOpenRoundTripKeepsTitleTypeAndContents)
{
    CTBLXDoc doc;
    doc.newDocument(QStringLiteral("Book3"));
    doc.book()->sheet(0)->setInput(2, 2, QStringLiteral("=6*7"));
    const QString path = tempPath(QStringLiteral("round.vts"));
    ASSERT_TRUE(doc.saveTo(path, 5, nullptr));
    EXPECT_EQ(doc.title(), QStringLiteral("round.vts"));
    EXPECT_FALSE(doc.isModified());
    CTBLXDoc again;
    ASSERT_TRUE(again.open(path, nullptr));
    EXPECT_EQ(again.fileType(), 5);
    EXPECT_EQ(again.book()->sheet(0)->displayText(2, 2), QStringLiteral("42"));
    EXPECT_EQ(again.proposedSaveName(), QFileInfo(path).absolutePath() + QStringLiteral("/round"));
}

} // namespace
