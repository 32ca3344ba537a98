#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The function-key table: where each configured function entry leads from each screen that offers entries. A key
// (or a key prefix) names a destination; the row's flags carry what differs between the hosts (the frame a tab
// message goes to, whether the bottom bar stays, the push animation, whether an unknown key is refused). Rows are
// values, so the table can be read and tested without a screen.

// The screens that open function entries.
enum class RouteHost : uint8_t {
    homePage,      // the broker's own home page
    frameworkHome, // the framework home page
    watchList,     // the watch-list's advert
    me,            // the Me tab's service grid (its entries are keyed by title)
    mainScreen,    // the main controller's activity alert
};

enum class RouteDestination : uint8_t {
    none,           // nothing opens
    screen,         // the entry's own screen
    titledScreen,   // the entry's own screen, titled with the entry's name
    watchListTab,   // a message to the watch-list tab
    newsTab,        // a message to the news tab
    quotesTab,      // a message to the quotes tab
    otherMarkets,   // the market list of another market
    tradeMenu,      // the trade handler's shortcut menu
    h5Portal,       // the H5 handler's portal page
    h5Trade,        // the H5 handler's page through the trade login
    configWebPage,  // the plain web screen on the entry's address, titled with its name
    netWebPage,     // the net web screen on the entry's source address
    webWindow,      // a new web window on the entry's address
    marginTrade,    // the margin-trading home page
    repoList,       // the reverse-repo ranking list
    shortcutEditor, // the home page's shortcut editor (the host opens it)
    serviceWebPage, // the business hall's web screen on the entry's source address (the host opens it)
    newsScreen,     // the news screen (the host opens it)
    conceptSectors, // the concept sectors' list (the host opens it)
    accountOpening, // the account-opening kit (the host opens it)
    serviceHall,    // the business hall's signed-in or login page (the host opens it)
};

struct FunctionRoute {
    RouteDestination destination = RouteDestination::none;
    // What opens when the entry's screen cannot be made (only for rows that need it).
    RouteDestination withoutScreen = RouteDestination::none;
    // The entry's screen is made first; without it nothing but withoutScreen opens.
    bool needsScreen = true;
    // A key the function-identifier table lacks is refused ("not supported") rather than opened.
    bool refusesUnknown = false;
    // The destination may turn the entry down (a page without an address): then the entry's own screen opens.
    bool orScreen = false;
    int32_t frame = 7;
    bool hidesBottomBar = false;
    bool animated = true;
    bool navigationBarHidden = false;
    // The analytics event logged when the route is taken: before the screen is made, or once it opens.
    std::string_view event;
    std::string_view eventLabel;
    bool eventFirst = false;
    // Extra parameters for the account-opening kit.
    std::string_view parameters;

    bool operator==(const FunctionRoute&) const = default;
};

// What a host does before any row: which field keys its entries, the tip shown for a key the function-identifier
// table lacks, whether other markets' keys find the one market-list screen, and where an entry's name is read.
struct RouteHostRules {
    std::string_view keyField = "functionCode";
    std::string_view unknownKeyTip; // a localized text's key; empty: no tip
    bool otherMarketsShareScreen = false;
    bool namesFromTitle = false;
    // Other markets' lists take their market and product from the entry; otherwise they are the index list.
    bool otherMarketsFromEntry = true;
    // A missing name titles a screen with an empty text rather than none.
    bool emptyNameWhenMissing = false;
    // The entry's screen is made before it is routed (a row may opt out).
    bool needsScreen = true;
    // A key the function-identifier table lacks is refused (a row may be exempt).
    bool refusesUnknown = false;

    bool operator==(const RouteHostRules&) const = default;
};

// The route of a key from a host: the first row that matches it, else the host's default row.
FunctionRoute functionRoute(RouteHost host, std::string_view key);
const RouteHostRules& routeHostRules(RouteHost host);
// Every key or prefix the table names for a host, prefixes ending in "_" (for tests and tools).
struct FunctionRouteKey {
    std::string_view key;
    bool prefix = false;
};
std::vector<FunctionRouteKey> functionRouteKeys(RouteHost host);
