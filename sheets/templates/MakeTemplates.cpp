// Writes the two analysis templates into a folder (the run-time tree's sys/ at build time).
#include "sheets/AnalysisTemplates.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 for the first template that fails to build or write, 0 when
    // both are written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vela-make-templates FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto kind : {vela::sheets::SheetKind::Gloss, vela::sheets::SheetKind::Opacity}) {
        vela::workbook::Workbook wb;
        QString error;
        // The template name may carry a backslash-separated folder; only the part after the last
        // backslash is kept, so each file lands directly in FOLDER.
        const QString path = folder.filePath(vela::sheets::templateName(kind).section(QLatin1Char('\\'), -1));
        if (!vela::sheets::buildTemplate(wb, kind, &error)
            || !vela::workbook::WorkbookFile::write(wb, path, vela::workbook::FileType::VtsCurrent, &error)) {
            std::fprintf(stderr, "vela-make-templates: %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
