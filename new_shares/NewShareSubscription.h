#pragma once

#include <memory>
#include <string>
#include <vector>

class NUV_RegisterViewControllerDelegate;
class NUV_SMTradeWebViewController;
namespace platform::ui {
class ViewController;
}

// The one-key subscription the new-share screens share: registration first while no app account is signed in,
// then the trade subscription page, behind the trade login page when the trade account is not logged in. Main
// thread only.
namespace NewShareSubscription {

// The subscription page and the login page, below the trade package's folder.
constexpr const char* kSubscriptionPage = "ptjy/xgsg/xgsg.html";
constexpr const char* kLoginPage = "ptjy/login/login.html";
// The view the login page goes on to.
constexpr const char* kSubscriptionView = "UQ_JY_XGSG";
// How long the trade pages wait after registration.
constexpr double kAfterRegistrationDelay = 0.5;

// Whether an app account is signed in (its identifier is not empty).
bool hasAccount();
// Pushes the registration screen over the screen with the delegate hearing its completion; false when no
// registration screen could be made.
bool showRegistration(platform::ui::ViewController& from,
                      const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate);
// The one-key button: registration while no account is signed in, else the trade pages at once.
void start(platform::ui::ViewController& from, const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate);
// After registration completed: the watch-list goes up with the main controller answering (a receiver that outlives
// the screen), and the trade pages follow 0.5 s later, the trade login state read then. Nothing follows when the
// screen has gone by then.
void registrationCompleted(const std::shared_ptr<platform::ui::ViewController>& from);
// The script that has the login page go on to the subscription.
std::string jumpToSubscriptionScript();
// The subscription page with a trade login, else the login page with the script; pushed over the screen with the
// navigation bar shown. Answers the pushed screen (null without a navigation controller).
std::shared_ptr<NUV_SMTradeWebViewController> jumpToLoginWeb(platform::ui::ViewController& from);
std::shared_ptr<NUV_SMTradeWebViewController> loginJumpToWeb(platform::ui::ViewController& from);
std::shared_ptr<NUV_SMTradeWebViewController> noLoginJumpToWeb(platform::ui::ViewController& from);

} // namespace NewShareSubscription
