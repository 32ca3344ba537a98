#include "new_shares/NUV_MainNewStrockTit.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_newStockTitRes.h"
#include "new_shares/NewShareItem.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/NUV_MainViewController.h"
#include "shell/UQ_MainTabbarController.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/Tav_AlertView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

namespace ui = platform::ui;

namespace {

std::string todayText() { return NUV_Manage::nuv_dateStrWithToday(); }

void postPromotionVisibility(const char* back) {
    platform::NotificationCenter::defaultCenter().post(NUV_MainViewController::kHideOrShowActionAlertView, nullptr,
                                                       platform::Value::dictionary({{"back", back}}));
}

} // namespace

void NUV_MainNewStrockTit::checkNewStrock(const std::shared_ptr<ui::ViewController>& presenting) {
    APP_ASSERT_MAIN_THREAD();
    baseVC = presenting;
    auto settings = NUV_SettingManager::shareInstance();
    const std::string today = todayText();
    if (settings->nwStockNoticeDate.empty() ||
        platform::text::compare(settings->nwStockNoticeDate, today) == platform::text::Ordering::Ascending)
        NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject(sharedAs<NUV_MainNewStrockTit>());
    // The day counts as done once checked: a failed request is not tried again that day.
    settings->nwStockNoticeDate = today;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kNewStockNoticeDate);
}

void NUV_MainNewStrockTit::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    auto res = reply ? reply->dataAs<NUV_newStockTitRes>() : nullptr;
    if (!res) return;
    if (res->code != "0") {
        if (auto main = baseVC.lock()) UQ_ShowMessage::showAutoDisappearAlertView(*main, res->message);
        return;
    }
    const std::string today = todayText();
    std::vector<std::shared_ptr<NUV_newStockTitArr>> issuedToday;
    for (const auto& row : res->stockArr.value_or(std::vector<std::shared_ptr<NUV_newStockTitArr>>{}))
        if (row && row->fxrq == today) issuedToday.push_back(row);
    if (issuedToday.empty()) return;
    doNUV_newStockTitRes(issuedToday);
    NUV_SettingManager::shareInstance()->IPOStockInfoStr = getIPOStockTipInfo(issuedToday).value_or("");
}

std::optional<std::string>
NUV_MainNewStrockTit::getIPOStockTipInfo(const std::vector<std::shared_ptr<NUV_newStockTitArr>>& rows) {
    if (rows.empty()) return std::nullopt;
    const std::string first = rows.front()->zqmc.value_or("");
    if (rows.size() == 1) return "今日新股：" + first + " 可申购";
    return "今日新股：" + first + "等" + std::to_string(rows.size()) + "只新股可申购";
}

void NUV_MainNewStrockTit::doNUV_newStockTitRes(const std::vector<std::shared_ptr<NUV_newStockTitArr>>& rows) {
    auto main = baseVC.lock();
    if (!main) return;
    std::vector<NewShareItem> items;
    for (const auto& row : rows)
        items.push_back({row->zqmc.value_or(""), row->zqdm.value_or(""), row->fxjg.value_or("")});
    alert = Tav_AlertView::createAlertViewWithImageName(
        "", 0, items, NUV_LocalizedText("nuv_newStockYJDX"), "", NUV_LocalizedText("nuv_newStockXKK"),
        NUV_LocalizedText("nuv_newStockQSG"), kAlertTag, sharedAs<NUV_MainNewStrockTit>());
    // Shown once more, then told to close by fading rather than sliding.
    alert->alertViewShow();
    alert->bAscend = false;
    main->view()->addSubview(alert);
    postPromotionVisibility("NO");
}

void NUV_MainNewStrockTit::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    if (alertView.tag() != kAlertTag) return;
    postPromotionVisibility("YES");
}

void NUV_MainNewStrockTit::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    if (alertView.tag() != kAlertTag) return;
    // Signed in means a mobile number is kept; an empty one is no account.
    if (NUV_SettingManager::shareInstance()->sIdentifierId().empty())
        showRegistViewController();
    else
        jumpToTradeView();
}

void NUV_MainNewStrockTit::showRegistViewController() {
    if (auto screen = RegisterScreenSetup::make(sharedAs<NUV_MainNewStrockTit>())) jumpMethod(screen);
}

void NUV_MainNewStrockTit::registerViewControllerComplete() { jumpToTradeView(); }

void NUV_MainNewStrockTit::tradeLoginBackWith(bool) { jumpToNewStrockSG(); }

void NUV_MainNewStrockTit::jumpToTradeView() {
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus()) {
        jumpToNewStrockSG();
        return;
    }
    auto login = NUV_TradeLoginAutoDisappearViewController::create();
    login->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kLoginPage;
    login->jsCommands_onLoad = {"jumpToView(" + platform::scriptLiteral("") + "," + platform::scriptLiteral("") + ");",
                                "removeLocalData('JUMP_PARAMS')"};
    login->bShowRefreshItem = false;
    login->setTradeLoginDelegate(sharedAs<NUV_MainNewStrockTit>());
    jumpMethod(login);
}

void NUV_MainNewStrockTit::jumpToNewStrockSG() {
    auto page = NUV_SMTradeWebViewController::create();
    page->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kSubscriptionPage;
    jumpMethod(page);
}

void NUV_MainNewStrockTit::jumpMethod(const std::shared_ptr<ui::ViewController>& screen) {
    auto main = std::dynamic_pointer_cast<NUV_MainViewController>(baseVC.lock());
    auto tabs = main ? main->mainTabBarController() : nullptr;
    auto tab = tabs ? std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController()) : nullptr;
    if (!tab || !screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    tab->pushViewController(screen, true);
}
