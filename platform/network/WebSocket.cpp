/*
 * Runs WebSocket connections on Boost.Beast with the work split between two threads. The public
 * object lives on the main loop and owns the ready state, the opening timer and the delegate
 * calls, while a session on the engine's thread owns the stream, the buffers and the queue of
 * outgoing messages. Commands cross over as blocks posted to the io_context, and reports come back
 * as blocks posted to the main loop, so neither side needs a lock. A session goes through resolve,
 * connect, TLS for secure sockets and the upgrade before it reads and writes. Both sides check for
 * an ending first, since a block may arrive after it.
 */
#include "platform/network/WebSocket.h"

#include "platform/core/MainThread.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URL.h"
#include "platform/network/URLError.h"
#include "platform/network/detail/TrustEvaluation.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <thread>

namespace platform {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

namespace detail {

// The WebSocket client's own network thread: one io_context for every socket of the process, not per launch (an
// engine, no app state).
class WebSocketEngine {
public:
    static WebSocketEngine& shared() {
        static WebSocketEngine* engine = new WebSocketEngine(); // never destroyed: runs until exit
        return *engine;
    }
    net::io_context& io() { return io_; }

private:
    // The work guard keeps run() from returning while no socket has anything pending. Members are
    // built in the order they are declared, so the io_context and its guard exist before the
    // thread starts using them. With a single thread in run(), session handlers never overlap.
    WebSocketEngine() : work_(net::make_work_guard(io_)), thread_([this] { io_.run(); }) {}
    net::io_context io_;
    net::executor_work_guard<net::io_context::executor_type> work_;
    std::thread thread_;
};

// The network side of one socket, on the engine's thread. It reports to its WebSocket on the main loop.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    // What the session needs from the main side, handed over once so that it never reads the
    // WebSocket's members from its own thread. The owner is weak, so a session cannot keep an
    // abandoned socket alive.
    struct Setup {
        std::weak_ptr<WebSocket> owner;
        URL url;
        std::vector<std::pair<std::string, std::string>> headers;
        TLSPolicy tls;
    };

    explicit WebSocketSession(Setup setup) : setup_(std::move(setup)) {}
    virtual ~WebSocketSession() = default;
    virtual void start() = 0;
    virtual void enqueue(int kind, std::string payload, uint16_t code = 0) = 0;
    virtual void abort() = 0;

    enum Kind { Text, Binary, Ping, Close };

protected:
    // The owner is locked on the main loop and not here, so a temporary reference that turns out
    // to be the last is released there too. When the socket has gone, the report is dropped.
    template <class Fn>
    void report(Fn fn) {
        RunLoop::main().post([owner = setup_.owner, fn = std::move(fn)]() mutable {
            if (auto socket = owner.lock()) fn(*socket);
        });
    }
    void reportOpen() {
        report([](WebSocket& s) { s.didOpen({}); });
    }
    void reportMessage(bool binary, std::string payload) {
        report([binary, p = std::move(payload)](WebSocket& s) mutable { s.didReceive({}, binary, std::move(p)); });
    }
    void reportPong(std::string payload) {
        report([p = std::move(payload)](WebSocket& s) mutable { s.didReceivePong({}, std::move(p)); });
    }
    void reportClose(int64_t code, std::string reason, bool clean) {
        report(
            [code, r = std::move(reason), clean](WebSocket& s) mutable { s.didClose({}, code, std::move(r), clean); });
    }
    void reportFailure(int64_t code) {
        Error error = makeURLError(code, setup_.url.absoluteString());
        report([error](WebSocket& s) { s.didFail({}, error); });
    }

    Setup setup_;
};

namespace {

using PlainStream = beast::tcp_stream;
using SecureStream = beast::ssl_stream<beast::tcp_stream>;

template <class Stream>
constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

// The stream type decides between a plain and a TLS connection at compile time; the steps before
// and after the TLS handshake are the same for both. Once started, its methods run on the engine's
// thread, and each pending operation holds a shared pointer that keeps the session alive until its
// handler has run.
template <class Stream>
class Session final : public WebSocketSession {
public:
    explicit Session(Setup setup)
        : WebSocketSession(std::move(setup)), resolver_(WebSocketEngine::shared().io()),
          context_(makeContext(setup_.tls, trust_)), ws_(makeStream(WebSocketEngine::shared().io(), context_.get())) {}

    void start() override {
        std::string host = setup_.url.host();
        resolver_.async_resolve(host, std::to_string(setup_.url.effectivePort()),
                                [self = shared()](beast::error_code ec, tcp::resolver::results_type results) {
                                    // abort() cancels pending work, which still brings the
                                    // handlers here with an error; the flag keeps that from being
                                    // reported as a failure.
                                    if (self->ended_) return;
                                    if (ec) return self->fail(URLErrorCode::CannotFindHost);
                                    self->connect(results);
                                });
    }

    void enqueue(int kind, std::string payload, uint16_t code) override {
        if (ended_) return;
        outbox_.push_back({kind, std::move(payload), code});
        // A Beast stream allows one message write at a time. While one is running, or before the
        // upgrade is done, the message just waits in the queue and is picked up by writeNext.
        if (!writing_ && opened_) writeNext();
    }

    void abort() override {
        // Set before the cancel and close below, so the handlers they wake find the session ended
        // and stay silent. The error of close is ignored because there may be no open socket yet.
        ended_ = true;
        resolver_.cancel();
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    struct Outgoing {
        int kind;
        std::string payload;
        uint16_t code;
    };

    // The context must judge certificates before the connection's TLS state is made from it.
    static std::unique_ptr<ssl::context> makeContext(const TLSPolicy& policy, TrustEvaluation& trust) {
        // A plain stream has no TLS, and its makeStream never touches the null context.
        if (!kSecure<Stream>) return nullptr;
        auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
        trust.policy = policy;
        // The context keeps the address of this session's trust_, so the evaluation reads the
        // policy copied just above and leaves its verdict where connect() can find it.
        installTrustEvaluation(context->native_handle(), &trust);
        return context;
    }

    static websocket::stream<Stream> makeStream(net::io_context& io, ssl::context* context) {
        // The choice has to be made at compile time, because a plain stream has no constructor
        // that takes a TLS context.
        if constexpr (kSecure<Stream>)
            return websocket::stream<Stream>(io, *context);
        else
            return websocket::stream<Stream>(io);
    }

    // Works only once a shared pointer owns the session, so it cannot be called from the
    // constructor.
    std::shared_ptr<Session> shared() { return std::static_pointer_cast<Session>(shared_from_this()); }

    void fail(int64_t code) {
        // The first failure ends the session; errors from operations that abort() cuts short do
        // not produce a second report.
        if (ended_) return;
        abort();
        reportFailure(code);
    }

    void connect(const tcp::resolver::results_type& results) {
        // Tries the resolved addresses in turn and reports an error only when none of them
        // accepts.
        beast::get_lowest_layer(ws_).async_connect(results, [self = shared()](beast::error_code ec,
                                                                              const tcp::endpoint&) {
            if (self->ended_) return;
            if (ec) {
                bool offline = ec == net::error::network_unreachable || ec == net::error::network_down;
                return self->fail(offline ? URLErrorCode::NotConnectedToInternet : URLErrorCode::CannotConnectToHost);
            }
            if constexpr (kSecure<Stream>) {
                bool checkName = self->setup_.tls.validatesDomainName;
                // The expected host must be in place before the handshake, because the certificate
                // is judged while it runs.
                setExpectedHost(self->ws_.next_layer().native_handle(), self->setup_.url.host(),
                                self->setup_.url.hostIsIPAddress(), checkName);
                self->ws_.next_layer().async_handshake(ssl::stream_base::client, [self](beast::error_code tlsError) {
                    if (self->ended_) return;
                    // The flag tells a refused certificate from other TLS faults, such as the two
                    // sides sharing no protocol version.
                    if (tlsError)
                        return self->fail(self->trust_.rejected ? URLErrorCode::ServerCertificateUntrusted
                                                                : URLErrorCode::SecureConnectionFailed);
                    self->handshake();
                });
            } else {
                self->handshake();
            }
        });
    }

    void handshake() {
        auto headers = setup_.headers;
        // Beast calls this while building the upgrade request. set() replaces a field of the same
        // name, so of two entries with one name the later stands.
        ws_.set_option(websocket::stream_base::decorator([headers](websocket::request_type& request) {
            for (const auto& [name, value] : headers) request.set(name, value);
        }));
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = websocket::stream_base::none(); // the main loop's clock bounds the opening
        // Without an idle limit or automatic pings, a quiet connection stays open until a read or
        // write on it fails.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        // The stream owned by this session stores the callback, so a plain this is enough, while a
        // shared pointer would make the session own itself. Beast answers incoming pings on its
        // own, and only pongs are passed on. The payload view lasts just for the call, hence the
        // copy.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
            if (kind == websocket::frame_type::pong) reportPong(std::string(payload));
        });
        const URL& url = setup_.url;
        // The Host field needs the brackets that URL::host() leaves off: host "::1" with port 9001
        // becomes "[::1]:9001". A port the URL does not spell out is left off.
        std::string host = url.host().find(':') != std::string::npos ? "[" + url.host() + "]" : url.host();
        if (url.port()) host += ":" + std::to_string(*url.port());
        std::string target = url.path().empty() ? "/" : url.path();
        if (url.query()) target += "?" + *url.query();
        ws_.async_handshake(response_, host, target, [self = shared()](beast::error_code ec) {
            if (self->ended_) return;
            // upgrade_declined means the server did answer, but not with a switch to WebSocket;
            // other errors count as a lost connection.
            if (ec)
                return self->fail(ec == websocket::error::upgrade_declined ? URLErrorCode::BadServerResponse
                                                                           : URLErrorCode::NetworkConnectionLost);
            self->opened_ = true;
            // Posted before the first read begins, so the owner hears of the opening before any
            // message.
            self->reportOpen();
            self->read();
            if (!self->outbox_.empty()) self->writeNext();
        });
    }

    void read() {
        // One read is pending at a time, and each message handled starts the next. A handler that
        // returns early ends the loop and lets go of its reference to the session.
        ws_.async_read(buffer_, [self = shared()](beast::error_code ec, size_t) {
            if (self->ended_) return;
            if (ec == websocket::error::closed) return self->closed();
            // A read cut short by our own closing handshake: the close's completion reports.
            if (ec == net::error::operation_aborted && self->closeSent_) return;
            if (ec) return self->fail(URLErrorCode::NetworkConnectionLost);
            bool binary = !self->ws_.got_text();
            std::string payload = beast::buffers_to_string(self->buffer_.data());
            // The buffer is emptied after the copy; otherwise the next message would be appended
            // to this one.
            self->buffer_.consume(self->buffer_.size());
            self->reportMessage(binary, std::move(payload));
            self->read();
        });
    }

    // The closing handshake is over (whoever began it): report the peer's code and reason.
    void closed() {
        // Both the pending read and our own close can complete when the handshake ends, and the
        // first one here makes the report.
        if (ended_) return;
        ended_ = true;
        const auto& reason = ws_.reason();
        reportClose(reason.code, std::string(reason.reason.data(), reason.reason.size()), true);
    }

    void writeNext() {
        // Reached again after each finished write, so clearing the flag here is what lets the next
        // enqueue start writing.
        if (outbox_.empty() || ended_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        // The message stays at the front until its write completes, because the write only points
        // at its bytes. Adding to the back of a deque does not move the elements already in it.
        Outgoing& next = outbox_.front();
        auto done = [self = shared()](beast::error_code ec, size_t = 0) {
            self->outbox_.pop_front();
            if (ec) {
                self->writing_ = false;
                return; // the read side reports the broken connection
            }
            self->writeNext();
        };
        switch (next.kind) {
        case Text:
        case Binary:
            // The frame type is a setting of the stream, so it has to be set before each write.
            ws_.binary(next.kind == Binary);
            ws_.async_write(net::buffer(next.payload), done);
            break;
        case Ping:
            // The protocol limits the payload of a control frame to 125 bytes, so a longer one is
            // cut.
            ws_.async_ping(websocket::ping_data(next.payload.substr(0, 125)),
                           [done](beast::error_code ec) { done(ec); });
            break;
        case Close: {
            websocket::close_reason reason;
            reason.code = next.code;
            // The reason is cut to the 123 bytes that remain of a control frame after its two-byte
            // code.
            reason.reason = next.payload.substr(0, reason.reason.max_size());
            // Set before the close starts, so that a read it interrupts is recognised as our own
            // doing and not as a lost connection.
            closeSent_ = true;
            ws_.async_close(reason, [self = shared()](beast::error_code ec) {
                // Nothing may follow a close frame, so messages queued behind it are dropped.
                self->outbox_.clear();
                self->writing_ = false;
                if (self->ended_) return;
                if (ec) return self->fail(URLErrorCode::NetworkConnectionLost);
                self->closed();
            });
            break;
        }
        }
    }

    tcp::resolver resolver_;
    // Declared before context_ and ws_ because makeContext fills it in and the stream is built
    // from that context. Destruction runs the other way round, so it outlives both users of its
    // address.
    TrustEvaluation trust_;
    std::unique_ptr<ssl::context> context_;
    websocket::stream<Stream> ws_;
    websocket::response_type response_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false;
    bool opened_ = false;
    // Never cleared once set, whether by abort() or by a finished closing handshake.
    bool ended_ = false;
    bool closeSent_ = false;
};

} // namespace
} // namespace detail

WebSocket::~WebSocket() {
    if (openTimeout_) openTimeout_->invalidate();
    if (session_) {
        // The session belongs to the engine's thread, so it is aborted there; the block holds it
        // until then.
        net::post(detail::WebSocketEngine::shared().io(), [s = std::move(session_)] { s->abort(); });
    }
}

void WebSocket::open() {
    APP_ASSERT_MAIN_THREAD();
    // A socket opens once. opened_ also covers the bad-URL path below, where session_ stays empty
    // and a second call would otherwise post the error again.
    if (session_ || state_ != ReadyState::Connecting || opened_) return;
    opened_ = true;
    auto self = sharedAs<WebSocket>();
    auto url = URL::parse(request_.url);
    std::string scheme = url ? url->scheme() : "";
    if (!url || (scheme != "ws" && scheme != "wss")) {
        Error error = makeURLError(url ? URLErrorCode::UnsupportedURL : URLErrorCode::BadURL, request_.url);
        // Posted so that the delegate hears of the failure after open() has returned, just as it
        // does for network errors.
        RunLoop::main().post([self, error] { self->fail(error); });
        return;
    }

    detail::WebSocketSession::Setup setup{self, *url, {}, request_.tlsPolicy};
    for (const auto& [name, value] : request_.allHTTPHeaderFields.fields()) {
        // Fields with a line break are left out, since it would end the header line early and turn
        // the rest into another field.
        if (name.find_first_of("\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos)
            setup.headers.emplace_back(name, value);
    }
    if (request_.httpShouldHandleCookies && !request_.allHTTPHeaderFields.contains("Cookie")) {
        for (auto& field : HTTPCookie::requestHeaderFields(HTTPCookieStorage::shared().cookiesForURL(*url)))
            setup.headers.push_back(field);
    }
    if (url->isSecure())
        session_ = std::make_shared<detail::Session<detail::SecureStream>>(std::move(setup));
    else
        session_ = std::make_shared<detail::Session<detail::PlainStream>>(std::move(setup));
    net::post(detail::WebSocketEngine::shared().io(), [s = session_] { s->start(); });

    // This one limit covers resolving, connecting, TLS and the upgrade together; unlike
    // URLConnection's timer, it is not restarted by progress.
    double timeout = request_.timeoutInterval > 0 ? request_.timeoutInterval : 60.0;
    std::weak_ptr<Object> weak = weak_from_this();
    openTimeout_ = RunLoop::main().postDelayed(timeout, [weak] {
        if (auto object = weak.lock()) {
            auto socket = std::static_pointer_cast<WebSocket>(object);
            if (socket->state_ == ReadyState::Connecting)
                socket->fail(makeURLError(URLErrorCode::TimedOut, socket->request_.url));
        }
    });
}

// True means that the text was handed to the session, not that it was sent; a later write error
// shows up as a failure or close report. Before the opening and once closing has begun, nothing is
// accepted.
bool WebSocket::send(const std::string& text) {
    if (state_ != ReadyState::Open) return false;
    net::post(detail::WebSocketEngine::shared().io(),
              [s = session_, text] { s->enqueue(detail::WebSocketSession::Text, text); });
    return true;
}

bool WebSocket::sendData(const Data& bytes) {
    if (state_ != ReadyState::Open) return false;
    // Bytes travel as a std::string so that the queue has one payload type; the kind decides which
    // frame goes out.
    net::post(detail::WebSocketEngine::shared().io(), [s = session_, p = std::string(bytes.begin(), bytes.end())] {
        s->enqueue(detail::WebSocketSession::Binary, p);
    });
    return true;
}

bool WebSocket::sendPing(const Data& payload) {
    if (state_ != ReadyState::Open) return false;
    net::post(detail::WebSocketEngine::shared().io(), [s = session_, p = std::string(payload.begin(), payload.end())] {
        s->enqueue(detail::WebSocketSession::Ping, p);
    });
    return true;
}

void WebSocket::closeWithCode(int64_t code, const std::string& reason) {
    if (state_ == ReadyState::Connecting) {
        // Closing before the socket has opened abandons it without a report.
        finish(ReadyState::Closed);
        return;
    }
    if (state_ != ReadyState::Open) return;
    // From here on sends are refused and a second close is ignored, but messages that still arrive
    // are delivered until the closing handshake ends. The close waits in the same queue, behind
    // messages sent before it.
    state_ = ReadyState::Closing;
    net::post(detail::WebSocketEngine::shared().io(),
              [s = session_, code, reason] { s->enqueue(detail::WebSocketSession::Close, reason, uint16_t(code)); });
}

// The common way out for closing early, a close report and a failure. It stops the timer and
// aborts the session, which also closes the TCP socket after a completed closing handshake.
// Callers notify the delegate afterwards, if at all.
void WebSocket::finish(ReadyState state) {
    state_ = state;
    if (openTimeout_) openTimeout_->invalidate();
    openTimeout_.reset();
    if (session_) net::post(detail::WebSocketEngine::shared().io(), [s = std::move(session_)] { s->abort(); });
    session_.reset();
}

void WebSocket::didOpen(WebSocketSessionKey) {
    // The opening may have been posted just before a time-out or an early close was handled; it
    // must not revive the socket.
    if (state_ != ReadyState::Connecting) return;
    if (openTimeout_) openTimeout_->invalidate();
    openTimeout_.reset();
    // Changed before the delegate is told, so that it can send from within the callback.
    state_ = ReadyState::Open;
    if (auto delegate = liveDelegate()) delegate->webSocketDidOpen(sharedAs<WebSocket>());
}

void WebSocket::didReceive(WebSocketSessionKey, bool binary, std::string payload) {
    if (state_ != ReadyState::Open && state_ != ReadyState::Closing) return;
    auto delegate = liveDelegate();
    if (!delegate) return;
    auto self = sharedAs<WebSocket>();
    // The delegate is asked for each text message whether it wants a string; if not, and for
    // binary messages without asking, it gets bytes.
    if (!binary && delegate->webSocketShouldConvertTextFrameToString(self))
        delegate->webSocketDidReceiveMessage(self, Value(std::move(payload)));
    else
        delegate->webSocketDidReceiveMessage(self, Value(Data(payload.begin(), payload.end())));
}

void WebSocket::didReceivePong(WebSocketSessionKey, std::string payload) {
    if (state_ != ReadyState::Open && state_ != ReadyState::Closing) return;
    if (auto delegate = liveDelegate())
        delegate->webSocketDidReceivePong(sharedAs<WebSocket>(), Data(payload.begin(), payload.end()));
}

void WebSocket::didClose(WebSocketSessionKey, int64_t code, std::string reason, bool wasClean) {
    if (state_ == ReadyState::Closed) return;
    // Closed is set before the delegate hears of it, so a send or close from the callback does
    // nothing.
    finish(ReadyState::Closed);
    if (auto delegate = liveDelegate())
        delegate->webSocketDidCloseWithCode(sharedAs<WebSocket>(), code, reason, wasClean);
}

void WebSocket::fail(const Error& error) {
    // A time-out on the main loop can cross a report from the network thread; whichever is handled
    // first closes the socket, and the other returns here or in didClose.
    if (state_ == ReadyState::Closed) return;
    finish(ReadyState::Closed);
    if (auto delegate = liveDelegate()) delegate->webSocketDidFailWithError(sharedAs<WebSocket>(), error);
}

} // namespace platform
