/*
 * Stores the designer's main-window placement, tool-bar layout and recent-file list in the user's
 * QSettings. Each reader and writer opens its own QSettings object, so no settings state is kept
 * between calls. Every key is built under the profile prefix by key(). Each reader falls back to a
 * default when a stored value is missing or has the wrong type.
 */
#include "DesignerSettings.h"

#include "DesignerRules.h"

#include <QSettings>

namespace vela::designer {
namespace {

QSettings open()
{
    return QSettings(QString::fromLatin1(DesignerSettings::kOrganisation),
                     QString::fromLatin1(DesignerSettings::kApplication));
}

// Prefixes a setting name with the profile, so "Settings/ParentRect" becomes
// "Designer/MDI/Settings/ParentRect".
QString key(const char* name)
{
    return QString::fromLatin1(DesignerSettings::kProfile) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

DesignerSettings::Placement DesignerSettings::placement() const
{
    const QSettings s = open();
    Placement p;
    p.parentRect = parentRectFromSetting(s.value(key("Settings/ParentRect")));
    p.parentMaximize = int32Setting(s.value(key("Settings/ParentMaximize"))).value_or(0) != 0;
    p.childMaximize = int32Setting(s.value(key("Settings/ChildMaximize"))).value_or(0) != 0;
    return p;
}

void DesignerSettings::setPlacement(const Placement& p)
{
    QSettings s = open();
    s.setValue(key("Settings/ParentMaximize"), p.parentMaximize ? 1 : 0);
    // An absent rectangle writes nothing, so a rectangle stored earlier stays in place.
    if (p.parentRect)
        s.setValue(key("Settings/ParentRect"), parentRectToSetting(*p.parentRect));
    s.setValue(key("Settings/ChildMaximize"), p.childMaximize ? 1 : 0);
}

QByteArray DesignerSettings::barState() const
{
    const QVariant v = open().value(key("ControlBars/Placement"));
    // Anything other than a byte array, including a missing key, gives an empty state.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

void DesignerSettings::setBarState(const QByteArray& state)
{
    open().setValue(key("ControlBars/Placement"), state);
}

QStringList DesignerSettings::recentFiles() const
{
    const QSettings s = open();
    QStringList files;
    // Slots run from File1 to File{kRecentFiles}. Empty or non-string slots are skipped, so the
    // list can be shorter than the slot count.
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QVariant v = s.value(key("Recent File List/File") + QString::number(i));
        if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
            files << v.toString();
    }
    return files;
}

void DesignerSettings::setRecentFiles(const QStringList& files)
{
    QSettings s = open();
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString k = key("Recent File List/File") + QString::number(i);
        // Slots past the end of the list are removed, so a shorter list leaves no stale names
        // behind. Entries beyond kRecentFiles are never stored.
        if (i <= files.size())
            s.setValue(k, files.at(i - 1));
        else
            s.remove(k);
    }
}

} // namespace vela::designer
