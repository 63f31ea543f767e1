#pragma once
// Writer and reader of the native format (layout in VtsFormat.cpp).
#include "workbook/engine/Cell.h"
#include "workbook/engine/FormulaNode.h"

#include "workbook/engine/ByteStream.h"
#include "workbook/engine/VtsSections.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <vector>

namespace vela::workbook {

class Workbook;
class Sheet;

inline constexpr char kVtsMagic[4] = {'V', 'T', 'S', 'B'};
inline constexpr quint16 kVtsVersion = 3;
/// The first version whose body ends with tagged sections (VtsSections.h).
inline constexpr quint16 kVtsFirstSectioned = 3;
/// Flag of version 2: the body after the header is zlib-compressed (qCompress framing).
inline constexpr quint16 kVtsCompressed = 0x0001;
/// The largest body a file may unpack to.
inline constexpr qint64 kVtsMaxBody = qint64(1) << 30;

/// @brief Writes a workbook in the native format.
class VtsWriter {
public:
    VtsWriter(const Workbook& wb, ByteWriter& out, std::span<const VtsSection> sections = vtsSections())
        : m_wb(wb), m_out(out), m_sections(sections)
    {
    }
    void write();

private:
    qint32 str(const QString& s);
    void collect();
    void addFormula(const Formula* f);
    void writeStyles();
    void writeFormula(ByteWriter& out, const Formula& f);
    void writeSheet(const Sheet& s);
    void writeValue(const Value& v);
    void writeSections();
    const Workbook& m_wb;
    ByteWriter& m_out;
    std::span<const VtsSection> m_sections;
    QStringList m_strings;
    QHash<QString, qint32> m_stringIndex;
    QHash<const Formula*, quint32> m_formulaIndex;
    QHash<QByteArray, quint32> m_formulaByBytes;  ///< one entry per distinct formula
    std::vector<QByteArray> m_formulas;
    std::vector<quint32> m_cellCounts;            ///< stored cells per sheet
    // Cells come column by column, where neighbours mostly hold the same text or formula: the
    // last one looked up answers without hashing.
    QString m_lastString;
    qint32 m_lastStringIndex = -1;
    const Formula* m_lastFormula = nullptr;
    quint32 m_lastFormulaIndex = 0;
};

/// @brief Reads the native format into an empty workbook, checking every count and index.
class VtsReader {
public:
    VtsReader(Workbook& wb, const QByteArray& bytes, std::span<const VtsSection> sections = vtsSections())
        : m_wb(wb), m_bytes(bytes), m_sections(sections)
    {
    }
    bool read(QString& error);

private:
    bool readHeader(ByteReader& in, QByteArray& body);
    bool readBody();
    bool fail(const QString& why);
    bool ok() const { return m_in->ok() && m_error.isEmpty(); }
    bool count(quint32& n, int minBytesEach);
    bool readStrings();
    bool readStyles();
    bool readSheets();
    bool readFormulas();
    bool readFormula(std::shared_ptr<const Formula>& f);
    bool readCoord(RefCoord& c);
    bool readSheetBody(Sheet& s);
    bool readView(Sheet& s);
    bool readPrint(Sheet& s);
    bool readLayout(Sheet& s);
    bool readCells(Sheet& s);
    bool readValue(Value& v, bool allowFormula, Cell* cell);
    bool stringAt(qint32 i, QString& out);
    bool readSections();
    Workbook& m_wb;
    const QByteArray& m_bytes;
    std::span<const VtsSection> m_sections;
    quint16 m_version = 0;
    QByteArray m_body;  ///< what follows the header, unpacked
    ByteReader* m_in = nullptr;
    QString m_error;
    QStringList m_strings;
    std::vector<std::shared_ptr<const Formula>> m_formulas;
    qint64 m_cellsRead = 0;
};

} // namespace vela::workbook
