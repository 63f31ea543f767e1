/*
 * Converts cell values to and from text. Error codes map to and from their display texts through
 * one table indexed by code. The factories build typed values; Value::number turns a non-finite
 * input into a #NUM! error, so no value ever holds an infinity or NaN. numberToText writes up to
 * 15 significant digits, in scientific form only for very large or very small magnitudes. Booleans
 * keep 1 or 0 in the number field and compare like numbers.
 */
#include "workbook/engine/Value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

namespace vela::workbook {

namespace {
// Indexed by the ErrorCode's integer value up to ErrorCode::Circular; both lookups below depend on
// this order.
const char* const kErrorTexts[] = {"", "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#CIRC!"};
}

QString errorText(ErrorCode e)
{
    const int i = int(e);
    // A code outside the table gives an empty string instead of reading past the array.
    return (i >= 0 && i <= int(ErrorCode::Circular)) ? QString::fromLatin1(kErrorTexts[i]) : QString();
}

ErrorCode errorFromText(const QString& text)
{
    // Every error text has at least four characters and starts with '#', so shorter or other text
    // fails before the table is searched.
    if (text.size() < 4 || text[0] != u'#')
        return ErrorCode::None;
    // Starts at 1, skipping the entry for no error; matching ignores case, so "#n/a" is found.
    for (int i = 1; i <= int(ErrorCode::Circular); ++i)
        if (text.compare(QLatin1String(kErrorTexts[i]), Qt::CaseInsensitive) == 0)
            return ErrorCode(i);
    return ErrorCode::None;
}

Value Value::number(double v)
{
    Value r;
    if (!std::isfinite(v)) {
        r.m_type = Type::Error;
        r.m_error = ErrorCode::Num;
        return r;
    }
    r.m_type = Type::Number;
    r.m_number = v == 0 ? 0.0 : v; // no negative zero
    return r;
}

Value Value::text(const QString& s)
{
    Value r;
    r.m_type = Type::Text;
    r.m_text = s;
    return r;
}

Value Value::boolean(bool b)
{
    Value r;
    r.m_type = Type::Boolean;
    r.m_number = b ? 1 : 0;
    return r;
}

Value Value::error(ErrorCode e)
{
    Value r;
    r.m_type = Type::Error;
    r.m_error = e;
    return r;
}

QString Value::toString() const
{
    switch (m_type) {
    case Type::Empty: return {};
    case Type::Number: return numberToText(m_number);
    case Type::Text: return m_text;
    case Type::Boolean: return m_number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Error: return errorText(m_error);
    }
    return {};
}

bool operator==(const Value& a, const Value& b)
{
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case Value::Type::Empty: return true;
    case Value::Type::Text: return a.m_text == b.m_text;
    case Value::Type::Error: return a.m_error == b.m_error;
    // Numbers and booleans land here; the types already matched, so TRUE never equals the number
    // 1.
    default: return a.m_number == b.m_number;
    }
}

QString numberToText(double v)
{
    if (!std::isfinite(v))
        return errorText(ErrorCode::Num);
    if (v == 0)
        return QStringLiteral("0");
    // 15 significant digits: d.dddddddddddddd e±x (correctly rounded, as printf's %.14e)
    char buf[48];
    // Precision 14 gives one digit before the point and 14 after, e.g. 1234.5 becomes
    // "1.23450000000000e+03".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    *res.ptr = 0;
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    char digits[24];
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[n++] = *p;
    // The loop stopped at 'e', so p + 1 is the signed exponent, 3 in the example.
    const int exponent = std::atoi(p + 1);
    // Trailing zeros go: "1.23450000000000" leaves digits 12345, n = 5.
    while (n > 1 && digits[n - 1] == '0')
        --n;
    char out[48];
    int o = 0;
    if (negative)
        out[o++] = '-';
    auto put = [&](const char* from, int count) {
        std::memcpy(out + o, from, size_t(count));
        o += count;
    };
    if (exponent >= 15 || exponent < -9) {
        // Reached for exponents of 15 or more or below -9: 1.5e20 gives "1.5E+20", 1e-10 gives
        // "1E-10".
        out[o++] = digits[0];
        if (n > 1) {
            out[o++] = '.';
            put(digits + 1, n - 1);
        }
        o += std::snprintf(out + o, sizeof out - size_t(o), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        // For 0.00123 the exponent is -3 and the digits are 123: "0." then two zeros then "123".
        out[o++] = '0';
        out[o++] = '.';
        for (int z = 0; z < -exponent - 1; ++z)
            out[o++] = '0';
        put(digits, n);
    } else if (n <= exponent + 1) {
        // A whole number, e.g. 1200: digits 12 and exponent 3, padded with two zeros.
        put(digits, n);
        for (int z = 0; z < exponent + 1 - n; ++z)
            out[o++] = '0';
    } else {
        // For 1234.5 the first exponent + 1 = 4 digits come before the point and "5" after it.
        put(digits, exponent + 1);
        out[o++] = '.';
        put(digits + exponent + 1, n - exponent - 1);
    }
    return QString::fromLatin1(out, o);
}

} // namespace vela::workbook
