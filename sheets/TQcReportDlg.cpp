/*
 * Builds two group boxes of line edits, the report template (company, logo, footer) and the report
 * header, plus a Browse button that fills the logo path from a file dialog. prefill reads the
 * saved ReportTemplate and a "Last Report" section of the template's settings file; remember
 * writes the same values back, so the next prefill starts from the last report. header and
 * reportTemplate return the trimmed texts. The instrument is never remembered and always comes
 * from the caller of prefill.
 */
#include "sheets/TQcReportDlg.h"

#include "platform/Dialogs.h"
#include "platform/PrivateProfile.h"
#include "translation/Translator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vela::sheets {
namespace {

QString T(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

const QString kLastSection = QStringLiteral("Last Report");

} // namespace

TQcReportDlg::TQcReportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QcReportDlg"));
    setWindowTitle(T("QC Report"));
    // Each line edit is created here and stored through the member address given, so the member
    // pointers are only valid after both calls below.
    const auto form = [this](QGroupBox* box, const QList<std::pair<const char*, QLineEdit**>>& rows) {
        auto* f = new QFormLayout(box);
        for (const auto& [label, into] : rows) {
            *into = new QLineEdit;
            auto* l = new QLabel(T(label));
            l->setBuddy(*into);
            f->addRow(l, *into);
        }
    };
    auto* templ = new QGroupBox(T("Report template"));
    form(templ, {{"&Company name", &edCompany}, {"&Logo file", &edLogo}, {"&Footer", &edFooter}});
    auto* head = new QGroupBox(T("Report header"));
    form(head, {{"&Product", &edProduct}, {"&Operator", &edOperator}, {"&Instrument", &edInstrument},
                {"&Serial number", &edSerial}, {"Calibration &date", &edCalibration}});
    // These object names are what field() looks up.
    for (auto [e, name] : {std::pair{edCompany, "edCompany"}, {edLogo, "edLogo"}, {edFooter, "edFooter"},
                           {edProduct, "edProduct"}, {edOperator, "edOperator"}, {edInstrument, "edInstrument"},
                           {edSerial, "edSerial"}, {edCalibration, "edCalibration"}})
        e->setObjectName(QString::fromLatin1(name));
    auto* browse = new QPushButton(T("&Browse..."));
    browse->setObjectName(QStringLiteral("btBrowseLogo"));
    // The Browse button is an unlabelled last row of the template form; the cast holds because
    // form gave the box a QFormLayout.
    static_cast<QFormLayout*>(templ->layout())->addRow(QString(), browse);
    connect(browse, &QPushButton::clicked, this, [this] {
        platform::FileDialogRequest r;
        r.caption = T("Logo file");
        r.filters = {T("Images (*.png *.jpg *.jpeg *.bmp *.svg)")};
        // Only the first chosen file is used; an empty result, as from a cancel, leaves the text
        // unchanged.
        const QStringList files = platform::dialogs().openFiles(r);
        if (!files.isEmpty())
            edLogo->setText(files.first());
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The OK button is relabelled; pressing it accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setText(T("Create &Report..."));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btCreate"));
    buttons->button(QDialogButtonBox::Cancel)->setText(T("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(templ);
    layout->addWidget(head);
    layout->addWidget(buttons);
    resize(520, 420);
}

void TQcReportDlg::prefill(const QString& instrument, const QString& limitSet)
{
    const report::ReportTemplate t = report::ReportTemplate::load();
    edCompany->setText(t.company);
    edLogo->setText(t.logo);
    edFooter->setText(t.footer);
    const platform::PrivateProfile ini(report::ReportTemplate::fileName());
    // A limit-set name, when given, takes the place of the remembered product.
    edProduct->setText(limitSet.isEmpty() ? ini.readString(kLastSection, QStringLiteral("Product"), {}) : limitSet);
    edOperator->setText(ini.readString(kLastSection, QStringLiteral("Operator"), {}));
    // Always taken from the caller; it is not read from or written to the settings file.
    edInstrument->setText(instrument);
    edSerial->setText(ini.readString(kLastSection, QStringLiteral("Serial Number"), {}));
    edCalibration->setText(ini.readString(kLastSection, QStringLiteral("Calibration Date"), {}));
}

report::ReportHeader TQcReportDlg::header() const
{
    report::ReportHeader h;
    h.company = edCompany->text().trimmed();
    h.product = edProduct->text().trimmed();
    h.operatorName = edOperator->text().trimmed();
    h.instrument = edInstrument->text().trimmed();
    h.serialNumber = edSerial->text().trimmed();
    h.calibrationDate = edCalibration->text().trimmed();
    return h;
}

report::ReportTemplate TQcReportDlg::reportTemplate() const
{
    // Brace-initialised in the order company, logo, footer.
    return {edCompany->text().trimmed(), edLogo->text().trimmed(), edFooter->text().trimmed()};
}

void TQcReportDlg::remember() const
{
    // The template is saved first, then the header fields go into the "Last Report" section of the
    // same file that prefill reads.
    reportTemplate().save();
    platform::PrivateProfile ini(report::ReportTemplate::fileName());
    ini.writeString(kLastSection, QStringLiteral("Product"), edProduct->text().trimmed());
    ini.writeString(kLastSection, QStringLiteral("Operator"), edOperator->text().trimmed());
    ini.writeString(kLastSection, QStringLiteral("Serial Number"), edSerial->text().trimmed());
    ini.writeString(kLastSection, QStringLiteral("Calibration Date"), edCalibration->text().trimmed());
}

QLineEdit* TQcReportDlg::field(const char* name) const
{
    // Looks the edit up by the object names set in the constructor, e.g. "edSerial"; an unknown
    // name gives null.
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

} // namespace vela::sheets
