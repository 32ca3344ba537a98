#pragma once

#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPURLResponse.h"
#include "platform/network/URLRequest.h"

#include <memory>
#include <optional>

namespace platform {

namespace detail {
class Transfer;
}

class URLConnection;

// What a connection tells its delegate, always on the main run loop: the response head (again for each
// new response), data chunks as they arrive, body upload progress, then either the finish or a failure.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(const std::shared_ptr<URLConnection>&, const HTTPURLResponse&) {}
    virtual void connectionDidReceiveData(const std::shared_ptr<URLConnection>&, const Data&) {}
    virtual void connectionDidSendBodyData(const std::shared_ptr<URLConnection>&, int64_t /*bytesWritten*/,
                                           int64_t /*totalBytesWritten*/, int64_t /*totalBytesExpectedToWrite*/) {}
    virtual void connectionDidFinishLoading(const std::shared_ptr<URLConnection>&) {}
    virtual void connectionDidFailWithError(const std::shared_ptr<URLConnection>&, const Error&) {}
};

// An asynchronous URL load. The connection keeps itself and its delegate alive until it finishes, fails or
// is cancelled; after cancel() the delegate hears nothing more. Bodies arrive as sent (no decompression).
// Use from the main thread.
class URLConnection : public Object {
    APP_OBJECT(URLConnection, Object)
public:
    // Creates the connection and, unless told otherwise, starts it.
    static std::shared_ptr<URLConnection> connectionWithRequest(URLRequest request,
                                                                std::shared_ptr<URLConnectionDelegate> delegate,
                                                                bool startImmediately = true);
    void start();
    void cancel();
    const URLRequest& originalRequest() const { return request_; }
    bool isFinished() const { return state_ == State::Done || state_ == State::Cancelled; }

    // What a synchronous load gives: the response when one came, the body, and the error of a failure.
    struct SynchronousResult {
        std::optional<HTTPURLResponse> response;
        Data data;
        std::optional<Error> error;
    };
    // Loads the whole body, blocking the calling thread; for background queues, never the main thread.
    static SynchronousResult sendSynchronousRequest(const URLRequest& request);

    ~URLConnection() override;

    // Passkey (see Clock.h): the network thread's reports reach the connection through its sink, on the main loop.
    class ConnectionSinkKey {
        friend class ConnectionSink;
        ConnectionSinkKey() = default;
    };
    void deliverResponse(ConnectionSinkKey, const HTTPURLResponse& response);
    void deliverData(ConnectionSinkKey, const Data& data);
    void deliverUpload(ConnectionSinkKey, int64_t sent, int64_t total);
    void deliverCompletion(ConnectionSinkKey, const std::optional<Error>& error);

protected:
    URLConnection() = default;

private:
    enum class State { Idle, Running, Done, Cancelled };
    void fail(const Error& error);
    void restartTimeout();
    void end(State state);

    URLRequest request_;
    std::shared_ptr<URLConnectionDelegate> delegate_;
    std::shared_ptr<detail::Transfer> transfer_;
    TimerPtr timeout_;
    State state_ = State::Idle;
    int64_t uploaded_ = 0;
};

} // namespace platform
