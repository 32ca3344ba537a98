/*
 * Fills the row array of a news list screen and opens the page behind a tapped row. The functions
 * keep no state of their own: rows, column code and navigation belong to the screen passed in.
 * Stored rows and service pages both land in `newsListModelArray`, and the table is reloaded after
 * the array has changed. The push functions set up the target screen completely and push it as
 * their last step.
 */
#include "news/lists/NewsColumnPages.h"

#include "news/NewsDetailScreen.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NUV_NewsBaseViewController.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "news/lists/NUV_NewsTopicViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace news_columns {

void showStoredFirstPage(NUV_NewsListBaseViewController& screen, const NUV_NewsListRequestParam& param) {
    // The callback holds the screen weakly, so a pending read does not keep a closed screen alive;
    // an answer that finds it gone is dropped.
    std::weak_ptr<NUV_NewsListBaseViewController> weak = screen.sharedAs<NUV_NewsListBaseViewController>();
    NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
        [weak](const std::shared_ptr<NUV_NewsListRequestResult>& cached) {
            auto self = weak.lock();
            if (!self || !cached) return;
            // Replaces the rows and leaves the refresh animation running, because the network's
            // answer for the same page ends the load.
            self->newsListModelArray = cached->news;
            self->reloadTableView();
        },
        nullptr, NUV_NewsListDataTool::getCachedDataWithParam(param));
}

void takePage(NUV_NewsListBaseViewController& screen, int64_t page, const Items& items, bool reloadWhenEmpty) {
    auto& rows = screen.newsListModelArray;
    // With 20 rows shown, page 0 with 15 items leaves 15 rows, page 0 without items leaves the 20,
    // and page 1 with 15 items makes 35.
    if (page <= 0 && !items.empty()) rows.clear();
    rows.insert(rows.end(), items.begin(), items.end());
    if (reloadWhenEmpty || !rows.empty()) screen.reloadTableView();
    screen.endRefreshAnimationWithNoMoreData(page >= 1 && items.empty());
}

void pushDetail(platform::ui::ViewController& from, const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                int64_t cellType) {
    // Both casts point to the one created object: `screen` serves to push it, `detail` to set it
    // up.
    auto object = platform::ClassRegistry::create(NewsDetailScreen::kClassName);
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(object);
    auto detail = std::dynamic_pointer_cast<NewsDetailScreen>(object);
    auto navigation = from.navigationController();
    // Until the detail page is built, a tap only marks the item read.
    if (!screen || !detail || !navigation) return;
    detail->setCellType(cellType);
    detail->setReqParam(param);
    detail->setSourceList(0);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void pushCollectedDetail(platform::ui::ViewController& from, const NUV_BaseNewsListModel& model,
                         const std::function<void(NewsDetailScreen&)>& prepare) {
    auto param = NUV_NewsDetailRequestParam::create();
    param->type = model.funType;
    param->newsID = model.newsId;
    auto object = platform::ClassRegistry::create(NewsDetailScreen::kClassName);
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(object);
    auto detail = std::dynamic_pointer_cast<NewsDetailScreen>(object);
    auto navigation = from.navigationController();
    if (!screen || !detail || !navigation) return;
    // Optional, unlike the casts above: a page that is not of this base is still pushed, just
    // without the flag.
    if (auto news = std::dynamic_pointer_cast<NUV_NewsBaseViewController>(object))
        news->notShowNetworkSettingBar = true;
    screen->setHidesBottomBarWhenPushed(true);
    detail->setReqParam(param);
    detail->setCellType(2);
    // Runs after the defaults, so the caller can override the request or the cell type, and before
    // the push.
    if (prepare) prepare(*detail);
    navigation->pushViewController(screen, true);
}

void pushTopic(platform::ui::ViewController& from, const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    auto navigation = from.navigationController();
    if (!navigation) return;
    auto topic = NUV_NewsTopicViewController::create();
    topic->topicDetailParam = param;
    topic->cellType = 0;
    topic->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(topic, true);
}

std::shared_ptr<NUV_NewsDetailRequestParam> detailParam(const NUV_BaseNewsListModel& item,
                                                        const NUV_NewsListBaseViewController& screen) {
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = item.newsId;
    // The type is the column's own code, not the item's `funType`; `markRead` stores the mark
    // under the same code.
    param->type = screen.reqFunType;
    return param;
}

void markRead(NUV_NewsListBaseViewController& screen, platform::ui::TableView& tableView,
              const platform::IndexPath& indexPath) {
    // The row is not checked here, so the caller must pass one inside the array.
    const auto& item = screen.newsListModelArray[size_t(indexPath.row)];
    // Set before the reload, which builds the row again from this item.
    item->isReaded = true;
    tableView.reloadRowsAtIndexPaths({indexPath}, platform::ui::TableViewRowAnimation::None);
    NUV_NewsListDataTool::markNewsToReadWithNewsID(item->newsId.value_or(""), screen.reqFunType.value_or(""));
}

} // namespace news_columns
