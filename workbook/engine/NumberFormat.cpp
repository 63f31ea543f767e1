/*
 * Formats values with spreadsheet number format codes and converts between calendar days and
 * 1900-system serial numbers. A code is parsed into sections by parseFormatCode once and kept in a
 * static table, with a one-entry memo of the last code in front of it. format and category both
 * read those sections: format picks the text section or the section matching the number, and
 * category looks only at the first section. The table and the memo are static state shared by
 * every call.
 */
#include "workbook/engine/NumberFormat.h"
#include "workbook/engine/NumberFormatSection.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace vela::workbook {

namespace {
const QDate kEpoch(1899, 12, 30); // serial 0 for dates after the fictitious 1900-02-29

const QVector<FormatSection>& sectionsOfUncached(QHash<QString, QVector<FormatSection>>& cache, const QString& code);

// Returns a reference to lastSections, so it stays valid only until a later call with another code
// replaces it.
const QVector<FormatSection>& sectionsOf(const QString& code)
{
    static QHash<QString, QVector<FormatSection>> cache;
    // Cells of a column mostly share one style: the code of the last call answers without
    // hashing (a copy, as the table may move its entries when it grows).
    static QString lastCode;
    static QVector<FormatSection> lastSections;
    static bool haveLast = false;
    // Comparing data pointers first skips the character compare when the caller passes the same
    // shared string again; the isNull check keeps a null code and an empty code apart.
    if (haveLast && code.size() == lastCode.size() && (code.constData() == lastCode.constData() || code == lastCode)
        && code.isNull() == lastCode.isNull())
        return lastSections;
    lastSections = sectionsOfUncached(cache, code);
    lastCode = code;
    haveLast = true;
    return lastSections;
}

const QVector<FormatSection>& sectionsOfUncached(QHash<QString, QVector<FormatSection>>& cache, const QString& code)
{
    auto it = cache.find(code);
    if (it == cache.end()) {
        // When the table holds more than 4096 codes it is emptied completely rather than trimmed.
        if (cache.size() > 4096)
            cache.clear();
        it = cache.insert(code, parseFormatCode(code));
    }
    return *it;
}
} // namespace

double NumberFormat::dateSerial(int year, int month, int day)
{
    // QDate has no 1900-02-29, so that day is answered before validation with its serial 60.
    if (year == 1900 && month == 2 && day == 29)
        return 60;
    const QDate d(year, month, day);
    // Years before 1900 and days QDate rejects both give -1.
    if (!d.isValid() || year < 1900)
        return -1;
    // Worked numbers: 1900-01-01 is 2 days after the epoch and becomes serial 1. 1900-03-01 is 61
    // days after it and stays 61, leaving 60 for the fictitious day.
    double s = double(kEpoch.daysTo(d));
    if (s < 61) // before March 1900 the 1900 system is one day behind (no 1900-02-29 exists)
        s -= 1;
    return s;
}

bool NumberFormat::serialToDate(double serial, int& year, int& month, int& day)
{
    // 2958466 is the first serial past the last day this system accepts.
    if (serial < 0 || serial >= 2958466)
        return false;
    const qint64 whole = qint64(std::floor(serial));
    if (whole == 60) {
        year = 1900;
        month = 2;
        day = 29;
        return true;
    }
    // Serial 0 is reported as day 0 of January 1900, which QDate cannot hold.
    if (whole == 0) {
        year = 1900;
        month = 1;
        day = 0;
        return true;
    }
    // Below 60, one day is added back to undo the shift: serial 1 gives addDays(2), which is
    // 1900-01-01.
    const QDate d = kEpoch.addDays(whole < 60 ? whole + 1 : whole);
    year = d.year();
    month = d.month();
    day = d.day();
    return true;
}

FormattedValue NumberFormat::format(const Value& v, const QString& code)
{
    FormattedValue out;
    // An empty value gives empty text and no colour.
    if (v.isEmpty())
        return out;
    if (v.isError() || v.isBoolean()) {
        out.text = v.toString();
        return out;
    }
    const QVector<FormatSection>& secs = sectionsOf(code);
    if (v.isText()) {
        const FormatSection* s = textSection(secs);
        // Text under a code with no text section is shown as it is.
        if (!s) {
            out.text = v.asText();
            return out;
        }
        out.text = formatTextSection(*s, v.asText());
        out.color = s->color;
        return out;
    }
    const double x = v.asNumber();
    bool dropSign = false;
    const FormatSection& s = numberSection(secs, x, dropSign);
    // When numberSection sets dropSign, the chosen section formats the magnitude instead of the
    // signed value.
    out.text = formatNumberSection(s, dropSign ? std::fabs(x) : x);
    out.color = s.color;
    return out;
}

QString NumberFormat::formatNumber(double v, const QString& code)
{
    return format(Value::number(v), code).text;
}

int NumberFormat::category(const QString& code)
{
    // Empty and General codes are answered without parsing.
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return 0;
    const QVector<FormatSection>& secs = sectionsOf(code);
    const FormatSection& s = secs.front();
    if (s.isText)
        return 8;
    if (s.isDate)
        return s.hasDay || s.hasYear || s.hasMonth ? 3 : 4;
    if (s.percent > 0)
        return 5;
    if (s.fraction)
        return 6;
    if (s.exponent)
        return 7;
    if (s.currency)
        return 2;
    return 1;
}

const QStringList& NumberFormat::builtInCodes()
{
    static const QStringList codes = {
        QStringLiteral("General"), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("#,##0"),
        QStringLiteral("#,##0.00"), QStringLiteral("0.0"), QStringLiteral("0.000"),
        QStringLiteral("\"$\"#,##0_);(\"$\"#,##0)"), QStringLiteral("\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"),
        QStringLiteral("0%"), QStringLiteral("0.00%"), QStringLiteral("0.00E+00"), QStringLiteral("# ?/?"),
        QStringLiteral("# ?" "?/?" "?"), QStringLiteral("d/m/yyyy"), QStringLiteral("d-mmm-yy"), QStringLiteral("d-mmm"),
        QStringLiteral("mmm-yy"), QStringLiteral("dd/mm/yyyy hh:mm"), QStringLiteral("h:mm AM/PM"),
        QStringLiteral("h:mm:ss AM/PM"), QStringLiteral("hh:mm"), QStringLiteral("hh:mm:ss"), QStringLiteral("[h]:mm:ss"),
        QStringLiteral("@"),
    };
    return codes;
}

} // namespace vela::workbook
