// Each module includes only what it links: the tree as the build knows it, and a small tree
// made here that leaks on purpose, so the check is seen to fail.
#include "IncludeGraph.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <QFile>
#include <gtest/gtest.h>

namespace vela::test {
namespace {

// Gives an empty string when the file cannot be opened, so a missing manifest parses to no targets
// and the ASSERT_FALSE below stops the test instead of passing with nothing checked.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Layering, EveryModuleIncludesOnlyWhatItLinks)
{
    // The manifest path, the source folder and the Qt include root come from macros the build
    // defines for this test.
    const QList<BuildTarget> targets = parseTargetManifest(readText(QStringLiteral(VELA_TARGETS_MANIFEST)));
    ASSERT_FALSE(targets.isEmpty());
    const IncludeGraph graph(targets, QStringLiteral(VELA_SOURCE_DIR), QStringLiteral(VELA_QT_INCLUDE_ROOT));
    // The check reads real files: a core header is found and placed.
    EXPECT_EQ(graph.ownerOf(QStringLiteral(VELA_SOURCE_DIR "/platform/PrivateProfile.h")), "vela_platform");
    // The header is placed by the graph from the tree on disk; its folder alone does not settle
    // the owner, as the leak test shows with two targets sharing one folder.
    EXPECT_EQ(graph.ownerOf(QStringLiteral(VELA_SOURCE_DIR "/service/TVelaLiteSetup.h")), "vela_service_ui");
    // Each break is its own failure, so one run lists all of them rather than stopping at the
    // first.
    for (const QString& v : graph.violations())
        ADD_FAILURE() << v.toStdString();
}

// Builds a throwaway source tree inside a QTemporaryDir, which removes it when the fixture is
// destroyed.
class LayeringLeak : public ::testing::Test {
protected:
    void write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        // Creates nested folders such as workbook/engine before the file is opened.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        // An ASSERT inside this void helper returns only from the helper, so the test body goes on
        // after a failed write.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    [[nodiscard]] QString root() const { return m_dir.path(); }
    QTemporaryDir m_dir;
};

TEST_F(LayeringLeak, ACoreThatIncludesItsWindowOrAnUnlinkedModuleIsCaught)
{
    // vela_core and vela_core_ui share the core folder. CoreWindow.cpp may include Core.h because
    // vela_core_ui links vela_core, and CoreWindow.h may include QString because Qt6::Core is
    // reached through that link. Core.cpp going the other way is a break.
    write("core/Core.cpp", "#include \"Core.h\"\n#include \"core/CoreWindow.h\"\n");
    write("core/Core.h", "#include <QWidget>\n");
    write("core/CoreWindow.cpp", "#include \"CoreWindow.h\"\n#include \"core/Core.h\"\n");
    write("core/CoreWindow.h", "#include <QString>\n");
    // vela_other links only Qt6::Gui, so both the core header and the Widgets header QApplication
    // fall outside what it reaches.
    write("other/Other.cpp", "#include \"core/Core.h\"\n#include <QApplication>\n");
    // This file is expected to be flagged even though vela_workbook links Qt6::Gui; its message
    // has its own form, with angle brackets and no owning module.
    write("workbook/engine/Cells.cpp", "#include <QFont>\n");
    const QString r = root();
    // Each dir line is the target's folder, source lines are relative to it, and %1 becomes the
    // temporary root.
    const QList<BuildTarget> targets = parseTargetManifest(QStringLiteral(
        "target vela_core\ndir %1/core\nsource Core.cpp\nlink Qt6::Core\n"
        "target vela_core_ui\ndir %1/core\nsource CoreWindow.cpp\nlink vela_core\nlink Qt6::Widgets\n"
        "target vela_other\ndir %1/other\nsource Other.cpp\nlink Qt6::Gui\n"
        "target vela_workbook\ndir %1/workbook\nsource engine/Cells.cpp\nlink Qt6::Gui\n").arg(r));
    const IncludeGraph graph(targets, r, QStringLiteral(VELA_QT_INCLUDE_ROOT));
    // Placed with vela_core_ui, whose source is CoreWindow.cpp, although vela_core has the same
    // folder.
    EXPECT_EQ(graph.ownerOf(r + QStringLiteral("/core/CoreWindow.h")), "vela_core_ui");
    EXPECT_EQ(graph.ownerOf(r + QStringLiteral("/core/Core.h")), "vela_core");
    const QStringList v = graph.violations();
    // A substring match, so each message may carry more text after the part checked, such as which
    // target fails to link it.
    const auto has = [&](const char* what) {
        return std::any_of(v.begin(), v.end(), [&](const QString& s) { return s.contains(QLatin1String(what)); });
    };
    EXPECT_TRUE(has("core/Core.cpp: includes core/CoreWindow.h of vela_core_ui")) << v.join('\n').toStdString();
    EXPECT_TRUE(has("core/Core.h: includes QWidget of Qt6::Widgets")) << v.join('\n').toStdString();
    EXPECT_TRUE(has("other/Other.cpp: includes core/Core.h of vela_core")) << v.join('\n').toStdString();
    EXPECT_TRUE(has("other/Other.cpp: includes QApplication of Qt6::Widgets")) << v.join('\n').toStdString();
    EXPECT_TRUE(has("workbook/engine/Cells.cpp: includes <QFont>")) << v.join('\n').toStdString();
    // The window may use its core and Qt's widgets: nothing said about it.
    EXPECT_FALSE(has("core/CoreWindow.cpp")) << v.join('\n').toStdString();
    // Exactly the five breaks above, so the allowed includes of CoreWindow.cpp and CoreWindow.h
    // raise nothing extra.
    EXPECT_EQ(v.size(), 5) << v.join('\n').toStdString();
}

} // namespace
} // namespace vela::test
