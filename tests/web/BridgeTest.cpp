#include "web/NUV_WebViewController.h"

#include "net/NUV_Cookie.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/AlertInput.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/H5PagesService.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_TradeData.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// A generic web screen showing the station's bridge page, which records every answer the app evaluates in it.
class Bridge : public testsupport::ScreenFixture {
public:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        // Takes the exit code instead of letting the process end, so a test can go on after
        // closeApp and compare the code.
        ProcessExit::setHandler([this](int code) { exits.push_back(code); });
        screen = NUV_WebViewController::create();
        screen->urlPath = pageURL();
        show(screen);
        // The answers array belongs to the page's script, so a test must not evaluate anything
        // before the first load has ended. The load is real network traffic, hence the wait in
        // real time and not on the fixture's clock.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() > 0; },
                                             testsupport::kRealTimeWait));
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is taken out before the fixture is
        // torn down.
        ProcessExit::setHandler(nullptr);
        ScreenFixture::TearDown();
    }
    std::string pageURL() { return at(0).baseURL() + "h5/bridge.html"; }
    std::string eval(const std::string& script) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    std::vector<std::string> answers() {
        // The array crosses from the page as one JSON text, because evaluating a script gives back
        // only a string. A result that does not parse yields an empty list, the same as a page
        // that got no answer.
        auto list = json::parse(eval("JSON.stringify(answers)"));
        std::vector<std::string> texts;
        if (list.ok())
            for (size_t i = 0; i < list.value().size(); ++i) texts.push_back(list.value()[i].asString());
        return texts;
    }
    // The navigation a page makes to the command, from the document at `documentURL`; true when it was allowed.
    bool navigate(const std::string& command, const std::string& documentURL) {
        // Asks the screen's navigation decision without the engine, so the verdict and the
        // command's effects can be checked right after the call. The document address is set by
        // hand, which lets a test speak for a page that is not the one on display.
        URLRequest request(command);
        request.mainDocumentURL = documentURL;
        return screen->webViewShouldStartLoadWithRequest(*screen->webView(), request, ui::WebViewNavigationType::Other);
    }
    bool send(const std::string& command) { return navigate("NUV_Native://" + command, pageURL()); }
    // The one JSON argument of an answer "name(json)".
    static Value argumentOf(const std::string& answer) {
        // The length leaves out the name, the opening and the closing bracket. For "f({})" the
        // size is 5 and open is 1, so substr(2, 2) gives "{}". Text that does not parse gives a
        // null Value, which then fails the comparison in the test.
        auto open = answer.find('(');
        auto parsed = json::parse(answer.substr(open + 1, answer.size() - open - 2));
        return parsed.ok() ? parsed.value() : Value();
    }

    std::shared_ptr<NUV_WebViewController> screen;
    std::vector<int> exits;
};

// One row of the command table: before runs after the common reset and ahead of the command, check
// runs after it.
struct Case {
    const char* command;
    std::function<void()> before; // switches and stored values for the case
    std::function<void(Bridge&)> check;
};

} // namespace

// Runs the rows one after another in a single page. Switches, timeout, exit codes and answers are
// reset for each row, but the watch list and the trade data are not, so the order of the rows
// matters.
TEST_F(Bridge, BaseCommandsWithTooFewEnoughAndExtraParametersAndTheirSwitches) {
    auto settings = NUV_SettingManager::shareInstance();
    auto features = NUV_SupportFunManager::shareInstance();
    auto trade = NUV_TradeData::getInstance();
    auto nothing = [] {};
    // The batch command needs this switch: the same stock stays off the list in the row without it
    // and gets on the list in the row with it.
    auto yjdx = [features] { features->bSupportYJDX = true; };
    // Rows that expect a stock to be absent stand before the row that adds it: 600000 is checked
    // as missing, then added with market 0. The timeout starts each row at 0, so a 5 can come only
    // from the command, and 0 is what an ignored command leaves. In the lookups the page's market
    // 0 becomes 1 and its market 1 becomes 2.
    const Case cases[] = {
        {"setTradeTimeout:5", nothing, [&](Bridge&) { EXPECT_EQ(settings->nTradeTimeout, 5); }},
        {"setTradeTimeout:7:0", nothing, [&](Bridge&) { EXPECT_EQ(settings->nTradeTimeout, 0); }},
        {"setTradeTimeout", nothing, [&](Bridge&) { EXPECT_EQ(settings->nTradeTimeout, 0); }},
        {"SetTradeTimeout:7", nothing, [&](Bridge&) { EXPECT_EQ(settings->nTradeTimeout, 0); }},
        {"timerAction:ptjy:pause", nothing, [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
        {"log:a:b", nothing, [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
        {"SaveOrUpdateLocalData:k", nothing, [&](Bridge&) { EXPECT_FALSE(trade->tradeValueForKey("k")); }},
        {"SaveOrUpdateLocalData:k:a:b", nothing, [&](Bridge&) { EXPECT_EQ(trade->tradeValueForKey("k"), "a:b"); }},
        {"onLoginTrade:{\"fundid\":\"1001\",\"url\":\"https://x\"}", nothing,
         [&](Bridge&) {
             EXPECT_EQ(Value(settings->h5UserInfoDic),
                       Value(ValueDictionary{{"fundid", Value("1001")}, {"url", Value("https://x")}}));
         }},
        {"onLoginTrade:notjson",
         [&] {
             // An old entry is planted first, so the check can tell that unreadable JSON empties
             // the dictionary and does not leave the former login in place.
             settings->h5UserInfoDic = {{"old", Value("1")}};
         },
         [&](Bridge&) { EXPECT_TRUE(settings->h5UserInfoDic.empty()); }},
        {"setRiskInfo:{\"level\":\"C3\"}", nothing,
         [&](Bridge&) {
             EXPECT_EQ(Value(settings->riskInfoDic), Value(ValueDictionary{{"level", Value("C3")}}));
         }},
        {"addUserStock:x:600000", nothing, [](Bridge&) { EXPECT_FALSE(NUV_ZiXuanDataStroe::isZiXuan("600000", 1)); }},
        {"addUserStock:x:600000:0", nothing, [](Bridge&) { EXPECT_TRUE(NUV_ZiXuanDataStroe::isZiXuan("600000", 1)); }},
        {"addUserStock:x:000001:1:extra",
         [&] {
             // Collection is supported but closed by the user's setting, and with that pair on,
             // the stock stays off the list even though the command has enough parameters.
             features->bSupportAutomaticCollectionEntrustStock = true;
             settings->bStockCollectionClose = true;
         },
         [](Bridge&) { EXPECT_FALSE(NUV_ZiXuanDataStroe::isZiXuan("000001", 2)); }},
        {"batchAddUserStock:[{\"stockCode\":\"000001\",\"marketId\":\"1\"}]", nothing,
         [](Bridge&) { EXPECT_FALSE(NUV_ZiXuanDataStroe::isZiXuan("000001", 2)); }},
        {"batchAddUserStock:[{\"stockCode\":\"000001\",\"marketId\":\"1\"},{\"stockCode\":\"\",\"marketId\":\"0\"}]",
         yjdx, [](Bridge&) { EXPECT_TRUE(NUV_ZiXuanDataStroe::isZiXuan("000001", 2)); }},
        {"tradeClientId:[{\"ptjy\":\"p1\",\"rzrq\":\"\"}]", nothing,
         [&](Bridge&) {
             // The filled account is stored under its key and the blank one leaves its key without
             // a value. The first trade type then names the key that was filled, not the account.
             EXPECT_EQ(UserDefaults::standard().string("kPTJYUserID"), "p1");
             EXPECT_FALSE(UserDefaults::standard().string("kRZRQUserID"));
             EXPECT_EQ(settings->sFirstTradeType, "kPTJYUserID");
         }},
        {"closeApp", nothing, [](Bridge& b) { EXPECT_EQ(b.exits, std::vector<int>{0}); }},
        {"UpdateH5", nothing, [](Bridge& b) { EXPECT_TRUE(b.exits.empty()); }},
        {"UpdateH5", [&] { features->bSupportLimitLoginWithVersion = true; },
         [](Bridge& b) { EXPECT_EQ(b.exits, std::vector<int>{0}); }},
        {"setNativeTitle:My%20Title", nothing,
         [](Bridge& b) { EXPECT_EQ(b.screen->titleLabView()->text(), "MyTitle"); }},
        {"shareToWechat:标题:https://127.0.0.1:8443/a.html?b=1:描述:aGk=", nothing,
         [](Bridge& b) {
             // The address contains two colons, after https and before 8443, so it has to be put
             // together again from the pieces between the title and the last two fields.
             EXPECT_EQ(b.screen->shareTitle, "标题");
             EXPECT_EQ(b.screen->shareURl, "https://127.0.0.1:8443/a.html?b=1");
             EXPECT_EQ(b.screen->shareContent, "描述");
             // The share sheet is up; cancelled, it goes.
             EXPECT_TRUE(ui::drive::tapAlertButton("取消"));
         }},
        {"getUserData:PHONE_NUM", nothing, [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
        {"getUserData:PHONE_NUM:onUserData:x", nothing, [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
        {"getUserData:PHONE_NUM:onUserData(1)", nothing, [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
        {"cheakUserStockInfo:[{\"stockCode\":\"600000\",\"marketId\":\"0\"}]", nothing,
         [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
        {"NUV_Native://", nothing, [](Bridge& b) { EXPECT_TRUE(b.answers().empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Zero is the mark of an untouched timeout for the rows above, so it is written before
        // every row and not only once.
        settings->nTradeTimeout = 0;
        features->bSupportYJDX = features->bSupportLimitLoginWithVersion = false;
        features->bSupportAutomaticCollectionEntrustStock = settings->bStockCollectionClose = false;
        exits.clear();
        eval("answers = []");
        // Has to follow the resets, which would otherwise switch the row's own settings off again.
        c.before();
        // False is expected for unknown and malformed commands too: the page stays where it is
        // whether or not the command did anything, so this result says nothing about success.
        EXPECT_FALSE(send(c.command)) << "a command never navigates";
        c.check(*this);
    }
}

// The callback gets one argument, an object whose only key is the callback's own name and whose
// value is an array with a single object of entries. A type with nothing to report still answers,
// with that inner object empty.
TEST_F(Bridge, UserDataAnswersTheCallbackWithOneObjectOfTheTypesEntries) {
    auto settings = NUV_SettingManager::shareInstance();
    // Two accounts are stored so that the answer shows which one counts as recent: 1002, the last
    // of the list.
    NUV_TradeData::getInstance()->saveTradeValue(R"(["1001","1002"])", "ptjyLszhList");
    // Version and device identifier are asked from the settings, since they are not fixed values a
    // test could spell out.
    const std::string version = settings->getVersionInformation();
    const std::string device = settings->sUDID();
    struct Entry {
        const char* type;
        bool phone;
        ValueDictionary expected;
    };
    // Without a phone number the PHONE_NUM key is missing from the expected object, while the
    // device and version entries remain.
    const Entry entries[] = {
        {"PHONE_NUM", false, {{"DEVICE_ID", Value(device)}, {"CLIENT_VERSION", Value(version)}}},
        {"PHONE_NUM",
         true,
         {{"PHONE_NUM", Value("13800000000")}, {"DEVICE_ID", Value(device)}, {"CLIENT_VERSION", Value(version)}}},
        {"RECENT_TRADE_ACCOUNT", false, {{"RECENT_TRADE_ACCOUNT", Value("1002")}}},
        {"RECENT_RZRQ_TRADE_ACCOUNT", false, {}},
        {"CURRENT_TRADE_ACCOUNT", false, {}},
        {"OTHER", false, {}},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(std::string(e.type) + (e.phone ? " with a phone" : ""));
        // Set anew for every entry, so the number used by the second one does not carry over to
        // the third.
        settings->setSIdentifierId(e.phone ? "13800000000" : "");
        eval("answers = []");
        send(std::string("getUserData:") + e.type + ":onUserData");
        auto got = answers();
        ASSERT_EQ(got.size(), 1u);
        // A search from the end that may start only at position 0, which makes it a test for the
        // beginning of the text.
        EXPECT_EQ(got[0].rfind("onUserData(", 0), 0u);
        EXPECT_EQ(argumentOf(got[0]), Value(ValueDictionary{{"onUserData", Value(ValueArray{Value(e.expected)})}}));
    }
}

TEST_F(Bridge, WatchListChecksKeepInputOrderAndSM4RoundTripsWithTheTradeKey) {
    // The stock query gives no answer while this switch is off, as the command table shows.
    NUV_SupportFunManager::shareInstance()->bSupportYJDX = true;
    // The stocks are added in the opposite order to the page's question, so an answer in list
    // order would be told apart from one in input order.
    NUV_ZiXuanDataStroe::addZiXuan("000001", 2);
    NUV_ZiXuanDataStroe::addZiXuan("600000", 1);
    send(R"(cheakUserStockInfo:[{"stockCode":"600000","marketId":"0"},{"stockCode":"600036","marketId":"0"},)"
         R"({"stockCode":"000001","marketId":"1"}])");
    auto got = answers();
    ASSERT_EQ(got.size(), 1u);
    // 600036 is not on the list and drops out; the other two come back in the order asked, with
    // the page's own market numbers.
    EXPECT_EQ(argumentOf(got[0]), json::parse(R"([{"stockCode":"600000","marketId":"0"},)"
                                              R"({"stockCode":"000001","marketId":"1"}])")
                                      .value());

    // Both types make the same round trip: operation 0 encrypts, operation 1 takes the result back
    // to the text.
    for (const char* type : {"2", "3"}) {
        SCOPED_TRACE(type);
        eval("answers = []");
        send(std::string("getSM4Encrypt:0:") + type + ":t1:abc 123");
        ASSERT_EQ(answers().size(), 1u);
        // The function name and its opening bracket take 18 characters, and -1 cuts the closing
        // one. Put in square brackets, the remaining arguments parse as an array, where index 1 is
        // the cipher text. Letting the page parse them also undoes the escapes in the literal.
        const std::string cipher = eval("JSON.parse('[' + answers[0].slice(18, -1) + ']')[1]");
        ASSERT_FALSE(cipher.empty()) << answers()[0];
        // Compared with the text without its space, because commands lose spaces before they are
        // carried out; "abc 123" would differ even if nothing had been encrypted.
        EXPECT_NE(cipher, "abc123");
        eval("answers = []");
        send(std::string("getSM4Encrypt:1:") + type + ":t2:" + cipher);
        // The tag t2 comes back with the decrypted text, so a page can match an answer to its
        // request.
        EXPECT_EQ(answers(), std::vector<std::string>{R"x(getSM4DecryptData("1","abc123","t2"))x"});
    }
    eval("answers = []");
    // An operation other than 0 or 1 still calls back, with the operation and tag as sent and
    // "(null)" where the text would be.
    send("getSM4Encrypt:2:3:t1:abc");
    EXPECT_EQ(answers(), std::vector<std::string>{R"x(getSM4DecryptData("2","(null)","t1"))x"});
}

// The outside station serves the same bridge page from another address, so only the address of the
// document can make the difference. The screen itself keeps showing the station's page, which is
// where answers() looks.
TEST_F(Bridge, APageOutsideTheStationsGetsOnlyTheScreensOwnCommands) {
    station::Station outside;
    station::installH5PagesService(outside);
    ASSERT_TRUE(outside.start().ok());
    const std::string document = outside.baseURL() + "h5/bridge.html";
    auto settings = NUV_SettingManager::shareInstance();
    // With a number stored, getUserData would have something personal to give away if it were
    // carried out.
    settings->setSIdentifierId("13800000000");

    const int64_t timeout = settings->nTradeTimeout;
    EXPECT_FALSE(navigate("NUV_Native://setNativeTitle:外部", document));
    EXPECT_EQ(screen->titleLabView()->text(), "外部");
    // These commands are refused as navigations just like the permitted title command, so the
    // return value cannot show that they were ignored. The state compared afterwards does.
    for (const char* sensitive : {"setTradeTimeout:9", "getUserData:PHONE_NUM:onUserData",
                                  "SaveOrUpdateLocalData:ptjyJZZH:1", "addUserStock:x:600000:0", "closeApp"})
        EXPECT_FALSE(navigate(std::string("NUV_Native://") + sensitive, document)) << sensitive;
    EXPECT_EQ(settings->nTradeTimeout, timeout);
    EXPECT_TRUE(answers().empty());
    EXPECT_FALSE(NUV_TradeData::getInstance()->tradeValueForKey("ptjyJZZH"));
    EXPECT_FALSE(NUV_ZiXuanDataStroe::isZiXuan("600000", 1));
    EXPECT_TRUE(exits.empty());
    // A package page of the app and the station's https side are the broker's own.
    EXPECT_FALSE(navigate("NUV_Native://setTradeTimeout:9", "file://" + *NUV_BaseWebViewController::packageFilePath(
                                                                            "trade/views/ptjy/login/login.html")));
    // The very command that left the timeout alone when it came from the outside document sets it
    // here.
    EXPECT_EQ(settings->nTradeTimeout, 9);
    outside.stop();
}

TEST_F(Bridge, CommandNavigationsFromThePageAreRefusedAndOrdinaryOnesAllowed) {
    // The marker may stand in a query; the decoded space goes.
    eval("location.href = " + scriptLiteral(at(0).baseURL() + "h5/bridge.html?x=NUV_Native://%20setNativeTitle:a"));
    // The title "a" shows that the command is read from the marker onward, not from the start of
    // the address. The engine reports the navigation later than the script runs, so the loop has
    // to turn first.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return screen->titleLabView()->text() == "a"; }, testsupport::kRealTimeWait));
    EXPECT_EQ(eval("location.href"), pageURL());
    // Escapes that do not decode make an ordinary navigation.
    const int64_t timeout = NUV_SettingManager::shareInstance()->nTradeTimeout;
    // "%A&" is not a complete escape, so the address as a whole cannot be decoded. The marker in
    // it is then not acted on, and the navigation goes ahead like any other.
    EXPECT_TRUE(navigate(at(0).baseURL() + "h5/bridge.html?%E0%A4%A&y=NUV_Native://setTradeTimeout:3", pageURL()));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->nTradeTimeout, timeout);
    // Only the screen's decision is asked for here, so the address need not lead to a page.
    EXPECT_TRUE(navigate(at(0).baseURL() + "h5/never.html", pageURL()));
}

// Checks the delay from both sides: the background is unchanged after 0.3 seconds and different
// after 0.4, so a third of a second lies between the two checks.
TEST_F(Bridge, TheBarTakesItsColourAThirdOfASecondLater) {
    auto bar = navigation->navigationBar();
    auto before = bar->backgroundImageForBarMetrics(ui::BarMetrics::Default);
    send("setActionBarBgColor:FF0000");
    clock().advance(0.3);
    EXPECT_EQ(bar->backgroundImageForBarMetrics(ui::BarMetrics::Default), before);
    clock().advance(0.1);
    EXPECT_NE(bar->backgroundImageForBarMetrics(ui::BarMetrics::Default), before);
}

TEST_F(Bridge, AnAddedStockGoesToTheCloudOnce) {
    // The switch, a registered number and a user cookie are all in place before the stock is
    // added, and one request to the station is the result.
    NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    // Counts over everything the station has received since it started, not since the last call. A
    // second total of 1 therefore means that the repeated command sent nothing.
    auto adds = [&] {
        size_t count = 0;
        for (const auto& request : at(0).capturedRequests())
            if (request.path.starts_with("/api/system/favor/add/")) ++count;
        return count;
    };
    send("addUserStock:x:600000:0");
    // The request leaves after the command has returned, so the count is taken only once replies
    // are in. The same wait after the second command gives an unwanted request time to show up.
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(adds(), 1u);
    send("addUserStock:x:600000:0"); // already on the list: nothing more
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(adds(), 1u);
    EXPECT_TRUE(NUV_ZiXuanDataStroe::isZiXuan("600000", 1));
}

namespace {

// A page of another server that, framed in the station's page, sends each command in order: "child" in a hidden
// frame of its own (as the app's pages send), "self" by navigating itself. The list comes in the fragment as JSON.
station::HttpResponse framedSenderPage(const station::HttpRequest&) {
    // A command sent by "self" is refused as a navigation, so the document survives and its timer
    // goes on to the next item. The fragment stays in the browser, so this one fixed page serves
    // any list, such as [["child","closeApp"],["self","closeApp"]]. Commands go out 40
    // milliseconds apart, in list order.
    return station::HttpResponse::bytes(R"page(<!DOCTYPE html><html><head><meta charset="utf-8"><script>
var list = JSON.parse(decodeURIComponent(location.hash.slice(1)));
var next = 0;
function sendNext() {
  if (next >= list.length) return;
  var item = list[next++];
  if (item[0] === "self") {
    location.href = "NUV_Native://" + item[1];
  } else {
    var frame = document.createElement("iframe");
    frame.style.display = "none";
    frame.src = "NUV_Native://" + item[1];
    document.body.appendChild(frame);
  }
  setTimeout(sendNext, 40);
}
window.addEventListener("load", sendNext);
</script></head><body>outside</body></html>)page",
                                        "text/html; charset=utf-8");
}

} // namespace

TEST_F(Bridge, AFrameOfAnotherServerInAStationPageGetsOnlyTheScreensOwnCommands) {
    station::Station outside;
    outside.route("GET", "/frame.html", framedSenderPage);
    ASSERT_TRUE(outside.start().ok());
    auto settings = NUV_SettingManager::shareInstance();
    auto trade = NUV_TradeData::getInstance();
    // Shared by both senders, so that no title repeats: the first command uses page-1, frame-2,
    // page-3 and page-4. A repeated title would already be on the bar and end the wait too early.
    int marker = 0;
    // Sends the commands from a hidden frame of the page itself, then a title every page may set: once the title
    // shows, the app has decided on everything before it.
    auto sendFromPage = [&](const std::string& command) {
        const std::string title = "page-" + std::to_string(++marker);
        for (const auto& text : {command, "setNativeTitle:" + title})
            eval("(function(){ var f = document.createElement('iframe'); f.style.display = 'none'; f.src = "
                 "'NUV_Native://' + " +
                 scriptLiteral(text) + "; document.body.appendChild(f); })()");
        return RunLoop::main().runUntil([&] { return screen->titleLabView()->text() == title; },
                                        testsupport::kRealTimeWait);
    };
    auto sendFromFrame = [&](const std::vector<std::pair<std::string, std::string>>& commands) {
        // The title goes last in the list, so its arrival means that the commands before it have
        // been decided.
        const std::string title = "frame-" + std::to_string(++marker);
        ValueArray list;
        for (const auto& [how, command] : commands) list.push_back(Value(ValueArray{Value(how), Value(command)}));
        list.push_back(Value(ValueArray{Value("child"), Value("setNativeTitle:" + title)}));
        // The page's own engine encodes the list and the framed page decodes it with the matching
        // function, so quotes, braces and colons in the commands pass unharmed.
        const std::string address = outside.baseURL() + "frame.html#" +
                                    eval("encodeURIComponent(" + scriptLiteral(json::write(Value(list)).value()) + ")");
        // Nothing removes this frame afterwards. It stays in the page until the reload, and the
        // check that follows relies on that.
        eval("(function(){ var f = document.createElement('iframe'); f.src = " + scriptLiteral(address) +
             "; document.body.appendChild(f); })()");
        return RunLoop::main().runUntil([&] { return screen->titleLabView()->text() == title; },
                                        testsupport::kRealTimeWait);
    };
    // Puts every watched value into a state in which acted() is false: 30 is not 77, the fundid
    // entry is gone, the stored text is overwritten and no exit is recorded.
    auto reset = [&] {
        settings->nTradeTimeout = 30;
        settings->h5UserInfoDic.clear();
        trade->saveTradeValue("", "framedKey");
        exits.clear();
    };
    struct Sensitive {
        const char* command;
        std::function<bool()> acted;
    };
    const Sensitive sensitive[] = {
        {"setTradeTimeout:77", [&] { return settings->nTradeTimeout == 77; }},
        {"SaveOrUpdateLocalData:framedKey:framed", [&] { return trade->tradeValueForKey("framedKey") == "framed"; }},
        {"onLoginTrade:{\"fundid\":\"6666\"}", [&] { return settings->h5UserInfoDic.count("fundid") > 0; }},
        {"closeApp", [&] { return !exits.empty(); }},
    };

    for (const auto& item : sensitive) {
        SCOPED_TRACE(item.command);
        // The station's page itself, holding no other frame: the command acts.
        reset();
        ASSERT_TRUE(sendFromPage(item.command));
        EXPECT_TRUE(item.acted());
        // A frame of another server in it, sending from a frame of its own and by navigating itself: nothing acts.
        reset();
        ASSERT_TRUE(sendFromFrame({{"child", item.command}, {"self", item.command}}));
        EXPECT_FALSE(item.acted());
        // While that frame is in the page, the page counts as an outside one (the engine does not say which frame
        // sent a command), so the page's own command does nothing either.
        ASSERT_TRUE(sendFromPage(item.command));
        EXPECT_FALSE(item.acted());
        // The page shown again without the frame is the station's own once more.
        const uint64_t ended = screen->webView()->endedLoadCount();
        screen->webView()->reload();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() > ended; },
                                             testsupport::kRealTimeWait));
        EXPECT_TRUE(screen->webView()->frameDocumentURLs().empty());
        ASSERT_TRUE(sendFromPage(item.command));
        // No reset is needed before this, since acted() was still false at the last check; the
        // change can only come from the command just sent.
        EXPECT_TRUE(item.acted());
    }
    reset();
    outside.stop();
}
