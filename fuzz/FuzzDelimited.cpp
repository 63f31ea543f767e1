// Comma- and tab-separated text with formulas: read, recalculated and written out again.
#include "FuzzSupport.h"
#include "workbook/engine/FileType.h"
#include "workbook/engine/TextFiles.h"
#include "workbook/engine/Workbook.h"

// Each input is tried as comma-separated and as tab-separated text; only a read that succeeds is
// recalculated and then written out as CSV values and as HTML, and both outputs are thrown away.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes = vela::fuzz::bytesOf(data, size);
    for (QChar sep : {QLatin1Char(','), QLatin1Char('\t')}) {
        // A fresh workbook for each separator keeps the comma pass from leaving cells behind for
        // the tab pass.
        vela::workbook::Workbook wb;
        QString error;
        if (!vela::workbook::TextFiles::readDelimited(wb, bytes, sep, &error))
            continue;
        wb.recalculate();
        (void)vela::workbook::TextFiles::writeDelimited(wb, vela::workbook::FileType::CsvValues);
        (void)vela::workbook::TextFiles::writeHtml(wb, true);
    }
    return 0;
}
