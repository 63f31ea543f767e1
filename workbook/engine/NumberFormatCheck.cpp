// The format catalogue and the check of format codes typed by the operator. The formatter itself
// is lenient (it shows what it can of any code); codes that a user types are checked first, so
// a typing slip is refused with its reason instead of showing odd texts.
#include "workbook/engine/NumberFormat.h"

#include <QRegularExpression>
#include <algorithm>

namespace vela::workbook {
namespace {

QString checkBracket(const QString& inner)
{
    static const QRegularExpression known(
        QStringLiteral("^(black|blue|cyan|green|magenta|red|white|yellow|color([1-9]|[1-4][0-9]|5[0-6])"
                       "|h+|m+|s+|[<>=]{1,2}-?[0-9.]+|\\$.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (known.match(inner).hasMatch())
        return {};
    return QStringLiteral("\"[%1]\" is not a colour, an elapsed time or a condition.").arg(inner);
}

// Letters that mean something outside quotes; every other letter must be quoted or escaped.
bool isCodeLetter(const QString& code, int i, int& length)
{
    static const char* const words[] = {"General", "AM/PM", "A/P"};
    for (const char* w : words) {
        const QLatin1String word(w);
        if (code.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            length = int(word.size());
            return true;
        }
    }
    const QChar l = code.at(i).toLower();
    length = 1;
    if (l == u'e')
        return i + 1 < code.size() && (code.at(i + 1) == u'+' || code.at(i + 1) == u'-');
    return l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's';
}

} // namespace

const QStringList& NumberFormat::catalogue()
{
    static const QStringList codes = [] {
        QStringList c = builtInCodes();
        std::stable_sort(c.begin(), c.end(),
                         [](const QString& a, const QString& b) { return category(a) < category(b); });
        return c;
    }();
    return codes;
}

QString NumberFormat::check(const QString& code)
{
    if (code.trimmed().isEmpty())
        return QStringLiteral("The number format is empty.");
    int sections = 1;
    for (int i = 0; i < code.size();) {
        const QChar c = code.at(i);
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            if (end < 0)
                return QStringLiteral("A quoted text in the number format is not closed.");
            i = int(end) + 1;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0)
                return QStringLiteral("A \"[\" in the number format is not closed.");
            if (QString why = checkBracket(code.mid(i + 1, end - i - 1)); !why.isEmpty())
                return why;
            i = int(end) + 1;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            if (i + 1 >= code.size())
                return QStringLiteral("\"%1\" at the end of the number format needs a character after it.").arg(c);
            i += 2;
        } else if (c == u']') {
            return QStringLiteral("A \"]\" in the number format has no \"[\".");
        } else if (c == u';') {
            if (++sections > 4)
                return QStringLiteral("A number format has at most four sections.");
            ++i;
        } else if (c.isLetter()) {
            int length = 1;
            if (!isCodeLetter(code, i, length))
                return QStringLiteral("\"%1\" in the number format must be quoted.").arg(c);
            i += length;
        } else {
            ++i;
        }
    }
    return {};
}

} // namespace vela::workbook
