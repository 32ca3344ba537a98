/*
 * Runs one page load for a list: stored rows if wanted, then the network request, whose answer
 * goes to `takePage`.
 */
#include "news/lists/NewsListPages.h"

#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "news/lists/NewsColumnPages.h"

void NewsListPages::load(NUV_NewsListBaseViewController& list, const std::shared_ptr<NUV_NewsListRequestParam>& param,
                         int64_t page, bool storedFirst) {
    // Later pages skip the store, because stored rows replace the array and would drop the pages
    // already loaded.
    if (page == 0 && storedFirst) news_columns::showStoredFirstPage(list, *param);
    std::weak_ptr<NUV_NewsListBaseViewController> weak = list.sharedAs<NUV_NewsListBaseViewController>();
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            // A reply without items is an empty page.
            if (auto self = weak.lock())
                news_columns::takePage(*self, page, result ? result->news : news_columns::Items());
        },
        [weak](const std::optional<platform::Error>&) {
            // A failure leaves the rows as they are, including stored ones just shown; only the
            // load ends.
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}
