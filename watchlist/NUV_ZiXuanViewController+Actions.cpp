#include "watchlist/NUV_ZiXuanViewController.h"

#include "account/NUV_BindFundIdRes.h"
#include "account/NUV_SelBindFundIdRes.h"
#include "account/RegisterScreenSetup.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "shell/FunctionRouter.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/RouterMessages.h"
#include "shell/TradeWebScreen.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/NUV_ZiXuanEditorViewController.h"
#include "watchlist/UQ_ZiXuanMessageView.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

using Store = NUV_ZiXuanDataStroe;
using platform::Value;
namespace ui = platform::ui;
using namespace router_messages;

namespace {

constexpr const char* kCloudGroup = UQ_ZiXuanSynchronouManager::kCloudGroup;
constexpr const char* kLoginPage = "ptjy/login/login.html";
constexpr const char* kHoldingsPage = "ptjy/cccx/cccx.html";
constexpr const char* kAdvertDateFormat = "yyyy-MM-dd";

bool accepted(const std::optional<std::string>& errCode) { return errCode == "0"; }

// The script that sends the trade login page on to the page of the key.
std::string jumpToViewScript(const std::string& key) {
    return "jumpToView(" + platform::scriptLiteral(key) + ",\"\");";
}

} // namespace

// ---- the sync banner and the cloud ----

void NUV_ZiXuanViewController::updateSynchZiXuanView() {
    showSynchBanner();
    if (NUV_SettingManager::shareInstance()->sIdentifierId().empty()) return;
    const auto identity = NUV_PublicMethod::getZiXuanSynchronousId();
    if (!identity) return;
    if (bNeedRequest)
        sendAddZiXuanRequest();
    else
        sendSelectedAllZiXuanRequestWithKey(*identity);
}

void NUV_ZiXuanViewController::showSynchBanner() {
    const bool hasAccount = !NUV_SettingManager::shareInstance()->sIdentifierId().empty();
    const bool changed = synchZiXuanView_->hidden() != hasAccount;
    synchZiXuanView_->setHidden(hasAccount);
    // On its side the rows end above the banner: they take its place when it goes.
    if (changed && onItsSide()) layoutStripAndTable(uprightStripTop());
    if (!hasAccount) synchZiXuanButt_->setTitle(NUV_LocalizedText("ZX_SynchZX_Title"), ui::ControlStateNormal);
}

void NUV_ZiXuanViewController::sendAddZiXuanRequest() {
    const std::string favors = Store::getZiXuanMarketIdCodeString(false);
    if (favors.empty()) return;
    NUV_BaseDataControl::sendAddZiXuanReq("", "", favors, kCloudGroup, this);
}

void NUV_ZiXuanViewController::sendSelectedAllZiXuanRequestWithKey(const std::optional<std::string>& key) {
    const std::string keyType = key ? NUV_SettingManager::shareInstance()->sZiXuanSycType : "";
    NUV_BaseDataControl::sendSelectAllZiXuanReq(keyType, key.value_or(""), kCloudGroup, this);
}

void NUV_ZiXuanViewController::setBoundAccountTitle(const std::string& account) {
    const std::string title =
        platform::text::format("%@(%@)%@", NUV_LocalizedText("ZX_HadSynchZX_Title").c_str(), account.c_str(),
                               NUV_LocalizedText("ZX_HadSynchZX_Title2").c_str());
    synchZiXuanButt_->setTitle(title, ui::ControlStateNormal);
}

bool NUV_ZiXuanViewController::handleCloudReply(const ReceiverData& reply) {
    auto settings = NUV_SettingManager::shareInstance();
    auto refuse = [&](const std::optional<std::string>& message) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, message);
    };
    using Call = UQ_ZiXuanSynchronouManager::CloudAnswer::Call;
    const Call call = UQ_ZiXuanSynchronouManager::readCloudReply(reply).call;
    if (call == Call::Select || call == Call::Add || call == Call::Update) {
        stopActivity();
        // The synchroniser takes the list of an accepted select, and follows an accepted add with a select
        // without key.
        const auto cloud = UQ_ZiXuanSynchronouManager::takeCloudReply(reply, this);
        if (cloud.refused()) refuse(cloud.refusal);
        if (call == Call::Select) {
            showSynchBanner();
            displayViewAndData();
        } else if (call == Call::Add && cloud.accepted) {
            bNeedRequest = false;
        } else if (call == Call::Update && cloud.accepted) {
            reloadTableData();
        }
    } else if (auto bind = reply.dataAs<NUV_BindFundIdRes>()) {
        stopActivity();
        if (!accepted(bind->errCode)) {
            refuse(bind->errMsg);
            return true;
        }
        settings->bdZJZH = zjzh_;
        setBoundAccountTitle(zjzh_);
        ziXuanSynchronousLoadAllFavors();
    } else if (auto bound = reply.dataAs<NUV_SelBindFundIdRes>()) {
        stopActivity();
        if (!accepted(bound->errCode)) {
            refuse(bound->errMsg);
            return true;
        }
        settings->bdZJZH = bound->bacc.value_or("");
        if (settings->bdZJZH.empty())
            synchZiXuanButt_->setTitle(NUV_LocalizedText("ZX_SynchZX_Title"), ui::ControlStateNormal);
        else
            setBoundAccountTitle(settings->bdZJZH);
    } else {
        return false;
    }
    return true;
}

void NUV_ZiXuanViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseListTableViewController::URLDataReceiverDidFinishButError(reply);
    handleFailedCloudCall(reply);
}

void NUV_ZiXuanViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                   const std::optional<platform::Error>& error) {
    NUV_BaseListTableViewController::URLDataReceiverFail(reply, error);
    handleFailedCloudCall(reply);
}

void NUV_ZiXuanViewController::handleFailedCloudCall(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply || reply->mainFun != 5) return;
    if (reply->slaveFun == 5) {
        displayViewAndData();
    } else if ((reply->slaveFun == 6 || reply->slaveFun == 4) && ziXuanGuFailNum < kMaxCloudRetries) {
        ++ziXuanGuFailNum;
        sendSelectedAllZiXuanRequestWithKey(std::nullopt);
    }
}

// ---- buttons and header items ----

void NUV_ZiXuanViewController::buttonAction(ui::Button& sender) {
    switch (sender.tag()) {
    case kAddButtonTag: sendData(Value(), kMsgKeyBoard, kFrameSelf); break;
    case kSynchButtonTag:
        if (NUV_SettingManager::shareInstance()->sIdentifierId().empty())
            pushRegistration();
        else
            pushTradePage(kLoginPage, "NUV_Bind_ZJZH", false, true);
        break;
    case kEditButtonTag: {
        auto navigation = navigationController();
        if (!navigation) return;
        auto editor = NUV_ZiXuanEditorViewController::create();
        editor->zxEditorDelegate =
            std::dynamic_pointer_cast<NUV_ZiXuanEditorViewControllerDelegate>(shared_from_this());
        editor->setHidesBottomBarWhenPushed(true);
        ziXuanEditorViewController_ = editor;
        navigation->pushViewController(editor, false);
        break;
    }
    default: break;
    }
}

void NUV_ZiXuanViewController::NUV_ZiXuanGuHeadCustomViewDidSelected(int64_t index) {
    if (index == 1) {
        if (!NUV_SettingManager::shareInstance()->sIdentifierId().empty()) {
            jumpToLoginWeb();
            return;
        }
        pushRegistration();
        isJumpZC = true;
        return;
    }
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(3);
    NUV_SettingManager::shareInstance()->isSelectedSelf = true;
}

void NUV_ZiXuanViewController::pushRegistration() {
    RegisterScreenSetup::push(navigationController(),
                              std::dynamic_pointer_cast<NUV_RegisterViewControllerDelegate>(shared_from_this()));
}

void NUV_ZiXuanViewController::registerViewControllerComplete() {
    bNeedRequest = true;
    if (!isJumpZC) return;
    isJumpZC = false;
    jumpToLoginWeb();
}

void NUV_ZiXuanViewController::jumpToLoginWeb() {
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus())
        pushTradePage(kHoldingsPage, std::nullopt, true, false);
    else
        pushTradePage(kLoginPage, "UQ_ChiCang_CX", false, false);
}

void NUV_ZiXuanViewController::pushTradePage(const std::string& page, const std::optional<std::string>& jumpKey,
                                             bool refreshItem, bool reportsHere) {
    TradeWebScreen::Page trade{page, {}, refreshItem, nullptr, true};
    if (jumpKey) trade.commands = {jumpToViewScript(*jumpKey)};
    if (reportsHere)
        trade.delegate = std::dynamic_pointer_cast<NUV_SMTradeWebViewControllerDelegate>(shared_from_this());
    TradeWebScreen::push(navigationController(), trade);
}

void NUV_ZiXuanViewController::NUV_SMTradeWebViewControllerZJZH(const Value& result) {
    const Value& account = result["account"];
    zjzh_ = account.isString() ? account.asString() : "";
    if (!zjzh_.empty()) NUV_BaseDataControl::sendBindFundIdReq(zjzh_, this);
}

void NUV_ZiXuanViewController::ziXuanEditorComplete(bool changed) {
    if (!changed) {
        displayViewAndData();
    } else if (ziXuanEditorViewController_) {
        if (NUV_PublicMethod::getZiXuanSynchronousId())
            NUV_BaseDataControl::sendUpdateAllZiXuanReq(NUV_SettingManager::shareInstance()->sZiXuanSycType, "",
                                                        Store::getZiXuanMarketIdCodeString(false), kCloudGroup, this);
        else
            displayViewAndData();
    }
    // The editor stopped the timer when it appeared; however it ends, the list refreshes again.
    sendData(Value(), kMsgRefreshStart, kFrameSelf);
}

// ---- the advert ----

std::shared_ptr<UQ_ZiXuanHeadInfoData> NUV_ZiXuanViewController::topAdInfo() {
    const auto& message = NUV_SettingManager::shareInstance()->ziXuanAdInfoMessage;
    auto found = message.find("topAdInfo");
    if (found == message.end()) return nullptr;
    return std::dynamic_pointer_cast<UQ_ZiXuanHeadInfoData>(found->second.object());
}

std::shared_ptr<UQ_ZiXuanHeadInfoData> NUV_ZiXuanViewController::shownAdvert() const {
    auto advert = topAdInfo();
    if (!advert || !isAdValidWithStartTime(advert->startTime, advert->endTime) ||
        !isAdValidWithAdInfoIdString(advert->adInfoID))
        return nullptr;
    return advert;
}

bool NUV_ZiXuanViewController::isAdValidWithStartTime(const std::optional<std::string>& startTime,
                                                      const std::optional<std::string>& endTime) {
    if (!startTime || !endTime) return false;
    const auto start = NUV_Manage::nuv_getDateWithString(*startTime, kAdvertDateFormat);
    const auto end = NUV_Manage::nuv_getDateWithString(*endTime, kAdvertDateFormat);
    // Today as a whole day, read the way the two dates are.
    const auto today = NUV_Manage::nuv_getDateWithString(
        NUV_Manage::nuv_getDateStringWithDate(platform::Clock::now(), kAdvertDateFormat), kAdvertDateFormat);
    if (!start || !end || !today) return false;
    return !(*today < *start) && !(*end < *today);
}

bool NUV_ZiXuanViewController::isAdValidWithAdInfoIdString(int64_t adInfoID) {
    return adInfoID != NUV_SettingManager::shareInstance()->adInfoId;
}

void NUV_ZiXuanViewController::messageViewCallBack(int64_t type) {
    if (!advert_) return;
    if (type == 1)
        functionhandleWithModel(advert_);
    else
        messageView_->setFrame(platform::Rect{});
    auto settings = NUV_SettingManager::shareInstance();
    settings->adInfoId = advert_->adInfoID;
    settings->writeUserDefaultDataWithKey(kAdInfoIdKey);
    updateMenuAndHangQingListFrame();
}

// The watch-list as the function-key router sees it: its handlers, its dialogs, and the other markets' lists.
class NUV_ZiXuanRoutes final : public FunctionRouteHost {
public:
    explicit NUV_ZiXuanRoutes(NUV_ZiXuanViewController& list) : list_(list) {
        handlers = {list.functionHandleTrade_, list.functionHandleH5_, nullptr};
    }

    RouteHost routeHost() const override { return RouteHost::watchList; }
    std::shared_ptr<ui::ViewController> routeScreen() override { return list_.sharedAs<ui::ViewController>(); }
    void showRouteTip(const std::string& text) override { NUV_ProgressView::showTextDialog(text, list_.view(), 1); }
    void sendRouteMessage(const Value& entry, int64_t msgID, int32_t frameViewType) override {
        list_.sendData(entry, msgID, frameViewType);
    }

    bool openOwnDestination(const RouteRequest& request) override {
        if (request.destination != RouteDestination::otherMarkets) return false;
        list_.pushItemFuncation(
            *NUV_HangQingOtherItem::create(request.name, request.marketCode, request.productType, request.key));
        return true;
    }

private:
    NUV_ZiXuanViewController& list_;
};

void NUV_ZiXuanViewController::functionhandleWithModel(const std::shared_ptr<UQ_ZiXuanHeadInfoData>& model) {
    if (!model) return;
    NUV_ZiXuanRoutes routes(*this);
    route(routes, model->keyValues());
}

void NUV_ZiXuanViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    if (item.marketCode == 5) return;
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(NUV_createListViewController::createOtherMarketListViewController(item), true);
}
