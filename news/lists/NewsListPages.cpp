#include "news/lists/NewsListPages.h"

#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NUV_NewsListBaseViewController.h"

void NewsListPages::load(NUV_NewsListBaseViewController& list, const std::shared_ptr<NUV_NewsListRequestParam>& param,
                         int64_t page, bool storedFirst) {
    std::weak_ptr<NUV_NewsListBaseViewController> weak = list.sharedAs<NUV_NewsListBaseViewController>();
    if (page == 0 && storedFirst)
        NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
            [weak](const std::shared_ptr<NUV_NewsListRequestResult>& cached) {
                auto self = weak.lock();
                if (!self || !cached || cached->news.empty()) return;
                self->newsListModelArray = cached->news;
                self->reloadTableView();
            },
            nullptr, NUV_NewsListDataTool::getCachedDataWithParam(*param));
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            // A reply without items is an empty page; an empty first page keeps what is shown.
            const auto items = result ? result->news : NUV_NewsListDataTool::Items();
            if (page <= 0 && !items.empty()) self->newsListModelArray.clear();
            self->newsListModelArray.insert(self->newsListModelArray.end(), items.begin(), items.end());
            self->reloadTableView();
            self->endRefreshAnimationWithNoMoreData(page > 0 && items.empty());
        },
        [weak](const std::optional<platform::Error>&) {
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}
