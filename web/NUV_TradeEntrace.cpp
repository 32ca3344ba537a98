#include "web/NUV_TradeEntrace.h"

#include "net/NUV_ServerManager.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/network/FileURL.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "skin/NUV_TradeSkin.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_HttpsProbe.h"
#include "web/NUV_TradeData.h"

namespace {

constexpr int64_t kTradeStationsFun = 8888;
constexpr int64_t kQuoteStationsFun = 1;
constexpr double kLocalPageTimeout = 60;

std::string literal(const std::string& text) { return platform::scriptLiteral(text); }

std::string prettyJSON(const platform::Value& value) {
    auto written = platform::json::write(value, true);
    return written.ok() ? written.value() : "";
}

} // namespace

std::shared_ptr<NUV_TradeEntrace> NUV_TradeEntrace::getInstance() {
    return platform::LaunchScope::shared<NUV_TradeEntrace>();
}

std::string NUV_TradeEntrace::tradePageSM4Key() {
    return platform::Bundle::main()->infoDictionary()[kTradePageSM4KeySetting].asString();
}

std::shared_ptr<platform::ui::WebView> NUV_TradeEntrace::makeHiddenView() {
    auto view = platform::ui::WebView::create();
    view->initWithFrame({0, 0, 0, 0});
    view->setDelegate(sharedAs<NUV_TradeEntrace>());
    view->setTLSPolicy(UQ_HttpsCAManager::shareInstance()->uq_cerTrust());
    return view;
}

const std::shared_ptr<platform::ui::WebView>& NUV_TradeEntrace::invisibleWebView() {
    if (!invisibleWebView_) invisibleWebView_ = makeHiddenView();
    return invisibleWebView_;
}

const std::shared_ptr<platform::ui::WebView>& NUV_TradeEntrace::rzrqinvisibleWebView() {
    if (!rzrqinvisibleWebView_) rzrqinvisibleWebView_ = makeHiddenView();
    return rzrqinvisibleWebView_;
}

void NUV_TradeEntrace::loadPage(const std::shared_ptr<platform::ui::WebView>& webView, const std::string& page) {
    APP_ASSERT_MAIN_THREAD();
    auto path = NUV_BaseWebViewController::packageFilePath(std::string(kTradeViewsFolder) + page);
    if (!path) return;
    platform::URLRequest request(platform::fileURLString(*path), kLocalPageTimeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    webView->loadRequest(request);
}

void NUV_TradeEntrace::loadTradeEntr() { loadPage(invisibleWebView(), kTradeEntrPage); }

void NUV_TradeEntrace::loadRZRQTradeEntr() { loadPage(rzrqinvisibleWebView(), kRZRQTradeEntrPage); }

std::optional<std::string>
NUV_TradeEntrace::performJavaScriptInWebView(const std::shared_ptr<platform::ui::WebView>& webView,
                                             const std::string& script) {
    if (!webView) return std::nullopt;
    return webView->stringByEvaluatingJavaScriptFromString(script);
}

std::optional<std::string> NUV_TradeEntrace::loginAccount(const std::string& script) {
    auto account = performJavaScriptInWebView(invisibleWebView_, script);
    if (!account || account->empty()) return std::nullopt;
    return account;
}

bool NUV_TradeEntrace::tradeLoginStatus() { return tradeLoginZJZH().has_value(); }

std::optional<std::string> NUV_TradeEntrace::tradeLoginZJZH() { return loginAccount("getLoginAccount()"); }

bool NUV_TradeEntrace::rzrqLoginStatus() { return rzrqLoginAccount().has_value(); }

std::optional<std::string> NUV_TradeEntrace::rzrqLoginAccount() { return loginAccount("getLoginAccount('rzrq')"); }

void NUV_TradeEntrace::clearLoginInfo() {
    performJavaScriptInWebView(invisibleWebView_, "ClearLoginInfo()");
    performJavaScriptInWebView(rzrqinvisibleWebView_, "ClearLoginInfo()");
}

void NUV_TradeEntrace::exitTrade() { performJavaScriptInWebView(invisibleWebView_, "logout()"); }

void NUV_TradeEntrace::webViewDidFinishLoad(platform::ui::WebView& webView) {
    clearLoginInfo();
    if (&webView != invisibleWebView_.get()) return;
    passTradeLocalData();
    updateTradeAddress();
    updateTradeLH();
    changeTradeSkin();
    updateDeptinfos();
    updateADImageUrl();
}

void NUV_TradeEntrace::passTradeLocalData() {
    for (const auto& [key, value] : NUV_TradeData::getInstance()->allTradeData())
        performJavaScriptInWebView(invisibleWebView_, "setLocalData(" + literal(key) + "," + literal(value) + ",1)");
}

void NUV_TradeEntrace::updateTradeAddress() {
    auto stations = NUV_ServerManager::serverManager();
    for (const auto& address : stations->getSiteArrayWithMainFun(kTradeStationsFun)) certifyHttps(address);
    auto settings = NUV_SettingManager::shareInstance();
    const auto& view = invisibleWebView_;
    const std::string key = literal(tradePageSM4Key());
    performJavaScriptInWebView(view, "setApiUrl(" + stations->getSiteJsonStringWithMainFun(kTradeStationsFun) + ")");
    performJavaScriptInWebView(view, "setEncryption(" + key + "," + key + ")");
    performJavaScriptInWebView(view, "setApiUrlPalmHall(" + literal(settings->bKHAdress) + ")");
    performJavaScriptInWebView(view, "setHQUrl(" + stations->getSiteJsonStringWithMainFun(kQuoteStationsFun) + ")");
}

void NUV_TradeEntrace::updateTradeLH() {
    performJavaScriptInWebView(invisibleWebView_,
                               "setMarkInfo(" + literal(NUV_SettingManager::shareInstance()->sWLDZ()) + ")");
}

void NUV_TradeEntrace::updateRegistTelNumber() {
    performJavaScriptInWebView(invisibleWebView_,
                               "setIsRegister(" + literal(NUV_SettingManager::shareInstance()->sIdentifierId()) + ")");
}

void NUV_TradeEntrace::changeTradeSkin() {
    performJavaScriptInWebView(invisibleWebView_, NUV_TradeSkin::setSkinScript(NUV_Skin::skinType()));
    switchSkinType();
}

void NUV_TradeEntrace::switchSkinType() {
    performJavaScriptInWebView(invisibleWebView_,
                               "setAppTheme(" + literal(NUV_Skin::skinType() == 1 ? "night" : "day") + ")");
}

void NUV_TradeEntrace::updateDeptinfos() {
    const auto& branches = NUV_SettingManager::shareInstance()->deptinfosArray;
    const std::string list = branches.empty() ? "" : prettyJSON(platform::Value(branches));
    performJavaScriptInWebView(invisibleWebView_, "initSaleInfo(" + list + ")");
}

void NUV_TradeEntrace::updateADImageUrl() {
    platform::Value adverts{platform::ValueArray{}};
    for (const auto& item : NUV_SettingManager::shareInstance()->advtH5ImageInfoArray) {
        auto advert = std::dynamic_pointer_cast<NUV_AdvtInfoData>(item.object());
        if (!advert) continue;
        platform::Value entry{platform::ValueDictionary{}};
        if (advert->picUrl) entry.set("imgAddress", platform::Value(*advert->picUrl));
        if (advert->advtLinked) entry.set("linkAddress", platform::Value(*advert->advtLinked));
        adverts.push(entry);
    }
    performJavaScriptInWebView(invisibleWebView_, "setAds(" + prettyJSON(adverts) + ")");
}

void NUV_TradeEntrace::loadLevel2AuthStatus(bool authorised) {
    performJavaScriptInWebView(invisibleWebView_, std::string("setLevel(") + (authorised ? "1" : "0") + ")");
}

void NUV_TradeEntrace::certifyHttps(const std::string& address) { NUV_HttpsProbe::start(address, nullptr); }
