#include "web/UQ_FunctionHandleBase.h"

#include "account/RegisterScreenSetup.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/NavigationController.h"
#include "shell/BaseScreen.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kPTJYLogin = "ptjy/login/login.html";
constexpr const char* kRZRQLogin = "rzrq/login/login.html";

} // namespace

void UQ_FunctionHandleBase::push(const std::shared_ptr<ui::ViewController>& screen) {
    auto owner = viewController.lock();
    auto navigation = owner ? owner->navigationController() : nullptr;
    if (!navigation || !screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void UQ_FunctionHandleBase::after(double delay, std::function<void(UQ_FunctionHandleBase&)> step) {
    auto self = sharedAs<UQ_FunctionHandleBase>();
    platform::RunLoop::main().postDelayed(delay, [self, step = std::move(step)] { step(*self); });
}

void UQ_FunctionHandleBase::showRegistViewController() {
    if (auto screen = RegisterScreenSetup::make(sharedAs<UQ_FunctionHandleBase>())) push(screen);
}

void UQ_FunctionHandleBase::noLoginJumpToWeb(const std::string& key, bool trade) {
    auto screen = NUV_SMTradeWebViewController::create();
    screen->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + (trade ? kPTJYLogin : kRZRQLogin);
    if (trade)
        screen->jsCommands_onLoad = {"jumpToView(" + platform::scriptLiteral(key) + "," + platform::scriptLiteral("") +
                                     ");"};
    screen->bShowRefreshItem = false;
    adoptLoginScreen(*screen);
    push(screen);
}

void UQ_FunctionHandleBase::registerViewControllerComplete() {
    // The key of the moment the delay ends, as the owner may have set another one meanwhile.
    after(0.5, [](UQ_FunctionHandleBase& self) { self.jumpToLoginWeb(self.sFunctionKey); });
    if (auto screen = std::dynamic_pointer_cast<BaseScreen>(viewController.lock()))
        screen->handleRegisterCompleteZiXuanSyn();
}
