// The page-command bridge of the web screens: command URLs, who may send which command, the base commands and
// their answers.
#include "account/RegisterScreenSetup.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "foundation/UIImage+NUV_Category.h"
#include "foundation/UQ_SMCryptor.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/URL.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/settings/store/SettingSeams.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TradeData.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_FunctionHandleTrade.h"

#include <algorithm>

namespace {

constexpr const char* kPTJYUserID = "kPTJYUserID";
constexpr const char* kRZRQUserID = "kRZRQUserID";
constexpr const char* kAppStoreAddressKey = "AppStoreAddress";

std::string joined(const std::vector<std::string>& parts, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i <= to && i < parts.size(); ++i) {
        if (i > from) text += ":";
        text += parts[i];
    }
    return text;
}

// The parameters from k on, joined again with the colons the split removed.
std::string rest(const std::vector<std::string>& parts, size_t from) {
    return parts.empty() ? std::string() : joined(parts, from, parts.size() - 1);
}

int64_t intValue(const std::string& text) { return platform::text::integerValue(text); }

std::optional<platform::Value> parseJSON(const std::string& text) {
    auto parsed = platform::json::parse(text);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value();
}

std::string prettyJSON(const platform::Value& value) {
    auto written = platform::json::write(value, true);
    return written.ok() ? written.value() : "{}";
}

// The last account of a stored account list: brackets and double quotes removed, split at commas.
std::optional<std::string> lastAccount(const std::string& list) {
    std::string plain;
    std::copy_if(list.begin(), list.end(), std::back_inserter(plain),
                 [](char c) { return c != '[' && c != ']' && c != '"'; });
    if (plain.empty()) return std::nullopt;
    auto comma = plain.rfind(',');
    std::string last = comma == std::string::npos ? plain : plain.substr(comma + 1);
    if (last.empty()) return std::nullopt;
    return last;
}

// SM4 with the trade pages' key as key and IV (the setting holds the key's bytes in Base64): "body" of the
// cryptor's answer; empty for a cipher type other than 2 (ECB) and 3 (CBC).
std::string sm4(bool encrypt, int64_t type, const std::string& data) {
    auto decoded = platform::text::base64Decode(NUV_TradeEntrace::tradePageSM4Key());
    const std::string key = decoded ? std::string(decoded->begin(), decoded->end()) : std::string();
    auto cryptor = UQ_SMCryptor::shareInstance();
    platform::Value answer;
    if (type == 2) answer = encrypt ? cryptor->sm4ECBEncode(data, key) : cryptor->sm4ECBDecode(data, key);
    if (type == 3) answer = encrypt ? cryptor->sm4CBCEncode(data, key, key) : cryptor->sm4CBCDecode(data, key, key);
    return answer["body"].asString();
}

bool addAllowed() {
    return !(NUV_SupportFunManager::shareInstance()->bSupportAutomaticCollectionEntrustStock &&
             NUV_SettingManager::shareInstance()->bStockCollectionClose);
}

// A list of {"stockCode", "marketId"} objects; each with both parts as (code, corrected market id).
std::vector<std::pair<platform::Value, std::pair<std::string, int64_t>>> stockList(const std::string& json) {
    std::vector<std::pair<platform::Value, std::pair<std::string, int64_t>>> stocks;
    auto parsed = parseJSON(json);
    if (!parsed || !parsed->isArray()) return stocks;
    for (size_t i = 0; i < parsed->size(); ++i) {
        const auto& item = (*parsed)[i];
        const std::string code =
            item["stockCode"].isString() ? item["stockCode"].asString() : item["stockCode"].description();
        const std::string market =
            item["marketId"].isString() ? item["marketId"].asString() : item["marketId"].description();
        if (!item.contains("stockCode") || !item.contains("marketId") || code.empty()) continue;
        const std::string corrected = NUV_PublicMethod::markIDCorrect(market);
        if (corrected.empty()) continue;
        stocks.push_back({item, {code, intValue(corrected)}});
    }
    return stocks;
}

// Stores a trade client identifier under its user-default key and tells the screen when the push user changes.
void storeTradeClientId(NUV_BaseWebViewController& screen, const std::string& id, const char* key) {
    if (id.empty()) return;
    auto& defaults = platform::UserDefaults::standard();
    const auto before = defaults.string(key);
    defaults.set(key, platform::Value(id));
    auto settings = NUV_SettingManager::shareInstance();
    if (settings->sFirstTradeType.empty()) {
        settings->sFirstTradeType = key;
        screen.updatePushUserWithUserID(id);
    } else if (settings->sFirstTradeType == key && before != id) {
        screen.updatePushUserWithUserID(id);
    }
}

} // namespace

std::optional<NUV_BaseWebViewController::NativeCommand>
NUV_BaseWebViewController::nativeCommandFromURL(const std::string& url) {
    auto decoded = platform::text::percentDecode(url);
    if (!decoded) return std::nullopt;
    auto marker = decoded->find(kNativeCommandMarker);
    if (marker == std::string::npos) return std::nullopt;
    std::string text = decoded->substr(marker + std::string(kNativeCommandMarker).size());
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    NativeCommand command;
    size_t start = 0;
    bool first = true;
    while (true) {
        auto colon = text.find(':', start);
        std::string part = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (first)
            command.name = part;
        else
            command.parameters.push_back(part);
        first = false;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return command;
}

bool NUV_BaseWebViewController::isScreenCommand(const std::string& name) const {
    return name == "setNativeTitle" || name == "setActionBarBgColor" || name == "log" || name == "closeCurrentWindow";
}

bool NUV_BaseWebViewController::isTrustedDocument(const std::string& documentURL) {
    auto url = platform::URL::parse(documentURL);
    if (!url) return false;
    if (url->scheme() == "file") {
        auto root = packageFilePath("trade/views");
        auto path = platform::text::percentDecode(url->path());
        if (!root || !path) return false;
        const std::string folder = platform::text::deletingLastPathComponent(*root) + "/";
        return path->rfind(folder, 0) == 0 && path->find("/../") == std::string::npos;
    }
    if (!url->isHTTP()) return false;
    for (const auto& station : NUV_ServerManager::serverManager()->getServerArray()) {
        if (!station) continue;
        auto base = platform::URL::parse(station->sStationIp);
        if (!base || base->host() != url->host()) continue;
        if (url->scheme() == base->scheme() && url->effectivePort() == base->effectivePort()) return true;
        if (url->scheme() == "https" && !station->sStationHttpsPort.empty() &&
            std::to_string(url->effectivePort()) == station->sStationHttpsPort)
            return true;
    }
    return false;
}

bool NUV_BaseWebViewController::isTrustedPage(const platform::ui::WebView& webView,
                                              const platform::URLRequest& request) {
    if (!isTrustedDocument(request.mainDocumentURL.value_or("")) || webView.frameDocumentsOverflowed()) return false;
    const auto& frames = webView.frameDocumentURLs();
    return std::all_of(frames.begin(), frames.end(), [](const std::string& url) { return isTrustedDocument(url); });
}

void NUV_BaseWebViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    dispatchBaseCommand(name, parameters);
}

void NUV_BaseWebViewController::dispatchBaseCommand(const std::string& name, std::vector<std::string>& p) {
    const size_t n = p.size();
    auto settings = NUV_SettingManager::shareInstance();
    auto features = NUV_SupportFunManager::shareInstance();
    if (name == "setTradeTimeout") {
        if (n == 1) settings->nTradeTimeout = intValue(p[0]);
    } else if (name == "timerAction") {
        if (n >= 2) timerAction(p[0], p[1]);
    } else if (name == "ShowRegisterView") {
        showRegisterView();
    } else if (name == "log") {
        // Pages log through here; nothing is written anywhere.
    } else if (name == "SaveOrUpdateLocalData") {
        if (n >= 2) NUV_TradeData::getInstance()->saveTradeValue(rest(p, 1), p[0]);
    } else if (name == "onLoginTrade" || name == "setRiskInfo") {
        if (n < 1) return;
        auto parsed = parseJSON(rest(p, 0));
        auto& target = name == "onLoginTrade" ? settings->h5UserInfoDic : settings->riskInfoDic;
        target.clear();
        if (parsed && parsed->isDictionary()) target = *parsed->dictionaryPtr();
    } else if (name == "closeApp") {
        platform::ProcessExit::exit(0);
    } else if (name == "addUserStock") {
        if (n >= 3 && addAllowed()) addZX(p[1], intValue(NUV_PublicMethod::markIDCorrect(p[2])));
    } else if (name == "shareToWechat") {
        if (n < 4) return;
        shareTitle = p[0];
        shareURl = joined(p, 1, n - 3);
        shareContent = p[n - 2];
        auto icon = platform::text::base64Decode(p[n - 1], true);
        shareIcon = icon ? platform::Image::fromData(*icon) : nullptr;
        showShareSheet();
    } else if (name == "tradeClientId") {
        if (n < 1) return;
        auto parsed = parseJSON(rest(p, 0));
        if (!parsed || !parsed->isArray() || parsed->empty() || !(*parsed)[size_t(0)].isDictionary()) return;
        const auto& ids = (*parsed)[size_t(0)];
        storeTradeClientId(*this, ids["ptjy"].asString(), kPTJYUserID);
        storeTradeClientId(*this, ids["rzrq"].asString(), kRZRQUserID);
    } else if (name == "gotoLoginViewAsLoginType") {
        if (n != 2) return;
        loginType = p[0];
        backMethodName = p[1];
        gotoLoginViewAsLoginType();
    } else if (name == "getUserData") {
        if (n == 2) sengUserDataType(p[0], p[1]);
    } else if (name == "setActionBarBgColor") {
        if (n != 1) return;
        std::weak_ptr<NUV_BaseWebViewController> weak = sharedAs<NUV_BaseWebViewController>();
        const std::string hex = p[0];
        platform::RunLoop::main().postDelayed(0.35, [weak, hex] {
            auto self = weak.lock();
            auto navigation = self ? self->navigationController() : nullptr;
            if (!navigation) return;
            navigation->navigationBar()->setBackgroundImage(
                NUV_Category::nuv_imageWithColor(NUV_HexToUIColor::nuv_colorWithHexString(hex)),
                platform::ui::BarMetrics::Default);
        });
    } else if (name == "getTradeAccountAndCheckLimit") {
        if (n < 2) return;
        backMethodName = p[0];
        hostUrl = rest(p, 1);
        loginType = "ptjy";
        huoDongKey = "NUV_STOCK_QUIZ";
        gotoLoginViewAsLoginType();
    } else if (name == "UpdateH5") {
        if (features->bSupportLimitLoginWithVersion) platform::ProcessExit::exit(0);
    } else if (name == "UpdateApp") {
        if (!features->bSupportLimitLoginWithVersion) return;
        NUV_PublicMethod::openUrlPath(platform::Bundle::main()->infoDictionary()[kAppStoreAddressKey].asString());
        platform::RunLoop::main().postDelayed(0.5, [] { platform::ProcessExit::exit(0); });
    } else if (name == "batchAddUserStock") {
        if (!features->bSupportYJDX || n < 1) return;
        for (const auto& [item, stock] : stockList(rest(p, 0)))
            if (addAllowed()) addZX(stock.first, stock.second);
    } else if (name == "cheakUserStockInfo") {
        if (!features->bSupportYJDX || n < 1) return;
        platform::Value kept{platform::ValueArray{}};
        for (const auto& [item, stock] : stockList(rest(p, 0)))
            if (NUV_ZiXuanDataStroe::isZiXuan(stock.first, stock.second)) kept.push(item);
        if (baseWebView_)
            baseWebView_->stringByEvaluatingJavaScriptFromString("setUserStockList(" + prettyJSON(kept) + ")");
    } else if (name == "setTitleType") {
        if (features->bSupportYJDX && n >= 2) setTitleType(intValue(p[0]), intValue(p[n - 1]));
    } else if (name == "setIsShowShareBtn") {
        if (features->bSupportYJDX) titleBarShared().showShareRow = n >= 1;
    } else if (name == "passRXTUrlStringFromYJDX") {
        passRXTUrlStringFromYJDX();
    } else if (name == "setNativeTitle") {
        if (n >= 1) titleLabView()->setText(p[0]);
    } else if (name == "getSM4Encrypt") {
        if (n < 3) return;
        const int64_t mode = intValue(p[0]);
        std::optional<std::string> body;
        if (mode == 0 || mode == 1) body = sm4(mode == 0, intValue(p[1]), rest(p, 3));
        if (baseWebView_)
            baseWebView_->stringByEvaluatingJavaScriptFromString(
                "getSM4DecryptData(" + platform::scriptLiteral(p[0]) + "," +
                platform::scriptLiteral(body.value_or("(null)")) + "," + platform::scriptLiteral(p[2]) + ")");
    }
}

void NUV_BaseWebViewController::addZX(const std::string& stockCode, int64_t marketID) {
    if (NUV_ZiXuanDataStroe::isZiXuan(stockCode, marketID)) return;
    NUV_ZiXuanDataStroe::addZiXuan(stockCode, marketID);
    ziXuanSynchronousWithOpeType(true, stockCode, marketID);
}

void NUV_BaseWebViewController::sengUserDataType(const std::string& dataType, const std::string& backName) {
    if (!NUV_WebInterface::isCallbackName(backName)) return;
    auto settings = NUV_SettingManager::shareInstance();
    auto entrance = NUV_TradeEntrace::getInstance();
    auto trade = NUV_TradeData::getInstance();
    platform::Value entries{platform::ValueDictionary{}};
    auto put = [&](const std::string& key, const std::optional<std::string>& value) {
        if (value && !value->empty()) entries.set(key, platform::Value(*value));
    };
    if (dataType == "PHONE_NUM") {
        put(dataType, settings->sIdentifierId());
        put("DEVICE_ID", SettingSeams::keychainDic()->nuv_tradeUDID());
        put("CLIENT_VERSION", settings->getVersionInformation());
    } else if (dataType == "CURRENT_TRADE_ACCOUNT") {
        put(dataType, entrance->tradeLoginZJZH());
    } else if (dataType == "CURRENT_RZRQ_TRADE_ACCOUNT") {
        put(dataType, entrance->rzrqLoginAccount());
    } else if (dataType == "RECENT_TRADE_ACCOUNT" || dataType == "RECENT_RZRQ_TRADE_ACCOUNT") {
        auto list = trade->tradeValueForKey(dataType == "RECENT_TRADE_ACCOUNT" ? NUV_TradeData::kPTJYLszhList
                                                                               : NUV_TradeData::kRZRQLszhList);
        if (list) put(dataType, lastAccount(*list));
    }
    platform::Value answer;
    answer.set(backName, platform::Value(platform::ValueArray{entries}));
    executeJSCodeInWebview(backName + "(" + prettyJSON(answer) + ")");
}

void NUV_BaseWebViewController::updatePushUserWithUserID(const std::string&) {}

void NUV_BaseWebViewController::timerAction(const std::string& timerName, const std::string& action) {
    auto timers = NUV_TimerManager::getInstance();
    if (action == "start")
        timers->start(NUV_SettingManager::shareInstance()->nTradeTimeout * 60, timerName);
    else if (action == "reset")
        timers->resetTimeWithName(timerName);
    else if (action == "stop")
        timers->stopWithName(timerName);
}

void NUV_BaseWebViewController::showRegisterView() {
    auto made = platform::ClassRegistry::create("NUV_RegisterViewController");
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(made);
    auto setup = std::dynamic_pointer_cast<RegisterScreenSetup>(made);
    auto navigation = navigationController();
    if (!screen || !setup || !navigation) return;
    setup->registerDelegate = sharedAs<NUV_BaseWebViewController>();
    setup->bTradeInput = false;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void NUV_BaseWebViewController::passRXTUrlStringFromYJDX() {
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
    functionHandleTrade_->viewController = sharedAs<platform::ui::ViewController>();
    functionHandleTrade_->sFunctionKey = "NUV_SM_RXT_YJDX";
    functionHandleTrade_->openTradeShortMenu();
}
