/*
 * Shows the headline list, which mixes several cell kinds at one height, and lets the other
 * columns start. Its first appearance loads page 0 and raises isNewsSourceGet on the shared
 * settings manager, the flag NUV_NewsListCommonViewController tests before it loads anything. A
 * load asks for stored rows, then for the service's page, and passes the reply to
 * news_columns::takePage. The table callbacks read newsListModelArray, and a tap branches on the
 * item's newsType to reach either a topic or an article.
 */
#include "news/lists/NUV_NewsListImportantViewController.h"

#include "news/cells/NUV_NewsCellBigImage.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/cells/NUV_NewsCellThreeImage.h"
#include "news/cells/NUV_NewsRightImageCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"

APP_REGISTER_CLASS(NUV_NewsListImportantViewController);

NUV_NewsListImportantViewController::NUV_NewsListImportantViewController() = default;
NUV_NewsListImportantViewController::~NUV_NewsListImportantViewController() = default;

void NUV_NewsListImportantViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(
        *listTableView(),
        UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    auto& table = *listTableView();
    // The identifier that NUV_BaseNewsListCell::reuseIdForModel picks for an item has to be
    // registered here, so a further row kind needs its class added to this list.
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table.registerClass<NUV_NewsCellLeftImage>(kNewsCellTypeLeftImage);
    table.registerClass<NUV_NewsCellThreeImage>(kNewsCellTypeThreeImage);
    table.registerClass<NUV_NewsCellBigImage>(kNewsCellTypeBigImage);
    table.registerClass<NUV_NewsRightImageCell>(kNewsCellTypeRightImage);
    mayHavePicture = true;
}

void NUV_NewsListImportantViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    auto settings = NUV_SettingManager::shareInstance();
    if (settings->isNewsSourceGet) {
        if (newsListModelArray.empty()) loadNewsListDataWithPageNumber(0);
    } else {
        // This branch loads even when rows are already present. The flag goes up once the load has
        // been started, not when its reply arrives, so a load that fails later leaves it raised as
        // well. From then on an appearance loads only if the list is empty.
        loadNewsListDataWithPageNumber(0);
        settings->isNewsSourceGet = true;
    }
}

void NUV_NewsListImportantViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    param->req_sinceId = sinceIdForPage(page);
    std::weak_ptr<NUV_NewsListImportantViewController> weak =
        std::static_pointer_cast<NUV_NewsListImportantViewController>(shared_from_this());
    // Both request fields are filled by now, because the stored lookup works from the same param
    // as the request. A later page, such as 2, goes straight to the service.
    if (page == 0) news_columns::showStoredFirstPage(*this, *param);
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            // A reply without items is an empty page.
            if (auto self = weak.lock())
                news_columns::takePage(*self, page, result ? result->news : news_columns::Items());
        },
        [weak](const std::optional<platform::Error>&) {
            // The error itself is not looked at: whatever went wrong, the load ends as one without
            // more data.
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

int64_t NUV_NewsListImportantViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_NewsListImportantViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                    const platform::IndexPath& indexPath) {
    auto& item = newsListModelArray[size_t(indexPath.row)];
    // This writes to the shared item, not to a copy, so the layout it arrived with is replaced. It
    // has to come before the identifier is picked, so that the choice of cell and the cell's
    // set-up both work from "0".
    item->layout = "0";
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        tableView.dequeueReusableCellWithIdentifier(NUV_BaseNewsListCell::reuseIdForModel(*item), indexPath));
    if (cell) cell->setupWithModel(item);
    return cell;
}

std::optional<double>
NUV_NewsListImportantViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                      const platform::IndexPath&) {
    // The height is the same for the five registered kinds, so a list of 10 rows is 930 high
    // whatever pictures it holds.
    return kRowHeight;
}

void NUV_NewsListImportantViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                           const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    auto item = newsListModelArray[size_t(indexPath.row)];
    auto param = news_columns::detailParam(*item, *this);
    if (item->newsType == "2") {
        // The target screen is given the param and not the item, so the topic must be copied
        // before the jump.
        param->topic = item->topic;
        jumpToTopicViewControllerWithParam(param);
    } else {
        jumpToDetailViewControllerWithParam(param);
    }
    // Both branches lead here, so a topic item is marked read just as an article is.
    news_columns::markRead(*this, tableView, indexPath);
}

void NUV_NewsListImportantViewController::jumpToDetailViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushDetail(*this, param, 0);
}

void NUV_NewsListImportantViewController::jumpToTopicViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushTopic(*this, param);
}
