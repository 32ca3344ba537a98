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

// The trade ids' user-default keys. The same strings go into sFirstTradeType to record which kind
// of login came first, so changing one loses both the stored id and that match.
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

int64_t intValue(const std::string& text) { return platform::text::integerValue(text); }

// An unreadable text gives nullopt, so callers can tell it from a parsed value. They still have to
// check for an array or dictionary themselves.
std::optional<platform::Value> parseJSON(const std::string& text) {
    auto parsed = platform::json::parse(text);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value();
}

// The result is pasted into script calls, so a failed write falls back to "{}", which keeps the
// call well formed.
std::string prettyJSON(const platform::Value& value) {
    auto written = platform::json::write(value, true);
    return written.ok() ? written.value() : "{}";
}

// The last account of a stored account list: brackets and double quotes removed, split at commas.
std::optional<std::string> lastAccount(const std::string& list) {
    // Works on the text without parsing it: ["100","200"] becomes 100,200 and yields 200. An empty
    // list, or one ending in a comma, yields nullopt.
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
    // The key is decoded anew on each call, so a changed setting takes effect with the next
    // command.
    auto decoded = platform::text::base64Decode(NUV_TradeEntrace::tradePageSM4Key());
    const std::string key = decoded ? std::string(decoded->begin(), decoded->end()) : std::string();
    auto cryptor = UQ_SMCryptor::shareInstance();
    platform::Value answer;
    // For any other type neither line runs, answer stays a default value and "body" is read from
    // that.
    if (type == 2) answer = encrypt ? cryptor->sm4ECBEncode(data, key) : cryptor->sm4ECBDecode(data, key);
    if (type == 3) answer = encrypt ? cryptor->sm4CBCEncode(data, key, key) : cryptor->sm4CBCDecode(data, key, key);
    return answer["body"].asString();
}

// Adding is refused when the automatic collection feature is on and the user setting has closed
// it. With the feature off, the setting has no influence.
bool addAllowed() {
    return !(NUV_SupportFunManager::shareInstance()->bSupportAutomaticCollectionEntrustStock &&
             NUV_SettingManager::shareInstance()->bStockCollectionClose);
}

// A list of {"stockCode", "marketId"} objects; each with both parts as (code, corrected market id).
std::vector<std::pair<platform::Value, std::pair<std::string, int64_t>>> stockList(const std::string& json) {
    // The original object travels with the cleaned pair because cheakUserStockInfo sends the page
    // its own objects back, while batchAddUserStock needs just the pair. Objects are copied, since
    // the parsed document ends with this function.
    std::vector<std::pair<platform::Value, std::pair<std::string, int64_t>>> stocks;
    auto parsed = parseJSON(json);
    if (!parsed || !parsed->isArray()) return stocks;
    for (size_t i = 0; i < parsed->size(); ++i) {
        const auto& item = (*parsed)[i];
        // Pages may send the code or market as a string or as a number; description() turns the
        // latter into text.
        const std::string code =
            item["stockCode"].isString() ? item["stockCode"].asString() : item["stockCode"].description();
        const std::string market =
            item["marketId"].isString() ? item["marketId"].asString() : item["marketId"].description();
        // Entries lacking a part, or whose market cannot be corrected, are skipped without failing
        // the rest, so the result can be shorter than the page's list.
        if (!item.contains("stockCode") || !item.contains("marketId") || code.empty()) continue;
        const std::string corrected = NUV_PublicMethod::markIDCorrect(market);
        if (corrected.empty()) continue;
        stocks.push_back({item, {code, intValue(corrected)}});
    }
    return stocks;
}

// Stores a trade client identifier under its user-default key and tells the screen when the push user changes.
void storeTradeClientId(NUV_BaseWebViewController& screen, const std::string& id, const char* key) {
    // An empty id leaves the stored one in place, so a page that knows one of the two ids does not
    // wipe the other.
    if (id.empty()) return;
    auto& defaults = platform::UserDefaults::standard();
    // Read before the new id is written; afterwards the comparison below would always find them
    // equal.
    const auto before = defaults.string(key);
    defaults.set(key, platform::Value(id));
    auto settings = NUV_SettingManager::shareInstance();
    // The first kind of login to deliver an id owns the push user. If kPTJYUserID arrives first
    // with "A", the screen is told "A"; a repeated "A" is silent, a later "B" is reported, and
    // kRZRQUserID values are stored without a report.
    if (settings->sFirstTradeType.empty()) {
        settings->sFirstTradeType = key;
        screen.updatePushUserWithUserID(id);
    } else if (settings->sFirstTradeType == key && before != id) {
        screen.updatePushUserWithUserID(id);
    }
}

} // namespace

// Splits what follows the marker at each colon: "addUserStock:x:600000:1" becomes the name
// addUserStock and the parameters x, 600000 and 1. Returns nullopt when the URL cannot be decoded
// or has no marker.
std::optional<NUV_BaseWebViewController::NativeCommand>
NUV_BaseWebViewController::nativeCommandFromURL(const std::string& url) {
    // Decoding comes before the split, so an encoded colon in a parameter separates too. Handlers
    // that expect addresses or JSON therefore join their parameters again.
    auto decoded = platform::text::percentDecode(url);
    if (!decoded) return std::nullopt;
    auto marker = decoded->find(kNativeCommandMarker);
    if (marker == std::string::npos) return std::nullopt;
    std::string text = decoded->substr(marker + std::string(kNativeCommandMarker).size());
    // Removes spaces inside parameters as well: "a%20b" reaches the handler as "ab".
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    NativeCommand command;
    size_t start = 0;
    bool first = true;
    // Empty parts are kept so that positions hold: "f:a::b" gives a, an empty item and b, and a
    // trailing colon adds an empty last item. A name without a colon has no parameters.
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

// Accepts two kinds of document: files of the app's trade package, and pages from a server in the
// station list. An address that cannot be parsed is refused.
bool NUV_BaseWebViewController::isTrustedDocument(const std::string& documentURL) {
    auto url = platform::URL::parse(documentURL);
    if (!url) return false;
    if (url->scheme() == "file") {
        auto root = packageFilePath("trade/views");
        auto path = platform::text::percentDecode(url->path());
        if (!root || !path) return false;
        // The folder is the parent of "trade/views", so the whole trade folder counts. The closing
        // slash keeps a sibling such as "trade2" from matching the prefix.
        const std::string folder = platform::text::deletingLastPathComponent(*root) + "/";
        // The path is compared as text after decoding, so one that climbs out through "/../" has
        // to be refused separately, in encoded form too.
        return path->rfind(folder, 0) == 0 && path->find("/../") == std::string::npos;
    }
    if (!url->isHTTP()) return false;
    // The host must be equal, then either scheme and port both match the station's address, or the
    // page uses https on the station's separate https port. Effective ports make a missing port
    // equal to the scheme's default.
    for (const auto& station : NUV_ServerManager::serverManager()->getServerArray()) {
        if (!station) continue;
        auto base = platform::URL::parse(station->sStationIp);
        // Continues with the next station, since several stations may share a host with different
        // ports.
        if (!base || base->host() != url->host()) continue;
        if (url->scheme() == base->scheme() && url->effectivePort() == base->effectivePort()) return true;
        if (url->scheme() == "https" && !station->sStationHttpsPort.empty() &&
            std::to_string(url->effectivePort()) == station->sStationHttpsPort)
            return true;
    }
    return false;
}

// The main document and each frame must pass isTrustedDocument, so one outside frame is enough to
// refuse the page. When the frame record has overflowed the answer is no, because the list can't
// vouch for all frames. A page without frames is judged by its main document alone.
bool NUV_BaseWebViewController::isTrustedPage(const platform::ui::WebView& webView,
                                              const platform::URLRequest& request) {
    if (!isTrustedDocument(request.mainDocumentURL.value_or("")) || webView.frameDocumentsOverflowed()) return false;
    const auto& frames = webView.frameDocumentURLs();
    return std::all_of(frames.begin(), frames.end(), [](const std::string& url) { return isTrustedDocument(url); });
}

// Goes through commandTable(), which NUV_BaseTradeWebViewController overrides, so its own commands
// are found here without a change to this method.
void NUV_BaseWebViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    commandTable().dispatch(*this, name, parameters);
}

// Asks the same table that dispatches, so a command's permission stands in its table row and
// nowhere else.
bool NUV_BaseWebViewController::isScreenCommand(const std::string& name) const {
    return commandTable().fromAnyPage(name);
}

const NUV_BaseWebViewController::PageCommands& NUV_BaseWebViewController::commandTable() const {
    return baseCommandTable();
}

// The handlers of the commands every web screen takes.
struct NUV_BaseWebViewController::Commands {
    using Screen = NUV_BaseWebViewController;

    // The value is in minutes; timerAction multiplies it by 60 when a timer is started.
    static void setTradeTimeout(Screen&, PageCall& c) {
        NUV_SettingManager::shareInstance()->nTradeTimeout = intValue(c[0]);
    }
    static void timerAction(Screen& s, PageCall& c) { s.timerAction(c[0], c[1]); }
    static void showRegisterView(Screen& s, PageCall&) { s.showRegisterView(); }
    // Pages log through here; nothing is written anywhere.
    static void log(Screen&, PageCall&) {}
    // The value is everything after the first parameter, because a stored text may itself contain
    // colons and was cut at them.
    static void saveLocalData(Screen&, PageCall& c) {
        NUV_TradeData::getInstance()->saveTradeValue(c.joinedFrom(1), c[0]);
    }
    // Clears the target before filling it: text that is not a JSON dictionary leaves it empty, so
    // data of an earlier login does not linger.
    static void keepDictionary(platform::ValueDictionary& target, const std::string& json) {
        auto parsed = parseJSON(json);
        target.clear();
        if (parsed && parsed->isDictionary()) target = *parsed->dictionaryPtr();
    }
    static void onLoginTrade(Screen&, PageCall& c) {
        keepDictionary(NUV_SettingManager::shareInstance()->h5UserInfoDic, c.joinedFrom(0));
    }
    static void setRiskInfo(Screen&, PageCall& c) {
        keepDictionary(NUV_SettingManager::shareInstance()->riskInfoDic, c.joinedFrom(0));
    }
    static void closeApp(Screen&, PageCall&) { platform::ProcessExit::exit(0); }
    // The code is the second parameter and the market the third; the first is not read. The market
    // is corrected before it is turned into a number, as in stockList.
    static void addUserStock(Screen& s, PageCall& c) {
        if (addAllowed()) s.addZX(c[1], intValue(NUV_PublicMethod::markIDCorrect(c[2])));
    }
    static void shareToWechat(Screen& s, PageCall& c) {
        const size_t n = c.size();
        s.shareTitle = c[0];
        s.shareURl = joined(c.args(), 1, n - 3);
        s.shareContent = c[n - 2];
        auto icon = platform::text::base64Decode(c[n - 1], true);
        // An icon that can't be decoded becomes null, and the share sheet still opens.
        s.shareIcon = icon ? platform::Image::fromData(*icon) : nullptr;
        s.showShareSheet();
    }
    // Expects an array whose first item is a dictionary holding "ptjy" and "rzrq"; anything else
    // is ignored.
    static void tradeClientId(Screen& s, PageCall& c) {
        auto parsed = parseJSON(c.joinedFrom(0));
        if (!parsed || !parsed->isArray() || parsed->empty() || !(*parsed)[size_t(0)].isDictionary()) return;
        const auto& ids = (*parsed)[size_t(0)];
        // The order matters: when both ids arrive before any login kind is recorded, "ptjy" is
        // handled first and claims the push user.
        storeTradeClientId(s, ids["ptjy"].asString(), kPTJYUserID);
        storeTradeClientId(s, ids["rzrq"].asString(), kRZRQUserID);
    }
    // The login call takes no arguments and works from the screen's fields, so they must be set
    // first.
    static void gotoLoginViewAsLoginType(Screen& s, PageCall& c) {
        s.loginType = c[0];
        s.backMethodName = c[1];
        s.gotoLoginViewAsLoginType();
    }
    static void getUserData(Screen& s, PageCall& c) { s.sengUserDataType(c[0], c[1]); }
    // The colour is applied 0.35 seconds later. The task holds the screen weakly and copies the
    // text, since screen and call may be gone by then.
    static void setActionBarBgColor(Screen& s, PageCall& c) {
        std::weak_ptr<NUV_BaseWebViewController> weak = s.sharedAs<NUV_BaseWebViewController>();
        const std::string hex = c[0];
        platform::RunLoop::main().postDelayed(0.35, [weak, hex] {
            auto self = weak.lock();
            // Looked up when the task runs, so a screen that has meanwhile left its navigation
            // controller changes nothing.
            auto navigation = self ? self->navigationController() : nullptr;
            if (!navigation) return;
            navigation->navigationBar()->setBackgroundImage(
                NUV_Category::nuv_imageWithColor(NUV_HexToUIColor::nuv_colorWithHexString(hex)),
                platform::ui::BarMetrics::Default);
        });
    }
    // A login with fixed type "ptjy": the page supplies its callback name, then the address,
    // joined again from the remaining parameters.
    static void getTradeAccountAndCheckLimit(Screen& s, PageCall& c) {
        s.backMethodName = c[0];
        s.hostUrl = c.joinedFrom(1);
        s.loginType = "ptjy";
        s.huoDongKey = "NUV_STOCK_QUIZ";
        s.gotoLoginViewAsLoginType();
    }
    static bool limitedByVersion() { return NUV_SupportFunManager::shareInstance()->bSupportLimitLoginWithVersion; }
    static void updateH5(Screen&, PageCall&) {
        if (limitedByVersion()) platform::ProcessExit::exit(0);
    }
    static void updateApp(Screen&, PageCall&) {
        if (!limitedByVersion()) return;
        NUV_PublicMethod::openUrlPath(platform::Bundle::main()->infoDictionary()[kAppStoreAddressKey].asString());
        // The exit waits half a second because leaving at once would end the process right after
        // the store address was handed over.
        platform::RunLoop::main().postDelayed(0.5, [] { platform::ProcessExit::exit(0); });
    }
    // The one-tap subscription pages' commands act only where the feature is on.
    static bool oneTapPages() { return NUV_SupportFunManager::shareInstance()->bSupportYJDX; }
    // addAllowed() is asked for each stock, and addZX skips those already on the watch-list, so a
    // page may send the same list repeatedly.
    static void batchAddUserStock(Screen& s, PageCall& c) {
        if (!oneTapPages()) return;
        for (const auto& [item, stock] : stockList(c.joinedFrom(0)))
            if (addAllowed()) s.addZX(stock.first, stock.second);
    }
    // Answers with those of the page's objects that are on the watch-list. If none is,
    // setUserStockList still gets an empty array, so the page is not left waiting.
    static void cheakUserStockInfo(Screen& s, PageCall& c) {
        if (!oneTapPages()) return;
        platform::Value kept{platform::ValueArray{}};
        for (const auto& [item, stock] : stockList(c.joinedFrom(0)))
            if (NUV_ZiXuanDataStroe::isZiXuan(stock.first, stock.second)) kept.push(item);
        if (s.baseWebView_)
            s.baseWebView_->stringByEvaluatingJavaScriptFromString("setUserStockList(" + prettyJSON(kept) + ")");
    }
    // Takes the first and the last parameter; any between them are ignored.
    static void setTitleType(Screen& s, PageCall& c) {
        if (oneTapPages()) s.setTitleType(intValue(c[0]), intValue(c[c.size() - 1]));
    }
    static void setIsShowShareBtn(Screen&, PageCall& c) {
        if (oneTapPages()) titleBarShared().showShareRow = c.size() >= 1;
    }
    static void passRXTUrlStringFromYJDX(Screen& s, PageCall&) { s.passRXTUrlStringFromYJDX(); }
    static void setNativeTitle(Screen& s, PageCall& c) { s.titleLabView()->setText(c[0]); }
    // Parameters are the mode (0 encrypts, 1 decrypts), the cipher type, a text of the page's own,
    // and the data. Mode and own text go back unchanged, so the page can match the answer to its
    // request.
    static void getSM4Encrypt(Screen& s, PageCall& c) {
        const int64_t mode = intValue(c[0]);
        std::optional<std::string> body;
        // The data is joined from the fourth parameter on, as plain text may contain colons. Any
        // other mode leaves body unset, and the page receives the text "(null)".
        if (mode == 0 || mode == 1) body = sm4(mode == 0, intValue(c[1]), c.joinedFrom(3));
        if (s.baseWebView_)
            s.baseWebView_->stringByEvaluatingJavaScriptFromString(
                "getSM4DecryptData(" + platform::scriptLiteral(c[0]) + "," +
                platform::scriptLiteral(body.value_or("(null)")) + "," + platform::scriptLiteral(c[2]) + ")");
    }
    // Any page may ask to close its window; a screen without a window of its own to close does nothing.
    static void closeCurrentWindow(Screen&, PageCall&) {}
};

// Built once at the first call and shared by the screens, which is why handlers are static and get
// their screen as an argument. Each arity must cover the highest index its handler reads:
// addUserStock reads c[2] and so asks for three. Rows marked anyPage merely change the bar's look
// or do nothing, so keep commands that touch accounts or stored data unmarked.
const NUV_BaseWebViewController::PageCommands& NUV_BaseWebViewController::baseCommandTable() {
    using C = Commands;
    using A = PageArity;
    constexpr auto anyPage = PageSender::any;
    static const PageCommands table({
        {"setTradeTimeout", A::exactly(1), C::setTradeTimeout},
        {"timerAction", A::atLeast(2), C::timerAction},
        {"ShowRegisterView", A::any(), C::showRegisterView},
        {"log", A::any(), C::log, anyPage},
        {"SaveOrUpdateLocalData", A::atLeast(2), C::saveLocalData},
        {"onLoginTrade", A::atLeast(1), C::onLoginTrade},
        {"setRiskInfo", A::atLeast(1), C::setRiskInfo},
        {"closeApp", A::any(), C::closeApp},
        {"addUserStock", A::atLeast(3), C::addUserStock},
        {"shareToWechat", A::atLeast(4), C::shareToWechat},
        {"tradeClientId", A::atLeast(1), C::tradeClientId},
        {"gotoLoginViewAsLoginType", A::exactly(2), C::gotoLoginViewAsLoginType},
        {"getUserData", A::exactly(2), C::getUserData},
        {"setActionBarBgColor", A::exactly(1), C::setActionBarBgColor, anyPage},
        {"getTradeAccountAndCheckLimit", A::atLeast(2), C::getTradeAccountAndCheckLimit},
        {"UpdateH5", A::any(), C::updateH5},
        {"UpdateApp", A::any(), C::updateApp},
        {"batchAddUserStock", A::atLeast(1), C::batchAddUserStock},
        {"cheakUserStockInfo", A::atLeast(1), C::cheakUserStockInfo},
        {"setTitleType", A::atLeast(2), C::setTitleType},
        {"setIsShowShareBtn", A::any(), C::setIsShowShareBtn},
        {"passRXTUrlStringFromYJDX", A::any(), C::passRXTUrlStringFromYJDX},
        {"setNativeTitle", A::atLeast(1), C::setNativeTitle, anyPage},
        {"getSM4Encrypt", A::atLeast(3), C::getSM4Encrypt},
        {"closeCurrentWindow", A::any(), C::closeCurrentWindow, anyPage},
    });
    return table;
}

// The early return avoids a duplicate entry and a needless synchronisation. The local list is
// changed first, then the addition is passed on, with true standing for adding.
void NUV_BaseWebViewController::addZX(const std::string& stockCode, int64_t marketID) {
    if (NUV_ZiXuanDataStroe::isZiXuan(stockCode, marketID)) return;
    NUV_ZiXuanDataStroe::addZiXuan(stockCode, marketID);
    ziXuanSynchronousWithOpeType(true, stockCode, marketID);
}

// Answers getUserData by calling the page's function with an object keyed by that function's name.
// For CURRENT_TRADE_ACCOUNT and the name onAcc, account 123 gives
// onAcc({"onAcc":[{"CURRENT_TRADE_ACCOUNT":"123"}]}).
void NUV_BaseWebViewController::sengUserDataType(const std::string& dataType, const std::string& backName) {
    // The name is written into the script unquoted, so anything but a plain callback name must
    // stop here.
    if (!NUV_WebInterface::isCallbackName(backName)) return;
    auto settings = NUV_SettingManager::shareInstance();
    auto entrance = NUV_TradeEntrace::getInstance();
    auto trade = NUV_TradeData::getInstance();
    platform::Value entries{platform::ValueDictionary{}};
    // Leaves out missing and empty values, so the page sees an absent key instead of an empty
    // text.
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
    // Sent even when nothing was found or the type is unknown; the page then gets one empty object
    // in the array.
    platform::Value answer;
    answer.set(backName, platform::Value(platform::ValueArray{entries}));
    executeJSCodeInWebview(backName + "(" + prettyJSON(answer) + ")");
}

// Does nothing at this level, so storeTradeClientId can report to a screen that has no interest in
// push users.
void NUV_BaseWebViewController::updatePushUserWithUserID(const std::string&) {}

// "start" uses the time-out in force at that moment: 5 minutes become 300 seconds. Pages should
// therefore send setTradeTimeout beforehand. Other action words are ignored.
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
    RegisterScreenSetup::push(navigationController(), sharedAs<NUV_BaseWebViewController>());
}

void NUV_BaseWebViewController::passRXTUrlStringFromYJDX() {
    // Kept in a member so that the handler outlives this call; calling again replaces it. The
    // screen and function key must be set before the menu is opened.
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
    functionHandleTrade_->viewController = sharedAs<platform::ui::ViewController>();
    functionHandleTrade_->sFunctionKey = "NUV_SM_RXT_YJDX";
    functionHandleTrade_->openTradeShortMenu();
}
