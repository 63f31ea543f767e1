/*
 * Validates and stores defined names in a map keyed by their upper-case spelling, so lookups,
 * replacements and removals ignore case. The stored DefinedName keeps the spelling last given to
 * define(), which trims the name and runs checkName() before it looks at the range.
 */
#include "workbook/engine/DefinedNames.h"

#include <QRegularExpression>

namespace vela::workbook {

QString DefinedNames::checkName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("A name cannot be empty.");
    if (name.size() > 255)
        return QStringLiteral("A name can have at most 255 characters.");
    // Unicode letters count, so an accented first letter passes.
    if (!name.at(0).isLetter() && name.at(0) != u'_')
        return QStringLiteral("A name must start with a letter or an underscore.");
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'.')
            return QStringLiteral("A name can hold only letters, digits, \"_\" and \".\".");
    // Anything a formula would read as a reference stays a reference: A1 style with up to three
    // letters (even beyond the last column) and R1C1 style.
    static const QRegularExpression a1(QStringLiteral("^[A-Za-z]{1,3}[0-9]+$"));
    // Bare "R", "C" and "RC" match too, so "R2C" is refused while "Rate" passes; four letters
    // before digits, as in "ABCD1", is not a reference and is allowed.
    static const QRegularExpression r1c1(QStringLiteral("^[Rr][0-9]*([Cc][0-9]*)?$|^[Cc][0-9]*$"));
    if (a1.match(name).hasMatch() || r1c1.match(name).hasMatch())
        return QStringLiteral("\"%1\" is a cell reference and cannot be a name.").arg(name);
    if (name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"%1\" is a logical value and cannot be a name.").arg(name);
    return {};
}

QString DefinedNames::define(const QString& name, int sheetId, const Range& range)
{
    const QString n = name.trimmed();
    if (QString why = checkName(n); !why.isEmpty())
        return why;
    if (!range.isValid())
        return QStringLiteral("The name must refer to a valid range.");
    // insert() replaces an entry with the same upper-case key, so defining "limits" over "Limits"
    // keeps one entry with the new spelling and range.
    m_names.insert(n.toUpper(), DefinedName{n, sheetId, range});
    return {};
}

bool DefinedNames::remove(const QString& name)
{
    // False when no entry had this spelling.
    return m_names.remove(name.trimmed().toUpper()) > 0;
}

std::optional<DefinedName> DefinedNames::find(const QString& name) const
{
    const auto it = m_names.constFind(name.toUpper());
    if (it == m_names.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace vela::workbook
