#pragma once
// Chart objects of a sheet as xlsx charts over the same cells (the xlsx writer has no drawing
// shapes or form controls, so those stay in the native file only).
#ifdef VELA_HAVE_XLSXWRITER
#include <xlsxwriter.h>

namespace vela::workbook {

class Sheet;

/// Adds a chart to ws for every chart object of s that has a range.
void writeXlsxCharts(lxw_workbook* book, lxw_worksheet* ws, const Sheet& s);

} // namespace vela::workbook
#endif
