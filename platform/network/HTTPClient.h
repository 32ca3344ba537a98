#pragma once

#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPRequestSerializer.h"
#include "platform/network/HTTPResponseSerializer.h"
#include "platform/network/HTTPURLResponse.h"
#include "platform/network/TLSPolicy.h"
#include "platform/network/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class URLConnection;

// Progress of an upload or a download: units are bytes; the total is -1 when unknown.
struct Progress {
    int64_t completedUnitCount = 0;
    int64_t totalUnitCount = -1;
    double fractionCompleted() const {
        return totalUnitCount > 0 ? double(completedUnitCount) / double(totalUnitCount) : 0.0;
    }
};

// One call of the HTTP client. Its completion always comes, on the main loop: cancelling makes it a
// failure with the cancelled error (-999).
class HTTPTask : public Object {
    APP_OBJECT(HTTPTask, Object)
public:
    enum class State { Running, Canceling, Completed };

    // Unique for the process; the request library keys its table by it.
    uint64_t taskIdentifier() const { return identifier_; }
    State state() const { return state_; }
    const URLRequest& originalRequest() const { return request_; }
    const std::optional<HTTPURLResponse>& response() const { return response_; }
    const std::optional<Error>& error() const { return error_; }
    void cancel();

    ~HTTPTask() override;

    // Passkey (see Clock.h): the client makes its tasks, and the client and its loader report on them.
    class HTTPClientKey {
        friend class HTTPClient;
        friend class HTTPTaskLoader;
        HTTPClientKey() = default;
    };
    using Finish = std::function<void(const std::shared_ptr<HTTPTask>&, const Data&, const std::optional<Error>&)>;
    void setConnection(HTTPClientKey, std::shared_ptr<URLConnection> connection) {
        connection_ = std::move(connection);
    }
    void setResponse(HTTPClientKey, const HTTPURLResponse& response) { response_ = response; }
    void setError(HTTPClientKey, const std::optional<Error>& error) { error_ = error; }
    void complete(HTTPClientKey, const Data& data, const std::optional<Error>& error) { completeWith(data, error); }

protected:
    HTTPTask() = default;
    // create(key, identifier, request, finish): a running task of the client.
    void init(HTTPClientKey, uint64_t identifier, URLRequest request, Finish finish);

private:
    void completeWith(const Data& data, const std::optional<Error>& error);

    uint64_t identifier_ = 0;
    State state_ = State::Running;
    URLRequest request_;
    std::optional<HTTPURLResponse> response_;
    std::optional<Error> error_;
    std::shared_ptr<URLConnection> connection_;
    Finish finish_;
};

using HTTPTaskPtr = std::shared_ptr<HTTPTask>;

// The HTTP client the request library builds on: serialisers chosen per call, callbacks on the main
// loop, and the TLS policy taken into each https call when it starts (a later change of the client's
// policy never reaches a call already made).
class HTTPClient : public Object {
    APP_OBJECT(HTTPClient, Object)
public:
    using ProgressHandler = std::function<void(const Progress&)>;
    using Success = std::function<void(const HTTPTaskPtr&, const Value& responseObject)>;
    using Failure = std::function<void(const HTTPTaskPtr&, const Error&)>;
    using Completion = std::function<void(const std::optional<HTTPURLResponse>&, const Value& responseObject,
                                          const std::optional<Error>&)>;
    using DownloadCompletion = std::function<void(const std::optional<HTTPURLResponse>&, const std::string& path,
                                                  const std::optional<Error>&)>;

    std::shared_ptr<HTTPRequestSerializer> requestSerializer = std::make_shared<HTTPRequestSerializer>();
    std::shared_ptr<HTTPResponseSerializer> responseSerializer = std::make_shared<JSONResponseSerializer>();
    TLSPolicy securityPolicy;
    // Pinned certificates used when the policy pins but names none (the app's ".cer" resources).
    std::function<std::vector<Data>()> defaultPinnedCertificates;

    HTTPTaskPtr GET(const std::string& URLString, const Value& parameters, ProgressHandler downloadProgress,
                    Success success, Failure failure);
    HTTPTaskPtr HEAD(const std::string& URLString, const Value& parameters,
                     std::function<void(const HTTPTaskPtr&)> success, Failure failure);
    HTTPTaskPtr POST(const std::string& URLString, const Value& parameters, ProgressHandler uploadProgress,
                     Success success, Failure failure);
    // A multipart/form-data POST whose parts the callback adds after the parameters.
    HTTPTaskPtr POSTMultipart(const std::string& URLString, const Value& parameters,
                              std::function<void(MultipartFormData&)> constructingBody, ProgressHandler uploadProgress,
                              Success success, Failure failure);
    HTTPTaskPtr PUT(const std::string& URLString, const Value& parameters, Success success, Failure failure);
    HTTPTaskPtr PATCH(const std::string& URLString, const Value& parameters, Success success, Failure failure);
    HTTPTaskPtr DELETE(const std::string& URLString, const Value& parameters, Success success, Failure failure);

    // A prepared request, read by the current response serialiser.
    HTTPTaskPtr dataTaskWithRequest(URLRequest request, ProgressHandler uploadProgress,
                                    ProgressHandler downloadProgress, Completion completion);
    // The body written to a file at the path (replaced only when the download ends well); the response
    // gives the final MIME type and length.
    HTTPTaskPtr downloadTaskWithRequest(URLRequest request, ProgressHandler downloadProgress,
                                        const std::string& destinationPath, DownloadCompletion completion);

    // Calls not yet completed.
    std::vector<HTTPTaskPtr> tasks() const;

    // The status bar's network activity indicator (nothing shows it here; the switch is kept).
    static void setNetworkActivityIndicatorEnabled(bool enabled);
    static bool isNetworkActivityIndicatorEnabled();

protected:
    HTTPClient() = default;
    // create(): the pinned certificates default to the main bundle's ".cer" resources.
    void init();

private:
    HTTPTaskPtr start(Result<URLRequest> request, ProgressHandler uploadProgress, ProgressHandler downloadProgress,
                      std::shared_ptr<HTTPResponseSerializer> serializer, Success success, Failure failure);
    HTTPTaskPtr launch(const std::string& URLString, Result<URLRequest> request, ProgressHandler uploadProgress,
                       ProgressHandler downloadProgress, HTTPTask::Finish finish,
                       std::function<void()> onResponse = nullptr, std::function<void(const Data&)> onData = nullptr);
    void applyTLSPolicy(URLRequest& request) const;

    std::vector<std::weak_ptr<HTTPTask>> tasks_;
};

} // namespace platform
