#pragma once
// Writers and readers of the tagged sections "BRDR" (borders), "NAME" (defined names), "FRZN"
// (first row and column of frozen panes) and "WINF" (window settings and options).
#include "workbook/engine/ByteStream.h"

#include <QString>

namespace vela::workbook {

class Workbook;

void writeBorders(const Workbook& wb, ByteWriter& out);
bool readBorders(Workbook& wb, ByteReader& in, QString& error);
void writeNames(const Workbook& wb, ByteWriter& out);
bool readNames(Workbook& wb, ByteReader& in, QString& error);
void writeFrozenOrigins(const Workbook& wb, ByteWriter& out);
bool readFrozenOrigins(Workbook& wb, ByteReader& in, QString& error);
void writeWindowInfo(const Workbook& wb, ByteWriter& out);
bool readWindowInfo(Workbook& wb, ByteReader& in, QString& error);

} // namespace vela::workbook
