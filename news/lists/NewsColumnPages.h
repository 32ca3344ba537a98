#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class NUV_BaseNewsListModel;
class NUV_NewsDetailRequestParam;
class NUV_NewsListBaseViewController;
class NUV_NewsListRequestParam;
class NewsDetailScreen;

namespace platform {
struct IndexPath;
}
namespace platform::ui {
class TableView;
class ViewController;
} // namespace platform::ui

// What the column lists do alike with their pages and taps.
namespace news_columns {

using Items = std::vector<std::shared_ptr<NUV_BaseNewsListModel>>;

// Shows the column's stored first page at once, when the store holds items for the request.
void showStoredFirstPage(NUV_NewsListBaseViewController& screen, const NUV_NewsListRequestParam& param);

// Takes the items of page `page` from the service and ends the load: a first page with items replaces the rows (an
// empty one keeps what is shown), a later page appends, and a later page without items ends in no more data.
// `reloadWhenEmpty` false leaves the table alone while the screen has no rows.
void takePage(NUV_NewsListBaseViewController& screen, int64_t page, const Items& items, bool reloadWhenEmpty = true);

// Pushes the detail page (made by class name) for the item with the table it belongs to (0 news, 1 topic); nothing
// while no detail page is registered.
void pushDetail(platform::ui::ViewController& from, const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                int64_t cellType);

// Pushes the detail page of a collected item, which the page reads from the collection (cell type 2), without the
// network bar; `prepare` gets the page before it is pushed.
void pushCollectedDetail(platform::ui::ViewController& from, const NUV_BaseNewsListModel& model,
                         const std::function<void(NewsDetailScreen&)>& prepare = {});

// Pushes the topic screen for a topic item (the request carries the item's `topic`), in the news table.
void pushTopic(platform::ui::ViewController& from, const std::shared_ptr<NUV_NewsDetailRequestParam>& param);

// The detail page's request for a row's item in the column.
std::shared_ptr<NUV_NewsDetailRequestParam> detailParam(const NUV_BaseNewsListModel& item,
                                                        const NUV_NewsListBaseViewController& screen);

// A tapped row's item turns read: its title takes the read colour at once and the store keeps the mark under the
// column's code.
void markRead(NUV_NewsListBaseViewController& screen, platform::ui::TableView& tableView,
              const platform::IndexPath& indexPath);

} // namespace news_columns
