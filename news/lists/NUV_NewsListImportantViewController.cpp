#include "news/lists/NUV_NewsListImportantViewController.h"

#include "news/NewsDetailScreen.h"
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
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/NavigationController.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/NUV_SettingManager.h"

APP_REGISTER_CLASS(NUV_NewsListImportantViewController);

NUV_NewsListImportantViewController::NUV_NewsListImportantViewController() = default;
NUV_NewsListImportantViewController::~NUV_NewsListImportantViewController() = default;

void NUV_NewsListImportantViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(
        *listTableView(),
        UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    auto& table = *listTableView();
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
    if (page == 0)
        NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
            [weak](const std::shared_ptr<NUV_NewsListRequestResult>& cached) {
                auto self = weak.lock();
                if (!self || !cached) return;
                self->newsListModelArray = cached->news;
                self->reloadTableView();
            },
            nullptr, NUV_NewsListDataTool::getCachedDataWithParam(*param));
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            // A reply without items is an empty page.
            const auto items = result ? result->news : NUV_NewsListDataTool::Items();
            // An empty first page keeps what is shown.
            if (page <= 0 && !items.empty()) self->newsListModelArray.clear();
            self->newsListModelArray.insert(self->newsListModelArray.end(), items.begin(), items.end());
            self->reloadTableView();
            self->endRefreshAnimationWithNoMoreData(page >= 1 && items.empty());
        },
        [weak](const std::optional<platform::Error>&) {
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
    item->layout = "0";
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        tableView.dequeueReusableCellWithIdentifier(NUV_BaseNewsListCell::reuseIdForModel(*item), indexPath));
    if (cell) cell->setupWithModel(item);
    return cell;
}

std::optional<double>
NUV_NewsListImportantViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                      const platform::IndexPath&) {
    return kRowHeight;
}

void NUV_NewsListImportantViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                           const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    auto item = newsListModelArray[size_t(indexPath.row)];
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = item->newsId;
    param->type = reqFunType;
    // A topic item opens the topic screen, which is not built yet: it is only marked read.
    if (item->newsType != "2") jumpToDetailViewControllerWithParam(param);
    item->isReaded = true;
    tableView.reloadRowsAtIndexPaths({indexPath}, platform::ui::TableViewRowAnimation::None);
    NUV_NewsListDataTool::markNewsToReadWithNewsID(item->newsId.value_or(""), reqFunType.value_or(""));
}

void NUV_NewsListImportantViewController::jumpToDetailViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    auto object = platform::ClassRegistry::create(NewsDetailScreen::kClassName);
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(object);
    auto detail = std::dynamic_pointer_cast<NewsDetailScreen>(object);
    auto navigation = navigationController();
    // Until the detail page is built, a tap only marks the item read.
    if (!screen || !detail || !navigation) return;
    detail->setCellType(0);
    detail->setReqParam(param);
    detail->setSourceList(0);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}
