#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>

// Parts the quote list cells (fixed left column, scrolling right columns) build the same way: labels made once,
// kept by the cell and reused, and the hairline under the row.
namespace quote_cell_parts {

// The label the cell keeps in the slot, made plain and left-aligned under this tag the first time it is asked for.
std::shared_ptr<platform::ui::Label> label(platform::ui::TableViewCell& cell,
                                           std::shared_ptr<platform::ui::Label>& slot, int64_t tag);
// The separator line at the foot of a row of the given height, made once into the slot under this tag.
void showBottomLine(platform::ui::TableViewCell& cell, std::shared_ptr<platform::ui::View>& line, int64_t tag,
                    double cellHeight, bool hidden);
// Keeps the line at the foot once the table has given the cell its final size.
void followBottomLine(platform::ui::TableViewCell& cell, const std::shared_ptr<platform::ui::View>& line);

} // namespace quote_cell_parts
