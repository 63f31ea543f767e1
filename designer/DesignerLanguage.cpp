/*
 * Finds and installs the designer's translation. languageFolders gives the program folder and an
 * installed share folder, and installLanguage walks the names from languageFileCandidates in
 * order, stopping at the first file that loads.
 */
#include "DesignerLanguage.h"

#include "DesignerRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace vela::designer {

QStringList languageFolders()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir, QFileInfo(dir + QStringLiteral("/../share/tblx/translations")).absoluteFilePath()};
}

QString installLanguage(const QStringList& folders, const QString& localeName)
{
    for (const QString& path : languageFileCandidates(folders, localeName)) {
        if (!QFileInfo(path).isFile())
            continue;
        // Parented to the application object, which then owns it; a failed load deletes it at
        // once.
        auto* own = new QTranslator(QCoreApplication::instance());
        if (!own->load(path)) {
            delete own;
            continue;
        }
        // Qt's standard buttons and dialogs in the same language, when Qt ships it.
        auto* qt = new QTranslator(QCoreApplication::instance());
        // own->language() is the language recorded in the loaded file, so Qt's own texts match the
        // file actually found, not the requested locale.
        if (qt->load(QStringLiteral("qtbase_") + own->language(),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        QCoreApplication::installTranslator(own);
        return path;
    }
    return {};
}

} // namespace vela::designer
