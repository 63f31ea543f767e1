// Stream uploads against vela-sim: the older instruments' printouts and the opacity output,
// saved as records with their raw text copy; damaged streams save nothing.
#include "ConnectFixture.h"

#include <QDir>
#include "platform/Wait.h"

namespace vela::test {
namespace {

using connect::InstrumentType;

// Adds a helper that connects a stream-type session and checks it is waiting for output.
class ConnectStreamTest : public ConnectFixture {
protected:
    // For a stream instrument, connecting with angle 0 sends no read. The session listens with
    // progress 1 until the printout arrives.
    connect::ConnectSession& listen(InstrumentType type)
    {
        connect::ConnectSession& s = session(type);
        EXPECT_TRUE(s.ConnectInstrument(false, 0));
        EXPECT_TRUE(s.listening());
        EXPECT_EQ(s.view().progress, 1);
        return s;
    }
};

// Each case maps an instrument type and stream kind to the record's code, folder and instrument
// name. For example, a shade stream at angle 0 gives code 460 in 45_0Degree.
TEST_F(ConnectStreamTest, GlossCurveAndShadeStreamsSaveARecordAndTheRawText)
{
    struct Case {
        InstrumentType type;
        sim::StreamKind kind;
        int angle;
        int code;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {InstrumentType::VelaGloss, sim::StreamKind::Gloss, 85, 8, "85Degree", "Vela-Gloss"},
        {InstrumentType::VelaCurve, sim::StreamKind::Curve, 60, 6, "Curve", "Vela-Curve"},
        {InstrumentType::VelaGloss, sim::StreamKind::Shade, 0, 460, "45_0Degree", "Vela-Shade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect::ConnectSession& s = listen(c.type);
        const QByteArray text = sim::glossStreamText(c.kind, c.angle, {40.5f, 41.0f, 39.5f});
        // The leading noise must be skipped for parsing, yet it still appears in the raw text
        // copy.
        m_sim->sendText("noise before" + text);
        EXPECT_TRUE(waitListening());
        // A complete stream gives two files: the .res record first, then its .txt copy.
        if (s.savedFiles().size() != 2) {
            ADD_FAILURE() << "saved " << s.savedFiles().size() << " files: " << s.view().status.toStdString();
            continue;
        }
        const QString res = s.savedFiles()[0];
        EXPECT_EQ(QFileInfo(res).dir().dirName(), QLatin1String(c.folder));
        const results::ResultsRecord r = readGloss(res);
        EXPECT_EQ(r.instrumentCode, c.code);
        EXPECT_EQ(r.instrument(), QLatin1String(c.name));
        EXPECT_EQ(r.sampleCount, 3);
        EXPECT_FLOAT_EQ(r.values[1], 41.0f);
        // The copy's path is the record's path with its four-character ".res" replaced by ".txt".
        EXPECT_EQ(s.savedFiles()[1], res.left(res.size() - 4) + QStringLiteral(".txt"));
        // The end mark is seen with the byte after it: the copy holds the stream up to there.
        EXPECT_EQ(readAll(s.savedFiles()[1]), "noise before" + text.left(text.size() - 1));
        EXPECT_EQ(s.view().status, QStringLiteral("Upload Completed! Press Connect to upload again."));
        EXPECT_TRUE(s.view().deleteEnabled[1]);
        EXPECT_EQ(s.view().progress, 100);
    }
}

// UploadClick on the batch slot sends one "!PR" frame and then listens. The sim's output holds two
// batches: one .res file each, then one .txt named after the last batch's file.
TEST_F(ConnectStreamTest, OpacityOutputSavesOneFilePerBatch)
{
    startModel(sim::Model::Opacity);
    connect::ConnectSession& s = session();
    ASSERT_TRUE(s.ConnectInstrument(false, 0));
    ASSERT_TRUE(s.view().uploadEnabled[0]);
    m_sim->clearTranscript();
    ASSERT_TRUE(s.UploadClick(false, 20));
    EXPECT_EQ(countFrames("!PR"), 1);
    EXPECT_TRUE(s.listening());
    ASSERT_TRUE(waitListening());
    ASSERT_EQ(s.savedFiles().size(), 3) << s.view().status.toStdString();
    const results::OpacityRecord b1 = readOpacity(s.savedFiles()[0]);
    const results::OpacityRecord b2 = readOpacity(s.savedFiles()[1]);
    EXPECT_EQ(b1.batchNumber, 1);
    EXPECT_EQ(b2.batchNumber, 2);
    EXPECT_EQ(b1.batchCount, 2);
    EXPECT_EQ(b1.instrumentCode, 8);
    EXPECT_EQ(b1.instrument(), QStringLiteral("Vela-Pac"));
    EXPECT_EQ(b1.sheet(), QStringLiteral("Default Pac Analysis Sheet"));
    EXPECT_FLOAT_EQ(b1.result1, 88.5f);
    EXPECT_EQ(b1.blackCount, 3);
    EXPECT_FLOAT_EQ(b2.white[1], 47.4f);
    EXPECT_EQ(QFileInfo(s.savedFiles()[0]).dir().dirName(), QStringLiteral("Opacity"));
    EXPECT_TRUE(s.savedFiles()[2].endsWith(QFileInfo(s.savedFiles()[1]).completeBaseName() + ".txt"));
    // The save dialog names the batch when no stem is given.
    connect::ConnectSession& d = session(InstrumentType::VelaDuzirIriz, QString());
    ASSERT_TRUE(d.ConnectInstrument(false, 0));
    QDir().mkpath(tempPath(QStringLiteral("Opacity")));
    dialogs().expectSave(QStringLiteral("Batch 1"), tempPath(QStringLiteral("Opacity/a.res")));
    dialogs().expectSave(QStringLiteral("Batch 2"), tempPath(QStringLiteral("Opacity/b.res")));
    ASSERT_TRUE(d.UploadClick(false, 20));
    ASSERT_TRUE(waitListening());
    EXPECT_EQ(readOpacity(tempPath(QStringLiteral("Opacity/b.res"))).batchNumber, 2);
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("Opacity/b.txt"))));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(ConnectStreamTest, DamagedStreamsSaveNothingAndSaySo)
{
    // Damaged variants of one good stream: the VALUE keyword misspelt, carriage returns turned to
    // spaces with a single one at the end, and four characters 46 bytes past "VELA" overwritten
    // with "5000".
    const QByteArray good = sim::glossStreamText(sim::StreamKind::Gloss, 60, {50.0f, 51.0f});
    QByteArray noValue = good;
    noValue.replace("VALUE", "VAL-E");
    QByteArray noCr = good;
    noCr.replace('\r', ' ').append("\r");
    QByteArray claims = good;
    claims.replace(good.indexOf("VELA") + 46, 4, "5000");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* status;
    };
    // Four cases fail while parsing. An end mark with no start before it is reported as incomplete
    // data instead.
    const Case cases[] = {
        {"truncated", good.left(good.indexOf("C.V.")) + "TEST\r\n", "could not be read"},
        {"no VALUE", noValue, "could not be read"},
        {"no carriage returns", noCr, "could not be read"},
        {"claims 5000", claims, "could not be read"},
        {"end before start", "noise TEST\r\n", "incomplete data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect::ConnectSession& s = listen(InstrumentType::VelaGloss);
        m_sim->sendText(c.bytes);
        // Waits up to 3 s for the status to name the expected failure.
        EXPECT_TRUE(platform::waitUntil([&] { return s.view().status.contains(QLatin1String(c.status)); }, 3000))
            << s.view().status.toStdString();
        EXPECT_TRUE(s.savedFiles().isEmpty());
    }
}

// 70000 bytes cycling through 11 characters make the session drop data while it keeps listening. A
// one-sample 20° stream sent afterwards is still saved, with code 2.
TEST_F(ConnectStreamTest, NoiseThenAStreamStillUploads)
{
    connect::ConnectSession& s = listen(InstrumentType::VelaGloss);
    QByteArray noise(70000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char("xyzq0123 \r\n"[i % 11]);
    m_sim->sendText(noise);
    EXPECT_TRUE(platform::waitUntil([&] { return s.stream().discarded() > 0; }, 5000));
    EXPECT_TRUE(s.listening());
    EXPECT_TRUE(s.savedFiles().isEmpty());
    m_sim->sendText(sim::glossStreamText(sim::StreamKind::Gloss, 20, {30.0f}));
    ASSERT_TRUE(waitListening());
    ASSERT_EQ(s.savedFiles().size(), 2);
    EXPECT_EQ(readGloss(s.savedFiles()[0]).instrumentCode, 2);
}

// Half a stream starts the parse, then the sim is unplugged. The stall time is shortened to 200 ms
// so listening ends quickly, and either failure status is accepted.
TEST_F(ConnectStreamTest, StreamCutOffSavesNothing)
{
    connect::ConnectSession& s = listen(InstrumentType::VelaGloss);
    const QByteArray text = sim::glossStreamText(sim::StreamKind::Gloss, 60, {50.0f, 51.0f});
    m_sim->sendText(text.left(text.size() / 2));
    ASSERT_TRUE(platform::waitUntil([&] { return s.stream().started(); }, 3000));
    m_sim->unplug();
    s.timings().streamStallMs = 200;
    ASSERT_TRUE(waitListening());
    EXPECT_TRUE(s.view().status.contains(QStringLiteral("incomplete data"))
                || s.view().status.contains(QStringLiteral("disconnected")))
        << s.view().status.toStdString();
    EXPECT_TRUE(s.savedFiles().isEmpty());
}

TEST_F(ConnectStreamTest, CancelledSaveOfACompleteStreamSavesNothingAndSaysTheUploadCompleted)
{
    // With an empty stem, the save dialog is cancelled. Nothing is saved and slot 1's delete stays
    // disabled, yet the status still reports the upload completed.
    connect::ConnectSession& s = session(InstrumentType::VelaGloss, QString());
    ASSERT_TRUE(s.ConnectInstrument(false, 0));
    dialogs().expectSave(QStringLiteral("Save Results"), QString());
    m_sim->sendText(sim::glossStreamText(sim::StreamKind::Gloss, 60, {50.0f, 51.0f}));
    ASSERT_TRUE(waitListening());
    EXPECT_TRUE(s.savedFiles().isEmpty());
    EXPECT_EQ(s.view().status, QStringLiteral("Upload Completed! Press Connect to upload again."));
    EXPECT_FALSE(s.view().deleteEnabled[1]);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

} // namespace
} // namespace vela::test
