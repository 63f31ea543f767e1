#pragma once
// Intel HEX texts for the tests, built from the record layout: ':' count, address, type, data,
// and a checksum that makes the record's bytes sum to zero.
#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

namespace vela::test {

/// One record line with its CR LF.
inline QByteArray hexRecord(int type, quint16 address, const QByteArray& data)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    quint8 sum = 0;
    for (const char b : bytes)
        sum = quint8(sum + quint8(b));
    bytes.append(char(quint8(0x100 - sum)));
    return ':' + bytes.toHex().toUpper() + "\r\n";
}

inline const QByteArray kEndOfFile = ":00000001FF\r\n";

/// data as records of recordBytes from address start (16-bit, wrapping into the next segment
/// is not needed here), after the prefix records, ending with the end-of-file record.
inline QByteArray hexImage(const QByteArray& data, int recordBytes = 16, quint16 start = 0,
                           const QByteArray& prefix = {})
{
    QByteArray text = prefix;
    for (qsizetype at = 0; at < data.size(); at += recordBytes)
        text += hexRecord(0, quint16(start + at), data.mid(at, recordBytes));
    return text + kEndOfFile;
}

/// Reproducible bytes that look like a program.
inline QByteArray firmwareBytes(qsizetype size, quint32 seed = 16)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

/// The record stream of an image built by hexImage: the record bytes without the ASCII.
inline QByteArray streamOf(const QByteArray& hexText)
{
    QByteArray stream;
    for (const QByteArray& line : hexText.split('\n')) {
        const QByteArray record = line.trimmed();
        if (record.startsWith(':'))
            stream += ':' + QByteArray::fromHex(record.mid(1));
    }
    return stream;
}

} // namespace vela::test
