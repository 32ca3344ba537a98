#pragma once

// The station's state shared by its public face and its network side. Internal to the station.

#include "station/Station.h"

#include <condition_variable>
#include <mutex>

namespace station {

class Server {
public:
    virtual ~Server() = default;
    virtual platform::Status start() = 0;
    virtual void stop() = 0;
    virtual void releaseStalls() = 0;
    virtual uint16_t port() const = 0;
    virtual uint16_t httpsPort() const = 0;

    static std::unique_ptr<Server> create(Station::Impl& station);
};

struct Station::Impl {
    struct Route {
        std::string method;
        std::string pattern;
        Handler handler;
    };
    struct Files {
        std::string prefix;
        std::string folder;
    };
    struct SocketRoute {
        std::string path;
        WebSocketHandler handler;
    };
    struct FaultRule {
        std::string pattern;
        Fault fault;
    };
    // What the network side does with one request.
    struct Plan {
        HttpResponse response;
        std::optional<Fault> fault;
    };

    Options options;
    std::unique_ptr<Server> server;

    mutable std::mutex mutex;
    mutable std::condition_variable captured_cv;
    std::vector<Route> routes;
    std::vector<Files> files;
    std::vector<SocketRoute> sockets;
    std::vector<FaultRule> faults;
    std::vector<HttpRequest> captured;

    // Called on the station's thread for every request read.
    Plan plan(HttpRequest& request);
    std::optional<WebSocketHandler> webSocketFor(HttpRequest& request);
    void capture(const HttpRequest& request);

    static bool matchPattern(const std::string& pattern, const std::string& path,
                             std::map<std::string, std::string>* params);

private:
    HttpResponse dispatch(HttpRequest& request);
    std::optional<HttpResponse> serveFile(const HttpRequest& request);
};

} // namespace station
