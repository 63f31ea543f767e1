#pragma once
// The lab's report template: its company name, logo and footer, kept beside the settings.
#include <QString>

namespace vela::report {

/// @brief What every QC report of the lab shows in its head and foot.
struct ReportTemplate {
    QString company;
    QString logo;    ///< an image file (PNG, JPEG, SVG); empty or unreadable: no logo
    QString footer;  ///< a line under the signature (address, document number)

    /// The template file, in the per-user settings folder.
    [[nodiscard]] static QString fileName() { return QStringLiteral("QC Report.ini"); }
    /// Reads the template (missing keys are empty).
    [[nodiscard]] static ReportTemplate load();
    bool save() const;
};

} // namespace vela::report
