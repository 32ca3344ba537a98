#include "web/NUV_TradeLoginAutoDisappearViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/NavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/SettingSeams.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterface.h"

APP_REGISTER_CLASS(NUV_TradeLoginAutoDisappearViewController);

const NUV_BaseWebViewController::PageCommands& NUV_TradeLoginAutoDisappearViewController::commandTable() const {
    return loginCommandTable();
}

// The handlers of the self-closing pages' own commands.
struct NUV_TradeLoginAutoDisappearViewController::Commands {
    using Screen = NUV_TradeLoginAutoDisappearViewController;

    // A login reported (-100) closes the pages and tells the opener; a page opened on (1) keeps the same opener. The
    // other modes are the SM screens'.
    static void switchWebView(Screen& s, PageCall& c) {
        if (c[2] == "-100") {
            auto listener = s.tradeLoginDelegate.lock();
            s.backToRootView();
            if (listener) listener->tradeLoginBackWith(true);
        } else if (c[2] == "1") {
            auto screen = NUV_TradeLoginAutoDisappearViewController::create();
            screen->fileName = NUV_TradeEntrace::kTradeViewsFolder + c[0];
            screen->bShowRefreshItem = c[1] == "0";
            screen->tradeLoginDelegate = s.tradeLoginDelegate;
            s.pushHidingBottomBar(screen);
        } else {
            c.passOn();
        }
    }
    static void closeWebViewForResult(Screen& s, PageCall& c) { s.closeWebViewForResult(c.args()); }
};

const NUV_BaseWebViewController::PageCommands& NUV_TradeLoginAutoDisappearViewController::loginCommandTable() {
    using C = Commands;
    using A = PageArity;
    using Base = NUV_BaseWebViewController;
    static const PageCommands table(
        {
            {"switchWebView", A::atLeast(3), forKind<Base>(C::switchWebView), PageSender::trusted, PageUnfit::passedOn},
            {"closeWebViewForResult", A::exactly(3), forKind<Base>(C::closeWebViewForResult)},
        },
        &smCommandTable());
    return table;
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
