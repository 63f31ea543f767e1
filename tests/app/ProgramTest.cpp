// The program as an operator meets it: the windows of the start-up order, vela-sim as the
// instrument, the real message loop.
#include "ProgramFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineSeries>
#include <QTimer>

namespace vela::test {
namespace {

class ProgramTest : public ProgramFixture {};

TEST_F(ProgramTest, ExitEndsTheProgramWhateverWindowsAreOpen)
{
    startProgram();
    MainMenuDlg->show();
    connectInstrument();
    Connect->btDegree[1]->click();  // 60 degree upload, saved; the results chart opens
    ASSERT_EQ(Connect->session().savedFiles().size(), 1);
    ASSERT_TRUE(frmResultsChart->isVisible());
    mainItem("SystemConstants1")->trigger();
    ASSERT_TRUE(TKVALS1->isVisible());
    frmTranslation->ShowLanguageSelection(workDir(), true);

    // Exit from within the running message loop, as a click does. Whatever the loop still
    // delivers after the click shows that Exit did not end it.
    QObject probe;
    bool loopWentOn = false;
    QMetaObject::invokeMethod(&probe, [&] {
        mainButton("btExit")->click();
        QMetaObject::invokeMethod(&probe, [&] {
            loopWentOn = true;
            QCoreApplication::exit(3);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
    const int rc = QApplication::exec();
    EXPECT_FALSE(loopWentOn) << "the message loop went on after Exit";
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(MainMenuDlg->isVisible());
    // The instrument was connected: Exit switched it off.
    EXPECT_EQ(countFrames("!OF"), 1);
}

TEST_F(ProgramTest, GraphAfterAnUploadShowsTheSavedSetOnce)
{
    startProgram();
    MainMenuDlg->show();
    connectInstrument();
    Connect->btDegree[1]->click();
    ASSERT_EQ(Connect->session().savedFiles().size(), 1);
    mainButton("btGraph")->click();

    const charts::ResultsChartModel& m = frmResultsChart->model();
    QStringList listed;
    for (int s = 0; s < charts::kGlossSlots; ++s) {
        if (m.inLegend(s) && !m.points(s).isEmpty())
            listed << m.title(s);
    }
    ASSERT_EQ(listed.size(), 1) << listed.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(listed[0].endsWith(QFileInfo(Connect->session().savedFiles()[0]).completeBaseName()));
    int drawn = 0;
    for (int s = 0; s < charts::kGlossSlots; ++s)
        drawn += frmResultsChart->series(s)->count() > 0 ? 1 : 0;
    EXPECT_EQ(drawn, 1);
}

} // namespace
} // namespace vela::test
