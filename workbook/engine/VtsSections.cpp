// The table of tagged sections of the native workbook file. A new piece of saved state adds
// one line here with its own writer and reader (kept beside the state they save).
#include "workbook/engine/VtsSections.h"

#include "workbook/engine/VtsDesignSections.h"

#include <vector>

namespace vela::workbook {

std::span<const VtsSection> vtsSections()
{
    static const std::vector<VtsSection> sections = {
        {{'B', 'R', 'D', 'R'}, writeBorders, readBorders},
        {{'N', 'A', 'M', 'E'}, writeNames, readNames},
        {{'F', 'R', 'Z', 'N'}, writeFrozenOrigins, readFrozenOrigins},
        {{'W', 'I', 'N', 'F'}, writeWindowInfo, readWindowInfo},
    };
    return sections;
}

} // namespace vela::workbook
