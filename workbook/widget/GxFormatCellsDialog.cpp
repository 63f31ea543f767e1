/*
 * Builds a tabbed dialog for editing a cell style, starting from a given Style and a sample number
 * used for the format preview. The constructor builds all six pages, but only the pages whose bit
 * is set in the tabs argument become visible tabs. The controls are filled from the start style,
 * and the three colours live in members that pickColour updates. On OK, accept() validates the
 * format code, the font size and the font name before closing. Afterwards result() reads every
 * control back into a copy of the start style, and changes() turns the difference between the two
 * into a function that can be applied to other styles.
 */
#include "GxFormatCellsDialog.h"

#include "platform/Dialogs.h"
#include "translation/Translator.h"
#include "workbook/engine/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vela::workbook {
namespace {


// Returns an unparented combo box; the form layout it is later added to reparents it to the page.
QComboBox* combo(const QString& name, const QStringList& items)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QCheckBox* check(const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

// Shows the colour as the button's background using QColor::name(), which drops alpha, so only the
// RGB part is visible; the fixed width keeps each colour row the same size whatever the colour.
void showColour(QPushButton* button, QRgb colour)
{
    button->setFixedWidth(90);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; }")
                              .arg(QColor::fromRgb(colour).name()));
}

// The order is load-bearing: buildBorder and result() convert between BorderLine and combo index
// directly, so index 0 ("None") through 6 must follow the BorderLine values.
QStringList borderLines()
{
    return {vela::TranslateText(QStringLiteral("None")), vela::TranslateText(QStringLiteral("Thin")),
            vela::TranslateText(QStringLiteral("Medium")), vela::TranslateText(QStringLiteral("Thick")),
            vela::TranslateText(QStringLiteral("Dashed")), vela::TranslateText(QStringLiteral("Dotted")),
            vela::TranslateText(QStringLiteral("Double"))};
}

} // namespace

// The border colour is seeded only from the bottom side, and only when that side is set; otherwise
// it starts as opaque black. The fill colour falls back to opaque white when the start style has
// no background.
GxFormatCellsDialog::GxFormatCellsDialog(const Style& start, double sample, int tabs, QWidget* parent)
    : QDialog(parent), m_start(start), m_sample(sample), m_fontColor(start.color),
      m_borderColor(start.bottom.isSet() ? start.bottom.color : 0xFF000000),
      m_fillColor(start.hasBackground() ? start.background : 0xFFFFFFFF)
{
    setObjectName(QStringLiteral("FormatCellsDlg"));
    setWindowTitle(vela::TranslateText(QStringLiteral("Format Cells")));
    m_tabs = new QTabWidget;
    // Every tab is built (result() reads them all); only the asked ones are shown.
    const std::pair<QWidget*, QString> pages[] = {
        {buildNumber(), vela::TranslateText(QStringLiteral("Number"))},
        {buildAlignment(), vela::TranslateText(QStringLiteral("Alignment"))},
        {buildFont(), vela::TranslateText(QStringLiteral("Font"))},
        {buildBorder(), vela::TranslateText(QStringLiteral("Border"))},
        {buildFill(), vela::TranslateText(QStringLiteral("Fill"))},
        {buildProtection(), vela::TranslateText(QStringLiteral("Protection"))},
    };
    // Bit i of tabs selects pages[i], so the array order must follow the Tab enum. For example,
    // tabs = 5 (Number | Font) adds only those two tabs. The other pages are parented to the
    // dialog and hidden, so their controls still exist for result() and are deleted with the
    // dialog.
    for (int i = 0; i < 6; ++i) {
        if (tabs & (1 << i))
            m_tabs->addTab(pages[i].first, pages[i].second);
        else
            pages[i].first->setParent(this), pages[i].first->hide();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Goes to the overridden accept() so validation runs; Cancel uses the plain QDialog::reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &GxFormatCellsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // Wide enough for all six tab titles side by side.
    setMinimumWidth(std::max(460, m_tabs->tabBar()->sizeHint().width() + 40));
    // Relies on buildNumber having created edFormatCode and lbSample, so the sample is filled as
    // soon as the dialog opens.
    updateSample();
}

QWidget* GxFormatCellsDialog::buildNumber()
{
    auto* page = new QWidget;
    // The combo index is compared with the int returned by NumberFormat::category(), so these
    // entries must follow that numbering.
    cbCategory = combo(QStringLiteral("cbCategory"),
                       {vela::TranslateText(QStringLiteral("General")), vela::TranslateText(QStringLiteral("Number")),
                        vela::TranslateText(QStringLiteral("Currency")), vela::TranslateText(QStringLiteral("Date")),
                        vela::TranslateText(QStringLiteral("Time")), vela::TranslateText(QStringLiteral("Percentage")),
                        vela::TranslateText(QStringLiteral("Fraction")), vela::TranslateText(QStringLiteral("Scientific")),
                        vela::TranslateText(QStringLiteral("Text"))});
    lbFormats = new QListWidget;
    lbFormats->setObjectName(QStringLiteral("lbFormats"));
    edFormatCode = new QLineEdit(m_start.numberFormat);
    edFormatCode->setObjectName(QStringLiteral("edFormatCode"));
    lbSample = new QLabel;
    lbSample->setObjectName(QStringLiteral("lbSample"));
    lbSample->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(page);
    form->addRow(vela::TranslateText(QStringLiteral("&Category:")), cbCategory);
    form->addRow(vela::TranslateText(QStringLiteral("&Formats:")), lbFormats);
    form->addRow(vela::TranslateText(QStringLiteral("Format &code:")), edFormatCode);
    form->addRow(vela::TranslateText(QStringLiteral("Sample:")), lbSample);
    // The category is set before the signal is connected, so the list is filled exactly once here,
    // by the explicit call below.
    cbCategory->setCurrentIndex(vela::workbook::NumberFormat::category(m_start.numberFormat));
    fillFormatList();
    connect(cbCategory, &QComboBox::currentIndexChanged, this, [this] { fillFormatList(); });
    // Picking a listed code copies it into the code field; that edit's textChanged then refreshes
    // the sample. An empty text, as on deselection, leaves the field alone.
    connect(lbFormats, &QListWidget::currentTextChanged, this, [this](const QString& code) {
        if (!code.isEmpty())
            edFormatCode->setText(code);
    });
    connect(edFormatCode, &QLineEdit::textChanged, this, [this] { updateSample(); });
    return page;
}

void GxFormatCellsDialog::fillFormatList()
{
    // Blocks the list's signals while it is rebuilt, so clearing and re-marking do not echo texts
    // back into edFormatCode.
    const QSignalBlocker block(lbFormats);
    lbFormats->clear();
    // Keeps only the catalogue codes whose category equals the selected index; the code field
    // itself is not changed by switching category.
    for (const QString& code : vela::workbook::NumberFormat::catalogue())
        if (vela::workbook::NumberFormat::category(code) == cbCategory->currentIndex())
            lbFormats->addItem(code);
    // The code in use is marked when the list offers it.
    const auto found = lbFormats->findItems(edFormatCode->text(), Qt::MatchExactly);
    if (!found.isEmpty())
        lbFormats->setCurrentItem(found.first());
}

void GxFormatCellsDialog::updateSample()
{
    const QString code = edFormatCode->text();
    // check() returns an error text that is empty for a valid code; an invalid code blanks the
    // sample instead of being formatted.
    if (!vela::workbook::NumberFormat::check(code).isEmpty()) {
        lbSample->setText(QString());
        return;
    }
    lbSample->setText(vela::workbook::NumberFormat::formatNumber(m_sample, code));
}

QWidget* GxFormatCellsDialog::buildAlignment()
{
    auto* page = new QWidget;
    cbHAlign = combo(QStringLiteral("cbHAlign"),
                     {vela::TranslateText(QStringLiteral("General")), vela::TranslateText(QStringLiteral("Left")),
                      vela::TranslateText(QStringLiteral("Centre")), vela::TranslateText(QStringLiteral("Right")),
                      vela::TranslateText(QStringLiteral("Fill")), vela::TranslateText(QStringLiteral("Justify")),
                      vela::TranslateText(QStringLiteral("Centre across selection"))});
    cbVAlign = combo(QStringLiteral("cbVAlign"),
                     {vela::TranslateText(QStringLiteral("Top")), vela::TranslateText(QStringLiteral("Centre")),
                      vela::TranslateText(QStringLiteral("Bottom"))});
    cbWrap = check(QStringLiteral("cbWrap"), vela::TranslateText(QStringLiteral("&Wrap text")));
    // The combos are 0-based while the HAlign and VAlign values are shifted by one; result() adds
    // the 1 back. For example, an hAlign of 3 selects index 2, "Centre".
    cbHAlign->setCurrentIndex(int(m_start.hAlign) - 1);
    cbVAlign->setCurrentIndex(int(m_start.vAlign) - 1);
    cbWrap->setChecked(m_start.wrap);
    auto* form = new QFormLayout(page);
    form->addRow(vela::TranslateText(QStringLiteral("&Horizontal:")), cbHAlign);
    form->addRow(vela::TranslateText(QStringLiteral("&Vertical:")), cbVAlign);
    form->addRow(cbWrap);
    return page;
}

QWidget* GxFormatCellsDialog::buildFont()
{
    auto* page = new QWidget;
    cbFontName = new QFontComboBox;
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    // Editable, so the start font's name is shown and kept even when it is not among the listed
    // fonts.
    cbFontName->setEditable(true);
    cbFontName->setEditText(m_start.fontName);
    cbFontSize = combo(QStringLiteral("cbFontSize"), {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                                      QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                                      QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                                      QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("36")});
    // Free text such as "10.5" is allowed; accept() enforces the 1 to 409 range.
    cbFontSize->setEditable(true);
    cbFontSize->setEditText(QString::number(m_start.fontSize));
    cbBold = check(QStringLiteral("cbBold"), vela::TranslateText(QStringLiteral("&Bold")));
    cbItalic = check(QStringLiteral("cbItalic"), vela::TranslateText(QStringLiteral("&Italic")));
    cbUnderline = check(QStringLiteral("cbUnderline"), vela::TranslateText(QStringLiteral("&Underline")));
    cbBold->setChecked(m_start.bold);
    cbItalic->setChecked(m_start.italic);
    cbUnderline->setChecked(m_start.underline);
    btFontColor = new QPushButton;
    btFontColor->setObjectName(QStringLiteral("btFontColor"));
    btFontColor->setAccessibleName(vela::TranslateText(QStringLiteral("Colour")));
    showColour(btFontColor, m_fontColor);
    // The lambda passes the member by reference, so a chosen colour lands in m_fontColor, which
    // result() reads.
    connect(btFontColor, &QPushButton::clicked, this, [this] { pickColour(btFontColor, m_fontColor); });
    auto* form = new QFormLayout(page);
    form->addRow(vela::TranslateText(QStringLiteral("&Font:")), cbFontName);
    form->addRow(vela::TranslateText(QStringLiteral("&Size:")), cbFontSize);
    form->addRow(cbBold);
    form->addRow(cbItalic);
    form->addRow(cbUnderline);
    form->addRow(vela::TranslateText(QStringLiteral("C&olour:")), btFontColor);
    return page;
}

QWidget* GxFormatCellsDialog::buildBorder()
{
    auto* page = new QWidget;
    cbBorderLeft = combo(QStringLiteral("cbBorderLeft"), borderLines());
    cbBorderRight = combo(QStringLiteral("cbBorderRight"), borderLines());
    cbBorderTop = combo(QStringLiteral("cbBorderTop"), borderLines());
    cbBorderBottom = combo(QStringLiteral("cbBorderBottom"), borderLines());
    // BorderLine values are used directly as indexes into borderLines().
    cbBorderLeft->setCurrentIndex(int(m_start.left.line));
    cbBorderRight->setCurrentIndex(int(m_start.right.line));
    cbBorderTop->setCurrentIndex(int(m_start.top.line));
    cbBorderBottom->setCurrentIndex(int(m_start.bottom.line));
    btBorderColor = new QPushButton;
    btBorderColor->setObjectName(QStringLiteral("btBorderColor"));
    btBorderColor->setAccessibleName(vela::TranslateText(QStringLiteral("Colour")));
    showColour(btBorderColor, m_borderColor);
    connect(btBorderColor, &QPushButton::clicked, this, [this] { pickColour(btBorderColor, m_borderColor); });
    auto* form = new QFormLayout(page);
    form->addRow(vela::TranslateText(QStringLiteral("&Left:")), cbBorderLeft);
    form->addRow(vela::TranslateText(QStringLiteral("&Right:")), cbBorderRight);
    form->addRow(vela::TranslateText(QStringLiteral("&Top:")), cbBorderTop);
    form->addRow(vela::TranslateText(QStringLiteral("&Bottom:")), cbBorderBottom);
    form->addRow(vela::TranslateText(QStringLiteral("C&olour:")), btBorderColor);
    return page;
}

QWidget* GxFormatCellsDialog::buildFill()
{
    auto* page = new QWidget;
    cbNoFill = check(QStringLiteral("cbNoFill"), vela::TranslateText(QStringLiteral("&No fill")));
    cbNoFill->setChecked(!m_start.hasBackground());
    btFillColor = new QPushButton;
    btFillColor->setObjectName(QStringLiteral("btFillColor"));
    btFillColor->setAccessibleName(vela::TranslateText(QStringLiteral("Colour")));
    showColour(btFillColor, m_fillColor);
    // No fill is unchecked after the chooser closes even when it was cancelled, because
    // pickColour's early return does not skip the line after it.
    connect(btFillColor, &QPushButton::clicked, this, [this] {
        pickColour(btFillColor, m_fillColor);
        cbNoFill->setChecked(false);
    });
    auto* form = new QFormLayout(page);
    form->addRow(cbNoFill);
    form->addRow(vela::TranslateText(QStringLiteral("C&olour:")), btFillColor);
    return page;
}

QWidget* GxFormatCellsDialog::buildProtection()
{
    auto* page = new QWidget;
    cbLocked = check(QStringLiteral("cbLocked"), vela::TranslateText(QStringLiteral("&Locked")));
    cbHidden = check(QStringLiteral("cbHidden"), vela::TranslateText(QStringLiteral("&Hidden")));
    cbLocked->setChecked(m_start.locked);
    cbHidden->setChecked(m_start.hiddenFormula);
    auto* note = new QLabel(vela::TranslateText(QStringLiteral("Locking cells or hiding formulas takes effect only while the sheet is protected.")));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cbLocked);
    layout->addWidget(cbHidden);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

// Opens the platform colour chooser seeded with the current colour. On cancel, both the colour and
// the button stay unchanged. Otherwise the colour is stored as c.rgb(), which QColor returns with
// full alpha.
void GxFormatCellsDialog::pickColour(QPushButton* button, QRgb& colour)
{
    QColor c = QColor::fromRgb(colour);
    if (!platform::dialogs().chooseColor(vela::TranslateText(QStringLiteral("Colour")), &c))
        return;
    colour = c.rgb();
    showColour(button, colour);
}

Style GxFormatCellsDialog::result() const
{
    // Starting from m_start lets any field that has no control pass through unchanged.
    Style s = m_start;
    s.numberFormat = edFormatCode->text();
    s.hAlign = vela::workbook::HAlign(cbHAlign->currentIndex() + 1);
    s.vAlign = VAlign(cbVAlign->currentIndex() + 1);
    s.wrap = cbWrap->isChecked();
    // currentText of an editable combo is its edit text; trimming makes a name of only spaces
    // empty, which accept() rejects.
    s.fontName = cbFontName->currentText().trimmed();
    s.fontSize = cbFontSize->currentText().toDouble();
    s.bold = cbBold->isChecked();
    s.italic = cbItalic->isChecked();
    s.underline = cbUnderline->isChecked();
    s.color = m_fontColor;
    // One colour serves all four sides. A side whose line is set takes m_borderColor; the others
    // are reset to opaque black. For example, with left Thin and right None, left gets the chosen
    // colour and right gets 0xFF000000.
    const std::pair<QComboBox*, Border*> sides[] = {
        {cbBorderLeft, &s.left}, {cbBorderRight, &s.right}, {cbBorderTop, &s.top}, {cbBorderBottom, &s.bottom}};
    for (const auto& [box, border] : sides) {
        border->line = BorderLine(box->currentIndex());
        border->color = border->isSet() ? m_borderColor : 0xFF000000;
    }
    // A background of 0 means no fill. ORing 0xFF000000 makes a chosen colour opaque, so even
    // black is stored as 0xFF000000 and stays distinct from 0.
    s.background = cbNoFill->isChecked() ? 0 : (m_fillColor | 0xFF000000);
    s.locked = cbLocked->isChecked();
    s.hiddenFormula = cbHidden->isChecked();
    return s;
}

// Both styles are captured by value, so the returned function stays usable after the dialog is
// gone. For example, if only Bold was toggled, applying it to another cell's style sets bold and
// leaves that cell's italic, font and borders as they were.
std::function<void(Style&)> GxFormatCellsDialog::changes() const
{
    const Style a = m_start;
    const Style b = result();
    return [a, b](Style& s) {
        // Uses !(==) so that each field type only needs operator==. Borders are compared and
        // copied as whole Border values.
        auto take = [](auto& field, const auto& from, const auto& to) {
            if (!(from == to))
                field = to;
        };
        take(s.numberFormat, a.numberFormat, b.numberFormat);
        take(s.hAlign, a.hAlign, b.hAlign);
        take(s.vAlign, a.vAlign, b.vAlign);
        take(s.wrap, a.wrap, b.wrap);
        take(s.fontName, a.fontName, b.fontName);
        take(s.fontSize, a.fontSize, b.fontSize);
        take(s.bold, a.bold, b.bold);
        take(s.italic, a.italic, b.italic);
        take(s.underline, a.underline, b.underline);
        take(s.color, a.color, b.color);
        take(s.left, a.left, b.left);
        take(s.right, a.right, b.right);
        take(s.top, a.top, b.top);
        take(s.bottom, a.bottom, b.bottom);
        take(s.background, a.background, b.background);
        take(s.locked, a.locked, b.locked);
        take(s.hiddenFormula, a.hiddenFormula, b.hiddenFormula);
    };
}

void GxFormatCellsDialog::accept()
{
    // A bad entry keeps the dialog open with its reason, so nothing is applied half-way.
    QString why = vela::workbook::NumberFormat::check(edFormatCode->text());
    // The checks run in order, and only the first failing reason is shown. Unparseable size text
    // gives 0 and fails the range check: "abc" is rejected, "409" is accepted and "409.5" is
    // rejected.
    const double size = cbFontSize->currentText().toDouble();
    if (why.isEmpty() && !(size >= 1 && size <= 409))
        why = vela::TranslateText(QStringLiteral("The font size must be 1 to 409 points."));
    if (why.isEmpty() && cbFontName->currentText().trimmed().isEmpty())
        why = vela::TranslateText(QStringLiteral("Choose a font."));
    if (!why.isEmpty()) {
        // Returning without QDialog::accept() keeps the dialog open with the operator's entries
        // intact.
        platform::dialogs().messageBox(why, windowTitle(), platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    QDialog::accept();
}

} // namespace vela::workbook
