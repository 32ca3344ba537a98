// The station's network side: Boost.Beast sessions on one io_context thread.
#include "station/Stalls.h"
#include "station/StationImpl.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <fcntl.h>
#include <future>
#include <thread>
#include <type_traits>

namespace station {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using PlainStream = beast::tcp_stream;
using SecureStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

// One count for all servers of the process. It is atomic because each server changes it on its own
// io thread while other threads read it.
std::atomic<size_t> heldStalls{0};

// Anything the server must be able to close when it stops or releases stalls.
class Session {
public:
    virtual ~Session() = default;
    // Called on the io thread. It closes the socket at once, and pending operations then end with
    // an error.
    virtual void closeNow() = 0;
};

} // namespace

// Accepts connections and owns what they run on. Sessions, stalls and handlers are touched on the
// io thread alone and so need no lock; stop() and releaseStalls() come from other threads and post
// their work there.
class BeastServer : public Server {
public:
    explicit BeastServer(Station::Impl& station) : station_(station) {}
    ~BeastServer() override { stop(); }

    platform::Status start() override;
    void stop() override;
    void releaseStalls() override;
    uint16_t port() const override { return port_; }
    uint16_t httpsPort() const override { return httpsPort_; }

    Station::Impl& station() { return station_; }
    ssl::context* sslContext() { return sslContext_ ? &*sslContext_ : nullptr; }
    // Session bookkeeping, on the io thread only.
    void track(const std::shared_ptr<Session>& session) {
        // Clearing out ended sessions at each new one keeps the list from growing with every
        // connection ever made.
        std::erase_if(sessions_, [](auto& w) { return w.expired(); });
        sessions_.push_back(session);
    }
    void holdStalled(std::shared_ptr<Session> session) {
        stalled_.push_back(std::move(session));
        ++heldStalls;
    }
    // A held request whose client gave up, or that was closed here, is held no more.
    void dropStalled(const Session* session) {
        // Subtracts what was really removed. A session already let go by dropAllStalled() still
        // gets here when its read fails, finds nothing and subtracts 0, so it is not counted off
        // twice.
        heldStalls -= size_t(std::erase_if(stalled_, [session](const auto& held) { return held.get() == session; }));
    }
    void dropAllStalled() {
        // The size has to be taken off before clear() makes it 0.
        heldStalls -= stalled_.size();
        stalled_.clear();
    }

private:
    platform::Status listen(tcp::acceptor& acceptor, uint16_t wanted, uint16_t& bound);
    void accept(tcp::acceptor& acceptor, bool secure);

    Station::Impl& station_;
    // Declared before the acceptors and timers, so it is destroyed after them; they refer to it.
    std::unique_ptr<net::io_context> ioc_;
    std::optional<ssl::context> sslContext_;
    std::unique_ptr<tcp::acceptor> http_;
    std::unique_ptr<tcp::acceptor> https_;
    std::unique_ptr<net::steady_timer> acceptPause_[2]; // made ahead: a shortage of descriptors is no time to allocate
    std::thread thread_;
    // Weak, because a session is kept alive by its own pending operations and should vanish when
    // the last one ends.
    std::vector<std::weak_ptr<Session>> sessions_;
    // Strong references to the sessions that wait under a stall fault; heldStalls moves in step
    // with this list.
    std::vector<std::shared_ptr<Session>> stalled_;
    // Atomic, as other threads ask for the ports while start() and stop() set them. 0 means not
    // running.
    std::atomic<uint16_t> port_{0};
    std::atomic<uint16_t> httpsPort_{0};
};

namespace {

template <class Stream>
constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

// Seconds as the stream's timers count them.
std::chrono::steady_clock::duration span(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Takes over the stream of an HTTP session after an upgrade. Sends may come from any thread: they
// are posted to the io thread, queued in outbox_ and written one at a time, while one read loop
// delivers messages. Each pending operation holds a shared pointer to the session, which ends when
// none is left.
template <class Stream>
class WebSocketSession : public Session,
                         public WebSocketPeer,
                         public std::enable_shared_from_this<WebSocketSession<Stream>> {
public:
    WebSocketSession(Stream&& stream, WebSocketHandler handler)
        : ws_(std::move(stream)), handler_(std::move(handler)) {}

    void accept(http::request<http::string_body> request) {
        // The HTTP session has switched off the stream's own timer; from here the WebSocket layer
        // times the handshake and idle connections.
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.async_accept(request, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return;
            // Reading starts after onOpen returns, so the handler sees the opening before the
            // first message.
            if (self->handler_.onOpen) self->handler_.onOpen(self);
            self->read();
        });
    }

    void sendText(std::string text) override { enqueue(false, std::move(text)); }
    void sendBinary(std::string bytes) override { enqueue(true, std::move(bytes)); }
    // Closes after the messages already queued: while a write is running the reason just waits in
    // pendingClose_, and writeNext() sends it once the outbox is empty. The reason text is cut to
    // what a close frame can hold.
    void close(uint16_t code, std::string reason) override {
        net::post(ws_.get_executor(), [self = this->shared_from_this(), code, reason = std::move(reason)] {
            websocket::close_reason closeReason;
            closeReason.code = code;
            closeReason.reason = reason.substr(0, closeReason.reason.max_size());
            self->pendingClose_ = closeReason;
            if (!self->writing_) self->closeNext();
        });
    }
    // Cuts the TCP connection without a close frame. The pending read then fails and reports 1006
    // to onClose.
    void closeNow() override {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }
    // Posted, because closeNow() must run on the io thread and a peer may be dropped from any
    // other.
    void drop() override {
        net::post(ws_.get_executor(), [self = this->shared_from_this()] { self->closeNow(); });
    }

private:
    void read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                if (self->handler_.onClose) {
                    // This error means that the closing handshake took place, so the client's code
                    // and reason are there to pass on. Any other error is a lost connection and is
                    // reported as 1006, the code for a close without a close frame.
                    if (ec == websocket::error::closed)
                        self->handler_.onClose(self->ws_.reason().code, std::string(self->ws_.reason().reason.data(),
                                                                                    self->ws_.reason().reason.size()));
                    else
                        self->handler_.onClose(1006, "");
                }
                // No new read is started, which ends the loop and gives up its hold on the
                // session.
                return;
            }
            WebSocketMessage message{!self->ws_.got_text(), beast::buffers_to_string(self->buffer_.data())};
            // The next read appends to the buffer; without this, each message would begin with the
            // ones before it.
            self->buffer_.consume(self->buffer_.size());
            // Runs on the io thread, so a handler that blocks holds up every connection of this
            // station.
            if (self->handler_.onMessage) self->handler_.onMessage(self, message);
            self->read();
        });
    }

    void enqueue(bool binary, std::string data) {
        net::post(ws_.get_executor(), [self = this->shared_from_this(), binary, data = std::move(data)]() mutable {
            self->outbox_.emplace_back(binary, std::move(data));
            // With a write in progress the message just waits; the completion of that write takes
            // it up.
            if (!self->writing_) self->writeNext();
        });
    }

    void writeNext() {
        // The queue has run dry, which is the moment a close asked for during the writes may go
        // out.
        if (outbox_.empty()) {
            writing_ = false;
            closeNext();
            return;
        }
        writing_ = true;
        // The text or binary setting belongs to the stream, not to the message, so it is set anew
        // before each write.
        ws_.binary(outbox_.front().first);
        // The buffer points into the front entry, which must stay until the write completes.
        // Entries added meanwhile at the back of a deque do not move it.
        ws_.async_write(net::buffer(outbox_.front().second),
                        [self = this->shared_from_this()](beast::error_code ec, size_t) {
                            self->outbox_.pop_front();
                            if (ec) {
                                // After a failed write the rest cannot be sent. onClose is left to
                                // the read loop, so it is not called from here.
                                self->outbox_.clear();
                                self->writing_ = false;
                                return;
                            }
                            self->writeNext();
                        });
    }

    void closeNext() {
        if (!pendingClose_) return;
        auto reason = *pendingClose_;
        // Cleared before closing, so that one request for a close sends one close frame.
        pendingClose_.reset();
        ws_.async_close(reason, [self = this->shared_from_this()](beast::error_code) {});
    }

    websocket::stream<Stream> ws_;
    WebSocketHandler handler_;
    beast::flat_buffer buffer_;
    std::deque<std::pair<bool, std::string>> outbox_;
    // True while an async_write is outstanding. The stream allows one at a time, so enqueue() and
    // close() check it first.
    bool writing_ = false;
    std::optional<websocket::close_reason> pendingClose_;
};

// One connection, plain or TLS: read a request, let the station plan the answer, write it, and
// read the next if the connection is kept. One step starts the next, and the pending step's
// handler holds the session alive.
template <class Stream>
class HttpSession : public Session, public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(BeastServer& server, Stream&& stream) : server_(server), stream_(std::move(stream)) {}

    void run() {
        if constexpr (kSecure<Stream>) {
            // A client that never finishes its handshake does not hold its connection for good.
            beast::get_lowest_layer(stream_).expires_after(span(server_.station().options.handshakeTimeout));
            stream_.async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
                // A handshake that fails or outlasts its timer ends here.
                if (ec) return self->closeNow();
                self->read();
            });
        } else {
            read();
        }
    }

    // Pending operations end with an error, and the session goes when their handlers let go of it.
    void closeNow() override {
        beast::error_code ec;
        beast::get_lowest_layer(stream_).socket().close(ec);
    }

private:
    void read() {
        // A parser serves one message, so each request gets a new one. buffer_ is kept, as it may
        // already hold the start of the next request.
        parser_.emplace();
        // 64 << 20 is 67,108,864 bytes (64 MiB). A larger body makes the read fail, and the
        // connection closes without an answer.
        parser_->body_limit(64u << 20);
        // Nor does one that never finishes its request (or never sends the next on a kept connection).
        beast::get_lowest_layer(stream_).expires_after(span(server_.station().options.readTimeout));
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        // Covers a client that closed, a timeout, a malformed request and a body over the limit
        // alike.
        if (ec) return closeNow();
        // Answers, stalls and WebSockets keep their own time.
        beast::get_lowest_layer(stream_).expires_never();
        http::request<http::string_body> message = parser_->release();
        HttpRequest request = convert(message);
        // An upgrade for a path without a WebSocket handler falls through and is answered like any
        // other request.
        if (websocket::is_upgrade(message)) {
            if (auto handler = server_.station().webSocketFor(request)) {
                // This branch skips plan(), which does the capturing for other requests; faults
                // are not looked up for it either.
                server_.station().capture(request);
                // The stream moves to the new session. This one starts no further operation and so
                // ends after returning.
                auto session = std::make_shared<WebSocketSession<Stream>>(std::move(stream_), std::move(*handler));
                server_.track(session);
                session->accept(std::move(message));
                return;
            }
        }
        // Runs the route's handler right here on the io thread; a slow handler delays the other
        // connections too.
        auto plan = server_.station().plan(request);
        // Kept in members because the answer may be written later, when the message is gone.
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        head_ = request.method == "HEAD";
        if (!plan.fault) return write(std::move(plan.response));

        switch (plan.fault->kind) {
        // Held first, so the stall is counted before its wait can end.
        case Fault::Kind::Stall: server_.holdStalled(this->shared_from_this()); return waitForGiveUp();
        case Fault::Kind::DropConnection: return closeNow();
        case Fault::Kind::DropMidBody: return writeHalf(std::move(plan.response));
        case Fault::Kind::Delay: {
            // The route has already run in plan(); just the sending waits. The timer is captured
            // by its own handler, since destroying it would cancel the wait, and other connections
            // are served meanwhile.
            auto timer = std::make_shared<net::steady_timer>(stream_.get_executor());
            timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(plan.fault->seconds)));
            timer->async_wait([self = this->shared_from_this(), timer,
                               response = std::move(plan.response)](beast::error_code waitError) mutable {
                if (waitError) return;
                self->write(std::move(response));
            });
            return;
        }
        // plan() has already put the fault's status or broken body into the response, so it is
        // sent like a normal one.
        case Fault::Kind::Status:
        case Fault::Kind::MalformedBody: return write(std::move(plan.response));
        }
    }

    HttpRequest convert(const http::request<http::string_body>& message) {
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        size_t question = request.target.find('?');
        // "/a/b?x=1" gives path "/a/b" and query "x=1". Without "?" the path is the whole target.
        // Both stay percent-encoded here.
        request.path = request.target.substr(0, question);
        if (question != std::string::npos) request.query = request.target.substr(question + 1);
        for (const auto& field : message) {
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        request.body = message.body();
        // Recorded now, because the capture may later throw the body away.
        request.bodySize = request.body.size();
        request.secure = kSecure<Stream>;
        return request;
    }

    void write(HttpResponse response) {
        // Shared with the completion handler, as the message must outlive the asynchronous write.
        auto message = std::make_shared<http::response<http::string_body>>();
        message->result(unsigned(response.status));
        message->version(version_);
        message->set(http::field::server, "development-station");
        // insert, unlike set, keeps headers that share a name, such as several Set-Cookie lines.
        for (auto& [name, value] : response.headers) message->insert(name, value);
        message->keep_alive(keepAlive_);
        // Taken before the body is moved away, since the HEAD case below still needs it.
        size_t length = response.body.size();
        message->body() = std::move(response.body);
        if (response.chunked) {
            message->chunked(true);
        } else {
            message->prepare_payload();
        }
        // A HEAD answer carries the length a GET would have, but no body: for 120 bytes it says
        // Content-Length: 120 and sends the head alone. The length is set again after
        // prepare_payload() has done its part.
        if (head_) {
            message->body().clear();
            if (!response.chunked) message->content_length(length);
        }
        http::async_write(stream_, *message, [self = this->shared_from_this(), message](beast::error_code ec, size_t) {
            if (ec || !self->keepAlive_) return self->closeNow();
            // Back to the start for the next request on the kept connection.
            self->read();
        });
    }

    // A stalled request stays unanswered; reading on notices the client closing its end.
    void waitForGiveUp() {
        auto scrap = std::make_shared<std::array<char, 512>>();
        stream_.async_read_some(net::buffer(*scrap),
                                [self = this->shared_from_this(), scrap](beast::error_code ec, size_t) {
                                    // Whatever the client still sends is thrown away. With the
                                    // stream's timer off, the wait ends when the client closes or
                                    // the station closes the socket.
                                    if (!ec) return self->waitForGiveUp();
                                    self->server_.dropStalled(self.get());
                                    self->closeNow();
                                });
    }

    // The head announces the whole body; half of it goes out, then the connection closes.
    void writeHalf(HttpResponse response) {
        // An empty body has no half to send, so a filler stands in: 1024 bytes announced, 512
        // sent.
        if (response.body.empty()) response.body.assign(1024, 'x');
        // Written by hand, as the length announced must differ from the bytes that follow.
        std::string text = "HTTP/1.1 " + std::to_string(response.status) + " Station\r\n";
        for (auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n";
        // Rounded down: of 1001 bytes 500 go out, of a single byte none.
        text += response.body.substr(0, response.body.size() / 2);
        auto buffer = std::make_shared<std::string>(std::move(text));
        net::async_write(stream_, net::buffer(*buffer),
                         [self = this->shared_from_this(), buffer](beast::error_code, size_t) { self->closeNow(); });
    }

    // A plain reference is enough: stop() destroys the io_context, and the sessions its handlers
    // hold, while the server still exists.
    BeastServer& server_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool keepAlive_ = true;
    bool head_ = false;
    // HTTP/1.1 in Beast's notation, major times ten plus minor.
    unsigned version_ = 11;
};

} // namespace

namespace {
// Reads the descriptor's flags first, so that the others stay as they are.
void closeOnExec(int fd) { ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC); }
} // namespace

// Listens on the loopback address alone. With port 0 the system picks a free one, and `bound`
// tells which. Each step runs if those before it succeeded, so the message names the first error.
platform::Status BeastServer::listen(tcp::acceptor& acceptor, uint16_t wanted, uint16_t& bound) {
    beast::error_code ec;
    tcp::endpoint endpoint(net::ip::address_v4::loopback(), wanted);
    acceptor.open(endpoint.protocol(), ec);
    // Processes the app starts (the web engine's) must not inherit the port: they would keep it listening after the
    // station stops, and connections to it would wait for ever in a backlog nobody takes.
    if (!ec) closeOnExec(acceptor.native_handle());
    // Must come before bind. It lets a station take a fixed port again while old connections to it
    // are still winding down.
    if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec)
        return platform::Error("station", 1,
                               "cannot listen on 127.0.0.1:" + std::to_string(wanted) + ": " + ec.message());
    bound = acceptor.local_endpoint(ec).port();
    return {};
}

void BeastServer::accept(tcp::acceptor& acceptor, bool secure) {
    // The acceptor is captured by reference: stop() joins the io thread before it destroys the
    // acceptors, so no handler runs after that.
    acceptor.async_accept([this, &acceptor, secure](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor.is_open()) return; // the station stops
        if (ec) {
            // Out of descriptors, or a connection gone before it was taken: accept again a little later.
            net::steady_timer& pause = *acceptPause_[secure ? 1 : 0];
            // Without the pause, a lasting shortage would fail each new accept at once and keep
            // the thread spinning.
            pause.expires_after(std::chrono::milliseconds(50));
            pause.async_wait([this, &acceptor, secure](beast::error_code waitError) {
                if (!waitError && acceptor.is_open()) accept(acceptor, secure);
            });
            return;
        }
        // Accepted sockets need this as well; a child process holding a copy would keep the
        // connection open after the session closed it.
        closeOnExec(socket.native_handle());
        if (secure) {
            auto session = std::make_shared<HttpSession<SecureStream>>(
                *this, SecureStream(PlainStream(std::move(socket)), *sslContext_));
            track(session);
            session->run();
        } else {
            auto session = std::make_shared<HttpSession<PlainStream>>(*this, PlainStream(std::move(socket)));
            track(session);
            session->run();
        }
        // Each acceptor has one accept outstanding, renewed here after every connection.
        accept(acceptor, secure);
    });
}

platform::Status BeastServer::start() {
    // Already running counts as success.
    if (thread_.joinable()) return {};
    ioc_ = std::make_unique<net::io_context>(1);
    const auto& options = station_.options;
    // Collected in locals and published at the end, so the ports do not show a running station
    // when a later step fails.
    uint16_t httpPort = 0, securePort = 0;
    for (auto& pause : acceptPause_) pause = std::make_unique<net::steady_timer>(*ioc_);
    http_ = std::make_unique<tcp::acceptor>(*ioc_);
    if (auto status = listen(*http_, options.port, httpPort); !status) return status;
    if (options.tls) {
        sslContext_.emplace(ssl::context::tls_server);
        beast::error_code ec;
        sslContext_->use_certificate_chain(net::buffer(options.tls->certificatePEM), ec);
        if (!ec) sslContext_->use_private_key(net::buffer(options.tls->privateKeyPEM), ssl::context::pem, ec);
        if (ec) return platform::Error("station", 2, "unusable TLS identity: " + ec.message());
        https_ = std::make_unique<tcp::acceptor>(*ioc_);
        if (auto status = listen(*https_, options.httpsPort, securePort); !status) return status;
        accept(*https_, true);
    }
    // Queued before the thread starts: run() returns as soon as there is no work, and the pending
    // accept is what keeps it going.
    accept(*http_, false);
    port_ = httpPort;
    httpsPort_ = securePort;
    thread_ = std::thread([this] { ioc_->run(); });
    return {};
}

// Closes everything on the io thread, waits for that thread, then takes the parts down. It must
// not be called from a handler, which runs on that very thread and cannot join itself.
void BeastServer::stop() {
    if (!thread_.joinable()) return;
    net::post(*ioc_, [this] {
        beast::error_code ec;
        http_->close(ec);
        if (https_) https_->close(ec);
        for (auto& weak : sessions_) {
            if (auto session = weak.lock()) session->closeNow();
        }
        sessions_.clear();
        dropAllStalled();
        // Makes run() return without working off the handlers still queued.
        ioc_->stop();
    });
    thread_.join();
    // Acceptors and timers refer to the io_context and have to go before it.
    http_.reset();
    https_.reset();
    for (auto& pause : acceptPause_) pause.reset();
    ioc_.reset(); // destroys the handlers still queued, and with them their sessions
    sslContext_.reset();
    port_ = 0;
    httpsPort_ = 0;
}

// Returns after the stalled connections are closed, so the caller finds them gone from the count.
// Called from a handler it would wait for ever, as the posted work needs the thread the handler
// occupies.
void BeastServer::releaseStalls() {
    if (!thread_.joinable()) return;
    std::promise<void> done;
    net::post(*ioc_, [this, &done] {
        // Closing does not change the list during the loop: the failed reads report later, from
        // the io thread's queue.
        for (auto& session : stalled_) session->closeNow();
        dropAllStalled();
        done.set_value();
    });
    done.get_future().wait();
}

size_t heldStalledRequestCount() { return heldStalls; }

std::unique_ptr<Server> Server::create(Station::Impl& station) { return std::make_unique<BeastServer>(station); }

} // namespace station
