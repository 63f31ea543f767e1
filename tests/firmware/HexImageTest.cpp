// Image texts and files: the record stream they convert to (bytes written by hand from the
// record layout), the soundness check, and the file rules (extension, size, folders).
#include "HexFixtures.h"
#include "TestSupport.h"
#include "firmware/FirmwareImage.h"
#include "firmware/HexImage.h"
#include "firmware/LoaderProtocol.h"

#include <QDir>
#include <QFile>

using namespace vela::firmware;
using vela::test::hexImage;
using vela::test::hexRecord;

namespace {

// Builds a byte array from integer literals, each truncated to a char, so expected streams can be
// written as hex values.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

TEST(RecordStream, KnownAnswers)
{
    struct Case {
        const char* what;
        QByteArray text;
        QByteArray stream;
    };
    // Type-04 and type-05 records shrink to their five header bytes, while data and segment
    // records are sent whole. Conversion ignores text outside records and stops at a NUL; the
    // 23-byte length keeps that NUL inside the literal. A header shorter than count, address and
    // type yields nothing.
    const Case cases[] = {
        {"end-of-file record", ":00000001FF\r\n", bytes({0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF})},
        {"data record, data and checksum follow",
         ":0400100041424344E2\r\n",
         bytes({0x3A, 0x04, 0x00, 0x10, 0x00, 0x41, 0x42, 0x43, 0x44, 0xE2})},
        {"segment record is sent whole", ":020000021000EC\r\n",
         bytes({0x3A, 0x02, 0x00, 0x00, 0x02, 0x10, 0x00, 0xEC})},
        {"only type-04 records: five bytes each", ":020000040800F2\r\n:02000004FFFFFC\r\n",
         bytes({0x3A, 0x02, 0x00, 0x00, 0x04, 0x3A, 0x02, 0x00, 0x00, 0x04})},
        {"start address record: five bytes", ":0400000500000000F7\n",
         bytes({0x3A, 0x04, 0x00, 0x00, 0x05})},
        {"lower-case digits, LF only, text between records skipped",
         "junk:02000000abcd86\nmore junk\n:00000001ff",
         bytes({0x3A, 0x02, 0x00, 0x00, 0x00, 0xAB, 0xCD, 0x86, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF})},
        {"pairs run to the next ':' even without a line end", ":0100000011EE:00000001FF",
         bytes({0x3A, 0x01, 0x00, 0x00, 0x00, 0x11, 0xEE, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF})},
        {"the text ends at a NUL", QByteArray(":00000001FF\0:00000001FF", 23),
         bytes({0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF})},
        {"a header cut short adds nothing", ":0000", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConvertImage(c.text), c.stream);
    }
}

TEST(RecordStream, WakeStringAndErrorFlags)
{
    // The wake string is 0x2E, nine 0x7E bytes, then the requested digit as ASCII; the next line
    // checks only that the digit comes last.
    EXPECT_EQ(WakeString('0'), bytes({0x2E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x30}));
    EXPECT_EQ(WakeString('4').right(1), QByteArray("4"));
    const struct {
        int flag;
        const char* text;
    } flags[] = {{0x62, "Baud rate change error"}, {0x63, "Command error"}, {0x64, "Erase error"},
                 {0xA1, "Framing error"},          {0xA2, "Parity error"},  {0xA3, "Overrun error"},
                 {0x00, "Unknown error flag"},     {0xC1, "Unknown error flag"}};
    // Only the six listed flags have a text. 0x00 and 0xC1 both fall to the unknown-flag text,
    // even though 0xC1 is the byte the erase sequence receives on success.
    for (const auto& f : flags)
        EXPECT_EQ(ErrorFlagText(quint8(f.flag)), QString::fromLatin1(f.text)) << f.flag;
}

TEST(ImageCheck, RefusesWhatIsNotASoundImage)
{
    // Nineteen bytes at 0x100 make one 16-byte and one 3-byte data record, after a type-04 record
    // with data 00 00.
    const QByteArray good = hexImage(QByteArray("0123456789abcdefXYZ"), 16, 0x100,
                                     hexRecord(4, 0, QByteArray::fromHex("0000")));
    struct Case {
        const char* what;
        QByteArray text;
        const char* problem;  // part of the reason; empty: sound
    };
    // In the byte-count case the checksum E1 is correct for 05 10 41 42 43 44 (sum 0x11F), so only
    // the declared count of 5 against four data bytes is wrong. An end-of-file record must carry
    // no data, and a segment record exactly two bytes. The explicit length of 14 keeps the
    // trailing NUL.
    const Case cases[] = {
        {"sound image", good, ""},
        {"sound image with blank lines and a trailing ^Z", "\r\n" + good + "\r\n\x1a", ""},
        {"CR line ends", QByteArray(good).replace("\r\n", "\r"), ""},
        {"empty file", "", "empty"},
        {"blank lines only", "\r\n  \r\n", "empty"},
        {"not Intel HEX", "This is a text file.\r\n" + good, "line 1: not an Intel HEX record"},
        {"odd digit count", ":1000000\r\n" + hexImage({}), "odd number"},
        {"not hex digits", ":0G000001FF\r\n", "not a hex digit"},
        {"record checksum wrong", ":0400100041424344E3\r\n:00000001FF\r\n", "line 1: a record checksum"},
        {"count does not match", ":0500100041424344E1\r\n:00000001FF\r\n", "byte count"},
        {"header too short", ":0000\r\n:00000001FF\r\n", "too short"},
        {"unknown type", hexRecord(6, 0, {}) + hexImage({}), "unknown record type 6"},
        {"end-of-file record with data", hexRecord(1, 0, "x"), "type 1"},
        {"segment record of three bytes", hexRecord(2, 0, "abc") + hexImage({}), "type 2"},
        {"no end-of-file record: cut short", good.left(good.indexOf(":00000001")), "cut short"},
        {"a record after the end", good + hexRecord(0, 0, "late"), "after the end-of-file"},
        {"a NUL byte", QByteArray(":00000001FF\r\n\0", 14), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem = CheckImage(c.text);
        // An empty problem text means the image is sound. Otherwise the reason only has to contain
        // the expected phrase.
        if (*c.problem == '\0')
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
    }
}

// Provides the temporary folder behind tempPath and workDir.
class ImageFileTest : public vela::test::DialogsFixture {};

// The last suffix is replaced by ".H16", or added when there is none. A suffix that is already h16
// in any case is kept as written, so "v1.2.hex" becomes "v1.2.H16".
TEST_F(ImageFileTest, ExtensionRule)
{
    const struct {
        QString chosen;
        QString opened;
    } cases[] = {
        {"/fw/FW.hex", "/fw/FW.H16"},       {"/fw/fw.h16", "/fw/fw.h16"},
        {"/fw/FW.H16", "/fw/FW.H16"},       {"/fw/FW", "/fw/FW.H16"},
        {"/fw/v1.2.hex", "/fw/v1.2.H16"},   {"FW.txt", "FW.H16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImagePath(c.chosen), c.opened) << c.chosen.toStdString();
}

TEST_F(ImageFileTest, LoadsTheH16BesideTheChosenFileAndRemembersItsName)
{
    const QByteArray text = hexImage(vela::test::firmwareBytes(100));
    vela::test::writeAll(tempPath("FW.H16"), text);
    vela::test::writeAll(tempPath("FW.hex"), "not the image");
    vela::test::writeAll(tempPath("lower/fw.h16"), text);
    FirmwareImage image;
    ASSERT_EQ(LoadFirmwareImage(tempPath("FW.hex"), image), ImageLoad::Loaded);
    EXPECT_EQ(image.name, "FW.H16");
    EXPECT_EQ(image.folder, QDir::toNativeSeparators(workDir()) + QDir::separator());
    EXPECT_EQ(image.text, text);
    EXPECT_EQ(image.stream, vela::test::streamOf(text));
    // Chosen in lower case, remembered as ".H16", and found again by that name.
    ASSERT_EQ(LoadFirmwareImage(tempPath("lower/fw.h16"), image), ImageLoad::Loaded);
    EXPECT_EQ(image.name, "fw.H16");
    EXPECT_EQ(LoadFirmwareImage(image.folder + image.name, image), ImageLoad::Loaded);
}

TEST_F(ImageFileTest, RefusesFoldersMissingFilesAndFilesThatDoNotFit)
{
    // A folder that carries the image extension must be refused as not being a file.
    ASSERT_TRUE(QDir().mkpath(tempPath("folder.H16")));
    // The largest file that fits, padded with blank lines to one byte under the limit.
    QByteArray largest = hexImage(vela::test::firmwareBytes(300000), 32);
    // 9375 records of 32 bytes stay below kImageTextCapacity. Padding brings the file to capacity
    // minus one byte, and toolarge.H16 is one byte longer, exactly at capacity, which is refused.
    ASSERT_LT(largest.size(), kImageTextCapacity);
    largest.append(QByteArray(kImageTextCapacity - 1 - largest.size(), '\n'));
    vela::test::writeAll(tempPath("largest.H16"), largest);
    vela::test::writeAll(tempPath("toolarge.H16"), largest + '\n');
    vela::test::writeAll(tempPath("damaged.H16"), ":0400100041424344E3\r\n:00000001FF\r\n");
    const struct {
        const char* name;
        ImageLoad expected;
        const char* reason;
    } cases[] = {
        {"folder.H16", ImageLoad::NotOpened, "not a file"},
        {"missing.H16", ImageLoad::NotOpened, "does not exist"},
        {"toolarge.H16", ImageLoad::NotOpened, "800000 bytes"},
        {"damaged.H16", ImageLoad::Refused, "checksum"},
        {"largest.H16", ImageLoad::Loaded, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirmwareImage image;
        QString reason;
        // For the loaded case the expected reason is empty, and containing an empty string is
        // always true. So that case checks only the returned result.
        EXPECT_EQ(LoadFirmwareImage(tempPath(c.name), image, &reason), c.expected);
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
    }
}

} // namespace
