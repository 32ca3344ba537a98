// The login hand-off of the web screens: registration and the trade login come first where a page needs them,
// then the page's callback hears the phone number or the trade account.
#include "web/NUV_BaseWebViewController.h"

#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "web/NUV_TradeLoginAutoDisappearViewControllerDelegate.h"
#include "web/NUV_WebInterface.h"

#include <utility>

namespace ui = platform::ui;

namespace {

// The login type strings are compared with loginType exactly as spelled here. kPhoneNum does
// double duty: it is also the key under which the phone number goes out in answerHandOff.
constexpr const char* kPhoneNum = "PHONE_NUM";
constexpr const char* kPTJY = "ptjy";
constexpr const char* kRZRQ = "rzrq";
constexpr const char* kPTJYRisk = "ptjy_risk";
constexpr const char* kQuizPage = "ptjy/qhbhd/qhbhd.html";
constexpr const char* kTicketPage = "common/ticket.html";
constexpr const char* kRemoveJumpParams = "removeLocalData('JUMP_PARAMS')";

std::string page(const char* path) { return std::string(NUV_TradeEntrace::kTradeViewsFolder) + path; }

// Both arguments go through scriptLiteral, so a key holding quotes or backslashes still arrives as
// one string argument. The second argument is an empty string.
std::string jumpToView(const std::string& key) {
    return "jumpToView(" + platform::scriptLiteral(key) + "," + platform::scriptLiteral("") + ");";
}

// Passes what a self-closing login page reports on to the screen that opened it, while that screen lives.
class LoginListener : public NUV_TradeLoginAutoDisappearViewControllerDelegate {
public:
    // The screen keeps this listener in loginListener_, so a strong pointer back to the screen
    // would form a cycle and neither would be freed. Locking for the call keeps the screen alive
    // until the forwarded method returns; once the screen is gone, the report is dropped.
    explicit LoginListener(std::weak_ptr<NUV_BaseWebViewController> screen) : screen_(std::move(screen)) {}
    void tradeLoginBackWith(bool success) override {
        if (auto screen = screen_.lock()) screen->tradeLoginBackWith(success);
    }
    void huoDongCheckLimit(const std::string& script) override {
        if (auto screen = screen_.lock()) screen->huoDongCheckLimit(script);
    }

private:
    std::weak_ptr<NUV_BaseWebViewController> screen_;
};

} // namespace

// Built on first use and then reused, so the login pages and the quiz page opened by one screen
// report to the same object.
std::shared_ptr<NUV_TradeLoginAutoDisappearViewControllerDelegate> NUV_BaseWebViewController::loginListener() {
    if (!loginListener_) loginListener_ = std::make_shared<LoginListener>(sharedAs<NUV_BaseWebViewController>());
    return loginListener_;
}

// Decides how far the user already is. A missing phone number goes first, whatever the login type.
// After that, a type whose login is already in place is answered at once, and the others go on to
// registerViewControllerComplete to open a login page. An unknown loginType does nothing once a
// phone number exists.
void NUV_BaseWebViewController::gotoLoginViewAsLoginType() {
    auto entrance = NUV_TradeEntrace::getInstance();
    if (NUV_SettingManager::shareInstance()->sIdentifierId().empty()) {
        showRegisterView();
    } else if (loginType == kPhoneNum) {
        sengPhoneNum();
    } else if (loginType == kPTJY && entrance->tradeLoginStatus()) {
        // With a hostUrl the quiz page opens in place of a direct answer. tradeLoginBackWith makes
        // the same choice after a fresh login, so change the two together.
        hostUrl.empty() ? sendPTJY() : goToHuoDongView();
    } else if (loginType == kRZRQ && entrance->rzrqLoginStatus()) {
        sendRZRQ();
    } else if (loginType == kPTJYRisk && entrance->tradeLoginStatus()) {
        loadTradeProtalUrl();
    } else if (loginType == kPTJY || loginType == kRZRQ || loginType == kPTJYRisk) {
        registerViewControllerComplete();
    }
}

// Carries on once the phone number is settled. It does not look at the trade login status, so a
// caller that wants to skip the login page for a logged-in user has to test that first, as
// gotoLoginViewAsLoginType does. Without a navigation controller the trade types do nothing.
void NUV_BaseWebViewController::registerViewControllerComplete() {
    auto navigation = navigationController();
    if (loginType == kPhoneNum) {
        sengPhoneNum();
    } else if ((loginType == kPTJY || loginType == kRZRQ) && navigation) {
        auto screen = NUV_TradeLoginAutoDisappearViewController::create();
        screen->fileName = loginType == kPTJY ? kPTJYLoginPage : kRZRQLoginPage;
        // The login page is sent to the view named by huoDongKey first, and its stored JUMP_PARAMS
        // entry is removed by the second command. The risk branch below does the same with
        // functionCode as its key.
        screen->jsCommands_onLoad = {jumpToView(huoDongKey), kRemoveJumpParams};
        screen->bShowRefreshItem = false;
        screen->tradeLoginDelegate = loginListener();
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, true);
    } else if (loginType == kPTJYRisk && navigation) {
        auto screen = NUV_SMTradeWebViewController::create();
        screen->fileName = kPTJYLoginPage;
        screen->jsCommands_onLoad = {jumpToView(functionCode), kRemoveJumpParams};
        screen->bShowRefreshItem = false;
        // The risk login takes this screen itself as delegate, unlike the branch above, which goes
        // through loginListener().
        screen->baseTradeWebViewDelegate = sharedAs<NUV_BaseWebViewController>();
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, true);
    }
}

// Finishes what registerViewControllerComplete started, for the two types that open a self-closing
// login page. The phone and risk types are ignored here because they have their own routes.
void NUV_BaseWebViewController::tradeLoginBackWith(bool) {
    if (loginType == kPTJY)
        hostUrl.empty() ? sendPTJY() : goToHuoDongView();
    else if (loginType == kRZRQ)
        sendRZRQ();
}

// Calls the page's callback with one JSON argument, in which the callback name is again the key of
// a one-element array. With backMethodName "done" and phone number "123", the script is
// done({"done":[{"PHONE_NUM":"123"}]}), give or take spacing. Missing or empty values leave their
// key out, so the page may receive an object with fewer keys, or none.
void NUV_BaseWebViewController::answerHandOff(
    const std::vector<std::pair<const char*, std::optional<std::string>>>& entries) {
    // The name is pasted into the script as code, not as a quoted literal, so anything that is not
    // a plain callback name must stop here.
    if (!NUV_WebInterface::isCallbackName(backMethodName)) return;
    platform::Value object{platform::ValueDictionary{}};
    for (const auto& [key, value] : entries)
        if (value && !value->empty()) object.set(key, platform::Value(*value));
    platform::Value answer;
    answer.set(backMethodName, platform::Value(platform::ValueArray{object}));
    executeJSCodeInWebview(backMethodName + "(" + NUV_WebInterface::dicToJsonStr(answer) + ")");
}

void NUV_BaseWebViewController::sengPhoneNum() {
    answerHandOff({{kPhoneNum, NUV_SettingManager::shareInstance()->sIdentifierId()}});
}

void NUV_BaseWebViewController::sendPTJY() {
    answerHandOff({{kPhoneNum, NUV_SettingManager::shareInstance()->sIdentifierId()},
                   {"CURRENT_TRADE_ACCOUNT", NUV_TradeEntrace::getInstance()->tradeLoginZJZH()}});
}

// Same shape as sendPTJY, but the account has its own key, so the page can tell the two kinds of
// account apart.
void NUV_BaseWebViewController::sendRZRQ() {
    answerHandOff({{kPhoneNum, NUV_SettingManager::shareInstance()->sIdentifierId()},
                   {"CURRENT_RZRQ_TRADE_ACCOUNT", NUV_TradeEntrace::getInstance()->rzrqLoginAccount()}});
}

// Opens the quiz page and hands it hostUrl through setStockQuizHost. The page also gets the
// callback name as huodongKey, and reports back through the shared listener, which can lead to
// huoDongCheckLimit on this screen.
void NUV_BaseWebViewController::goToHuoDongView() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto screen = NUV_TradeLoginAutoDisappearViewController::create();
    screen->fileName = page(kQuizPage);
    screen->jsCommands_onLoad = {"setStockQuizHost(" + platform::scriptLiteral(hostUrl) + ")"};
    screen->bShowRefreshItem = false;
    screen->tradeLoginDelegate = loginListener();
    screen->huodongKey = backMethodName;
    screen->functionCode = "NUV_STOCK_QUIZ";
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

// Replaces the on-load commands, dropping earlier ones, and loads the current address again. The
// commands must be set before the load starts. If no request has been made yet, the script just
// stays in jsCommands_onLoad.
void NUV_BaseWebViewController::huoDongCheckLimit(const std::string& script) {
    jsCommands_onLoad = {script};
    if (baseWebView_ && baseWebView_->request()) loadUrlPath(baseWebView_->request()->url);
}

// Reached for the risk type when the trade login is already in place: the ticket page opens
// straight away with functionCode as its ticket argument.
void NUV_BaseWebViewController::loadTradeProtalUrl() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto screen = NUV_BaseTradeWebViewController::create();
    screen->fileName = page(kTicketPage);
    screen->jsCommands_onLoad = {"setTicket(" + platform::scriptLiteral(functionCode) + ")"};
    screen->bShowRefreshItem = false;
    screen->baseTradeWebViewDelegate = sharedAs<NUV_BaseWebViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void NUV_BaseWebViewController::NUV_BaseTradeWebViewCallBackWithData(const std::vector<std::string>& data,
                                                                     const std::string&) {
    // Data is accepted for the risk login type alone, and a list shorter than nine entries is
    // dropped without a word to the page.
    if (loginType != kPTJYRisk || data.size() < 9) return;
    executeJSCodeInWebview(NUV_BaseTradeWebViewController::userDataScript("setUserData", data, std::nullopt));
}

// Opens the address in a new window, then takes the screen just below the top out of the
// navigation stack, so that going back skips it.
void NUV_BaseWebViewController::NUV_SMTradeWebViewControllerRXT(const std::string& address) {
    auto opener = NUV_WebInterface::create();
    opener->bIsCancelUrlEncode = true;
    opener->openNewWindowWithUrl(address, false, 0, false, std::nullopt, sharedAs<ui::ViewController>());
    auto self = sharedAs<NUV_BaseWebViewController>();
    // The task holds a strong pointer, so this screen lives at least until the task has run. The
    // stack is read then, not now, and therefore includes whatever was pushed or popped in
    // between.
    platform::RunLoop::main().postDelayed(0.25, [self] {
        auto navigation = self->navigationController();
        if (!navigation) return;
        auto stack = navigation->viewControllers();
        // With three screens A, B, C the erase removes B and leaves A, C. With two or fewer the
        // stack stays as it is, which keeps the root in place and end() - 2 within range.
        if (stack.size() <= 2) return;
        stack.erase(stack.end() - 2);
        navigation->setViewControllers(stack, true);
    });
}
