#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>

// Parts the quote list cells (fixed left column, scrolling right columns) build the same way: tagged labels
// made once and reused, and the hairline under the row.
namespace quote_cell_parts {

// The cell's label with this tag, made plain and left-aligned the first time it is asked for.
std::shared_ptr<platform::ui::Label> labelWithTag(platform::ui::TableViewCell& cell, int64_t tag);
// The separator line at the foot of a row of the given height, made once under this tag.
void showBottomLine(platform::ui::TableViewCell& cell, int64_t tag, double cellHeight, bool hidden);
// Keeps the line at the foot once the table has given the cell its final size.
void followBottomLine(platform::ui::TableViewCell& cell, int64_t tag);

} // namespace quote_cell_parts
