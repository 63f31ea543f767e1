// The designer's settings: the main window's placement round-trips; values of the wrong type
// or size are ignored and the window opens as if there were none.
#include "DesignerFixture.h"
#include "designer/CMainFrame.h"
#include "designer/DesignerSettings.h"

#include <QSettings>
#include <QToolBar>

using namespace vela::designer;

namespace {

// Fixture for settings tests; put plants raw values in the store so a test can check how
// DesignerSettings and CMainFrame react to values they did not write themselves.
class DesignerSettingsTest : public vela::test::DesignerFixture {
protected:
    // Writes value directly through QSettings under the same "Designer/MDI/" prefix the checks
    // read back, bypassing DesignerSettings; key is the rest of the path, e.g.
    // "Settings/ParentRect".
    static void put(const char* key, const QVariant& value)
    {
        QSettings s;
        s.setValue(QStringLiteral("Designer/MDI/") + QLatin1String(key), value);
    }
};

TEST_F(DesignerSettingsTest, PlacementAndRecentFilesRoundTrip)
{
    DesignerSettings settings;
    DesignerSettings::Placement p;
    p.parentRect = QRect(40, 30, 700, 500);
    p.parentMaximize = false;
    p.childMaximize = true;
    settings.setPlacement(p);
    settings.setRecentFiles({QStringLiteral("/a/one.vts"), QStringLiteral("/a/two.vts")});
    // Read back through a fresh DesignerSettings, not settings, so the values must have gone
    // through the store and not just stayed in the writing object.
    const DesignerSettings::Placement back = DesignerSettings().placement();
    EXPECT_EQ(back.parentRect, p.parentRect);
    EXPECT_FALSE(back.parentMaximize);
    EXPECT_TRUE(back.childMaximize);
    EXPECT_EQ(DesignerSettings().recentFiles(), (QStringList{"/a/one.vts", "/a/two.vts"}));
    // The rectangle is kept as 16 raw bytes.
    EXPECT_EQ(QSettings().value(QStringLiteral("Designer/MDI/Settings/ParentRect")).toByteArray().size(), 16);
}

TEST_F(DesignerSettingsTest, ValuesOfTheWrongTypeOrSizeAreIgnored)
{
    // 15 bytes is one short of the 16 the rectangle is stored in, so this must be refused on size
    // alone.
    put("Settings/ParentRect", QByteArray(15, '\x01'));
    // Each following value has the wrong type for its key: text for a flag, a list for a flag,
    // text for a bar layout, a number for a file path.
    put("Settings/ParentMaximize", QStringLiteral("maybe"));
    put("Settings/ChildMaximize", QStringList{QStringLiteral("1"), QStringLiteral("2")});
    put("ControlBars/Placement", QStringLiteral("not a bar layout"));
    put("Recent File List/File1", 17);
    // Every planted value must read back as absent, false or empty.
    const DesignerSettings::Placement p = DesignerSettings().placement();
    EXPECT_FALSE(p.parentRect.has_value());
    EXPECT_FALSE(p.parentMaximize);
    EXPECT_FALSE(p.childMaximize);
    EXPECT_TRUE(DesignerSettings().barState().isEmpty());
    EXPECT_TRUE(DesignerSettings().recentFiles().isEmpty());

    // The window opens with its own defaults, and closing writes sound values back.
    {
        // The frame reads the settings while it is built, so it falls back to its own defaults:
        // not maximised, formatting bar shown, drawing bar hidden.
        CMainFrame frame;
        EXPECT_FALSE(frame.startMaximized());
        EXPECT_TRUE(frame.formattingBar()->isVisibleTo(&frame));
        EXPECT_FALSE(frame.drawingBar()->isVisibleTo(&frame));
        // Overwrites the planted values; the frame is destroyed at the block's end, before the
        // checks below read the store again.
        frame.saveSettings();
    }
    EXPECT_TRUE(DesignerSettings().placement().parentRect.has_value());
    EXPECT_FALSE(DesignerSettings().barState().isEmpty());
}

TEST_F(DesignerSettingsTest, MainWindowComesBackWhereItWasWithItsBars)
{
    {
        // This frame is destroyed at the block's end, so the second frame has only the stored
        // settings to go by.
        CMainFrame frame;
        frame.setGeometry(QRect(60, 50, 820, 610));
        frame.show();
        frame.drawingBar()->show();
        frame.formattingBar()->hide();
        frame.saveSettings();
    }
    CMainFrame again;
    again.show();
    // Only the size is compared, not the position.
    EXPECT_EQ(again.geometry().size(), QSize(820, 610));
    EXPECT_TRUE(again.drawingBar()->isVisible());
    EXPECT_FALSE(again.formattingBar()->isVisible());
}

} // namespace
