// Numbers, dates and times typed as text.
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/Value.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace vela::workbook {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// [+-]? (digits [.] digits* | . digits+) ([eE] [+-]? digits+)?, ASCII digits only.
bool numberShape(const QString& t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype int0 = i;
    while (i < n && isDigit(t[i]))
        ++i;
    // After a leading digit, a point and a fraction are both optional, so "5." passes; with no
    // leading digit a point must be followed by a digit, so "." and "-" alone fail.
    if (i > int0) {
        if (i < n && t[i] == u'.')
            ++i;
        while (i < n && isDigit(t[i]))
            ++i;
    } else {
        if (i >= n || t[i] != u'.')
            return false;
        const qsizetype frac0 = ++i;
        while (i < n && isDigit(t[i]))
            ++i;
        if (i == frac0)
            return false;
    }
    // An exponent marker needs at least one digit: "1e" and "1e+" fail.
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        const qsizetype exp0 = i;
        while (i < n && isDigit(t[i]))
            ++i;
        if (i == exp0)
            return false;
    }
    // Anything left over, such as "1.2.3" or "12abc", fails.
    return i == n;
}

bool plainNumber(QString t, double& out)
{
    // Commas are accepted only as thousands separators after one to three leading digits, with no
    // exponent: "1,234.5" becomes "1234.5", while "12,34" fails.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
    if (t.contains(u',')) {
        if (!grouped.match(t).hasMatch())
            return false;
        t.remove(u',');
    }
    if (!numberShape(t))
        return false;
    // The shape is plain ASCII: convert without the locale machinery, correctly rounded as
    // toDouble rounds; anything out of the normal range goes the long way.
    char buf[64];
    // Fast path only when the text fits the buffer; the '+' is dropped because from_chars does not
    // take one.
    if (t.size() < qsizetype(sizeof buf)) {
        qsizetype n = 0;
        for (QChar c : t)
            if (c != u'+')
                buf[n++] = char(c.unicode());
        double v = 0;
        const auto res = std::from_chars(buf, buf + n, v);
        if (res.ec == std::errc() && res.ptr == buf + n && (std::isnormal(v) || v == 0)) {
            // Checks whether every mantissa digit is zero, so a nonzero mantissa that came out as
            // 0 (underflow, e.g. "1e-400") is not taken as zero.
            bool zero = true;
            for (qsizetype i = 0; i < n && buf[i] != 'e' && buf[i] != 'E'; ++i)
                zero = zero && !(buf[i] >= '1' && buf[i] <= '9');
            if (v != 0 || zero) {
                out = v;
                return true;
            }
        }
    }
    bool ok = false;
    out = t.toDouble(&ok);
    // Infinite results, such as "1e400", are refused.
    return ok && std::isfinite(out);
}

bool timeOfDay(const QString& t, double& out)
{
    // Hours of one or two digits, minutes of two digits, optional seconds with a fraction, and an
    // optional AM or PM.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}(?:\\.\\d+)?))?\\s*([AaPp][Mm])?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const double s = m.captured(3).isEmpty() ? 0 : m.captured(3).toDouble();
    if (!m.captured(4).isEmpty()) {
        // With AM/PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
        if (h < 1 || h > 12)
            return false;
        h = (h % 12) + (m.captured(4).toUpper() == QLatin1String("PM") ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s >= 60)
        return false;
    // A fraction of a day: 18:00 gives 64800 / 86400 = 0.75.
    out = (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

bool calendarDate(const QString& t, double& out)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/.](\\d{1,2})[/.](\\d{2}|\\d{4})$"));
    int y = 0, m = 0, d = 0;
    if (const auto a = iso.match(t); a.hasMatch()) {
        y = a.captured(1).toInt();
        m = a.captured(2).toInt();
        d = a.captured(3).toInt();
    } else if (const auto b = dmy.match(t); b.hasMatch()) {
        d = b.captured(1).toInt();
        m = b.captured(2).toInt();
        y = b.captured(3).toInt();
        // Two-digit years pivot at 30: "29" becomes 2029 and "30" becomes 1930.
        if (b.captured(3).size() == 2)
            y += y < 30 ? 2000 : 1900;
    } else {
        return false;
    }
    const double s = NumberFormat::dateSerial(y, m, d);
    // A negative serial is refused as a date outside the supported range.
    if (s < 0)
        return false;
    int yy, mm, dd;
    if (!NumberFormat::serialToDate(s, yy, mm, dd) || yy != y || mm != m || dd != d)
        return false; // 31/02 and the like
    out = s;
    return true;
}

} // namespace

bool textToNumber(const QString& text, double& out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negate = false;
    // Accounting negatives: "(5)" reads as -5.
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negate = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    double scale = 1;
    // "5%" gives 0.05, and "(5%)" gives -0.05.
    if (t.endsWith(u'%')) {
        scale = 0.01;
        t.chop(1);
        t = t.trimmed();
    }
    // Numbers, times and dates all start with a digit, a sign or a decimal point.
    if (t.isEmpty() || !(isDigit(t[0]) || t[0] == u'+' || t[0] == u'-' || t[0] == u'.'))
        return false;
    if (plainNumber(t, out)) {
        out *= negate ? -scale : scale;
        return true;
    }
    // Parentheses and percent apply only to plain numbers, so "(12:00)" and "1/1/2020%" fail.
    if (negate || scale != 1)
        return false;
    if (timeOfDay(t, out) || calendarDate(t, out))
        return true;
    const qsizetype space = t.indexOf(u' ');
    double d = 0, tm = 0;
    // Date and time separated by the first space add up: "2020-01-31 12:30" gives the date's
    // serial plus 0.520833.
    if (space > 0 && calendarDate(t.left(space), d) && timeOfDay(t.mid(space + 1).trimmed(), tm)) {
        out = d + tm;
        return true;
    }
    return false;
}

} // namespace vela::workbook
