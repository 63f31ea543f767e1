// The table of tagged sections of the native workbook file. A new piece of saved state adds
// one line here with its own writer and reader (kept beside the state they save).
#include "workbook/engine/VtsSections.h"
#include "workbook/engine/DrawingObjects.h"

#include "workbook/engine/VtsDesignSections.h"

#include <vector>

namespace vela::workbook {

std::span<const VtsSection> vtsSections()
{
    static const std::vector<VtsSection> sections = {
        {{'O', 'B', 'J', 'S'}, &writeObjectsSection, &readObjectsSection},  // DrawingObjectsCodec.cpp
        {{'S', 'T', 'Y', 'X'}, writeStyleExtras, readStyleExtras},
        {{'N', 'A', 'M', 'E'}, writeNames, readNames},
        {{'S', 'H', 'V', 'W'}, writeSheetViews, readSheetViews},
        {{'W', 'I', 'N', 'F'}, writeWindowInfo, readWindowInfo},
    };
    return sections;
}

} // namespace vela::workbook
