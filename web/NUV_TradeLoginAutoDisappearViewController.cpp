#include "web/NUV_TradeLoginAutoDisappearViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/NavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/SettingSeams.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterface.h"

APP_REGISTER_CLASS(NUV_TradeLoginAutoDisappearViewController);

void NUV_TradeLoginAutoDisappearViewController::JSCallNativeMethod(const std::string& name,
                                                                   std::vector<std::string>& p) {
    if (name == "switchWebView" && p.size() >= 3 && p[2] == "-100") {
        auto listener = tradeLoginDelegate.lock();
        backToRootView();
        if (listener) listener->tradeLoginBackWith(true);
    } else if (name == "switchWebView" && p.size() >= 3 && p[2] == "1") {
        auto screen = NUV_TradeLoginAutoDisappearViewController::create();
        screen->fileName = NUV_TradeEntrace::kTradeViewsFolder + p[0];
        screen->bShowRefreshItem = p[1] == "0";
        screen->tradeLoginDelegate = tradeLoginDelegate;
        pushHidingBottomBar(screen);
    } else if (name == "closeWebViewForResult") {
        if (p.size() == 3) closeWebViewForResult(p);
    } else {
        NUV_SMTradeWebViewController::JSCallNativeMethod(name, p);
    }
}

void NUV_TradeLoginAutoDisappearViewController::closeWebViewForResult(const std::vector<std::string>& p) {
    auto settings = NUV_SettingManager::shareInstance();
    platform::Value entries{platform::ValueDictionary{}};
    auto put = [&](const char* key, const std::optional<std::string>& value) {
        if (value && !value->empty()) entries.set(key, platform::Value(*value));
    };
    put("state", p[0]);
    put("msg", p[1]);
    put("PHONE_NUM", settings->sIdentifierId());
    put("CURRENT_TRADE_ACCOUNT", p[2]);
    put("DEVICE_ID", SettingSeams::keychainDic()->nuv_tradeUDID());
    put("CLIENT_VERSION", settings->getVersionInformation());
    // The opener's page function is chosen by a page: only a script name is handed on.
    std::optional<std::string> script;
    if (NUV_WebInterface::isCallbackName(huodongKey)) {
        platform::Value result;
        result.set(huodongKey, platform::Value(platform::ValueArray{entries}));
        script = huodongKey + "(" + NUV_WebInterface::dicToJsonStr(result) + ")";
    }
    auto listener = tradeLoginDelegate.lock();
    backToRootView();
    if (listener && script) listener->huoDongCheckLimit(*script);
}

void NUV_TradeLoginAutoDisappearViewController::backToRootView() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    for (size_t i = 0; i < stack.size(); ++i) {
        if (!std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(stack[i])) continue;
        if (i > 0) navigation->popToViewController(stack[i - 1].get(), false);
        return;
    }
}
