#pragma once
// Big-endian writing and reading of the few types the native file uses, byte for byte as
// QDataStream (Qt 6.0 encoding) writes them, straight into and out of memory. A workbook's
// cells are hundreds of thousands of small fields: going through a QIODevice for each one
// cost most of the time of a save or a load.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace vela::workbook {

/// @brief Appends big-endian fields to a byte array.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray& out) : m_out(out) {}

    ByteWriter& operator<<(quint8 v) { m_out.append(char(v)); return *this; }
    ByteWriter& operator<<(qint8 v) { m_out.append(char(v)); return *this; }
    ByteWriter& operator<<(quint16 v) { return put(v); }
    ByteWriter& operator<<(qint32 v) { return put(v); }
    ByteWriter& operator<<(quint32 v) { return put(v); }
    ByteWriter& operator<<(double v) { return put(std::bit_cast<quint64>(v)); }
    /// A quint32 byte length (0xFFFFFFFF for a null string), then the UTF-16 units.
    ByteWriter& operator<<(const QString& s)
    {
        if (s.isNull())
            return put(quint32(0xFFFFFFFF));
        put(quint32(s.size() * 2));
        for (QChar c : s)
            put(c.unicode());
        return *this;
    }
    void writeRawData(const char* data, qsizetype size) { m_out.append(data, size); }
    /// Room for this many more bytes, so a large write grows the array once.
    void reserve(qsizetype more) { m_out.reserve(m_out.size() + more); }

private:
    template <typename T>
    ByteWriter& put(T v)
    {
        const T big = qToBigEndian(v);
        m_out.append(reinterpret_cast<const char*>(&big), qsizetype(sizeof big));
        return *this;
    }
    QByteArray& m_out;
};

/// @brief Reads big-endian fields from memory. A read past the end, or a string of an odd
/// length, leaves the reader failed and gives zeros from then on.
class ByteReader {
public:
    ByteReader(const char* data, qsizetype size) : m_at(data), m_end(data + size) {}
    explicit ByteReader(const QByteArray& bytes) : ByteReader(bytes.constData(), bytes.size()) {}

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] qint64 bytesAvailable() const { return m_end - m_at; }
    [[nodiscard]] bool atEnd() const { return m_at == m_end; }

    ByteReader& operator>>(quint8& v) { return get(v); }
    ByteReader& operator>>(qint8& v) { return get(v); }
    ByteReader& operator>>(quint16& v) { return get(v); }
    ByteReader& operator>>(qint32& v) { return get(v); }
    ByteReader& operator>>(quint32& v) { return get(v); }
    ByteReader& operator>>(double& v)
    {
        quint64 bits = 0;
        get(bits);
        v = std::bit_cast<double>(bits);
        return *this;
    }
    ByteReader& operator>>(QString& s)
    {
        quint32 bytes = 0;
        get(bytes);
        s = QString();
        if (!m_ok || bytes == 0xFFFFFFFF)
            return *this;
        if (bytes % 2 != 0 || qint64(bytes) > bytesAvailable())
            return failed();
        s.resize(qsizetype(bytes / 2));
        char16_t* out = reinterpret_cast<char16_t*>(s.data());
        for (quint32 i = 0; i < bytes / 2; ++i, m_at += 2)
            out[i] = qFromBigEndian<quint16>(m_at);
        return *this;
    }
    /// The number of bytes read: size, or fewer at the end (the reader then fails).
    qsizetype readRawData(char* data, qsizetype size)
    {
        const qsizetype n = std::min<qsizetype>(size, bytesAvailable());
        std::memcpy(data, m_at, size_t(n));
        m_at += n;
        if (n < size)
            failed();
        return n;
    }

private:
    template <typename T>
    ByteReader& get(T& v)
    {
        if (!m_ok || bytesAvailable() < qint64(sizeof(T))) {
            v = T{};
            return failed();
        }
        v = qFromBigEndian<T>(m_at);
        m_at += sizeof(T);
        return *this;
    }
    ByteReader& failed()
    {
        m_ok = false;
        m_at = m_end;
        return *this;
    }
    const char* m_at;
    const char* m_end;
    bool m_ok = true;
};

} // namespace vela::workbook
