#include "web/NUV_SMTradeWebViewController.h"

#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "shell/RouterMessages.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"
#include "web/NUV_TradeEntrace.h"

APP_REGISTER_CLASS(NUV_SMTradeWebViewController);

namespace ui = platform::ui;

namespace {

std::string joinedAll(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? ":" : "") + parts[i];
    return text;
}

} // namespace

std::string& NUV_SMTradeWebViewController::pendingSMPage() {
    struct Holder {
        std::string page;
    };
    return platform::LaunchScope::shared<Holder>()->page;
}

void NUV_SMTradeWebViewController::viewWillAppear(bool animated) {
    NUV_SecuritiesWebViewController::viewWillAppear(animated);
    if (hidesBottomBarWhenPushed() && baseWebView_) {
        const double screenHeight = ui::Screen::main().bounds().size.height;
        auto frame = baseWebView_->frame();
        frame.size.height = isShowLoginView ? screenHeight : screenHeight - layoutStatusBarHeight() - 44;
        baseWebView_->setFrame(frame);
    }
    if (pendingSMPage().empty()) return;
    fileName = pendingSMPage();
    pendingSMPage().clear();
    loadWebViewContent();
}

void NUV_SMTradeWebViewController::viewWillDisappear(bool animated) {
    NUV_SecuritiesWebViewController::viewWillDisappear(animated);
    executeJSCodeInWebview("jumpToView('','')");
}

void NUV_SMTradeWebViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (!dispatchSMCommand(name, parameters)) NUV_SecuritiesWebViewController::JSCallNativeMethod(name, parameters);
}

bool NUV_SMTradeWebViewController::dispatchSMCommand(const std::string& name, const std::vector<std::string>& p) {
    auto navigation = navigationController();
    if (name == "switchWebView") {
        if (p.size() < 3) return false;
        const std::string page = NUV_TradeEntrace::kTradeViewsFolder + p[0];
        const std::string& mode = p[2];
        if (mode == "-100") {
            pendingSMPage() = page;
            backToRootView();
        } else if (mode == "-1") {
            pendingSMPage() = page;
            backToPreviousView();
        } else if (mode == "0") {
            pendingSMPage() = page;
            reloadWebViewContentWithUrlStr(pendingSMPage());
            pendingSMPage().clear();
        } else if (mode == "1") {
            auto screen = NUV_SMTradeWebViewController::create();
            screen->fileName = page;
            applySegments(*screen, p);
            screen->bShowRefreshItem = p[1] == "0";
            pushHidingBottomBar(screen);
        } else {
            return false;
        }
        return true;
    }
    if (name == "backZjzhBinde") {
        if (p.empty()) return true;
        auto parsed = platform::json::parse(joinedAll(p));
        if (auto listener = delegate.lock())
            listener->NUV_SMTradeWebViewControllerZJZH(parsed.ok() ? parsed.value() : platform::Value());
        if (navigation) {
            navigation->popViewControllerAnimated(true);
            navigation->setNavigationBarHidden(false);
        }
        return true;
    }
    if (name == "closeNativeWindow") {
        if (navigation) {
            navigation->popViewControllerAnimated(true);
            navigation->setNavigationBarHidden(false);
        }
        return true;
    }
    if (name == "passRXTUrlString") {
        if (p.empty()) return true;
        auto address = doActive(joinedAll(p));
        if (auto listener = delegate.lock(); listener && address) listener->NUV_SMTradeWebViewControllerRXT(*address);
        return true;
    }
    return false;
}

std::vector<std::shared_ptr<NUV_SMTradeWebViewController>> NUV_SMTradeWebViewController::smScreensOnStack() const {
    std::vector<std::shared_ptr<NUV_SMTradeWebViewController>> screens;
    if (auto navigation = navigationController())
        for (const auto& screen : navigation->viewControllers())
            if (auto sm = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(screen)) screens.push_back(sm);
    return screens;
}

void NUV_SMTradeWebViewController::backToPreviousView() {
    if (smScreensOnStack().size() == 1) {
        reloadWebViewContentWithUrlStr(pendingSMPage());
        pendingSMPage().clear();
    } else if (auto navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void NUV_SMTradeWebViewController::backToRootView() {
    auto screens = smScreensOnStack();
    if (screens.size() == 1) {
        isShowLoginView = false;
        reloadWebViewContentWithUrlStr(pendingSMPage());
        pendingSMPage().clear();
    } else if (auto navigation = navigationController(); navigation && !screens.empty()) {
        navigation->popToViewController(screens.front().get(), true);
    }
}

void NUV_SMTradeWebViewController::reloadWebViewContentWithUrlStr(const std::string& path) {
    if (path.empty()) return;
    fileName = path;
    auto navigation = navigationController();
    const auto screen = ui::Screen::main().bounds().size;
    if (baseWebView_) {
        auto frame = baseWebView_->frame();
        if (isShowLoginView) {
            if (navigation) navigation->setNavigationBarHidden(true);
            frame.size.height = screen.height;
        } else {
            if (navigation) navigation->setNavigationBarHidden(false);
            auto own = view()->frame();
            own.origin.y = 0;
            own.size.height = screen.height;
            view()->setFrame(own);
            frame.origin.y = notchedScreen() ? 88 : 64;
            frame.size.height = screen.height - layoutStatusBarHeight() - 44;
        }
        baseWebView_->setFrame(frame);
    }
    loadWebViewContent();
}

void NUV_SMTradeWebViewController::popToTradePage() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    auto self = sharedAs<NUV_SMTradeWebViewController>();
    platform::RunLoop::main().postDelayed(0.1, [self] { self->changeToTradePage(); });
}

void NUV_SMTradeWebViewController::changeToTradePage() {
    pendingSMPage().clear();
    sendData({}, router_messages::kMsgTrade, 2);
}
