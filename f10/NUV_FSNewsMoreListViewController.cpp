/*
 * Shows one column of a stock's news as a paged list and opens the tapped article. The column code
 * and stock are given first; loading the view then asks for page 0, which puts stored items up
 * before the reply arrives. Replies replace or extend newsListModelArray, the array the table
 * takes its rows from. A tap pushes the detail screen and marks the item read both in the list and
 * in the data tool; the two methods behind that work only on their arguments.
 */
#include "f10/NUV_FSNewsMoreListViewController.h"

#include "f10/NUV_FSListRequestParam.h"
#include "f10/NUV_FSNewsCommonViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/NewsDetailScreen.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

APP_REGISTER_CLASS(NUV_FSNewsMoreListViewController);

namespace ui = platform::ui;

NUV_FSNewsMoreListViewController::NUV_FSNewsMoreListViewController() = default;
NUV_FSNewsMoreListViewController::~NUV_FSNewsMoreListViewController() = default;

// Call this before the view loads, because viewDidLoad requests page 0 with the code and stock
// kept here.
void NUV_FSNewsMoreListViewController::setUpFSListDifferectUIWithFunctionType(
    const std::string& funType, const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
    reqFunType = funType;
    stockInfo = info;
    if (funType == "S1" || funType == "H1" || funType == "J1" || funType == "B1")
        setTitle("新闻");
    else if (funType == "S2" || funType == "B2")
        setTitle("公告");
    else if (funType == "S3")
        setTitle("研报");
}

void NUV_FSNewsMoreListViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    auto& table = *listTableView();
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto frame = table.frame();
    frame.size.height += kTableExtraHeight;
    table.setFrame(frame);
    // Comes last, as stored items may be shown during this call and their rows need the cell class
    // registered above.
    loadNewsListDataWithPageNumber(0);
}

void NUV_FSNewsMoreListViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    // The list tab's stock and page size, so the list is the tab's column of that stock and its stored pages
    // answer when offline.
    auto param = NUV_FSNewsCommonViewController::requestParam(reqFunType.value_or(""), stockInfo.get());
    param->req_count = "20";
    param->req_sinceId = sinceIdForPage(page);
    std::weak_ptr<NUV_FSNewsMoreListViewController> weak = sharedAs<NUV_FSNewsMoreListViewController>();
    // Stored items stand in for the first page only; later pages are appended to rows already
    // there. An unset reqFunType also compares unequal to "R0", so it takes this path as well.
    if (page == 0 && reqFunType != "R0")
        NUV_FSNewsCommonViewController::showStoredItems(sharedAs<NUV_NewsListBaseViewController>(), *param);
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            // A reply that comes after the screen is gone is dropped.
            auto self = weak.lock();
            if (!self) return;
            const auto items = result ? result->news : NUV_NewsListDataTool::Items();
            // Old rows go only when the first page brings new ones, so an empty reply leaves the
            // stored items on screen. For example, 20 stored rows are replaced by 20 from page 0,
            // and 15 from page 1 make 35.
            if (page <= 0 && !items.empty()) self->newsListModelArray.clear();
            self->newsListModelArray.insert(self->newsListModelArray.end(), items.begin(), items.end());
            if (!self->newsListModelArray.empty()) self->reloadTableView();
            // Only an empty later page marks the end: a page of 15 out of 20 does not, and neither
            // does an empty first page. A null result counts as empty.
            self->endRefreshAnimationWithNoMoreData(page > 0 && items.empty());
        },
        [weak](const std::optional<platform::Error>&) {
            // A failed request leaves the rows as they are and just ends the animation.
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

int64_t NUV_FSNewsMoreListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::optional<double> NUV_FSNewsMoreListViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                         const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell>
NUV_FSNewsMoreListViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_NewsCellCommon>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeCommon, indexPath));
    if (!cell) return nullptr;
    // The row is not checked here, because the row count comes from the same array; code that
    // shortens the array must reload the table.
    cell->setupWithModel(newsListModelArray[size_t(indexPath.row)]);
    cell->sourceIsHide(isHideSource);
    return cell;
}

void NUV_FSNewsMoreListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                        const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    auto item = newsListModelArray[size_t(indexPath.row)];
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = item->newsId;
    param->type = reqFunType;
    jumpToDetailViewControllerWithParam(param);
    markRead(tableView, indexPath, *item, reqFunType.value_or(""));
}

void NUV_FSNewsMoreListViewController::jumpToDetailViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    // The 0 is a real value and is set on the detail screen; passing std::nullopt instead would
    // leave that screen's cell type alone.
    pushNewsDetail(*this, param, 0);
}

void NUV_FSNewsMoreListViewController::pushNewsDetail(ui::ViewController& from,
                                                      const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                      std::optional<int64_t> cellType) {
    // The screen is made by its registered name, so this code needs no concrete class. The two
    // casts give two views of one object, as a view controller and as a NewsDetailScreen; if
    // either fails, or there is no navigation controller, nothing is pushed.
    auto object = platform::ClassRegistry::create(NewsDetailScreen::kClassName);
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(object);
    auto detail = std::dynamic_pointer_cast<NewsDetailScreen>(object);
    auto navigation = from.navigationController();
    if (!screen || !detail || !navigation) return;
    if (cellType) detail->setCellType(*cellType);
    // The request is handed over before the push, so that it is there when the detail screen's
    // view loads.
    detail->setReqParam(param);
    detail->setSourceList(1);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void NUV_FSNewsMoreListViewController::markRead(ui::TableView& tableView, const platform::IndexPath& indexPath,
                                                NUV_BaseNewsListModel& item, const std::string& funType) {
    // Set before the row reloads, since the reload sets the cell up again from this model. The
    // item must therefore be the one at indexPath. The last call passes the read mark to the data
    // tool under the column code, with an empty id if the item has none.
    item.isReaded = true;
    tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::None);
    NUV_NewsListDataTool::markNewsToReadWithNewsID(item.newsId.value_or(""), funType);
}
