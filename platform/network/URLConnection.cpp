/*
 * Runs HTTP loads on the curl engine, either reporting to a delegate on the main loop or blocking
 * the caller until the end. An asynchronous load gives the engine a sink that posts each report to
 * the main loop, where the connection checks its state, restarts its timer and calls the delegate.
 * The state moves from Idle to Running and then to Done or Cancelled, and reports that arrive
 * after that are dropped. The blocking form collects the same reports under a mutex and has no use
 * for the main loop.
 */
#include "platform/network/URLConnection.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/network/DeviceTrust.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URLError.h"
#include "platform/network/detail/CurlEngine.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

// Carries the network thread's reports to the main loop. It holds the connection while the transfer
// runs and hands its reference back to the main loop when it goes, so the connection always ends there.
class ConnectionSink : public detail::TransferSink {
public:
    explicit ConnectionSink(std::shared_ptr<URLConnection> connection) : connection_(std::move(connection)) {}
    ~ConnectionSink() override {
        // The move leaves the posted block with this sink's reference, so it is released on the
        // main loop even when the sink is destroyed on the network thread.
        RunLoop::main().post([c = std::move(connection_)] {});
    }

    void transferDidReceiveResponse(HTTPURLResponse response) override {
        // The block takes its own shared pointer because the sink may be gone before the main loop
        // runs it.
        RunLoop::main().post([c = connection_, r = std::move(response)] { c->deliverResponse({}, r); });
    }
    void transferDidReceiveData(Data chunk) override {
        RunLoop::main().post([c = connection_, d = std::move(chunk)] { c->deliverData({}, d); });
    }
    void transferDidSendBody(int64_t sent, int64_t total) override {
        RunLoop::main().post([c = connection_, sent, total] { c->deliverUpload({}, sent, total); });
    }
    void transferDidComplete(std::optional<Error> error) override {
        RunLoop::main().post([c = connection_, e = std::move(error)] { c->deliverCompletion({}, e); });
    }

private:
    std::shared_ptr<URLConnection> connection_;
};

namespace {
// The connections a launch started. Those still running when it ends are cancelled with it: the old launch's
// objects hear nothing more, and a delegate that holds its own connection (an image load's operation does) lets go
// of it instead of keeping both alive for good.
class LaunchConnections {
public:
    // The list holds weak pointers, so connections that have already been destroyed are skipped
    // here.
    ~LaunchConnections() {
        for (auto& weak : connections_)
            if (auto connection = weak.lock()) connection->cancel();
    }
    void add(const std::shared_ptr<URLConnection>& connection) {
        // Expired entries are swept only when the list reaches the threshold, which then doubles
        // with the survivors. With 50 left of 64 the next sweep comes at 100 entries, so adding
        // stays cheap on average.
        if (connections_.size() >= pruneAt_) {
            std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
            pruneAt_ = std::max<size_t>(64, connections_.size() * 2);
        }
        connections_.push_back(connection);
    }

private:
    std::vector<std::weak_ptr<URLConnection>> connections_;
    size_t pruneAt_ = 64;
};
} // namespace

std::shared_ptr<URLConnection> URLConnection::connectionWithRequest(URLRequest request,
                                                                    std::shared_ptr<URLConnectionDelegate> delegate,
                                                                    bool startImmediately) {
    APP_ASSERT_MAIN_THREAD();
    auto connection = alloc();
    connection->request_ = std::move(request);
    connection->delegate_ = std::move(delegate);
    if (startImmediately) connection->start();
    return connection;
}

// The timer's block holds only a weak pointer, so a connection can be destroyed with its timer
// still pending.
URLConnection::~URLConnection() {
    if (transfer_) detail::CurlEngine::shared().cancel(transfer_);
    if (timeout_) timeout_->invalidate();
}

void URLConnection::start() {
    APP_ASSERT_MAIN_THREAD();
    // A connection runs once: a second start, or a start after cancel, does nothing.
    if (state_ != State::Idle) return;
    state_ = State::Running;
    auto self = sharedAs<URLConnection>();
    LaunchScope::shared<LaunchConnections>()->add(self);
    auto url = URL::parse(request_.url);
    if (!url || !url->isHTTP()) {
        Error error = makeURLError(url ? URLErrorCode::UnsupportedURL : URLErrorCode::BadURL, request_.url);
        // The failure is posted rather than reported here, so the delegate never hears from a
        // connection before start() has returned. A cancel in between makes fail() ignore it.
        RunLoop::main().post([self, error] { self->fail(error); });
        return;
    }
    auto plan = detail::TransferPlan::fromRequest(request_, *url);
    if (plan.tls.pinningMode == TLSPolicy::PinningMode::None) plan.deviceAnchors = DeviceTrust::certificates();
    // Reports are posted to the main loop, which this call occupies, so transfer_ and the timer
    // are both set before the first one is handled.
    transfer_ = detail::CurlEngine::shared().start(std::move(plan), std::make_shared<ConnectionSink>(self));
    restartTimeout();
}

// Reports already posted still run afterwards, but they find the state changed and return.
// Cancelling a finished connection leaves it as it is.
void URLConnection::cancel() {
    if (state_ != State::Idle && state_ != State::Running) return;
    end(State::Cancelled);
    delegate_.reset();
}

// Called again for each response, data chunk and step of upload progress, so the interval measures
// silence and not the whole load: with 60 seconds, a chunk at second 50 moves the deadline to
// second 110. An interval of zero or less counts as 60.
void URLConnection::restartTimeout() {
    if (timeout_) timeout_->invalidate();
    double interval = request_.timeoutInterval > 0 ? request_.timeoutInterval : 60.0;
    std::weak_ptr<Object> weak = weak_from_this();
    timeout_ = RunLoop::main().postDelayed(interval, [weak] {
        if (auto object = weak.lock()) {
            auto self = std::static_pointer_cast<URLConnection>(object);
            self->fail(makeURLError(URLErrorCode::TimedOut, self->request_.url));
        }
    });
}

void URLConnection::end(State state) {
    state_ = state;
    if (timeout_) timeout_->invalidate();
    timeout_.reset();
    if (transfer_) detail::CurlEngine::shared().cancel(transfer_);
    transfer_.reset();
}

void URLConnection::deliverResponse(ConnectionSinkKey, const HTTPURLResponse& response) {
    if (state_ != State::Running) return;
    restartTimeout();
    // A body sent again after this response is counted from zero; otherwise deliverUpload would
    // drop its progress as old.
    uploaded_ = 0;
    // Cookies are stored before the delegate is called, so a request it makes from the callback
    // can already use them. They belong to the response's own URL, which may differ from the
    // requested one.
    if (request_.httpShouldHandleCookies) {
        if (auto url = URL::parse(response.url())) HTTPCookieStorage::shared().setCookiesFromResponse(response, *url);
    }
    auto self = sharedAs<URLConnection>();
    // The local copy keeps the delegate alive through the call even if it cancels the connection,
    // which resets delegate_.
    if (auto delegate = delegate_) delegate->connectionDidReceiveResponse(self, response);
}

void URLConnection::deliverData(ConnectionSinkKey, const Data& data) {
    if (state_ != State::Running) return;
    restartTimeout();
    auto self = sharedAs<URLConnection>();
    if (auto delegate = delegate_) delegate->connectionDidReceiveData(self, data);
}

void URLConnection::deliverUpload(ConnectionSinkKey, int64_t sent, int64_t total) {
    // Only growth is reported: totals of 100 and then 250 give 100 and 150 bytes written, and a
    // second 250 is dropped without restarting the timer.
    if (state_ != State::Running || sent <= uploaded_) return;
    restartTimeout();
    int64_t written = sent - uploaded_;
    uploaded_ = sent;
    auto self = sharedAs<URLConnection>();
    if (auto delegate = delegate_) delegate->connectionDidSendBodyData(self, written, sent, total);
}

void URLConnection::deliverCompletion(ConnectionSinkKey, const std::optional<Error>& error) {
    if (state_ != State::Running) return;
    if (error) {
        fail(*error);
        return;
    }
    auto self = sharedAs<URLConnection>();
    // The delegate is moved out and the state set to Done before the callback, so isFinished() is
    // already true there and a delegate that owns its connection no longer forms a cycle with it.
    auto delegate = std::move(delegate_);
    end(State::Done);
    if (delegate) delegate->connectionDidFinishLoading(self);
}

void URLConnection::fail(const Error& error) {
    // The first ending wins: when a time-out and the engine's completion are both waiting on the
    // main loop, the later one stops here.
    if (state_ != State::Running) return;
    auto self = sharedAs<URLConnection>();
    auto delegate = std::move(delegate_);
    end(State::Done);
    if (delegate) delegate->connectionDidFailWithError(self, error);
}

namespace {
// Gathers the reports of one transfer for a waiting thread. The mutex guards the result because
// the reports and the wait happen on different threads.
class SynchronousSink : public detail::TransferSink {
public:
    void transferDidReceiveResponse(HTTPURLResponse response) override {
        std::lock_guard lock(mutex_);
        result_.response = std::move(response);
        // Each new response starts the body afresh, so the result pairs the last response with its
        // own data only.
        result_.data.clear();
    }
    void transferDidReceiveData(Data chunk) override {
        std::lock_guard lock(mutex_);
        result_.data.insert(result_.data.end(), chunk.begin(), chunk.end());
    }
    void transferDidSendBody(int64_t, int64_t) override {}
    void transferDidComplete(std::optional<Error> error) override {
        {
            std::lock_guard lock(mutex_);
            result_.error = std::move(error);
            done_ = true;
        }
        // Notified after the lock is released, so the woken thread does not run straight into a
        // held mutex.
        cv_.notify_all();
    }
    URLConnection::SynchronousResult wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers a transfer that completes before the wait begins. The result is
        // moved out, so wait() serves one call.
        cv_.wait(lock, [this] { return done_; });
        return std::move(result_);
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    URLConnection::SynchronousResult result_;
};
} // namespace

URLConnection::SynchronousResult URLConnection::sendSynchronousRequest(const URLRequest& request) {
    auto url = URL::parse(request.url);
    if (!url || !url->isHTTP()) {
        SynchronousResult result;
        result.error = makeURLError(url ? URLErrorCode::UnsupportedURL : URLErrorCode::BadURL, request.url);
        return result;
    }
    auto plan = detail::TransferPlan::fromRequest(request, *url);
    // No main-loop timer watches this load, so the time limit goes to the transport.
    plan.transportTimeout = request.timeoutInterval > 0 ? request.timeoutInterval : 60.0;
    auto sink = std::make_shared<SynchronousSink>();
    auto transfer = detail::CurlEngine::shared().start(std::move(plan), sink);
    SynchronousResult result = sink->wait();
    // A response is enough for its cookies to be stored, even when the load failed afterwards.
    if (request.httpShouldHandleCookies && result.response) {
        if (auto responseURL = URL::parse(result.response->url()))
            HTTPCookieStorage::shared().setCookiesFromResponse(*result.response, *responseURL);
    }
    return result;
}

} // namespace platform
