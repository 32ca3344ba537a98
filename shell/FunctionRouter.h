#pragma once

#include "platform/core/Value.h"
#include "shell/FunctionRoutes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui
class NUV_BaseViewController;
class NUV_WebInterface;
class UQ_FunctionHandleH5;
class UQ_FunctionHandleTrade;

// A destination that only the host can open, with what the route read from the entry for it.
struct RouteRequest {
    RouteDestination destination = RouteDestination::none;
    const FunctionRoute& route;
    const platform::Value& entry;
    const std::string& key;
    // The entry's name (the list's or screen's title).
    std::optional<std::string> name;
    // The other market's list: its market and product type.
    int64_t marketCode = 0;
    int64_t productType = 0;
};

// The handlers a host hands function entries over to; a missing one opens nothing.
struct RouteHandlers {
    std::shared_ptr<UQ_FunctionHandleTrade> trade;
    std::shared_ptr<UQ_FunctionHandleH5> h5;
    std::shared_ptr<NUV_WebInterface> web;
};

// A screen that opens function entries: what the router needs of it. The router opens the shared destinations
// itself (screens, tab messages, trade and H5 handlers, web pages, the margin page, the reverse-repo list) and asks
// the host for the rest.
class FunctionRouteHost {
public:
    virtual ~FunctionRouteHost() = default;

    virtual RouteHost routeHost() const = 0;
    // The screen the route starts from: handlers and web windows act on its behalf.
    virtual std::shared_ptr<platform::ui::ViewController> routeScreen() = 0;
    // Where the route pushes; the route screen's own navigation unless the host says otherwise.
    virtual std::shared_ptr<platform::ui::NavigationController> routeNavigation();
    virtual void showRouteTip(const std::string& text);
    // The analytics event of a route the table names one for.
    virtual void logRouteEvent(const std::string& eventId, const std::string& label);
    virtual void sendRouteMessage(const platform::Value& entry, int64_t msgID, int32_t frameViewType) = 0;
    // The host's own destinations; false when it did not open the request (the route may then fall back).
    virtual bool openOwnDestination(const RouteRequest& request);

    RouteHandlers handlers;
};

// Opens what a function entry leads to from its host, as the function-key table says.
void route(FunctionRouteHost& from, const platform::Value& entry);
