#include "TestSupport.h"
#include "platform/PrivateProfile.h"
#include "translation/Translator.h"

#include <QDir>
#include <QFile>

using vela::platform::MB_OK;
using vela::platform::PrivateProfile;
using vela::translation::Translator;

namespace {

class TranslatorTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        // The base fixture must set up first, because workDir() and tempPath() are only usable
        // after it has run, and the two setters below depend on them.
        DialogsFixture::SetUp();
        t.setProgramDirectory(workDir());
        // The missing-text log goes into the same temporary folder, so each test can read back
        // exactly what the translator wrote.
        t.setMissingLogPath(tempPath("VelaSoft.INI"));
    }
    bool load(const QByteArray& content, const QString& base = "German")
    {
        // The file always goes under sys/, which is where LoadTranslationFile looks for it by base
        // name.
        vela::test::writeAll(tempPath("sys/" + base + ".txt"), content);
        // A copy is needed because LoadTranslationFile takes the name by reference and may change
        // it; a failed load empties it, as FailedLoadKeepsTableAndNamesTheEmptyCaption shows.
        QString name = base;
        return t.LoadTranslationFile(name);
    }
    QString missing(const QString& section, const QString& key)
    {
        return PrivateProfile(tempPath("VelaSoft.INI")).readString(section, key, "<none>");
    }
    Translator t;
};

TEST_F(TranslatorTest, LookUpRules)
{
    // The file mixes CRLF and LF line ends and repeats one key. It also has an empty entry, a key
    // in the middle of a line, a bracketed translation, entries of 256 and 255 characters, and a
    // last line with no newline.
    const QByteArray file =
        "[Connection Error]\r\nVerbindungsfehler\r\n"
        "[Twice]\nfirst\n[Twice]\nsecond\n"
        "[Empty]\n\n"
        "before [Middle] after\nmitte\n"
        "[Brackets]\n[keep] as is\n"
        "[Long]\n" + QByteArray(256, 'x') + "\n"
        "[Max]\n" + QByteArray(255, 'y') + "\n"
        "[Last]\nno newline";
    ASSERT_TRUE(load(file));
    // The caption names the loaded file with its .txt extension. It also serves as the section
    // name under which missing texts are logged.
    EXPECT_EQ(t.caption(), "Translation File: German.txt");
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"Connection Error", "Verbindungsfehler"},
        {"Connection error", "Connection error"},  // case matters
        {"Twice", "first"},
        {"Empty", ""},
        {"Middle", "mitte"},
        {"Brackets", "[keep] as is"},
        {"Long", "Long"},                            // 256 characters is too long
        {"Last", "no newline"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.TranslateText(c.text), QString::fromLatin1(c.expected)) << c.text;
    // 255 characters is the longest entry kept whole, while the 256-character entry above falls
    // back to its key.
    EXPECT_EQ(t.TranslateText("Max"), QString(255, 'y'));
    // Found texts are not logged; missing ones are, under the caption's section.
    EXPECT_EQ(missing("Translation File: German.txt", "Connection error"), "0");
    // Long was in the file, but its entry was too long, so it counts as missing and is logged.
    EXPECT_EQ(missing("Translation File: German.txt", "Long"), "0");
    // Twice was found (the first occurrence wins), so nothing is logged for it.
    EXPECT_EQ(missing("Translation File: German.txt", "Twice"), "<none>");
}

// A key on the file's last line has no translation line at all: it is missing, not an empty
// translation (which would blank the caption). A trailing empty line is a real empty entry.
TEST_F(TranslatorTest, KeyOnTheLastLineHasNoTranslation)
{
    struct Case { QByteArray file; const char* expected; };
    const Case cases[] = {
        {"[A]\nB\n[Dangling]\n", "Dangling"},
        {"[A]\nB\r\n[Dangling]\r\n", "Dangling"},
        {"[A]\nB\n[Dangling]", "Dangling"},
        {"[A]\nB\n[Dangling]\n\n", ""},
    };
    // Every case reloads into the same translator, so each load replaces the previous table; A
    // must still map to B after every load.
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.file));
        EXPECT_EQ(t.TranslateText("Dangling"), QString::fromLatin1(c.expected)) << c.file.constData();
        EXPECT_EQ(t.TranslateText("A"), "B");
    }
    // Dangling was missing after three of the four loads, so it ends up in the log.
    EXPECT_EQ(missing("Translation File: German.txt", "Dangling"), "0");
}

TEST_F(TranslatorTest, NothingLoadedTranslateTextReturnsTextButMessageBoxLogs)
{
    // With no file loaded, TranslateText returns its argument unchanged and logs nothing.
    EXPECT_EQ(t.TranslateText("Hello"), "Hello");
    EXPECT_EQ(missing("Translation", "Hello"), "<none>");
    // Route the free function through this instance's state by using the instance itself.
    dialogs().expectMessage("Body");
    // The message box, by contrast, logs both its body and its caption under the plain Translation
    // section.
    EXPECT_EQ(t.TranslatedMessageBox("Body", "Head", MB_OK), vela::platform::IDOK);
    EXPECT_EQ(missing("Translation", "Body"), "0");
    EXPECT_EQ(missing("Translation", "Head"), "0");
    // Exactly one box was shown, and its caption is the untranslated head.
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].caption, "Head");
}

TEST_F(TranslatorTest, MessageBoxAndInputBoxTranslateBothTexts)
{
    // The body, the caption and the prompt all have entries, so every text shown is translated.
    ASSERT_TRUE(load("[Body]\nInhalt\n[Head]\nKopf\n[Ask]\nFrage\n"));
    dialogs().expectMessage("Inhalt", vela::platform::IDYES);
    EXPECT_EQ(t.TranslatedMessageBox("Body", "Head", vela::platform::MB_YESNO), vela::platform::IDYES);
    // The box's caption is the translated head, not the key that was passed.
    EXPECT_EQ(dialogs().shown()[0].caption, "Kopf");
    dialogs().expectInput("Frage", "typed");
    // The input box is matched on its translated prompt, Frage, and the typed answer is returned
    // when it is accepted.
    EXPECT_EQ(t.TranslatedInputBox("Head", "Ask", "def"), "typed");
    dialogs().expectInput("Frage", "ignored", false);
    // When the queued input is not accepted, the default text is returned instead of what was
    // typed.
    EXPECT_EQ(t.TranslatedInputBox("Head", "Ask", "def"), "def");
}

TEST_F(TranslatorTest, FailedLoadKeepsTableAndNamesTheEmptyCaption)
{
    ASSERT_TRUE(load("[A]\nB\n"));
    QString name = "Klingon";
    // Klingon.txt was never written, so this load fails.
    EXPECT_FALSE(t.LoadTranslationFile(name));
    // The failed load clears the caller's name, and the caption is left with no file name.
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(t.caption(), "Translation File: ");
    // The table from the earlier successful load stays in use.
    EXPECT_TRUE(t.isLoaded());
    EXPECT_EQ(t.TranslateText("A"), "B");
    // The translator asks and shows nothing itself: the language window does.
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(TranslatorTest, OtherExtensionsAreReadAsTxtAndCancelFails)
{
    vela::test::writeAll(tempPath("sys/French.txt"), "[A]\nfr\n");
    QString name;
    // LoadTranslationPath replaces the given extension with .txt, so asking for French.doc reads
    // French.txt and reports that name.
    ASSERT_TRUE(t.LoadTranslationPath(tempPath("sys/French.doc"), name));
    EXPECT_EQ(name, "French.txt");
    EXPECT_EQ(t.TranslateText("A"), "fr");
    name.clear();
    EXPECT_FALSE(t.LoadTranslationFile(name));  // no name: nothing to load, nothing asked
    EXPECT_EQ(t.TranslateText("A"), "fr");
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(TranslatorTest, OversizedAndBinaryFilesStillLoad)
{
    // Early sits before the 70000 filler bytes and translates, while Late sits after them and does
    // not.
    QByteArray big(70000, 'z');
    big.prepend("[Early]\nfrueh\n");
    big.append("\n[Late]\nspaet\n");
    ASSERT_TRUE(load(big));
    EXPECT_EQ(t.TranslateText("Early"), "frueh");
    EXPECT_EQ(t.TranslateText("Late"), "Late");  // beyond the table
    // The explicit length keeps the leading NUL byte inside the array and ends the file right
    // after ok, with no newline; the control and high bytes before [Bin] do not stop the entry
    // from being found.
    ASSERT_TRUE(load(QByteArray("\0\x01\xff[Bin]\nok\n", 11)));
    EXPECT_EQ(t.TranslateText("Bin"), "ok");
    // An empty file loads successfully but holds no entries, so the earlier Bin entry is gone.
    ASSERT_TRUE(load(QByteArray()));
    EXPECT_EQ(t.TranslateText("Bin"), "Bin");
}

// Damaged files load without harm: what cannot be read stays English and goes to the log, and
// the rest of the file still translates.
TEST_F(TranslatorTest, DamagedFilesKeepUnreadableTextsEnglishAndLogThem)
{
    // Each case gives a label for the trace, the file to load, the text to look up, the expected
    // result, and whether that text should end up in the missing log.
    struct Case {
        const char* what;
        QByteArray file;
        QString text;
        QString expected;
        bool logged;
    };
    const QString deg(QChar(0x00B0));
    const Case cases[] = {
        {"translation line lost", "[Open]\r\n[Close]\r\nFermer\r\n", "Open", "Open", true},
        {"translation line lost", "[Open]\r\n[Close]\r\nFermer\r\n", "Close", "Fermer", false},
        {"entry over the limit", "[Long]\n" + QByteArray(256, 'y') + "\n[Next]\nsuivant\n", "Long", "Long", true},
        {"entry over the limit", "[Long]\n" + QByteArray(256, 'y') + "\n[Next]\nsuivant\n", "Next", "suivant", false},
        {"key over the limit", "[" + QByteArray(300, 'k') + "]\nx\n", QString(300, u'k'), QString(300, u'k'), true},
        {"UTF-8 file", "[Open]\nOuvrir\n[Close]\nFerm\xc3\xa9\n[Angle 20 \xc2\xb0]\nAngle\n", "Open", "Ouvrir", false},
        {"UTF-8 file", "[Open]\nOuvrir\n[Close]\nFerm\xc3\xa9\n[Angle 20 \xc2\xb0]\nAngle\n", "Close", "Close", true},
        {"UTF-8 file", "[Open]\nOuvrir\n[Close]\nFerm\xc3\xa9\n[Angle 20 \xc2\xb0]\nAngle\n", "Angle 20 " + deg,
         "Angle 20 " + deg, true},
        {"Windows-1252 file", "[Close]\nFerm\xe9\n[Angle 20 \xb0]\nAngle 20 \xb0\n", "Close", "Ferm" + QString(QChar(0xE9)), false},
        {"Windows-1252 file", "[Close]\nFerm\xe9\n[Angle 20 \xb0]\nAngle 20 \xb0\n", "Angle 20 " + deg, "Angle 20 " + deg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.text.left(20).toStdString());
        // The log is deleted before each case, so the logged flag reflects that case alone.
        QFile::remove(tempPath("VelaSoft.INI"));
        // Loading as French makes the log section "Translation File: French.txt".
        ASSERT_TRUE(load(c.file, "French"));
        EXPECT_EQ(t.TranslateText(c.text), c.expected);
        EXPECT_EQ(missing("Translation File: French.txt", c.text), c.logged ? "0" : "<none>");
    }
}

TEST_F(TranslatorTest, SearchButtonReportsNoMatch)
{
    ASSERT_TRUE(load("[A]\nB\n"));
    t.setSearchText("A");
    // search() looks up the search text and fills foundText and location.
    t.search();
    EXPECT_EQ(t.foundText(), "B");
    EXPECT_EQ(t.location(), "4");
    t.setSearchText("Z");
    t.search();
    // When there is no match, a fixed message replaces the found text and the location is emptied.
    EXPECT_EQ(t.foundText(), "No Match Found!!");
    EXPECT_EQ(t.location(), "");
}

} // namespace
