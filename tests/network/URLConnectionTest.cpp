/*
 * Exercises URLConnection end to end against a local station: order of delivery, error codes,
 * time-outs, cancelling, headers, cookies, redirects, body bounds and connections left open. Most
 * tests register a route or a fault, call load() and compare the Recorder it returns with the
 * expected events, while the station's captured requests show what was really sent. Tests that act
 * in the middle of a load create the connection themselves and turn RunLoop::main() to let events
 * through. Where time matters on such loads a TestClock is installed first and advanced by hand.
 * Raw peers replace the station where a reply must be malformed, slow or endless.
 */
#include "NetworkTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/LaunchScope.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLError.h"
#include "platform/network/detail/CurlEngine.h"
#include "support/RawPeer.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace platform;
using namespace nettest;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// Inside these tests the plain name station is the fixture's server object. In station::Station it
// still means the namespace, because lookup before :: ignores variables.
class URLConnectionTest : public StationTest {};

TEST_F(URLConnectionTest, BodyArrivesInChunksAfterTheResponseThenFinishes) {
    const std::string body = bigBody(1 << 20);
    station.route("GET", "/big", [&](const HttpRequest&) { return HttpResponse::bytes(body, "text/plain"); });
    station.route("GET", "/chunked", [&](const HttpRequest&) {
        auto r = HttpResponse::bytes("chunked body", "application/json; charset=UTF-8");
        r.chunked = true;
        return r;
    });

    auto big = load(URLRequest(url("big")));
    EXPECT_EQ(big->outline(), (std::vector<std::string>{"response", "data", "finish"}));
    // The outline shows a single "data" however many pieces came, so the splitting of the 1 MiB
    // body is checked through the chunk count.
    EXPECT_GT(big->chunks, 1);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 1 MiB each.
    EXPECT_TRUE(big->body == body);
    ASSERT_EQ(big->responses.size(), 1u);
    EXPECT_EQ(big->responses[0].statusCode(), 200);
    EXPECT_EQ(big->responses[0].expectedContentLength(), int64_t(body.size()));
    EXPECT_EQ(big->responses[0].mimeType(), "text/plain");
    EXPECT_EQ(big->responses[0].url(), url("big"));

    auto chunked = load(URLRequest(url("chunked")));
    EXPECT_EQ(chunked->outline(), (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(chunked->body, "chunked body");
    // A chunked reply carries no Content-Length, so the expected length is unknown and reported as
    // -1.
    EXPECT_EQ(chunked->responses[0].expectedContentLength(), -1);
    EXPECT_EQ(chunked->responses[0].mimeType(), "application/json");
    // The charset is split off the MIME type and lower-cased: "UTF-8" in the header is read back
    // as "utf-8".
    EXPECT_EQ(chunked->responses[0].textEncodingName(), std::optional<std::string>("utf-8"));
}

// A 404 or a 500 is still a completed exchange, so the load ends in "finish" and the caller has to
// look at the status. An empty body leaves out the "data" event instead of delivering zero bytes.
TEST_F(URLConnectionTest, ErrorStatusesAreRepliesNotFailures) {
    station.route("GET", "/missing", [](const HttpRequest&) { return HttpResponse::text("no such page", 404); });
    // This path has no route; the fault alone supplies the reply.
    station.setFault("/broken", Fault::statusCode(500, "server error"));
    station.route("GET", "/empty", [](const HttpRequest&) { return HttpResponse::empty(200); });

    struct Case {
        std::string path;
        int64_t status;
        std::string body;
        std::vector<std::string> outline;
    };
    for (const auto& c : std::vector<Case>{{"missing", 404, "no such page", {"response", "data", "finish"}},
                                           {"broken", 500, "server error", {"response", "data", "finish"}},
                                           {"empty", 200, "", {"response", "finish"}}}) {
        auto r = load(URLRequest(url(c.path)));
        EXPECT_EQ(r->outline(), c.outline) << c.path;
        // Stops here when no response came, since the next line indexes the list.
        ASSERT_FALSE(r->responses.empty()) << c.path;
        EXPECT_EQ(r->responses[0].statusCode(), c.status) << c.path;
        EXPECT_EQ(r->body, c.body) << c.path;
    }
}

TEST_F(URLConnectionTest, AStallEndsInATimeOutOnTheClock) {
    TestClock clock;
    station.setFault("/stall", Fault::stall());
    auto recorder = std::make_shared<Recorder>();
    auto connection = URLConnection::connectionWithRequest(URLRequest(url("stall"), 15), recorder);
    // The clock may move only once the station has the request, so that the time-out meets a load
    // that is really waiting for its reply.
    ASSERT_TRUE(station.waitForCaptured(1));

    clock.advance(14.9);
    // A failure that came too early might still be queued on the main loop. Draining it first
    // gives the empty check its meaning.
    RunLoop::main().drainPosted();
    EXPECT_TRUE(recorder->events.empty());
    // 14.9 and 0.2 make 15.1 seconds, just past the request's limit of 15. The failure has to be
    // there as soon as advance() returns, without another turn of the loop.
    clock.advance(0.2);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"fail"}));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->domain, kURLErrorDomain);
    EXPECT_EQ(recorder->error->code, URLErrorCode::TimedOut);
    EXPECT_EQ(failingURLString(*recorder->error), url("stall"));
    EXPECT_TRUE(connection->isFinished());
    station.releaseStalls();
}

// A delegate may hold its own connection (an image load's operation does): when the launch ends with the load still
// under way, the connection is cancelled, lets go of its delegate and goes, and the delegate hears nothing.
TEST_F(URLConnectionTest, ALoadStillRunningWhenTheLaunchEndsIsCancelledAndLetsGoOfItsDelegate) {
    TestClock clock;
    station.setFault("/stall", Fault::stall());
    // Holder owns its connection, and the running load holds on to its delegate, so the two keep
    // each other alive. Once the block below ends, the test itself has only weak pointers to them.
    struct Holder : Recorder {
        std::shared_ptr<URLConnection> connection;
    };
    std::weak_ptr<Holder> weakDelegate;
    std::weak_ptr<URLConnection> weakConnection;
    {
        auto holder = std::make_shared<Holder>();
        holder->connection = URLConnection::connectionWithRequest(URLRequest(url("stall"), 15), holder);
        weakDelegate = holder;
        weakConnection = holder->connection;
    }
    ASSERT_TRUE(station.waitForCaptured(1));
    // Beginning a launch is what ends the one before. The delegate has to be gone when this
    // returns, while the connection may need some turns of the loop and is waited for below.
    LaunchScope::begin();
    EXPECT_TRUE(weakDelegate.expired()) << "the delegate of a load running at the launch's end was kept";
    station.releaseStalls();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return weakConnection.expired(); }, testsupport::kRealTimeWait))
        << "the cancelled connection was kept";
}

TEST_F(URLConnectionTest, TransportFailuresCarryTheURLErrorCodes) {
    // Started only to be given a port and then stopped, so that nothing listens there and a
    // connection is refused.
    station::Station closed;
    ASSERT_TRUE(closed.start().ok());
    std::string refusedURL = closed.baseURL() + "x";
    closed.stop();
    station.setFault("/drop", Fault::dropConnection());

    struct Case {
        std::string url;
        int64_t code;
    };
    // The last three fail on the address itself. A space in the host or a missing scheme makes it
    // unparsable, giving BadURL, whereas the ftp address parses but has a scheme that is not
    // loaded, giving UnsupportedURL.
    for (const auto& c : std::vector<Case>{{refusedURL, URLErrorCode::CannotConnectToHost},
                                           {url("drop"), URLErrorCode::NetworkConnectionLost},
                                           {"http://exa mple.com/", URLErrorCode::BadURL},
                                           {"no scheme at all", URLErrorCode::BadURL},
                                           {"ftp://127.0.0.1/file", URLErrorCode::UnsupportedURL}}) {
        auto r = load(URLRequest(c.url));
        EXPECT_EQ(r->events, (std::vector<std::string>{"fail"})) << c.url;
        ASSERT_TRUE(r->error) << c.url;
        EXPECT_EQ(r->error->code, c.code) << c.url;
        // The error carries the string exactly as the caller gave it, even when it could not be
        // parsed.
        EXPECT_EQ(failingURLString(*r->error), c.url);
    }
}

// The caller gets its connection back before any delegate call, even though the address can be
// seen to be bad at once. The failure waits on the main loop, so nothing is recorded until that is
// drained.
TEST_F(URLConnectionTest, AnUnparsableURLFailsLaterNotDuringTheCall) {
    auto recorder = std::make_shared<Recorder>();
    auto connection = URLConnection::connectionWithRequest(URLRequest("http://bad host/"), recorder);
    EXPECT_TRUE(recorder->events.empty());
    RunLoop::main().drainPosted();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"fail"}));
}

TEST_F(URLConnectionTest, ABodyCutByTheServerFailsAfterItsFirstPart) {
    station.route("GET", "/cut", [](const HttpRequest&) { return HttpResponse::text(std::string(4000, 'z')); });
    station.setFault("/cut", Fault::dropMidBody());
    auto r = load(URLRequest(url("cut")));
    EXPECT_EQ(r->outline(), (std::vector<std::string>{"response", "data", "fail"}));
    // The station breaks off after half of the 4000 bytes. What arrived before the break is still
    // delivered, and the failure comes after it.
    EXPECT_EQ(r->body, std::string(2000, 'z'));
    EXPECT_EQ(r->error->code, URLErrorCode::NetworkConnectionLost);
}

TEST_F(URLConnectionTest, CancelInTheMiddleOfABodyIsFollowedByNothing) {
    const std::string body = bigBody(4 << 20);
    station.route("GET", "/big", [&](const HttpRequest&) { return HttpResponse::bytes(body, "text/plain"); });
    station.route("GET", "/after", [](const HttpRequest&) { return HttpResponse::text("after"); });
    TestClock clock; // so that a time-out could only come from advancing it

    auto recorder = std::make_shared<Recorder>();
    std::weak_ptr<URLConnection> weak;
    // Cancelling from inside the delegate's own call is the hard case: the connection is in the
    // middle of delivering, and most of the 4 MiB is still to come.
    recorder->onFirstData = [](const std::shared_ptr<URLConnection>& c) { c->cancel(); };
    {
        auto connection = URLConnection::connectionWithRequest(URLRequest(url("big")), recorder);
        weak = connection;
    }
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->chunks > 0; }, testsupport::kRealTimeWait));
    // Everything the network thread had already sent must be dropped; a later load shows the loop has
    // moved past it.
    auto after = load(URLRequest(url("after")));
    EXPECT_EQ(after->body, "after");
    // A time-out still armed after cancel() could fire here and add a "fail" to the events.
    clock.advance(120);
    RunLoop::main().drainPosted();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response", "data"}));
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return weak.expired(); }, testsupport::kRealTimeWait))
        << "the cancelled connection was kept";
}

TEST_F(URLConnectionTest, RequestsGoOutAsBuilt) {
    station.route("*", "/echo", [](const HttpRequest&) { return HttpResponse::text("ok"); });
    // The cookie store is shared by the whole process, so cookies left by an earlier test would
    // otherwise be sent here too.
    HTTPCookieStorage::shared().removeAllCookies();

    URLRequest post(url("echo?x=1"));
    post.httpMethod = "POST";
    post.setAllHTTPHeaderFields(ValueDictionary{{"X-Old", Value("gone")}});
    // Setting all fields replaces the earlier set, so X-Old is gone. Only string values become
    // header fields, so X-Number with its number 5 is left out.
    post.setAllHTTPHeaderFields(ValueDictionary{{"X-Kept", Value("k")}, {"X-Number", Value(5)}});
    post.setValue("application/json", "Content-Type");
    post.setValue("999", "Content-Length"); // the body decides the length
    // Sent as it stands, the line break would begin a second header line. The whole field is
    // dropped instead, so neither X-Split nor Injected reaches the station.
    post.setValue("evil\r\nInjected: 1", "X-Split");
    post.setHTTPBody("{\"名\":\"值\"}");
    load(post);

    URLRequest bare(url("echo"));
    bare.httpMethod = "POST"; // no body, no length
    load(bare);

    URLRequest zero(url("echo"));
    zero.httpMethod = "POST";
    zero.setValue("0", "Content-Length"); // no body, length 0
    load(zero);

    URLRequest put(url("echo"));
    put.httpMethod = "PUT";
    put.setHTTPBody("put body");
    load(put);

    // The loads ran one after another, so the index follows the order above: post, bare, zero,
    // put.
    auto captured = station.capturedRequests("/echo");
    ASSERT_EQ(captured.size(), 4u);
    EXPECT_EQ(captured[0].method, "POST");
    EXPECT_EQ(captured[0].query, "x=1");
    EXPECT_EQ(captured[0].body, "{\"名\":\"值\"}");
    // The length counts UTF-8 bytes: seven ASCII characters and two characters of three bytes each
    // make 13. The 999 set by hand does not get through.
    EXPECT_EQ(captured[0].header("Content-Length"), std::to_string(captured[0].body.size()));
    EXPECT_EQ(captured[0].header("Content-Type"), "application/json");
    EXPECT_EQ(captured[0].header("X-Kept"), "k");
    EXPECT_FALSE(captured[0].header("X-Old"));
    EXPECT_FALSE(captured[0].header("X-Number"));
    EXPECT_FALSE(captured[0].header("X-Split"));
    EXPECT_FALSE(captured[0].header("Injected"));
    // No compression is offered to the server on the app's behalf.
    EXPECT_FALSE(captured[0].header("Accept-Encoding"));

    EXPECT_EQ(captured[1].method, "POST");
    // Without a body the length is left to the app: none set means no field at all, and a "0" set
    // by hand goes out as given.
    EXPECT_FALSE(captured[1].header("Content-Length"));
    EXPECT_EQ(captured[1].body, "");
    EXPECT_EQ(captured[2].header("Content-Length"), "0");
    EXPECT_EQ(captured[3].method, "PUT");
    EXPECT_EQ(captured[3].body, "put body");
}

TEST_F(URLConnectionTest, BodiesArriveAsSentAndRedirectsAreFollowed) {
    // The length is passed explicitly because the bytes contain zeros, at which construction from
    // a plain C string would stop.
    const std::string gzipBytes("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x01\x00\x00\xff\xff\x00\x00\x00\x00\x00\x00"
                                "\x00\x00",
                                23);
    station.route("GET", "/gz", [&](const HttpRequest&) {
        return HttpResponse::bytes(gzipBytes, "application/json").header("Content-Encoding", "gzip");
    });
    station.route("GET", "/old",
                  [](const HttpRequest&) { return HttpResponse::text("moved", 302).header("Location", "/new"); });
    station.route("GET", "/new", [](const HttpRequest&) { return HttpResponse::text("new place"); });

    auto gz = load(URLRequest(url("gz")));
    // The body comes through byte for byte, still compressed despite its Content-Encoding, so
    // unpacking is left to the caller.
    EXPECT_TRUE(gz->body == gzipBytes);

    auto moved = load(URLRequest(url("old")));
    EXPECT_EQ(moved->outline(), (std::vector<std::string>{"response", "data", "finish"}));
    // The 302 itself is not reported. The delegate sees one response, and its address is the one
    // finally reached, not the one requested.
    ASSERT_EQ(moved->responses.size(), 1u);
    EXPECT_EQ(moved->responses[0].url(), url("new"));
    EXPECT_EQ(moved->body, "new place");
}

TEST_F(URLConnectionTest, SeveralSetCookieFieldsAreJoinedAndStoredCookiesGoBackByHostAndPath) {
    HTTPCookieStorage::shared().removeAllCookies();
    // The catch-all answers paths without a route of their own; /login still gets its specific
    // reply.
    station.route("GET", "*", [](const HttpRequest&) { return HttpResponse::text("ok"); });
    // The three cookies differ in reach: one for the whole host, one for paths under /api, and one
    // that has already expired and must not be stored.
    station.route("GET", "/login", [](const HttpRequest&) {
        return HttpResponse::text("in")
            .header("Set-Cookie", "user_id=42; Path=/")
            .header("Set-Cookie", "scoped=1; Path=/api")
            .header("Set-Cookie", "gone=1; Expires=Wed, 09 Jun 2021 10:18:14 GMT");
    });

    auto login = load(URLRequest(url("login")));
    // The fields are joined by a comma and a space in the order sent. The date has a comma of its
    // own, so splitting this string at commas would not give the cookies back.
    EXPECT_EQ(login->responses[0].allHeaderFields().get("Set-Cookie"),
              "user_id=42; Path=/, scoped=1; Path=/api, gone=1; Expires=Wed, 09 Jun 2021 10:18:14 GMT");

    std::string localhostBase = "http://localhost:" + std::to_string(station.port()) + "/";
    load(URLRequest(url("api/quote")));
    load(URLRequest(url("news/list")));
    load(URLRequest(localhostBase + "api/quote"));
    URLRequest own(url("api/own"));
    own.setValue("mine=1", "Cookie");
    load(own);
    URLRequest without(url("api/none"));
    without.httpShouldHandleCookies = false;
    load(without);

    // at() throws when nothing was captured for the path, so a load that never arrived fails the
    // test instead of reading past the end.
    auto cookieOf = [&](const std::string& path) { return station.capturedRequests(path).at(0).header("Cookie"); };
    // The longer path goes first: scoped for /api comes before user_id for /, although it was
    // stored later. For /news/list only the cookie for / matches.
    EXPECT_EQ(cookieOf("/api/quote"), "scoped=1; user_id=42");
    EXPECT_EQ(cookieOf("/news/list"), "user_id=42");
    EXPECT_EQ(station.capturedRequests("/api/quote").at(1).header("Cookie"), std::nullopt); // localhost
    // A Cookie field set on the request replaces the stored cookies rather than being added to
    // them.
    EXPECT_EQ(cookieOf("/api/own"), "mine=1");
    EXPECT_EQ(cookieOf("/api/none"), std::nullopt);

    // Emptying the store takes effect from the very next request.
    HTTPCookieStorage::shared().removeAllCookies();
    load(URLRequest(url("api/after")));
    EXPECT_EQ(cookieOf("/api/after"), std::nullopt);
}

TEST_F(URLConnectionTest, UploadProgressReportsTheWholeBody) {
    station.route("POST", "/upload",
                  [](const HttpRequest& r) { return HttpResponse::text(std::to_string(r.body.size())); });
    URLRequest request(url("upload"));
    request.httpMethod = "POST";
    request.httpBody = Data(300000, 'u');
    auto r = load(request);
    EXPECT_EQ(r->body, "300000");
    // Both ends agree on the size: the station counted 300000 bytes in its reply, and the last
    // progress figure is the full body. Progress is also the first event, ahead of the response.
    EXPECT_EQ(r->uploaded, 300000);
    EXPECT_EQ(r->events.front(), "upload");
}

TEST_F(URLConnectionTest, SynchronousLoadsServeBackgroundQueues) {
    station.route("GET", "/sync", [](const HttpRequest&) { return HttpResponse::text("sync body"); });
    DispatchQueue queue("gcd.zl.image");
    URLConnection::SynchronousResult ok, refused;
    // sync() returns only when the block has run, so the results can be filled by reference and
    // read right after it.
    queue.sync([&] {
        ok = URLConnection::sendSynchronousRequest(URLRequest(url("sync")));
        refused = URLConnection::sendSynchronousRequest(URLRequest("http://bad url/"));
    });
    EXPECT_FALSE(ok.error);
    ASSERT_TRUE(ok.response);
    EXPECT_EQ(ok.response->statusCode(), 200);
    EXPECT_EQ(text(ok.data), "sync body");
    // With no delegate to tell, a bad address comes back in the result's error.
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, URLErrorCode::BadURL);
}

// The limit covers the whole load, not the silence between pieces. With a limit of one second and
// a piece every 0.1 seconds, a timer restarted by each arrival would never fire.
TEST_F(URLConnectionTest, ASynchronousLoadEndsAtItsTimeOutHoweverSteadilyThePeerKeepsSending) {
    using namespace std::chrono;
    // A piece every tenth of a second, so the peer is never idle; false when the client has gone.
    auto trickle = [](int socket, int pieces, std::string_view piece) {
        for (int i = 0; i < pieces; ++i) {
            std::this_thread::sleep_for(milliseconds(100));
            if (!testsupport::RawPeer::send(socket, piece)) return false;
        }
        return true;
    };
    struct Case {
        const char* name;
        testsupport::RawPeer::Handler handler;
    } cases[] = {
        {"a body of a minute",
         [&](int socket, const std::string&) {
             // The promised 600 bytes go out one at a time, which takes 600 times 0.1 seconds, a
             // full minute.
             testsupport::RawPeer::send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 600\r\n\r\n");
             trickle(socket, 600, "x");
         }},
        {"redirects of most of a second each",
         [&](int socket, const std::string&) {
             // The head is left open without its blank line, and filler fields stretch it over 8
             // times 0.1 seconds. Each hop thus stays under the limit of one second, and since it
             // leads to /again, a limit counted anew per hop would let the chain run on.
             testsupport::RawPeer::send(socket, "HTTP/1.1 302 Found\r\nLocation: /again\r\nConnection: close\r\n");
             if (trickle(socket, 8, "X-Slow: 1\r\n")) testsupport::RawPeer::send(socket, "Content-Length: 0\r\n\r\n");
         }},
    };
    for (auto& c : cases) {
        testsupport::RawPeer peer(c.handler);
        const auto start = steady_clock::now();
        auto result = URLConnection::sendSynchronousRequest(URLRequest(peer.url(), 1));
        const double seconds = duration<double>(steady_clock::now() - start).count();
        ASSERT_TRUE(result.error) << c.name;
        EXPECT_EQ(result.error->code, URLErrorCode::TimedOut) << c.name;
        // Leaves room for a slow machine, yet is far from the minute the body would take.
        EXPECT_LT(seconds, 10) << c.name;
    }
}

// Established connections to the port on 127.0.0.1, from the client's side, as the kernel lists them.
size_t connectionsTo(uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line); // the heading
    size_t count = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // The remote column is address:port in hexadecimal, so 0100007F:1F90 means port 8080, and
        // state 01 is an established connection. Matching the remote port leaves out the station's
        // own end of each connection, where that port stands in the local column.
        if (state == "01" && std::stoul(remote.substr(remote.find(':') + 1), nullptr, 16) == port) ++count;
    }
    return count;
}

TEST_F(URLConnectionTest, ABurstOfSimultaneousLoadsLeavesFewConnectionsOpen) {
    station.route("GET", "/burst", [](const HttpRequest&) { return HttpResponse::text("ok"); });
    std::vector<std::shared_ptr<Recorder>> recorders;
    for (int i = 0; i < 100; ++i) {
        recorders.push_back(std::make_shared<Recorder>());
        // The returned connection is dropped at once; a load under way does not need its caller to
        // hold it.
        URLConnection::connectionWithRequest(URLRequest(url("burst")), recorders.back());
    }
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return std::all_of(recorders.begin(), recorders.end(), [](auto& r) { return r->ended(); }); }, 60));
    for (auto& r : recorders) EXPECT_EQ(r->body, "ok");
    // Both limits matter: zero would mean that nothing is left for reuse, and a count near 100
    // that each load of the burst left its connection behind.
    EXPECT_GT(connectionsTo(station.port()), 0u); // kept for the next load
    EXPECT_LE(connectionsTo(station.port()), size_t(detail::CurlEngine::kMaxIdleConnections));
}

// The same request is loaded both ways, with a delegate and synchronously, since the bound must
// hold for each. A body of exactly the bound still fits, and the first byte past it fails the
// load.
TEST_F(URLConnectionTest, ABodyPastTheRequestsBoundFailsTheLoadAndNoByteBeyondItArrives) {
    station.route("GET", "/body/{size}", [](const HttpRequest& r) {
        return HttpResponse::bytes(bigBody(std::stoul(r.params.at("size"))), "text/plain");
    });
    // The body of a redirect that is followed is not the answer's.
    station.route("GET", "/moved", [](const HttpRequest&) {
        return HttpResponse::text(std::string(3000, 'm'), 302).header("Location", "/body/3000");
    });
    struct Case {
        const char* path;
        int64_t bound;
        // Where this is true the body must be exactly as long as the bound, because the check
        // below compares the two.
        bool fits;
    } cases[] = {
        {"body/3000", 3000, true},      {"body/3001", 3000, false}, {"body/300000", 3000, false},
        {"body/300000", 299999, false}, {"moved", 3000, true},      {"body/0", 0, true},
    };
    DispatchQueue queue("sync loads");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.bound));
        URLRequest request(url(c.path));
        request.maximumBodyLength = c.bound;
        auto r = load(request);
        URLConnection::SynchronousResult sync;
        queue.sync([&] { sync = URLConnection::sendSynchronousRequest(request); });
        if (c.fits) {
            EXPECT_EQ(r->events.back(), "finish");
            EXPECT_EQ(int64_t(r->body.size()), c.bound);
            EXPECT_FALSE(sync.error);
            EXPECT_EQ(int64_t(sync.data.size()), c.bound);
            continue;
        }
        EXPECT_EQ(r->events.back(), "fail");
        ASSERT_TRUE(r->error);
        EXPECT_EQ(r->error->code, URLErrorCode::DataLengthExceedsMaximum);
        EXPECT_EQ(failingURLString(*r->error), url(c.path));
        // Part of the body may have been handed over before the failure, but never more than the
        // bound: for 3001 bytes against 3000, at most 3000.
        EXPECT_LE(int64_t(r->body.size()), c.bound);
        ASSERT_TRUE(sync.error);
        EXPECT_EQ(sync.error->code, URLErrorCode::DataLengthExceedsMaximum);
        EXPECT_LE(int64_t(sync.data.size()), c.bound);
    }
}

TEST_F(URLConnectionTest, ABodyWithoutEndStopsAtTheReplyBoundOnBothKindsOfLoad) {
    // The requests below set no bound of their own, so it is the general reply bound that has to
    // stop them.
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "asynchronous");
        testsupport::EndlessBodyPeer peer("application/json", LoadLimits::kReplyBody);
        std::optional<Error> error;
        size_t held = 0;
        if (synchronous) {
            DispatchQueue queue("sync load");
            URLConnection::SynchronousResult result;
            queue.sync([&] { result = URLConnection::sendSynchronousRequest(URLRequest(peer.url())); });
            error = result.error;
            held = result.data.size();
        } else {
            auto r = load(URLRequest(peer.url()), 60);
            error = r->error;
            held = r->body.size();
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, URLErrorCode::DataLengthExceedsMaximum);
        EXPECT_LE(int64_t(held), LoadLimits::kReplyBody);
        // Counts what the peer managed to send, not what the caller was given. Staying near the
        // bound shows that the client stopped reading instead of taking in the rest and throwing
        // it away. The slack allows for bytes sent but not yet read.
        EXPECT_LT(peer.sent(), LoadLimits::kReplyBody + testsupport::EndlessBodyPeer::kBufferSlack);
    }
}

TEST_F(URLConnectionTest, MalformedHeaderLinesAreSkippedOrFailTheLoadNeverTheProcess) {
    struct Case {
        std::string head;
        bool answered; // else the load fails with an error
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nX-A: b\r\n \t \r\nContent-Length: 2\r\n", true},
        {"HTTP/1.1 200 OK\r\nX-A: b\r\n: no name\r\nContent-Length: 2\r\n", true},
        {"HTTP/1.1 200 OK\r\nX-A: b\r\nno colon at all\r\nContent-Length: 2\r\n", false},
        {"HTTP/1.1 200 OK\r\n \t \r\nX-A: b\r\nContent-Length: 2\r\n", false},
    };
    for (const auto& c : cases) {
        testsupport::RawPeer peer([&](int socket, const std::string&) {
            // Completes each head with its last field, the blank line and the two bytes that
            // Content-Length announces.
            testsupport::RawPeer::send(socket, c.head + "Connection: close\r\n\r\nok");
        });
        auto r = load(URLRequest(peer.url()));
        if (!c.answered) {
            // The load fails before any response is reported, although the status line itself was
            // well formed.
            EXPECT_EQ(r->outline(), std::vector<std::string>{"fail"}) << c.head;
            continue;
        }
        EXPECT_EQ(r->outline(), (std::vector<std::string>{"response", "data", "finish"})) << c.head;
        EXPECT_EQ(r->body, "ok") << c.head;
        ASSERT_EQ(r->responses.size(), 1u);
        EXPECT_EQ(r->responses[0].valueForHTTPHeaderField("X-A"), "b") << c.head;
    }
}

TEST_F(URLConnectionTest, EachRedirectStoresItsCookiesAndEachRequestCarriesItsOwn) {
    HTTPCookieStorage::shared().removeAllCookies();
    const std::string localhost = "http://localhost:" + std::to_string(station.port());
    station.route("GET", "/hop/start", [](const HttpRequest&) {
        // This cookie comes with a redirect the delegate never sees. It must be stored before the
        // next hop's request is built, because /hop/next is expected to carry it.
        return HttpResponse::text("moved", 302).header("Location", "/hop/next").header("Set-Cookie", "hop=1; Path=/");
    });
    station.route("GET", "/hop/next", [&](const HttpRequest&) {
        return HttpResponse::text("moved", 302).header("Location", localhost + "/hop/end");
    });
    station.route("GET", "/hop/end", [](const HttpRequest&) { return HttpResponse::text("end"); });
    station.route("GET", "/set",
                  [](const HttpRequest&) { return HttpResponse::text("").header("Set-Cookie", "host=127; Path=/"); });
    load(URLRequest(url("set")));

    auto r = load(URLRequest(url("hop/start")));
    EXPECT_EQ(r->body, "end");
    ASSERT_EQ(r->responses.size(), 1u);
    EXPECT_EQ(r->responses[0].url(), localhost + "/hop/end");
    auto cookieOf = [&](const std::string& path) { return station.capturedRequests(path).at(0).header("Cookie"); };
    EXPECT_EQ(cookieOf("/hop/start"), "host=127");
    // Both cookies have the path /, so they go in the order they were stored, host before hop.
    EXPECT_EQ(cookieOf("/hop/next"), "host=127; hop=1");
    EXPECT_EQ(cookieOf("/hop/end"), std::nullopt); // another host: none of 127.0.0.1's cookies

    // A Cookie field the app set stays with its own host.
    URLRequest own(url("hop/start"));
    own.setValue("mine=1", "Cookie");
    load(own);
    // Index 1 is the second run of the chain. On the same host the field set by hand still
    // replaces the stored cookies after a redirect, and it is dropped once the chain moves to
    // localhost.
    EXPECT_EQ(station.capturedRequests("/hop/next").at(1).header("Cookie"), "mine=1");
    EXPECT_EQ(station.capturedRequests("/hop/end").at(1).header("Cookie"), std::nullopt);
}

} // namespace
