/*
 * Drives the trade entry's two hidden web views against a local station and reads back, by
 * JavaScript, what the pages were told and which logins they report. The sample pages keep
 * received calls in nuvTrade.calls and values in nuvTrade.settings, so a test loads a page, waits
 * for that load to end and then inspects them. Logins are made on separate web views and reach the
 * hidden pages later, through page storage. The other tests cover stored trade values and the
 * device identifier; there LaunchScope::begin() acts as a new launch, after which singletons are
 * fetched again.
 */
#include "web/NUV_TradeEntrace.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ServerManager.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/TradeService.h"
#include "support/StationFixture.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_KeyChainDicTradeWLDZ.h"
#include "web/NUV_TradeData.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A trade entry that has a logged-in account, as a test puts one in place.
class LoggedInTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(LoggedInTradeEntrace, NUV_TradeEntrace)

public:
    // Fixed at true, so the answer needs no loaded page.
    bool tradeLoginStatus() override { return true; }
    // Counts the calls instead of ending a login, so a test can see that a call through the base
    // type arrived here.
    void clearLoginInfo() override { ++clears; }
    int clears = 0;

protected:
    LoggedInTradeEntrace() = default;
};

} // namespace

TEST(TradeEntrace, ATestPutsItsOwnEntryInTheLaunchScope) {
    auto loggedIn = LoggedInTradeEntrace::create();
    // The object is registered under the base type, because getInstance() looks it up by that type
    // and not by the derived one.
    LaunchScope::set<NUV_TradeEntrace>(loggedIn);
    EXPECT_TRUE(NUV_TradeEntrace::getInstance()->tradeLoginStatus());
    NUV_TradeEntrace::getInstance()->clearLoginInfo();
    EXPECT_EQ(loggedIn->clears, 1);

    // A new scope drops the object put in above, so getInstance() gives an ordinary entry again,
    // which has no page and reports no login.
    LaunchScope::begin();
    EXPECT_FALSE(NUV_TradeEntrace::getInstance()->tradeLoginStatus());
}

namespace {

// The trade entry against the stations on 127.0.0.1, with the sample header pages of the app's own package.
class TradeEntry : public testsupport::StationFixture {
protected:
    // The list has one element, so one station runs; at(0) reaches it when a test sets a fault.
    void SetUp() override { startStations({testsupport::serving({201, 202, 203, 204, 208})}); }

    // Loads a hidden page and waits until the entry has handed it its set-up.
    static void loadAndWait(const std::shared_ptr<ui::WebView>& view, const std::function<void()>& load) {
        // The count is taken before load() because the same view may be loaded more than once: a
        // second load has to raise it from 1 to 2, and a fixed target of 1 would be met at once.
        const auto ended = view->endedLoadCount();
        load();
        // ASSERT_TRUE leaves just this helper, so after a time-out the failure is recorded and the
        // calling test carries on with its next line.
        ASSERT_TRUE(
            RunLoop::main().runUntil([&] { return view->endedLoadCount() > ended; }, testsupport::kRealTimeWait));
    }
    // The calls the ordinary header page received since it loaded, as "name(arguments as JSON)".
    static std::vector<std::string> calls(const std::shared_ptr<ui::WebView>& view) {
        // The script returns one string, so the array crosses as JSON. An answer that cannot be
        // parsed yields an empty list, which then fails the caller's comparison.
        auto list = json::parse(view->stringByEvaluatingJavaScriptFromString("JSON.stringify(nuvTrade.calls)"));
        std::vector<std::string> texts;
        if (!list.ok()) return texts;
        for (size_t i = 0; i < list.value().size(); ++i) texts.push_back(list.value()[i].asString());
        return texts;
    }
    static std::vector<std::string> names(const std::vector<std::string>& calls) {
        std::vector<std::string> names;
        // Keeps the text before the first bracket, so "setAds([])" becomes "setAds". Without a
        // bracket find gives npos and the whole text stays.
        for (const auto& call : calls) names.push_back(call.substr(0, call.find('(')));
        return names;
    }
    static std::string setting(const std::shared_ptr<ui::WebView>& view, const std::string& name) {
        // The name is one quoted key, not a path: "local.note" reads settings["local.note"], dot
        // included.
        return view->stringByEvaluatingJavaScriptFromString("nuvTrade.settings[" + scriptLiteral(name) + "]");
    }
    // Logs in on a login page of the package at the station's trade service, whose address the hidden page
    // received; the page lives as long as the caller keeps it.
    [[nodiscard]] static std::shared_ptr<ui::WebView> logIn(const std::string& page,
                                                            const station::TradeAccount& account) {
        // A fresh view, separate from the hidden ones, so a login made here has to travel to the
        // hidden page before the entry can report it.
        auto view = ui::WebView::create();
        view->initWithFrame({0, 0, 320, 480});
        view->setTLSPolicy(UQ_HttpsCAManager::shareInstance()->uq_cerTrust());
        view->loadRequest(URLRequest("file://" + *NUV_BaseWebViewController::packageFilePath(page)));
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(ui::drive::waitForLoadEnd(*view));
        // Returns right after the click, without waiting for the station's answer; the caller has
        // to run the loop until the status changes.
        view->stringByEvaluatingJavaScriptFromString(
            "document.getElementById('account').value = " + scriptLiteral(account.account) +
            "; document.getElementById('password').value = " + scriptLiteral(account.password) +
            "; document.getElementById('login').click()");
        return view;
    }
};

} // namespace

TEST_F(TradeEntry, AFinishedOrdinaryPageTakesItsSetUpInOrderAndAMarginPageOnlyClearsTheLogins) {
    // Quotes, a backslash and a line break would each end or change a script string if they were
    // not escaped on the way to the page.
    const std::string tricky = "say \"hi\" \\ then\nnext line";
    // The value comes first and the key second. Both values are saved before the load, as the page
    // receives them when its load ends.
    NUV_TradeData::getInstance()->saveTradeValue(tricky, "note");
    NUV_TradeData::getInstance()->saveTradeValue(R"(["1001","1002"])", "ptjyLszhList");
    auto entry = NUV_TradeEntrace::getInstance();
    auto ordinary = entry->invisibleWebView();
    loadAndWait(ordinary, [&] { entry->loadTradeEntr(); });

    auto received = calls(ordinary);
    // Names and order are compared here, arguments further down. The two saved values account for
    // the two setLocalData calls.
    EXPECT_EQ(names(received),
              (std::vector<std::string>{"ClearLoginInfo", "setLocalData", "setLocalData", "setApiUrl", "setEncryption",
                                        "setApiUrlPalmHall", "setHQUrl", "setMarkInfo", "setSkin", "setAppTheme",
                                        "initSaleInfo", "setAds"}));
    EXPECT_EQ(setting(ordinary, "local.note"), tricky);
    EXPECT_EQ(setting(ordinary, "local.ptjyLszhList"), R"(["1001","1002"])");
    auto stations = NUV_ServerManager::serverManager();
    // Both sides are parsed before they are compared, so a difference in spacing does not matter.
    EXPECT_EQ(
        json::parse(ordinary->stringByEvaluatingJavaScriptFromString("JSON.stringify(nuvTrade.settings.api)")).value(),
        json::parse(stations->getSiteJsonStringWithMainFun(8888)).value());
    EXPECT_EQ(setting(ordinary, "key"), "T3Bx8kLmW2q9ZrVcN5sYdQ==");
    EXPECT_EQ(setting(ordinary, "iv"), "T3Bx8kLmW2q9ZrVcN5sYdQ==");
    // Seven fields; without a registered number the text begins with its comma.
    const std::string mark = setting(ordinary, "mark");
    EXPECT_EQ(std::count(mark.begin(), mark.end(), ','), 6) << mark;
    // rfind with position 0 can match at the start only, which makes this a test for a prefix.
    EXPECT_EQ(mark.rfind(",000000,", 0), 0u) << mark;
    EXPECT_NE(mark.find("+1.2.9,000000,"), std::string::npos) << mark;
    auto skinFile = files::readFile(Bundle::main()->bundlePath() + "/TradeSkin_0.json");
    ASSERT_TRUE(skinFile.ok());
    EXPECT_EQ(setting(ordinary, "skin"), std::string(skinFile.value().begin(), skinFile.value().end()));
    EXPECT_EQ(received[9], R"(setAppTheme("day"))");
    EXPECT_EQ(received[10], "initSaleInfo()");
    EXPECT_EQ(received[11], "setAds([])");

    // At night the ordinary page's next load starts over with the night skin.
    NUV_Skin::setSkinType(1);
    // Loading again replaces the page, so its call list starts from nothing: 12 entries are
    // expected below, not 24.
    loadAndWait(ordinary, [&] { entry->loadTradeEntr(); });
    received = calls(ordinary);
    ASSERT_EQ(received.size(), 12u);
    EXPECT_EQ(received[0], "ClearLoginInfo()");
    // Index 8 is setSkin in the order checked above. By day it carried the text of the skin file,
    // at night it carries "-1".
    EXPECT_EQ(received[8], R"(setSkin("-1"))");
    EXPECT_EQ(received[9], R"(setAppTheme("night"))");

    // A finished margin page ends both logins and sends nothing more.
    auto margin = entry->rzrqinvisibleWebView();
    loadAndWait(margin, [&] { entry->loadRZRQTradeEntr(); });
    // Reads the ordinary page, not the margin one: its 12 calls stay, and the clearing adds a
    // thirteenth at index 12.
    received = calls(ordinary);
    ASSERT_EQ(received.size(), 13u);
    EXPECT_EQ(received[12], "ClearLoginInfo()");
    EXPECT_EQ(calls(margin), std::vector<std::string>{"ClearLoginInfo()"});
}

TEST_F(TradeEntry, StatusesFollowTheLoginsOfTheTradePagesAndEndWithThem) {
    auto entry = NUV_TradeEntrace::getInstance();
    EXPECT_FALSE(entry->tradeLoginStatus()); // no page yet
    // Both hidden pages must be loaded before any login, because the entry reads its statuses from
    // them and the login pages need the station address they received.
    loadAndWait(entry->invisibleWebView(), [&] { entry->loadTradeEntr(); });
    loadAndWait(entry->rzrqinvisibleWebView(), [&] { entry->loadRZRQTradeEntr(); });
    EXPECT_FALSE(entry->tradeLoginStatus());
    EXPECT_FALSE(entry->rzrqLoginStatus());

    // A login made on another web view's trade page is what the hidden page reports, once the page storage has
    // passed it on.
    auto ordinaryLogin = logIn("trade/views/ptjy/login/login.html", station::kOrdinaryTradeAccount);
    // The result of the wait is not used. After a time-out the EXPECT below fails and names the
    // status.
    RunLoop::main().runUntil([&] { return entry->tradeLoginStatus(); }, testsupport::kRealTimeWait);
    EXPECT_TRUE(entry->tradeLoginStatus());
    EXPECT_EQ(entry->tradeLoginZJZH(), "880001");
    EXPECT_FALSE(entry->rzrqLoginStatus());
    auto marginLogin = logIn("trade/views/rzrq/login/login.html", station::kMarginTradeAccount);
    RunLoop::main().runUntil([&] { return entry->rzrqLoginStatus(); }, testsupport::kRealTimeWait);
    EXPECT_TRUE(entry->rzrqLoginStatus());
    EXPECT_EQ(entry->rzrqLoginAccount(), "990002");

    // Ends the ordinary login and leaves the margin one; clearLoginInfo() below then ends that as
    // well. Neither check waits, so the statuses must change at once.
    entry->exitTrade();
    EXPECT_FALSE(entry->tradeLoginStatus());
    EXPECT_TRUE(entry->rzrqLoginStatus());
    entry->clearLoginInfo();
    EXPECT_FALSE(entry->rzrqLoginStatus());

    // The identity and the terminal text travel as one literal each; no identity sends empty text.
    entry->updateRegistTelNumber();
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    entry->updateRegistTelNumber();
    entry->updateTradeLH();
    auto received = calls(entry->invisibleWebView());
    // Guards the indexes below: with fewer than three entries the unsigned size() - 3 would wrap
    // round to a huge number.
    ASSERT_GE(received.size(), 3u);
    // Counted from the end, since the calls of the set-up and of the clearing stand before these
    // three.
    EXPECT_EQ(received[received.size() - 3], R"(setIsRegister(""))");
    EXPECT_EQ(received[received.size() - 2], R"(setIsRegister("13800000000"))");
    EXPECT_EQ(received.back(), "setMarkInfo(" + scriptLiteral(NUV_SettingManager::shareInstance()->sWLDZ()) + ")");
    // The number now fills the first field, which is empty when no identity is set.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sWLDZ().rfind("13800000000,000000,", 0), 0u);
}

TEST_F(TradeEntry, ARefusedOrFailedLoginLeavesTheAppLoggedOutAndThePageShowsItsOwnError) {
    auto entry = NUV_TradeEntrace::getInstance();
    loadAndWait(entry->invisibleWebView(), [&] { entry->loadTradeEntr(); });
    struct Case {
        const char* what;
        // Empty means that the station answers normally, so the wrong password alone makes that
        // case fail.
        std::optional<station::Fault> fault;
        const char* password;
        const char* shown;
        // The default "" accepts nothing extra, as the comparison runs once the shown text is no
        // longer empty.
        const char* orShown = "";
    };
    // A failure answer carries no CORS headers: whether the page may read its status depends on the engine's cache
    // of the preflight, so it shows either the status or a failed connection.
    const Case cases[] = {
        {"wrong password", std::nullopt, "000000", "资金账号或密码错误"},
        {"HTTP 500", station::Fault::statusCode(500), station::kOrdinaryTradeAccount.password,
         "交易服务暂不可用（500）", "网络连接失败"},
        {"dropped", station::Fault::dropConnection(), station::kOrdinaryTradeAccount.password, "网络连接失败"},
        {"too late", station::Fault::delay(3), station::kOrdinaryTradeAccount.password, "交易服务响应超时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) at(0).setFault("/api/trade/login", *c.fault);
        // Each case needs a new page, whose error text starts empty; on a reused page the wait
        // below could end on the previous case's message.
        auto view = ui::WebView::create();
        view->initWithFrame({0, 0, 320, 480});
        view->setTLSPolicy(UQ_HttpsCAManager::shareInstance()->uq_cerTrust());
        view->loadRequest(
            URLRequest("file://" + *NUV_BaseWebViewController::packageFilePath("trade/views/ptjy/login/login.html")));
        ASSERT_TRUE(ui::drive::waitForLoadEnd(*view));
        // The page's own time-out is short only where the test waits it out: a busy machine can take seconds.
        const bool late = c.fault && c.fault->kind == station::Fault::Kind::Delay;
        // The time-out is set in the same script and ahead of the click, so it already holds when
        // the login request starts.
        view->stringByEvaluatingJavaScriptFromString("nuvTrade.timeoutMs = " + std::string(late ? "1000" : "30000") +
                                                     "; document.getElementById('account').value = '880001';"
                                                     "document.getElementById('password').value = " +
                                                     scriptLiteral(c.password) +
                                                     "; document.getElementById('login').click()");
        const auto shown = [&] {
            return view->stringByEvaluatingJavaScriptFromString("document.getElementById('error').textContent");
        };
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !shown().empty(); }, testsupport::kRealTimeWait));
        EXPECT_TRUE(shown() == c.shown || shown() == c.orShown) << shown();
        EXPECT_FALSE(entry->tradeLoginStatus());
        // Removes this case's fault, so that the next one meets a station with its own fault or
        // none.
        at(0).clearFaults();
    }
}

TEST_F(TradeEntry, AMissingPackagePageLeavesEveryStatusNo) {
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true; // no copy in Documents
    auto entry = NUV_TradeEntrace::getInstance();
    // The wait still succeeds without a page, because a failed load also counts as an ended one.
    loadAndWait(entry->invisibleWebView(), [&] { entry->loadTradeEntr(); });
    EXPECT_FALSE(entry->tradeLoginStatus());
    EXPECT_FALSE(entry->rzrqLoginStatus());
    // The account has no value at all here, which differs from an empty text.
    EXPECT_FALSE(entry->tradeLoginZJZH());
}

TEST(TradeData, SavesRemovesAndStartsEmptyFromACorruptFile) {
    const std::string path = NUV_PublicMethod::getDocumentPathWithFileName("trData.plist");
    auto data = NUV_TradeData::getInstance();
    data->saveTradeValue("1001", "a");
    // An empty key is not stored.
    data->saveTradeValue("x", "");
    data->saveTradeValue("2002", "b");
    // An empty value removes its key: "b" held "2002" and is gone after this, so "a" alone
    // remains.
    data->saveTradeValue("", "b");
    EXPECT_EQ(data->allTradeData(), (std::map<std::string, std::string>{{"a", "1001"}}));
    EXPECT_FALSE(data->tradeValueForKey(""));

    LaunchScope::begin(); // the file is read again (the first open's migration keeps other keys)
    EXPECT_EQ(NUV_TradeData::getInstance()->tradeValueForKey("a"), "1001");

    // The text breaks off inside the dictionary, so it cannot be read as a property list.
    ASSERT_TRUE(files::writeAtomically(path, "<plist><dict><key>a</key>").ok());
    LaunchScope::begin();
    EXPECT_TRUE(NUV_TradeData::getInstance()->allTradeData().empty());
    // Saving must work after the unreadable file: the next launch finds this one entry, so a
    // readable file has replaced the broken text.
    NUV_TradeData::getInstance()->saveTradeValue("3003", "a");
    LaunchScope::begin();
    EXPECT_EQ(NUV_TradeData::getInstance()->allTradeData(), (std::map<std::string, std::string>{{"a", "3003"}}));
}

TEST(TradeData, TheFirstOpenMovesTheOlderAccountListsIn) {
    auto& defaults = UserDefaults::standard();
    // Entries are name=account pairs divided by commas. The accounts alone move on, in order, as a
    // JSON array: "x=1001,y=1002" becomes ["1001","1002"].
    defaults.set("TradeZHList", Value("x=1001,y=1002"));
    defaults.set("SMTKHBS", Value("2001"));
    defaults.synchronize();
    // The old lists have to be in place by now, since they are moved when the data is first opened
    // in a launch.
    LaunchScope::begin();
    NUV_SettingManager::shareInstance();
    EXPECT_EQ(NUV_TradeData::getInstance()->tradeValueForKey("ptjyLszhList"), R"(["1001","1002"])");
    // The margin account is kept as plain text, not as an array.
    EXPECT_EQ(NUV_TradeData::getInstance()->tradeValueForKey("rzrqJZZH"), "2001");
}

TEST(TradeDeviceIdentifier, IsMadeOnceInTheKeychainDictionaryAndKeptAcrossLaunches) {
    NUV_SettingManager::shareInstance(); // names the dictionary
    const std::string made = NUV_KeyChainDicTradeWLDZ::nuv_tradeUDID();
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(NUV_KeyChainDicTradeWLDZ::nuv_tradeUDID(), made);
    LaunchScope::begin();
    // The dictionary has to be named again in the new launch before the identifier is read.
    NUV_SettingManager::shareInstance();
    EXPECT_EQ(NUV_KeyChainDicTradeWLDZ::nuv_tradeUDID(), made);
    auto dic = NUV_KeyChainDicTradeWLDZ::nuv_keyChainDic();
    // Stops before a null dictionary is dereferenced. keys().front() also needs at least one key,
    // which making the identifier has provided.
    ASSERT_TRUE(dic);
    EXPECT_EQ(NUV_KeyChainDicTradeWLDZ::nuv_getValueFromKeyChainDicWithKey(dic->keys().front()).has_value(), true);
}
