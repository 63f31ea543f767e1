// Tagged sections at the end of the native workbook body: written when they have contents, read
// back in their own bounds, skipped when unknown, and refused with a reason when damaged.
#include "TestSupport.h"
#include "workbook/engine/VtsCodec.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <gtest/gtest.h>

using namespace vela::workbook;

namespace {

// The state a test section saves: a text per workbook, kept outside the workbook for the test.
QString g_saved;
QString g_read;
bool g_readSeen = false;

void writeNote(const Workbook&, ByteWriter& out)
{
    if (!g_saved.isEmpty())
        out << g_saved;
}

bool readNote(Workbook&, ByteReader& in, QString& error)
{
    g_readSeen = true;
    in >> g_read;
    if (g_read == QStringLiteral("bad")) {
        error = QStringLiteral("the note says it is bad");
        return false;
    }
    return true;
}

const VtsSection kNote{{'N', 'O', 'T', 'E'}, writeNote, readNote};

// An uncompressed version-3 file written with the given sections.
QByteArray fileOf(const Workbook& wb, std::span<const VtsSection> sections)
{
    QByteArray body;
    ByteWriter out(body);
    VtsWriter(wb, out, sections).write();
    QByteArray bytes;
    ByteWriter header(bytes);
    header.writeRawData(kVtsMagic, 4);
    header << kVtsVersion << quint16(0);
    return bytes + body;
}

void fill(Workbook& wb)
{
    wb.sheet(0)->setNumber(1, 1, 2.5);
    wb.sheet(0)->setFormula(1, 2, QStringLiteral("=A1*4"));
}

struct SectionsTest : ::testing::Test {
    void SetUp() override
    {
        g_saved.clear();
        g_read.clear();
        g_readSeen = false;
    }
};

} // namespace

TEST_F(SectionsTest, ASectionRoundTripsAndAnEmptyOneIsLeftOut)
{
    Workbook wb;
    fill(wb);
    const VtsSection table[] = {kNote};
    g_saved = QStringLiteral("limits from the March audit");
    const QByteArray withNote = fileOf(wb, table);
    Workbook back;
    QString error;
    ASSERT_TRUE(VtsReader(back, withNote, table).read(error)) << error.toStdString();
    EXPECT_EQ(g_read, g_saved);
    EXPECT_EQ(back.sheet(0)->value(1, 2).asNumber(), 10);

    g_saved.clear();
    g_readSeen = false;
    const QByteArray without = fileOf(wb, table);
    EXPECT_TRUE(without.endsWith(QByteArray(4, '\0'))) << "no sections: the count is 0";
    Workbook again;
    ASSERT_TRUE(VtsReader(again, without, table).read(error)) << error.toStdString();
    EXPECT_FALSE(g_readSeen);
}

TEST_F(SectionsTest, UnknownSectionsAreSkippedAndDamagedOnesRefused)
{
    Workbook wb;
    fill(wb);
    const VtsSection table[] = {kNote};
    g_saved = QStringLiteral("from a newer program");
    const QByteArray bytes = fileOf(wb, table);

    // A program that does not know the tag opens the rest.
    Workbook older;
    QString error;
    ASSERT_TRUE(VtsReader(older, bytes, std::span<const VtsSection>()).read(error)) << error.toStdString();
    EXPECT_EQ(older.sheet(0)->value(1, 2).asNumber(), 10);

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;
    };
    g_saved = QStringLiteral("bad");
    const QByteArray refusedByReader = fileOf(wb, table);
    g_saved = QStringLiteral("from a newer program");
    // The section's length field sits just before its contents (a QString: 4 + 2 x n bytes).
    const qsizetype contents = 4 + 2 * g_saved.size();
    QByteArray overlong = bytes;
    overlong[overlong.size() - contents - 4] = char(0x7F);
    QByteArray twice = bytes.left(bytes.size() - contents - 4 - 4 - 4);
    {
        ByteWriter out(twice);
        out << quint32(2);
        for (int i = 0; i < 2; ++i) {
            out.writeRawData("NOTE", 4);
            out << quint32(4 + 2 * 2) << QStringLiteral("ok");
        }
    }
    const Case cases[] = {
        {"reader refuses its contents", refusedByReader, "section NOTE is damaged: the note says it is bad"},
        {"length beyond the end", overlong, "extra sections are damaged"},
        {"cut inside the section", bytes.left(bytes.size() - 3), "damaged"},
        {"one tag twice", twice, "section NOTE appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workbook target;
        QString why;
        EXPECT_FALSE(VtsReader(target, c.bytes, table).read(why));
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
    }
}

TEST(NativeFile, Version2FilesStillOpen)
{
    // Written by the second version of the format from the CSV beside it.
    Workbook v2, csv;
    QString error;
    ASSERT_EQ(WorkbookFile::read(v2, QStringLiteral(VELA_SOURCE_DIR "/tests/workbook/fixtures/book-v2.vts"), &error),
              FileType::VtsCurrent)
        << error.toStdString();
    ASSERT_NE(WorkbookFile::read(csv, QStringLiteral(VELA_SOURCE_DIR "/tests/workbook/fixtures/book-v2.csv"), &error),
              FileType::None)
        << error.toStdString();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            EXPECT_EQ(v2.sheet(0)->value(r, c), csv.sheet(0)->value(r, c));
            EXPECT_EQ(v2.sheet(0)->formulaText(r, c), csv.sheet(0)->formulaText(r, c));
        }
    v2.sheet(0)->setNumber(2, 2, 10);
    EXPECT_EQ(v2.sheet(0)->value(5, 3).asText(), QStringLiteral("big"));
    EXPECT_EQ(v2.sheet(0)->value(4, 3).asNumber(), 12.25);
}
