/*
 * Fills the table with news about the stocks on the watch-list and opens either the article or the
 * stock from a row. Appearing decides whether to load; loading posts the current codes, passes the
 * answer to the shared page handling and records the stock count, which the next appearance
 * compares with the count of that moment. Rows are built from the array inherited from the base,
 * and the row tap and the stock button both index that same array, the button by way of its tag.
 */
#include "news/lists/NUV_NewsListSelfChoiceViewController.h"

#include "news/cells/NUV_NewsCellSelfChoice.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "shell/StockDetailOpener.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

APP_REGISTER_CLASS(NUV_NewsListSelfChoiceViewController);

NUV_NewsListSelfChoiceViewController::NUV_NewsListSelfChoiceViewController() = default;
NUV_NewsListSelfChoiceViewController::~NUV_NewsListSelfChoiceViewController() = default;

void NUV_NewsListSelfChoiceViewController::viewDidLoad() {
    // Before the base set-up, so that the list's night colours replace this background at once.
    auto& table = *listTableView();
    // Registered under the identifier that tableViewCellForRowAtIndexPath dequeues with, where the
    // cell is cast back to this class.
    table.registerClass<NUV_NewsCellSelfChoice>(kNewsCellTypeSelf);
    UQ_Skin::setUq_backgroundColorCollector(table, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                       "HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    NUV_NewsListBaseViewController::viewDidLoad();
    // Without a network the cached items give the list its first rows; with an empty watch-list
    // the cache is not read at all.
    if (hasSelfChoiceStock() && !canReachNetwork()) {
        const auto cached = NUV_NewsListDataTool::getCachedDataWithParam(*requestParam());
        newsListModelArray.insert(newsListModelArray.end(), cached.begin(), cached.end());
    }
}

void NUV_NewsListSelfChoiceViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    auto settings = NUV_SettingManager::shareInstance();
    // The flag belongs to the shared settings, not to this controller, so whichever appearance
    // first finds it unset loads the first page regardless of the stock count. It is set before
    // the load, so a failed load does not bring this branch back.
    if (!settings->isNewsSourceGet) {
        settings->isNewsSourceGet = true;
        loadNewsListDataWithPageNumber(0);
        return;
    }
    // The same number of stocks as at the last page: nothing to ask again.
    if (hasSelfChoiceStock() && NUV_ZiXuanDataStroe::getZiXuanCount() == lastStockNum) return;
    // Reached when the count differs from the recorded one, or when the watch-list is empty. As
    // lastStockNum starts at 0, a new controller with 3 stocks loads here; after a successful
    // answer records 3, later appearances return above until the count changes.
    loadNewsListDataWithPageNumber(0);
}

bool NUV_NewsListSelfChoiceViewController::hasSelfChoiceStock() { return NUV_ZiXuanDataStroe::getZiXuanCount() > 0; }

// Built anew on each call, so the codes are those of the watch-list at that moment. The offline
// cache lookup and the request share it; only the request adds a since id.
std::shared_ptr<NUV_NewsListRequestParam> NUV_NewsListSelfChoiceViewController::requestParam() const {
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    param->req_stockCode = NUV_ZiXuanDataStroe::getZiXuanStocksStringSerial();
    return param;
}

void NUV_NewsListSelfChoiceViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = requestParam();
    // Set before both uses below, as the stored first page and the request work from the same
    // param.
    param->req_sinceId = sinceIdForPage(page);
    if (page == 0 && hasSelfChoiceStock()) news_columns::showStoredFirstPage(*this, *param);
    // The callbacks hold the controller weakly, so a pending request does not keep it alive and an
    // answer that comes after its end is dropped.
    std::weak_ptr<NUV_NewsListSelfChoiceViewController> weak = sharedAs<NUV_NewsListSelfChoiceViewController>();
    NUV_NewsListDataTool::getNewsListWithParamWithPostMethod(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            // A null result counts as no items. The list is a copy, so clearing it below leaves
            // the result untouched.
            auto items = result ? result->news : news_columns::Items();
            // With the watch-list emptied meanwhile, a first page with items empties the list and nothing is added.
            if (!self->hasSelfChoiceStock()) {
                // If page 0 brings 20 items after the last stock was removed, the old rows go and
                // none of the 20 are added. A later page, or an empty first one, leaves the array
                // as it is here.
                if (page <= 0 && !items.empty()) self->newsListModelArray.clear();
                items.clear();
            }
            // Called with an empty list too, so each successful answer ends in the same page
            // handling.
            news_columns::takePage(*self, page, items);
            // Counted as the answer arrives, not as the request leaves, and only on success. After
            // a failure the older count stays, so a changed watch-list is asked for again at the
            // next appearance.
            self->lastStockNum = NUV_ZiXuanDataStroe::getZiXuanCount();
        },
        [weak](const std::optional<platform::Error>&) {
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

int64_t NUV_NewsListSelfChoiceViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_NewsListSelfChoiceViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                     const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_NewsCellSelfChoice>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeSelf, indexPath));
    if (!cell) return cell;
    // The row is not checked here: it has to come from the count given by
    // tableViewNumberOfRowsInSection, which is the size of this same array.
    cell->setupWithModel(newsListModelArray[size_t(indexPath.row)]);
    // A reused row keeps its one stock button, tagged anew for its row.
    std::shared_ptr<platform::ui::Button> button;
    // Tags from 1000 up tell the stock button from other buttons the cell may hold, so those must
    // keep lower tags.
    for (const auto& view : cell->subviews()) {
        auto candidate = std::dynamic_pointer_cast<platform::ui::Button>(view);
        if (candidate && candidate->tag() >= kStockButtonTagBase) button = candidate;
    }
    if (!button) {
        button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
        button->setFrame(platform::Rect(0, 0, kStockButtonWidth, kRowHeight));
        // Added only when the button is made; doing it on each reuse could register the action
        // again.
        button->addTarget(sharedAs<NUV_NewsListSelfChoiceViewController>(),
                          &NUV_NewsListSelfChoiceViewController::buttonClick, platform::ui::ControlEventTouchUpInside);
        cell->addSubview(button);
    }
    // Row 7 gets tag 1007, from which buttonClick takes 1000 to get back to row 7. Without the new
    // tag a reused cell would open the stock of its former row.
    button->setTag(kStockButtonTagBase + indexPath.row);
    return cell;
}

std::optional<double>
NUV_NewsListSelfChoiceViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::IndexPath&) {
    return kRowHeight;
}

void NUV_NewsListSelfChoiceViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                            const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    news_columns::pushDetail(*this, news_columns::detailParam(*newsListModelArray[size_t(indexPath.row)], *this), 0);
    news_columns::markRead(*this, tableView, indexPath);
}

void NUV_NewsListSelfChoiceViewController::buttonClick(platform::ui::Button& button) {
    // The list may have shrunk since the tag was set, hence the range check before the array is
    // read.
    const int64_t row = button.tag() - kStockButtonTagBase;
    if (row < 0 || size_t(row) >= newsListModelArray.size()) return;
    const std::string code = newsListModelArray[size_t(row)]->code.value_or("");
    // A code of one character or none names no stock.
    if (code.size() < 2) return;
    auto stock = NUV_ZiXuanData::create();
    // With an underscore, all that follows it is the market, so "600000_12" gives code 600000 and
    // market 12. Without one, only the last character is: "6000001" has seven characters, of which
    // the first six are the code and the final 1 the market.
    const auto cut = code.find('_');
    // "600000_1", or the market written straight after the code: "6000001".
    stock->sPszCode = cut == std::string::npos ? code.substr(0, code.size() - 1) : code.substr(0, cut);
    stock->nMarketID = int16_t(
        platform::text::integerValue(cut == std::string::npos ? code.substr(code.size() - 1) : code.substr(cut + 1)));
    StockDetailOpener::open(navigationController().get(), {.stock = stock, .fromNews = true});
}
