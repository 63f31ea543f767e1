/*
 * Keeps a working copy m_sets of the store's limit sets and m_current, the index of the set shown
 * in the fields, -1 for none. Before the selection moves, the fields are copied back into m_sets
 * by takeFields; showSet then shows the chosen set and enables or disables the fields. fillList
 * rebuilds the list from the copy with its signals blocked so rebuilding triggers no switch. Save
 * writes the whole copy through the store only when the shown set parses, and any refusal is
 * reported by showLimitProblem.
 */
#include "sheets/TLimitSetsDlg.h"

#include "platform/Dialogs.h"
#include "translation/Translator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vela::sheets {
namespace {

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}


// No value gives empty text, so an unset target or band shows as a blank field.
QString numberText(const std::optional<double>& v)
{
    return v ? QString::number(*v) : QString();
}

/// A field's number; empty gives no value; false when the text is not a number.
bool readOptional(const QLineEdit* e, std::optional<double>& into)
{
    const QString t = e->text().trimmed();
    // Reset first so empty or bad text leaves no earlier value: "  " gives true and no value,
    // "abc" gives false and no value.
    into.reset();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        into = v;
    return ok;
}

QLineEdit* edit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TLimitSetsDlg::TLimitSetsDlg(QWidget* parent, QString path) : QDialog(parent), m_store(std::move(path))
{
    setObjectName(QStringLiteral("LimitSetsDlg"));
    setWindowTitle(T("Limit Sets"));
    lbSets = new QListWidget;
    lbSets->setObjectName(QStringLiteral("lbSets"));
    lbSets->setAccessibleName(T("Limit sets"));
    edName = edit("edName");
    cbGeometry = new QComboBox;
    cbGeometry->setObjectName(QStringLiteral("cbGeometry"));
    // Editable, so the operator may type a geometry that is not one of the listed items.
    cbGeometry->setEditable(true);
    cbGeometry->addItems({QStringLiteral("20 \u00B0"), QStringLiteral("45 \u00B0"), QStringLiteral("60 \u00B0"),
                          QStringLiteral("85 \u00B0"), QStringLiteral("45/0 \u00B0"), kOpacityGeometry});
    edLower = edit("edLower");
    edUpper = edit("edUpper");
    edTarget = edit("edTarget");
    edBand = edit("edBand");
    auto* form = new QFormLayout;
    const auto row = [form](const char* label, QWidget* w) {
        auto* l = new QLabel(T(label));
        l->setBuddy(w);
        form->addRow(l, w);
    };
    row("Na&me", edName);
    row("&Geometry", cbGeometry);
    row("&Lower limit", edLower);
    row("&Upper limit", edUpper);
    row("&Target (optional)", edTarget);
    row("&Warning band (optional)", edBand);
    form->addRow(new QLabel(T("A batch that passes within the warning band of a limit is marked Warn.")));
    // The spanning row just added holds the note label; its word wrap is set through the property.
    form->itemAt(form->rowCount() - 1, QFormLayout::SpanningRole)->widget()->setProperty("wordWrap", true);
    auto* btNew = new QPushButton(T("&New"));
    btNew->setObjectName(QStringLiteral("btNew"));
    auto* btDelete = new QPushButton(T("&Delete"));
    btDelete->setObjectName(QStringLiteral("btDelete"));
    auto* btSave = new QPushButton(T("&Save"));
    btSave->setObjectName(QStringLiteral("btSave"));
    auto* btClose = new QPushButton(T("&Close"));
    btClose->setObjectName(QStringLiteral("btClose"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btNew, btDelete, btSave, btClose})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(lbSets, 1);
    top->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    connect(btNew, &QPushButton::clicked, this, &TLimitSetsDlg::btNewClick);
    connect(btDelete, &QPushButton::clicked, this, &TLimitSetsDlg::btDeleteClick);
    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(lbSets, &QListWidget::currentRowChanged, this, [this](int r) {
        // The set being left is written back before the new one is shown; a parse failure is not
        // reported here, the set simply keeps NaN limits until Save.
        if (r != m_current) {
            takeFields();
            showSet(r);
        }
    });
    resize(620, 320);
    reload();
}

void TLimitSetsDlg::reload()
{
    LimitProblem problem;
    // A load problem is shown, but whatever sets the store then returns are still taken.
    if (!m_store.load(&problem))
        showLimitProblem(problem);
    m_sets = m_store.sets();
    // Reset before fillList so the rebuilt list has no selection until showSet picks the first
    // set, or none when the list is empty.
    m_current = -1;
    fillList();
    showSet(m_sets.isEmpty() ? -1 : 0);
}

void TLimitSetsDlg::fillList()
{
    // Blocks currentRowChanged so clearing and refilling the list does not run takeFields against
    // rows being rebuilt.
    const QSignalBlocker block(lbSets);
    lbSets->clear();
    for (const LimitSet& s : m_sets)
        lbSets->addItem(QStringLiteral("%1  (%2)").arg(s.name, s.geometry));
    lbSets->setCurrentRow(m_current);
}

void TLimitSetsDlg::showSet(int index)
{
    // An index out of range, e.g. 5 with 3 sets, becomes -1, which disables and empties every
    // field.
    m_current = index >= 0 && index < m_sets.size() ? index : -1;
    const LimitSet s = m_current >= 0 ? m_sets[m_current] : LimitSet{};
    for (QWidget* w : std::initializer_list<QWidget*>{edName, cbGeometry, edLower, edUpper, edTarget, edBand})
        w->setEnabled(m_current >= 0);
    edName->setText(s.name);
    cbGeometry->setCurrentText(s.geometry);
    // Limits are shown only for a selected set; with none, the default LimitSet's numbers are not
    // displayed.
    edLower->setText(m_current >= 0 ? QString::number(s.lower) : QString());
    edUpper->setText(m_current >= 0 ? QString::number(s.upper) : QString());
    edTarget->setText(numberText(s.target));
    edBand->setText(numberText(s.warningBand));
    const QSignalBlocker block(lbSets);
    lbSets->setCurrentRow(m_current);
}

bool TLimitSetsDlg::takeFields()
{
    // With no set selected there is nothing to take, which counts as valid.
    if (m_current < 0)
        return true;
    LimitSet& s = m_sets[m_current];
    s.name = edName->text().trimmed();
    s.geometry = cbGeometry->currentText().trimmed();
    std::optional<double> lower, upper;
    // Both limits must be present numbers, while target and band may be empty; the && chain stops
    // at the first failure, so fields after it are not read into the set.
    const bool ok = readOptional(edLower, lower) && readOptional(edUpper, upper) && lower && upper
                    && readOptional(edTarget, s.target) && readOptional(edBand, s.warningBand);
    // A missing or unparsable limit is kept as NaN in the working copy.
    s.lower = lower.value_or(std::nan(""));
    s.upper = upper.value_or(std::nan(""));
    // The row text is updated in place, so a rename shows without rebuilding the list.
    if (QListWidgetItem* item = lbSets->item(m_current))
        item->setText(QStringLiteral("%1  (%2)").arg(s.name, s.geometry));
    return ok;
}

void TLimitSetsDlg::btNewClick()
{
    // The shown set's fields are kept first, even when they do not parse.
    takeFields();
    LimitSet s;
    s.name = T("New limit set");
    // Only the name and upper limit are given; every other field keeps LimitSet's default.
    s.upper = 100;
    m_sets << s;
    m_current = int(m_sets.size()) - 1;
    fillList();
    showSet(m_current);
    edName->setFocus();
    edName->selectAll();
}

void TLimitSetsDlg::btDeleteClick()
{
    if (m_current < 0)
        return;
    m_sets.removeAt(m_current);
    // The selection stays at the same index or moves to the new last set: deleting index 2 of 3
    // gives min(2, 1) = 1; deleting the only set gives -1.
    m_current = std::min(m_current, int(m_sets.size()) - 1);
    fillList();
    showSet(m_current);
}

bool TLimitSetsDlg::btSaveClick()
{
    LimitProblem problem;
    // takeFields fails only when a set is selected, so m_current is a valid index here.
    if (!takeFields())
        problem = {QStringLiteral("Limit set %1: every limit must be a number."), m_sets[m_current].name};
    // The store is asked only when the fields parsed; its own refusal fills problem.
    if (problem.isNull() && m_store.save(m_sets, &problem))
        return true;
    showLimitProblem(problem);
    return false;
}

void showLimitProblem(const LimitProblem& problem)
{
    // The key is translated before the argument is substituted, so a translation keeps its %1.
    const QString key = vela::TranslateText(problem.key);
    platform::dialogs().messageBox(problem.arg.isNull() ? key : key.arg(problem.arg), T("Limit Sets Error"),
                                   platform::MB_OK);
}

} // namespace vela::sheets
