#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// What the function-key handlers share: the screen whose navigation controller takes the pages they open, the key
// being handled, which the screen sets before each use, and the registration screen in front of a page. The screen
// owns its handlers, so the handler holds it weakly. Main thread only.
class UQ_FunctionHandleBase : public platform::Object, public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(UQ_FunctionHandleBase, platform::Object)

public:
    std::weak_ptr<platform::ui::ViewController> viewController;
    std::string sFunctionKey;

    // The key's page behind the trade-login gate.
    virtual void jumpToLoginWeb(const std::string& key) = 0;
    virtual void loginJumpToWeb(const std::string& key) = 0;
    // The trade login page (ordinary: trade true; margin: false) that leads on to the key's page.
    void noLoginJumpToWeb(const std::string& key, bool trade);
    // 0.5 s later the key's page, then the watch-list merge of the handler's screen.
    void registerViewControllerComplete() override;

protected:
    UQ_FunctionHandleBase() = default;

    // The registration screen with this handler as its delegate.
    void showRegistViewController();
    void push(const std::shared_ptr<platform::ui::ViewController>& screen);
    // Runs after a delay with this handler kept alive until then.
    void after(double delay, std::function<void(UQ_FunctionHandleBase&)> step);
    // Who the login page reports to: the trade handler sets itself as the SM delegate, the H5 handler as the trade
    // screen's delegate.
    virtual void adoptLoginScreen(class NUV_SMTradeWebViewController& screen) = 0;
};
