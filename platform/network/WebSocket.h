#pragma once

#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/network/URLRequest.h"

#include <memory>
#include <string>

namespace platform {

namespace detail {
class WebSocketSession;
}

class WebSocket;

// What a WebSocket tells its delegate, on the main run loop.
class WebSocketDelegate {
public:
    virtual ~WebSocketDelegate() = default;
    virtual void webSocketDidOpen(const std::shared_ptr<WebSocket>&) {}
    // A text frame as a string value (or as data when the delegate declines the conversion), a binary
    // frame as a data value.
    virtual void webSocketDidReceiveMessage(const std::shared_ptr<WebSocket>&, const Value& /*message*/) {}
    virtual void webSocketDidFailWithError(const std::shared_ptr<WebSocket>&, const Error&) {}
    virtual void webSocketDidCloseWithCode(const std::shared_ptr<WebSocket>&, int64_t /*code*/,
                                           const std::string& /*reason*/, bool /*wasClean*/) {}
    virtual void webSocketDidReceivePong(const std::shared_ptr<WebSocket>&, const Data& /*payload*/) {}
    virtual bool webSocketShouldConvertTextFrameToString(const std::shared_ptr<WebSocket>&) { return true; }
};

// A WebSocket client for ws:// and wss:// addresses (wss judged by the request's TLS policy, like any
// https call). The request's header fields and stored cookies go with the opening handshake; its
// time-out bounds the opening. Dropping the last reference closes the connection. Use from the main thread.
class WebSocket : public Object {
    APP_OBJECT(WebSocket, Object)
public:
    enum class ReadyState { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

    void setDelegate(std::weak_ptr<WebSocketDelegate> delegate) { delegate_ = std::move(delegate); }
    ReadyState readyState() const { return state_; }
    const URLRequest& request() const { return request_; }

    void open();
    // Frames go out only while the socket is open; otherwise nothing is sent and the answer is false.
    bool send(const std::string& text);
    bool sendData(const Data& bytes);
    bool sendPing(const Data& payload = {});
    // Starts the closing handshake; the delegate hears the close when the server has answered.
    void closeWithCode(int64_t code, const std::string& reason);
    void close() { closeWithCode(1000, ""); }

    ~WebSocket() override;

    // Passkey (see Clock.h): the session on the socket thread reports through these, on the main loop.
    class WebSocketSessionKey {
        friend class detail::WebSocketSession;
        WebSocketSessionKey() = default;
    };
    void didOpen(WebSocketSessionKey);
    void didReceive(WebSocketSessionKey, bool binary, std::string payload);
    void didReceivePong(WebSocketSessionKey, std::string payload);
    void didClose(WebSocketSessionKey, int64_t code, std::string reason, bool wasClean);
    void didFail(WebSocketSessionKey, const Error& error) { fail(error); }

protected:
    WebSocket() = default;
    // create(request) or create(url): a socket for the address, not yet open.
    void init(URLRequest request) { request_ = std::move(request); }
    void init(const std::string& url) { init(URLRequest(url)); }

private:
    void fail(const Error& error);
    std::shared_ptr<WebSocketDelegate> liveDelegate() const { return delegate_.lock(); }
    void finish(ReadyState state);

    URLRequest request_;
    std::weak_ptr<WebSocketDelegate> delegate_;
    std::shared_ptr<detail::WebSocketSession> session_;
    TimerPtr openTimeout_;
    ReadyState state_ = ReadyState::Connecting;
    bool opened_ = false;
};

} // namespace platform
