/*
 * Two independent passes over Intel HEX text. CheckImage splits the text into lines and checks
 * each record strictly (hex digits, count, checksum, type and its length, end-of-file record
 * last), returning the first problem with its line number. ConvertImage is lenient: it finds each
 * ':' and copies the header, and for types 0 to 2 the following hex pairs, into the binary stream,
 * skipping what it cannot read. LoadFirmwareImage runs CheckImage before ConvertImage, so only
 * checked text is converted there.
 */
#include "HexImage.h"

#include <QList>
#include <optional>

namespace vela::firmware {
namespace {

constexpr int kHeaderBytes = 4;       // count, address high, address low, type
constexpr int kRecordEndOfFile = 1;
constexpr int kLastKnownType = 5;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The byte written by the two characters at i, if both are hex digits.
std::optional<quint8> hexPair(const QByteArray& text, qsizetype i)
{
    // Needs two characters from i; a lone final character yields nothing.
    if (i + 1 >= text.size())
        return std::nullopt;
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return quint8(high * 16 + low);
}

bool endsPairs(char c)
{
    return c == ':' || c == '\n' || c == '\r';
}

/// Appends one record from the ':' at mark; returns where scanning goes on.
qsizetype convertRecord(const QByteArray& text, qsizetype mark, QByteArray& stream)
{
    // The stream keeps the ':' itself as byte 0, so the type lands at header[4].
    QByteArray header(1, ':');
    qsizetype i = mark + 1;
    for (int b = 0; b < kHeaderBytes; ++b, i += 2) {
        const std::optional<quint8> byte = hexPair(text, i);
        // A header without eight hex digits appends nothing, and scanning resumes right after this
        // ':'.
        if (!byte)
            return mark + 1;
        header.append(char(*byte));
    }
    stream.append(header);
    // Types above 2 send only the five header bytes; scanning resumes after the header.
    if (quint8(header[4]) > 2)
        return i;
    // Example: ':0100000041BE' gives 3A 01 00 00 00 41 BE; pairs stop at ':', a line end, a
    // non-hex character or an odd last character.
    for (; i < text.size() && !endsPairs(text[i]); i += 2) {
        const std::optional<quint8> byte = hexPair(text, i);
        if (!byte)
            break;
        stream.append(char(*byte));
    }
    return i;
}

bool blank(const QByteArray& line)
{
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a')
            return false;
    return true;
}

/// The length the count of a record of this type must have; -1: any.
int requiredCount(int type)
{
    switch (type) {
    case 1: return 0;
    case 2:
    case 4: return 2;
    case 3:
    case 5: return 4;
    default: return -1;
    }
}

/// Why one line is not a sound record (empty when it is); type receives its record type.
QString checkRecord(QByteArray line, int& type)
{
    // line is a copy, so trimming trailing spaces and tabs leaves the caller's line intact.
    while (!line.isEmpty() && (line.endsWith(' ') || line.endsWith('\t')))
        line.chop(1);
    if (!line.startsWith(':'))
        return QStringLiteral("not an Intel HEX record");
    const QByteArray digits = line.mid(1);
    for (const char c : digits)
        if (hexDigit(c) < 0)
            return QStringLiteral("a character that is not a hex digit");
    if (digits.size() % 2 != 0)
        return QStringLiteral("an odd number of hex digits");
    const QByteArray bytes = QByteArray::fromHex(digits);
    if (bytes.size() < kHeaderBytes + 1)
        return QStringLiteral("a record too short for its header and checksum");
    const int count = quint8(bytes[0]);
    type = quint8(bytes[3]);
    // Worked case ':00000001FF': five bytes with count 0, so 0 + 4 + 1 matches; the sum 0x100
    // wraps to 0, and type 1 needs count 0, so the record is sound.
    if (bytes.size() != count + kHeaderBytes + 1)
        return QStringLiteral("a byte count of %1 on a record of %2 data bytes").arg(count).arg(bytes.size() - 5);
    quint8 sum = 0;
    for (const char b : bytes)
        sum = quint8(sum + quint8(b));
    if (sum != 0)
        return QStringLiteral("a record checksum that is wrong");
    if (type > kLastKnownType)
        return QStringLiteral("an unknown record type %1").arg(type);
    if (const int required = requiredCount(type); required >= 0 && count != required)
        return QStringLiteral("a record of type %1 with %2 data bytes").arg(type).arg(count);
    return {};
}

} // namespace

QByteArray ConvertImage(const QByteArray& text)
{
    QByteArray stream;
    // Everything from the first NUL on is ignored.
    qsizetype end = text.indexOf('\0');
    if (end < 0)
        end = text.size();
    const QByteArray scanned = text.left(end);
    // convertRecord returns where it stopped, and the next ':' is searched from there.
    for (qsizetype i = scanned.indexOf(':'); i >= 0; i = scanned.indexOf(':', i))
        i = convertRecord(scanned, i, stream);
    return stream;
}

QString CheckImage(const QByteArray& text)
{
    if (blank(text))
        return QStringLiteral("the file is empty");
    // A NUL would cut ConvertImage's scan short, so such a text is refused here.
    if (text.contains('\0'))
        return QStringLiteral("the file holds a NUL byte: not an Intel HEX text");
    // Lines may end in CR LF, LF or CR alone.
    QByteArray normalised = text;
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    const QList<QByteArray> lines = normalised.split('\n');
    bool ended = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (blank(lines[n]))
            continue;
        // Line numbers count from 1 and include blank lines.
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (ended)
            return where + QStringLiteral("a record after the end-of-file record");
        int type = -1;
        if (const QString problem = checkRecord(lines[n], type); !problem.isEmpty())
            return where + problem;
        // Once set, ended stays true, because any later non-blank line returns at once above.
        ended = type == kRecordEndOfFile;
    }
    if (!ended)
        return QStringLiteral("no end-of-file record: the file is cut short");
    return {};
}

} // namespace vela::firmware
