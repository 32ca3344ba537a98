#include "stock_detail/NUV_ViewCommonCaseHandler.h"

#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "stock_detail/NUV_FSKLineVerViewControllerDelegate.h"

#include <algorithm>

void NUV_ViewCommonCaseHandler::viewController(const std::shared_ptr<platform::ui::ViewController>& listScreen,
                                               const std::vector<Entry>& dataSource, const Row& currentStockData,
                                               bool direction, const platform::IndexPath& indexPath) {
    if (!listScreen || !currentStockData) return;
    std::vector<Row> flat;
    const std::vector<Row>* rows = nullptr;
    const bool inRange = indexPath.section >= 0 && size_t(indexPath.section) < dataSource.size();
    if (inRange) rows = std::get_if<std::vector<Row>>(&dataSource[size_t(indexPath.section)]);
    if (!rows) {
        for (const auto& entry : dataSource)
            if (const Row* row = std::get_if<Row>(&entry)) flat.push_back(*row);
        rows = &flat;
    }
    auto found = std::find(rows->begin(), rows->end(), currentStockData);
    if (found == rows->end()) return;
    const int64_t position = int64_t(found - rows->begin()) + (direction ? -1 : 1);
    if (position < 0 || position >= int64_t(rows->size())) return;
    const Row& next = (*rows)[size_t(position)];
    if (!next) return;

    auto navigation = listScreen->navigationController();
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(
        platform::ClassRegistry::create("NUV_FSKLineVerViewController"));
    if (!navigation || !detail) return;
    detail->setHidesBottomBarWhenPushed(true);
    detail->setReqStockData(next);
    detail->setFsKLineVerDelegate(std::dynamic_pointer_cast<NUV_FSKLineVerViewControllerDelegate>(listScreen));
    detail->setIndexPath(platform::IndexPath::forRow(position, indexPath.section));
    auto stack = navigation->viewControllers();
    if (!stack.empty() && std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(stack.back()))
        stack.back() = detail;
    else
        stack.push_back(detail);
    navigation->setViewControllers(stack, false);
}
