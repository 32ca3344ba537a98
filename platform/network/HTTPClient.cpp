#include "platform/network/HTTPClient.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/network/DownloadFile.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLError.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> g_nextTaskIdentifier{1};
// The status bar's indicator switch of the launch.
struct ActivityIndicator {
    bool enabled = false;
};
} // namespace

// The connection delegate behind a task: gathers the body (or hands it on) and reports progress.
class HTTPTaskLoader : public URLConnectionDelegate {
public:
    std::shared_ptr<HTTPTask> task;
    HTTPClient::ProgressHandler uploadProgress;
    HTTPClient::ProgressHandler downloadProgress;
    std::function<void()> onResponse;
    std::function<void(const Data&)> onData;
    Data body;
    int64_t received = 0;
    int64_t expected = -1;

    void connectionDidReceiveResponse(const std::shared_ptr<URLConnection>&, const HTTPURLResponse& response) override {
        task->setResponse({}, response);
        body.clear();
        received = 0;
        expected = response.expectedContentLength();
        if (onResponse) onResponse();
    }
    void connectionDidReceiveData(const std::shared_ptr<URLConnection>&, const Data& data) override {
        if (onData)
            onData(data);
        else
            body.insert(body.end(), data.begin(), data.end());
        received += int64_t(data.size());
        if (downloadProgress) downloadProgress(Progress{received, expected});
    }
    void connectionDidSendBodyData(const std::shared_ptr<URLConnection>&, int64_t, int64_t total,
                                   int64_t expectedTotal) override {
        if (uploadProgress) uploadProgress(Progress{total, expectedTotal});
    }
    void connectionDidFinishLoading(const std::shared_ptr<URLConnection>&) override { end(std::nullopt); }
    void connectionDidFailWithError(const std::shared_ptr<URLConnection>&, const Error& error) override { end(error); }

private:
    void end(const std::optional<Error>& error) {
        auto t = std::move(task);
        if (t) t->complete({}, body, error);
    }
};

HTTPTask::~HTTPTask() {
    if (connection_) connection_->cancel();
}

void HTTPTask::cancel() {
    if (state_ != State::Running) return;
    state_ = State::Canceling;
    if (connection_) connection_->cancel();
    auto self = sharedAs<HTTPTask>();
    RunLoop::main().post([self] { self->completeWith({}, makeURLError(URLErrorCode::Cancelled, self->request_.url)); });
}

void HTTPTask::init(HTTPClientKey, uint64_t identifier, URLRequest request, Finish finish) {
    identifier_ = identifier;
    request_ = std::move(request);
    finish_ = std::move(finish);
}

void HTTPTask::completeWith(const Data& data, const std::optional<Error>& error) {
    if (state_ == State::Completed) return;
    state_ = State::Completed;
    error_ = error;
    connection_.reset();
    auto finish = std::move(finish_);
    if (finish) finish(sharedAs<HTTPTask>(), data, error);
}

void HTTPClient::init() {
    defaultPinnedCertificates = [] {
        std::vector<Data> certificates;
        for (const auto& path : Bundle::main()->pathsForResources("cer")) {
            if (auto der = loadCertificateFile(path)) certificates.push_back(std::move(*der));
        }
        return certificates;
    };
}

void HTTPClient::setNetworkActivityIndicatorEnabled(bool enabled) {
    LaunchScope::shared<ActivityIndicator>()->enabled = enabled;
}

bool HTTPClient::isNetworkActivityIndicatorEnabled() { return LaunchScope::shared<ActivityIndicator>()->enabled; }

std::vector<HTTPTaskPtr> HTTPClient::tasks() const {
    std::vector<HTTPTaskPtr> out;
    for (const auto& weak : tasks_) {
        if (auto task = weak.lock(); task && task->state() != HTTPTask::State::Completed) out.push_back(task);
    }
    return out;
}

void HTTPClient::applyTLSPolicy(URLRequest& request) const {
    request.tlsPolicy = securityPolicy;
    if (request.tlsPolicy.pinningMode != TLSPolicy::PinningMode::None && request.tlsPolicy.pinnedCertificates.empty() &&
        defaultPinnedCertificates) {
        request.tlsPolicy.pinnedCertificates = defaultPinnedCertificates();
    }
}

HTTPTaskPtr HTTPClient::launch(const std::string& URLString, Result<URLRequest> request, ProgressHandler uploadProgress,
                               ProgressHandler downloadProgress, HTTPTask::Finish finish,
                               std::function<void()> onResponse, std::function<void(const Data&)> onData) {
    APP_ASSERT_MAIN_THREAD();
    // A request that cannot be made still gives a task; it fails on the main loop like any other.
    URLRequest prepared = request ? std::move(*request) : URLRequest(URLString);
    if (request) applyTLSPolicy(prepared);
    auto task =
        HTTPTask::create(HTTPTask::HTTPClientKey(), g_nextTaskIdentifier++, std::move(prepared), std::move(finish));
    std::erase_if(tasks_, [](const auto& weak) { return weak.expired(); });
    tasks_.push_back(task);
    if (!request) {
        Error error = request.error();
        RunLoop::main().post([task, error] { task->complete({}, {}, error); });
        return task;
    }
    auto loader = std::make_shared<HTTPTaskLoader>();
    loader->task = task;
    loader->uploadProgress = std::move(uploadProgress);
    loader->downloadProgress = std::move(downloadProgress);
    loader->onResponse = std::move(onResponse);
    loader->onData = std::move(onData);
    task->setConnection({}, URLConnection::connectionWithRequest(task->originalRequest(), loader));
    return task;
}

HTTPTaskPtr HTTPClient::start(Result<URLRequest> request, ProgressHandler uploadProgress,
                              ProgressHandler downloadProgress, std::shared_ptr<HTTPResponseSerializer> serializer,
                              Success success, Failure failure) {
    std::string url = request ? request->url : "";
    auto finish = [serializer, success = std::move(success), failure = std::move(failure)](
                      const HTTPTaskPtr& task, const Data& data, const std::optional<Error>& error) {
        if (error) {
            if (failure) failure(task, *error);
            return;
        }
        auto object = serializer->responseObjectForResponse(*task->response(), data);
        if (!object) {
            task->setError({}, object.error());
            if (failure) failure(task, object.error());
            return;
        }
        if (success) success(task, *object);
    };
    return launch(url, std::move(request), std::move(uploadProgress), std::move(downloadProgress), std::move(finish));
}

HTTPTaskPtr HTTPClient::GET(const std::string& URLString, const Value& parameters, ProgressHandler downloadProgress,
                            Success success, Failure failure) {
    return start(requestSerializer->requestWithMethod("GET", URLString, parameters), nullptr,
                 std::move(downloadProgress), responseSerializer, std::move(success), std::move(failure));
}

HTTPTaskPtr HTTPClient::HEAD(const std::string& URLString, const Value& parameters,
                             std::function<void(const HTTPTaskPtr&)> success, Failure failure) {
    auto onSuccess = [success = std::move(success)](const HTTPTaskPtr& task, const Value&) {
        if (success) success(task);
    };
    return start(requestSerializer->requestWithMethod("HEAD", URLString, parameters), nullptr, nullptr,
                 responseSerializer, std::move(onSuccess), std::move(failure));
}

HTTPTaskPtr HTTPClient::POST(const std::string& URLString, const Value& parameters, ProgressHandler uploadProgress,
                             Success success, Failure failure) {
    return start(requestSerializer->requestWithMethod("POST", URLString, parameters), std::move(uploadProgress),
                 nullptr, responseSerializer, std::move(success), std::move(failure));
}

HTTPTaskPtr HTTPClient::POSTMultipart(const std::string& URLString, const Value& parameters,
                                      std::function<void(MultipartFormData&)> constructingBody,
                                      ProgressHandler uploadProgress, Success success, Failure failure) {
    return start(requestSerializer->multipartFormRequestWithMethod("POST", URLString, parameters, constructingBody),
                 std::move(uploadProgress), nullptr, responseSerializer, std::move(success), std::move(failure));
}

HTTPTaskPtr HTTPClient::PUT(const std::string& URLString, const Value& parameters, Success success, Failure failure) {
    return start(requestSerializer->requestWithMethod("PUT", URLString, parameters), nullptr, nullptr,
                 responseSerializer, std::move(success), std::move(failure));
}

HTTPTaskPtr HTTPClient::PATCH(const std::string& URLString, const Value& parameters, Success success, Failure failure) {
    return start(requestSerializer->requestWithMethod("PATCH", URLString, parameters), nullptr, nullptr,
                 responseSerializer, std::move(success), std::move(failure));
}

HTTPTaskPtr HTTPClient::DELETE(const std::string& URLString, const Value& parameters, Success success,
                               Failure failure) {
    return start(requestSerializer->requestWithMethod("DELETE", URLString, parameters), nullptr, nullptr,
                 responseSerializer, std::move(success), std::move(failure));
}

HTTPTaskPtr HTTPClient::dataTaskWithRequest(URLRequest request, ProgressHandler uploadProgress,
                                            ProgressHandler downloadProgress, Completion completion) {
    std::string url = request.url;
    auto serializer = responseSerializer;
    auto finish = [serializer, completion = std::move(completion)](const HTTPTaskPtr& task, const Data& data,
                                                                   const std::optional<Error>& error) {
        if (!completion) return;
        if (error) return completion(task->response(), Value(), error);
        auto object = serializer->responseObjectForResponse(*task->response(), data);
        if (!object) {
            task->setError({}, object.error());
            return completion(task->response(), Value(), object.error());
        }
        completion(task->response(), *object, std::nullopt);
    };
    return launch(url, std::move(request), std::move(uploadProgress), std::move(downloadProgress), std::move(finish));
}

HTTPTaskPtr HTTPClient::downloadTaskWithRequest(URLRequest request, ProgressHandler downloadProgress,
                                                const std::string& destinationPath, DownloadCompletion completion) {
    auto file = std::make_shared<DownloadFile>(destinationPath);
    std::string url = request.url;
    auto finish = [file, completion = std::move(completion)](const HTTPTaskPtr& task, const Data&,
                                                             const std::optional<Error>& error) {
        bool written = file->close();
        std::optional<Error> outcome = error;
        if (!outcome && !written) outcome = makeURLError(URLErrorCode::CannotWriteToFile, task->originalRequest().url);
        if (!outcome && !file->moveIntoPlace())
            outcome = makeURLError(URLErrorCode::CannotCreateFile, task->originalRequest().url);
        if (outcome) task->setError({}, outcome);
        if (completion) completion(task->response(), outcome ? "" : file->destination(), outcome);
    };
    // Each response starts the file again.
    return launch(
        url, std::move(request), nullptr, std::move(downloadProgress), std::move(finish), [file] { file->restart(); },
        [file](const Data& data) { file->write(data); });
}

} // namespace platform
