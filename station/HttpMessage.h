#pragma once

#include "platform/core/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace station {

// A request as the station received it (and as tests read it back from the capture).
struct HttpRequest {
    std::string method;
    std::string target;                                       // path and query as sent
    std::string path;                                         // the target before "?"
    std::string query;                                        // after "?", without it; empty when none
    std::vector<std::pair<std::string, std::string>> headers; // in arrival order, names as sent
    std::string body;
    size_t bodySize = 0;                       // the body's size, kept also where the capture kept no body
    std::map<std::string, std::string> params; // "{name}" segments of the matched route
    bool secure = false;

    // The first header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
    // Every header of that name, in order.
    std::vector<std::string> headerValues(std::string_view name) const;
    // The query's items, percent-decoded ("+" as a blank).
    std::map<std::string, std::string> queryItems() const;
};

// What a route answers.
struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Sent with chunked transfer encoding (no Content-Length).
    bool chunked = false;

    static HttpResponse text(std::string body, int status = 200);
    static HttpResponse json(const platform::Value& value, int status = 200);
    static HttpResponse jsonText(std::string text, int status = 200);
    static HttpResponse bytes(std::string data, std::string contentType, int status = 200);
    static HttpResponse empty(int status);
    HttpResponse& header(std::string name, std::string value);
};

// A fault the station injects into the answers of matching requests.
struct Fault {
    enum class Kind {
        Status,         // answer with this status (and body) instead of the route's
        Delay,          // answer after `seconds`
        Stall,          // never answer; the connection stays open until releaseStalls() or stop()
        DropMidBody,    // send the head and half of the body, then close the connection
        DropConnection, // close the connection without answering
        MalformedBody,  // the route's status and headers with a broken body
    };
    Kind kind = Kind::Status;
    int status = 500;
    double seconds = 0;
    // Status: the body sent. MalformedBody: the bytes sent (empty: the route's body, cut and garbled).
    std::string body;
    // How many matching requests it applies to; -1: until cleared.
    int times = -1;

    static Fault statusCode(int status, std::string body = {});
    static Fault delay(double seconds);
    static Fault stall();
    static Fault dropMidBody();
    static Fault dropConnection();
    static Fault malformedBody(std::string replacement = {});
    Fault& only(int count) {
        times = count;
        return *this;
    }
};

// Percent-decoding for paths and query items ("+" as a blank when asked).
std::string percentDecode(std::string_view text, bool plusAsSpace = false);

} // namespace station
