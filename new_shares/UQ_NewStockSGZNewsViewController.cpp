#include "new_shares/UQ_NewStockSGZNewsViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/NUV_XGSXListRes.h"
#include "new_shares/NewShareSubscription.h"
#include "new_shares/UQ_JRSGTableViewCell.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "new_shares/UQ_SGZHeaderView.h"
#include "new_shares/UQ_SectionModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshBackFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"

#include <algorithm>

APP_REGISTER_CLASS(UQ_NewStockSGZNewsViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

using Records = std::vector<std::shared_ptr<NUV_XGSXListData>>;

// Upcoming shares by subscription date, "--" (no date) first; equal dates keep their order.
void sortBySubscriptionDate(Records& records) {
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return platform::text::caseInsensitiveCompare(a->sgrq.value_or(""), b->sgrq.value_or("")) ==
               platform::text::Ordering::Ascending;
    });
}

} // namespace

void UQ_NewStockSGZNewsViewController::initWithFrame(const platform::Rect& frame) {
    NUV_BaseViewController::init();
    bIsPullUp = false;
    startIndex = 0;
    tableViewRect = {0, 0, frame.size.width, frame.size.height};
    viewRect = {frame.origin.x, 0, frame.size.width, frame.size.height};
    dataArr = {{"X1", NUV_LocalizedText("XinGu_JinRiShenGou")}, {"X4", NUV_LocalizedText("XinGu_JiJiangShenGou")}};
}

const std::vector<std::shared_ptr<UQ_SectionModel>>& UQ_NewStockSGZNewsViewController::allDataArray() {
    if (allDataArray_.empty())
        for (const auto& [api, name] : dataArr)
            allDataArray_.push_back(UQ_SectionModel::create(std::make_shared<Records>(), name, true));
    return allDataArray_;
}

void UQ_NewStockSGZNewsViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    sendRequest();
}

void UQ_NewStockSGZNewsViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void UQ_NewStockSGZNewsViewController::createView(const platform::Rect&) {
    view()->setFrame(viewRect);
    if (!bFirstCreateView_ || tableView) return;
    tableView = ui::TableView::create(tableViewRect, ui::TableViewStyle::Plain);
    auto self = sharedAs<UQ_NewStockSGZNewsViewController>();
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setShowsHorizontalScrollIndicator(false);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    UQ_Skin::setUq_backgroundColorCollector(*tableView,
                                            UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    tableView->registerClass<UQ_JRSGTableViewCell>(UQ_JRSGTableViewCell::kReuseIdentifier);
    tableView->registerHeaderFooterFactory(
        [] { return UQ_SGZHeaderView::create(std::optional<std::string>(UQ_SGZHeaderView::kReuseIdentifier)); },
        UQ_SGZHeaderView::kReuseIdentifier);
    ui::RefreshHeader::attach(*tableView, NUV_PullRefresh::headerWithRefreshingTarget(
                                              self, &UQ_NewStockSGZNewsViewController::pullDownRefreshAction));
    ui::RefreshFooter::attach(*tableView, NUV_PullRefresh::footerWithRefreshingTarget(
                                              self, &UQ_NewStockSGZNewsViewController::pullUpRefreshAction));
    tableView->setSeparatorInset({});
    auto footer = ui::View::create(platform::Rect(scaled(10), 0, tableView->frame().size.width, scaled(1)));
    UQ_Skin::setUq_backgroundColorCollector(*footer, UQ_Skin::uq_separatorColorCollector(*tableView));
    footer->setAlpha(0.6);
    footer->setHidden(true);
    tableView->setTableFooterView(footer);
    view()->addSubview(tableView);
}

void UQ_NewStockSGZNewsViewController::sendRequest() {
    startIndex = 0;
    paging_.newGeneration();
    for (const auto& [api, name] : dataArr) paging_.send(*this, api, 0, false);
}

void UQ_NewStockSGZNewsViewController::pullDownRefreshAction() {
    bIsPullUp = false;
    sendRequest();
}

void UQ_NewStockSGZNewsViewController::pullUpRefreshAction() {
    bIsPullUp = true;
    sendPullUpRequest();
}

void UQ_NewStockSGZNewsViewController::sendPullUpRequest() {
    if (!bIsPullUp) return;
    // Until the first page of the upcoming list is in, the next page would extend the rows that page replaces.
    if (paging_.replacePending("X4")) {
        endPullRefreshAction();
        return;
    }
    paging_.send(*this, "X4", ++startIndex, true);
}

void UQ_NewStockSGZNewsViewController::endPullRefreshAction() {
    if (!tableView) return;
    if (auto header = ui::RefreshHeader::of(*tableView)) header->endRefreshing();
    if (auto footer = ui::RefreshFooter::of(*tableView)) footer->endRefreshing();
}

void UQ_NewStockSGZNewsViewController::cancelRequest() {
    if (auto page = paging_.lowestPendingAppend("X4")) startIndex = *page - 1;
    paging_.forgetAll();
    NUV_BaseViewController::cancelRequest();
}

void UQ_NewStockSGZNewsViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    endPullRefreshAction();
    auto request = paging_.take(reply->responseTag);
    auto list = reply->dataAs<NUV_XGSXListRes>();
    if (!request || !paging_.isCurrent(*request) || !list) return;
    if (!list->bodyRead) {
        rollBack(*request);
        return;
    }
    if (!list->newsArray || list->newsArray->empty()) return;
    const auto& rows = *list->newsArray;
    const auto& sections = allDataArray();
    const std::string state = rows.front()->xgzt.value_or("");
    if (state == "1" || state == "4") {
        auto& records = *sections[state == "1" ? 0 : 1]->sourceArray;
        if (!request->append) records.clear();
        records.insert(records.end(), rows.begin(), rows.end());
        if (state == "1") {
            // The records of today, as the calendar counts them.
            platform::Value today = platform::Value::array();
            for (const auto& record : records) today.push(platform::Value(std::shared_ptr<platform::Object>(record)));
            platform::NotificationCenter::defaultCenter().post(
                kCountNotification,
                std::static_pointer_cast<platform::Object>(sharedAs<UQ_NewStockSGZNewsViewController>()), today);
        } else {
            sortBySubscriptionDate(records);
        }
    }
    if (tableView) tableView->reloadData();
}

void UQ_NewStockSGZNewsViewController::rollBack(const NewShareListPaging::Request& request) {
    if (request.append && paging_.isCurrent(request) && startIndex >= request.page) startIndex = request.page - 1;
}

void UQ_NewStockSGZNewsViewController::failed(const ReceiverData& reply) {
    endPullRefreshAction();
    if (auto request = paging_.take(reply.responseTag)) rollBack(*request);
}

void UQ_NewStockSGZNewsViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    failed(*reply);
}

void UQ_NewStockSGZNewsViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                           const std::optional<platform::Error>&) {
    failed(*reply);
}

int64_t UQ_NewStockSGZNewsViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(allDataArray().size());
}

int64_t UQ_NewStockSGZNewsViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t section) {
    const auto& model = allDataArray().at(size_t(section));
    return model->isExpend ? int64_t(model->sourceArray->size()) : 0;
}

std::shared_ptr<ui::View> UQ_NewStockSGZNewsViewController::tableViewViewForHeaderInSection(ui::TableView& table,
                                                                                            int64_t section) {
    auto header = std::dynamic_pointer_cast<UQ_SGZHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(UQ_SGZHeaderView::kReuseIdentifier));
    if (!header) return nullptr;
    header->fillUIWithData(allDataArray().at(size_t(section)));
    header->setTag(section);
    std::weak_ptr<UQ_NewStockSGZNewsViewController> weak = sharedAs<UQ_NewStockSGZNewsViewController>();
    header->setClickSectionBlock([weak](int64_t index) {
        auto self = weak.lock();
        if (!self || index < 0 || size_t(index) >= self->allDataArray().size()) return;
        auto& model = *self->allDataArray()[size_t(index)];
        model.isExpend = !model.isExpend;
        self->tableView->reloadData();
    });
    return header;
}

std::optional<double> UQ_NewStockSGZNewsViewController::tableViewHeightForHeaderInSection(ui::TableView&, int64_t) {
    return scaled(33);
}

std::shared_ptr<ui::TableViewCell>
UQ_NewStockSGZNewsViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                 const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<UQ_JRSGTableViewCell>(
        table.dequeueReusableCellWithIdentifier(UQ_JRSGTableViewCell::kReuseIdentifier, path));
    cell->bFirst = path.row == 0;
    cell->fillUIWithData(allDataArray().at(size_t(path.section))->sourceArray->at(size_t(path.row)));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double>
UQ_NewStockSGZNewsViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const platform::IndexPath& path) {
    return path.row == 0 ? scaled(115) : scaled(129);
}

void UQ_NewStockSGZNewsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                        const platform::IndexPath& path) {
    const auto& records = *allDataArray().at(size_t(path.section))->sourceArray;
    auto navigation = navigationController();
    if (size_t(path.row) >= records.size() || !navigation) return;
    auto screen = UQ_SGDetailViewController::create();
    screen->openWithRow(records[size_t(path.row)]);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void UQ_NewStockSGZNewsViewController::registerViewControllerComplete() {
    NewShareSubscription::registrationCompleted(sharedAs<UQ_NewStockSGZNewsViewController>());
}

void UQ_NewStockSGZNewsViewController::jumpToLoginWeb() {
    NUV_TradeEntrace::getInstance()->tradeLoginStatus() ? loginJumpToWeb() : noLoginJumpToWeb();
}

void UQ_NewStockSGZNewsViewController::loginJumpToWeb() { NewShareSubscription::loginJumpToWeb(*this); }

void UQ_NewStockSGZNewsViewController::noLoginJumpToWeb() {
    if (auto screen = NewShareSubscription::noLoginJumpToWeb(*this))
        screen->delegate = std::static_pointer_cast<NUV_SMTradeWebViewControllerDelegate>(
            sharedAs<UQ_NewStockSGZNewsViewController>());
}

void UQ_NewStockSGZNewsViewController::NUV_SMTradeWebViewControllerRXT(const std::string&) {
    std::weak_ptr<UQ_NewStockSGZNewsViewController> weak = sharedAs<UQ_NewStockSGZNewsViewController>();
    platform::RunLoop::main().postDelayed(kTicketDelay, [weak] {
        auto self = weak.lock();
        auto navigation = self ? self->navigationController() : nullptr;
        if (!navigation) return;
        auto stack = navigation->viewControllers();
        if (stack.size() > 2) navigation->setViewControllers({stack.front(), stack.back()}, true);
    });
}
