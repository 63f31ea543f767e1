#pragma once
// Pictures of the analysis window's tool bar, drawn in code so the program carries no image
// files for them.
#include <QIcon>

namespace vela::sheets {

[[nodiscard]] QIcon newSheetIcon();
[[nodiscard]] QIcon openSheetIcon();
[[nodiscard]] QIcon saveSheetIcon();
[[nodiscard]] QIcon addResultsIcon();
[[nodiscard]] QIcon reAnalyseIcon();
/// Graph buttons: one line, several lines, several lines with one drawn bold.
[[nodiscard]] QIcon singleGraphIcon();
[[nodiscard]] QIcon multipleGraphIcon();
[[nodiscard]] QIcon highlightGraphIcon();

} // namespace vela::sheets
