// The framework home page's dispatch of a function entry: by its key, the screen, tab, trade handler or web page
// that serves it, and the market lists of the other markets.

#include "home/NUV_BaseHomePageViewController.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NUV_LocalizedText.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "shell/RouterMessages.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"

namespace ui = platform::ui;
using namespace router_messages;
using platform::Value;
using platform::text::hasPrefix;

namespace {

constexpr const char* kOtherMarkets = "HQ_Other_";
constexpr const char* kMarginHomePage = "rzrq/home/rzrq_header.html";

std::string webUrlOf(const Value& entry) {
    const Value& value = entry["webUrl"];
    return value.isString() ? value.asString() : std::string();
}

} // namespace

void NUV_BaseHomePageViewController::directToHandleFunctionWithFunctionKey(const std::string&) {}

void NUV_BaseHomePageViewController::functionhandleWithModel(const std::shared_ptr<NUV_homeShortcutMenuModel>& model,
                                                             const Value&) {
    if (!model) return;
    const Value& entry = model->funDic;
    const Value& code = entry["functionCode"];
    const std::string key = code.isString() ? code.asString() : std::string();
    // Every other market's key finds the one market-list screen; the key itself stays the entry's own.
    Value lookup = entry;
    if (hasPrefix(key, kOtherMarkets) && key != "HQ_Other_GZ_SYGFZR" && lookup.isDictionary())
        lookup.set("functionCode", Value("HQ_Other"));
    directToHandleFunctionWithFunctionKey(key);
    const auto className = NUV_ConfigManager::functionClass(lookup);
    NUV_StatisticsAnalysis::event("mode_homepage_" + key);
    if (!NUV_ConfigManager::functionKeyExistInFuntionID(key)) showTip(NUV_LocalizedText("home_ShortcutMenu_Tip"));
    auto screen = className
                      ? std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(*className))
                      : nullptr;
    if (!screen) return;

    auto navigation = navigationController();
    auto push = [&](const std::shared_ptr<ui::ViewController>& next) {
        if (navigation && next) navigation->pushViewController(next, true);
    };
    auto handOver = [&](UQ_FunctionHandleBase& handler) {
        handler.viewController = sharedAs<ui::ViewController>();
        handler.sFunctionKey = key;
    };
    const std::string name = NUV_ConfigManager::functionName(entry).value_or("");
    if (key == "NUV_SM_ZDY") {
        screen->setTitle(name);
        push(screen);
    } else if (key == "NUV_ZiXuan") {
        sendData(entry, kMsgZiXuan, kFrameSelf);
    } else if (key == "UQ_ZiXun") {
        sendData(entry, kMsgNews, kFrameSelf);
    } else if (hasPrefix(key, kOtherMarkets)) {
        const bool concepts = key == "HQ_Other_More_GNZS";
        pushItemFuncation(*NUV_HangQingOtherItem::create(
            std::optional<std::string>(name), concepts ? 0 : NUV_ConfigManager::functionMarketCode(entry),
            concepts ? 16 : NUV_ConfigManager::functionGoodsCode(entry), std::optional<std::string>(key)));
    } else if (hasPrefix(key, "NUV_HangQingHome_")) {
        sendData(entry, kMsgHangQing, kFrameSelf);
    } else if (hasPrefix(key, "NUV_SM_")) {
        handOver(*functionHandleTrade_);
        functionHandleTrade_->openTradeShortMenu();
    } else if (key == "NUV_HomeShortcutMenu_WebView") {
        // Addresses of the configuration open only as web pages.
        const std::string url = webUrlOf(entry);
        if (!UQ_MainReciveDataVC::isWebAddress(url)) return;
        auto web = NUV_BaseWebViewController::create();
        web->setTitle(name);
        web->urlPath = url;
        web->setHidesBottomBarWhenPushed(true);
        push(web);
    } else if (key == "NUV_WebPageNoHead" || key == "NUV_WebPageWithHead") {
        openWebAdvert(webUrlOf(entry), key == "NUV_WebPageNoHead", NUV_ConfigManager::functionWebviewLoginFlag(entry));
    } else if (key == "NUV_RZRQ") {
        auto margin = std::dynamic_pointer_cast<NUV_RZRQWebViewController>(platform::ClassRegistry::create(*className));
        if (!margin) return;
        margin->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kMarginHomePage;
        push(margin);
    } else if (hasPrefix(key, "NUV_TICKET_NO_") || hasPrefix(key, "NUV_PHONE_TICKET_NO_")) {
        handOver(*functionHandleH5_);
        functionHandleH5_->openProtalUrl();
    } else if (hasPrefix(key, "NUV_TICKET_") || key == "NUV_MyBusinessManagement") {
        handOver(*functionHandleH5_);
        functionHandleH5_->openUrlFromTrade();
    } else {
        screen->setHidesBottomBarWhenPushed(true);
        push(screen);
    }
}

// Adverts and entries may only open web addresses: their links come from outside.
void NUV_BaseHomePageViewController::openWebAdvert(const std::string& link, bool navigationBarHide,
                                                   int64_t loginCondition) {
    if (!UQ_MainReciveDataVC::isWebAddress(link) || !interface_) return;
    interface_->openNewWindowWithUrl(link, navigationBarHide, loginCondition, sharedAs<ui::ViewController>());
}

void NUV_BaseHomePageViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    if (item.marketCode == 5) return;
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(NUV_createListViewController::createOtherMarketListViewController(item), true);
}
