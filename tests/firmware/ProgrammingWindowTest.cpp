// The programming window on the offscreen platform against vela-sim's boot loader: a
// full-sized image programmed, the file rules and refusals, every error flag in Status, the
// settings that make "Program &Again" work after a restart.
#include "LoaderFixture.h"
#include "firmware/LoaderProtocol.h"
#include "firmware/TProgramming.h"
#include "platform/PrivateProfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace vela;
using namespace vela::firmware;
using sim::FaultKind;

namespace {

// The settings section every window reads when opened and writes when destroyed; ini() reads it
// back, and MaximisedStateIsKept writes one key straight into it.
const QString kSection = QStringLiteral("Pannel Programming");
// The message every refused file and a cancelled dialog raise; tests announce it with
// expectMessage so TearDown does not count it as an unexpected prompt.
const QString kFileError = QStringLiteral("Error opening Hex file, please check for file and try again.");

class ProgrammingWindow : public test::LoaderFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it provides the link and the simulated instrument
        // the window is built on.
        LoaderFixture::SetUp();
        openWindow();
    }
    void TearDown() override
    {
        // The window is destroyed before the prompt check so that its settings are written and any
        // prompt raised while closing is recorded too; the base teardown comes last because it
        // owns the link the window uses.
        m_window.reset();
        // Any prompt not announced with expectOpen or expectMessage fails the test, and the first
        // one's text is printed to identify it.
        EXPECT_TRUE(dialogs().unexpected().isEmpty()) << "unexpected prompt: "
            << (dialogs().unexpected().isEmpty() ? "" : dialogs().unexpected().first().text.toStdString());
        LoaderFixture::TearDown();
    }
    void openWindow()
    {
        m_window.reset();  // writes the settings of the one before
        // The new window reads the settings the previous one just wrote, which is how the tests
        // stand in for a restart of the program.
        m_window = std::make_unique<TProgramming>(nullptr, m_link.get());
        // Set again after every openWindow because the timings belong to the new window's loader;
        // they keep each exchange with the instrument short.
        m_window->loader().Timings() = fastTimings();
    }
    /// Writes an image of data under name in the work folder; returns its path.
    QString writeImage(const QString& name, const QByteArray& data)
    {
        const QString path = tempPath(name);
        // test::hexImage encodes the bytes into records, so the file is in the image format the
        // window expects, not raw data.
        test::writeAll(path, test::hexImage(data));
        return path;
    }
    /// Anything at all reached the instrument.
    [[nodiscard]] bool lineTouched() const { return !m_sim->transcript().empty(); }
    [[nodiscard]] QString ini(const char* key) const
    {
        // "(none)" as the default tells a missing key apart from one written empty, as "Hex
        // Filename" is expected to be in the first test.
        return platform::settingsFile().readString(kSection, QLatin1String(key), QStringLiteral("(none)"));
    }
    // Owns the window; reset() destroys it, which the tests use to make it write its settings.
    std::unique_ptr<TProgramming> m_window;
};

TEST_F(ProgrammingWindow, DesignStateAndSettingsWrittenAtTheEnd)
{
    TProgramming& w = *m_window;
    EXPECT_EQ(w.windowTitle(), "Program File: ");
    EXPECT_EQ(w.Status->text(), "Status");
    EXPECT_EQ(w.ChecksumNo->text(), "ChecksumNo");
    EXPECT_TRUE(w.Status->isReadOnly() && w.ChecksumNo->isReadOnly());
    const QStringList captions{w.Erase->text(), w.BChecksum->text(), w.Execute->text(), w.Program->text(),
                               w.ProgramAgain->text()};
    EXPECT_EQ(captions, (QStringList{"E&rase", "&Checksum", "&Execute", "&Program", "Program &Again"}));
    EXPECT_EQ(w.geometry(), QRect(1, -1, 450, 400));
    // Destroying the window writes its settings, read back as text, so the boolean InitMax appears
    // as "0".
    m_window.reset();
    // "Top" -1 is the designed value and is written back as it is.
    EXPECT_EQ(ini("Top"), "-1");
    EXPECT_EQ(ini("Left"), "1");
    EXPECT_EQ(ini("Width"), "450");
    EXPECT_EQ(ini("Height"), "400");
    EXPECT_EQ(ini("InitMax"), "0");
    EXPECT_EQ(ini("Hex Filename"), "");
    EXPECT_EQ(ini("Old Path"), "");
}

TEST_F(ProgrammingWindow, ProgramsAFullSizedImageAndShowsTheLoadersChecksum)
{
    // 64 KiB of data, the full-sized image this test is named for.
    const QByteArray data = test::firmwareBytes(64 * 1024);
    const QString path = writeImage(QStringLiteral("FW.H16"), data);
    dialogs().expectOpen({}, path);
    const QString folder = tempPath(QStringLiteral("start"));
    m_window->ShowProgramming(folder);
    EXPECT_TRUE(m_window->isVisible());
    // The click returns only after the run has finished, so the results below can be checked at
    // once.
    m_window->Program->click();

    EXPECT_EQ(m_window->Status->text(), "Progammed succesfully");
    const sim::ProgrammedImage image = m_sim->loaderImage();
    // The image is checked three ways: what the simulated loader holds, what arrived on the line,
    // and a checksum that must be the loader's own, formatted by ChecksumText.
    EXPECT_EQ(sim::flatImage(image), data);
    EXPECT_EQ(test::readAll(receivedPath()), data);
    EXPECT_EQ(m_window->ChecksumNo->text(), FirmwareLoader::ChecksumText(sim::loaderChecksum(image)));
    EXPECT_EQ(m_window->ProgressBar1->value(), 100);
    // Here the title holds only the file name; after a restart it holds the remembered folder as
    // well.
    EXPECT_EQ(m_window->windowTitle(), "Program File: FW.H16");
    // The dialog started in the folder the window was shown with, offering "*.H16".
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].directory, folder);
    EXPECT_EQ(dialogs().shown()[0].fileName, "*.H16");
    for (QPushButton* b : {m_window->Erase, m_window->BChecksum, m_window->Execute, m_window->Program,
                           m_window->ProgramAgain})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The hourglass set during the run must be gone once the run ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgrammingWindow, ButtonsAreDisabledWhileTheRunWaits)
{
    dialogs().expectOpen({}, writeImage(QStringLiteral("FW.H16"), test::firmwareBytes(256)));
    QStringList enabledDuringRun;
    // A zero-delay timer fires as soon as an event loop runs, and the run spins one while it waits
    // for the instrument, so the lambda sees the window mid-run.
    QTimer::singleShot(0, [&] {
        // Every push button in the window is checked, not only the five named ones.
        for (QPushButton* b : m_window->findChildren<QPushButton*>())
            if (b->isEnabled())
                enabledDuringRun << b->objectName();
        EXPECT_NE(QApplication::overrideCursor(), nullptr) << "hourglass during the run";
    });
    m_window->Program->click();
    EXPECT_EQ(m_window->Status->text(), "Progammed succesfully");
    EXPECT_TRUE(enabledDuringRun.isEmpty()) << enabledDuringRun.join(u' ').toStdString();
}

TEST_F(ProgrammingWindow, ProgramAgainAfterARestartUsesTheRememberedImage)
{
    // Chosen as "fw.hex": the "fw.H16" beside it is opened, in whatever case it is stored.
    const QByteArray data = test::firmwareBytes(5000);
    writeImage(QStringLiteral("images/fw.h16"), data);
    test::writeAll(tempPath(QStringLiteral("images/fw.hex")), "not the image");
    dialogs().expectOpen({}, tempPath(QStringLiteral("images/fw.hex")));
    m_window->Program->click();
    ASSERT_EQ(m_window->Status->text(), "Progammed succesfully");
    // The remembered name ends in ".H16" although the file on disk is "fw.h16".
    EXPECT_EQ(m_window->imageName(), "fw.H16");

    // Reopening writes the first window's settings and reads them into a new window, as a restart
    // would.
    openWindow();
    EXPECT_EQ(ini("Hex Filename"), "fw.H16");
    // Old Path keeps its trailing slash, so the title is simply folder plus name.
    const QString folder = tempPath(QStringLiteral("images")) + u'/';
    EXPECT_EQ(ini("Old Path"), folder);
    EXPECT_EQ(m_window->windowTitle(), "Program File: " + folder + "fw.H16");
    // Clearing the transcript lets lineTouched show that the second run itself reached the
    // instrument.
    m_sim->clearTranscript();
    m_window->ProgramAgain->click();  // no dialog: one would be an unexpected prompt
    EXPECT_EQ(m_window->Status->text(), "Progammed succesfully");
    EXPECT_EQ(sim::flatImage(m_sim->loaderImage()), data);
    EXPECT_TRUE(lineTouched());
}

TEST_F(ProgrammingWindow, BadFilesAreRefusedBeforeAnythingIsSent)
{
    const QByteArray good = test::hexImage(test::firmwareBytes(64));
    test::writeAll(tempPath("text.H16"), "This is not a firmware image.\r\n");
    // Eight digits after the colon plus 31 more gives 39 hex digits, an odd count no record can
    // have.
    test::writeAll(tempPath("odd.H16"), ":10000000" + QByteArray(31, 'A') + "\r\n" + test::kEndOfFile);
    QByteArray damaged = good;
    const qsizetype lastDigit = good.indexOf("\r\n") - 1;  // of the first record's checksum
    // Swapping the digit between '0' and '1' always changes it, so the record's checksum no longer
    // matches.
    damaged[lastDigit] = damaged[lastDigit] == '0' ? '1' : '0';
    test::writeAll(tempPath("checksum.H16"), damaged);
    // Valid records followed by 800000 line feeds, so only the file's size sets it apart from a
    // good one.
    test::writeAll(tempPath("large.H16"), good + QByteArray(800000, '\n'));
    test::writeAll(tempPath("empty.H16"), "");
    ASSERT_TRUE(QDir().mkpath(tempPath("folder.H16")));
    const QStringList chosen{tempPath("text.H16"), tempPath("odd.H16"), tempPath("checksum.H16"),
                             tempPath("large.H16"), tempPath("empty.H16"), tempPath("folder.H16"),
                             tempPath("missing.H16"), QString()};
    for (const QString& path : chosen) {
        SCOPED_TRACE(path.isEmpty() ? std::string("cancelled") : path.toStdString());
        // Cleared each round so messages() and shown() hold only this round's prompts.
        dialogs().clear();
        dialogs().expectOpen({}, path);
        dialogs().expectMessage(kFileError);
        m_window->Program->click();
        ASSERT_EQ(dialogs().messages(), QStringList{kFileError});
        EXPECT_EQ(dialogs().shown().last().caption, "Program File Error");
        EXPECT_EQ(m_window->Status->text(), "File load failure");
        EXPECT_TRUE(m_window->Program->isEnabled());
        EXPECT_TRUE(m_window->imageName().isEmpty());
        EXPECT_EQ(m_window->windowTitle(), "Program File: (ERROR)");
        // The refusal must come before anything is sent, so the transcript stays empty across
        // every round.
        EXPECT_FALSE(lineTouched()) << "the instrument was woken";
    }
}

TEST_F(ProgrammingWindow, CancellingTheDialogKeepsTheCaption)
{
    dialogs().expectOpen({}, QString());
    dialogs().expectMessage(kFileError);
    m_window->Program->click();
    EXPECT_EQ(m_window->Status->text(), "File load failure");
    // Unlike a refused file, which sets the title to "(ERROR)", cancelling leaves the designed
    // title.
    EXPECT_EQ(m_window->windowTitle(), "Program File: ");
}

TEST_F(ProgrammingWindow, EveryErrorFlagReachesStatus)
{
    // step names the loader exchange where the fault is injected, and flag the bytes that replace
    // its reply.
    struct Case {
        FaultKind kind;
        const char* step;
        QByteArray flag;
        const char* status;
    };
    const Case cases[] = {
        {FaultKind::Replace, "Z", "b", "Baud rate change error"},
        {FaultKind::Replace, "(", "c", "Command error"},
        {FaultKind::Replace, "erase-done", "d", "Erase error"},
        {FaultKind::Replace, "erase", "\xA1", "Framing error"},
        {FaultKind::Replace, "Z", "\xA2", "Parity error"},
        {FaultKind::Replace, "(", "\xA3", "Overrun error"},
        {FaultKind::Replace, "erase", "?", "Unknown error flag"},
        {FaultKind::NoReply, "erase-done", {}, "Communication process failure"},
        {FaultKind::NoReply, "", {}, "Erased OK"},  // no fault
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Cleared first so each case sees only its own fault.
        m_sim->clearFaults();
        if (*c.step)
            loaderFault(c.kind, c.step, c.flag);
        m_window->Erase->click();
        EXPECT_EQ(m_window->Status->text(), QString::fromLatin1(c.status));
    }
    // The checksum button shows its failure the same way, and its success in both fields.
    loaderFault(FaultKind::Replace, "checksum", "\xA2");
    m_window->BChecksum->click();
    EXPECT_EQ(m_window->Status->text(), "Parity error");
    loaderFault(FaultKind::Replace, "checksum-value", "\x12\x34");
    m_window->BChecksum->click();
    EXPECT_EQ(m_window->Status->text(), "Read Checksum OK");
    // The two replacement bytes 0x12 and 0x34 show as "0x1234", the first byte read as the high
    // one.
    EXPECT_EQ(m_window->ChecksumNo->text(), "0x1234");
}

TEST_F(ProgrammingWindow, FailedRunsSayWhereTheyStopped)
{
    const QString small = writeImage(QStringLiteral("small.H16"), test::firmwareBytes(2048));
    // Larger than the pseudo-terminal's buffer, so the write is still going when the line goes.
    const QString large = writeImage(QStringLiteral("large.H16"), test::firmwareBytes(32 * 1024));
    struct Case {
        FaultKind kind;
        const char* step;
        QByteArray flag;
        // For CutStream, how many bytes get through before the stream is cut; -1 where the fault
        // does not use it.
        int bytes;
        QString path;
        const char* status;
    };
    const Case cases[] = {
        {FaultKind::Replace, "erase-done", "d", -1, small, "Erase error"},
        {FaultKind::CutStream, "stream", {}, 2000, small, "Progammed error! Part not programmed"},
        {FaultKind::NoReply, "stream", {}, -1, small, "Progammed error! Part not programmed"},
        // The line goes away while the stream is written: the write fails and says so.
        {FaultKind::Unplug, "stream", {}, -1, large, "Progammed error! Part not programmed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        m_sim->clearFaults();
        // Unplugging leaves the device gone, so any later case first plugs it back in and reopens
        // the link at the fixture's baud rate.
        if (!m_sim->plugged()) {
            m_sim->plug();
            ASSERT_TRUE(m_link->Comms().OpenDevice(m_sim->devicePath(), kBaud, false));
        }
        loaderFault(c.kind, c.step, c.flag, c.bytes);
        dialogs().expectOpen({}, c.path);
        m_window->Program->click();
        EXPECT_EQ(m_window->Status->text(), QString::fromLatin1(c.status));
        // After every failure Program Again stays enabled so the run can be tried again.
        EXPECT_TRUE(m_window->ProgramAgain->isEnabled());
    }
}

TEST_F(ProgrammingWindow, ExecuteSendsTheStartSequenceAndShowsNothing)
{
    m_window->Execute->click();
    // Exactly three wake strings, with arguments '0', '0' and '4' in that order.
    EXPECT_EQ(received(), (QList<QByteArray>{WakeString('0'), WakeString('0'), WakeString('4')}));
    // Execute leaves Status at its designed text.
    EXPECT_EQ(m_window->Status->text(), "Status");
}

TEST_F(ProgrammingWindow, MaximisedStateIsKept)
{
    // The open window is closed first, or its own settings, written when it is destroyed, would
    // overwrite the value written next.
    m_window.reset();
    platform::settingsFile().writeBool(kSection, QStringLiteral("InitMax"), true);
    openWindow();
    EXPECT_TRUE(m_window->windowState() & Qt::WindowMaximized);
    m_window.reset();
    EXPECT_EQ(ini("InitMax"), "1");
}

} // namespace
