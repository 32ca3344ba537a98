#pragma once

#include <cstdint>
#include <memory>
#include <string>

class NUV_BaseNewsListModel;
class TavGAONewsListItemModel;
namespace platform::ui {
class NavigationController;
class TableView;
} // namespace platform::ui

// What the outside feed's card and full list share: the category names, the row model of an item, and a tap
// that opens the item and marks it read.
namespace GAOFeedRows {

// The name of an item's category ("XXLB"); empty for a code the table does not list.
std::string getGAOTimeTypeFromNewsFlag(uint64_t code);
// The row a cell draws: time, the summary cleaned once more, the category as source, the read mark.
std::shared_ptr<NUV_BaseNewsListModel> convertGAOListModeToNUVListModelFrom(const TavGAONewsListItemModel& item);
// Pushes the item's detail page, then marks the item read on screen (the row reloaded) and in the store.
void openItem(const std::shared_ptr<platform::ui::NavigationController>& navigation, TavGAONewsListItemModel& item,
              platform::ui::TableView& table, int64_t row);

} // namespace GAOFeedRows
