/*
 * Shows one news column as a table whose rows come from `newsListModelArray`. A page request is
 * built here and handed to `NewsListPages`, which writes the answer into that array and reloads
 * the table. The table callbacks then read the array by row, and a tap turns the item into a
 * request for the article or topic page before the item is marked read.
 */
#include "news/lists/NewsColumnScreen.h"

#include "news/cells/NUV_NewsCellBigImage.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/cells/NUV_NewsCellThreeImage.h"
#include "news/cells/NUV_NewsRightImageCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/NewsListPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace {

// The item type of a topic.
constexpr const char* kTopicNewsType = "2";

} // namespace

NewsColumnScreen::NewsColumnScreen() = default;
NewsColumnScreen::~NewsColumnScreen() = default;

void NewsColumnScreen::viewDidLoad() {
    UQ_Skin::setUq_backgroundColorCollector(
        *listTableView(),
        UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    auto& table = *listTableView();
    // The cell classes are registered before the base's `viewDidLoad` runs, so whatever it does
    // with the table already finds them.
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table.registerClass<NUV_NewsCellLeftImage>(kNewsCellTypeLeftImage);
    table.registerClass<NUV_NewsRightImageCell>(kNewsCellTypeRightImage);
    table.registerClass<NUV_NewsCellThreeImage>(kNewsCellTypeThreeImage);
    table.registerClass<NUV_NewsCellBigImage>(kNewsCellTypeBigImage);
    NUV_NewsListBaseViewController::viewDidLoad();
    mayHavePicture = true;
}

void NewsColumnScreen::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    // Without a page size of the subclass, `req_count` is left as the new request has it.
    if (auto size = pageSize()) param->req_count = size;
    param->req_sinceId = sinceIdForPage(page);
    // The last argument allows the stored rows on page 0; for later pages it has no effect.
    NewsListPages::load(*this, param, page, true);
}

int64_t NewsColumnScreen::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NewsColumnScreen::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                 const platform::IndexPath& indexPath) {
    // The row is used unchecked and relies on the count reported by
    // `tableViewNumberOfRowsInSection`, so the array and the table have to change together, with a
    // reload after each change.
    auto& item = newsListModelArray[size_t(indexPath.row)];
    // Plain rows only: a picture row only for a stock item.
    item->layout = "0";
    // The identifier is chosen from the model, so the layout has to be set before this call. A
    // cell that is not a `NUV_BaseNewsListCell` casts to null and is returned as null.
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        tableView.dequeueReusableCellWithIdentifier(NUV_BaseNewsListCell::reuseIdForModel(*item), indexPath));
    if (cell) cell->setupWithModel(item);
    return cell;
}

std::optional<double> NewsColumnScreen::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                         const platform::IndexPath&) {
    return kRowHeight;
}

void NewsColumnScreen::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                        const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A row outside the array ends the tap here, since the array is indexed below and again,
    // without a check, in `markRead`.
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    const auto& item = *newsListModelArray[size_t(indexPath.row)];
    auto param = news_columns::detailParam(item, *this);
    // Only type "2" opens the topic screen, and its request needs the item's topic as well; an
    // item of another type, or without one, opens as an article.
    if (item.newsType == kTopicNewsType) {
        param->topic = item.topic;
        jumpToTopicViewControllerWithParam(param);
    } else {
        jumpToDetailViewControllerWithParam(param);
    }
    // Reached from both branches, and also when the push found no page or no navigation
    // controller.
    news_columns::markRead(*this, tableView, indexPath);
}

void NewsColumnScreen::jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushDetail(*this, param, 0);
}

void NewsColumnScreen::jumpToTopicViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushTopic(*this, param);
}
