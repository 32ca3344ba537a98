#include "station/Station.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLError.h"
#include "station/Endpoints.h"
#include "support/RawPeer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;
using station::Station;

namespace {

namespace fs = std::filesystem;

struct Reply {
    int64_t status = 0;
    std::string body;
    std::string contentType;
    std::optional<Error> error;
};

// The tests' client: a blocking load (nothing else needs the main loop here).
Reply fetch(const std::string& url, const std::string& method = "GET", std::optional<std::string> body = {},
            HTTPHeaderFields headers = {}) {
    URLRequest request(url, 10);
    request.httpMethod = method;
    request.allHTTPHeaderFields = std::move(headers);
    request.httpShouldHandleCookies = false;
    if (body) request.setHTTPBody(*body);
    auto result = URLConnection::sendSynchronousRequest(request);
    Reply reply;
    reply.error = result.error;
    if (result.response) {
        reply.status = result.response->statusCode();
        reply.contentType = result.response->allHeaderFields().get("Content-Type").value_or("");
    }
    reply.body.assign(result.data.begin(), result.data.end());
    return reply;
}

class StationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(station.start().ok()); }
    std::string url(const std::string& path) { return station.baseURL() + path; }
    Station station;
};

TEST_F(StationTest, RoutesMatchByMethodAndPatternLaterRoutesFirst) {
    station.route("GET", "/api/stock/{market}/{code}", [](const HttpRequest& r) {
        return HttpResponse::text(r.params.at("market") + ":" + r.params.at("code"));
    });
    station.route("*", "/api/news20/*", [](const HttpRequest& r) { return HttpResponse::text("news " + r.method); });
    station.route("POST", "/api/form", [](const HttpRequest&) { return HttpResponse::text("first"); });
    station.route("POST", "/api/form", [](const HttpRequest&) { return HttpResponse::text("second"); });

    struct Case {
        std::string method, path;
        int64_t status;
        std::string body;
    };
    for (const auto& c : std::vector<Case>{{"GET", "api/stock/1/600000", 200, "1:600000"},
                                           {"GET", "api/stock/1%2F2/x%20y", 200, "1/2:x y"},
                                           {"GET", "api/stock/1", 404, "not found"},
                                           {"POST", "api/stock/1/2", 404, "not found"},
                                           {"HEAD", "api/stock/1/2", 200, ""},
                                           {"POST", "/api/news20/list", 200, "news POST"}, // "base/" + "/path"
                                           {"DELETE", "api/news20/a/b", 200, "news DELETE"},
                                           {"POST", "api/form", 200, "second"}}) {
        auto reply = fetch(url(c.path), c.method);
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(reply.body, c.body) << c.method << " " << c.path;
    }
}

TEST_F(StationTest, EveryRequestIsCapturedAsReceived) {
    station.route("POST", "/api/capture", [](const HttpRequest&) { return HttpResponse::text("ok"); });
    HTTPHeaderFields headers{{"X-Test", "1"}, {"Content-Type", "application/json"}};
    fetch(url("api/capture?name=%E5%90%8D&plus=a+b&flag"), "POST", "{\"k\":1}", headers);
    fetch(url("elsewhere"));

    ASSERT_EQ(station.capturedCount(), 2u);
    auto request = station.capturedRequests("/api/capture").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/capture?name=%E5%90%8D&plus=a+b&flag");
    EXPECT_EQ(request.query, "name=%E5%90%8D&plus=a+b&flag");
    EXPECT_EQ(request.queryItems(),
              (std::map<std::string, std::string>{{"flag", ""}, {"name", "名"}, {"plus", "a b"}}));
    EXPECT_EQ(request.header("x-test"), "1");
    EXPECT_EQ(request.body, "{\"k\":1}");
    EXPECT_FALSE(request.secure);
    EXPECT_EQ(station.capturedRequests().at(1).path, "/elsewhere");
    station.clearCaptured();
    EXPECT_EQ(station.capturedCount(), 0u);
}

TEST_F(StationTest, FilesAreServedFromTheirFolderAndNothingOutsideIt) {
    auto root = fs::temp_directory_path() / ("station-files-" + std::to_string(::getpid()));
    fs::create_directories(root / "tree/news/f10");
    std::ofstream(root / "tree/news/f10/gsgk-600000.json") << "{\"rows\":[]}";
    std::ofstream(root / "secret.txt") << "secret";
    fs::create_symlink(root / "secret.txt", root / "tree/link.txt");
    station.serveFiles("/static", (root / "tree").string());

    auto file = fetch(url("static/news/f10/gsgk-600000.json"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, "{\"rows\":[]}");
    EXPECT_EQ(file.contentType, "application/json");
    for (const char* path : {"static/../secret.txt", "static/%2e%2e/secret.txt", "static/link.txt", "static/news",
                             "static/missing.json"}) {
        EXPECT_EQ(fetch(url(path)).status, 404) << path;
    }
    fs::remove_all(root);
}

TEST_F(StationTest, FaultsReplaceAnswersAsManyTimesAsAsked) {
    station.route("GET", "/api/data",
                  [](const HttpRequest&) { return HttpResponse::jsonText("{\"errCode\":0,\"rows\":[1,2,3]}"); });
    station.setFault("/api/data", Fault::statusCode(503, "busy").only(2));
    EXPECT_EQ(fetch(url("api/data")).status, 503);
    EXPECT_EQ(fetch(url("api/data")).body, "busy");
    EXPECT_EQ(fetch(url("api/data")).status, 200);

    station.setFault("/api/*", Fault::malformedBody().only(1));
    auto malformed = fetch(url("api/data"));
    EXPECT_EQ(malformed.status, 200);
    EXPECT_FALSE(json::parse(malformed.body).ok());
    station.setFault("/api/data", Fault::malformedBody("<html>").only(1));
    EXPECT_EQ(fetch(url("api/data")).body, "<html>");

    station.setFault("/api/data", Fault::delay(0.05).only(1));
    EXPECT_EQ(fetch(url("api/data")).status, 200);

    station.setFault("/api/data", Fault::dropConnection());
    EXPECT_EQ(fetch(url("api/data")).error->code, URLErrorCode::NetworkConnectionLost);
    station.clearFaults();
    EXPECT_EQ(fetch(url("api/data")).status, 200);
}

TEST_F(StationTest, AStalledRequestHoldsItsConnectionUntilReleased) {
    station.setFault("/stall", Fault::stall());
    Reply reply;
    DispatchQueue client("client");
    client.async([&] { reply = fetch(url("stall")); });
    ASSERT_TRUE(station.waitForCaptured(1));
    station.releaseStalls();
    client.waitUntilIdle();
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->code, URLErrorCode::NetworkConnectionLost);
}

TEST_F(StationTest, TheDataFolderAndTheStatusEndpoint) {
    auto root = fs::temp_directory_path() / ("station-data-" + std::to_string(::getpid()));
    fs::create_directories(root / "news/ipo");
    std::ofstream(root / "news/ipo/ipo.json") << "[]";
    Station::Options options;
    options.seed = 7;
    options.dataDir = root.string();
    Station seeded(options);
    station::installEndpoints(seeded);
    ASSERT_TRUE(seeded.start().ok());

    auto status = fetch(seeded.baseURL() + "station/status");
    EXPECT_EQ(status.status, 200);
    EXPECT_EQ((*json::parse(status.body))["seed"].asInteger(), 7);
    EXPECT_EQ((*json::parse(status.body))["httpsPort"].asInteger(), 0); // no TLS
    EXPECT_EQ(fetch(seeded.baseURL() + "news/ipo/ipo.json").body, "[]");
    seeded.stop();
    EXPECT_FALSE(seeded.isRunning());
    EXPECT_TRUE(fetch(seeded.baseURL() + "station/status").error);
    fs::remove_all(root);
}

TEST(StationTlsTest, IdentitiesLoadFromTheFilesTheyWereSavedTo) {
    auto identity = station::TlsIdentity::generate();
    ASSERT_TRUE(identity.ok());
    auto folder = fs::temp_directory_path() / ("station-tls-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "server.pem") << identity->certificatePEM;
    std::ofstream(folder / "server.key") << identity->privateKeyPEM;
    auto loaded = station::TlsIdentity::load((folder / "server.pem").string(), (folder / "server.key").string());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->certificateDER, identity->certificateDER);
    EXPECT_FALSE(station::TlsIdentity::load((folder / "server.key").string(), (folder / "server.key").string()).ok());

    Station::Options options;
    options.tls = *loaded;
    Station secure(options);
    secure.route("GET", "/who", [](const HttpRequest& r) { return HttpResponse::text(r.secure ? "tls" : "plain"); });
    ASSERT_TRUE(secure.start().ok());
    EXPECT_NE(secure.httpsPort(), 0);
    URLRequest request(secure.httpsBaseURL() + "who");
    request.tlsPolicy = TLSPolicy::anchoredTo({identity->certificateDER});
    auto result = URLConnection::sendSynchronousRequest(request);
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), "tls");
    EXPECT_EQ(fetch(secure.baseURL() + "who").body, "plain");
    // The status endpoint tells a client given only the HTTP address where the HTTPS side listens.
    station::installEndpoints(secure);
    auto status = fetch(secure.baseURL() + "station/status");
    EXPECT_EQ((*json::parse(status.body))["httpsPort"].asInteger(), secure.httpsPort());
    fs::remove_all(folder);
}

// A raw client connection to 127.0.0.1.
int connectTo(uint16_t port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Whether the peer closes the connection within the time (real seconds), reading what it sends meanwhile.
bool closedWithin(int s, double seconds) {
    char buffer[4096];
    pollfd fd{s, POLLIN, 0};
    while (::poll(&fd, 1, int(seconds * 1000)) > 0) {
        if (::recv(s, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
}

TEST(StationLimitsTest, ClientsThatNeverFinishTheirRequestOrHandshakeAreClosed) {
    auto identity = station::TlsIdentity::generate();
    ASSERT_TRUE(identity.ok());
    Station::Options options;
    options.tls = *identity;
    options.readTimeout = 0.2;
    options.handshakeTimeout = 0.2;
    Station station(options);
    ASSERT_TRUE(station.start().ok());

    int unfinished = connectTo(station.port());
    ASSERT_TRUE(testsupport::RawPeer::send(unfinished, "GET / HTTP/1.1\r\nHost: x\r\n"));
    int silent = connectTo(station.port());
    int noHandshake = connectTo(station.httpsPort());
    EXPECT_TRUE(closedWithin(unfinished, 5));
    EXPECT_TRUE(closedWithin(silent, 5));
    EXPECT_TRUE(closedWithin(noHandshake, 5));
    for (int s : {unfinished, silent, noHandshake}) ::close(s);

    // A request sent in time is answered as ever.
    station.route("GET", "/ping", [](const HttpRequest&) { return HttpResponse::text("pong"); });
    EXPECT_EQ(fetch(station.baseURL() + "ping").body, "pong");
}

TEST(StationLimitsTest, AcceptingGoesOnAfterTheProcessRanOutOfDescriptors) {
    Station station;
    station.route("GET", "/ping", [](const HttpRequest&) { return HttpResponse::text("pong"); });
    ASSERT_TRUE(station.start().ok());

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::vector<int> held;
    {
        int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit low = saved;
        low.rlim_cur = rlim_t(lowestFree + 16);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        // Connections until no descriptor is left: the station cannot take the last ones.
        for (int s; (s = connectTo(station.port())) >= 0;) held.push_back(s);
        ::usleep(200 * 1000); // the station meets the shortage (real time)
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }
    for (int s : held) ::close(s);

    int client = connectTo(station.port());
    ASSERT_GE(client, 0);
    ASSERT_TRUE(testsupport::RawPeer::send(client, "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    std::string answer;
    char buffer[4096];
    pollfd fd{client, POLLIN, 0};
    while (::poll(&fd, 1, 5000) > 0) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, size_t(n));
    }
    ::close(client);
    EXPECT_NE(answer.find("pong"), std::string::npos) << answer;
}

TEST(StationLimitsTest, TheCaptureCanBeBoundedForAStationThatRunsLong) {
    Station::Options options;
    options.captureLimit = 3;
    options.captureBodyLimit = 10;
    Station station(options);
    station.route("POST", "/post/{n}", [](const HttpRequest&) { return HttpResponse::text("ok"); });
    ASSERT_TRUE(station.start().ok());
    for (int n = 0; n < 5; ++n)
        fetch(station.baseURL() + "post/" + std::to_string(n), "POST", n == 4 ? "small" : std::string(64, 'b'));
    auto captured = station.capturedRequests();
    ASSERT_EQ(captured.size(), 3u);
    EXPECT_EQ(captured[0].path, "/post/2");
    EXPECT_EQ(captured[1].body, "");
    EXPECT_EQ(captured[1].bodySize, 64u);
    EXPECT_EQ(captured[2].body, "small");
}

} // namespace
