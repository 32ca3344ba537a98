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

const NUV_BaseWebViewController::PageCommands& NUV_SMTradeWebViewController::commandTable() const {
    return smCommandTable();
}

// The handlers of the SM screens' own commands.
struct NUV_SMTradeWebViewController::Commands {
    using Screen = NUV_SMTradeWebViewController;

    static void popShowingBar(const std::shared_ptr<ui::NavigationController>& navigation) {
        if (navigation) {
            navigation->popViewControllerAnimated(true);
            navigation->setNavigationBarHidden(false);
        }
    }
    // The modes that go through the SM screens' own pending page; the others are the trade screens'.
    static void switchWebView(Screen& s, PageCall& c) {
        const std::string page = NUV_TradeEntrace::kTradeViewsFolder + c[0];
        const std::string& mode = c[2];
        if (mode == "-100") {
            pendingSMPage() = page;
            s.backToRootView();
        } else if (mode == "-1") {
            pendingSMPage() = page;
            s.backToPreviousView();
        } else if (mode == "0") {
            pendingSMPage() = page;
            s.reloadWebViewContentWithUrlStr(pendingSMPage());
            pendingSMPage().clear();
        } else if (mode == "1") {
            auto screen = NUV_SMTradeWebViewController::create();
            screen->fileName = page;
            applySegments(*screen, c.args());
            screen->bShowRefreshItem = c[1] == "0";
            s.pushHidingBottomBar(screen);
        } else {
            c.passOn();
        }
    }
    static void backZjzhBinde(Screen& s, PageCall& c) {
        auto navigation = s.navigationController();
        auto parsed = platform::json::parse(c.joinedFrom(0));
        if (auto listener = s.delegate.lock())
            listener->NUV_SMTradeWebViewControllerZJZH(parsed.ok() ? parsed.value() : platform::Value());
        popShowingBar(navigation);
    }
    static void closeNativeWindow(Screen& s, PageCall&) { popShowingBar(s.navigationController()); }
    static void passRXTUrlString(Screen& s, PageCall& c) {
        auto address = doActive(c.joinedFrom(0));
        if (auto listener = s.delegate.lock(); listener && address) listener->NUV_SMTradeWebViewControllerRXT(*address);
    }
};

const NUV_BaseWebViewController::PageCommands& NUV_SMTradeWebViewController::smCommandTable() {
    using C = Commands;
    using A = PageArity;
    using Base = NUV_BaseWebViewController;
    static const PageCommands table(
        {
            {"switchWebView", A::atLeast(3), forKind<Base>(C::switchWebView), PageSender::trusted, PageUnfit::passedOn},
            {"backZjzhBinde", A::atLeast(1), forKind<Base>(C::backZjzhBinde)},
            {"closeNativeWindow", A::any(), forKind<Base>(C::closeNativeWindow)},
            {"passRXTUrlString", A::atLeast(1), forKind<Base>(C::passRXTUrlString)},
        },
        &tradeCommandTable());
    return table;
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
