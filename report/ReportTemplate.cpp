/*
 * Loads and saves the report template as three string keys of one section in the "QC Report.ini"
 * profile through platform::PrivateProfile. load builds the struct in field order: company, logo,
 * footer.
 */
#include "report/ReportTemplate.h"

#include "platform/PrivateProfile.h"

namespace vela::report {
namespace {

const QString kSection = QStringLiteral("Report Template");

} // namespace

ReportTemplate ReportTemplate::load()
{
    const platform::PrivateProfile ini(fileName());
    return {ini.readString(kSection, QStringLiteral("Company Name"), {}),
            ini.readString(kSection, QStringLiteral("Logo"), {}),
            ini.readString(kSection, QStringLiteral("Footer"), {})};
}

// The writes are chained with &&, so after the first failed write the later keys are not written,
// and the result is false.
bool ReportTemplate::save() const
{
    platform::PrivateProfile ini(fileName());
    return ini.writeString(kSection, QStringLiteral("Company Name"), company)
           && ini.writeString(kSection, QStringLiteral("Logo"), logo)
           && ini.writeString(kSection, QStringLiteral("Footer"), footer);
}

} // namespace vela::report
