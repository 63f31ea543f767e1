#pragma once
// Writers and readers of the tagged sections "STYX" (style fields beyond the fixed record),
// "NAME" (defined names), "SHVW" (per-sheet view extras) and "WINF" (window settings, options).
#include "workbook/engine/ByteStream.h"

#include <QString>

namespace vela::workbook {

class Workbook;

void writeStyleExtras(const Workbook& wb, ByteWriter& out);
bool readStyleExtras(Workbook& wb, ByteReader& in, QString& error);
void writeNames(const Workbook& wb, ByteWriter& out);
bool readNames(Workbook& wb, ByteReader& in, QString& error);
void writeSheetViews(const Workbook& wb, ByteWriter& out);
bool readSheetViews(Workbook& wb, ByteReader& in, QString& error);
void writeWindowInfo(const Workbook& wb, ByteWriter& out);
bool readWindowInfo(Workbook& wb, ByteReader& in, QString& error);

} // namespace vela::workbook
