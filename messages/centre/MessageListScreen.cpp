/*
 * Runs a paged message list from request to table. viewDidLoad builds the table and the hidden
 * empty view, then asks for the page at 0; the pull-down and load-more actions ask again through
 * sendListRequestWithStartNum. Replies come back to URLDataReceiverDidFinish, which sorts them by
 * type into listReplied or clearReplied. The rows live in dataArray_, which the data source and
 * delegate methods read directly, so a change to it shows once reloadData has run. askedStart_ and
 * nStartIndex_ are kept apart so that load-more counts from a page that arrived.
 */
#include "messages/centre/MessageListScreen.h"

#include "messages/NUV_ClearMsgListRes.h"
#include "messages/NUV_MessageNumManager.h"
#include "messages/NUV_MsgServicePushListData.h"
#include "messages/NUV_MsgServicePushListRes.h"
#include "messages/centre/MessageCentreLayout.h"
#include "messages/centre/UQ_MeMessageCell.h"
#include "messages/centre/UQ_MeMessageEmptyView.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

namespace ui = platform::ui;

namespace {

constexpr double kEstimatedRowHeight = 93;

ui::RefreshFooter* footerOf(const ui::TableView& table) { return ui::RefreshFooter::of(table).get(); }

} // namespace

void MessageListScreen::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    view()->addSubview(listTableview());
    // Takes the table's frame, so the table has to be built first. It stays hidden until a reply
    // has settled whether there are rows.
    empty_ = UQ_MeMessageEmptyView::create(listTableview()->frame());
    empty_->setTitleStr(emptyText());
    empty_->setHidden(true);
    view()->addSubview(empty_);
    sendListRequestWithStartNum(0);
}

// Built on first use, so a table given through setListTableview beforehand is kept and gets none
// of the set-up below.
const std::shared_ptr<ui::TableView>& MessageListScreen::listTableview() {
    if (listTableview_) return listTableview_;
    using namespace message_centre_layout;
    // On a 375 x 812 screen outside a call this is 812 - 44 - 44 - 83 = 641, and on a 375 x 667
    // one 667 - 20 - 44 - 49 = 554.
    const double height = ui::Screen::main().bounds().size.height - statusBarAllowance() - 44 - bottomBarAllowance();
    listTableview_ = ui::TableView::create(platform::Rect(0, 0, view()->frame().size.width, height));
    auto& table = *listTableview_;
    table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    UQ_Skin::setUq_backgroundColorCollector(table, UQ_SkinCollector::colorCollector("News_View_Background_Color"));
    auto self = sharedAs<MessageListScreen>();
    table.setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table.setShowsVerticalScrollIndicator(false);
    table.setShowsHorizontalScrollIndicator(false);
    table.setEstimatedRowHeight(kEstimatedRowHeight);
    ui::RefreshHeader::attach(
        table, NUV_PullRefresh::headerWithRefreshingTarget(self, &MessageListScreen::pullDownRefreshAction));
    ui::RefreshFooter::attach(
        table, NUV_PullRefresh::footerWithRefreshingAutoNormalTarget(self, &MessageListScreen::pullUpRefreshAction));
    table.registerClass<UQ_MeMessageCell>(UQ_MeMessageCell::kReuseIdentifier);
    return listTableview_;
}

int64_t MessageListScreen::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(dataArray_.size());
}

std::shared_ptr<ui::TableViewCell> MessageListScreen::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const platform::IndexPath& path) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(UQ_MeMessageCell::kReuseIdentifier, path);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A row past the end (the list was just emptied by a refresh) stays unfilled.
    if (auto message = std::dynamic_pointer_cast<UQ_MeMessageCell>(cell);
        message && path.row < int64_t(dataArray_.size()))
        fillCell(*message, dataArray_[size_t(path.row)]);
    return cell;
}

std::optional<double> MessageListScreen::tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                                                          const platform::IndexPath& path) {
    if (path.row >= int64_t(dataArray_.size())) return kEstimatedRowHeight;
    auto row = dataArray_[size_t(path.row)];
    auto self = sharedAs<MessageListScreen>();
    // The cell measured is filled by the same fillCell as the one shown, so the height fits what
    // the list displays. row is a shared copy, which stays valid even if dataArray_ is cleared
    // meanwhile.
    return tableView.heightForCellWithIdentifier(UQ_MeMessageCell::kReuseIdentifier, path,
                                                 [self, row](ui::TableViewCell& cell) {
                                                     if (auto message = dynamic_cast<UQ_MeMessageCell*>(&cell))
                                                         self->fillCell(*message, row);
                                                 });
}

void MessageListScreen::tableViewDidSelectRowAtIndexPath(ui::TableView&, const platform::IndexPath& path) {
    // pullDownRefreshAction empties dataArray_ without a reloadData, so the old rows can still be
    // on screen until the reply; a tap on one of them must end here and not index past the end.
    if (path.row < 0 || path.row >= int64_t(dataArray_.size())) return;
    openRow(dataArray_[size_t(path.row)]);
}

void MessageListScreen::sendListRequestWithStartNum(int64_t start) {
    askedStart_ = start;
    std::string identifier = NUV_SettingManager::shareInstance()->sIdentifierId();
    if (identifier.empty()) identifier = "0";
    NUV_BaseDataControl::sendNUV_MsgServicePushListReq(messageType(), identifier, start, kPageSize, this);
}

void MessageListScreen::pullDownRefreshAction() {
    nStartIndex_ = 0;
    dataArray_.clear();
    sendListRequestWithStartNum(0);
}

// With the pages at 0 and 10 in, nStartIndex_ is 10 and this asks for 20. If that fails,
// nStartIndex_ stays 10 and the next pull asks for 20 again.
void MessageListScreen::pullUpRefreshAction() { sendListRequestWithStartNum(nStartIndex_ + kPageSize); }

void MessageListScreen::endPullRefreshAction() {
    // The member is tested and listTableview() not called, since that would build a table just to
    // stop its refresh views.
    if (!listTableview_) return;
    if (auto header = ui::RefreshHeader::of(*listTableview_)) header->endRefreshing();
    if (auto footer = footerOf(*listTableview_)) footer->endRefreshing();
}

void MessageListScreen::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    stopActivity();
    if (!reply) return;
    if (auto list = reply->dataAs<NUV_MsgServicePushListRes>())
        listReplied(*list);
    else if (auto clear = reply->dataAs<NUV_ClearMsgListRes>())
        clearReplied(*clear);
}

void MessageListScreen::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    endPullRefreshAction();
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
}

void MessageListScreen::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                            const std::optional<platform::Error>& error) {
    endPullRefreshAction();
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
}

void MessageListScreen::listReplied(const NUV_MsgServicePushListRes& reply) {
    // A refusal leaves nStartIndex_ and the rows as they are. After a pull-down the rows are
    // already cleared, so showRowsOrEmpty then brings up the empty view.
    if (reply.errCode != 0) {
        if (showsRefusal()) UQ_ShowMessage::showAutoDisappearAlertView(*this, reply.errMsg);
        endPullRefreshAction();
        showRowsOrEmpty();
        return;
    }
    // The page arrived: the next load-more asks for the one after it.
    nStartIndex_ = askedStart_;
    const int64_t type = platform::text::integerValue(messageType());
    auto& counts = NUV_MessageNumManager::getInstance();
    const int64_t total = platform::text::integerValue(reply.total_num.value_or(""));
    // Compared before saveNum, which would make the two equal. With 12 stored and a total of 15
    // the centre is told and 15 is kept; the next page with a total of 15 stays quiet.
    if (counts.readNumOfMessageCenterList(type) < total) setSupviewRedRoundView();
    counts.saveNum(total, type);
    // Appending suits both cases: load-more adds to the rows, and a pull-down emptied them before
    // asking.
    if (reply.sms) dataArray_.insert(dataArray_.end(), reply.sms->begin(), reply.sms->end());
    listTableview()->reloadData();
    endPullRefreshAction();
    // Set after endPullRefreshAction, whose endRefreshing would otherwise come last on the footer.
    // An empty page marks the end, not a short one: 13 messages fill the pages at 0 and 10, and a
    // third request finds nothing.
    if (!reply.sms || reply.sms->empty())
        if (auto footer = footerOf(*listTableview_)) footer->endRefreshingWithNoMoreData();
    showRowsOrEmpty();
}

void MessageListScreen::showRowsOrEmpty() {
    const bool none = dataArray_.empty();
    listTableview()->setHidden(none);
    if (empty_) empty_->setHidden(!none);
}

void MessageListScreen::sendClearRequest() {
    // Sends nothing itself: kClearAlertTag lets alertViewOK tell this alert from others.
    showAlertView("提示", "确定清空所有信息?", nullptr, int64_t(platform::TextAlignment::Center), "取消", "确定",
                  kClearAlertTag);
}

void MessageListScreen::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    NUV_BaseViewController::alertViewOK(texts, alertView);
    if (alertView.tag() != kClearAlertTag) return;
    // The identifier goes as it stands, without the "0" that the list request puts for an empty
    // one; the centre's messageDeleteAction stops a user without one beforehand.
    NUV_BaseDataControl::sendNUV_ClearMsgListReq(messageType(), NUV_SettingManager::shareInstance()->sIdentifierId(),
                                                 this);
}

void MessageListScreen::clearReplied(const NUV_ClearMsgListRes& reply) {
    if (reply.errCode != 0) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string("清空失败，请重试"));
        endPullRefreshAction();
        return;
    }
    dataArray_.clear();
    listTableview()->reloadData();
    showRowsOrEmpty();
    // Until then a page that arrives still compares its total with the old count.
    const int64_t type = platform::text::integerValue(messageType());
    // The task captures the type by value and not the screen, so it does not need the screen to be
    // alive when it runs.
    platform::RunLoop::main().postDelayed(kReadCountResetDelay,
                                          [type] { NUV_MessageNumManager::getInstance().saveNum(0, type); });
    endPullRefreshAction();
}

void MessageListScreen::setSupviewRedRoundView() {
    if (block) block(true);
}
