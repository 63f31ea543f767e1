#pragma once
// Chart objects of a sheet as xlsx charts over the same cells, and buttons as xlsx buttons (the
// xlsx writer has no drawing shapes, check boxes or list boxes: those stay in the native file).
#ifdef VELA_HAVE_XLSXWRITER
#include <xlsxwriter.h>

namespace vela::workbook {

class Sheet;

/// Adds a chart to ws for every chart object of s that has a range, and a button for each button.
void writeXlsxCharts(lxw_workbook* book, lxw_worksheet* ws, const Sheet& s);

} // namespace vela::workbook
#endif
