/*
 * Drives a news column whose rows share one cell kind and one fixed height. Appearing starts a
 * load of page 0 while newsListModelArray is empty; the load may show stored rows first, then asks
 * the service and hands the reply to news_columns::takePage. The table callbacks answer from
 * newsListModelArray, so the row count, the cells and the taps agree as long as the table is
 * reloaded after the array changes. A tap pushes the article first and marks the row read
 * afterwards.
 */
#include "news/lists/NUV_NewsListCommonViewController.h"

#include "news/cells/NUV_NewsCellCommon.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"

APP_REGISTER_CLASS(NUV_NewsListCommonViewController);

namespace {
// The research column opens without stored rows.
constexpr const char* kResearchFunType = "R0";
} // namespace

NUV_NewsListCommonViewController::NUV_NewsListCommonViewController() = default;
NUV_NewsListCommonViewController::~NUV_NewsListCommonViewController() = default;

void NUV_NewsListCommonViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    auto& table = *listTableView();
    UQ_Skin::setUq_backgroundColorCollector(table, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                       "HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table.setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
}

// Coming back to a filled list loads nothing, while a list still empty, for example after a failed
// first load, is asked for again.
void NUV_NewsListCommonViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    // Until the headline column has loaded, the column stays as it is.
    if (NUV_SettingManager::shareInstance()->isNewsSourceGet && newsListModelArray.empty())
        loadNewsListDataWithPageNumber(0);
}

void NUV_NewsListCommonViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    param->req_sinceId = sinceIdForPage(page);
    // Stored rows are asked for before the request goes out, and for page 0 alone. A reqFunType
    // without a value compares as different from "R0", so it takes this path too. Page -1 skips
    // it: its req_sinceId stays empty, which makes the request below a store-only one.
    if (page == 0 && reqFunType != kResearchFunType) news_columns::showStoredFirstPage(*this, *param);
    // The reply may come after the screen is gone, so the callbacks hold it weakly and drop a
    // reply they can no longer deliver.
    std::weak_ptr<NUV_NewsListCommonViewController> weak = sharedAs<NUV_NewsListCommonViewController>();
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            if (auto self = weak.lock())
                news_columns::takePage(*self, page, result ? result->news : news_columns::Items(), false);
        },
        [weak](const std::optional<platform::Error>&) {
            // A failed load has to be ended too, since the base expects one end for each load.
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

int64_t NUV_NewsListCommonViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_NewsListCommonViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                 const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_NewsCellCommon>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeCommon, indexPath));
    if (!cell) return cell;
    cell->setupWithModel(newsListModelArray[size_t(indexPath.row)]);
    cell->sourceIsHide(isHideSource);
    return cell;
}

std::optional<double> NUV_NewsListCommonViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                                         const platform::IndexPath&) {
    return kRowHeight;
}

void NUV_NewsListCommonViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                        const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The array may have shrunk since the row was drawn: with 5 items left, a tap on row 5 is
    // dropped.
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    jumpToDetailViewControllerWithParam(news_columns::detailParam(*newsListModelArray[size_t(indexPath.row)], *this));
    news_columns::markRead(*this, tableView, indexPath);
}

void NUV_NewsListCommonViewController::jumpToDetailViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushDetail(*this, param, 0);
}
