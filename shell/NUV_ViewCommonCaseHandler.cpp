#include "shell/NUV_ViewCommonCaseHandler.h"

#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "shell/StockDetailOpener.h"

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
    const Row next = (*rows)[size_t(position)];
    if (!next) return;
    const auto newPath = platform::IndexPath::forRow(position, indexPath.section);

    auto navigation = listScreen->navigationController();
    if (!navigation) return;
    // The list stays the new screen's delegate, at the record's new place; it is pushed before it is handed them.
    const StockDetailOpening opening{.stock = next,
                                     .list =
                                         std::dynamic_pointer_cast<NUV_FSKLineVerViewControllerDelegate>(listScreen),
                                     .indexPath = newPath};
    if (!direction) {
        auto detail = StockDetailOpener::create();
        if (!detail) return;
        detail->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(detail, true);
        StockDetailOpener::handOver(*detail, opening);
        popVC(listScreen);
        return;
    }
    const auto stack = navigation->viewControllers();
    if (stack.size() < 2) return;
    if (StockDetailOpener::isDetail(stack[stack.size() - 2].get())) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    auto current = navigation->topViewController();
    auto detail = StockDetailOpener::create();
    if (!current || !detail) return;
    detail->setHidesBottomBarWhenPushed(true);
    navigation->popViewControllerAnimated(false);
    navigation->pushViewController(detail, false);
    StockDetailOpener::handOver(*detail, opening);
    navigation->pushViewController(current, false);
    navigation->popViewControllerAnimated(true);
}

void NUV_ViewCommonCaseHandler::popVC(const std::shared_ptr<platform::ui::ViewController>& listScreen) {
    if (!listScreen) return;
    auto navigation = listScreen->navigationController();
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    if (stack.size() < 2) return;
    stack.erase(stack.end() - 2);
    navigation->setViewControllers(stack, true);
}

void NUV_ViewCommonCaseHandler::popBelowFirstDetailScreen(const std::shared_ptr<platform::ui::ViewController>& screen) {
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    const auto stack = navigation->viewControllers();
    for (size_t i = 0; i < stack.size(); ++i) {
        if (!StockDetailOpener::isDetail(stack[i].get())) continue;
        // The first detail screen at the root has nothing below it: the stack goes back to the root.
        if (i == 0)
            navigation->popToRootViewControllerAnimated(true);
        else
            navigation->popToViewController(stack[i - 1].get(), true);
        return;
    }
}
