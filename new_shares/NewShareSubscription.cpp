#include "new_shares/NewShareSubscription.h"

#include "account/RegisterScreenSetup.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppMainController.h"
#include "shell/BaseViewControllerDelegate.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"

namespace ui = platform::ui;

namespace NewShareSubscription {

namespace {

void push(ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = from.navigationController();
    if (!navigation) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

std::shared_ptr<NUV_SMTradeWebViewController> tradePage(ui::ViewController& from, const std::string& page,
                                                        std::vector<std::string> scripts) {
    auto navigation = from.navigationController();
    if (!navigation) return nullptr;
    auto screen = NUV_SMTradeWebViewController::create();
    screen->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + page;
    screen->jsCommands_onLoad = std::move(scripts);
    screen->bShowRefreshItem = false;
    push(from, screen);
    navigation->setNavigationBarHidden(false, false);
    return screen;
}

// The watch-list upload's receiver: the main controller where there is one, as it stays while screens come and go.
NUV_RequestWithBaseReq* lastingReceiver(ui::ViewController& from) {
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        if (auto main = std::dynamic_pointer_cast<NUV_RequestWithBaseReq>(app->mainViewController())) return main.get();
    return dynamic_cast<NUV_RequestWithBaseReq*>(&from);
}

} // namespace

bool hasAccount() { return !NUV_SettingManager::shareInstance()->sIdentifierId().empty(); }

bool showRegistration(ui::ViewController& from, const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate) {
    if (!from.navigationController()) return false;
    auto screen = RegisterScreenSetup::make(delegate);
    if (!screen) return false;
    push(from, screen);
    return true;
}

void start(ui::ViewController& from, const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate) {
    if (hasAccount())
        jumpToLoginWeb(from);
    else
        showRegistration(from, delegate);
}

void registrationCompleted(const std::shared_ptr<ui::ViewController>& from) {
    if (!from) return;
    std::weak_ptr<ui::ViewController> weak = from;
    platform::RunLoop::main().postDelayed(kAfterRegistrationDelay, [weak] {
        if (auto screen = weak.lock()) jumpToLoginWeb(*screen);
    });
    if (auto receiver = lastingReceiver(*from))
        UQ_ZiXuanSynchronouManager::handleRegisterCompleteZiXuanSynWithCallBackClass(receiver);
}

std::string jumpToSubscriptionScript() {
    return "jumpToView(" + platform::scriptLiteral(kSubscriptionView) + "," + platform::scriptLiteral("") + ");";
}

std::shared_ptr<NUV_SMTradeWebViewController> jumpToLoginWeb(ui::ViewController& from) {
    return NUV_TradeEntrace::getInstance()->tradeLoginStatus() ? loginJumpToWeb(from) : noLoginJumpToWeb(from);
}

std::shared_ptr<NUV_SMTradeWebViewController> loginJumpToWeb(ui::ViewController& from) {
    return tradePage(from, kSubscriptionPage, {});
}

std::shared_ptr<NUV_SMTradeWebViewController> noLoginJumpToWeb(ui::ViewController& from) {
    return tradePage(from, kLoginPage, {jumpToSubscriptionScript()});
}

} // namespace NewShareSubscription
