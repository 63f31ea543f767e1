/*
 * Builds the small dialogs behind the control's commands; each constructor lays out its widgets
 * under fixed object names. Sort, choice, value and options dialogs close with OK or Cancel and
 * hand back their answers through getters, or through widget pointers that the caller reads
 * directly. The replace and defined-name dialogs have a Close button plus action buttons that emit
 * signals, so they stay open while the caller carries out each action. Every visible text goes
 * through vela::TranslateText.
 */
#include "GxCommandDialogs.h"

#include "translation/Translator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vela::workbook {
namespace {

// The box is created without a parent and becomes the dialog's child when it is added to the
// layout.
QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QCheckBox* check(const QString& name, const QString& text, bool on)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

// The list order is the mapping: info() stores the chosen index, so 0 is Never, 1 Always and 2 As
// needed, and GxOptionsDialog loads hScrollBar and vScrollBar back as indexes into this same list.
QStringList scrollModes()
{
    return {vela::TranslateText(QStringLiteral("Never")), vela::TranslateText(QStringLiteral("Always")),
            vela::TranslateText(QStringLiteral("As needed"))};
}

} // namespace

// ---- sort ----

GxSortDialog::GxSortDialog(const Range& range, QWidget* parent) : QDialog(parent), m_range(range)
{
    setObjectName(QStringLiteral("SortDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Sort")));
    rbRows = new QRadioButton(vela::TranslateText(QStringLiteral("Sort &rows")));
    rbRows->setObjectName(QStringLiteral("rbRows"));
    rbColumns = new QRadioButton(vela::TranslateText(QStringLiteral("Sort &columns")));
    rbColumns->setObjectName(QStringLiteral("rbColumns"));
    // Rows is the default, so fillKeys first lists the range's columns.
    rbRows->setChecked(true);
    cbHeader = check(QStringLiteral("cbHeader"), vela::TranslateText(QStringLiteral("The first row or column is a &header")), false);
    auto* direction = new QGroupBox(vela::TranslateText(QStringLiteral("Direction")));
    auto* dl = new QVBoxLayout(direction);
    dl->addWidget(rbRows);
    dl->addWidget(rbColumns);
    dl->addWidget(cbHeader);
    auto* keys = new QGroupBox(vela::TranslateText(QStringLiteral("Sort by")));
    auto* kl = new QFormLayout(keys);
    const QString labels[3] = {vela::TranslateText(QStringLiteral("&First key:")),
                               vela::TranslateText(QStringLiteral("&Second key:")),
                               vela::TranslateText(QStringLiteral("&Third key:"))};
    for (int i = 0; i < 3; ++i) {
        cbKey[i] = new QComboBox;
        cbKey[i]->setObjectName(QStringLiteral("cbKey%1").arg(i + 1));
        cbOrder[i] = new QComboBox;
        cbOrder[i]->setObjectName(QStringLiteral("cbOrder%1").arg(i + 1));
        cbOrder[i]->addItems({vela::TranslateText(QStringLiteral("Ascending")),
                              vela::TranslateText(QStringLiteral("Descending"))});
        // The order box has no label of its own, so it shares the key's label as its accessible
        // name.
        cbOrder[i]->setAccessibleName(labels[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(cbKey[i], 1);
        row->addWidget(cbOrder[i]);
        auto* label = new QLabel(labels[i]);
        label->setBuddy(cbKey[i]);
        kl->addRow(label, row);
    }
    // Filled once before the connection is made. toggled fires both on checking and on unchecking,
    // so switching either way rebuilds the lists and resets the chosen keys.
    fillKeys();
    connect(rbColumns, &QRadioButton::toggled, this, [this] { fillKeys(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(direction);
    layout->addWidget(keys);
    layout->addWidget(okCancel(this));
}

// The first key has no "(none)" entry, so at least one key is always chosen. Item data holds the
// row or column number, and "(none)" holds 0. The list is capped at 256 entries: a range over
// columns 1 to 1000 lists columns 1 to 256.
void GxSortDialog::fillKeys()
{
    const bool cols = rbColumns->isChecked();
    for (int i = 0; i < 3; ++i) {
        cbKey[i]->clear();
        if (i > 0)
            cbKey[i]->addItem(vela::TranslateText(QStringLiteral("(none)")), 0);
        // Sorting columns is keyed by rows, and sorting rows is keyed by columns.
        const int first = cols ? m_range.row1 : m_range.col1;
        const int last = std::min(cols ? m_range.row2 : m_range.col2, first + 255);
        for (int k = first; k <= last; ++k)
            cbKey[i]->addItem(cols ? vela::TranslateText(QStringLiteral("Row %1")).arg(k)
                                   : vela::TranslateText(QStringLiteral("Column %1")).arg(columnName(k)),
                              k);
    }
}

// Keys whose data is 0, the "(none)" entries, are skipped. Order index 0 (Ascending) becomes true.
QList<SortKey> GxSortDialog::keys() const
{
    QList<SortKey> out;
    for (int i = 0; i < 3; ++i)
        if (const int k = cbKey[i]->currentData().toInt(); k > 0)
            out.append(SortKey{k, cbOrder[i]->currentIndex() == 0});
    return out;
}

bool GxSortDialog::byColumns() const { return rbColumns->isChecked(); }
bool GxSortDialog::header() const { return cbHeader->isChecked(); }

// ---- choices ----

GxChoiceDialog::GxChoiceDialog(const QString& name, const QString& title, const QList<Group>& groups, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    for (const Group& g : groups) {
        auto* box = new QGroupBox(g.title);
        auto* bl = new QVBoxLayout(box);
        // Each group has its own QButtonGroup, so its buttons exclude only each other. It is
        // parented to the group box.
        auto* exclusive = new QButtonGroup(box);
        QList<QRadioButton*> buttons;
        for (int i = 0; i < g.choices.size(); ++i) {
            auto* rb = new QRadioButton(g.choices[i]);
            // When current is out of range no button starts checked, and choice() then returns 0.
            rb->setChecked(i == g.current);
            exclusive->addButton(rb, i);
            bl->addWidget(rb);
            buttons << rb;
        }
        // The outer index follows the order of groups, which is how choice() and button() find a
        // group.
        m_buttons << buttons;
        layout->addWidget(box);
    }
    layout->addWidget(okCancel(this));
}

int GxChoiceDialog::choice(int group) const
{
    // at() requires a valid group index.
    const auto& buttons = m_buttons.at(group);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

// ---- one value ----

GxValueDialog::GxValueDialog(const QString& name, const QString& title, const QString& label, double value,
                             double min, double max, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    seValue = new QDoubleSpinBox;
    seValue->setObjectName(QStringLiteral("seValue"));
    // The range is set before the value, because setValue clamps to the range, and
    // QDoubleSpinBox's default range is 0 to 99.99.
    seValue->setRange(min, max);
    seValue->setDecimals(2);
    seValue->setValue(value);
    auto* form = new QFormLayout;
    form->addRow(label, seValue);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

double GxValueDialog::value() const { return seValue->value(); }

// ---- go to ----

GxGotoDialog::GxGotoDialog(const QStringList& names, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GotoDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Go To")));
    lbNames = new QListWidget;
    lbNames->setObjectName(QStringLiteral("lbNames"));
    lbNames->addItems(names);
    edReference = new QLineEdit;
    edReference->setObjectName(QStringLiteral("edReference"));
    // Picking a name copies it into the reference field, which the caller reads; a double click
    // also accepts the dialog.
    connect(lbNames, &QListWidget::currentTextChanged, edReference, &QLineEdit::setText);
    connect(lbNames, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* form = new QFormLayout;
    form->addRow(vela::TranslateText(QStringLiteral("&Names:")), lbNames);
    form->addRow(vela::TranslateText(QStringLiteral("&Reference:")), edReference);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

// ---- replace ----

GxReplaceDialog::GxReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Replace")));
    edFind = new QLineEdit;
    edFind->setObjectName(QStringLiteral("edFind"));
    edReplace = new QLineEdit;
    edReplace->setObjectName(QStringLiteral("edReplace"));
    cbMatchCase = check(QStringLiteral("cbMatchCase"), vela::TranslateText(QStringLiteral("Match &case")), false);
    cbWholeCell = check(QStringLiteral("cbWholeCell"), vela::TranslateText(QStringLiteral("Find &entire cells only")), false);
    auto* form = new QFormLayout;
    form->addRow(vela::TranslateText(QStringLiteral("Find &what:")), edFind);
    form->addRow(vela::TranslateText(QStringLiteral("Re&place with:")), edReplace);
    form->addRow(cbMatchCase);
    form->addRow(cbWholeCell);
    // Close rejects the dialog. Replace All and Find Next only emit signals and leave the dialog
    // open.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    btReplaceAll = buttons->addButton(vela::TranslateText(QStringLiteral("Replace &All")), QDialogButtonBox::ActionRole);
    btReplaceAll->setObjectName(QStringLiteral("btReplaceAll"));
    btFindNext = buttons->addButton(vela::TranslateText(QStringLiteral("&Find Next")), QDialogButtonBox::ActionRole);
    btFindNext->setObjectName(QStringLiteral("btFindNext"));
    connect(btReplaceAll, &QPushButton::clicked, this, &GxReplaceDialog::replaceAll);
    connect(btFindNext, &QPushButton::clicked, this, &GxReplaceDialog::findNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// ---- defined names ----

GxNameDialog::GxNameDialog(const QString& reference, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DefinedNameDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Define Name")));
    lbNames = new QListWidget;
    lbNames->setObjectName(QStringLiteral("lbNames"));
    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    edRefersTo = new QLineEdit(reference);
    edRefersTo->setObjectName(QStringLiteral("edRefersTo"));
    auto* form = new QFormLayout;
    form->addRow(vela::TranslateText(QStringLiteral("&Name:")), edName);
    form->addRow(vela::TranslateText(QStringLiteral("&Names:")), lbNames);
    form->addRow(vela::TranslateText(QStringLiteral("&Refers to:")), edRefersTo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    btAdd = buttons->addButton(vela::TranslateText(QStringLiteral("&Add")), QDialogButtonBox::ActionRole);
    btAdd->setObjectName(QStringLiteral("btAdd"));
    btDelete = buttons->addButton(vela::TranslateText(QStringLiteral("&Delete")), QDialogButtonBox::ActionRole);
    btDelete->setObjectName(QStringLiteral("btDelete"));
    connect(btAdd, &QPushButton::clicked, this, &GxNameDialog::addName);
    connect(btDelete, &QPushButton::clicked, this, &GxNameDialog::deleteName);
    // Unlike the replace dialog, closing this one counts as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    // Selecting a listed name puts it into the name field for changing or deleting.
    connect(lbNames, &QListWidget::currentTextChanged, edName, &QLineEdit::setText);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void GxNameDialog::showNames(const QStringList& names)
{
    // Signals are blocked while the list is cleared and refilled, so currentTextChanged does not
    // overwrite edName meanwhile.
    const QSignalBlocker block(lbNames);
    lbNames->clear();
    lbNames->addItems(names);
}

// ---- sheet properties ----

GxSheetDialog::GxSheetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormatSheetDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Sheet Properties")));
    edSheetName = new QLineEdit;
    edSheetName->setObjectName(QStringLiteral("edSheetName"));
    edSheetName->setMaxLength(31);
    cbGridLines = check(QStringLiteral("cbGridLines"), vela::TranslateText(QStringLiteral("&Grid lines")), true);
    cbRowHeadings = check(QStringLiteral("cbRowHeadings"), vela::TranslateText(QStringLiteral("&Row headings")), true);
    cbColHeadings = check(QStringLiteral("cbColHeadings"), vela::TranslateText(QStringLiteral("&Column headings")), true);
    cbProtected = check(QStringLiteral("cbProtected"), vela::TranslateText(QStringLiteral("&Protected")), false);
    cbLandscape = check(QStringLiteral("cbLandscape"), vela::TranslateText(QStringLiteral("Print &landscape")), false);
    auto* form = new QFormLayout;
    form->addRow(vela::TranslateText(QStringLiteral("&Name:")), edSheetName);
    for (QCheckBox* box : {cbGridLines, cbRowHeadings, cbColHeadings, cbProtected, cbLandscape})
        form->addRow(box);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

// ---- default font ----

GxDefaultFontDialog::GxDefaultFontDialog(const QString& font, double size, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormatDefaultFontDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Default Font")));
    cbFontName = new QFontComboBox;
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    // The box is editable before the text is set, so a font name that is not in the list is kept
    // as typed.
    cbFontName->setEditable(true);
    cbFontName->setEditText(font);
    seFontSize = new QDoubleSpinBox;
    seFontSize->setObjectName(QStringLiteral("seFontSize"));
    // The range is set before the size, so a size outside 1 to 409 is clamped instead of hitting
    // the default range.
    seFontSize->setRange(1, 409);
    seFontSize->setDecimals(1);
    seFontSize->setValue(size);
    auto* form = new QFormLayout;
    form->addRow(vela::TranslateText(QStringLiteral("&Font:")), cbFontName);
    form->addRow(vela::TranslateText(QStringLiteral("&Size:")), seFontSize);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

// ---- options ----

GxOptionsDialog::GxOptionsDialog(const WindowInfo& info, bool autoRecalc, QWidget* parent)
    : QDialog(parent), m_info(info)
{
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Options")));
    // Automatic recalculation is not part of WindowInfo; the caller reads cbAutoRecalc directly.
    cbAutoRecalc = check(QStringLiteral("cbAutoRecalc"), vela::TranslateText(QStringLiteral("&Automatic recalculation")), autoRecalc);
    cbRecalcBeforeSave = check(QStringLiteral("cbRecalcBeforeSave"), vela::TranslateText(QStringLiteral("Recalculate before &saving")), info.recalcBeforeSave);
    cbEnterMovesDown = check(QStringLiteral("cbEnterMovesDown"), vela::TranslateText(QStringLiteral("&Move down after Enter")), info.enterMovesDown);
    cbEditBar = check(QStringLiteral("cbEditBar"), vela::TranslateText(QStringLiteral("&Formula bar")), info.editBar);
    cbTabs = check(QStringLiteral("cbTabs"), vela::TranslateText(QStringLiteral("Sheet &tabs")), info.tabs);
    cbHScrollBar = new QComboBox;
    cbHScrollBar->setObjectName(QStringLiteral("cbHScrollBar"));
    cbHScrollBar->addItems(scrollModes());
    cbHScrollBar->setCurrentIndex(info.hScrollBar);
    cbVScrollBar = new QComboBox;
    cbVScrollBar->setObjectName(QStringLiteral("cbVScrollBar"));
    cbVScrollBar->addItems(scrollModes());
    cbVScrollBar->setCurrentIndex(info.vScrollBar);
    auto* form = new QFormLayout;
    for (QCheckBox* box : {cbAutoRecalc, cbRecalcBeforeSave, cbEnterMovesDown, cbEditBar, cbTabs})
        form->addRow(box);
    form->addRow(vela::TranslateText(QStringLiteral("&Horizontal scroll bar:")), cbHScrollBar);
    form->addRow(vela::TranslateText(QStringLiteral("&Vertical scroll bar:")), cbVScrollBar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

WindowInfo GxOptionsDialog::info() const
{
    // Starting from the stored copy keeps the fields this dialog does not show at their values.
    WindowInfo w = m_info;
    w.recalcBeforeSave = cbRecalcBeforeSave->isChecked();
    w.enterMovesDown = cbEnterMovesDown->isChecked();
    w.editBar = cbEditBar->isChecked();
    w.tabs = cbTabs->isChecked();
    w.hScrollBar = cbHScrollBar->currentIndex();
    w.vScrollBar = cbVScrollBar->currentIndex();
    return w;
}

} // namespace vela::workbook
