// The connect routine against vela-sim: identification of every model, the buttons that
// enable, uploads of each slot into .res files, and the failures that leave it not connected.
#include "ConnectFixture.h"

#include <QDir>
#include "platform/Wait.h"

namespace vela::test {
namespace {

using connect::InstrumentType;
// A space then the degree sign; angle texts are built as number plus kDeg, so "20" + kDeg gives
// the "20 °" that records and captions are compared with.
const QString kDeg = QStringLiteral(" \u00B0");

// One row per simulated model: key is compared with modelKey, label with the view's model label,
// uploads with the three upload buttons, memoryBase with the link's base after identification, and
// saved lists each slot to upload with the record's expected code, angle text and subfolder.
struct ModelCase {
    sim::Model model;
    const char* key;
    const char* label;
    std::array<bool, 3> uploads;
    int memoryBase;
    std::vector<std::tuple<int, int, QString, const char*>> saved;  // slot, code, angle, folder
};

// Dual is the only row expected at memory base 0. Opacity enables two upload buttons, but only
// slot 1 is uploaded, with code 4500, angle text "Opacity" and folder "Opacity".
std::vector<ModelCase> modelCases()
{
    return {
        {sim::Model::Dual, "dual", "Dual Angle Instrument", {true, true, false}, 0,
         {{0, 20, "20" + kDeg, "20Degree"}, {1, 60, "60" + kDeg, "60Degree"}}},
        {sim::Model::Triple, "triple", "Triple Angle Instrument", {true, true, true}, 4096,
         {{0, 20, "20" + kDeg, "20Degree"}, {1, 60, "60" + kDeg, "60Degree"}, {2, 85, "85" + kDeg, "85Degree"}}},
        {sim::Model::Single20, "single20", "Single Angle 20\u00B0 Instrument", {true, false, false}, 4096,
         {{0, 20, "20" + kDeg, "20Degree"}}},
        {sim::Model::Single45, "single45", "Single Angle 45\u00B0 Instrument", {false, true, false}, 4096,
         {{1, 45, "45" + kDeg, "45Degree"}}},
        {sim::Model::Single45_0, "single45_0", "Single Angle 45/0\u00B0 Instrument", {false, true, false}, 4096,
         {{1, 450, "45/0" + kDeg, "45_0Degree"}}},
        {sim::Model::Single60, "single60", "Single Angle 60\u00B0 Instrument", {false, true, false}, 4096,
         {{1, 60, "60" + kDeg, "60Degree"}}},
        {sim::Model::Opacity, "opacity", "Opacity Instrument", {true, true, false}, 4096,
         {{1, 4500, QStringLiteral("Opacity"), "Opacity"}}},
    };
}

class ConnectSessionTest : public ConnectFixture {};

// Each model gets a freshly restarted vela-sim and a new session. One connect with angle 0
// identifies it, then one connect per listed slot uploads that slot.
TEST_F(ConnectSessionTest, EveryModelIsIdentifiedAndUploadsEachOfItsSlots)
{
    for (const ModelCase& c : modelCases()) {
        SCOPED_TRACE(c.key);
        startModel(c.model);
        connect::ConnectSession& s = session();
        // An angle of 0 only identifies. A failure is recorded and the loop moves on, so the later
        // models still run.
        if (!s.ConnectInstrument(false, 0) || !s.identity().has_value()) {
            ADD_FAILURE() << "not identified: " << s.view().status.toStdString();
            continue;
        }
        EXPECT_EQ(connect::modelKey(s.identity()->model), QLatin1String(c.key));
        EXPECT_EQ(s.view().modelLabel, QString::fromUtf8(c.label));
        EXPECT_EQ(s.view().uploadEnabled, c.uploads);
        EXPECT_EQ(m_link->MemoryBase(), c.memoryBase);
        EXPECT_TRUE(s.view().identityVisible);
        EXPECT_EQ(s.view().progress, 100);
        EXPECT_EQ(s.view().firmware, QStringLiteral("3.25"));
        EXPECT_FALSE(s.expired());
        // The interval expected from the default scripted host choices.
        EXPECT_EQ(s.connectionInterval(), 290000);
        for (const auto& [slot, code, angle, folder] : c.saved) {
            SCOPED_TRACE(slot);
            const int before = int(s.savedFiles().size());
            // kAngles maps the slot to the angle that asks for its upload. A successful upload
            // adds exactly one path to savedFiles, which the before count checks.
            EXPECT_TRUE(s.ConnectInstrument(false, connect::kAngles[slot])) << s.lastMessage().toStdString();
            if (int(s.savedFiles().size()) != before + 1) {
                ADD_FAILURE() << "the upload saved no file";
                continue;
            }
            const QString path = s.savedFiles().last();
            EXPECT_EQ(QFileInfo(path).dir().dirName(), QLatin1String(folder));
            const results::ResultsRecord r = readGloss(path);
            // startModel offsets each slot's samples by slot × 10, so slot 1 holds 65.5, 64.25 and
            // 66.0; the record must carry the same values in order.
            const std::vector<float> held = sim::storedSamples(m_sim->state(), slot);
            EXPECT_EQ(r.instrumentCode, code);
            EXPECT_EQ(r.angle(), angle);
            EXPECT_EQ(r.sheet(), QStringLiteral("Default Analysis Sheet"));
            EXPECT_TRUE(r.instrument().startsWith(QStringLiteral("VL:")));
            EXPECT_EQ(r.sampleCount, int(held.size()));
            for (size_t i = 0; i < held.size() && i < size_t(r.sampleCount); ++i)
                EXPECT_FLOAT_EQ(r.values[i], held[i]);
            // The slot header sits at the model's memory base plus the slot's header offset. The
            // record's mean, maximum and standard deviation must equal the floats at offsets 20,
            // 12 and 8 from it.
            const int header = c.memoryBase + link::mem::kSlotHeaders[slot];
            EXPECT_FLOAT_EQ(r.meanGloss, m_sim->state().floatAt(header + 20));
            EXPECT_FLOAT_EQ(r.maxGloss, m_sim->state().floatAt(header + 12));
            EXPECT_FLOAT_EQ(r.stdDev, m_sim->state().floatAt(header + 8));
            EXPECT_TRUE(s.view().deleteEnabled[size_t(slot)]);
            // A successful upload leaves the session asking for its window to close.
            EXPECT_TRUE(s.closeRequested());
        }
    }
}

// Upload and delete captions are built from the model's angle text. The opacity model relabels
// slot 0 as the batch upload and offers no slot-0 delete.
TEST_F(ConnectSessionTest, CaptionsFollowTheModel)
{
    startModel(sim::Model::Single45);
    connect::ConnectSession& s = session();
    ASSERT_TRUE(s.ConnectInstrument(false, 0));
    EXPECT_EQ(s.view().uploadCaption[1], "45" + kDeg + " Samples Upload");
    EXPECT_EQ(s.view().deleteCaption[1], "Delete All 45" + kDeg + " Samples");

    startModel(sim::Model::Opacity);
    connect::ConnectSession& o = session();
    ASSERT_TRUE(o.ConnectInstrument(false, 0));
    EXPECT_EQ(o.view().uploadCaption[0], QStringLiteral("Batchs Opacity Upload"));
    EXPECT_EQ(o.view().uploadCaption[1], QStringLiteral("Opacity Upload"));
    EXPECT_EQ(o.view().deleteCaption[1], QStringLiteral("Delete All Opacity"));
    EXPECT_FALSE(o.view().delete20Visible);
    EXPECT_TRUE(o.view().deleteCaption[0].isEmpty());
}

// This test does not call startModel, so the sim runs as the fixture started it. The transcript is
// cleared after slot 0 is emptied, so countFrames sees only this connect's frames.
TEST_F(ConnectSessionTest, UploadAskedAtConnectReadsOnlyThatSlotAndEmptySlotSavesNothing)
{
    connect::ConnectSession& s = session();
    m_sim->withState([](sim::InstrumentState& st) { sim::storeSamples(st, 0, {}); });
    m_sim->clearTranscript();
    ASSERT_TRUE(s.ConnectInstrument(false, 60));
    ASSERT_EQ(s.savedFiles().size(), 1);
    EXPECT_EQ(readGloss(s.savedFiles()[0]).instrumentCode, 60);
    // Asking for 60 at connect reads only that slot, with a single "!CS" frame.
    EXPECT_EQ(countFrames("!CS"), 1);
    // Slot 0 holds nothing: no file, no dialog, the connect still succeeds.
    ASSERT_TRUE(s.ConnectInstrument(false, 20));
    // The count stays at 1, from the earlier 60 upload.
    EXPECT_EQ(s.savedFiles().size(), 1);
    EXPECT_EQ(s.view().status, QStringLiteral("Connection established and data down loaded correctly"));
    EXPECT_FALSE(s.view().deleteEnabled[0]);
    // No dialog at all was shown for the empty slot.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// With an empty stem, a "Save Results" dialog supplies the path. Its folder is created first
// because the scripted answer points inside it.
TEST_F(ConnectSessionTest, SaveDialogNamesTheFileWhenNoStemIsGiven)
{
    connect::ConnectSession& s = session(InstrumentType::VelaDuzirIriz, QString());
    const QString chosen = tempPath(QStringLiteral("60Degree/mine.res"));
    QDir().mkpath(tempPath(QStringLiteral("60Degree")));
    dialogs().expectSave(QStringLiteral("Save Results"), chosen);
    ASSERT_TRUE(s.ConnectInstrument(false, 60));
    EXPECT_EQ(s.resultsPath(), chosen);
    EXPECT_EQ(readGloss(chosen).instrumentCode, 60);
    // A cancelled dialog saves nothing, and the connect fails (samples were there).
    dialogs().expectSave(QStringLiteral("Save Results"), QString());
    // The cancel fails the connect, marks the session expired and turns off all three upload
    // buttons.
    EXPECT_FALSE(s.ConnectInstrument(false, 60));
    EXPECT_TRUE(s.expired());
    EXPECT_EQ(s.view().uploadEnabled, (std::array<bool, 3>{}));
}

TEST_F(ConnectSessionTest, ProbeAnsweredButSetupReadFailingLeavesItNotConnected)
{
    connect::ConnectSession& s = session();
    // System data (10 words), soak count (2) and the configuration word answer; every read
    // after them, the set-up read's, goes unanswered.
    sim::FaultRule rule;
    rule.kind = sim::FaultKind::NoReply;
    rule.mnemonic = "RE";
    // Thirteen reads pass (10 + 2 + 1), and the fourteenth "RE" read gets no reply.
    rule.skip = 13;
    m_sim->addFault(rule);
    dialogs().allowAllMessages();
    EXPECT_FALSE(s.ConnectInstrument(false, 0));
    EXPECT_EQ(s.view().progress, 0);
    EXPECT_EQ(s.view().uploadEnabled, (std::array<bool, 3>{}));
    EXPECT_TRUE(s.expired());
    EXPECT_TRUE(s.savedFiles().isEmpty());
    // The probe frame was still sent, so the failure came after identification began.
    EXPECT_GE(countFrames("!VV"), 1);
}

// A powered-off sim held off for 60 s never answers the probe. A path that does not exist fails
// before any probe is sent, with its own message.
TEST_F(ConnectSessionTest, FailuresToFindTheInstrumentSayWhy)
{
    connect::ConnectSession& s = session();
    // The chosen device does not answer the probe.
    m_sim->withState([](sim::InstrumentState& st) { st.poweredOn = false; st.offHoldMs = 60000; });
    dialogs().expectMessage(QStringLiteral("was not found on selected communication ports"));
    EXPECT_FALSE(s.ConnectInstrument(false, 0));
    // The chosen device does not exist.
    s.setDevicePath(tempPath(QStringLiteral("nothing-here")));
    dialogs().expectMessage(QStringLiteral("Communication port not avaliable"));
    EXPECT_FALSE(s.ConnectInstrument(false, 0));
    EXPECT_TRUE(s.expired());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(ConnectSessionTest, SearchFindsTheInstrumentOnItsComPortWithoutStoringIt)
{
    // Sets VELA_COM1 to VELA_COM8, with only VELA_COM3 pointing at the sim and the rest at paths
    // that do not exist.
    for (int n = 1; n <= 8; ++n)
        qputenv(qPrintable(QStringLiteral("VELA_COM%1").arg(n)),
                QFile::encodeName(n == 3 ? m_sim->devicePath() : tempPath(QStringLiteral("none%1").arg(n))));
    connect::ConnectSession& s = session();
    s.setDevicePath(QString());
    // Port 0 asks for the search; the port found is not written back to the preferences.
    struct SearchingHost : connect::StandaloneHost {
        using StandaloneHost::StandaloneHost;
        // Stays -1 unless the session calls setPort.
        int stored = -1;
        // A port of 0 makes the session search the numbered ports.
        [[nodiscard]] int port() const override { return 0; }
        void setPort(int v) override { stored = v; }
    } host(*m_link);
    s.setHost(&host);
    // The result is kept so the variables are unset and the local host detached before any ASSERT
    // can return early.
    const bool ok = s.ConnectInstrument(false, 0);
    for (int n = 1; n <= 8; ++n)
        qunsetenv(qPrintable(QStringLiteral("VELA_COM%1").arg(n)));
    s.setHost(nullptr);
    ASSERT_TRUE(ok) << s.view().status.toStdString();
    // The search stops on port 3, the one mapped to the sim.
    EXPECT_EQ(m_link->Comms().PortNumber(), 3);
    EXPECT_EQ(host.stored, -1);
}

TEST_F(ConnectSessionTest, ConnectionTimerExpiryDisablesButtonsAndExitSendsNothing)
{
    connect::ConnectSession& s = session();
    // An on-time of 0 gives 0 × 100 = 0 ms, raised to the 50 ms minimum set next, so the timer
    // runs out within the 3 s wait.
    m_host->choices().onTime = 0;  // the on-time rule: position x 100 ms, at least the minimum
    s.timings().minConnectionMs = 50;
    ASSERT_TRUE(s.ConnectInstrument(false, 60));
    ASSERT_TRUE(s.InstrumentConnected());
    EXPECT_TRUE(platform::waitUntil([&] { return s.expired(); }, 3000));
    EXPECT_EQ(s.view().uploadEnabled, (std::array<bool, 3>{}));
    EXPECT_EQ(s.view().deleteEnabled, (std::array<bool, 3>{}));
    EXPECT_FALSE(s.view().identityVisible);
    m_sim->clearTranscript();
    // Once expired, Exit sends no "!OF" frame. After a reconnect it sends exactly one.
    s.SwitchOff();
    EXPECT_EQ(countFrames("!OF"), 0);
    // While connected, Exit switches the instrument off.
    ASSERT_TRUE(s.ConnectInstrument(false, 0));
    s.SwitchOff();
    EXPECT_EQ(countFrames("!OF"), 1);
}

// The replacement "CS" handler does nothing, so the 5000 written into slot 1's header stays. The
// upload then fails with the "Results upload error" message and a status naming too many samples.
TEST_F(ConnectSessionTest, BadSlotDataIsNotSaved)
{
    connect::ConnectSession& s = session();
    ASSERT_TRUE(s.ConnectInstrument(false, 0));
    // A header claiming 5,000 samples ("CS" would otherwise rebuild it).
    m_sim->addCommand("CS", [](sim::InstrumentState&, quint32) { return sim::CommandReply{}; });
    m_sim->withState([](sim::InstrumentState& st) { st.setWord(link::mem::kSlotHeaders[1], 5000); });
    dialogs().expectMessage(QStringLiteral("Results upload error"));
    EXPECT_FALSE(s.ConnectInstrument(false, 60));
    EXPECT_TRUE(s.savedFiles().isEmpty());
    EXPECT_TRUE(s.view().status.contains(QStringLiteral("more samples")));
    // Unplugged while the samples are read.
    startModel(sim::Model::Dual, std::vector<float>(120, 40.0f));
    connect::ConnectSession& u = session();
    ASSERT_TRUE(u.ConnectInstrument(false, 0));
    sim::FaultRule rule;
    rule.kind = sim::FaultKind::Unplug;
    rule.mnemonic = "RE";
    rule.skip = 230;   // past the set-up read and the headers: a sample word
    m_sim->addFault(rule);
    dialogs().allowAllMessages();
    // The unplug mid-read saves nothing, reports an upload error and leaves the session expired.
    EXPECT_FALSE(u.ConnectInstrument(false, 60));
    EXPECT_TRUE(u.savedFiles().isEmpty());
    EXPECT_TRUE(u.lastMessage().contains(QStringLiteral("upload error")));
    EXPECT_TRUE(u.expired());
}

} // namespace
} // namespace vela::test
