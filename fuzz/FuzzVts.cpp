// Native workbook files: refused with a reason, or read into a workbook that recalculates and
// writes back out.
#include "FuzzSupport.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    vela::workbook::Workbook wb;
    QString error;
    if (!vela::workbook::WorkbookFile::fromVts(wb, vela::fuzz::bytesOf(data, size), &error)) {
        if (error.isEmpty())
            __builtin_trap();  // every refusal says why
        return 0;
    }
    wb.recalculate();
    vela::workbook::Workbook again;
    if (!vela::workbook::WorkbookFile::fromVts(again, vela::workbook::WorkbookFile::toVts(wb), &error))
        __builtin_trap();  // what was read is written so that it reads again
    return 0;
}
