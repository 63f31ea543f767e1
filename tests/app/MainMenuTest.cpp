/*
 * Tests for the main menu window: where it is placed and how it centres its box, translation at
 * the first timer tick, starting the help, switching off at exit, command binding and the about
 * box. The fixture runs each test in the work directory. It replaces the program starter and the
 * external opener with recorders, so no real process or browser is started. VELA_HELP_VIEWER names
 * the help viewer. TearDown undoes these steps in reverse order.
 */
#include "TestSupport.h"
#include "app/TAboutBox.h"
#include "app/TMainMenuDlg.h"
#include "platform/Launcher.h"
#include "platform/PrivateProfile.h"
#include "translation/Translator.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using vela::app::Command;
using vela::app::TMainMenuDlg;
using vela::platform::PrivateProfile;

namespace {

class MainMenuTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(workDir());
        vela::platform::setExternalOpener([this](const QString& p) { opened << p; return true; });
        // Each start is recorded as the program followed by its arguments, all joined by spaces,
        // which is the form the help tests compare.
        vela::platform::setProgramStarter([this](const QString& program, const QStringList& args) {
            started << program + u' ' + args.join(u' ');
            return true;
        });
        qputenv("VELA_HELP_VIEWER", "/opt/viewer/chm-viewer");
    }
    void TearDown() override
    {
        qunsetenv("VELA_HELP_VIEWER");
        vela::platform::setProgramStarter({});
        vela::platform::setExternalOpener({});
        QDir::setCurrent(m_oldDir);
        DialogsFixture::TearDown();
    }
    // EXPECT rather than ASSERT, so a missing action is reported and null is returned to the
    // caller.
    QAction* action(TMainMenuDlg& w, const char* name)
    {
        auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QStringList opened;
    QStringList started;
    QString m_oldDir;
};

TEST(CentreBox, KeptCentredUnlessTheWindowIsTooSmall)
{
    // H and W are the window's height and width, h and w the box's. For 748x950 and 690x900: x =
    // 475 - 450 - 2 = 23 and y = 374 - 345 - 25 = 4. The box goes to (4, 5) unless h < H - 45 and
    // w < W - 4.
    struct Case { int H, W, h, w; QPoint expected; };
    const Case cases[] = {
        {748, 950, 690, 900, {950 / 2 - 450 - 2, 748 / 2 - 345 - 25}},
        {1001, 1201, 690, 900, {1201 / 2 - 450 - 2, 1001 / 2 - 345 - 25}},  // truncating division
        {735, 950, 690, 900, {4, 5}},   // h == H - 45 is not enough
        {748, 904, 690, 900, {4, 5}},   // w == W - 4 is not enough
        {300, 400, 690, 900, {4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vela::app::centreBoxPosition(c.H, c.W, c.h, c.w), c.expected) << c.H << "x" << c.W;
}

TEST_F(MainMenuTest, PlacementIsWrittenAtExitAndAHandEditIsUsedNextStart)
{
    const QString ini = settingsDir() + "/Vela-DuzirIriz.ini";
    {
        TMainMenuDlg w;
        w.move(120, 80);
    }
    const PrivateProfile written(ini);
    EXPECT_TRUE(written.value("Panel Main Menu", "Top").has_value());
    EXPECT_TRUE(written.value("Panel Main Menu", "Left").has_value());
    // Values edited by hand are read by the next window and placed as its position.
    PrivateProfile(ini).writeInteger("Panel Main Menu", "Left", 33);
    PrivateProfile(ini).writeInteger("Panel Main Menu", "Top", 44);
    TMainMenuDlg w;
    EXPECT_EQ(w.pos(), QPoint(33, 44));
    // The Tester entry is hidden, "Setup Interface" disabled and hidden.
    EXPECT_FALSE(action(w, "Tester1")->isVisible());
    EXPECT_FALSE(action(w, "SetupInterface1")->isVisible());
    EXPECT_FALSE(action(w, "SetupInterface1")->isEnabled());
}

TEST_F(MainMenuTest, ResizedSmallTheBoxGoesToTheCorner)
{
    TMainMenuDlg w;
    // 600x400 is too small for the box, so it goes to the corner. At 1400x1000 it is centred
    // again.
    w.resize(600, 400);
    w.show();
    EXPECT_EQ(w.centreBox()->pos(), QPoint(4, 5));
    w.resize(1400, 1000);
    EXPECT_GT(w.centreBox()->x(), 4);
}

TEST_F(MainMenuTest, GermanAppearsAtTheFirstTickAndMissingTextsAreLogged)
{
    auto& t = vela::translation::translator();
    t.setProgramDirectory(workDir());
    t.setMissingLogPath(tempPath("VelaSoft.INI"));
    // A cut-down German file: "Graph" has no entry.
    vela::test::writeAll(tempPath("sys/German.txt"),
                         "[Connect]\nVerbinden\n[&File]\n&Datei\n[Display Graphical Data]\nDaten grafisch darstellen\n");
    QString name = "German";
    ASSERT_TRUE(t.LoadTranslationFile(name));
    TMainMenuDlg w;
    auto* lbConnect = w.findChild<QLabel*>("lbConnect");
    auto* lbGraph = w.findChild<QLabel*>("lbGraph");
    EXPECT_EQ(lbConnect->text(), "Connect");  // English until the tick
    // The first timer tick translates the window once and sets translated(). Before it, everything
    // is English.
    w.Timer1Timer();
    EXPECT_TRUE(w.translated());
    EXPECT_EQ(lbConnect->text(), "Verbinden");
    EXPECT_EQ(lbGraph->text(), "Graph");
    EXPECT_EQ(action(w, "File1")->text(), "&Datei");
    EXPECT_EQ(w.findChild<QToolButton*>("btGraph")->toolTip(), "Daten grafisch darstellen");
    EXPECT_EQ(PrivateProfile(tempPath("VelaSoft.INI")).readString("Translation File: German.txt", "Graph"), "0");
    // Later ticks do nothing.
    lbConnect->setText("changed");
    w.Timer1Timer();
    EXPECT_EQ(lbConnect->text(), "changed");
    // Leave the shared translator as other tests expect it: an empty table.
    vela::test::writeAll(tempPath("sys/Empty.txt"), "");
    // Loading an empty file replaces the German table.
    name = "Empty";
    ASSERT_TRUE(t.LoadTranslationFile(name));
}

TEST_F(MainMenuTest, HelpKeysAndTheDoNothingShortcuts)
{
    // The help files only need to exist for the viewer to be started with them.
    vela::test::writeAll(tempPath("sys/Vela-Soft Help.chm"), "ITSF");
    vela::test::writeAll(tempPath("sys/Otherins.chm"), "ITSF");
    // Forward slashes, to match the path as it appears in the recorded start.
    const QString dir = QDir::fromNativeSeparators(QDir::currentPath());
    TMainMenuDlg w;
    QAction* help = action(w, "HelpContents");
    EXPECT_EQ(help->shortcut(), QKeySequence("F1"));
    help->trigger();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], "/opt/viewer/chm-viewer " + dir + "/sys/Vela-Soft Help.chm");
    // These shortcut-only entries start nothing, open nothing and show no dialog.
    for (const char* name : {"EnableSetupInterface", "VisibleSetupInterface", "EnableSetupInterface2"}) {
        action(w, name)->trigger();
    }
    EXPECT_EQ(action(w, "EnableSetupInterface")->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs().shown().isEmpty());
    // "Other Instruments" changes the application help file for good and shows its compiled
    // help; Contents still opens the program's own.
    action(w, "OtherInstruments1")->trigger();
    EXPECT_TRUE(vela::app::applicationHelpFile().endsWith("Otherins.hlp"));
    EXPECT_EQ(started.last(), "/opt/viewer/chm-viewer " + dir + "/sys/Otherins.chm");
    action(w, "Contents1")->trigger();
    EXPECT_TRUE(started.last().endsWith("Vela-Soft Help.chm"));
}

// Without a viewer the help's HTML pages open in the browser; with neither, the operator is told.
TEST_F(MainMenuTest, HelpFallsBackToTheBrowserOrSaysItCannotBeShown)
{
    // viewer "none" means no viewer is set. viewerStarts and browserStarts are what the replaced
    // starter and opener return. pages says whether the HTML help exists.
    struct Case {
        const char* what;
        const char* viewer;
        bool viewerStarts;
        bool pages;
        bool browserStarts;
        const char* opened;  // the page the browser got, or "" for none
        bool message;
    };
    const Case cases[] = {
        {"no viewer installed", "none", true, true, true, "/sys/help/Vela-Soft Help/index.html", false},
        {"viewer fails to start", "/opt/viewer/chm-viewer", false, true, true, "/sys/help/Vela-Soft Help/index.html", false},
        {"no viewer, no browser", "none", true, true, false, "/sys/help/Vela-Soft Help/index.html", true},
        {"no viewer, no pages", "none", true, false, true, "", true},
    };
    TMainMenuDlg w;
    vela::test::writeAll(tempPath("sys/Vela-Soft Help.chm"), "ITSF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pages are removed each round so that one case's files do not carry into the next.
        QDir(tempPath("sys/help")).removeRecursively();
        if (c.pages)
            vela::test::writeAll(tempPath("sys/help/Vela-Soft Help/index.html"), "<html></html>");
        qputenv("VELA_HELP_VIEWER", c.viewer);
        // Both lambdas capture the current case by reference and are replaced each round.
        vela::platform::setProgramStarter([&](const QString&, const QStringList&) { return c.viewerStarts; });
        vela::platform::setExternalOpener([&](const QString& p) { opened << p; return c.browserStarts; });
        opened.clear();
        if (c.message)
            dialogs().expectMessage("The help cannot be shown");
        action(w, "Contents1")->trigger();
        // Only the part after the current directory is compared, so the expected page can be
        // written relative.
        EXPECT_EQ(opened.isEmpty() ? QString() : opened[0].mid(QDir::currentPath().size()), QString::fromLatin1(c.opened));
        EXPECT_EQ(dialogs().shown().size(), c.message ? 1 : 0);
        // Clearing makes each case's message count start at zero.
        dialogs().clear();
    }
}

// The first window, not connected, is hidden by Exit without a switch-off. The second, connected,
// switches off exactly once through btExit.
TEST_F(MainMenuTest, ExitSwitchesOffOnlyAConnectedInstrument)
{
    int offs = 0;
    bool connected = false;
    {
        TMainMenuDlg w;
        w.bindInstrument([&] { return connected; }, [&] { ++offs; });
        w.show();
        w.Exit1Click();
        EXPECT_EQ(offs, 0);
        EXPECT_FALSE(w.isVisible());
    }
    connected = true;
    TMainMenuDlg w;
    w.bindInstrument([&] { return connected; }, [&] { ++offs; });
    w.show();
    w.findChild<QToolButton*>("btExit")->click();
    EXPECT_EQ(offs, 1);
}

// An unbound command leaves both its button and its menu entry disabled. Binding enables both, and
// each one runs the bound function once, giving 2.
TEST_F(MainMenuTest, UnboundCommandsAreDisabledAndBoundOnesRun)
{
    TMainMenuDlg w;
    auto* btConnect = w.findChild<QToolButton*>("btConnect");
    EXPECT_FALSE(btConnect->isEnabled());
    EXPECT_FALSE(action(w, "Connect1")->isEnabled());
    int runs = 0;
    w.bind(Command::Connect, [&] { ++runs; });
    EXPECT_TRUE(btConnect->isEnabled());
    btConnect->click();
    action(w, "Connect1")->trigger();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainMenuTest, AboutBoxShowsTheVersion)
{
    TMainMenuDlg w;
    vela::app::TAboutBox box(&w);
    // The global AboutBox is pointed at the local box so About1Click shows it. It is reset because
    // the box is destroyed at the end of the scope.
    AboutBox = &box;
    w.About1Click();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.findChild<QLabel*>("Versionname")->text(), "3.25 19/09/2008");
    AboutBox = nullptr;
}

} // namespace

namespace {

/// @brief How a widget is drawn: its darkest grey level and its most saturated colour.
struct Ink {
    // Starts at white (255), so any darker pixel lowers it.
    int darkest = 255;
    // Starts at 0, so any coloured pixel raises it.
    int saturation = 0;
};

Ink inkOf(QWidget* w)
{
    // Renders the widget to an image and scans every pixel. Grey level and HSV saturation both
    // range from 0 to 255.
    const QImage image = w->grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.darkest = std::min(ink.darkest, qGray(c.rgb()));
            ink.saturation = std::max(ink.saturation, c.hsvSaturation());
        }
    }
    return ink;
}

} // namespace

TEST_F(MainMenuTest, DisabledCommandsLookDisabled)
{
    TMainMenuDlg w;
    w.show();
    auto* btGraph = w.findChild<QToolButton*>("btGraph");
    auto* lbGraph = w.findChild<QLabel*>("lbGraph");
    ASSERT_FALSE(btGraph->isEnabled());
    // Measured while Graph is unbound, so the button is disabled.
    const Ink offButton = inkOf(btGraph), offLabel = inkOf(lbGraph);
    w.bind(Command::Graph, [] {});
    ASSERT_TRUE(btGraph->isEnabled());
    const Ink onButton = inkOf(btGraph), onLabel = inkOf(lbGraph);
    // A disabled picture is grey and faint, its caption faint but still legible; the enabled
    // ones keep their colour and dark caption.
    EXPECT_GT(onButton.saturation, 120);
    EXPECT_LE(offButton.saturation, 25);
    EXPECT_GE(offButton.darkest, 165);
    EXPECT_LE(onLabel.darkest, 80);
    EXPECT_GE(offLabel.darkest, 140);
    EXPECT_LE(offLabel.darkest, 200);
    // Disabled again, both look as before.
    w.bind(Command::Graph, {});
    EXPECT_EQ(inkOf(btGraph).darkest, offButton.darkest);
    EXPECT_EQ(inkOf(lbGraph).darkest, offLabel.darkest);
}
