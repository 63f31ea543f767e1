// The formatting bar: the font-name and font-size boxes, the buttons, the text-colour menu and
// the number-format menus.
#include "CMainFrame.h"

#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "ToolIcons.h"
#include "workbook/widget/GxGridView.h"
#include "workbook/widget/TGxBookProxy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace vela::designer {

using workbook::TGxBookProxy;

namespace {

// Scripts that a font family may be listed under, with their character-set codes.
struct Script {
    // The writing system that QFontDatabase reports for a family.
    QFontDatabase::WritingSystem system;
    // An untranslated name, marked for the "TBLX" context and translated when an entry is built.
    const char* name;
    // The code stored as the combo item's data and handed to set_FontCharSet when the entry is
    // chosen.
    int charSet;
};
// The order here decides the order of a family's script entries only before the sort in
// fontEntries.
constexpr Script kScripts[] = {
    {QFontDatabase::Latin, QT_TRANSLATE_NOOP("TBLX", "Western"), 0},
    {QFontDatabase::Greek, QT_TRANSLATE_NOOP("TBLX", "Greek"), 161},
    {QFontDatabase::Cyrillic, QT_TRANSLATE_NOOP("TBLX", "Cyrillic"), 204},
    {QFontDatabase::Hebrew, QT_TRANSLATE_NOOP("TBLX", "Hebrew"), 177},
    {QFontDatabase::Arabic, QT_TRANSLATE_NOOP("TBLX", "Arabic"), 178},
    {QFontDatabase::Thai, QT_TRANSLATE_NOOP("TBLX", "Thai"), 222},
    {QFontDatabase::Vietnamese, QT_TRANSLATE_NOOP("TBLX", "Vietnamese"), 163},
    {QFontDatabase::Japanese, QT_TRANSLATE_NOOP("TBLX", "Japanese"), 128},
    {QFontDatabase::Korean, QT_TRANSLATE_NOOP("TBLX", "Hangul"), 129},
    {QFontDatabase::SimplifiedChinese, QT_TRANSLATE_NOOP("TBLX", "CHINESE_GB2312"), 134},
    {QFontDatabase::TraditionalChinese, QT_TRANSLATE_NOOP("TBLX", "CHINESE_BIG5"), 136},
};

// The name box's entries: one per family, or one per script for a family of several scripts.
QList<QPair<QString, int>> fontEntries()
{
    QList<QPair<QString, int>> entries;
    for (const QString& family : QFontDatabase::families()) {
        // Families beginning with '@' and families that are not scalable get no entry.
        if (family.startsWith(QLatin1Char('@')) || !QFontDatabase::isScalable(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        QList<const Script*> scripts;
        for (const Script& s : kScripts)
            if (systems.contains(s.system))
                scripts << &s;
        // A family in none of the listed scripts gets the code 1. A family in exactly one script
        // appears under its plain name with that script's code.
        if (scripts.size() <= 1) {
            entries.append({family, scripts.isEmpty() ? 1 : scripts.front()->charSet});
            continue;
        }
        // For example, a family reported under both Latin and Greek gives two entries: "Family
        // (Western)" with 0 and "Family (Greek)" with 161.
        for (const Script* s : std::as_const(scripts))
            entries.append({family + QStringLiteral(" (") + QCoreApplication::translate("TBLX", s->name)
                                + QLatin1Char(')'),
                            s->charSet});
    }
    // The entries are sorted by their display text in the user's locale order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    return entries;
}

QIcon colourSwatch(const QColor& colour)
{
    QPixmap pm(28, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(colour);
    // The outline rectangle is one pixel smaller than the 28 x 14 pixmap, so its right and bottom
    // edges are drawn inside it.
    p.drawRect(QRect(0, 0, 27, 13));
    return QIcon(pm);
}

} // namespace

// Builds the font boxes, adds the formatting actions to the bar, and attaches the colour and
// number-format menus. widgetForAction only finds a button after its action has been added, so the
// menu set-up must follow the addAction loop.
void CMainFrame::createFormattingWidgets()
{
    m_fontName = new QComboBox;
    m_fontName->setObjectName(QStringLiteral("FontNameBox"));
    m_fontName->setEditable(true);
    m_fontName->lineEdit()->setMaxLength(31);
    // Typed text is never added to the list; it is only confirmed through confirmFontName.
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setMinimumContentsLength(18);
    m_fontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontName->setAccessibleName(tr("Font"));
    m_fontName->setToolTip(tr("Font"));
    // Each item's data holds the code from fontEntries, which confirmFontName and updateFontBoxes
    // read back.
    for (const auto& [name, charSet] : fontEntries())
        m_fontName->addItem(name, charSet);
    m_fontSize = new QComboBox;
    m_fontSize->setObjectName(QStringLiteral("FontSizeBox"));
    m_fontSize->setEditable(true);
    m_fontSize->lineEdit()->setMaxLength(4);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setMinimumContentsLength(3);
    m_fontSize->setAccessibleName(tr("Font Size"));
    m_fontSize->setToolTip(tr("Font Size"));
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_fontSize->addItem(QString::number(size));
    m_formattingBar->addWidget(m_fontName);
    m_formattingBar->addWidget(m_fontSize);
    m_formattingBar->addSeparator();
    for (const char* id : {"ID_FONT_BOLD", "ID_FONT_ITALIC", "ID_FONT_UNDERLINE", "", "ID_ALIGN_LEFT",
                           "ID_ALIGN_CENTER", "ID_ALIGN_RIGHT", "ID_ALIGN_ACROSS", "", "ID_TEXT_COLOR", "",
                           "ID_NUM_FIXED", "ID_NUM_CURRENCY", "ID_NUM_PERCENT", "ID_NUM_FRACTION",
                           "ID_NUM_DATE"}) {
        // An empty id adds a separator in place of an action.
        if (!*id)
            m_formattingBar->addSeparator();
        else
            m_formattingBar->addAction(action(QString::fromLatin1(id)));
    }
    // This must run before the colour button gets its menu below, because it creates m_colourMenu.
    buildColourMenu();
    // Choosing a list item and pressing Return in the line edit both confirm the same way.
    connect(m_fontName, &QComboBox::activated, this, [this] { confirmFontName(); });
    connect(m_fontName->lineEdit(), &QLineEdit::returnPressed, this, [this] { confirmFontName(); });
    connect(m_fontSize, &QComboBox::activated, this, [this] { confirmFontSize(); });
    connect(m_fontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] { confirmFontSize(); });
    const QList<QPair<const char*, NumberMenu>> numberMenus{
        {"ID_NUM_FIXED", NumberMenu::FixedGeneral}, {"ID_NUM_CURRENCY", NumberMenu::Currency},
        {"ID_NUM_PERCENT", NumberMenu::Percent}, {"ID_NUM_FRACTION", NumberMenu::Fraction},
        {"ID_NUM_DATE", NumberMenu::DateTime}};
    for (const auto& [id, kind] : numberMenus) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("Menu_") + QLatin1String(id));
        // The binding is copied into a plain variable so that the lambda can capture it.
        const NumberMenu k = kind;
        // The menu is rebuilt each time it opens, so the samples follow the active view.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, k] { buildNumberFormatMenu(menu, k); });
        qobject_cast<QToolButton*>(m_formattingBar->widgetForAction(action(QString::fromLatin1(id))))->setMenu(menu);
    }
    // The menus open below their buttons at once.
    for (const char* id : {"ID_TEXT_COLOR", "ID_NUM_FIXED", "ID_NUM_CURRENCY", "ID_NUM_PERCENT",
                           "ID_NUM_FRACTION", "ID_NUM_DATE"}) {
        auto* b = qobject_cast<QToolButton*>(m_formattingBar->widgetForAction(action(QString::fromLatin1(id))));
        b->setPopupMode(QToolButton::InstantPopup);
    }
    qobject_cast<QToolButton*>(m_formattingBar->widgetForAction(action(QStringLiteral("ID_TEXT_COLOR"))))
        ->setMenu(m_colourMenu);
}

void CMainFrame::buildColourMenu()
{
    m_colourMenu = new QMenu(this);
    m_colourMenu->setObjectName(QStringLiteral("ColourMenu"));
    const QList<ColourItem>& colours = textColours();
    for (int i = 0; i < colours.size(); ++i) {
        QAction* a = m_colourMenu->addAction(colourSwatch(colours[i].colour),
                                             QCoreApplication::translate("TBLX", colours[i].name));
        // Ids are numbered from kColourFirstId, one per colour in textColours() order.
        a->setObjectName(QStringLiteral("ID_COLOR_%1").arg(kColourFirstId + i));
        a->setData(colours[i].colour);
        const QRgb rgb = colours[i].colour.rgb();
        // The colour is captured as an RGB value, and the command is applied through runCommand,
        // after which the command states are refreshed.
        connect(a, &QAction::triggered, this, [this, rgb] {
            runCommand([rgb](TGxBookProxy& c) { return c.set_FontColor(rgb); });
            updateCommands();
        });
    }
}

void CMainFrame::updateFontBoxes(TGxBookProxy* c, int kind)
{
    // While the operator types in a box, the box is left alone.
    if (m_fontName->hasFocus() || m_fontSize->hasFocus()
        || (m_fontName->view() && m_fontName->view()->isVisible())
        || (m_fontSize->view() && m_fontSize->view()->isVisible()))
        return;
    // The boxes are active only when a control exists and the selection kind allows cell
    // formatting. Otherwise they are disabled and shown empty.
    const bool on = c && kindAllowsCellFormat(kind);
    m_fontName->setEnabled(on);
    m_fontSize->setEnabled(on);
    if (!on) {
        m_fontName->setCurrentIndex(-1);
        m_fontName->setEditText(QString());
        m_fontSize->setCurrentIndex(-1);
        m_fontSize->setEditText(QString());
        return;
    }
    const QString name = c->FontName();
    // A family listed once per script shows the entry of the selection's script.
    int index = m_fontName->findText(name, Qt::MatchFixedString);
    // If no entry matches exactly, the first "name (" entry is kept unless a later one has the
    // selection's code. For example, "Arial" with code 161 picks "Arial (Greek)" over "Arial
    // (Western)".
    if (index < 0) {
        const int charSet = c->FontCharSet();
        for (int i = 0; i < m_fontName->count(); ++i) {
            if (m_fontName->itemText(i).startsWith(name + QStringLiteral(" ("))
                && (index < 0 || m_fontName->itemData(i).toInt() == charSet))
                index = i;
        }
    }
    // No signals from the boxes reach listeners while the boxes are set from the selection.
    const QSignalBlocker blockName(m_fontName);
    const QSignalBlocker blockSize(m_fontSize);
    if (index >= 0)
        m_fontName->setCurrentIndex(index);
    else
        m_fontName->setEditText(name);
    const int size = c->FontSize();
    // A size of 240 shows "12" and 230 shows "11.5".
    const QString sizeText = size % 20 == 0 ? QString::number(size / 20) : QString::number(size / 20.0);
    // A size that is not listed gives index -1, but setEditText still shows its text.
    m_fontSize->setCurrentIndex(m_fontSize->findText(sizeText));
    m_fontSize->setEditText(sizeText);
}

bool CMainFrame::confirmFontName()
{
    TGxBookProxy* c = activeControl();
    if (!c)
        return false;
    // A match is case-insensitive (MatchFixedString), so typed text can select a listed entry.
    const QString text = m_fontName->currentText().trimmed();
    const int index = m_fontName->findText(text, Qt::MatchFixedString);
    QString family = text;
    // Text that matches no entry is sent as the family name unchanged, and the script is not set.
    if (index >= 0) {
        // A listed entry first sets its script, then the family without the script's name.
        if (!c->set_FontCharSet(m_fontName->itemData(index).toInt())) {
            QApplication::beep();
            return false;
        }
        // For example, "Arial (Greek)" sets code 161 and then the family "Arial".
        const qsizetype paren = family.indexOf(QStringLiteral(" ("));
        if (paren > 0 && family.endsWith(QLatin1Char(')')))
            family.truncate(paren);
    }
    // Empty text, or a name the control refuses, beeps and returns false.
    if (family.isEmpty() || !c->set_FontName(family)) {
        QApplication::beep();
        return false;
    }
    // On success, keyboard focus goes back to the grid.
    c->grid()->setFocus();
    return true;
}

bool CMainFrame::confirmFontSize()
{
    TGxBookProxy* c = activeControl();
    bool ok = false;
    // The text must parse as an integer.
    const int points = m_fontSize->currentText().trimmed().toInt(&ok);
    // The box shows points; the control keeps twentieths of a point.
    if (!c || !ok || points <= 0 || !c->set_FontSize(points * 20)) {
        QApplication::beep();
        return false;
    }
    c->grid()->setFocus();
    return true;
}

void CMainFrame::buildNumberFormatMenu(QMenu* menu, NumberMenu kind)
{
    // The old items are dropped first, so reopening the menu never duplicates them.
    menu->clear();
    CTBLXView* view = activeView();
    if (!view)
        return;
    // The view's slot list keeps each item's format by position. A triggered item reads its format
    // back from the active view by that position.
    QStringList& kept = view->numberFormatSlots();
    kept.clear();
    // A scratch control formats the samples, so they look as they will in the cells.
    TGxBookProxy scratch;
    scratch.set_ShowGridLines(false);
    scratch.set_ShowRowHeading(false);
    scratch.set_ShowColHeading(false);
    QList<double> samples = samplesOf(kind);
    if (kind == NumberMenu::DateTime) {
        scratch.set_Selection(QStringLiteral("A1"));
        scratch.set_Formula(QStringLiteral("=NOW()"));
        // Date and time formats show the current moment, read back from A1 after =NOW() is
        // evaluated there.
        samples = {scratch.NumberRC(1, 1)};
    }
    const QList<int> categories = categoriesOf(kind);
    QString format;
    int category = 0;
    int row = 2;
    // At most kNumberFormatMaxItems formats are kept, counting only formats whose category belongs
    // to this menu.
    for (bool more = scratch.GetFirstNumberFormat(format, category);
         more && kept.size() < kNumberFormatMaxItems; more = scratch.GetNextNumberFormat(format, category)) {
        if (!categories.contains(category))
            continue;
        QStringList shown;
        // Each format uses its own row from 2 onward, with one sample per column from A. For
        // example, the second kept format with two samples fills A3 and B3.
        for (int col = 1; col <= samples.size(); ++col) {
            scratch.set_Selection(QStringLiteral("%1%2").arg(QChar(u'A' + col - 1)).arg(row));
            scratch.set_NumberFormat(format);
            scratch.set_Number(samples[col - 1]);
            shown << scratch.TextRC(row, col);
        }
        ++row;
        // The samples are joined by tabs, and each '&' is doubled so that it shows literally in
        // the menu instead of marking a shortcut.
        QAction* item = menu->addAction(shown.join(QLatin1Char(u'\t')).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const int n = int(kept.size());
        item->setObjectName(QStringLiteral("ID_NUMFMT_%1").arg(kNumberFormatFirstId + n));
        item->setToolTip(format);
        kept << format;
        connect(item, &QAction::triggered, this, [this, n] {
            CTBLXView* v = activeView();
            // The index is checked against the active view's slots, because that view may have
            // rebuilt or cleared its list since the menu was filled.
            if (!v || n >= v->numberFormatSlots().size())
                return;
            const QString chosen = v->numberFormatSlots().at(n);
            runCommand([chosen](TGxBookProxy& c) { return c.set_NumberFormat(chosen); });
            updateCommands();
        });
    }
}

} // namespace vela::designer
