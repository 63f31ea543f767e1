/*
 * Tests for the language window built over its own Translator, which looks for language files in
 * the work directory's sys folder. The dialogs fixture records every message and file-open dialog.
 * Each test queues the dialogs it expects before acting, then checks how many were shown and with
 * what caption. A saver callback replaces storing the chosen language, so a test can count its
 * calls or make it fail.
 */
#include "TestSupport.h"
#include "translation/TfrmTranslation.h"
#include "translation/Translator.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using vela::translation::TfrmTranslation;
using vela::translation::Translator;

namespace {

class LanguageWindowTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        t.setProgramDirectory(workDir());
        // Texts with no entry in the loaded table are logged to this temporary INI, not to a
        // shared one.
        t.setMissingLogPath(tempPath("VelaSoft.INI"));
        // The German table has one entry, so a caption of "Sprachauswahl" later proves that this
        // table is in force.
        vela::test::writeAll(tempPath("sys/German.txt"), "[Language Selection]\nSprachauswahl\n");
    }
    Translator t;
};

// Italian has no file, so two messages appear and the saver is never called. The translator stays
// unloaded, which is why the second message still has the English caption.
TEST_F(LanguageWindowTest, MissingLanguageFileKeepsTableAndConstants)
{
    TfrmTranslation w(t);
    int saves = 0;
    w.setLanguageSaver([&](const QString&) { ++saves; return true; });
    dialogs().expectMessage("Error opening translation template");
    dialogs().expectMessage("The selected language file not available yet.");
    w.SelectLanguage("Italian");
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(t.isLoaded());
    ASSERT_EQ(dialogs().shown().size(), 2);
    EXPECT_EQ(dialogs().shown()[1].caption, "Language Selection");
}

TEST_F(LanguageWindowTest, WithoutANameTheWindowAsksForTheFileAndSaysWhenNoneLoads)
{
    TfrmTranslation w(t);
    vela::test::writeAll(tempPath("sys/French.txt"), "[A]\nfr\n");
    dialogs().expectOpen("", tempPath("sys/French.doc"));  // read as the .txt beside it
    QString name;
    ASSERT_TRUE(w.LoadTranslationFile(name));
    EXPECT_EQ(name, "French.txt");
    // The open dialog starts in the translator's language folder.
    EXPECT_EQ(dialogs().shown()[0].directory, t.languageFolder());
    // An empty answer to the open dialog means the operator cancelled. That gives an error and
    // false, yet the French table loaded before still translates "A".
    dialogs().expectOpen("", "");
    dialogs().expectMessage("Error opening translation template");
    name.clear();
    EXPECT_FALSE(w.LoadTranslationFile(name));
    EXPECT_EQ(t.TranslateText("A"), "fr");
    EXPECT_EQ(dialogs().shown().last().caption, "Translation File Error");
}

TEST_F(LanguageWindowTest, SelectedLanguageIsSavedOrTheFailureSaid)
{
    TfrmTranslation w(t);
    QString saved;
    bool ok = true;
    w.setLanguageSaver([&](const QString& base) { saved = base; return ok; });
    dialogs().expectMessage("Language file selected. Restart software please.");
    w.languageButton(2)->click();  // German
    EXPECT_EQ(saved, "German");
    EXPECT_EQ(dialogs().shown().last().caption, "Sprachauswahl");  // the new table is in force
    // From here the saver reports failure, and the window shows an error instead of the restart
    // notice.
    ok = false;
    dialogs().expectMessage("Translation file set-up not saved.");
    w.SelectLanguage("German");
    EXPECT_EQ(dialogs().shown().last().caption, "Language Selection Error");
}

TEST_F(LanguageWindowTest, ButtonsDebugPanelAndHeights)
{
    TfrmTranslation w(t);
    // The expected enabled state of each of the twelve language buttons, by index.
    const bool enabled[12] = {true, true, true, false, false, false, true, true, false, true, true, false};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.languageButton(i)->isEnabled(), enabled[i]) << i;
        EXPECT_EQ(w.languageButton(i)->iconSize(), QSize(34, 22));
    }
    EXPECT_EQ(w.languageButton(10)->toolTip(), "Spanish");
    // With true the debug search panel is hidden and the window is 135 high. With false it is 305.
    w.ShowLanguageSelection(workDir(), true);
    EXPECT_EQ(w.height(), 135);
    EXPECT_FALSE(w.findChild<QGroupBox*>("gpSearchDebug")->isVisible());
    w.ShowLanguageSelection(workDir(), false);
    EXPECT_EQ(w.height(), 305);
    // The search button looks up the text of the Search edit.
    QString name = "German";
    ASSERT_TRUE(t.LoadTranslationFile(name));
    EXPECT_EQ(w.windowTitle(), "Translation File: German.txt");
    w.findChild<QLineEdit*>("SearchText")->setText("Language Selection");
    w.findChild<QPushButton*>("Search")->click();
    EXPECT_EQ(w.findChild<QLineEdit*>("FoundText")->text(), "Sprachauswahl");
    w.findChild<QLineEdit*>("SearchText")->setText("Nope");
    w.findChild<QPushButton*>("Search")->click();
    EXPECT_EQ(w.findChild<QLineEdit*>("FoundText")->text(), "No Match Found!!");
}

} // namespace
