// The formatting bar: the font-name and font-size boxes, the buttons, the text-colour menu and
// the number-format menus.
#include "CMainFrame.h"

#include "CTBLXDoc.h"
#include "CTBLXView.h"
#include "ToolIcons.h"
#include "workbook/widget/TGxBookProxy.h"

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
    QFontDatabase::WritingSystem system;
    const char* name;
    int charSet;
};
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
        if (family.startsWith(QLatin1Char('@')) || !QFontDatabase::isScalable(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        QList<const Script*> scripts;
        for (const Script& s : kScripts)
            if (systems.contains(s.system))
                scripts << &s;
        if (scripts.size() <= 1) {
            entries.append({family, scripts.isEmpty() ? 1 : scripts.front()->charSet});
            continue;
        }
        for (const Script* s : std::as_const(scripts))
            entries.append({family + QStringLiteral(" (") + QCoreApplication::translate("TBLX", s->name)
                                + QLatin1Char(')'),
                            s->charSet});
    }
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
    p.drawRect(QRect(0, 0, 27, 13));
    return QIcon(pm);
}

} // namespace

void CMainFrame::createFormattingWidgets()
{
    m_fontName = new QComboBox;
    m_fontName->setObjectName(QStringLiteral("FontNameBox"));
    m_fontName->setEditable(true);
    m_fontName->lineEdit()->setMaxLength(31);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setMinimumContentsLength(18);
    m_fontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontName->setAccessibleName(tr("Font"));
    m_fontName->setToolTip(tr("Font"));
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
        if (!*id)
            m_formattingBar->addSeparator();
        else
            m_formattingBar->addAction(action(QString::fromLatin1(id)));
    }
    buildColourMenu();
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
        a->setObjectName(QStringLiteral("ID_COLOR_%1").arg(kColourFirstId + i));
        a->setData(colours[i].colour);
    }
}

void CMainFrame::updateFontBoxes(TGxBookProxy* c, int kind)
{
    Q_UNUSED(c);
    Q_UNUSED(kind);
    // The boxes follow the selection's font once the control offers it; until then they stay
    // empty and disabled.
    for (QComboBox* box : {m_fontName, m_fontSize}) {
        if (box->hasFocus())
            continue;
        box->setEnabled(false);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

} // namespace vela::designer
