// The text census: which English texts the sources hand to the translation calls, and how a
// language file compares with them.
#include "TestSupport.h"
#include "translation/TextCensus.h"

using namespace vela::translation;

namespace {

// The character is built from its code point, so the expected strings do not depend on how this
// file is encoded.
const QString kDeg(QChar(0x00B0));

// A window source as our modules write them: direct calls, a forwarding helper, a lambda
// helper, named constants, a text table, and look-alikes that are not texts.
const char* const kWindowSource = R"cpp(
namespace {
QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}
const QString kErrorCaption = QStringLiteral("Results I/O Error");
inline constexpr const char* kPleaseWait = "Please Wait";
inline constexpr const char* kUnused = "Never passed";
}
void TSome::build()
{
    const auto tr = [this](const char* english) { return m_t.TranslateText(QString::fromLatin1(english)); };
    setWindowTitle(vela::TranslateText(QStringLiteral("Results Chart")));
    lbA->setText(T("Rate of " "change"));                 // joined literals
    lbB->setText(tr("Delete All 20 \xB0 Samples"));      // a Windows-1252 escape
    lbC->setText(T("Set-up \u00B0 done"));
    vela::TranslatedMessageBox(QStringLiteral("Unable to show Chart"), kErrorCaption, MB_OK);
    QString c = TranslatedInputBox(QStringLiteral("Calibration KeyCode"), QStringLiteral("Enter KeyCode"),
                                   QStringLiteral("default is no text"));
    TranslateToBuffer(buffer, QStringLiteral("Into a buffer"));
    Status->setText(T(texts::kPleaseWait));
    w->setObjectName(QStringLiteral("btNotAText"));
    // TranslateText(QStringLiteral("Commented out"));
    vela::TranslateText(QStringLiteral("%1: %2 is out of range.")).arg(a, b);
    vela::TranslateText(name + QStringLiteral(" built at run time"));
}
)cpp";

// The doc comment on kPlainError marks the constants up to the next blank line as not translated;
// kAfterThem, which follows the blank line, is counted again.
const char* const kTextTable = R"cpp(
namespace vela::connect::text {
inline const QString kOpening = QStringLiteral("Opening Port");
inline const QString kMakeSure = QStringLiteral(
    "Make sure instrument is ON.");

/// Shown as it is, not translated, in a plain message box.
inline const QString kPlainError = QStringLiteral("Plain error");
inline const QString kPlainCaption = QStringLiteral("Plain caption");

inline const QString kAfterThem = QStringLiteral("Translated again");
}
)cpp";

TEST(TextCensusTest, FindsTheTextsTheSourcesLookUp)
{
    SourceScanner scanner;
    scanner.scanFile(QStringLiteral("charts/TSome.cpp"), QString::fromUtf8(kWindowSource));
    scanner.scanFile(QStringLiteral("connect/ConnectTexts.h"), QString::fromUtf8(kTextTable));
    // resolveConstants runs only after every file has been scanned, and it replaces constant names
    // used in calls, such as kErrorCaption and texts::kPleaseWait, with their literal texts.
    scanner.resolveConstants();
    const SourceTexts& found = scanner.texts();
    // Adjacent literals are joined, escapes are decoded, only the first two arguments of
    // TranslatedInputBox count, and a format string followed by .arg is kept as written.
    const QStringList expected = {
        "Results I/O Error", "Please Wait", "Results Chart", "Rate of change", "Delete All 20 " + kDeg + " Samples",
        "Set-up " + kDeg + " done", "Unable to show Chart", "Calibration KeyCode", "Enter KeyCode", "Into a buffer",
        "%1: %2 is out of range.", "Opening Port", "Make sure instrument is ON.", "Translated again"};
    for (const QString& text : expected)
        EXPECT_TRUE(found.lookedUp.contains(text)) << "not found: " << text.toStdString();
    // These are a default value, an object name, commented-out code, a run-time concatenation, a
    // constant never passed to a call, and the table entries marked as plain.
    const QStringList notTexts = {"default is no text", "btNotAText", "Commented out", " built at run time",
                                  "Never passed", "Plain error", "Plain caption"};
    for (const QString& text : notTexts)
        EXPECT_FALSE(found.lookedUp.contains(text)) << "taken for a text: " << text.toStdString();
    // Equal sizes show that the scanner found nothing beyond the expected list.
    EXPECT_EQ(found.lookedUp.size(), expected.size());
    // Every literal counts as used by something, so entries for run-time texts are not "unused".
    EXPECT_TRUE(found.literals.contains(QStringLiteral(" built at run time")));
    EXPECT_EQ(found.where.value(QStringLiteral("Results Chart")), QStringLiteral("charts/TSome.cpp:14"));
}

TEST(TextCensusTest, ComparesALanguageFileWithTheTexts)
{
    // The file is a header line, a blank line, then key/translation line pairs; the last key's
    // single byte must decode to kDeg.
    const QByteArray file = "VelaSoft - test\r\n\r\n[Open]\r\nOuvrir\r\n[Old text]\r\nAncien\r\n"
                            "[Built at run time]\r\nConstruit\r\n[Angle 20 \xb0]\r\nAngle 20 \xb0\r\n";
    const LanguageFileEntries entries = parseLanguageFile(file);
    ASSERT_EQ(entries.entries.size(), 4);
    EXPECT_EQ(entries.entries[3].key, "Angle 20 " + kDeg);
    // Lines are counted from 1 and an entry records its key line: header 1, blank 2, [Open] 3,
    // Ouvrir 4, [Old text] 5.
    EXPECT_EQ(entries.entries[1].line, 5);
    const QSet<QString> used = {"Open", "Close", "Angle 20 " + kDeg};
    const QSet<QString> literals = {"Built at run time"};
    // Close is used but absent, so it is reported as missing; Old text is neither used nor a
    // literal, so it is reported as unused; Built at run time is spared because it appears among
    // the literals.
    const CensusReport r = compareLanguage(entries, used, literals);
    EXPECT_EQ(r.missing, QStringList{"Close"});
    EXPECT_EQ(r.unused, QStringList{"Old text"});
}

TEST(TextCensusTest, DecodesLiteralEscapes)
{
    struct Case {
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"say \\\"hi\\\"", "say \"hi\""},
        {"20 \\xB0", "20 " + kDeg},
        {"20 \\260", "20 " + kDeg},
        {"20 \\u00B0", "20 " + kDeg},
        {"20 \xc2\xb0", "20 " + kDeg},  // written as UTF-8 in the source
        {"a\\nb\\\\c", "a\nb\\c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_EQ(decodeCppLiteral(c.body), c.text);
    }
}

} // namespace
