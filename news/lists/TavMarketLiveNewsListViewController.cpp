/*
 * Keeps a small live timeline up to date inside another page. The table is built in viewDidLoad,
 * each appearance then sends a request, and a reply with items replaces newsListModelArray and
 * reloads the table. LiveNewsRows makes and measures the cells and handles their folding, working
 * on that same array. The array may hold more items than the table shows, since the limit is
 * applied only where rows are counted.
 */
#include "news/lists/TavMarketLiveNewsListViewController.h"

#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/LiveNewsRows.h"
#include "platform/ui/TableView.h"

#include <algorithm>

APP_REGISTER_CLASS(TavMarketLiveNewsListViewController);

namespace {

constexpr const char* kLiveFunType = "N3";

} // namespace

TavMarketLiveNewsListViewController::TavMarketLiveNewsListViewController() = default;
TavMarketLiveNewsListViewController::~TavMarketLiveNewsListViewController() = default;

// Everything the table needs is set up here, before viewWillAppear sends the first request,
// because the reply uses tableview without a null check.
void TavMarketLiveNewsListViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    tableview = platform::ui::TableView::create(view()->bounds());
    tableview->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    auto self = sharedAs<TavMarketLiveNewsListViewController>();
    tableview->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableview->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    view()->addSubview(tableview);
    LiveNewsRows::registerCell(*tableview);
    // No separator lines under the last row.
    tableview->setTableFooterView(platform::ui::View::create());
}

void TavMarketLiveNewsListViewController::viewWillAppear(bool animated) {
    TavBaseViewController::viewWillAppear(animated);
    startRequestLiveNewsList(kShownRows);
}

// The since id is the same on every call, so this does not page: a later call asks for the list
// afresh. count sets how many items are requested, not how many rows are shown. Call it only once
// the view has loaded.
void TavMarketLiveNewsListViewController::startRequestLiveNewsList(int64_t count) {
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = kLiveFunType;
    param->req_sinceId = "0";
    param->req_count = std::to_string(count);
    std::weak_ptr<TavMarketLiveNewsListViewController> weak = sharedAs<TavMarketLiveNewsListViewController>();
    // A failure, or a reply without items, keeps what the card shows.
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self || !result || result->news.empty()) return;
            // The new list replaces the old one whole; nothing is merged or appended, so no item
            // is carried over from an earlier reply.
            self->newsListModelArray = result->news;
            self->tableview->reloadData();
        },
        nullptr);
}

// Checks against the whole array, not the rows shown: with five items stored, row 4 still gives a
// model although the table stops at row 2. Outside the array it gives null.
std::shared_ptr<NUV_BaseNewsListModel>
TavMarketLiveNewsListViewController::modelWithIndexPath(const platform::IndexPath& indexPath) const {
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return nullptr;
    return newsListModelArray[size_t(indexPath.row)];
}

int64_t TavMarketLiveNewsListViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    // Caps the card whatever the reply's length: five items give 3 rows, two items give 2.
    return std::min(int64_t(newsListModelArray.size()), kShownRows);
}

std::shared_ptr<platform::ui::TableViewCell>
TavMarketLiveNewsListViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                    const platform::IndexPath& indexPath) {
    // The fold handler outlives this call, so it holds the controller weakly and does nothing
    // after the card is gone.
    std::weak_ptr<TavMarketLiveNewsListViewController> weak = sharedAs<TavMarketLiveNewsListViewController>();
    return LiveNewsRows::cellForRow(tableView, newsListModelArray, indexPath, [weak](const platform::IndexPath& path) {
        if (auto self = weak.lock()) LiveNewsRows::toggleFold(*self->tableview, self->newsListModelArray, path);
    });
}

std::optional<double>
TavMarketLiveNewsListViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    return LiveNewsRows::heightForRow(tableView, newsListModelArray, indexPath);
}

// A tap opens nothing here; it only clears the row's highlight, which would otherwise stay on.
void TavMarketLiveNewsListViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                           const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
