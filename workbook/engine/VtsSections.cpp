// The table of tagged sections of the native workbook file. A new piece of saved state adds
// one line here with its own writer and reader (kept beside the state they save).
#include "workbook/engine/VtsSections.h"

#include <vector>

namespace vela::workbook {

std::span<const VtsSection> vtsSections()
{
    static const std::vector<VtsSection> sections = {
    };
    return sections;
}

} // namespace vela::workbook
