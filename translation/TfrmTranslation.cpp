/*
 * Builds the language selection window: a row of twelve flag buttons, one per entry of kLanguages,
 * above a debug panel whose fields mirror the Translator's search state. Clicking a flag calls
 * SelectLanguage, which loads the file through LoadTranslationFile, then asks the saver set by the
 * program to store the choice and reports the outcome in a translated message box. The window is
 * built with English texts and translateTexts translates them again each time
 * ShowLanguageSelection shows it. Signals from the Translator keep the window title and the three
 * debug fields current.
 */
#include "TfrmTranslation.h"

#include "LanguageLocale.h"
#include "Translator.h"
#include "platform/Dialogs.h"
#include "platform/PrivateProfile.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

vela::translation::TfrmTranslation* frmTranslation = nullptr;

// Resources of a static library are registered by hand.
static void initFlagResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this stays a free function outside
    // vela::translation; it must run before buildLanguages asks for the ":/flags/..." icons.
    Q_INIT_RESOURCE(flags);
}

namespace vela::translation {
namespace {
// Settings section under which the window placement is saved and restored.
const QString kSection = QStringLiteral("Panel Vela Lite Translation");
// Window heights with the debug panel hidden and shown; ShowLanguageSelection picks one on each
// show.
constexpr int kHeightWithoutDebug = 135;
constexpr int kHeightWithDebug = 305;
constexpr int kWidth = 470;
} // namespace

// hint is both the button's tooltip and the English key translateTexts looks up; baseName names
// the flag icon and the language file that SelectLanguage loads; a false enabled greys the button
// out.
const TfrmTranslation::Language TfrmTranslation::kLanguages[12] = {
    {"US English", "US_English", true},
    {"UK English", "UK_English", true},
    {"German", "German", true},
    {"Japanese", "Japanese", false},
    {"Simplified Chinese", "Simplified_Chinese", false},
    {"Traditional Chinese", "Traditional_Chinese", false},
    {"French", "French", true},
    {"Italian", "Italian", true},
    {"Canadian French", "Canadian_French", false},
    {"Dutch", "Dutch", true},
    {"Spanish", "Spanish", true},
    {"Swedish", "Swedish", false},
};

TfrmTranslation::TfrmTranslation(Translator& translator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_translator(translator)
{
    // Must come before buildLanguages, which loads the flag icons from these resources.
    initFlagResources();
    setObjectName(QStringLiteral("frmTranslation"));
    setWindowTitle(m_translator.caption());
    auto* layout = new QVBoxLayout(this);
    buildLanguages();
    buildDebugPanel();
    layout->addWidget(gpLanguages);
    layout->addWidget(gpSearchDebug);
    layout->addStretch();
    connect(&m_translator, &Translator::captionChanged, this, &QWidget::setWindowTitle);
    // Each look-up emits this, so the debug fields follow every translation the program does, not
    // only the Search button.
    connect(&m_translator, &Translator::debugFieldsChanged, this, &TfrmTranslation::refreshDebugFields);
    setFixedSize(kWidth, kHeightWithDebug);
    // A fallback position; restorePlacement then overrides it when a saved placement exists, and
    // m_placed records that, so ShowLanguageSelection centres the window over the active one only
    // when nothing was saved.
    move(231, 267);
    platform::restorePlacement(this, kSection);
    m_placed = platform::settingsFile().value(kSection, QStringLiteral("Top")).has_value();
}

TfrmTranslation::~TfrmTranslation()
{
    platform::savePlacement(this, kSection);
}

void TfrmTranslation::buildLanguages()
{
    gpLanguages = new QGroupBox(QStringLiteral("Languages"), this);
    gpLanguages->setObjectName(QStringLiteral("gpLanguages"));
    auto* row = new QHBoxLayout(gpLanguages);
    row->setSpacing(4);
    for (int i = 0; i < 12; ++i) {
        const Language& lang = kLanguages[i];
        auto* b = new QToolButton(gpLanguages);
        // Names run BitBtn1 to BitBtn12, one higher than the kLanguages index.
        b->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        // For example baseName "German" gives ":/flags/German.svg".
        b->setIcon(QIcon(QStringLiteral(":/flags/%1.svg").arg(QString::fromLatin1(lang.baseName))));
        b->setIconSize(QSize(34, 22));
        b->setAutoRaise(false);
        b->setToolTip(QString::fromLatin1(lang.hint));
        b->setAccessibleName(QString::fromLatin1(lang.hint));
        b->setEnabled(lang.enabled);
        const QString base = QString::fromLatin1(lang.baseName);
        // base is captured by value, so each button passes its own base name, e.g. "German", to
        // SelectLanguage.
        connect(b, &QToolButton::clicked, this, [this, base] { SelectLanguage(base); });
        row->addWidget(b);
        m_buttons << b;
    }
}

void TfrmTranslation::buildDebugPanel()
{
    gpSearchDebug = new QGroupBox(QStringLiteral("Search Debug"), this);
    gpSearchDebug->setObjectName(QStringLiteral("gpSearchDebug"));
    auto* grid = new QGridLayout(gpSearchDebug);
    // The label is the edit's buddy, which is how translateTexts later finds each label; the edit
    // spans columns 1 and 2.
    auto addRow = [&](int r, const QString& label, const QString& name) {
        auto* l = new QLabel(label, gpSearchDebug);
        auto* e = new QLineEdit(gpSearchDebug);
        e->setObjectName(name);
        l->setBuddy(e);
        grid->addWidget(l, r, 0);
        grid->addWidget(e, r, 1, 1, 2);
        return e;
    };
    SearchText = addRow(0, QStringLiteral("Search"), QStringLiteral("SearchText"));
    FoundText = addRow(1, QStringLiteral("Found"), QStringLiteral("FoundText"));
    Location = addRow(2, QStringLiteral("Location"), QStringLiteral("Location"));
    // Starts as "0", the same as the Translator's initial location.
    Location->setText(QStringLiteral("0"));
    Search = new QPushButton(QStringLiteral("&Search"), gpSearchDebug);
    Search->setObjectName(QStringLiteral("Search"));
    cbTextNotFound = new QCheckBox(QStringLiteral("Text Not Found"), gpSearchDebug);
    cbTextNotFound->setObjectName(QStringLiteral("cbTextNotFound"));
    cbTextNotFound->setChecked(true);
    grid->addWidget(cbTextNotFound, 3, 1);
    grid->addWidget(Search, 3, 2);
    connect(Search, &QPushButton::clicked, this, &TfrmTranslation::SearchClick);
    connect(cbTextNotFound, &QCheckBox::toggled, this,
            [this](bool on) { m_translator.setLogMissing(on); });
    // setChecked above ran before the toggled connection existed, so the Translator is set
    // directly to keep logging in step with the checked box.
    m_translator.setLogMissing(true);
}

void TfrmTranslation::refreshDebugFields()
{
    SearchText->setText(m_translator.searchText());
    FoundText->setText(m_translator.foundText());
    Location->setText(m_translator.location());
}

void TfrmTranslation::SearchClick()
{
    m_translator.setSearchText(SearchText->text());
    m_translator.search();
    refreshDebugFields();
}

QToolButton* TfrmTranslation::languageButton(int index) const
{
    // Out-of-range indexes, e.g. -1 or 12, give nullptr.
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

bool TfrmTranslation::LoadTranslationFile(QString& name)
{
    bool loaded = false;
    // A named file is loaded from the program's SYS folder; an empty name opens a file dialog in
    // that folder, and a cancelled dialog gives an empty path, which counts as a failed load.
    if (!name.isEmpty()) {
        loaded = m_translator.LoadTranslationFile(name);
    } else {
        platform::FileDialogRequest req;
        req.caption = m_translator.TranslateText(QStringLiteral("Open"));
        req.directory = m_translator.languageFolder();
        req.fileName = QStringLiteral("*.txt");
        req.filters = {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")};
        const QString path = platform::openFile(req);
        loaded = !path.isEmpty() && m_translator.LoadTranslationPath(path, name);
    }
    // Any failure shows kLoadError here and returns false; name then holds what the Translator
    // left in it.
    if (!loaded) {
        m_translator.TranslatedMessageBox(QString::fromLatin1(translation::kLoadError),
                                          QString::fromLatin1(translation::kLoadErrorCaption), platform::MB_OK);
        return false;
    }
    // Qt's own dialogs and buttons follow the chosen language too.
    installQtTranslations(m_translator.locale());
    return true;
}

void TfrmTranslation::translateTexts()
{
    // The English literals are Latin-1, so they become QStrings before the look-up; a text with no
    // translation stays English.
    const auto tr = [this](const char* english) {
        return m_translator.TranslateText(QString::fromLatin1(english));
    };
    gpLanguages->setTitle(tr("Languages"));
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setToolTip(tr(kLanguages[i].hint));
        // The accessible name copies the tooltip just translated.
        m_buttons[i]->setAccessibleName(m_buttons[i]->toolTip());
    }
    gpSearchDebug->setTitle(tr("Search Debug"));
    const std::pair<QLineEdit*, const char*> fields[] = {
        {SearchText, "Search"}, {FoundText, "Found"}, {Location, "Location"}};
    // Label pointers are not kept, so each label is matched to its edit through its buddy; a label
    // with another buddy keeps its text.
    for (QLabel* label : gpSearchDebug->findChildren<QLabel*>())
        for (const auto& [edit, english] : fields)
            if (label->buddy() == edit)
                label->setText(tr(english));
    Search->setText(tr("&Search"));
    cbTextNotFound->setText(tr("Text Not Found"));
}

void TfrmTranslation::ShowLanguageSelection(const QString& programDir, bool hideDebug)
{
    // The window exists before any language file is loaded, so its texts follow the language
    // in force each time it is shown.
    translateTexts();
    // Set before any flag is clicked, so LoadTranslationFile looks in this directory's SYS folder.
    m_translator.setProgramDirectory(programDir);
    // Only a hidden window is un-minimised; a visible one keeps its state apart from the raise and
    // activate below.
    if (!isVisible())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    gpSearchDebug->setVisible(!hideDebug);
    setFixedSize(kWidth, hideDebug ? kHeightWithoutDebug : kHeightWithDebug);
    // Only the first show without a saved placement centres; later shows keep wherever the window
    // was moved.
    if (!m_placed) {
        platform::centreOver(this, QApplication::activeWindow());
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void TfrmTranslation::SelectLanguage(const QString& baseName)
{
    // A copy, because LoadTranslationFile rewrites the name it is given.
    QString name = baseName;
    if (!LoadTranslationFile(name)) {
        m_translator.TranslatedMessageBox(QStringLiteral("The selected language file not available yet."),
                             QStringLiteral("Language Selection"), platform::MB_OK);
        return;
    }
    // The saver receives the base name, e.g. "German", not the loaded "German.txt"; an unset saver
    // or a false result both give the "not saved" message.
    if (m_saveLanguage && m_saveLanguage(baseName))
        m_translator.TranslatedMessageBox(QStringLiteral("Language file selected. Restart software please."),
                             QStringLiteral("Language Selection"), platform::MB_OK);
    else
        m_translator.TranslatedMessageBox(QStringLiteral("Translation file set-up not saved."),
                             QStringLiteral("Language Selection Error"), platform::MB_OK);
}

} // namespace vela::translation
