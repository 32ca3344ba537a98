#pragma once

// The station's route tables: each service (quotes/QuoteService.cpp, sites/SiteService.cpp, ...) lists its
// endpoints in one table beside their handlers.
//
// To add an endpoint: write one named handler in its service's file and add one line for it to that file's
// route table: {method, pattern, handler}. A handler receives the service's state (its sample data) and the
// request, and returns the reply. Bodies are read by the service's one decoder and written by its one encoder,
// never by hand in a handler: for protobuf the quote service's decodeRequest and encodeReply, for JSON
// HttpResponse::json, for binary packets packet::read and packet::reply. A new service gets its own file with
// its state, handlers and table, installed from station/Endpoints.cpp.

#include "station/Station.h"

#include <memory>
#include <span>
#include <type_traits>

namespace station {

// One line of a service's route table; the pattern is as Station::route reads it.
template <class State>
struct ServiceRoute {
    const char* method;
    const char* pattern;
    HttpResponse (*handler)(const State& state, const HttpRequest& request);
};

// Adds the table's routes to the station, in order, each handler reading the service's state beside the
// request. The state lives as long as the routes.
template <class State>
void installRoutes(Station& station, std::shared_ptr<const State> state,
                   std::span<const ServiceRoute<std::type_identity_t<State>>> table) {
    for (const auto& route : table) {
        station.route(route.method, route.pattern, [state, handler = route.handler](const HttpRequest& request) {
            return handler(*state, request);
        });
    }
}

} // namespace station
