#include "stock_detail/NUV_ViewCommonCaseHandler.h"

#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "stock_detail/NUV_FSKLineVerViewControllerDelegate.h"

#include <algorithm>

namespace {

using Detail = NUV_FSKLineVerViewController;

std::shared_ptr<Detail> makeDetail() {
    auto detail = std::dynamic_pointer_cast<Detail>(platform::ClassRegistry::create("NUV_FSKLineVerViewController"));
    if (detail) detail->setHidesBottomBarWhenPushed(true);
    return detail;
}

void give(Detail& detail, const NUV_ViewCommonCaseHandler::Row& record,
          const std::shared_ptr<platform::ui::ViewController>& listScreen, const platform::IndexPath& indexPath) {
    detail.setReqStockData(record);
    detail.setFsKLineVerDelegate(std::dynamic_pointer_cast<NUV_FSKLineVerViewControllerDelegate>(listScreen));
    detail.setIndexPath(indexPath);
}

} // namespace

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
    if (!direction) {
        auto detail = makeDetail();
        if (!detail) return;
        navigation->pushViewController(detail, true);
        give(*detail, next, listScreen, newPath);
        popVC(listScreen);
        return;
    }
    const auto stack = navigation->viewControllers();
    if (stack.size() < 2) return;
    if (std::dynamic_pointer_cast<Detail>(stack[stack.size() - 2])) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    auto current = navigation->topViewController();
    auto detail = makeDetail();
    if (!current || !detail) return;
    navigation->popViewControllerAnimated(false);
    navigation->pushViewController(detail, false);
    give(*detail, next, listScreen, newPath);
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
        if (!std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(stack[i])) continue;
        // The first detail screen at the root has nothing below it: the stack goes back to the root.
        if (i == 0)
            navigation->popToRootViewControllerAnimated(true);
        else
            navigation->popToViewController(stack[i - 1].get(), true);
        return;
    }
}
