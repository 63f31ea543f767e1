#pragma once
// Parsing with shared shapes: formulas that differ only in where their relative references
// point from (the same formula typed down a column, a CSV of thousands of rows) parse once and
// share one immutable Formula. Engine-internal.
#include "workbook/engine/Formula.h"

namespace vela::workbook {

/// Parses like Formula::parse, but returns the Formula of an earlier text of the same shape
/// when there is one (same tokens, the same sheets, references at the same offsets or the same
/// absolute positions). Failures are never shared: they are parsed again for their message.
[[nodiscard]] ParseResult parseSharingShape(const QString& text, const FormulaContext& ctx);

} // namespace vela::workbook
