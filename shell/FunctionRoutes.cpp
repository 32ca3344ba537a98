/*
 * Resolves a host and an entry key to a FunctionRoute by scanning one constant table from the top.
 * Each row joins a host mask and a key to a ready-made route, put together by nesting small
 * modifier functions around to(). functionRoute copies the route of the first matching row and
 * then overwrites needsScreen and refusesUnknown from the host's rules and the row's two exemption
 * flags, so a value given to those two fields inside a row would be lost. Nothing here changes
 * after it is built, so calls may come in any order.
 */
#include "shell/FunctionRoutes.h"

#include "shell/RouterMessages.h"

#include <array>

using D = RouteDestination;

namespace {

// RouteHost counts up from 0 and cannot be combined, so bitOf turns it into one of these bits and
// a row can name several hosts at once. The masks are uint8_t, which leaves room for eight hosts.
enum HostBit : uint8_t {
    kHome = 1 << 0,
    kFramework = 1 << 1,
    kWatch = 1 << 2,
    kMe = 1 << 3,
    kMain = 1 << 4,
};
// The three hosts whose rules have the entry's screen made first. kMe and kMain are outside this
// mask, so a shared row has to add them by name, and each has its own default row.
constexpr uint8_t kEntryHosts = kHome | kFramework | kWatch;

struct Row {
    constexpr Row(uint8_t hosts, std::string_view key, bool prefix, FunctionRoute route, bool alwaysKnown = false,
                  bool withoutEntryScreen = false)
        : hosts(hosts), key(key), prefix(prefix), route(route), alwaysKnown(alwaysKnown),
          withoutEntryScreen(withoutEntryScreen) {}

    uint8_t hosts;
    // Views a string literal, so the copies handed out in routes and key lists stay valid for the
    // whole program.
    std::string_view key;
    bool prefix;
    FunctionRoute route;
    // Exempt from the host's refusal of keys the function-identifier table lacks.
    bool alwaysKnown;
    // Opens without the entry's screen even where the host makes it first.
    bool withoutEntryScreen;
};

// Starts a route from the struct's defaults: frame 7, animated, bottom bar kept. The modifiers
// below take a route by value and return the changed copy, which is what lets the table nest them.
constexpr FunctionRoute to(D destination) {
    FunctionRoute route;
    route.destination = destination;
    return route;
}
constexpr FunctionRoute hidingBar(FunctionRoute route) {
    route.hidesBottomBar = true;
    return route;
}
constexpr FunctionRoute inPlace(FunctionRoute route) {
    route.animated = false;
    return route;
}
constexpr FunctionRoute withoutNavigationBar(FunctionRoute route) {
    route.navigationBarHidden = true;
    return route;
}
// Without this a route keeps frame 7. So for the main screen a NUV_HangQingHome_ key sends its
// quotes-tab message to frame 7, while UQ_GGT_PH sends it to kFrameHangQing.
constexpr FunctionRoute toFrame(FunctionRoute route, int32_t frame) {
    route.frame = frame;
    return route;
}
constexpr FunctionRoute orElse(FunctionRoute route, D withoutScreen) {
    route.withoutScreen = withoutScreen;
    return route;
}
constexpr FunctionRoute orItsScreen(FunctionRoute route) {
    route.orScreen = true;
    return route;
}
// The event is logged before the entry's screen is made (first) or once the destination opens.
constexpr FunctionRoute logging(FunctionRoute route, std::string_view event, std::string_view label,
                                bool first = false) {
    route.event = event;
    route.eventLabel = label;
    route.eventFirst = first;
    return route;
}
constexpr FunctionRoute withParameters(FunctionRoute route, std::string_view parameters) {
    route.parameters = parameters;
    return route;
}
// Read top to bottom: the first row whose key (or prefix) matches and that names the host wins; the rows with an
// empty prefix are each host's default.
const std::array kRows{
    // The home page's own keys, taken before its entry's screen is made.
    Row(kHome, "UQ_SM_ZDY", false, to(D::shortcutEditor), false, true),
    Row(kHome, "UQ_WebView", false, orItsScreen(hidingBar(to(D::serviceWebPage))), false, true),
    Row(kHome, "UQ_YiJian_DX", false, logging(hidingBar(to(D::screen)), "home005", "一键打新", true)),
    Row(kHome, "UQ_JY_OTC_List", false, logging(to(D::tradeMenu), "home004", "OTC", true)),
    Row(kHome, "UQ_JY_ZJCC", false, logging(to(D::tradeMenu), "account002", "资产详情", true)),
    Row(kHome, "UQ_KaiHu", false, orElse(hidingBar(to(D::screen)), D::accountOpening)),
    Row(kHome, "UQ_BanKuai_PH", false,
        logging(orElse(to(D::conceptSectors), D::conceptSectors), "home007", "热门板块")),
    // The keys the hosts share.
    Row(kEntryHosts, "NUV_SM_ZDY", false, to(D::titledScreen)),
    Row(kEntryHosts | kMain, "NUV_ZiXuan", false, to(D::watchListTab)),
    Row(kHome, "NUV_ZiXun", false, to(D::newsTab)),
    Row(kFramework | kWatch | kMain, "UQ_ZiXun", false, to(D::newsTab)),
    Row(kEntryHosts, "HQ_Other_", true, to(D::otherMarkets), true),
    Row(kMain, "HQ_Other_", true, to(D::none), true),
    Row(kEntryHosts | kMain, "NUV_HangQingHome_", true, to(D::quotesTab)),
    Row(kMain, "UQ_BanKuai_PH", false, toFrame(to(D::quotesTab), router_messages::kFrameHangQing)),
    Row(kMain, "UQ_HuShen_PH", false, toFrame(to(D::quotesTab), router_messages::kFrameHangQing)),
    Row(kMain, "UQ_GGT_PH", false, toFrame(to(D::quotesTab), router_messages::kFrameHangQing)),
    Row(kMain, "UQ_Global_PH", false, toFrame(to(D::quotesTab), router_messages::kFrameHangQing)),
    Row(kEntryHosts, "NUV_SM_", true, to(D::tradeMenu)),
    Row(kHome | kFramework, "NUV_HomeShortcutMenu_WebView", false, hidingBar(to(D::configWebPage))),
    Row(kHome | kFramework, "NUV_WebPageNoHead", false, withoutNavigationBar(to(D::webWindow))),
    Row(kHome | kFramework, "NUV_WebPageWithHead", false, to(D::webWindow)),
    Row(kWatch | kMain, "UQ_WebView", false, inPlace(hidingBar(to(D::netWebPage)))),
    Row(kEntryHosts, "NUV_RZRQ", false, to(D::marginTrade)),
    Row(kHome, "UQ_ZiXun", false, hidingBar(to(D::newsScreen))),
    Row(kEntryHosts, "NUV_TICKET_NO_", true, to(D::h5Portal)),
    Row(kEntryHosts, "NUV_PHONE_TICKET_NO_", true, to(D::h5Portal)),
    Row(kEntryHosts, "NUV_TICKET_", true, to(D::h5Trade)),
    Row(kEntryHosts, "NUV_MyBusinessManagement", false, to(D::h5Trade)),
    Row(kHome, "UQ_HQ_GZNHG", false, logging(hidingBar(to(D::repoList)), "home008", "国债逆回购")),
    Row(kMain, "UQ_HQ_GZNHG", false, hidingBar(to(D::repoList))),
    Row(kHome, "UQ_JY_", true, to(D::tradeMenu)),
    // The Me tab's grid keys its entries by title.
    Row(kMe, "我要开户", false, withParameters(to(D::accountOpening), "&open_type=1")),
    Row(kMe, "我要转户", false, withParameters(to(D::accountOpening), "&open_type=3")),
    // The defaults.
    Row(kEntryHosts, "", true, hidingBar(to(D::screen))),
    Row(kMe, "", true, to(D::serviceHall)),
    Row(kMain, "", true, to(D::none)),
};

uint8_t bitOf(RouteHost host) {
    switch (host) {
    case RouteHost::homePage: return kHome;
    case RouteHost::frameworkHome: return kFramework;
    case RouteHost::watchList: return kWatch;
    case RouteHost::me: return kMe;
    case RouteHost::mainScreen: return kMain;
    }
    // A value outside the enum gets no bit, so no row can match it.
    return 0;
}

// substr clamps to the key's length, so a key shorter than the prefix simply compares unequal:
// "NUV" against "NUV_SM_" is false. An empty prefix matches every key, even an empty one, which is
// how the default rows work.
bool matches(const Row& row, std::string_view key) {
    return row.prefix ? key.substr(0, row.key.size()) == row.key : key == row.key;
}

} // namespace

// Each rule set is built once, on the first call, and the returned reference stays valid from then
// on.
const RouteHostRules& routeHostRules(RouteHost host) {
    static const RouteHostRules kHomePage = [] {
        RouteHostRules rules;
        rules.otherMarketsShareScreen = true;
        return rules;
    }();
    // Has the same tip as the watch list but leaves refusesUnknown false, so no route for this
    // host comes back marked as refusing.
    static const RouteHostRules kFrameworkHome = [] {
        RouteHostRules rules;
        rules.unknownKeyTip = "home_ShortcutMenu_Tip";
        rules.otherMarketsShareScreen = true;
        rules.emptyNameWhenMissing = true;
        return rules;
    }();
    static const RouteHostRules kWatchList = [] {
        RouteHostRules rules;
        rules.unknownKeyTip = "home_ShortcutMenu_Tip";
        rules.namesFromTitle = true;
        rules.otherMarketsFromEntry = false;
        rules.refusesUnknown = true;
        return rules;
    }();
    // The rows for this host are written as titles, so its entries have to be looked up by that
    // field.
    static const RouteHostRules kMeTab = [] {
        RouteHostRules rules;
        rules.keyField = "title";
        rules.needsScreen = false;
        return rules;
    }();
    static const RouteHostRules kMainScreen = [] {
        RouteHostRules rules;
        rules.needsScreen = false;
        rules.refusesUnknown = true;
        return rules;
    }();
    switch (host) {
    case RouteHost::homePage: return kHomePage;
    case RouteHost::frameworkHome: return kFrameworkHome;
    case RouteHost::watchList: return kWatchList;
    case RouteHost::me: return kMeTab;
    case RouteHost::mainScreen: return kMainScreen;
    }
    return kHomePage;
}

// Row order decides between an exact key and a prefix that covers it. On the home page
// "NUV_SM_ZDY" meets its own row first and gives titledScreen; below the "NUV_SM_" row it would
// give tradeMenu.
FunctionRoute functionRoute(RouteHost host, std::string_view key) {
    const auto& rules = routeHostRules(host);
    for (const Row& row : kRows) {
        if (!(row.hosts & bitOf(host)) || !matches(row, key)) continue;
        FunctionRoute route = row.route;
        // A row can only opt out: for the Me tab and the main screen this is false whatever the
        // row says. On the home page "UQ_WebView" gives true && !true, so false.
        route.needsScreen = rules.needsScreen && !row.withoutEntryScreen;
        // On the watch list a key starting with "HQ_Other_" gives true && !true and is not
        // refused; that host's other rows all refuse unknown keys.
        route.refusesUnknown = rules.refusesUnknown && !row.alwaysKnown;
        return route;
    }
    // Reached only with a host value outside the enum, as each of the five hosts has an
    // empty-prefix row.
    return {};
}

// Keeps the table's order and leaves out the default rows, whose key is empty. For the Me tab that
// leaves the two account titles.
std::vector<FunctionRouteKey> functionRouteKeys(RouteHost host) {
    std::vector<FunctionRouteKey> keys;
    for (const Row& row : kRows)
        if ((row.hosts & bitOf(host)) && !row.key.empty()) keys.push_back({row.key, row.prefix});
    return keys;
}
