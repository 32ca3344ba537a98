#include "news/lists/LiveNewsRows.h"

#include "news/cells/TavLiveNewsViewCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/TableView.h"

void LiveNewsRows::registerCell(platform::ui::TableView& table) {
    table.registerClass<TavLiveNewsViewCell>(kReuseIdentifier);
}

uint64_t LiveNewsRows::cellTypeForRow(int64_t row, size_t count) {
    if (row == 0) return 0;
    return size_t(row) + 1 == count ? 2 : 1;
}

std::shared_ptr<platform::ui::TableViewCell> LiveNewsRows::cellForRow(platform::ui::TableView& table,
                                                                      const Items& items,
                                                                      const platform::IndexPath& indexPath,
                                                                      const FoldBlock& onFold) {
    auto cell = std::dynamic_pointer_cast<TavLiveNewsViewCell>(
        table.dequeueReusableCellWithIdentifier(kReuseIdentifier, indexPath));
    if (!cell || indexPath.row < 0 || size_t(indexPath.row) >= items.size()) return cell;
    cell->setCellType(cellTypeForRow(indexPath.row, items.size()));
    cell->setModel(items[size_t(indexPath.row)]);
    cell->indexPath = indexPath;
    if (!cell->moreButtonClickedBlock) cell->moreButtonClickedBlock = onFold;
    return cell;
}

double LiveNewsRows::heightForRow(platform::ui::TableView& table, const Items& items,
                                  const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || size_t(indexPath.row) >= items.size()) return 0;
    const auto& item = items[size_t(indexPath.row)];
    return table.heightForCellWithIdentifier(kReuseIdentifier, indexPath, [&item](platform::ui::TableViewCell& cell) {
        static_cast<TavLiveNewsViewCell&>(cell).setModel(item);
    });
}

void LiveNewsRows::toggleFold(platform::ui::TableView& table, const Items& items,
                              const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || size_t(indexPath.row) >= items.size()) return;
    auto& item = *items[size_t(indexPath.row)];
    item.isUnfold = !item.isUnfold;
    table.reloadRowsAtIndexPaths({indexPath}, platform::ui::TableViewRowAnimation::Fade);
}
