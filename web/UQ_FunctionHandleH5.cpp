#include "web/UQ_FunctionHandleH5.h"

#include "platform/core/Bundle.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/NavigationController.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/UQ_ThirdWebViewController.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <utility>

APP_REGISTER_CLASS(UQ_FunctionHandleH5);

namespace ui = platform::ui;

namespace {

constexpr const char* kTicketPortalHostSetting = "TicketPortalHost";
constexpr const char* kBusinessKey = "NUV_MyBusinessManagement";
constexpr const char* kBusinessPage = "trade/view/common/ywbl.html";
constexpr const char* kTicketPage = "common/ticket.html";
constexpr const char* kPortal = "/portal/main?externalLogin=false";

const std::pair<const char*, const char*> kFallbackPaths[] = {
    {"NUV_TICKET_NO_XGJH_PortalUrl", kPortal},
    {"NUV_TICKET_NO_XGJH_TargetUrl", "/cmall/main"},
    {"NUV_TICKET_NO_TGCP_PortalUrl", kPortal},
    {"NUV_TICKET_NO_TGCP_TargetUrl", "/lv2/main"},
    {"NUV_TICKET_NO_GMJJ_PortalUrl", kPortal},
    {"NUV_TICKET_NO_GMJJ_TargetUrl", "/fmall/main"},
    {"NUV_PHONE_TICKET_NO_LEVEL2_FREE_PortalUrl", kPortal},
    {"NUV_PHONE_TICKET_NO_LEVEL2_FREE_TargetUrl", "/lv2/main#level2-product-index-free"},
    {"NUV_PHONE_TICKET_NO_LEVEL2_BUY_PortalUrl", kPortal},
    {"NUV_PHONE_TICKET_NO_LEVEL2_BUY_TargetUrl", "/lv2/main#level2-product-index"},
    {"NUV_PHONE_TICKET_NO_LEVEL2_PDMY_PortalUrl", kPortal},
    {"NUV_PHONE_TICKET_NO_LEVEL2_PDMY_TargetUrl", "/lv2/main#level2-product-my"},
    {"NUV_PHONE_TICKET_NO_LEVEL2_PDLIST_PortalUrl", kPortal},
    {"NUV_PHONE_TICKET_NO_LEVEL2_PDLIST_TargetUrl", "/lv2/main#level2-product-list"},
};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isTicketKey(const std::string& key) {
    return key == kBusinessKey || startsWith(key, "NUV_TICKET_") || startsWith(key, "NUV_PHONE_TICKET");
}

std::optional<std::string> fallbackAddress(const std::string& name) {
    const std::string host = platform::Bundle::main()->infoDictionary()[kTicketPortalHostSetting].asString();
    if (host.empty()) return std::nullopt;
    for (const auto& [known, path] : kFallbackPaths)
        if (name == known) return "https://" + host + path;
    return std::nullopt;
}

// The device's identifier and address go only to https pages.
bool mayReceiveDeviceData(const std::string& address) { return startsWith(address, "https://"); }

} // namespace

void UQ_FunctionHandleH5::openUrlFromTrade() {
    if (NUV_SettingManager::shareInstance()->sIdentifierId().empty())
        showRegistViewController();
    else
        jumpToLoginWeb(sFunctionKey);
}

void UQ_FunctionHandleH5::openProtalUrl() {
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus())
        loginJumpToWeb(sFunctionKey);
    else if (startsWith(sFunctionKey, "NUV_PHONE_TICKET") &&
             NUV_SettingManager::shareInstance()->sIdentifierId().empty())
        showRegistViewController();
    else
        openProtalUrlWithTradeParams(std::nullopt);
}

void UQ_FunctionHandleH5::jumpToLoginWeb(const std::string& key) {
    if (!NUV_TradeEntrace::getInstance()->tradeLoginStatus()) return noLoginJumpToWeb(key, true);
    loginJumpToWeb(key);
}

void UQ_FunctionHandleH5::loginJumpToWeb(const std::string& key) {
    auto screen = NUV_SMTradeWebViewController::create();
    if (key == kBusinessKey) {
        screen->fileName = kBusinessPage;
    } else if (startsWith(key, "NUV_TICKET_") || startsWith(key, "NUV_PHONE_TICKET")) {
        screen->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kTicketPage;
        screen->jsCommands_onLoad = {"setTicket(" + platform::scriptLiteral(key) + ")"};
    } else {
        return;
    }
    screen->bShowRefreshItem = false;
    screen->baseTradeWebViewDelegate = sharedAs<UQ_FunctionHandleH5>();
    push(screen);
}

void UQ_FunctionHandleH5::adoptLoginScreen(NUV_SMTradeWebViewController& screen) {
    screen.baseTradeWebViewDelegate = sharedAs<UQ_FunctionHandleH5>();
}

std::optional<std::string> UQ_FunctionHandleH5::urlInParamsArrWithFunctionKey(const std::string& key,
                                                                              const std::string& urlType) {
    const std::string name = key + "_" + urlType;
    std::optional<std::string> address;
    for (const auto& param : NUV_SettingManager::shareInstance()->paramsArray) {
        auto data = std::dynamic_pointer_cast<NUV_ParamData>(param.object());
        if (data && data->param_name == name && data->param_value && !data->param_value->empty()) {
            address = data->param_value;
            break;
        }
    }
    if (!address) address = fallbackAddress(name);
    if (!address || address->empty()) return address;
    std::string base = *address;
    std::optional<std::string> fragment;
    if (auto hash = address->rfind('#'); hash != std::string::npos) {
        base = address->substr(0, hash);
        fragment = address->substr(hash + 1);
    }
    base += address->find('?') == std::string::npos ? "?" : "&";
    base += "appType=ios&accountMobileno=" + NUV_SettingManager::shareInstance()->sIdentifierId();
    return fragment ? base + "#" + *fragment : base;
}

void UQ_FunctionHandleH5::openProtalUrlWithTradeParams(const std::optional<std::vector<std::string>>& data) {
    auto owner = viewController.lock();
    const auto portal = urlInParamsArrWithFunctionKey(sFunctionKey, "PortalUrl");
    const auto target = urlInParamsArrWithFunctionKey(sFunctionKey, "TargetUrl");
    if (!portal || !target) {
        if (owner) UQ_ShowMessage::showAutoDisappearAlertView(*owner, std::string("home_ShortcutMenu_Tip"), 1000);
        return;
    }
    auto screen = UQ_ThirdWebViewController::create();
    screen->urlPath = *portal;
    screen->bShowRefreshItem = false;
    screen->functionCode = sFunctionKey;
    screen->bShowSearchItem = screen->bShowKFSJJItem = sFunctionKey == UQ_ThirdWebViewController::kFundTicket;
    screen->bShowLevel2OrderHistory = sFunctionKey == UQ_ThirdWebViewController::kLevel2Ticket;
    const bool withData = data && data->size() >= 9;
    if (mayReceiveDeviceData(*portal))
        screen->jsCommands_onLoad = {NUV_BaseTradeWebViewController::userDataScript(
            "setUserDataAndTargetUrl", withData ? *data : std::vector<std::string>{}, *target)};
    screen->bAddTabBarHeight = true;
    push(screen);
}

void UQ_FunctionHandleH5::registerViewControllerComplete() {
    if (startsWith(sFunctionKey, "NUV_PHONE_TICKET"))
        openProtalUrlWithTradeParams(std::nullopt);
    else
        UQ_FunctionHandleBase::registerViewControllerComplete();
}

void UQ_FunctionHandleH5::NUV_BaseTradeWebViewCallBackWithData(const std::vector<std::string>& data,
                                                               const std::string&) {
    const std::string& key = sFunctionKey;
    auto removeTradeScreens = [](UQ_FunctionHandleBase& self) {
        auto owner = self.viewController.lock();
        auto navigation = owner ? owner->navigationController() : nullptr;
        if (!navigation) return;
        std::vector<std::shared_ptr<ui::ViewController>> kept;
        for (const auto& screen : navigation->viewControllers())
            if (!std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(screen)) kept.push_back(screen);
        navigation->setViewControllers(kept, true);
    };
    if (startsWith(key, "NUV_PHONE_TICKET_NO") || startsWith(key, "NUV_TICKET_NO")) {
        openProtalUrlWithTradeParams(data);
        after(0.5, removeTradeScreens);
    } else if (isTicketKey(key)) {
        after(0.5, removeTradeScreens);
        if (data.size() < 9) return;
        auto screen = UQ_ThirdWebViewController::create();
        screen->urlPath = data[1];
        screen->functionCode = data[2];
        screen->bAddTabBarHeight = true;
        if (mayReceiveDeviceData(data[1]))
            screen->jsCommands_onLoad = {
                NUV_BaseTradeWebViewController::userDataScript("setUserDataAndTargetUrl", data, data.back())};
        push(screen);
    }
}
