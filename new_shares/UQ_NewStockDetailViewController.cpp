#include "new_shares/UQ_NewStockDetailViewController.h"

#include "net/ReceiverData.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/NUV_XGSXListRes.h"
#include "new_shares/UQ_NewStockNewsView.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "shell/StockDetailOpener.h"
#include "shell/UQ_MainReciveDataVC.h"

APP_REGISTER_CLASS(UQ_NewStockDetailViewController);

namespace ui = platform::ui;

void UQ_NewStockDetailViewController::initWithFrame(const platform::Rect& frame, int64_t type) {
    NUV_BaseViewController::init();
    bIsPullUp = false;
    viewType = type;
    viewRect = frame;
    tableViewRect = {0, 0, frame.size.width, frame.size.height};
    startIndex_x2 = 0;
    startIndex_x3 = 0;
}

void UQ_NewStockDetailViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    sendRequest();
}

void UQ_NewStockDetailViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void UQ_NewStockDetailViewController::createView(const platform::Rect&) {
    view()->setFrame(viewRect);
    // Made once: a style switch restyles the list in place, so its rows stay.
    if (listTableView) return;
    listTableView = UQ_NewStockNewsView::create(tableViewRect, viewType);
    listTableView->newstableViewDelegate =
        std::static_pointer_cast<UQ_NewStockNewsViewDelegate>(sharedAs<UQ_NewStockDetailViewController>());
    view()->addSubview(listTableView);
}

void UQ_NewStockDetailViewController::setFrame(const platform::Rect& frame) {
    view()->setFrame({frame.origin.x, 0, frame.size.width, frame.size.height});
}

const char* UQ_NewStockDetailViewController::listType() const {
    return viewType == kListed ? "X2" : viewType == kAwaiting ? "X3" : nullptr;
}

int64_t& UQ_NewStockDetailViewController::pageIndex() { return viewType == kListed ? startIndex_x2 : startIndex_x3; }

void UQ_NewStockDetailViewController::sendRequest() {
    if (viewType == kListed)
        sendSSHHBReq();
    else if (viewType == kAwaiting)
        sendJJSGReq();
}

void UQ_NewStockDetailViewController::sendSSHHBReq() {
    startIndex_x2 = 0;
    paging_.newGeneration();
    paging_.send(*this, "X2", 0, false);
}

void UQ_NewStockDetailViewController::sendJJSGReq() {
    startIndex_x3 = 0;
    paging_.newGeneration();
    paging_.send(*this, "X3", 0, false);
}

void UQ_NewStockDetailViewController::startPullDownRefreshAction(int64_t) {
    bIsPullUp = false;
    sendRequest();
}

void UQ_NewStockDetailViewController::startPullUpRefreshAction(int64_t) {
    const char* type = listType();
    if (!type) return;
    bIsPullUp = true;
    // The first page decides what the next one is; a pull-up before it has come would extend rows it replaces.
    if (paging_.replacePending(type)) {
        listTableView->endPullRefreshAction();
        return;
    }
    paging_.send(*this, type, ++pageIndex(), true);
}

void UQ_NewStockDetailViewController::rollBack(const NewShareListPaging::Request& request) {
    if (request.append && paging_.isCurrent(request) && pageIndex() >= request.page) pageIndex() = request.page - 1;
}

void UQ_NewStockDetailViewController::cancelRequest() {
    if (const char* type = listType())
        if (auto page = paging_.lowestPendingAppend(type)) pageIndex() = *page - 1;
    paging_.forgetAll();
    NUV_BaseViewController::cancelRequest();
}

void UQ_NewStockDetailViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    listTableView->endPullRefreshAction();
    auto request = paging_.take(reply->responseTag);
    auto list = reply->dataAs<NUV_XGSXListRes>();
    if (!request || !list || !paging_.isCurrent(*request)) return;
    if (!list->bodyRead) {
        rollBack(*request);
        return;
    }
    if (!list->newsArray || list->newsArray->empty()) {
        listTableView->showNoMoreData();
        return;
    }
    const auto& rows = *list->newsArray;
    const std::string state = rows.front()->xgzt.value_or("");
    if (state == "3") {
        if (!request->append) listTableView->removeAllRows(kAwaiting);
        listTableView->setJjsgDataArray(rows);
    } else if (state == "2") {
        if (!request->append) listTableView->removeAllRows(kListed);
        listTableView->setSshhDataArray(rows);
    }
}

void UQ_NewStockDetailViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    listTableView->endPullRefreshAction();
    if (auto request = paging_.take(reply->responseTag)) rollBack(*request);
}

void UQ_NewStockDetailViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                          const std::optional<platform::Error>&) {
    listTableView->endPullRefreshAction();
    if (auto request = paging_.take(reply->responseTag)) rollBack(*request);
}

void UQ_NewStockDetailViewController::clickHQButtonAction(const std::shared_ptr<NUV_XGSXListData>& row) {
    auto navigation = navigationController();
    if (!row || !navigation) return;
    const StockDetailOpening::Code code{row->gpdm.value_or(""), platform::text::integerValue(row->jysdm.value_or(""))};
    if (StockDetailOpener::open(navigation.get(), {.stock = code})) navigation->setNavigationBarHidden(false, false);
}

void UQ_NewStockDetailViewController::clickSGXQButtonAction(const std::shared_ptr<NUV_XGSXListData>& row) {
    auto navigation = navigationController();
    if (!row || !navigation) return;
    auto screen = UQ_SGDetailViewController::create();
    screen->openWithRow(row);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}
