/*
 * Runs a paged timeline of live items whose rows can be folded and unfolded. This class chooses
 * the request and holds the screen together, while NewsListPages does the loading and LiveNewsRows
 * builds, measures and folds the rows. All three row operations work on the same
 * newsListModelArray, so a row's cell, height and fold stay matched by index.
 */
#include "news/lists/TavLiveNewsListViewController.h"

#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/lists/LiveNewsRows.h"
#include "news/lists/NewsListPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Text.h"

#include <algorithm>

APP_REGISTER_CLASS(TavLiveNewsListViewController);

namespace {

// The day part of an item's time ("yyyy-MM-dd HH:mm").
constexpr size_t kDayLength = 10;
constexpr double kEstimatedRowHeight = 80;

} // namespace

TavLiveNewsListViewController::TavLiveNewsListViewController() = default;
TavLiveNewsListViewController::~TavLiveNewsListViewController() = default;

void TavLiveNewsListViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    loadNewsListDataWithPageNumber(0);
    auto& table = *listTableView();
    LiveNewsRows::registerCell(table);
    table.setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    table.setEstimatedRowHeight(kEstimatedRowHeight);
    // The whole screen view, edge to edge.
    table.setFrame(view()->bounds());
    table.setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
}

// The request is told apart by reqFunType, which this class does not set; viewDidLoad already
// sends it with the first page, so it needs its value before the view loads.
void TavLiveNewsListViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    param->req_sinceId = sinceIdForPage(page);
    NewsListPages::load(*this, param, page, false);
}

// Gives null for a row outside the list, so callers have to check the result.
std::shared_ptr<NUV_BaseNewsListModel>
TavLiveNewsListViewController::modelWithIndexPath(const platform::IndexPath& indexPath) const {
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return nullptr;
    return newsListModelArray[size_t(indexPath.row)];
}

// Works in two passes: the first collects the distinct days, the second gathers the items whose
// time starts with each day. Items from days A, B, A give two groups, A with two items and B with
// one. The items must not be null, and no items give an empty list.
platform::Value
TavLiveNewsListViewController::handleData(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items) {
    std::vector<std::string> days;
    for (const auto& item : items) {
        auto day = platform::text::substringTo(item->sTime.value_or(""), kDayLength);
        // The linear search over a vector, instead of a sorted set, is what keeps the days in
        // order of first appearance.
        if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
    }
    platform::ValueArray groups;
    for (const auto& day : days) {
        platform::ValueArray list;
        for (const auto& item : items)
            if (platform::text::hasPrefix(item->sTime.value_or(""), day)) list.emplace_back(item);
        groups.push_back(platform::Value::dictionary({{"time", day}, {"list", platform::Value(std::move(list))}}));
    }
    return platform::Value(std::move(groups));
}

int64_t TavLiveNewsListViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
TavLiveNewsListViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                              const platform::IndexPath& indexPath) {
    // The fold handler runs later, when the button is tapped, so it must not keep the screen
    // alive.
    std::weak_ptr<TavLiveNewsListViewController> weak = sharedAs<TavLiveNewsListViewController>();
    return LiveNewsRows::cellForRow(tableView, newsListModelArray, indexPath, [weak](const platform::IndexPath& path) {
        // The list is read when the handler runs, not copied when the cell is made, so a tap acts
        // on the rows the screen holds at that moment.
        if (auto self = weak.lock()) LiveNewsRows::toggleFold(*self->listTableView(), self->newsListModelArray, path);
    });
}

std::optional<double>
TavLiveNewsListViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                const platform::IndexPath& indexPath) {
    return LiveNewsRows::heightForRow(tableView, newsListModelArray, indexPath);
}
