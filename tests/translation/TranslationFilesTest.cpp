// The shipped translation files (sys/*.txt) read through the real translator: every entry must
// be reachable by its key, the three languages must hold the same keys, and the texts of each
// window must come out in German.
#include "TestSupport.h"
#include "platform/Ansi.h"
#include "translation/TextCensus.h"
#include "translation/Translator.h"

#include <QRegularExpression>
#include <QSet>

using vela::translation::Translator;

namespace {

// The character is built from its code point, so the expected strings do not depend on this file's
// encoding.
const QString kDeg = QString(QChar(0x00B0));

// key is the English text without its brackets, text is the translation, and line is the 1-based
// line of the key.
struct Entry {
    QString key;
    QString text;
    int line = 0;
};

/// @brief One shipped language file split into its header and "[English]" / translation pairs.
struct LanguageFile {
    // bytes holds the whole file as read; problems collects format faults, while entries are still
    // filled wherever the pairs can be read.
    QByteArray bytes;
    QList<Entry> entries;
    QStringList problems;
};

// The function reads sys/<base>.txt from the source tree and checks CR LF line ends, a header
// followed by a blank line, and alternating [key] and translation lines.
LanguageFile readLanguageFile(const QString& base)
{
    LanguageFile f;
    f.bytes = vela::test::readAll(vela::test::sourceDir() + "/sys/" + base + ".txt");
    // A missing or empty file yields a single problem and no entries, which the callers' checks on
    // entries then report.
    if (f.bytes.isEmpty()) {
        f.problems << "file missing or empty";
        return f;
    }
    // Every LF and every CR must belong to a CR LF pair, so all three counts must be equal; for
    // example, "a\r\nb\n" has two LFs but only one CR LF and is flagged.
    if (f.bytes.count('\n') != f.bytes.count("\r\n") || f.bytes.count('\r') != f.bytes.count("\r\n"))
        f.problems << "line ends are not all CR LF";
    if (!f.bytes.endsWith("\r\n"))
        f.problems << "last line has no line end";
    // Splitting on LF leaves an empty piece after the final CR LF, which is dropped here; if the
    // file lacks its final line end, the real last line is dropped instead, after being flagged
    // above.
    QList<QByteArray> lines = f.bytes.split('\n');
    lines.removeLast();
    for (QByteArray& l : lines)
        l.chop(1);  // the CR
    // The header must be non-empty and must not start with a bracket, and the second line must be
    // blank; otherwise pairing from index 2 would be meaningless, so the function stops early.
    if (lines.size() < 2 || lines[0].isEmpty() || lines[0].startsWith('[') || !lines[1].isEmpty()) {
        f.problems << "no header line followed by a blank line";
        return f;
    }
    // The header and blank line take two lines, so complete pairs give an even total.
    if (lines.size() % 2 != 0)
        f.problems << "odd number of lines: a key without its translation";
    for (qsizetype i = 2; i + 1 < lines.size(); i += 2) {
        const QByteArray& key = lines[i];
        const int lineNo = int(i + 1);
        // A key must be at least three characters long: the two brackets and one character of
        // text.
        if (key.size() < 3 || !key.startsWith('[') || !key.endsWith(']'))
            f.problems << QStringLiteral("line %1 is not a [key] line").arg(lineNo);
        if (lines[i + 1].startsWith('['))
            f.problems << QStringLiteral("line %1: translation looks like a key").arg(lineNo + 1);
        // Entries are added even when their lines were flagged, so later checks still see them;
        // the brackets are stripped and the bytes are decoded with fromAnsi.
        f.entries.append({vela::platform::fromAnsi(key.mid(1, key.size() - 2)),
                          vela::platform::fromAnsi(lines[i + 1]), lineNo});
    }
    return f;
}

/// Accelerator characters of a caption ("&&" is a literal ampersand), lower case.
QString accelerators(const QString& caption)
{
    QString out;
    // A trailing lone & is ignored because the loop stops before the last character; for example,
    // "Set C&orrection" gives "o", and "&Hide C1 && C2" gives "h".
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            out += caption[i + 1].toLower();
        // The character after & is skipped in both cases, so "&&" never starts a second match.
        ++i;
    }
    return out;
}

std::string listed(const QSet<QString>& keys)
{
    // Sorting keeps failure messages stable, and an empty set becomes "", so EXPECT_EQ prints the
    // offending keys.
    QStringList l = keys.values();
    l.sort();
    return l.join(QStringLiteral(" | ")).toStdString();
}

// The two English files are kept apart from kTranslated because they are checked only for entries,
// never for texts that differ from English.
const QStringList kLanguages = {"German", "UK_English", "US_English", "French", "Italian", "Dutch", "Spanish"};
const QStringList kTranslated = {"German", "French", "Italian", "Dutch", "Spanish"};

class TranslationFilesTest : public vela::test::DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_translator.setProgramDirectory(vela::test::sourceDir());
        // Look-ups of absent keys log to a temporary file rather than somewhere under the source
        // tree.
        m_translator.setMissingLogPath(tempPath("missing.INI"));
    }
    bool load(const QString& base)
    {
        QString name = base;
        return m_translator.LoadTranslationFile(name);
    }
    Translator m_translator;
};

TEST_F(TranslationFilesTest, EveryEntryIsReachableAndKeysAreUnique)
{
    for (const QString& lang : kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        const LanguageFile f = readLanguageFile(lang);
        EXPECT_TRUE(f.problems.isEmpty()) << f.problems.join("; ").toStdString();
        ASSERT_FALSE(f.entries.isEmpty());
        // The translator loads the same file that was just parsed, so each parsed pair can be
        // checked against what a look-up returns.
        ASSERT_TRUE(load(lang));
        QSet<QString> seen;
        for (const Entry& e : f.entries) {
            // Both duplicates are still looked up; the second one then also fails the text
            // comparison when its translation differs.
            EXPECT_FALSE(seen.contains(e.key)) << "duplicate key on line " << e.line << ": " << e.key.toStdString();
            seen.insert(e.key);
            // The look-up takes the first "[key]" anywhere in the table: an entry hidden by an
            // earlier one, or one beyond the table's size, never comes out.
            QString found;
            EXPECT_TRUE(m_translator.LookUpTranslation(e.key, &found, nullptr))
                << "line " << e.line << " unreachable: " << e.key.toStdString();
            EXPECT_EQ(found, e.text) << "line " << e.line << ": " << e.key.toStdString();
        }
    }
}

TEST_F(TranslationFilesTest, LanguagesHoldTheSameKeysAndKeepAcceleratorsAndPlaceholders)
{
    // German is the reference key set that every file, German included, is compared against both
    // ways.
    const LanguageFile german = readLanguageFile("German");
    QSet<QString> germanKeys;
    for (const Entry& e : german.entries)
        germanKeys.insert(e.key);
    // This matches %digit, %d and %s; each one in the key must appear somewhere in the text, so
    // for "Program File: %s%s" one %s in the translation already satisfies both matches.
    const QRegularExpression placeholder(QStringLiteral("%(\\d|d|s)"));
    const QRegularExpression british(QStringLiteral("[Cc]olour|[Ii]nitialis|Dialogue|[Aa]nalys(e|ing)"));
    const QRegularExpression american(QStringLiteral("[Cc]olor\\b|[Ii]nitializ|\\bDialog\\b|[Aa]nalyz|[Cc]enter\\b"));
    for (const QString& lang : kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        const LanguageFile f = readLanguageFile(lang);
        QSet<QString> keys;
        for (const Entry& e : f.entries) {
            keys.insert(e.key);
            // Only the counts are compared, because translations choose their own letters; "Set
            // C&orrection" needs exactly one accelerator in every language.
            EXPECT_EQ(accelerators(e.text).size(), accelerators(e.key).size())
                << "accelerator lost or added: " << e.key.toStdString() << " -> " << e.text.toStdString();
            for (auto it = placeholder.globalMatch(e.key); it.hasNext();) {
                const QString p = it.next().captured();
                EXPECT_TRUE(e.text.contains(p)) << p.toStdString() << " dropped from " << e.key.toStdString();
            }
            // A file saved as UTF-8 shows its umlauts as two Windows-1252 characters.
            EXPECT_FALSE(e.text.contains(QChar(0x00C3))) << "UTF-8 bytes in " << e.text.toStdString();
            // The spelling checks apply only to the two English files, each against the other
            // variant's forms.
            if (lang == "US_English") {
                EXPECT_FALSE(e.text.contains(british)) << "British spelling: " << e.text.toStdString();
            }
            if (lang == "UK_English") {
                EXPECT_FALSE(e.text.contains(american)) << "American spelling: " << e.text.toStdString();
            }
        }
        // Both differences must be empty: keys that only this language has, and keys that only
        // German has.
        EXPECT_EQ(listed(keys - germanKeys), "") << "keys German lacks";
        EXPECT_EQ(listed(germanKeys - keys), "") << "keys " << lang.toStdString() << " lacks";
    }
}

TEST_F(TranslationFilesTest, TextsOfEachWindowComeOutInGerman)
{
    struct Case {
        const char* window;
        QString english;
    };
    // The window name serves only to label failures; the English text is the look-up key.
    const Case cases[] = {
        {"Connect", "Connection Error"},
        {"Connect", "Make sure instrument is ON and connected to serial com port before clicking on the Connect button."},
        {"Connect", "Opening Port"},
        {"Connect", "Instrument set-up and  configuration data"},
        {"Connect", "Delete All 20 " + kDeg + " Samples"},
        {"Connect", "Single Angle 45/0" + kDeg + " Instrument"},
        {"Connect", "Do you wish to delete all 20" + kDeg + " samples held in the Gloss Meter"},
        {"Connect", "Enter New Calibration Date:  DD/MM/YYYY       (e.g. 05/08/2007)"},
        {"Connect", "New Calibartion Date has been successfully downloaded to instrument"},
        {"Connect", "Uploaded data Error: the results could not be read. Nothing was saved. Press Connect and upload again."},
        {"Connect", "Delete All 45/0 " + kDeg + " Samples"},
        {"Connect", "Batchs Opacity Upload"},
        {"Preferences", "Reading Set-up. Please Wait!"},
        {"Preferences", "Set-up read completed."},
        {"Set-up", "Vela-Gloss Lite Setup   "},
        {"Set-up", "Set C&orrection"},
        {"Set-up", "60 " + kDeg + " Mirror Correction"},
        {"Set-up", "Vela-DuzirIriz Never Switch Off Disable command failure."},
        {"Set-up", "The serial number prefix is two letters from G to V, or 00."},
        {"Set-up", "Vela-Gloss not set-up."},
        {"Set-up", " seconds"},
        {"Preferences", "Auto Detect"},
        {"Preferences", "Latest Glossmeters will allow faster communication speed. Please refer the manual for the correct setting."},
        {"Preferences", "Additional Instuments"},
        {"Preferences", "20 " + kDeg + " High Limit"},
        {"Interface", "EEprom System Data"},
        {"Interface", "Initialisation Error"},
        {"Interface", "Vela-DuzirIriz initialise Com 2 failure."},
        {"Interface", "Vela-DuzirIriz Eeprom write failure."},
        {"Results files", "Results I/O Error"},
        {"Results files", "Save Results Opacity Batch %d"},
        {"Results files", "(incomplete file)"},
        {"Results files", "Unknown legacy results file: its angle code is not known, the file cannot be converted."},
        {"System constants", "Do you wish to edit table"},
        {"Results chart", "Corvane Gloss Chart                     Date :"},
        {"Results chart", "C&ross Hair Colour"},
        {"Results chart", "Commer delimited"},
        {"Results chart", "Samples"},
        {"Analysis sheet", "Re-Analyse Batch Results / Stats Data After Tagging"},
        {"Analysis sheet", "No more pass fail rows avaliable. Open new sheet."},
        {"Analysis sheet", "Do you want to exclude this sample from analysis? To view changes, refresh the Result Chart by pressing the Graphing buttons."},
        {"Analysis sheet", "%1 of %2 batches pass (%3%)"},
        {"Analysis sheet", "No"},
        {"Analysis sheet", "Limit set %1: the lower limit is above the upper limit."},
        {"Analysis sheet", "Exclude the suggested samples (%1) from analysis?"},
        {"Control chart", "One batch has no moving range: a control chart needs two batches or more."},
        {"QC report", "Quality Control Report"},
        {"Connect", "High gloss: the mean at 60" + kDeg + " is %1 GU (above 70 GU). Measure at 20" + kDeg + "."},
        {"Analysis templates", "Pass / Fail Limits"},
        {"Analysis templates", "Words the formulas compare with, in the language of this sheet:"},
        {"Analysis templates", "White Readings"},
        {"Programming", "Program &Again"},
        {"Programming", "Progammed error! Part not programmed"},
        {"Programming", "Baud rate change error"},
        {"Programming", "Program File: %s%s"},
    };
    // Every translated language must hold each case with a non-blank text.
    for (const QString& lang : kTranslated) {
        SCOPED_TRACE(lang.toStdString());
        ASSERT_TRUE(load(lang));
        for (const Case& c : cases) {
            QString text;
            EXPECT_TRUE(m_translator.LookUpTranslation(c.english, &text, nullptr))
                << c.window << ": no entry for " << c.english.toStdString();
            EXPECT_FALSE(text.trimmed().isEmpty()) << c.window << ": " << c.english.toStdString();
        }
    }
    // German is then reloaded on its own, and each of its texts must differ from the English after
    // trimming, which catches an entry copied over untranslated.
    ASSERT_TRUE(load("German"));
    for (const Case& c : cases) {
        QString german;
        EXPECT_TRUE(m_translator.LookUpTranslation(c.english, &german, nullptr))
            << c.window << ": no entry for " << c.english.toStdString();
        EXPECT_NE(german.trimmed(), c.english.trimmed()) << c.window << ": " << c.english.toStdString();
        EXPECT_FALSE(german.trimmed().isEmpty()) << c.window << ": " << c.english.toStdString();
    }
    // For the English files only the presence of each entry is checked, so a null text pointer is
    // passed.
    for (const QString& lang : {QStringLiteral("UK_English"), QStringLiteral("US_English")}) {
        ASSERT_TRUE(load(lang));
        for (const Case& c : cases)
            EXPECT_TRUE(m_translator.LookUpTranslation(c.english, nullptr, nullptr))
                << lang.toStdString() << ": no entry for " << c.english.toStdString();
    }
}

TEST_F(TranslationFilesTest, AcceleratorsAreUniqueWithinAMenuOrWindow)
{
    // Each group lists captions that share Alt keys in one menu or window, and no accelerator
    // letter may repeat within a group after translation.
    const QStringList groups[] = {
        // Set-up window: menu bar and buttons share the Alt keys.
        {"&File", "&Configuration", "&Programming", "&Graph", "&Results", "Set Serial &No",
         "Set C&orrection", "Read &Key", "An&gle Key", "Soak &Test", "Reset &All", "Angle Set-&up",
         "Switch O&ff", "&Gain Range", "Stats &Mode", "&Read Set-up", "&Set-up"},
        // Results chart: menu bar, File menu, pop-up menu.
        {"&File", "&View", "S&cale"},
        {"&Save", "Page &Setup", "&Print", "E&xit"},
        {"&Save", "&Print Graph", "View Graph 3D", "&Copy Graph", "C&ross Hair Colour", "Select C&1",
         "Select C&2", "&Hide C1 && C2"},
        // Analysis sheet: menu bar, File menu, View menu.
        {"&File", "&View", "A&nalysis"},
        {"&New Gloss Sheet", "New &Opacity Sheet", "&Open...", "&Save", "Save &As...", "Page Set&up...",
         "Print Pre&view", "&Print...", "E&xit"},
        {"&Zoom", "&Find..."},
        {"&Limit Sets...", "Suggest &Outliers", "&Tag Suggested Outliers", "&Control Chart", "QC &Report..."},
        // Limit-set editor and QC report dialog: labels and buttons.
        {"Na&me", "&Geometry", "&Lower limit", "&Upper limit", "&Target (optional)", "&Warning band (optional)",
         "&New", "&Delete", "&Save", "&Close"},
        {"&Company name", "&Logo file", "&Footer", "&Product", "&Operator", "&Instrument", "&Serial number",
         "Calibration &date", "&Browse...", "Create &Report..."},
        // Programming window: its five buttons.
        {"E&rase", "&Checksum", "&Execute", "&Program", "Program &Again"},
        // Workbook control: the options, sort, replace and sheet-properties dialogs.
        {"&Automatic recalculation", "Recalculate before &saving", "&Move down after Enter", "&Formula bar",
         "Sheet &tabs", "&Horizontal scroll bar:", "&Vertical scroll bar:"},
        {"Sort &rows", "Sort &columns", "The first row or column is a &header", "&First key:", "&Second key:",
         "&Third key:"},
        {"Find &what:", "Re&place with:", "Match &case", "Find &entire cells only", "Replace &All", "&Find Next"},
        {"&Name:", "&Grid lines", "&Row headings", "&Column headings", "&Protected", "Print &landscape"},
        {"&Font:", "&Size:", "&Bold", "&Italic", "&Underline", "C&olour:"},
    };
    for (const QString& lang : kTranslated) {
        SCOPED_TRACE(lang.toStdString());
        // A load failure is recorded and that language is skipped, so the remaining languages are
        // still checked.
        if (!load(lang)) {
            ADD_FAILURE() << "cannot load";
            continue;
        }
        for (const QStringList& group : groups) {
            QString used;
            for (const QString& english : group) {
                QString text;
                if (!m_translator.LookUpTranslation(english, &text, nullptr)) {
                    ADD_FAILURE() << "no entry for " << english.toStdString();
                    continue;
                }
                // Letters are accumulated across the group in caption order, so the second caption
                // to use a letter is the one reported.
                for (QChar a : accelerators(text)) {
                    EXPECT_FALSE(used.contains(a)) << "'" << QString(a).toStdString() << "' twice, at "
                                                   << text.toStdString();
                    used += a;
                }
            }
        }
    }
}

// The texts the sources hand to the translation calls must all be in every shipped file
// (vela-texts adds the captions that only a run of the windows finds).
TEST_F(TranslationFilesTest, EveryFileHoldsEveryTextTheSourcesLookUp)
{
    // The lower bound guards against a scan of the wrong directory, which would make every file
    // pass trivially.
    const vela::translation::SourceTexts found = vela::translation::scanSourceTree(vela::test::sourceDir());
    ASSERT_GT(found.lookedUp.size(), 100) << "the source scan found almost nothing";
    for (const QString& lang : kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        const auto entries = vela::translation::parseLanguageFile(
            vela::test::readAll(vela::test::sourceDir() + "/sys/" + lang + ".txt"));
        // Only missing texts fail this test; entries unused by the scan are not checked here.
        const auto report = vela::translation::compareLanguage(entries, found.lookedUp, found.literals);
        QStringList missing;
        for (const QString& text : report.missing)
            missing << text + " (" + found.where.value(text) + ")";
        EXPECT_TRUE(missing.isEmpty()) << "missing:\n" << missing.join(u'\n').toStdString();
    }
}

} // namespace
