/*
 * Builds a save-file request for chart data and returns the path the platform dialog gives back.
 * The caption and filter names are translated, the dialog opens in the given folder with a *.CSV
 * name pattern, a csv default suffix and an overwrite prompt.
 */
#include "charts/ChartCsvDialog.h"

#include "platform/Dialogs.h"
#include "translation/Translator.h"

namespace vela::charts {

QString askChartCsvPath(const QString& folder)
{
    const auto T = [](const char* text) { return vela::TranslateText(QString::fromLatin1(text)); };
    platform::FileDialogRequest request;
    request.caption = T("Save Chart Data to CSV Format");
    request.directory = folder;
    request.fileName = QStringLiteral("*.CSV");
    request.filters = {T("Commer delimited") + QStringLiteral(" (*.csv)"),
                       T("Text files") + QStringLiteral(" (*.txt)")};
    request.defaultSuffix = QStringLiteral("csv");
    request.promptOverwrite = true;
    return platform::dialogs().saveFile(request);
}

} // namespace vela::charts
