/*
 * Runs one news column, or the collected items when isFromMyNews is set, in a single list view.
 * For a column, reciveData keeps the entry, sends the request and shows the cached rows; the reply
 * then comes to URLDataReceiverDidFinish, which updates both list and cache. loadKind_ is set
 * before a request and tells showRows whether to append (1) or replace (0 or 2). startIndex_ moves
 * with a pull, and previousStartIndex_ holds the last value that was answered, for endLoad to go
 * back to. Collected items come straight from the database without a request.
 */
#include "news/older/NUV_NewsSourceViewController.h"

#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_XinGuZiXunRes.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_NewsListTableView.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/DesignScale.h"

APP_REGISTER_CLASS(NUV_NewsSourceViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using Rows = NUV_NewsListTableView::Rows;

namespace {

// Serves both the request range and the short-page test in addCollectData. The database answers
// collected items in pages of 20, so the two numbers must stay equal.
constexpr int64_t kPageSize = 20;
constexpr int64_t kCodeMessage = 3002;
// The outdated cached row removed when a column answers empty.
constexpr int64_t kOutdatedDays = 3;

bool notched() {
    auto size = ui::Screen::main().bounds().size;
    return (size.width == 375 && size.height == 812) || (size.width == 812 && size.height == 375);
}

// Makes a new array of base pointers to the same row objects; the source vector is left as it was.
template <class Row>
Rows asRows(const std::vector<std::shared_ptr<Row>>& rows) {
    return Rows(rows.begin(), rows.end());
}

} // namespace

NUV_NewsSourceViewController::NUV_NewsSourceViewController() = default;
NUV_NewsSourceViewController::~NUV_NewsSourceViewController() = default;

void NUV_NewsSourceViewController::createView(const platform::Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // The list is built once; a later call leaves the existing one and its rows alone.
    if (!bFirstCreateView_ || listView_) return;
    const bool inCall = ui::Application::shared()->statusBarFrame().size.height == 40;
    const double top = inCall ? (notched() ? 64 : 40) : (notched() ? 44 : 20);
    // Leaves out the top inset and 44 points more: a 667-point screen with an inset of 20 gives
    // 603.
    const double height = ui::Screen::main().bounds().size.height - top - 44;
    listView_ = NUV_NewsListTableView::create(platform::Rect(frame.origin.x, frame.origin.y, frame.size.width, height),
                                              scaled(69), 1, true);
    if (isFromMyNews) {
        listView_->setFrame(view()->bounds());
        listView_->isFromMyNews = true;
    }
    listView_->newsListTableViewDelegate = sharedAs<NUV_NewsSourceViewController>();
    view()->addSubview(listView_);
}

void NUV_NewsSourceViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    collectPage_ = 0;
}

void NUV_NewsSourceViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    if (isFromMyNews)
        addCollectData();
    else if (listView_)
        listView_->reLoadListTableViewData(listView_->tableArray);
}

void NUV_NewsSourceViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    if (listView_) listView_->endPullRefreshAction();
}

void NUV_NewsSourceViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseViewController::reciveData(data, msgID);
    loadKind_ = 2;
    if (!data.isDictionary()) return;
    // The list is made along with the view, and the lines below use it without a check, so the
    // view has to exist first.
    loadViewIfNeeded();
    functionEntry_ = data;
    msgID_ = msgID;
    categoryCode_ = NUV_ConfigManager::functionFunKey(data).value_or("");
    // New shares have a request of their own and no cached rows, so this branch ends before the
    // column steps.
    if (categoryCode_ == kXinGuFunctionKey) {
        NUV_BaseDataControl::sendXinGuZiXunReqWithSupClass(this);
        return;
    }
    if (categoryCode_ == kZiXuanFunctionKey) {
        listView_->setPlaceBackgroundText("暂无自选股资讯");
        listView_->setPlaceBackgroundImage(NUV_CustomSVGImage::imageName(
            "ZiXun_NoZixuan.svg", std::nullopt, std::nullopt, platform::Size(scaled(60), scaled(60))));
        // Has to be set before the reload below, which is where the list decides whether to hide
        // the empty table.
        listView_->bShowPlaceImageAndText = true;
    }
    sendColumnRequest(startIndex_);
    auto cached =
        std::make_shared<Rows>(asRows(NUV_FMDBNewsDataBase::selectZHZiXunDataWithCategoryCode(categoryCode_)));
    listView_->reLoadListTableViewData(cached);
}

void NUV_NewsSourceViewController::sendColumnRequest(int64_t start) {
    // The end index is inclusive: a start of 0 asks for 0 to 19.
    NUV_BaseDataControl::sendZHZiXunReq(NUV_ConfigManager::functionUrlPath(functionEntry_), start,
                                        start + kPageSize - 1, codeStrWithMsgID(msgID_, functionEntry_), this);
}

std::string NUV_NewsSourceViewController::codeStrWithMsgID(int64_t msgID, const platform::Value& entry) const {
    std::string code;
    if (msgID == kCodeMessage && entry.isDictionary() && entry["Code"].isString()) code = entry["Code"].asString();
    const auto key = NUV_ConfigManager::functionFunKey(entry);
    // A missing key compares unequal, so it is dereferenced only when there is one. For this
    // column the watchlist's codes replace any code taken from the entry.
    if (key == kZiXuanFunctionKey && NUV_ConfigManager::functionKeyExistInFuntionID(*key))
        code = NUV_ZiXuanDataStroe::getZiXuanCode_MarketIdString();
    return code;
}

void NUV_NewsSourceViewController::setFrame(const platform::Rect& frame) {
    view()->setFrame({frame.origin.x, 30, frame.size.width, frame.size.height});
    const platform::Rect inner(0, 30, frame.size.width, frame.size.height);
    listView_->setFrame(inner);
    listView_->setTableViewFrame(inner);
}

void NUV_NewsSourceViewController::handMovementRefresh() {
    NUV_BaseViewController::handMovementRefresh();
    startPullDownRefreshAction();
}

void NUV_NewsSourceViewController::startPullDownRefreshAction() {
    if (isFromMyNews) {
        // Goes back one page and stops at the first: 3 becomes 2, while 1 and 0 become 0.
        collectPage_ = collectPage_ < 2 ? 0 : collectPage_ - 1;
        addCollectData();
        // The database call has already returned its rows, so the pull can end at once; a column's
        // pull waits for the reply.
        listView_->endPullRefreshAction();
        return;
    }
    loadKind_ = 0;
    startIndex_ = 0;
    sendColumnRequest(startIndex_);
}

void NUV_NewsSourceViewController::startPullUpRefreshAction() {
    if (isFromMyNews) {
        ++collectPage_;
        addCollectData();
        listView_->endPullRefreshAction();
        return;
    }
    loadKind_ = 1;
    ++startIndex_;
    sendColumnRequest(startIndex_);
}

void NUV_NewsSourceViewController::addCollectData() {
    auto rows = NUV_FMDBNewsDataBase::selectCollectZiXun(collectPage_, 0);
    // A short page is shown again by the next pull-up.
    if (int64_t(rows.size()) != kPageSize) --collectPage_;
    // The page read takes the place of the rows shown; collected pages are not joined together.
    listView_->reLoadListTableViewData(std::make_shared<Rows>(asRows(rows)));
}

// The rows come by value, so clearing the list's shared array can't empty them as well.
void NUV_NewsSourceViewController::showRows(Rows rows) {
    if (loadKind_ == 1) {
        listView_->loadAddTableViewData(rows);
        return;
    }
    listView_->tableArray->clear();
    listView_->reLoadListTableViewData(std::make_shared<Rows>(std::move(rows)));
}

void NUV_NewsSourceViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    const auto data = reply ? reply->data : nullptr;
    if (auto page = std::dynamic_pointer_cast<NUV_ZHZiXunRes>(data)) {
        if (!page->type) page->type = "select";
        if (!page->newsArray.empty()) {
            showRows(asRows(page->newsArray));
            // Rows are stored under the reply's type, while reciveData reads them by the column's
            // function key, so cached rows are found only where the two are equal.
            NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCode(*page->type, page->newsArray, true);
        } else if (loadKind_ != 1) {
            listView_->tableArray->clear();
            listView_->reLoadListTableViewData(listView_->tableArray);
            NUV_FMDBNewsDataBase::deleteZiXunDataWithCategoryCode(*page->type, kOutdatedDays);
        }
    } else if (auto shares = std::dynamic_pointer_cast<NUV_XinGuZiXunRes>(data)) {
        if (shares->stockArray) showRows(asRows(*shares->stockArray));
    } else {
        return;
    }
    // Reached only after a news or new-share reply, so this records the start index that the next
    // failure returns to.
    previousStartIndex_ = startIndex_;
    listView_->endPullRefreshAction();
}

void NUV_NewsSourceViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
    endLoad();
}

void NUV_NewsSourceViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                       const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    endLoad();
}

void NUV_NewsSourceViewController::endLoad() {
    // Undoes the step of a failed load: if a pull-up moved the index from 2 to 3, it is 2 again
    // and the next pull-up asks for 3 once more.
    startIndex_ = previousStartIndex_;
    if (listView_) listView_->endPullRefreshAction();
}

void NUV_NewsSourceViewController::newsListTableViewClick(const std::shared_ptr<platform::Object>& item) {
    auto row = std::dynamic_pointer_cast<NUV_ZHZiXunData>(item);
    // New-share rows fail this cast, so tapping them does nothing.
    if (!row) return;
    auto screen = std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(kDetailClassName));
    auto navigation = navigationController();
    // Until the older detail page is built, a tap opens nothing.
    if (!screen || !navigation) return;
    // The page gets its id before it is pushed, so it knows its item when it comes on screen.
    screen->reciveData(platform::Value(row->titleID), 0);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}
