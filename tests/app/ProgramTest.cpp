// The program as an operator meets it: the windows of the start-up order, vela-sim as the
// instrument, the real message loop.
#include "ProgramFixture.h"
#include "tester/TInstrumentTester.h"
#include "../results/ResultsFixtures.h"

#include "charts/TGeneralChart.h"
#include "platform/Ansi.h"
#include "sheets/TGeneralSheet.h"
#include "sheets/TfrmPFSheet.h"
#include "workbook/engine/Sheet.h"
#include "workbook/engine/Workbook.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineSeries>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <optional>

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

TEST_F(ProgramTest, EveryHeaderReadShowsItsTargetGlossInTheSetupWindow)
{
    m_sim->withState([](sim::InstrumentState& st) {
        const float targets[] = {87.5f, 92.5f, 97.5f};
        for (int slot = 0; slot < 3; ++slot) {
            sim::SlotCalibration cal;
            cal.target = targets[slot];
            sim::setSlotCalibration(st, slot, cal);
        }
    });
    startProgram();
    VelaLiteInterface->ReadResultsData->click();
    EXPECT_EQ(VelaLiteSetup->SetupTargetGloss20->text(), QStringLiteral("87.5"));
    EXPECT_EQ(VelaLiteSetup->SetupTargetGloss60->text(), QStringLiteral("92.5"));
    EXPECT_EQ(VelaLiteSetup->SetupTargetGloss85->text(), QStringLiteral("97.5"));
    // A header cut short by a time-out is no reading of its target: the field keeps its text.
    VelaLiteSetup->SetupTargetGloss20->setText(QStringLiteral("50.0"));
    shortWaits();
    sim::FaultRule cut;
    cut.mnemonic = "RE";
    cut.skip = 5;
    cut.count = 1;
    m_sim->addFault(cut);
    VelaLiteInterface->ReadResultsData->click();
    EXPECT_EQ(VelaLiteSetup->SetupTargetGloss20->text(), QStringLiteral("50.0"));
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

// A results file opened from the file manager arrives as an argument: the first one that reads
// is shown in the results chart; a damaged one before it is reported, options are skipped.
TEST_F(ProgramTest, AResultsFileGivenAtStartOpensInTheChart)
{
    startProgram();
    MainMenuDlg->show();
    writeAll(tempPath(QStringLiteral("Line0001.res")), glossFixture());
    writeAll(tempPath(QStringLiteral("Damaged.res")), "This is not a results file.");
    dialogs().expectMessage(QStringLiteral(
        "Error opening results file, please enter correct file name and try again."));
    ASSERT_TRUE(app::OpenStartupFiles({QStringLiteral("--new-window"), tempPath(QStringLiteral("Damaged.res")),
                                       tempPath(QStringLiteral("Line0001.res")), tempPath(QStringLiteral("Damaged.res"))}));
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(frmResultsChart->isVisible());
    const charts::ResultsChartModel& m = frmResultsChart->model();
    ASSERT_FALSE(m.points(0).isEmpty());
    EXPECT_EQ(m.points(0).size(), 3);
    EXPECT_TRUE(m.title(0).endsWith(QStringLiteral("Line0001"))) << m.title(0).toStdString();

    // Nothing that reads: nothing shown, each failure said once.
    dialogs().clear();
    frmResultsChart->hide();
    dialogs().expectMessage(QStringLiteral(
        "Error opening results file, please enter correct file name and try again."));
    EXPECT_FALSE(app::OpenStartupFiles({tempPath(QStringLiteral("Damaged.res"))}));
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_FALSE(frmResultsChart->isVisible());
    EXPECT_FALSE(app::OpenStartupFiles({}));
}

TEST_F(ProgramTest, AnUploadBecomesABatchRowAndTheMainWindowAndChartOpenTheSheet)
{
    startProgram();
    MainMenuDlg->show();
    EXPECT_TRUE(mainButton("btAnalysis")->isEnabled());
    EXPECT_TRUE(mainButton("btLoadResults")->isEnabled());
    connectInstrument();
    Connect->btDegree[1]->click();
    ASSERT_EQ(Connect->session().savedFiles().size(), 1);
    ASSERT_TRUE(frmPFSheet->isVisible());
    EXPECT_EQ(frmPFSheet->core().pathAt(3), Connect->session().savedFiles()[0]);
    // The sheet took the row without emptying the chart the upload drew.
    int drawn = 0;
    for (int s = 0; s < charts::kGlossSlots; ++s)
        drawn += frmResultsChart->model().points(s).isEmpty() ? 0 : 1;
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(frmPFSheet->passStatus().isEmpty());
    frmPFSheet->hide();
    frmResultsChart->findChild<QAction*>(QStringLiteral("AnalysisSheet1"))->trigger();
    EXPECT_TRUE(frmPFSheet->isVisible());
    frmPFSheet->hide();
    mainButton("btAnalysis")->click();
    EXPECT_TRUE(frmPFSheet->isVisible());
    EXPECT_EQ(frmPFSheet->core().batchRows().size(), 1);
    // Load: a new sheet (this one has no file: nothing to ask), then the open dialog.
    dialogs().expectOpen(QStringLiteral("Open Results Files"), Connect->session().savedFiles()[0]);
    mainButton("btLoadResults")->click();
    EXPECT_EQ(frmPFSheet->core().batchRows().size(), 1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

} // namespace
} // namespace vela::test

namespace vela::test {
namespace {

/// @brief The shipped German entries: English key to German text, with and without accelerators.
class GermanEntries {
public:
    explicit GermanEntries(const QString& language = QStringLiteral("German"))
    {
        const QList<QByteArray> lines = readAll(sourceDir() + QStringLiteral("/sys/") + language + QStringLiteral(".txt")).split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray key = lines[i].trimmed();
            if (key.size() < 3 || !key.startsWith('[') || !key.endsWith(']'))
                continue;
            QByteArray text = lines[i + 1];
            if (text.endsWith('\r'))
                text.chop(1);
            add(platform::fromAnsi(key.mid(1, key.size() - 2)), platform::fromAnsi(text));
            ++i;
        }
    }
    /// The German for an English text shown as it is, or nothing when it is no key or the
    /// German is the same.
    [[nodiscard]] std::optional<QString> germanFor(const QString& shown) const
    {
        for (const QMap<QString, QString>* m : {&m_exact, &m_plain}) {
            const auto it = m->constFind(shown);
            // "Com1" and "COM1" are the same word: only other words are English left over.
            if (it != m->constEnd() && it.value().compare(shown, Qt::CaseInsensitive) != 0)
                return it.value();
        }
        return std::nullopt;
    }
    /// A caption as a screen reader names it: accelerator marks gone, "&&" a plain "&".
    static QString plain(QString s)
    {
        return s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    }

private:
    void add(const QString& key, const QString& text)
    {
        if (!m_exact.contains(key))
            m_exact.insert(key, text);
        if (!m_plain.contains(plain(key)))
            m_plain.insert(plain(key), plain(text));
    }
    QMap<QString, QString> m_exact, m_plain;
};

/// Every text a person or a screen reader meets in a window (visible parts only), with where.
QList<std::pair<QString, QString>> shownTexts(QWidget* window)
{
    QList<std::pair<QString, QString>> out;
    const auto add = [&](const QObject* o, const char* what, const QString& text) {
        if (!text.trimmed().isEmpty())
            out.append({window->objectName() + u'/' + o->objectName() + u' ' + QLatin1String(what), text});
    };
    add(window, "title", window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && !w->isVisibleTo(window))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, "caption", b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, "label", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, "group", g->title());
        add(w, "hint", w->toolTip());
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w))
            add(w, "accessible name", a->text(QAccessible::Name));
        for (QAction* action : w->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            add(action, "item", action->text());
            add(action, "item hint", action->toolTip());
        }
    }
    // The entries of the menus that the menu bar or a button opens.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (!menu->menuAction()->isVisible())
            continue;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                add(action, "menu entry", action->text());
    }
    return out;
}

TEST_F(ProgramTest, TheSetUpWindowsProgrammingItemProgramsTheInstrument)
{
    startProgram();
    m_sim->withLoader([](sim::BootLoader& loader) { loader.settings().eraseMs = 20; });
    Programming->loader().Timings() = firmware::LoaderTimings{}.scaled(0.05);
    ASSERT_FALSE(Programming->isVisible());
    VelaLiteSetup->Programming1->trigger();
    ASSERT_TRUE(Programming->isVisible());
    EXPECT_EQ(Programming->startFolder(), VelaLiteSetup->programFolder());

    QByteArray data(4096, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    QByteArray text;
    for (qsizetype at = 0; at < data.size(); at += 32) {
        QByteArray record = QByteArray(1, char(32)) + char(at >> 8) + char(at & 0xFF) + '\0' + data.mid(at, 32);
        quint8 sum = 0;
        for (const char b : record)
            sum = quint8(sum + quint8(b));
        text += ':' + (record + char(quint8(0x100 - sum))).toHex() + "\r\n";
    }
    writeAll(tempPath(QStringLiteral("Vela.H16")), text + ":00000001FF\r\n");
    dialogs().expectOpen({}, tempPath(QStringLiteral("Vela.H16")));
    Programming->Program->click();
    EXPECT_EQ(Programming->Status->text(), QStringLiteral("Progammed succesfully"));
    EXPECT_EQ(sim::flatImage(m_sim->loaderImage()), data);
    // Started again, the instrument answers the program's commands.
    EXPECT_FALSE(m_link->SendCommand("VV", 0));
    Programming->Execute->click();
    EXPECT_TRUE(m_link->SendCommand("VV", 0));
}

TEST_F(ProgramTest, ServiceModeOffersTheServiceWindowsAndIsKeptForTheNextStart)
{
    startProgram();
    EXPECT_FALSE(mainItem("SetupInterface1")->isVisible());
    EXPECT_FALSE(mainItem("Tester1")->isVisible());
    EXPECT_FALSE(VelaLiteSetup->Programming1->isVisible());
    EXPECT_FALSE(mainItem("ServiceMode1")->isChecked());

    mainItem("ServiceMode1")->trigger();
    EXPECT_TRUE(mainItem("SetupInterface1")->isVisible());
    EXPECT_TRUE(mainItem("SetupInterface1")->isEnabled());
    EXPECT_TRUE(mainItem("Tester1")->isVisible());
    for (QAction* a : {VelaLiteSetup->Programming1, VelaLiteSetup->Configuration1})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    mainItem("SetupInterface1")->trigger();
    EXPECT_TRUE(VelaLiteSetup->isVisible());
    // The tester opens on the program folder, which holds no tester tree here.
    dialogs().expectMessage(QStringLiteral("Standards file not found"));
    mainItem("Tester1")->trigger();
    EXPECT_TRUE(InstrumentTester->isVisible());
    EXPECT_EQ(InstrumentTester->testDataPath(), MainMenuDlg->programDirectory());

    // The next start finds it on; switched off, the service items go again.
    closeProgram();
    startProgram();
    EXPECT_TRUE(mainItem("ServiceMode1")->isChecked());
    EXPECT_TRUE(mainItem("SetupInterface1")->isVisible());
    EXPECT_TRUE(VelaLiteSetup->Programming1->isVisible());
    mainItem("ServiceMode1")->trigger();
    EXPECT_FALSE(mainItem("SetupInterface1")->isVisible());
    EXPECT_FALSE(mainItem("Tester1")->isVisible());
    EXPECT_FALSE(VelaLiteSetup->Programming1->isVisible());
}

TEST_F(ProgramTest, TesterConnectsThroughTheConnectWindowAndTestsANewInstrument)
{
    // The example tester tree beside the program.
    const QString tree = sourceDir() + QStringLiteral("/sys/Tester");
    QDirIterator it(tree, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        writeAll(tempPath(QStringLiteral("Tester/") + QDir(tree).relativeFilePath(file)), readAll(file));
    }
    startProgram();
    mainItem("ServiceMode1")->trigger();
    mainItem("Tester1")->trigger();
    ASSERT_TRUE(InstrumentTester->isVisible());
    EXPECT_EQ(InstrumentTester->cbCalibrationStandard->count(), 2);
    VelaLiteSetup->calibration().Timings().settleMs = 0;
    InstrumentTester->session().Timings() = {0, 0.0};

    dialogs().expectInput(QStringLiteral("Enter Instrument Serial Number"), QStringLiteral("KN0805123488"));
    dialogs().expectMessage(QStringLiteral("Select instrument type from list box"));
    InstrumentTester->btFastConnect->click();
    EXPECT_EQ(InstrumentTester->SerialNumber->text(), QStringLiteral("KN0805123488"));
    EXPECT_EQ(VelaLiteSetup->SerialLabel->text().trimmed(), QStringLiteral("KN0805123488"));
    ASSERT_TRUE(InstrumentTester->btSetInstrumentType->isEnabled());

    dialogs().expectMessage(QStringLiteral("Set-up completed."));
    InstrumentTester->cbInstrumentType->setCurrentText(QStringLiteral("Dual 20-60"));
    InstrumentTester->btSetInstrumentType->click();
    ASSERT_TRUE(InstrumentTester->gbInstrumentTests->isVisibleTo(InstrumentTester));
    EXPECT_EQ(VelaLiteSetup->SetupTargetGloss60->text(), QStringLiteral("93.1"));

    dialogs().expectMessage(QStringLiteral("Place Instrument on 90 GU Standard set-up tile"));
    dialogs().expectMessage(QStringLiteral("Calibrate Instrument manualy"));
    InstrumentTester->btPotSetup->click();
    EXPECT_EQ(InstrumentTester->passFail[0]->text(), QStringLiteral("Pass"));
    EXPECT_FALSE(VelaLiteSetup->RefVolts->text().isEmpty()) << "the set-up window showed the tuning";
    InstrumentTester->btMultiRead->click();
    EXPECT_EQ(InstrumentTester->passFail[1]->text(), QStringLiteral("Pass"));
    EXPECT_EQ(sim::calibrationDate(m_sim->state()), QByteArray("Multi read"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(ProgramTest, SetUpLoggingFeedsTheGeneralChartWhoseDataGoesToTheGeneralSheet)
{
    m_sim->withState([](sim::InstrumentState& st) { st.batteryCentivolts = 777; });
    startProgram();
    ASSERT_NE(GeneralChart, nullptr);
    ASSERT_NE(GeneralSheet, nullptr);
    EXPECT_FALSE(VelaLiteSetup->Graph1->isEnabled());
    mainItem("ServiceMode1")->trigger();
    ASSERT_TRUE(VelaLiteSetup->Graph1->isEnabled());
    VelaLiteSetup->Graph1->trigger();
    EXPECT_TRUE(GeneralChart->isVisible());
    VelaLiteSetup->EnableBatteryLogging->click();
    for (int i = 0; i < 2; ++i)
        VelaLiteSetup->Timer1Timer();   // the steps the timer runs
    EXPECT_EQ(GeneralChart->drawnPoints(), (QList<QPointF>{QPointF(0, 7.77f), QPointF(1, 7.77f)}));

    auto* toSheet = GeneralChart->popupMenu()->findChild<QAction*>(QStringLiteral("DatatoSheet"));
    ASSERT_NE(toSheet, nullptr);
    toSheet->trigger();
    EXPECT_TRUE(GeneralSheet->isVisible());
    for (const char* cell : {"A4", "A5"}) {
        GeneralSheet->GenSheetGx->set_Selection(QString::fromLatin1(cell));
        EXPECT_DOUBLE_EQ(GeneralSheet->GenSheetGx->Number(), 7.77) << cell;
    }
    // Service mode off: logging stops with the group it belongs to.
    mainItem("ServiceMode1")->trigger();
    EXPECT_FALSE(VelaLiteSetup->Timer1->isActive());
}

TEST_F(ProgramTest, GermanSessionMeetsNoEnglishThatHasItsGermanEntry)
{
    const GermanEntries german;
    startProgram(QStringLiteral("German"));
    ASSERT_EQ(translation::translator().languageName(), QStringLiteral("German"));
    MainMenuDlg->show();
    MainMenuDlg->Timer1Timer();   // the deferred translation of the main window
    mainButton("btPreferences")->click();
    mainItem("Language1")->trigger();
    mainItem("SystemConstants1")->trigger();
    connectInstrument();
    VelaLiteSetup->Programming1->trigger();
    QStringList english;
    const auto check = [&](QWidget* window) {
        for (const auto& [where, text] : shownTexts(window))
            if (const auto de = german.germanFor(text))
                english << where + QStringLiteral(": \"") + text + QStringLiteral("\" (German: \"") + *de + u'"' + u')';
    };
    // The set-up window is left out: created before the language file is loaded, it keeps
    // English captions, and an operator never sees it (the preferences drive it hidden).
    for (QWidget* w : std::initializer_list<QWidget*>{MainMenuDlg, Connect, Preferences, frmTranslation,
                                                      TKVALS1, Programming})
        check(w);
    Connect->btDegree[1]->click();   // upload and save: the results chart and the sheet open
    ASSERT_TRUE(frmResultsChart->isVisible());
    check(frmResultsChart);
    ASSERT_TRUE(frmPFSheet->isVisible());
    check(frmPFSheet);
    EXPECT_TRUE(english.isEmpty()) << english.join(u'\n').toStdString();
    // The sheet made from the template speaks German too: its tabs, headings and words.
    const workbook::TGxBookProxy& book = *frmPFSheet->component();
    EXPECT_EQ(book.SheetName(2), QStringLiteral("Ergebnisse Chargen"));
    EXPECT_EQ(book.book().sheet(1)->displayText(2, 7), QStringLiteral("Mittelwert"));
    EXPECT_EQ(book.book().sheet(0)->displayText(9, 10), QStringLiteral("Nein"));
    EXPECT_TRUE(frmPFSheet->passStatus().contains(QStringLiteral("Chargen bestanden")))
        << frmPFSheet->passStatus().toStdString();
}

TEST_F(ProgramTest, GermanSessionGetsQtsOwnDialogsInGerman)
{
    startProgram(QStringLiteral("German"));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList fileButtons;
    for (QPushButton* b : files.findChildren<QPushButton*>())
        fileButtons << b->text();
    EXPECT_TRUE(fileButtons.contains(QStringLiteral("Abbrechen"))) << fileButtons.join(u'|').toStdString();
    QPrinter printer;
    QPrintDialog print(&printer);
    QStringList printButtons;
    for (QPushButton* b : print.findChildren<QPushButton*>())
        printButtons << b->text();
    EXPECT_TRUE(printButtons.contains(QStringLiteral("&Drucken")) || printButtons.contains(QStringLiteral("Drucken")))
        << printButtons.join(u'|').toStdString();
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    // Back to English with an English language file.
    QString name = QStringLiteral("UK_English");
    ASSERT_TRUE(frmTranslation->LoadTranslationFile(name));
    QMessageBox english(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(english.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

// Each shipped language in every window the program has: nothing shown in English that the
// language's file translates, and no text the windows look up missing from the file.
class LanguageSessionTest : public ProgramFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageSessionTest, EveryWindowSpeaksTheLanguageAndNoTextIsMissing)
{
    const QString language = QString::fromLatin1(GetParam());
    const GermanEntries entries(language);
    startProgram(language);
    ASSERT_EQ(translation::translator().languageName(), language);
    MainMenuDlg->show();
    MainMenuDlg->Timer1Timer();
    mainButton("btPreferences")->click();
    mainItem("Language1")->trigger();
    mainItem("SystemConstants1")->trigger();
    mainItem("About1")->trigger();
    connectInstrument();
    VelaLiteSetup->Programming1->trigger();
    VelaLiteInterface->show();
    QStringList english;
    const auto check = [&](QWidget* window) {
        for (const auto& [where, text] : shownTexts(window))
            if (const auto t = entries.germanFor(text))
                english << where + QStringLiteral(": \"") + text + QStringLiteral("\" (") + language
                               + QStringLiteral(": \"") + *t + QStringLiteral("\")");
    };
    for (QWidget* w : std::initializer_list<QWidget*>{MainMenuDlg, Connect, Preferences, frmTranslation, TKVALS1,
                                                      Programming, AboutBox, VelaLiteInterface})
        check(w);
    Connect->btDegree[1]->click();  // upload and save: the results chart and the sheet open
    ASSERT_TRUE(frmResultsChart->isVisible());
    check(frmResultsChart);
    ASSERT_TRUE(frmPFSheet->isVisible());
    check(frmPFSheet);
    EXPECT_TRUE(english.isEmpty()) << english.join(u'\n').toStdString();
    // The log's section for this language (an earlier test's table may still be loaded while
    // the windows created before the language file translate, under its own section).
    const QByteArray log = readAll(tempPath(QStringLiteral("VelaSoft.INI")));
    const QByteArray section = "[Translation File: " + language.toLatin1() + ".txt]";
    QByteArray missing;
    if (const qsizetype at = log.indexOf(section); at >= 0) {
        const qsizetype next = log.indexOf("\n[", at + section.size());
        missing = log.mid(at + section.size(), next < 0 ? -1 : next - at - section.size());
    }
    EXPECT_TRUE(missing.trimmed().isEmpty()) << "missing texts:\n" << missing.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageSessionTest,
                         ::testing::Values("German", "French", "Italian", "Dutch", "Spanish"));

} // namespace
} // namespace vela::test
