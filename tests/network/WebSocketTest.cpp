/*
 * Drives WebSocket against a station's socket endpoint and checks opening, messages, pings,
 * closing from either end, failures, TLS and letting go of the socket. SocketRecorder logs what
 * the client's delegate is told, while ServerSide notes what the station saw and guards it with a
 * mutex, because the station calls it from its own thread. openSocket() creates a socket, attaches
 * the recorder and turns the main run loop until the first event. After that, waitFor() keeps
 * turning the loop until a condition holds, since no message or close arrives unless the loop
 * runs.
 */
#include "NetworkTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URLError.h"
#include "platform/network/WebSocket.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace platform;
using namespace nettest;

namespace {

// Keeps the order of the delegate's calls in events and their contents in the other fields. It has
// no lock: the tests read it on the thread that turns the main run loop.
class SocketRecorder : public WebSocketDelegate {
public:
    std::vector<std::string> events;
    std::vector<Value> messages;
    std::vector<Data> pongs;
    std::optional<Error> error;
    int64_t closeCode = 0;
    std::string closeReason;
    bool clean = false;
    // The answer given when the socket asks how to deliver a text frame. It can be changed while
    // the socket is open and then applies to frames that arrive later.
    bool convertText = true;

    // A close and a failure each end a socket's life. Only the last event is looked at, so
    // anything reported after the end would make this false again.
    bool ended() const { return !events.empty() && (events.back() == "close" || events.back() == "fail"); }

    void webSocketDidOpen(const std::shared_ptr<WebSocket>&) override { events.push_back("open"); }
    void webSocketDidReceiveMessage(const std::shared_ptr<WebSocket>&, const Value& message) override {
        events.push_back("message");
        messages.push_back(message);
    }
    void webSocketDidFailWithError(const std::shared_ptr<WebSocket>&, const Error& e) override {
        events.push_back("fail");
        error = e;
    }
    void webSocketDidCloseWithCode(const std::shared_ptr<WebSocket>&, int64_t code, const std::string& reason,
                                   bool wasClean) override {
        events.push_back("close");
        closeCode = code;
        closeReason = reason;
        clean = wasClean;
    }
    void webSocketDidReceivePong(const std::shared_ptr<WebSocket>&, const Data& payload) override {
        events.push_back("pong");
        pongs.push_back(payload);
    }
    bool webSocketShouldConvertTextFrameToString(const std::shared_ptr<WebSocket>&) override { return convertText; }
};

// What the station's end of a socket saw (shared with the station's thread, which may outlive a test body).
struct ServerSide : std::enable_shared_from_this<ServerSide> {
    std::mutex mutex;
    std::vector<std::weak_ptr<station::WebSocketPeer>> peers; // weak: a peer holds this through its handler
    // Empty until the station reports the close, which is what the tests wait for.
    std::optional<std::pair<uint16_t, std::string>> closed;

    station::WebSocketHandler handler() {
        // Starts from the echo handler and replaces only the opening and closing callbacks, so
        // messages are still sent back. Both callbacks hold a strong pointer to this object, which
        // keeps it alive for as long as the station has the handler.
        auto handler = station::WebSocketHandler::echo();
        handler.onOpen = [self = shared_from_this()](const std::shared_ptr<station::WebSocketPeer>& peer) {
            std::lock_guard lock(self->mutex);
            self->peers.push_back(peer);
        };
        handler.onClose = [self = shared_from_this()](uint16_t code, const std::string& reason) {
            std::lock_guard lock(self->mutex);
            self->closed = std::make_pair(code, reason);
        };
        return handler;
    }
    // Gives the peer that connected last, or null when none has connected or that one is gone. The
    // strong pointer returned keeps the peer alive while the caller uses it.
    std::shared_ptr<station::WebSocketPeer> peer() {
        std::lock_guard lock(mutex);
        return peers.empty() ? nullptr : peers.back().lock();
    }
};

class WebSocketTest : public StationTest {
protected:
    std::shared_ptr<WebSocket> openSocket(const std::string& url, const std::shared_ptr<SocketRecorder>& recorder,
                                          URLRequest request = {}) {
        // The address passed in overwrites the request's own, so callers only fill in headers or a
        // policy.
        request.url = url;
        auto socket = WebSocket::create(request);
        // The delegate is attached before open() so that no event can be missed.
        socket->setDelegate(recorder);
        socket->open();
        // Stops at the first event of whatever kind, so it also returns after a failed opening,
        // and callers check for "open" themselves. They must also hold on to the socket they get,
        // because dropping it closes the connection.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return !recorder->events.empty(); }, testsupport::kRealTimeWait));
        return socket;
    }
    bool waitFor(const std::function<bool()>& done) {
        return RunLoop::main().runUntil(done, testsupport::kRealTimeWait);
    }
};

TEST_F(WebSocketTest, EchoesBinaryAndTextFramesThenClosesWithACode) {
    auto server = std::make_shared<ServerSide>();
    station.webSocket("/push", server->handler());
    auto recorder = std::make_shared<SocketRecorder>();
    auto socket = openSocket(station.webSocketURL("/push"), recorder);
    ASSERT_EQ(recorder->events, (std::vector<std::string>{"open"}));
    EXPECT_EQ(socket->readyState(), WebSocket::ReadyState::Open);

    // Holds a zero byte and bytes that are not valid UTF-8, so it survives the round trip only if
    // treated as plain bytes.
    const Data frame = {0x0a, 0x00, 0xff, 0x10, 0x80};
    EXPECT_TRUE(socket->sendData(frame));
    EXPECT_TRUE(socket->send("你好"));
    // Both frames are sent before either is awaited, so the echoes must also come back in the
    // order sent.
    ASSERT_TRUE(waitFor([&] { return recorder->messages.size() == 2; }));
    EXPECT_EQ(recorder->messages[0], Value(frame));
    EXPECT_EQ(recorder->messages[1], Value("你好"));

    recorder->convertText = false; // the push channel reads every frame as bytes
    socket->send("raw");
    ASSERT_TRUE(waitFor([&] { return recorder->messages.size() == 3; }));
    EXPECT_EQ(recorder->messages[2], Value(Data{'r', 'a', 'w'}));

    EXPECT_TRUE(socket->sendPing(Data{'p'}));
    // A pong repeats the payload of its ping and is reported apart from messages, so the message
    // count stays at 3.
    ASSERT_TRUE(waitFor([&] { return !recorder->pongs.empty(); }));
    EXPECT_EQ(recorder->pongs[0], Data{'p'});

    socket->closeWithCode(4001, "logout");
    // The state changes inside closeWithCode(), before the other end has answered. From then on
    // send() refuses with false, while the delegate hears of the close only when the exchange is
    // complete.
    EXPECT_EQ(socket->readyState(), WebSocket::ReadyState::Closing);
    EXPECT_FALSE(socket->send("too late"));
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.back(), "close");
    EXPECT_EQ(recorder->closeCode, 4001);
    EXPECT_TRUE(recorder->clean);
    EXPECT_EQ(socket->readyState(), WebSocket::ReadyState::Closed);
    // The station notes the close on its own thread, perhaps after the client has seen it, so this
    // is waited for with the lock held.
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(server->mutex);
        return server->closed.has_value();
    }));
    EXPECT_EQ(server->closed->first, 4001);
    EXPECT_EQ(server->closed->second, "logout");
}

TEST_F(WebSocketTest, TheServerClosingIsReportedWithItsCodeAndReason) {
    auto server = std::make_shared<ServerSide>();
    station.webSocket("/push", server->handler());
    auto recorder = std::make_shared<SocketRecorder>();
    auto socket = openSocket(station.webSocketURL("/push"), recorder);
    // The client being open does not prove that the station's onOpen has run, and until then there
    // is no peer to send from.
    ASSERT_TRUE(waitFor([&] { return server->peer() != nullptr; }));
    server->peer()->sendBinary("bye soon");
    server->peer()->close(4000, "server going away");
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    // The message was sent just before the close and must still be delivered ahead of it.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"open", "message", "close"}));
    EXPECT_EQ(recorder->closeCode, 4000);
    EXPECT_EQ(recorder->closeReason, "server going away");
    EXPECT_TRUE(recorder->clean);
}

TEST_F(WebSocketTest, OpeningFailuresCarryURLErrorCodes) {
    // Stopped again as soon as its address is known, so that connecting there is refused.
    station::Station closed;
    ASSERT_TRUE(closed.start().ok());
    std::string refused = closed.webSocketURL("/push");
    closed.stop();
    station.route("GET", "/plain", [](const station::HttpRequest&) { return station::HttpResponse::text("no"); });

    struct Case {
        std::string url;
        int64_t code;
    };
    for (const auto& c : std::vector<Case>{{refused, URLErrorCode::CannotConnectToHost},
                                           {station.webSocketURL("/plain"), URLErrorCode::BadServerResponse},
                                           {"ws://bad host/", URLErrorCode::BadURL},
                                           {station.baseURL(), URLErrorCode::UnsupportedURL}}) {
        auto recorder = std::make_shared<SocketRecorder>();
        auto socket = openSocket(c.url, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->ended(); })) << c.url;
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"fail"})) << c.url;
        EXPECT_EQ(recorder->error->code, c.code) << c.url;
        EXPECT_EQ(recorder->error->domain, kURLErrorDomain);
        EXPECT_EQ(socket->readyState(), WebSocket::ReadyState::Closed);
    }
}

TEST_F(WebSocketTest, AnOpeningThatStallsTimesOutOnTheClock) {
    TestClock clock;
    station.setFault("/push", station::Fault::stall());
    auto recorder = std::make_shared<SocketRecorder>();
    URLRequest request(station.webSocketURL("/push"), 5);
    // Set up by hand because openSocket() waits for a first event, and here none can come until
    // the clock is moved.
    auto socket = WebSocket::create(request);
    socket->setDelegate(recorder);
    socket->open();
    // Only once the station holds the handshake is the opening truly stalled, so the clock stays
    // still until then.
    ASSERT_TRUE(station.waitForCaptured(1));
    EXPECT_FALSE(socket->send("early")); // nothing goes out before the socket is open
    // 5.1 seconds is just past the request's limit of 5, and the failure must be recorded when
    // advance() returns.
    clock.advance(5.1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(recorder->error->code, URLErrorCode::TimedOut);
    station.releaseStalls();
}

TEST_F(WebSocketTest, TheHandshakeCarriesHeadersAndCookies) {
    HTTPCookieStorage::shared().removeAllCookies();
    HTTPCookie cookie;
    cookie.name = "user_id";
    cookie.value = "42";
    cookie.domain = "127.0.0.1";
    HTTPCookieStorage::shared().setCookie(cookie);
    station.webSocket("/push", station::WebSocketHandler::echo());
    URLRequest request;
    request.setValue("1.3.0", "X-Client");
    auto recorder = std::make_shared<SocketRecorder>();
    auto socket = openSocket(station.webSocketURL("/push?key=k"), recorder, request);
    ASSERT_EQ(recorder->events, (std::vector<std::string>{"open"}));
    // The station files the handshake under its path alone, so "key=k" is found in the query and
    // not in the path.
    auto captured = station.capturedRequests("/push").at(0);
    EXPECT_EQ(captured.query, "key=k");
    EXPECT_EQ(captured.header("X-Client"), "1.3.0");
    EXPECT_EQ(captured.header("Cookie"), "user_id=42");
    HTTPCookieStorage::shared().removeAllCookies();
}

TEST_F(WebSocketTest, SecureSocketsFollowTheTLSPolicy) {
    auto identity = *station::TlsIdentity::generate();
    auto other = *station::TlsIdentity::generate();
    station::Station::Options options;
    options.tls = identity;
    // A second station beside the fixture's, because the identity is an option given at
    // construction.
    station::Station secure(options);
    secure.webSocket("/push", station::WebSocketHandler::echo());
    ASSERT_TRUE(secure.start().ok());

    // The server stays the same in both rounds and only the pin changes, so the differing results
    // come from the policy alone.
    for (const auto& [pinned, opens] :
         std::vector<std::pair<Data, bool>>{{identity.certificateDER, true}, {other.certificateDER, false}}) {
        URLRequest request;
        request.tlsPolicy = TLSPolicy::anchoredTo({pinned});
        auto recorder = std::make_shared<SocketRecorder>();
        auto socket = openSocket(secure.webSocketURL("/push", true), recorder, request);
        if (opens) {
            ASSERT_EQ(recorder->events, (std::vector<std::string>{"open"}));
            socket->sendData(Data{1, 2, 3});
            ASSERT_TRUE(waitFor([&] { return !recorder->messages.empty(); }));
            EXPECT_EQ(recorder->messages[0], Value(Data{1, 2, 3}));
            socket->close();
            // Waits for the close to finish before the round ends and drops the socket, so that it
            // ends by its own close().
            ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
        } else {
            ASSERT_EQ(recorder->events, (std::vector<std::string>{"fail"}));
            EXPECT_EQ(recorder->error->code, URLErrorCode::ServerCertificateUntrusted);
        }
    }
}

TEST_F(WebSocketTest, DroppingTheSocketClosesTheConnection) {
    auto server = std::make_shared<ServerSide>();
    station.webSocket("/push", server->handler());
    auto recorder = std::make_shared<SocketRecorder>();
    auto socket = openSocket(station.webSocketURL("/push"), recorder);
    ASSERT_EQ(recorder->events, (std::vector<std::string>{"open"}));
    // Gives up the test's only pointer to the socket. The station sees the connection close only
    // if nothing else keeps the socket alive.
    socket.reset();
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(server->mutex);
        return server->closed.has_value();
    }));
    // Runs whatever is still queued for the main loop, so that a late event would show. A socket
    // that was dropped tells its delegate nothing, not even that it closed.
    RunLoop::main().drainPosted();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"open"}));
}

} // namespace
