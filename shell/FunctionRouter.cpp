/*
 * Turns a function entry into one opened destination: the entry's key and the host's rules pick a
 * row of the route table, and that row decides what is created, logged and opened. route() does
 * the lookups and fills a Routing, a per-call record that the helpers share; take() then creates
 * the entry's screen if the row needs one, applies the refusal of unknown keys and calls open(). A
 * destination that belongs to the host can be turned down, which may send take() round a second
 * time with the host's row for an empty key. Missing screens, handlers or navigation end a route
 * quietly.
 */
#include "shell/FunctionRouter.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Object.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/RouterMessages.h"
#include "shell/StockListScreen.h"
#include "shell/TradeWebScreen.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"

namespace ui = platform::ui;
using platform::Value;
using D = RouteDestination;

namespace {

// The trailing underscore matters: a bare "HQ_Other" does not match this prefix.
constexpr const char* kOtherMarkets = "HQ_Other_";
// The one other market with a screen of its own.
constexpr const char* kOwnScreenMarket = "HQ_Other_GZ_SYGFZR";
constexpr const char* kConceptIndices = "HQ_Other_More_GNZS";
constexpr const char* kMarginHomePage = "rzrq/home/rzrq_header.html";
constexpr const char* kRepoListTitle = "国债逆回购";
constexpr const char* kUnsupported = "暂不支持";

// A missing or non-string key becomes "", so such an entry takes the host's row for the empty key.
std::string textOf(const Value& value) { return value.isString() ? value.asString() : std::string(); }

// Lives for one route() call. Its reference members point at that call's locals and arguments, so
// a Routing must not be kept beyond it.
struct Routing {
    FunctionRouteHost& from;
    const RouteHostRules& rules;
    const Value& entry;
    const std::string& key;
    // Filled only when the row has needsScreen or orScreen; a row that uses it in any other way
    // finds it empty.
    std::optional<std::string> className;
    // Set by take() for rows that need a screen, and null otherwise.
    std::shared_ptr<NUV_BaseViewController> screen;

    // The host's rules choose which text of the entry is its name, and whether a missing one is
    // passed on as an empty string or as no value.
    std::optional<std::string> name() const {
        auto text = rules.namesFromTitle ? NUV_ConfigManager::functionWithZiXuanName(entry)
                                         : NUV_ConfigManager::functionName(entry);
        if (!text && rules.emptyNameWhenMissing) return std::string();
        return text;
    }

    void push(const std::shared_ptr<ui::ViewController>& next, const FunctionRoute& route) {
        // Looked up at push time, so a host without navigation drops the finished screen here.
        auto navigation = from.routeNavigation();
        if (!navigation || !next) return;
        // Set before the push so that it applies to this transition. A route without the flag
        // leaves the screen's own setting as it is.
        if (route.hidesBottomBar) next->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(next, route.animated);
    }

    template <class Handler>
    std::shared_ptr<Handler> handOver(std::shared_ptr<Handler> handler) {
        // The handler belongs to the host and is reused, so the starting screen and key are
        // written again on each route, before the caller asks it to open anything.
        if (!handler) return nullptr;
        handler->viewController = from.routeScreen();
        handler->sFunctionKey = key;
        return handler;
    }

    bool ownDestination(D destination, const FunctionRoute& route) {
        // The request refers to the route, entry and key instead of holding them, so the host must
        // copy what it needs after openOwnDestination returns.
        RouteRequest request{destination, route, entry, key, name()};
        if (destination == D::otherMarkets) {
            // The entry's own codes count only if the host's rules read them and the key is not
            // the concept one. With otherMarketsFromEntry set, "HQ_Other_GZ_SYGFZR" takes both
            // codes from the entry, while "HQ_Other_More_GNZS" still gets market 0 and type 16.
            const bool indices = !rules.otherMarketsFromEntry || key == kConceptIndices;
            request.marketCode = indices ? 0 : NUV_ConfigManager::functionMarketCode(entry);
            request.productType = indices ? 16 : NUV_ConfigManager::functionGoodsCode(entry);
        }
        return from.openOwnDestination(request);
    }

    void webWindow(const FunctionRoute& route) {
        const std::string url = NUV_ConfigManager::functionUrlPath(entry).value_or("");
        auto interface = from.handlers.web;
        if (!UQ_MainReciveDataVC::isWebAddress(url) || !interface) return;
        interface->openNewWindowWithUrl(url, route.navigationBarHidden,
                                        NUV_ConfigManager::functionWebviewLoginFlag(entry), from.routeScreen());
    }

    void configWebPage(const FunctionRoute& route) {
        const std::string url = NUV_ConfigManager::functionUrlPath(entry).value_or("");
        if (!UQ_MainReciveDataVC::isWebAddress(url)) return;
        auto page = NUV_BaseWebViewController::create();
        page->setTitle(name());
        page->urlPath = url;
        push(page, route);
    }

    // On the entry's own screen when it was made (it must be the plain web screen).
    void netWebPage(const FunctionRoute& route) {
        const std::string url = NUV_ConfigManager::functionWithZiXuanUrl(entry).value_or("");
        push(UQ_MainReciveDataVC::uq_createNetWebVC(url, screen), route);
    }

    void marginTrade(const FunctionRoute& route) {
        auto margin =
            className
                ? std::dynamic_pointer_cast<NUV_RZRQWebViewController>(platform::ClassRegistry::create(*className))
                : nullptr;
        // Also null when the class exists but is not a margin web screen, since the cast fails.
        if (!margin) return;
        margin->fileName = std::string(TradeWebScreen::kTradeViewsFolder) + kMarginHomePage;
        push(margin, route);
    }

    void repoList(const FunctionRoute& route) {
        auto made = platform::ClassRegistry::create(UQ_MainReciveDataVC::kRepoListClass);
        auto list = std::dynamic_pointer_cast<ui::ViewController>(made);
        // Both pointers share one object: one view of it takes the title and the push, the other
        // the list settings. The navigation is checked first so that the list is not set up when
        // it cannot be shown.
        auto ranking = std::dynamic_pointer_cast<StockListScreen>(made);
        if (!list || !ranking || !from.routeNavigation()) return;
        list->setTitle(std::string(kRepoListTitle));
        ranking->setStockListData(1, 530, 21, 0, 0, std::nullopt);
        push(list, route);
    }

    // Opens the destination; false when it turned the entry down.
    bool open(D destination, const FunctionRoute& route) {
        using namespace router_messages;
        // True means the entry was dealt with, even if nothing could be pushed. Only the host's
        // own destinations can yield false and so lead to the fallback.
        switch (destination) {
        case D::none: return true;
        case D::screen: push(screen, route); return true;
        case D::titledScreen:
            if (screen) screen->setTitle(name());
            push(screen, route);
            return true;
        case D::watchListTab: from.sendRouteMessage(entry, kMsgZiXuan, route.frame); return true;
        case D::newsTab: from.sendRouteMessage(entry, kMsgNews, route.frame); return true;
        case D::quotesTab: from.sendRouteMessage(entry, kMsgHangQing, route.frame); return true;
        case D::tradeMenu:
            if (auto handler = handOver(from.handlers.trade)) handler->openTradeShortMenu();
            return true;
        case D::h5Portal:
            if (auto handler = handOver(from.handlers.h5)) handler->openProtalUrl();
            return true;
        case D::h5Trade:
            if (auto handler = handOver(from.handlers.h5)) handler->openUrlFromTrade();
            return true;
        case D::configWebPage: configWebPage(route); return true;
        case D::netWebPage: netWebPage(route); return true;
        case D::webWindow: webWindow(route); return true;
        case D::marginTrade: marginTrade(route); return true;
        case D::repoList: repoList(route); return true;
        case D::otherMarkets:
        case D::shortcutEditor:
        case D::serviceWebPage:
        case D::newsScreen:
        case D::conceptSectors:
        case D::accountOpening:
        case D::serviceHall: return ownDestination(destination, route);
        }
        return true;
    }
};

void logEvent(FunctionRouteHost& from, const FunctionRoute& route) {
    if (!route.event.empty()) from.logRouteEvent(std::string(route.event), std::string(route.eventLabel));
}

// The route after the host's first rows: the entry's screen, the refusal of an unknown key, then the destination.
void take(Routing& routing, const FunctionRoute& route, bool known) {
    if (route.needsScreen) {
        routing.screen =
            routing.className
                ? std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(*routing.className))
                : nullptr;
        // A class that is missing, or not a NUV_BaseViewController, ends here. The substitute
        // destination opens without the unknown-key check below and without the later event.
        if (!routing.screen) {
            if (route.withoutScreen != D::none) routing.open(route.withoutScreen, route);
            return;
        }
    }
    if (route.refusesUnknown && !known) {
        routing.from.showRouteTip(kUnsupported);
        return;
    }
    // Reached only by routes that were not refused; rows with eventFirst were logged in route()
    // before these checks.
    if (!route.eventFirst) logEvent(routing.from, route);
    if (routing.open(route.destination, route) || !route.orScreen) return;
    // The host turned the entry down, so its empty-key row is used with the entry's own screen.
    // route() looked the class name up beforehand because orScreen was set.
    FunctionRoute fallback = functionRoute(routing.from.routeHost(), "");
    fallback.needsScreen = true;
    take(routing, fallback, known);
}

} // namespace

std::shared_ptr<ui::NavigationController> FunctionRouteHost::routeNavigation() {
    auto screen = routeScreen();
    return screen ? screen->navigationController() : nullptr;
}

void FunctionRouteHost::showRouteTip(const std::string&) {}

void FunctionRouteHost::logRouteEvent(const std::string&, const std::string&) {}

// Refusing by default lets a row with orScreen fall back to the entry's screen.
bool FunctionRouteHost::openOwnDestination(const RouteRequest&) { return false; }

void route(FunctionRouteHost& from, const Value& entry) {
    const RouteHost host = from.routeHost();
    const auto& rules = routeHostRules(host);
    const std::string key = textOf(entry[std::string(rules.keyField)]);
    const FunctionRoute chosen = functionRoute(host, key);
    if (chosen.eventFirst) logEvent(from, chosen);

    // Every other market's key but one finds the one market-list screen; the key itself stays the entry's own.
    Value lookup = entry;
    // Only the class lookup uses the changed code. For example, "HQ_Other_More_GNZS" finds its
    // class under "HQ_Other", while its name, market and product type are still read from the
    // entry.
    if (rules.otherMarketsShareScreen && platform::text::hasPrefix(key, kOtherMarkets) && key != kOwnScreenMarket &&
        lookup.isDictionary())
        lookup.set("functionCode", Value("HQ_Other"));
    const bool asksKnown = !rules.unknownKeyTip.empty() || chosen.refusesUnknown;
    const bool known = asksKnown && NUV_ConfigManager::functionKeyExistInFuntionID(key);
    // This tip does not stop the route; only a row with refusesUnknown does that, in take().
    if (asksKnown && !known && !rules.unknownKeyTip.empty())
        from.showRouteTip(NUV_LocalizedText(std::string(rules.unknownKeyTip)));

    Routing routing{from, rules, entry, key, std::nullopt, nullptr};
    if (chosen.needsScreen || chosen.orScreen) routing.className = NUV_ConfigManager::functionClass(lookup);
    take(routing, chosen, known);
}
