#include "messages/alerts/NUV_MeMessageDetailViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "messages/NUV_MessageContentData.h"
#include "messages/NUV_MessageContentQueryRes.h"
#include "messages/NUV_WarnorderCleanRes.h"
#include "messages/alerts/NUV_MessageDetailCell.h"
#include "messages/alerts/NUV_MessageDetailFrame.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "quote.pb.h"
#include "shell/NavigationBarIcons.h"
#include "shell/StockDetailOpener.h"
#include "skin/NUV_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(NUV_MeMessageDetailViewController);

namespace ui = platform::ui;

namespace {
constexpr const char* kRegisterFirst = "请先注册";
constexpr const char* kClearTitle = "清空";
// The bar titles' colours: the quotes' coloured bar and the plain bar.
constexpr const char* kQuotesBarTitleColor = "NavigationBar_FontColor_Title";
constexpr const char* kPlainBarTitleColor = "Gen_Label_Text_level1";
} // namespace

void NUV_MeMessageDetailViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    sendMessageContentQueryReq(currentTime(), kPageSize);
    createNavBarView();
}

void NUV_MeMessageDetailViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (!navigation) return;
    // The clear button lives in the bar, which the screen before may have hidden.
    navigation->setNavigationBarHidden(false, false);
    // Its title in the colours of the bar it stands on, as the bar's icons are: the quotes' bar keeps its own on the
    // screens pushed over it.
    if (!clearButton_) return;
    auto background =
        UQ_Skin::uq_backgroundImageFromColorCollector(*navigation->navigationBar(), ui::BarMetrics::Default);
    const bool quotesBar = background && background->collectorKey() == navigation_bar_icons::kQuotesBarColorKey;
    clearButton_->setTitleColor(NUV_Skin::color(quotesBar ? kQuotesBarTitleColor : kPlainBarTitleColor),
                                ui::ControlStateNormal);
}

void NUV_MeMessageDetailViewController::createView(const platform::Rect& frame) {
    if (!bFirstCreateView_) return;
    msgTableView()->setFrame(frame);
    view()->addSubview(msgTableView());
}

const std::shared_ptr<ui::TableView>& NUV_MeMessageDetailViewController::msgTableView() {
    if (msgTableView_) return msgTableView_;
    msgTableView_ = ui::TableView::create(view()->frame(), ui::TableViewStyle::Plain);
    msgTableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Opaque in the screen's own colour: the idle progress indicator waits behind it.
    UQ_Skin::setUq_backgroundColorCollector(*msgTableView_,
                                            UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    msgTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    msgTableView_->setRowHeight(kDefaultRowHeight);
    auto self = sharedAs<NUV_MeMessageDetailViewController>();
    msgTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    msgTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    return msgTableView_;
}

void NUV_MeMessageDetailViewController::createNavBarView() {
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"),
                                         (NUV_Skin::FontSize("FontSize_10") + NUV_Skin::FontSize("FontSize_11")) / 2);
    clearButton_ = NUV_Category::nuv_createButton(
        platform::Rect{0, 0, 50, 30}, kClearButtonTag, std::optional<std::string>(NUV_LocalizedText(kClearTitle)),
        NUV_Skin::color(kQuotesBarTitleColor), font, sharedAs<NUV_MeMessageDetailViewController>());
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(clearButton_));
}

void NUV_MeMessageDetailViewController::buttonAction(ui::Button&) {
    if (!hasUser()) return;
    NUV_BaseDataControl::sendWarnOrderCleanReq("", msgType, currentTime(), this);
}

void NUV_MeMessageDetailViewController::sendMessageContentQueryReq(const std::string& time, int64_t num) {
    if (!hasUser()) return;
    NUV_BaseDataControl::sendMessageContentQueryReq(msgType, time, num, this);
}

bool NUV_MeMessageDetailViewController::hasUser() {
    if (!NUV_SettingManager::shareInstance()->sIdentifierId().empty()) return true;
    // On the next turn: the screen asks first while it loads, before it is in a window to show the toast in.
    std::weak_ptr<NUV_MeMessageDetailViewController> weak = sharedAs<NUV_MeMessageDetailViewController>();
    platform::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) UQ_ShowMessage::showAutoDisappearAlertView(*self, std::string(kRegisterFirst));
    });
    return false;
}

std::string NUV_MeMessageDetailViewController::currentTime() {
    return NUV_Manage::nuv_getDateStringWithDate(platform::Clock::now(), kTimePattern);
}

void NUV_MeMessageDetailViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    if (auto messages = reply->dataAs<NUV_MessageContentQueryRes>()) {
        if (messages->errCode != 0) {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, messages->errMsg);
            return;
        }
        if (!messages->sms) return;
        for (const auto& message : *messages->sms) {
            auto frame = NUV_MessageDetailFrame::create();
            frame->setMsgData(message);
            msgFrames_.push_back(frame);
        }
        msgTableView()->reloadData();
    } else if (auto cleared = reply->dataAs<NUV_WarnorderCleanRes>()) {
        // The service sends its code as text or as a number.
        const auto& code = cleared->errCode;
        if ((code.isString() ? platform::text::integerValue(code.asString()) : code.asInteger()) != kClearedCode) {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, cleared->errMsg);
            return;
        }
        msgFrames_.clear();
        msgTableView()->reloadData();
    }
}

int64_t NUV_MeMessageDetailViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(msgFrames_.size());
}

std::shared_ptr<ui::TableViewCell>
NUV_MeMessageDetailViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                  const platform::IndexPath& ip) {
    auto cell = NUV_MessageDetailCell::cellWithTableView(tableView);
    if (ip.row >= 0 && ip.row < int64_t(msgFrames_.size())) cell->setMsgFrame(msgFrames_[size_t(ip.row)]);
    return cell;
}

std::optional<double>
NUV_MeMessageDetailViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                    const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= int64_t(msgFrames_.size())) return std::nullopt;
    return msgFrames_[size_t(indexPath.row)]->cellHeight;
}

void NUV_MeMessageDetailViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                         const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= int64_t(msgFrames_.size())) return;
    const auto& message = msgFrames_[size_t(indexPath.row)]->msgData();
    if (!message) return;
    auto stock = std::make_shared<protobuf::stock_details_data>();
    stock->set_stock_code(message->stockCode.value_or(""));
    stock->set_marketid(int32_t(platform::text::integerValue(message->marketId.value_or(""))));
    stock->set_stock_name(message->stockName.value_or(""));
    jumpToMarket(stock);
}

void NUV_MeMessageDetailViewController::jumpToMarket(const std::shared_ptr<protobuf::stock_details_data>& stock) {
    StockDetailOpener::open(navigationController().get(),
                            {.stock = stock, .list = sharedAs<NUV_MeMessageDetailViewController>()});
}
