// The function-key table read as values: every key each host names, with its destination and flags, the hosts'
// defaults and rules, and the router driving a recording host through the table.
#include "shell/FunctionRoutes.h"
#include "shell/FunctionRouter.h"

#include "platform/core/Bundle.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using D = RouteDestination;
using platform::Value;

namespace {

// One expected row: the key as a host sees it, and the route it must get.
struct Case {
    std::string key;
    D destination;
    bool hidesBottomBar = false;
    bool animated = true;
    int32_t frame = 7;
    bool needsScreen = true;
    bool refusesUnknown = false;
    D withoutScreen = D::none;
    bool orScreen = false;
    bool navigationBarHidden = false;
    std::string event = {};
    bool eventFirst = false;
    std::string parameters = {};
};

FunctionRoute expected(const Case& c) {
    FunctionRoute route;
    route.destination = c.destination;
    route.withoutScreen = c.withoutScreen;
    route.needsScreen = c.needsScreen;
    route.refusesUnknown = c.refusesUnknown;
    route.orScreen = c.orScreen;
    route.frame = c.frame;
    route.hidesBottomBar = c.hidesBottomBar;
    route.animated = c.animated;
    route.navigationBarHidden = c.navigationBarHidden;
    route.event = c.event;
    route.eventFirst = c.eventFirst;
    route.parameters = c.parameters;
    return route;
}

// Compares all but the event's label (a display text) and reports the key.
void expectRoutes(RouteHost host, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        FunctionRoute route = functionRoute(host, c.key);
        route.eventLabel = {};
        EXPECT_EQ(route, expected(c)) << "key " << c.key << " routes to " << static_cast<int>(route.destination);
    }
}

// Every key or prefix the table names for the host has a case (a prefix by a key that starts with it).
void expectEveryKeyCovered(RouteHost host, const std::vector<Case>& cases) {
    std::set<std::string> keys;
    for (const auto& c : cases) keys.insert(c.key);
    for (const auto& [key, prefix] : functionRouteKeys(host)) {
        bool covered = false;
        for (const auto& k : keys) covered = covered || (prefix ? k.rfind(key, 0) == 0 : k == key);
        EXPECT_TRUE(covered) << "no case for " << key;
    }
}

const std::vector<Case> kHomePage = {
    {.key = "UQ_SM_ZDY", .destination = D::shortcutEditor, .needsScreen = false},
    {.key = "UQ_WebView",
     .destination = D::serviceWebPage,
     .hidesBottomBar = true,
     .needsScreen = false,
     .orScreen = true},
    {.key = "UQ_YiJian_DX", .destination = D::screen, .hidesBottomBar = true, .event = "home005", .eventFirst = true},
    {.key = "UQ_JY_OTC_List", .destination = D::tradeMenu, .event = "home004", .eventFirst = true},
    {.key = "UQ_JY_ZJCC", .destination = D::tradeMenu, .event = "account002", .eventFirst = true},
    {.key = "UQ_JY_PTJY", .destination = D::tradeMenu},
    {.key = "UQ_KaiHu", .destination = D::screen, .hidesBottomBar = true, .withoutScreen = D::accountOpening},
    {.key = "UQ_BanKuai_PH", .destination = D::conceptSectors, .withoutScreen = D::conceptSectors, .event = "home007"},
    {.key = "NUV_SM_ZDY", .destination = D::titledScreen},
    {.key = "NUV_ZiXuan", .destination = D::watchListTab},
    {.key = "NUV_ZiXun", .destination = D::newsTab},
    {.key = "UQ_ZiXun", .destination = D::newsScreen, .hidesBottomBar = true},
    {.key = "HQ_Other_SHZQ", .destination = D::otherMarkets},
    {.key = "NUV_HangQingHome_BK", .destination = D::quotesTab},
    {.key = "NUV_SM_PTJY", .destination = D::tradeMenu},
    {.key = "NUV_HomeShortcutMenu_WebView", .destination = D::configWebPage, .hidesBottomBar = true},
    {.key = "NUV_WebPageNoHead", .destination = D::webWindow, .navigationBarHidden = true},
    {.key = "NUV_WebPageWithHead", .destination = D::webWindow},
    {.key = "NUV_RZRQ", .destination = D::marginTrade},
    {.key = "NUV_TICKET_NO_A", .destination = D::h5Portal},
    {.key = "NUV_PHONE_TICKET_NO_A", .destination = D::h5Portal},
    {.key = "NUV_TICKET_A", .destination = D::h5Trade},
    {.key = "NUV_MyBusinessManagement", .destination = D::h5Trade},
    {.key = "UQ_HQ_GZNHG", .destination = D::repoList, .hidesBottomBar = true, .event = "home008"},
    {.key = "UQ_AnyOther", .destination = D::screen, .hidesBottomBar = true},
    {.key = "", .destination = D::screen, .hidesBottomBar = true},
};

const std::vector<Case> kFrameworkHome = {
    {.key = "NUV_SM_ZDY", .destination = D::titledScreen},
    {.key = "NUV_ZiXuan", .destination = D::watchListTab},
    {.key = "UQ_ZiXun", .destination = D::newsTab},
    {.key = "NUV_ZiXun", .destination = D::screen, .hidesBottomBar = true},
    {.key = "HQ_Other_More_GNZS", .destination = D::otherMarkets},
    {.key = "NUV_HangQingHome_GG", .destination = D::quotesTab},
    {.key = "NUV_SM_XGSG", .destination = D::tradeMenu},
    {.key = "NUV_HomeShortcutMenu_WebView", .destination = D::configWebPage, .hidesBottomBar = true},
    {.key = "NUV_WebPageNoHead", .destination = D::webWindow, .navigationBarHidden = true},
    {.key = "NUV_WebPageWithHead", .destination = D::webWindow},
    {.key = "NUV_RZRQ", .destination = D::marginTrade},
    {.key = "NUV_TICKET_NO_B", .destination = D::h5Portal},
    {.key = "NUV_PHONE_TICKET_NO_B", .destination = D::h5Portal},
    {.key = "NUV_TICKET_B", .destination = D::h5Trade},
    {.key = "NUV_MyBusinessManagement", .destination = D::h5Trade},
    // The home page's own keys are plain screens here.
    {.key = "UQ_SM_ZDY", .destination = D::screen, .hidesBottomBar = true},
    {.key = "UQ_WebView", .destination = D::screen, .hidesBottomBar = true},
    {.key = "UQ_HQ_GZNHG", .destination = D::screen, .hidesBottomBar = true},
    {.key = "UQ_JY_ZJCC", .destination = D::screen, .hidesBottomBar = true},
};

const std::vector<Case> kWatchList = {
    {.key = "NUV_SM_ZDY", .destination = D::titledScreen, .refusesUnknown = true},
    {.key = "NUV_ZiXuan", .destination = D::watchListTab, .refusesUnknown = true},
    {.key = "UQ_ZiXun", .destination = D::newsTab, .refusesUnknown = true},
    // Other markets are never refused, known or not.
    {.key = "HQ_Other_SZZQ", .destination = D::otherMarkets},
    {.key = "NUV_HangQingHome_HS", .destination = D::quotesTab, .refusesUnknown = true},
    {.key = "NUV_SM_PTJY", .destination = D::tradeMenu, .refusesUnknown = true},
    {.key = "UQ_WebView",
     .destination = D::netWebPage,
     .hidesBottomBar = true,
     .animated = false,
     .refusesUnknown = true},
    {.key = "NUV_RZRQ", .destination = D::marginTrade, .refusesUnknown = true},
    {.key = "NUV_TICKET_NO_C", .destination = D::h5Portal, .refusesUnknown = true},
    {.key = "NUV_PHONE_TICKET_NO_C", .destination = D::h5Portal, .refusesUnknown = true},
    {.key = "NUV_TICKET_C", .destination = D::h5Trade, .refusesUnknown = true},
    {.key = "NUV_MyBusinessManagement", .destination = D::h5Trade, .refusesUnknown = true},
    {.key = "NUV_WebPageNoHead", .destination = D::screen, .hidesBottomBar = true, .refusesUnknown = true},
    {.key = "NUV_Unknown", .destination = D::screen, .hidesBottomBar = true, .refusesUnknown = true},
};

const std::vector<Case> kMainScreen = {
    {.key = "NUV_ZiXuan", .destination = D::watchListTab, .needsScreen = false, .refusesUnknown = true},
    {.key = "UQ_ZiXun", .destination = D::newsTab, .needsScreen = false, .refusesUnknown = true},
    {.key = "NUV_HangQingHome_BK", .destination = D::quotesTab, .needsScreen = false, .refusesUnknown = true},
    {.key = "UQ_BanKuai_PH", .destination = D::quotesTab, .frame = 1, .needsScreen = false, .refusesUnknown = true},
    {.key = "UQ_HuShen_PH", .destination = D::quotesTab, .frame = 1, .needsScreen = false, .refusesUnknown = true},
    {.key = "UQ_GGT_PH", .destination = D::quotesTab, .frame = 1, .needsScreen = false, .refusesUnknown = true},
    {.key = "UQ_Global_PH", .destination = D::quotesTab, .frame = 1, .needsScreen = false, .refusesUnknown = true},
    {.key = "UQ_WebView",
     .destination = D::netWebPage,
     .hidesBottomBar = true,
     .animated = false,
     .needsScreen = false,
     .refusesUnknown = true},
    {.key = "UQ_HQ_GZNHG",
     .destination = D::repoList,
     .hidesBottomBar = true,
     .needsScreen = false,
     .refusesUnknown = true},
    {.key = "HQ_Other_SHZQ", .destination = D::none, .needsScreen = false},
    // The trade, H5 and margin-trading keys open nothing from here.
    {.key = "NUV_SM_PTJY", .destination = D::none, .needsScreen = false, .refusesUnknown = true},
    {.key = "NUV_RZRQ", .destination = D::none, .needsScreen = false, .refusesUnknown = true},
    {.key = "NUV_NoSuchFunction", .destination = D::none, .needsScreen = false, .refusesUnknown = true},
};

const std::vector<Case> kMe = {
    {.key = "我要开户", .destination = D::accountOpening, .needsScreen = false, .parameters = "&open_type=1"},
    {.key = "我要转户", .destination = D::accountOpening, .needsScreen = false, .parameters = "&open_type=3"},
    {.key = "密码修改", .destination = D::serviceHall, .needsScreen = false},
    {.key = "NUV_ZiXuan", .destination = D::serviceHall, .needsScreen = false},
};

} // namespace

TEST(FunctionRoutes, EveryKeyOfEachHostGoesToItsDestinationWithItsFlags) {
    const std::vector<std::pair<RouteHost, const std::vector<Case>*>> hosts = {
        {RouteHost::homePage, &kHomePage},
        {RouteHost::frameworkHome, &kFrameworkHome},
        {RouteHost::watchList, &kWatchList},
        {RouteHost::mainScreen, &kMainScreen},
        {RouteHost::me, &kMe},
    };
    for (const auto& [host, cases] : hosts) {
        SCOPED_TRACE(static_cast<int>(host));
        expectRoutes(host, *cases);
        expectEveryKeyCovered(host, *cases);
    }
}

TEST(FunctionRoutes, EachHostHasItsOwnRulesForKeysItsEntriesAndUnknownKeys) {
    struct Rules {
        RouteHost host;
        std::string keyField;
        std::string unknownKeyTip;
        bool otherMarketsShareScreen;
        bool namesFromTitle;
        bool otherMarketsFromEntry;
        bool emptyNameWhenMissing;
    };
    const Rules cases[] = {
        {RouteHost::homePage, "functionCode", "", true, false, true, false},
        {RouteHost::frameworkHome, "functionCode", "home_ShortcutMenu_Tip", true, false, true, true},
        {RouteHost::watchList, "functionCode", "home_ShortcutMenu_Tip", false, true, false, false},
        {RouteHost::mainScreen, "functionCode", "", false, false, true, false},
        {RouteHost::me, "title", "", false, false, true, false},
    };
    for (const auto& c : cases) {
        const auto& rules = routeHostRules(c.host);
        SCOPED_TRACE(static_cast<int>(c.host));
        EXPECT_EQ(rules.keyField, c.keyField);
        EXPECT_EQ(rules.unknownKeyTip, c.unknownKeyTip);
        EXPECT_EQ(rules.otherMarketsShareScreen, c.otherMarketsShareScreen);
        EXPECT_EQ(rules.namesFromTitle, c.namesFromTitle);
        EXPECT_EQ(rules.otherMarketsFromEntry, c.otherMarketsFromEntry);
        EXPECT_EQ(rules.emptyNameWhenMissing, c.emptyNameWhenMissing);
    }
}

namespace {

// A host that records what the router asks of it, with no screen and no navigation.
class RecordingHost final : public FunctionRouteHost {
public:
    RecordingHost(RouteHost host) : host_(host) {}

    RouteHost routeHost() const override { return host_; }
    std::shared_ptr<platform::ui::ViewController> routeScreen() override { return nullptr; }
    void showRouteTip(const std::string& text) override { tips.push_back(text); }
    void sendRouteMessage(const Value&, int64_t msgID, int32_t frameViewType) override {
        messages.emplace_back(msgID, frameViewType);
    }
    bool openOwnDestination(const RouteRequest& request) override {
        opened.push_back({request.destination, request.name.value_or("-"), request.marketCode, request.productType,
                          std::string(request.route.parameters)});
        return acceptsOwn;
    }

    struct Opened {
        D destination;
        std::string name;
        int64_t marketCode;
        int64_t productType;
        std::string parameters;
        bool operator==(const Opened&) const = default;
    };
    std::vector<std::string> tips;
    std::vector<std::pair<int64_t, int32_t>> messages;
    std::vector<Opened> opened;
    bool acceptsOwn = true;

private:
    RouteHost host_;
};

Value entry(const std::string& key, platform::ValueDictionary more = {}) {
    platform::ValueDictionary values{{"functionCode", Value(key)}};
    for (auto& [k, v] : more) values[k] = v;
    return Value(values);
}

class FunctionRouterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources")); }
};

} // namespace

TEST_F(FunctionRouterTest, TheActivityAlertRefusesUnknownKeysButOtherMarketsAndSendsTabMessagesToTheirFrames) {
    struct Row {
        std::string key;
        std::vector<std::string> tips;
        std::vector<std::pair<int64_t, int32_t>> messages;
    };
    const Row rows[] = {
        {"NUV_NoSuchFunction", {"暂不支持"}, {}},
        {"HQ_Other_NoSuchMarket", {}, {}},
        {"NUV_ZiXuan", {}, {{9, 7}}},
        {"UQ_ZiXun", {}, {{7, 7}}},
        {"NUV_HangQingHome_HS", {}, {{5, 7}}},
        // A sector key the function-identifier table lacks is refused like any other.
        {"UQ_HuShen_PH", {"暂不支持"}, {}},
    };
    for (const auto& row : rows) {
        RecordingHost host(RouteHost::mainScreen);
        route(host, entry(row.key));
        EXPECT_EQ(host.tips, row.tips) << row.key;
        EXPECT_EQ(host.messages, row.messages) << row.key;
        EXPECT_TRUE(host.opened.empty()) << row.key;
    }
}

TEST_F(FunctionRouterTest, TheMeGridOpensTheKitWithItsParametersOrTheServiceHallByTitle) {
    const std::vector<std::pair<std::string, RecordingHost::Opened>> rows = {
        {"我要开户", {D::accountOpening, "-", 0, 0, "&open_type=1"}},
        {"我要转户", {D::accountOpening, "-", 0, 0, "&open_type=3"}},
        {"密码修改", {D::serviceHall, "-", 0, 0, ""}},
    };
    for (const auto& [title, opened] : rows) {
        RecordingHost host(RouteHost::me);
        route(host, Value::dictionary({{"title", Value(title)}, {"functionCode", Value("NUV_ZiXuan")}}));
        EXPECT_EQ(host.opened, std::vector<RecordingHost::Opened>{opened}) << title;
        EXPECT_TRUE(host.messages.empty()) << title;
    }
}

TEST_F(FunctionRouterTest, AnEntryWhoseScreenCannotBeMadeOpensOnlyItsFallbackAndAnUnknownKeyIsTippedFirst) {
    // No class is registered for these screens in this test: the entry's screen cannot be made.
    RecordingHost home(RouteHost::homePage);
    route(home, entry("UQ_KaiHu"));
    EXPECT_EQ(home.opened, (std::vector<RecordingHost::Opened>{{D::accountOpening, "-", 0, 0, ""}}));

    RecordingHost framework(RouteHost::frameworkHome);
    route(framework, entry("NUV_NoSuchFunction"));
    EXPECT_EQ(framework.tips.size(), 1u);
    EXPECT_TRUE(framework.opened.empty());
    EXPECT_TRUE(framework.messages.empty());

    // The shortcut editor needs no screen of the entry's.
    RecordingHost editor(RouteHost::homePage);
    route(editor, entry("UQ_SM_ZDY"));
    EXPECT_EQ(editor.opened, (std::vector<RecordingHost::Opened>{{D::shortcutEditor, "-", 0, 0, ""}}));
}
