/*
 * Hosts the tab bar controller as a child screen and is the hub through which messages, start-up
 * work and pop-ups reach the tabs. Messages enter at dispatchData, which either hands them to
 * reciveData here or selects a tab and passes them to the top screen of its navigation stack. The
 * first appearance starts the watch-list synchronisation, the automatic refresh, push handling and
 * a chain of pop-ups: new features, notice, action alert, new shares. One step of that chain
 * starts the next, partly through delegate callbacks. Blocks that need the controller later
 * capture it weakly.
 */
#include "shell/NUV_MainViewController.h"

#include "account/RegisterScreenSetup.h"
#include "account/analytics/UQ_AppLaunchTool.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "messages/NUV_MainHandlePush.h"
#include "messages/NUV_MessagePushRes.h"
#include "messages/NUV_WarnPushManager.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_MainNewStrockTit.h"
#include "platform/core/Bundle.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/AppMainController.h"
#include "shell/FunctionRouter.h"
#include "shell/StockChartScreen.h"
#include "shell/StockDetailOpener.h"
#include "shell/TradeWebScreen.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "shell/UQ_MainTabbarController.h"
#include "shell/UQ_ShowNoticeView.h"
#include "startup/MainInitExchange.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/UQ_CheckUpdateH5Handle.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"
#include "widgets/UQ_ActionAlertView.h"

APP_REGISTER_CLASS(NUV_MainViewController);

using platform::Value;
namespace ui = platform::ui;

namespace {

// Turns a plain reference into an owning pointer of the concrete type. The controller must already
// be held by a shared pointer, so this cannot be used from its constructor or destructor.
std::shared_ptr<NUV_MainViewController> selfOf(NUV_MainViewController& controller) {
    return std::static_pointer_cast<NUV_MainViewController>(controller.shared_from_this());
}

// A text field that may come as a number.
std::string textOf(const Value& value) {
    // Lets callers compare a field with one text literal whether it was sent as text or as a
    // number; any other kind of value, null included, reads as empty text.
    if (value.isString()) return value.asString();
    if (value.isNumber()) return value.description();
    return "";
}

} // namespace

NUV_MainViewController::~NUV_MainViewController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this);
    // The timer exists only after an appearance, so a controller that was never shown has nothing
    // to cancel.
    if (coverTimer_) coverTimer_->invalidate();
    // The retry timer holds the exchange, not this screen: it stops with it.
    if (initExchange) initExchange->startNoNetworkTimer(false);
}

std::shared_ptr<UQ_MainTabbarController> NUV_MainViewController::mainTabBarController() {
    // Built at first use, because createView already asks for the tabs while the base class's
    // viewDidLoad is still running. The member is assigned before the set-up calls, so anything in
    // them that comes back to this getter finds the same controller and does not build a second
    // one.
    if (!mainTabBarController_) {
        mainTabBarController_ = UQ_MainTabbarController::create();
        auto view = mainTabBarController_->view();
        view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        auto self = std::static_pointer_cast<NUV_MainViewController>(shared_from_this());
        mainTabBarController_->setDelegate(std::static_pointer_cast<ui::TabBarControllerDelegate>(self));
        mainTabBarController_->setupSubViewControllersWitBaseDelegate(
            std::static_pointer_cast<BaseViewControllerDelegate>(self));
    }
    return mainTabBarController_;
}

// First reached from the base class's viewDidLoad, where it also creates the tab controller; later
// rebuilds only apply the skin again. The frame is not needed, since viewDidLoad places the tabs'
// view itself.
void NUV_MainViewController::createView(const platform::Rect& /*frame*/) { mainTabBarController()->switchSkin(); }

void NUV_MainViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setBaseDelegate(std::static_pointer_cast<BaseViewControllerDelegate>(
        std::static_pointer_cast<NUV_MainViewController>(shared_from_this())));

    auto tabs = mainTabBarController();
    // Containment keeps the platform's order: the child is added, its view is placed in the
    // hierarchy, and didMoveToParentViewController closes the sequence.
    addChildViewController(tabs);
    auto frame = tabs->view()->frame();
    if (ui::Screen::main().hasNotch()) {
        frame.origin.y = 0;
    } else {
        double statusBar = ui::Application::shared()->statusBarFrame().size.height;
        // Only the height beyond 20 points counts: a 20-point status bar leaves the frame alone,
        // while a 40-point one moves the tabs up by 20, from y 0 to y -20.
        frame.origin.y -= statusBar - 20;
    }
    tabs->view()->setFrame(frame);
    view()->addSubview(tabs->view());
    tabs->didMoveToParentViewController(this);

    tabs->setCurrentSelected();
    tabs->switchSkin();
    // Comes last because the exchange can ask for alerts and send data through its callbacks, and
    // by now the tabs are in place to receive them.
    startAppInitData();
}

void NUV_MainViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    auto tabs = mainTabBarController();
    // Picks up what the push manager holds by the time this screen appears. The badge is set
    // directly, while a stored payload takes the normal red-dot route and is unpacked there. A
    // meIndex outside the tabs is ignored by the range check of the setter.
    if (NUV_WarnPushManager::isShowBadge()) setRedDotWithTabBarIndex(tabs->meIndex, true);
    if (auto userInfo = NUV_WarnPushManager::getRemoteMessageUserInfo())
        dispatchData(*userInfo, kMsgMeRedDot, kFrameSelf);

    // Runs once per controller. Coming back from a pushed or presented screen must not start
    // another synchronisation, push connection or pop-up chain.
    if (!bFirstAppear) {
        bFirstAppear = true;
        zxgSynHandle = UQ_ZiXuanSynchronouManager::create();
        zxgSynHandle->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
        updateData = UQ_UpdateGlobalData::create();
        updateData->uq_updateGlobalData();
        autoRefreshHandle = UQ_AutoRefreshHandle::create();
        // Set before the start, so the refresh begins with the selected tab's navigation
        // controller; the tab selection callback replaces it later.
        autoRefreshHandle->selectNav = selectedNavigation();
        autoRefreshHandle->uq_startRefresh();
        // The key is true once the new-feature step is finished, and the chain then begins at the
        // notice. The other branch reaches the notice too, but may first wait for the user to
        // close an alert.
        if (platform::UserDefaults::standard().boolean(kUpgradeShownKey))
            showNoticeInfor();
        else
            showNewFeatureInfo();
        checkUpdateHandle = UQ_CheckUpdateH5Handle::create();
        checkUpdateHandle->checkUpgradeInfo(view(), selectedNavigation());
        pushHandle = NUV_MainHandlePush::getInstance();
        // The push handler is obtained through getInstance and can outlive this screen, so its
        // block must not own the controller. The block is installed before the connection is
        // opened, so that a message arriving early already finds it.
        std::weak_ptr<NUV_MainViewController> weakSelf =
            std::static_pointer_cast<NUV_MainViewController>(shared_from_this());
        pushHandle->setShowBlock([weakSelf] {
            if (auto me = weakSelf.lock()) me->setShowBadge();
        });
        pushHandle->nuv_createWebSocketConnection();
        // On the next turn of the loop, once this appearance has been drawn.
        platform::RunLoop::main().post([] {
            if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
                app->mainControllerDidFirstAppear();
        });
    }

    // Registered again on every appearance; the centre keeps one registration per name and observer.
    auto& center = platform::NotificationCenter::defaultCenter();
    auto self = std::static_pointer_cast<NUV_MainViewController>(shared_from_this());
    std::weak_ptr<NUV_MainViewController> weak = self;
    center.removeObserver(this, platform::Reachability::kReachabilityChangedNotification);
    center.removeObserver(this, kHideOrShowActionAlertView);
    center.addObserver(self, platform::Reachability::kReachabilityChangedNotification,
                       [weak](const platform::Notification& n) {
                           if (auto me = weak.lock()) me->reachabilityChanged(n);
                       });
    center.addObserver(self, kHideOrShowActionAlertView, [weak](const platform::Notification& n) {
        if (auto me = weak.lock()) me->hideOrShowActionAlertView(n);
    });

    // Scheduled again on every appearance; a later one replaces the one still waiting.
    if (coverTimer_) coverTimer_->invalidate();
    coverTimer_ = platform::RunLoop::main().postDelayed(kCoverRemovalDelay, [weak] {
        if (auto me = weak.lock()) me->removeCoverView();
    });
}

// Does nothing when the application's delegate is not an AppMainController, since the cast then
// gives null.
void NUV_MainViewController::removeCoverView() {
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        app->removeCoverView();
}

void NUV_MainViewController::startAppInitData() {
    // The exchange and its callbacks are made once; calling this again starts the same object,
    // which keeps its state between the calls.
    if (!initExchange) {
        initExchange = MainInitExchange::create();
        std::weak_ptr<NUV_MainViewController> weak = selfOf(*this);
        initExchange->showAlert = [weak](const std::string& title, const std::string& message, const std::string& left,
                                         const std::optional<std::string>& right, int32_t tag) {
            // Shown only while no other alert is up.
            if (auto me = weak.lock()) me->showAlertView(title, message, nullptr, 1, left, right, tag);
        };
        initExchange->sendData = [weak](const Value& data, int64_t msgID, int32_t frameViewType) {
            if (auto me = weak.lock()) me->sendData(data, msgID, frameViewType);
        };
    }
    initExchange->startAppInitData();
}

void NUV_MainViewController::jumpToUpgradeView() {
    if (initExchange) initExchange->jumpToUpgradeView();
}

void NUV_MainViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    // The exchange gets the reply after the base class has handled it, and without any filtering
    // here.
    if (initExchange) initExchange->URLDataReceiverDidFinish(reply);
}

void NUV_MainViewController::reachabilityChanged(const platform::Notification& /*notification*/) {
    // The status is read from the reachability object, not from the notification. It is recorded
    // in the support manager even when there is no refresh handle to start or stop.
    auto status = platform::Reachability::reachabilityForInternetConnection()->currentReachabilityStatus();
    NUV_SupportFunManager::shareInstance()->netWorkstatus = status;
    if (!autoRefreshHandle) return;
    if (status != platform::NotReachable)
        autoRefreshHandle->uq_startRefresh();
    else
        autoRefreshHandle->uq_stopRefresh();
}

void NUV_MainViewController::hideOrShowActionAlertView(const platform::Notification& notification) {
    // The reference is weak, so an alert that has been closed and released needs no bookkeeping
    // here: the lock fails and the notification is ignored.
    auto alert = alertView.lock();
    if (!alert) return;
    const bool back = notification.userInfo["back"].asString() == "YES";
    // Visible only when both hold: with "back" equal to "YES" and the flag set the alert shows;
    // with any other text, or the flag cleared, it is hidden.
    alert->setHidden(!(back && NUV_SettingManager::shareInstance()->isShowingActionView));
}

void NUV_MainViewController::setRedDotWithTabBarIndex(int64_t index, bool isShowBadge) {
    auto tabs = mainTabBarController();
    const auto& controllers = tabs->viewControllers();
    // Lets callers pass the index of a tab that is not present, such as -1, without checking it
    // first.
    if (index < 0 || index >= static_cast<int64_t>(controllers.size())) return;
    // An empty badge text draws the dot.
    controllers[index]->tabBarItem()->setBadgeValue(isShowBadge ? std::optional<std::string>("") : std::nullopt);
}

void NUV_MainViewController::setShowBadge() {
    // Used as a flag here: it becomes 1 however many messages have arrived. It is set before the
    // notification at the end is posted, so listeners that read it see the new value.
    NUV_SettingManager::shareInstance()->receivedMsgCount = 1;
    // The null value skips the unpacking in reciveData and leaves only the dot and the forwarding
    // to the top screen.
    dispatchData(Value(), kMsgMeRedDot, kFrameSelf);
    ui::Application::shared()->setApplicationIconBadgeNumber(0);
    platform::NotificationCenter::defaultCenter().post(kReceivePushMessage);
}

std::shared_ptr<ui::NavigationController> NUV_MainViewController::selectedNavigation() const {
    // Tests the member and does not call mainTabBarController(), which would build the tabs as a
    // side effect of a query. Null also comes back when the selected tab is not a navigation
    // controller, so callers have to allow for it.
    if (!mainTabBarController_) return nullptr;
    return std::dynamic_pointer_cast<ui::NavigationController>(mainTabBarController_->selectedViewController());
}

void NUV_MainViewController::tabBarControllerDidSelectViewController(ui::TabBarController& /*tabBarController*/,
                                                                     ui::ViewController& vc) {
    // A tab that is not a navigation controller gives null here, which replaces the previous tab's
    // controller in the refresh handle.
    if (autoRefreshHandle)
        autoRefreshHandle->selectNav = std::dynamic_pointer_cast<ui::NavigationController>(vc.shared_from_this());
    // The tab events of the statistics service, by the selected tab's exact key.
    static const std::pair<const char*, std::pair<const char*, const char*>> kTabEvents[] = {
        {"NUV_HomePage", {"home000", "首页"}}, {"NUV_HangQing", {"market000", "行情"}},
        {"NUV_Trade", {"trade000", "交易"}},   {"UQ_ZiXun", {"news000", "资讯"}},
        {"NUV_Me", {"account000", "我的"}},
    };
    const auto key = mainTabBarController()->getFunctionFunKey(-1);
    // Keys are compared whole, so a tab whose key is not in the table sends no event.
    for (const auto& [funKey, event] : kTabEvents)
        if (key == funKey)
            platform::Analytics::shared()->event(UQ_AppLaunchTool::kBaiduService, event.first,
                                                 std::string(event.second));
}

// The router ------------------------------------------------------------------------------------------------------

void NUV_MainViewController::dispatchData(const Value& data, int64_t msgID, int32_t frameViewType) {
    APP_ASSERT_MAIN_THREAD();
    // Values from kFrameSelf upwards address this controller itself; lower ones are positions in
    // the table below, and negative ones are dropped.
    if (frameViewType >= kFrameSelf) {
        reciveData(data, msgID);
        return;
    }
    if (frameViewType < 0) return;
    auto tabs = mainTabBarController();
    // The order is part of the message contract: 0 selects home, 2 trade and 4 the tab at meIndex,
    // while 6 maps to -1 and keeps the current tab. With seven entries, kFrameSelf must not be
    // greater than 7, or the lookup would run past the end.
    const int64_t positions[] = {
        tabs->homeIndex, tabs->hangQingIndex, tabs->tradeIndex, tabs->newsIndex, tabs->meIndex, tabs->ziXuanIndex, -1};
    int64_t index = positions[frameViewType];
    // A missing tab (-1) leaves the selection as it is.
    if (index >= 0 && index < static_cast<int64_t>(tabs->viewControllers().size())) tabs->setSelectedIndex(index);
    // Has to follow the selection, because the message goes to whichever tab is selected at this
    // moment.
    toTabBarSubViewReciveData(data, msgID);
}

void NUV_MainViewController::toTabBarSubViewReciveData(const Value& data, int64_t msgID) {
    auto nav = selectedNavigation();
    // Only the screen on top of the stack is asked, not the ones beneath it. The message is
    // dropped when there is no navigation controller or the top screen does not implement the
    // router interface.
    auto top = nav ? nav->topViewController() : nullptr;
    if (auto routerAble = std::dynamic_pointer_cast<UQ_ViewControllerRouterAble>(top))
        routerAble->reciveData(data, msgID);
}

void NUV_MainViewController::reciveData(const Value& data, int64_t msgID) {
    NUV_BaseViewController::reciveData(data, msgID);
    auto tabs = mainTabBarController();
    switch (msgID) {
    case kMsgHome:
    case kMsgHangQing:
    case kMsgTrade:
    case kMsgNews:
    case kMsgMe:
    case kMsgZiXuan: reciveDataWithTabbar(data, msgID); break;
    case kMsgKeyBoard:
    case kMsgKeyBoardTrade:
    case kMsgKeyBoardTradeGGT: reciveDataWithCreateKeyBoard(data, msgID); break;
    case kMsgKeyBoardDismiss:
        // Resumes the refresh that reciveDataWithCreateKeyBoard stopped when it opened the
        // keyboard.
        if (autoRefreshHandle) autoRefreshHandle->uq_startRefresh();
        // "NO": a stock was picked and its chart follows at once, so the keyboard goes without animation.
        if (keyBoardVC) keyBoardVC->dismissViewControllerAnimated(!(data.isString() && data.asString() == "NO"));
        break;
    case kMsgStockChart:
    case kMsgPushMessage: reciveDataWithPushVC(data, msgID); break;
    case kMsgStockSwitch: {
        auto nav = selectedNavigation();
        if (!nav || !data.isDictionary()) break;
        const Value& market = data["marketId"];
        // Both fields may come as text or as a number. A market of "1" or 1 gives 1, and text
        // without leading digits gives 0; a code that is not text is used through its description.
        const StockDetailOpening::Code stock{
            data["stockCode"].isString() ? data["stockCode"].asString() : data["stockCode"].description(),
            market.isString() ? std::atoll(market.asString().c_str()) : market.asInteger()};
        // A shown detail screen switches to the stock; otherwise one opens for it.
        auto top = nav->topViewController();
        // The cast is tried only when the top screen's class name matches exactly. An empty stack,
        // another screen or a failed cast all give null and lead to opening a new detail screen.
        if (auto* chart = top && top->className() == StockDetailOpener::kClassName
                              ? dynamic_cast<StockChartScreen*>(top.get())
                              : nullptr)
            chart->setCode(stock.code, stock.marketId);
        else
            StockDetailOpener::open(nav.get(), {.stock = stock, .pushFirst = true});
        break;
    }
    case kMsgRefreshRestart:
        if (autoRefreshHandle) {
            autoRefreshHandle->uq_stopRefresh();
            autoRefreshHandle->uq_startRefresh();
        }
        break;
    case kMsgRefreshStart:
        if (autoRefreshHandle) autoRefreshHandle->uq_startRefresh();
        break;
    case kMsgRefreshStop:
        if (autoRefreshHandle) autoRefreshHandle->uq_stopRefresh();
        break;
    case kMsgMeRedDot: {
        // Comes before the tab check, so a payload is unpacked even when there is no tab to mark.
        if (data.isDictionary()) {
            auto message = NUV_MessagePushRes::create();
            message->unpackInforPushDataWithDictionary(data);
        }
        if (tabs->meIndex < 0) break;
        setRedDotWithTabBarIndex(tabs->meIndex, true);
        // The dot goes on the tab at meIndex, but the message goes to the top screen of the
        // selected tab, which may be a different one.
        toTabBarSubViewReciveData(data, msgID);
        break;
    }
    case kMsgMeRedDotClear:
        if (tabs->meIndex >= 0) setRedDotWithTabBarIndex(tabs->meIndex, false);
        toTabBarSubViewReciveData(Value(), msgID);
        break;
    default: break;
    }
}

void NUV_MainViewController::reciveDataWithTabbar(const Value& data, int64_t msgID) {
    auto tabs = mainTabBarController();
    // Reports whether the tab exists and was selected. The cases below forward data only on true;
    // otherwise it would reach the top screen of whichever tab happened to be selected.
    auto select = [&](int64_t index) {
        if (index < 0 || index >= static_cast<int64_t>(tabs->viewControllers().size())) return false;
        tabs->setSelectedIndex(index);
        return true;
    };
    switch (msgID) {
    case kMsgHome: select(tabs->homeIndex); break;
    case kMsgHangQing:
        if (select(tabs->hangQingIndex)) tabbarToNext(data, msgID);
        break;
    case kMsgTrade:
        if (select(tabs->tradeIndex)) tabbarToNext(data, msgID);
        break;
    case kMsgNews: select(tabs->newsIndex); break;
    case kMsgMe: select(tabs->meIndex); break;
    case kMsgZiXuan:
        // Without a watch-list tab the quotes tab shows its own watch-list page.
        if (!select(tabs->ziXuanIndex) && select(tabs->hangQingIndex)) toTabBarSubViewReciveData(data, msgID);
        break;
    default: break;
    }
}

void NUV_MainViewController::reciveDataWithCreateKeyBoard(const Value& data, int64_t msgID) {
    if (autoRefreshHandle) autoRefreshHandle->uq_stopRefresh();
    std::shared_ptr<ui::ViewController> keyboard;
    if (msgID == kMsgKeyBoard) keyboard = UQ_MainReciveDataVC::uq_createKeyBoardVC(data);
    if (msgID == kMsgKeyBoardTrade) keyboard = UQ_MainReciveDataVC::uq_createKeyBoardTradeVC();
    if (msgID == kMsgKeyBoardTradeGGT) keyboard = UQ_MainReciveDataVC::uq_createKeyBoardTradeGGTVC();
    if (!keyboard) return;
    // Kept so that a later kMsgKeyBoardDismiss can close this very keyboard.
    keyBoardVC = keyboard;
    presentViewController(keyboard, true);
}

void NUV_MainViewController::reciveDataWithPushVC(const Value& data, int64_t msgID) {
    auto nav = selectedNavigation();
    if (!nav) return;
    if (msgID == kMsgStockChart) {
        // The chart appears without animation, unlike the push detail screen below. In both cases
        // a null result from the creator pushes nothing.
        if (auto chart = UQ_MainReciveDataVC::uq_createFSKLineVC(data)) nav->pushViewController(chart, false);
        return;
    }
    // A push message of type 3, sent as text or as a number, leads to the new-share subscription
    // and not to a detail screen.
    if (textOf(data["extras"]["type"]) == "3") {
        openNewShareSubscription();
        return;
    }
    if (auto screen = UQ_MainReciveDataVC::uq_createPushDetailVC(data)) nav->pushViewController(screen, true);
}

void NUV_MainViewController::openNewShareSubscription() {
    // With an identifier stored, the web page opens at once. Without one the registration screen
    // comes first, with this controller as its delegate, and registerViewControllerComplete later
    // continues to the same page.
    if (!NUV_SettingManager::shareInstance()->sIdentifierId().empty()) {
        jumpToLoginWeb();
        return;
    }
    RegisterScreenSetup::push(selectedNavigation(),
                              std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(selfOf(*this)));
}

void NUV_MainViewController::registerViewControllerComplete() {
    std::weak_ptr<NUV_MainViewController> weak = selfOf(*this);
    // Only the web page waits for the delay; the watch-list synchronisation below starts right
    // away. If the controller is gone when the delay ends, no page opens.
    platform::RunLoop::main().postDelayed(kLoginWebDelay, [weak] {
        if (auto me = weak.lock()) me->jumpToLoginWeb();
    });
    handleRegisterCompleteZiXuanSyn();
}

void NUV_MainViewController::jumpToLoginWeb() {
    // A logged-in trade account goes straight to the subscription page; otherwise the login page
    // opens and carries the command that leads on to it.
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus())
        loginJumpToWeb();
    else
        noLoginJumpToWeb();
}

void NUV_MainViewController::noLoginJumpToWeb() {
    // The login page goes on to the subscription page once the account has logged in.
    pushTradeWeb("ptjy/login/login.html", {R"(jumpToView("NUV_SM_XGSG","");)"}, true);
}

void NUV_MainViewController::loginJumpToWeb() { pushTradeWeb("ptjy/xgsg/xgsg.html", {}, false); }

void NUV_MainViewController::pushTradeWeb(const std::string& page, const std::vector<std::string>& commands,
                                          bool withDelegate) {
    TradeWebScreen::Page trade{page, commands, false, nullptr, true};
    // The login page gets this controller as its delegate; the subscription page is opened without
    // one.
    if (withDelegate) trade.delegate = std::static_pointer_cast<NUV_SMTradeWebViewControllerDelegate>(selfOf(*this));
    TradeWebScreen::push(selectedNavigation(), trade);
}

void NUV_MainViewController::tabbarToNext(const Value& data, int64_t msgID) {
    if (!data.isDictionary()) return;
    // An entry without a screen name gives empty text, which matches neither root class, so its
    // message is still forwarded to the tab.
    auto name = NUV_ConfigManager::functionViewControllerName(data).value_or("");
    // A function whose screen is the tab root itself only switches tabs.
    if (msgID == kMsgTrade && name != "NUV_TradeViewController") toTabBarSubViewReciveData(data, msgID);
    if (msgID == kMsgHangQing && name != "NUV_HangQingViewController") toTabBarSubViewReciveData(data, msgID);
}

// The start-up pop-up chain ---------------------------------------------------------------------------------------

void NUV_MainViewController::showNewFeatureInfo() {
    auto& defaults = platform::UserDefaults::standard();
    std::shared_ptr<NUV_UpgradeInfoData> release;
    // The loop does not stop at a match, so with several "release" records the last one is used.
    for (const auto& value : NUV_SettingManager::shareInstance()->upgradeInfoArray)
        if (auto record = std::dynamic_pointer_cast<NUV_UpgradeInfoData>(value.object());
            record && record->type == "release")
            release = record;
    auto appVersion = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string version = appVersion ? appVersion->asString() : "";
    // With version "3.2" running, a record for "3.1" or no record at all goes on to the notice,
    // while a record for "3.2" shows its text first.
    if (!release || release->version.value_or("") != version) {
        // Nothing new to tell for the version running: never again.
        defaults.set(kUpgradeShownKey, Value(true));
        showNoticeInfor();
        return;
    }
    // The shown key is not written here but when the alert is cancelled, so an alert that was
    // never closed can come up again at a later start.
    auto alert = HOLV_AlertView::createAlertViewWithImageNameWithTexts(
        "", design_scale::scaled(-77), release->upgradeMsg.value_or(""), NUV_LocalizedText("nuv_Upgrade_MainTitle2"),
        "", "", NUV_LocalizedText("nuv_known"), kNewFeatureAlertTag, selfOf(*this));
    alert->bAscend = false;
    alert->alertViewShow();
    if (auto window = view()->window()) window->addSubview(alert);
}

void NUV_MainViewController::alertViewCancelWithAlertView(NUV_AlertView& alert) {
    NUV_BaseViewController::alertViewCancelWithAlertView(alert);
    // The tag tells apart alerts that share this delegate. Closing the new-feature alert records
    // it and resumes the pop-up chain. The forced upgrade goes to the upgrade page even from
    // cancel, while the optional one does so only from alertViewOK.
    if (alert.tag() == kNewFeatureAlertTag) {
        platform::UserDefaults::standard().set(kUpgradeShownKey, Value(true));
        showNoticeInfor();
    } else if (alert.tag() == kForcedUpgradeAlertTag) {
        jumpToUpgradeView();
    }
}

void NUV_MainViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alert) {
    NUV_BaseViewController::alertViewOK(texts, alert);
    if (alert.tag() == kOptionalUpgradeAlertTag) jumpToUpgradeView();
}

void NUV_MainViewController::showNoticeInfor() {
    noticeView = UQ_ShowNoticeView::create();
    // Nothing valid, or shown today already: straight on, the day stays as it is.
    if (noticeView->getTextContent().empty()) {
        noticeView.reset();
        sendActionMessageAlert();
        return;
    }
    // Set before the notice is shown, because its completion callback both stores the day and
    // carries the chain on to the action alert.
    noticeView->uq_delegate = std::static_pointer_cast<UQ_ShowNoticeViewDelegate>(selfOf(*this));
    noticeView->showNoticeInfor(view());
}

void NUV_MainViewController::uq_completeNoticeShow() {
    auto settings = NUV_SettingManager::shareInstance();
    // Written on completion and not on opening, so a notice interrupted before its callback does
    // not count as shown for the day.
    settings->noticeDate = NUV_Manage::nuv_dateStrWithToday();
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kNoticeDate);
    sendActionMessageAlert();
}

void NUV_MainViewController::sendActionMessageAlert() {
    auto settings = NUV_SettingManager::shareInstance();
    const Value dic(settings->actionDataDic);
    const std::string validTime = textOf(dic["validTime"]);
    // The stored time identifies the last action alert: if "A" is stored, another "A" goes
    // straight to the new-share step, while "B" is stored and shown. Missing data reads as empty
    // text and is skipped as long as nothing has been stored.
    if (validTime == settings->actionViewTimeStr) {
        sendXGMessageAlert();
        return;
    }
    // Stored before the alert is up, so one validTime gets one attempt, even if its picture then
    // fails to load.
    settings->actionViewTimeStr = validTime;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kActionViewTime);
    showActionViewOnSuperViewWith(dic);
}

void NUV_MainViewController::armActionAlert(UQ_ActionAlertView& alert, const platform::ValueDictionary& dic) {
    alert.sourceDic = dic;
    // The controller owns its view, the view holds the alert and the alert holds this block, so a
    // strong capture would close a cycle. The block keeps its own copy of the dictionary and
    // ignores its argument, so it routes with the data the alert was armed with.
    std::weak_ptr<NUV_MainViewController> weak = selfOf(*this);
    alert.actionBlock = [weak, dic](const std::optional<platform::ValueDictionary>&) {
        if (auto me = weak.lock()) me->jumpToSubViewControllersWith(Value(dic));
    };
}

void NUV_MainViewController::showActionViewOnSuperViewWith(const Value& actionDataDic) {
    const auto* dic = actionDataDic.dictionaryPtr();
    if (!dic || dic->empty()) return;
    NUV_SettingManager::shareInstance()->isShowingActionView = true;
    const auto frame = ui::Screen::main().bounds();
    // Type 0 is built from the dictionary at once; any other type needs its picture first and
    // finishes in the loader's callback.
    if (textOf(actionDataDic["type"]) == "0") {
        auto alert = UQ_ActionAlertView::create(std::optional<platform::ValueDictionary>(*dic), frame);
        armActionAlert(*alert, *dic);
        alertView = alert;
        view()->addSubview(alert);
        // The chain does not wait for the user to close this alert: the new-share check starts as
        // soon as it has been added, and the picture branch does the same.
        sendXGMessageAlert();
        return;
    }
    // The picture lies beside the site of main function 5, whose address ends in a slash.
    auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5).value_or("");
    // pop_back on an empty string is undefined, hence the test. A base of "site/" and an image of
    // "/a.png" join to "site/a.png", without a doubled slash.
    if (!base.empty()) base.pop_back();
    const std::string url = base + textOf(actionDataDic["imageUrl"]);
    std::weak_ptr<NUV_MainViewController> weak = selfOf(*this);
    platform::ImageLoader::shared().loadImageWithURL(
        url, 0,
        [weak, dic = *dic, frame](const std::shared_ptr<platform::Image>& image, const std::optional<platform::Error>&,
                                  platform::ImageLoader::CacheType, const std::string&) {
            // The picture may arrive after the screen has gone. The dictionary and frame were
            // captured by value, so they remain valid however late the callback runs.
            auto me = weak.lock();
            // No picture: no alert, and the chain ends.
            if (!me || !image) return;
            auto alert = UQ_ActionAlertView::create(image, frame);
            me->armActionAlert(*alert, dic);
            me->alertView = alert;
            me->view()->addSubview(alert);
            me->sendXGMessageAlert();
        });
}

void NUV_MainViewController::sendXGMessageAlert() {
    // The last link of the chain, skipped where bSupportYJDX is off. The checker is held in a
    // member, so it is not destroyed when this method returns.
    if (!NUV_SupportFunManager::shareInstance()->bSupportYJDX) return;
    newStrockTit = NUV_MainNewStrockTit::create();
    newStrockTit->checkNewStrock(selfOf(*this));
}

namespace {

// The main controller as the function-key router sees it: it pushes on the selected tab and hands tab messages to
// its own dispatch.
class MainScreenRoutes final : public FunctionRouteHost {
public:
    // Keeps a plain reference, so the host must not outlive the controller it stands for.
    explicit MainScreenRoutes(NUV_MainViewController& main) : main_(main) {}

    RouteHost routeHost() const override { return RouteHost::mainScreen; }
    std::shared_ptr<ui::ViewController> routeScreen() override { return selfOf(main_); }
    std::shared_ptr<ui::NavigationController> routeNavigation() override { return main_.selectedNavigation(); }
    void showRouteTip(const std::string& text) override {
        UQ_ShowMessage::showAutoDisappearAlertView(main_, text, 1000);
    }
    void sendRouteMessage(const Value& entry, int64_t msgID, int32_t frameViewType) override {
        // Uses the same entry as other messages, so a route can address a tab by position or the
        // controller itself through kFrameSelf.
        main_.dispatchData(entry, msgID, frameViewType);
    }

private:
    NUV_MainViewController& main_;
};

} // namespace

// The trade, H5 and margin-trading targets open screens this build does not have yet.
void NUV_MainViewController::jumpToSubViewControllersWith(const Value& dic) {
    // Lives on the stack for this one call, so the router must finish with the host before route
    // returns.
    MainScreenRoutes routes(*this);
    route(routes, dic);
}
