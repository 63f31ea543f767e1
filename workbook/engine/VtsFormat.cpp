// The native workbook file (.vts). All numbers big-endian (as QDataStream, Qt 6.0 encoding);
// QString is a quint32 byte length (0xFFFFFFFF = null) followed by UTF-16.
//
//   magic      4 bytes "VTSB"
//   version    quint16 (3)        files of a newer version are refused
//   flags      quint16            version 2 and later: bit 0 set = the body is compressed
//   body       version 1: as below; version 2 and later with bit 0: qCompress of it (a quint32
//              length of the body, then a zlib stream)
//
// The body:
//   strings    quint32 n, n x QString                  shared texts (cell texts, names)
//   styles     quint32 n, n x Style                    index 0 is the default style
//     Style:   QString font, double size, quint8 bits (1 bold, 2 italic, 4 underline,
//              8 wrap, 16 locked, 32 hidden formula), quint32 colour, quint32 background,
//              quint8 hAlign, quint8 vAlign, QString number format
//   sheets     quint32 n (1..256), quint32 active index, n x QString name
//   formulas   quint32 n, n x Formula                  each distinct formula once (version 1
//                                                      writers kept one per formula object)
//     Formula: quint8 volatile, quint32 node count, nodes in postfix order:
//              quint8 kind, qint8 op, quint16 argc, qint32 function name string (-1: none),
//              qint32 sheet (-1 deleted, 0 own sheet, k = sheet index k-1), Coord a, Coord b,
//              double number, qint32 text string (-1: none)
//     Coord:   qint32 row, qint32 col, quint8 bits (1 row absolute, 2 column absolute);
//              relative coordinates are offsets from the cell holding the formula
//   per sheet: quint8 protected,
//              view: 9 x qint32 (frozen rows, frozen cols, top row, left col, scale,
//                    extent rows, extent cols, active row, active col), quint8 grid,
//                    quint8 headings, quint32 n, n x Range (4 x qint32) selection
//              print: quint8 has area, Range, 4 x qint32 titles, quint8 landscape,
//                    quint8 grid lines, quint32 n + n x qint32 row breaks, same for columns
//              quint32 n + n x (qint32 col, double width)      column widths
//              quint32 n + n x (qint32 row, double points)     row heights
//              quint32 n + n x qint32                          hidden columns
//              quint32 n + n x qint32                          hidden rows
//              quint32 n + n x (qint32, quint32 style)         column styles, then row styles
//              quint32 n cells, each: qint32 row, qint32 col, quint32 style, Value
//                Value: quint8 kind (0 empty, 1 number, 2 text, 3 boolean, 4 error,
//                       5 formula, 6 unparsable formula) then: double | qint32 string |
//                       quint8 | quint8 code | quint32 formula + Value (cached, kinds 0-4)
//                       | qint32 string (formula text)
//   sections   version 3 and later: quint32 n, n x (4-byte tag, quint32 length, contents)
//              state saved after the fixed layout above, one section per kind (VtsSections.cpp
//              lists them); a tag the reader does not know is skipped, a tag twice is damage
//              Tags in use:
//     OBJS     drawing objects, form controls and chart objects of every sheet (layout in
//              DrawingObjectsCodec.cpp)
//     STYX     quint32 n, n x (quint32 style index, quint8 character set, 4 x Border for
//              left, right, top, bottom);
//              Border: quint8 line (0 none, 1 thin, 2 medium, 3 thick, 4 dashed, 5 dotted,
//              6 double), quint32 colour. Completes the styles of the fixed record, which
//              may therefore repeat each other in a version-3 file until this is applied
//     NAME     quint32 n, n x (QString name, qint32 sheet index, Range)   defined names
//     SHVW     quint32 sheet count, per sheet qint32 first frozen row, qint32 first frozen
//              column, double default column width (characters), double default row height
//              (points)
//     WINF     quint8 bits (1 edit bar, 2 its cell reference box, 4 sheet tabs, 8 row
//              headings, 16 column headings, 32 Enter moves down, 64 recalculate before
//              saving, 128 automatic recalculation), quint8 horizontal scroll bar, quint8
//              vertical scroll bar (0 never, 1 always, 2 as needed), quint8 selection shown
//              (0 never, 1 always, 2 while focused)
#include "workbook/engine/CellStore.h"
#include "workbook/engine/DependencyGraph.h"
#include "workbook/engine/FormulaNode.h"
#include "workbook/engine/Functions.h"
#include "workbook/engine/VtsCodec.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <algorithm>
#include <thread>
#include <vector>
#include <zlib.h>


namespace vela::workbook {

namespace {

/// One piece of the body as raw deflate data; all but the last end on a byte boundary (sync
/// flush), so the pieces join into one stream.
struct PackedPiece {
    QByteArray data;
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

void packPiece(const char* from, qsizetype size, bool last, PackedPiece& out)
{
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    out.data.resize(qsizetype(deflateBound(&z, uLong(size))) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(from));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data.data());
    z.avail_out = uInt(out.data.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    out.ok = (last ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0;
    out.data.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    out.adler = adler32(1, reinterpret_cast<const Bytef*>(from), uInt(size));
    out.length = uLong(size);
}

/// The body as qCompress frames it at the fastest level (big-endian length, then a zlib
/// stream), deflated in pieces on as many threads as the machine has (up to four): a large
/// book saves in a fraction of the time one thread takes.
QByteArray packBody(const QByteArray& body)
{
    constexpr qsizetype kMinPiece = qsizetype(1) << 20;
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const int pieces = int(std::min<qsizetype>(threads, body.size() / kMinPiece));
    if (pieces < 2)
        return qCompress(body, 1);
    std::vector<PackedPiece> packed(static_cast<size_t>(pieces));
    const qsizetype each = body.size() / pieces;
    auto piece = [&](int i) {
        const qsizetype from = each * i;
        const qsizetype size = i == pieces - 1 ? body.size() - from : each;
        packPiece(body.constData() + from, size, i == pieces - 1, packed[size_t(i)]);
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < pieces; ++i)
        workers.emplace_back(piece, i);
    piece(0);
    for (std::thread& t : workers)
        t.join();
    QByteArray out;
    qsizetype total = 4 + 2 + 4;
    for (const PackedPiece& p : packed) {
        if (!p.ok)
            return qCompress(body, 1);
        total += p.data.size();
    }
    out.reserve(total);
    ByteWriter w(out);
    w << quint32(body.size()) << quint8(0x78) << quint8(0x01); // zlib header: deflate, fastest
    uLong adler = packed.front().adler;
    for (size_t i = 0; i < packed.size(); ++i) {
        w.writeRawData(packed[i].data.constData(), packed[i].data.size());
        if (i > 0)
            adler = adler32_combine(adler, packed[i].adler, z_off_t(packed[i].length));
    }
    w << quint32(adler);
    return out;
}

} // namespace

QByteArray WorkbookFile::toVts(const Workbook& wb)
{
    wb.ensureCalculated();
    QByteArray body;
    ByteWriter out(body);
    VtsWriter(wb, out).write();
    QByteArray bytes;
    ByteWriter header(bytes);
    header.writeRawData(kVtsMagic, 4);
    header << kVtsVersion << kVtsCompressed;
    // The fastest zlib level: a workbook's texts and cell records pack to a tenth or less at
    // any level, and saving stays quick for the largest books.
    bytes += packBody(body);
    return bytes;
}

bool WorkbookFile::fromVts(Workbook& wb, const QByteArray& bytes, QString* error)
{
    Workbook fresh;
    QString why;
    if (!VtsReader(fresh, bytes).read(why)) {
        if (error)
            *error = why;
        return false;
    }
    wb.takeContents(fresh);
    return true;
}

} // namespace vela::workbook
