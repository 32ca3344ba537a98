#pragma once

#include "platform/graphics/IndexPath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class NUV_BaseNewsListModel;

namespace platform::ui {
class TableView;
class TableViewCell;
} // namespace platform::ui

// The rows of the broker's live list and of the home page's live card: a timeline row per item, its lines by its
// place among the items held, its height measured on a template row and kept per row until that row reloads, and a
// fold button that flips the item's fold and reloads the row.
class LiveNewsRows {
public:
    using Items = std::vector<std::shared_ptr<NUV_BaseNewsListModel>>;
    // What a row's fold button runs; the list's, holding the list weakly (its rows hold it).
    using FoldBlock = std::function<void(const platform::IndexPath&)>;

    static constexpr const char* kReuseIdentifier = "rollCell";

    static void registerCell(platform::ui::TableView& table);
    // 0 the first row, 2 the last of more than one, 1 any other.
    static uint64_t cellTypeForRow(int64_t row, size_t count);
    static std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const Items& items,
                                                                   const platform::IndexPath& indexPath,
                                                                   const FoldBlock& onFold);
    static double heightForRow(platform::ui::TableView& table, const Items& items,
                               const platform::IndexPath& indexPath);
    // Flips the fold of the row's item and reloads the row, which measures it again.
    static void toggleFold(platform::ui::TableView& table, const Items& items, const platform::IndexPath& indexPath);
};
