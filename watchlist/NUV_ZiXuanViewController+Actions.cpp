#include "watchlist/NUV_ZiXuanViewController.h"

#include "account/NUV_BindFundIdRes.h"
#include "account/NUV_SelBindFundIdRes.h"
#include "account/RegisterScreenSetup.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/NUV_UpdateAllZiXuanRes.h"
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
#include "shell/NUV_BaseViewController.h"
#include "shell/RouterMessages.h"
#include "shell/TradeWebScreen.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/NUV_ZiXuanEditorViewController.h"
#include "watchlist/UQ_ZiXuanMessageView.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "web/UQ_NetWebViewController.h"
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
constexpr const char* kMarginHomePage = "rzrq/home/rzrq_header.html";
constexpr const char* kAdvertDateFormat = "yyyy-MM-dd";

bool accepted(const std::optional<std::string>& errCode) { return errCode == "0"; }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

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
    if (auto select = reply.dataAs<NUV_SelectAllZiXuanRes>()) {
        stopActivity();
        // A reply without its list keeps the user's list; an empty list empties it.
        if (accepted(select->errCode) && select->favors)
            Store::reSetZiXuanWithMarketIdCodeString(*select->favors, std::nullopt);
        else if (!accepted(select->errCode))
            refuse(select->errMsg);
        showSynchBanner();
        displayViewAndData();
    } else if (auto add = reply.dataAs<NUV_AddZiXuanRes>()) {
        stopActivity();
        if (!accepted(add->errCode)) {
            refuse(add->errMsg);
            return true;
        }
        sendSelectedAllZiXuanRequestWithKey(std::nullopt);
        bNeedRequest = false;
    } else if (auto update = reply.dataAs<NUV_UpdateAllZiXuanRes>()) {
        stopActivity();
        if (accepted(update->errCode))
            reloadTableData();
        else
            refuse(update->errMsg);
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
    auto navigation = navigationController();
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(
        platform::ClassRegistry::create(UQ_MainReciveDataVC::kRegisterClass));
    if (!navigation || !screen) return;
    if (auto setup = std::dynamic_pointer_cast<RegisterScreenSetup>(screen)) {
        setup->registerDelegate = std::dynamic_pointer_cast<NUV_RegisterViewControllerDelegate>(shared_from_this());
        setup->bTradeInput = false;
    }
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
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
    auto navigation = navigationController();
    auto made = platform::ClassRegistry::create(UQ_MainReciveDataVC::kTradeWebClass);
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(made);
    auto trade = std::dynamic_pointer_cast<TradeWebScreen>(made);
    if (!navigation || !screen || !trade) return;
    trade->setFileName(std::string(NUV_TradeEntrace::kTradeViewsFolder) + page);
    trade->setBShowRefreshItem(refreshItem);
    if (jumpKey) trade->setJsCommands_onLoad({jumpToViewScript(*jumpKey)});
    if (reportsHere)
        trade->setDelegate(std::dynamic_pointer_cast<NUV_SMTradeWebViewControllerDelegate>(shared_from_this()));
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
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

void NUV_ZiXuanViewController::functionhandleWithModel(const std::shared_ptr<UQ_ZiXuanHeadInfoData>& model) {
    if (!model) return;
    const Value dic = model->keyValues();
    const std::string key = model->functionCode.value_or("");
    const bool known = NUV_ConfigManager::functionKeyExistInFuntionID(key);
    if (!known) NUV_ProgressView::showTextDialog(NUV_LocalizedText("home_ShortcutMenu_Tip"), view(), 1);
    const auto className = NUV_ConfigManager::functionClass(dic);
    auto screen = className
                      ? std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(*className))
                      : nullptr;
    if (!screen) return;
    if (!known && !startsWith(key, "HQ_Other_")) {
        NUV_ProgressView::showTextDialog("暂不支持", view(), 1);
        return;
    }
    auto navigation = navigationController();
    auto push = [&](const std::shared_ptr<ui::ViewController>& next, bool animated) {
        if (!navigation || !next) return;
        navigation->pushViewController(next, animated);
    };
    auto handOver = [&](UQ_FunctionHandleBase& handler) {
        handler.viewController = sharedAs<ui::ViewController>();
        handler.sFunctionKey = key;
    };
    if (key == "NUV_SM_ZDY") {
        screen->setTitle(NUV_ConfigManager::functionWithZiXuanName(dic));
        push(screen, true);
    } else if (key == "NUV_ZiXuan") {
        sendData(dic, kMsgZiXuan, kFrameSelf);
    } else if (key == "UQ_ZiXun") {
        sendData(dic, kMsgNews, kFrameSelf);
    } else if (startsWith(key, "HQ_Other_")) {
        pushItemFuncation(
            *NUV_HangQingOtherItem::create(NUV_ConfigManager::functionWithZiXuanName(dic), 0, 16, std::optional(key)));
    } else if (startsWith(key, "NUV_HangQingHome_")) {
        sendData(dic, kMsgHangQing, kFrameSelf);
    } else if (startsWith(key, "NUV_SM_")) {
        handOver(*functionHandleTrade_);
        functionHandleTrade_->openTradeShortMenu();
    } else if (key == "UQ_WebView") {
        auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(screen);
        const std::string url = NUV_ConfigManager::functionWithZiXuanUrl(dic).value_or("");
        // Only web addresses open in the plain web screen.
        if (!web || !UQ_MainReciveDataVC::isWebAddress(url)) return;
        web->urlPath = url;
        web->setHidesBottomBarWhenPushed(true);
        push(web, false);
    } else if (key == "NUV_RZRQ") {
        auto margin = std::dynamic_pointer_cast<NUV_RZRQWebViewController>(platform::ClassRegistry::create(*className));
        if (!margin) return;
        margin->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kMarginHomePage;
        push(margin, true);
    } else if (startsWith(key, "NUV_TICKET_NO_") || startsWith(key, "NUV_PHONE_TICKET_NO_")) {
        handOver(*functionHandleH5_);
        functionHandleH5_->openProtalUrl();
    } else if (startsWith(key, "NUV_TICKET_") || key == "NUV_MyBusinessManagement") {
        handOver(*functionHandleH5_);
        functionHandleH5_->openUrlFromTrade();
    } else {
        screen->setHidesBottomBarWhenPushed(true);
        push(screen, true);
    }
}

void NUV_ZiXuanViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    if (item.marketCode == 5) return;
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(NUV_createListViewController::createOtherMarketListViewController(item), true);
}
