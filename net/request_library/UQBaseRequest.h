#pragma once

#include "net/request_library/UQRequestAccessory.h"
#include "net/request_library/UQRequestCookieServer.h"
#include "net/request_library/UQRequestDelegate.h"
#include "net/request_library/UQResponseDataParserAble.h"
#include "net/request_library/UQSecurityPolicy.h"
#include "net/request_library/UQServerManagerReachAble.h"
#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPClient.h"
#include "platform/network/MultipartFormData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// HTTP methods of a request (requestMethod).
enum UQRequestMethod : uint64_t {
    UQRequestMethodGET = 0,
    UQRequestMethodPOST = 1,
    UQRequestMethodPUT = 2,
    UQRequestMethodDELETE = 3,
    UQRequestMethodPATCH = 4,
    UQRequestMethodHEAD = 5,
};
// Request body formats (requestSerializerType).
enum UQRequestSerializerType : uint64_t {
    UQRequestSerializerTypeJSON = 0,
    UQRequestSerializerTypeHTTP = 1,
};
// Reply formats (responseSerializerType).
enum UQResponseSerializerType : uint64_t {
    UQResponseSerializerTypeJSON = 0,
    UQResponseSerializerTypeHTTP = 1,
};

// A property the request manager reads through its getter, so a subclass may override the getter
// instead of setting the value.
#define UQ_REQUEST_PROPERTY(Type, name, Setter, ...)                                                                   \
public:                                                                                                                \
    virtual Type name() const { return name##_; }                                                                      \
    void Setter(Type value) { name##_ = std::move(value); }                                                            \
                                                                                                                       \
private:                                                                                                               \
    Type name##_ = __VA_ARGS__;

// One HTTP call of the request library: configured (mostly by overriding getters), started, and answered
// through its callbacks, its delegate and its accessories on the main loop. Main thread only.
class UQBaseRequest : public platform::Object {
    APP_OBJECT(UQBaseRequest, platform::Object)
public:
    using Self = std::shared_ptr<UQBaseRequest>;
    using ProgressCallback = std::function<void(const platform::Progress&)>;
    using ConstructionCallback = std::function<void(platform::MultipartFormData&)>;
    using FilterCallback = std::function<std::optional<platform::Error>(const Self&, const platform::Value&)>;
    using SuccessCallback = std::function<void(const Self&, const platform::Value&)>;
    using FailureCallback = std::function<void(const Self&, const platform::Error&)>;
    using CancelCallback = std::function<void(const Self&)>;

    // Observers of the four stages of a run; an entry whose object is gone is skipped.
    std::vector<std::weak_ptr<UQRequestAccessory>> accessories;
    // The call of the current (or last) run; set by the manager.
    platform::HTTPTaskPtr task;
    std::weak_ptr<UQRequestDelegate> delegate;
    std::weak_ptr<UQServerManagerReachAble> serverManager;
    std::weak_ptr<UQResponseDataParserAble> dataParser;
    std::weak_ptr<UQRequestCookieServer> cookieServer;

    UQ_REQUEST_PROPERTY(std::string, requestBaseURL, setRequestBaseURL, {})
    UQ_REQUEST_PROPERTY(std::string, requestURL, setRequestURL, {})
    UQ_REQUEST_PROPERTY(uint64_t, requestMethod, setRequestMethod, UQRequestMethodGET)
    UQ_REQUEST_PROPERTY(double, requestTimeoutInterval, setRequestTimeoutInterval, 60.0)
    UQ_REQUEST_PROPERTY(platform::Value, requestDefaultHeader, setRequestDefaultHeader, {})
    UQ_REQUEST_PROPERTY(platform::Value, requestHeader, setRequestHeader, {})
    UQ_REQUEST_PROPERTY(platform::Value, requestParameters, setRequestParameters, {})
    UQ_REQUEST_PROPERTY(ConstructionCallback, requestConstructionCallback, setRequestConstructionCallback, {})
    UQ_REQUEST_PROPERTY(uint64_t, requestSerializerType, setRequestSerializerType, UQRequestSerializerTypeJSON)
    UQ_REQUEST_PROPERTY(bool, showActivityIndicator, setShowActivityIndicator, false)
    UQ_REQUEST_PROPERTY(platform::Data, reqData, setReqData, {})
    // Kept for callers; the raw-body POST sends the body's own length (see UQRequestManager).
    UQ_REQUEST_PROPERTY(int64_t, reqSize, setReqSize, 0)
    UQ_REQUEST_PROPERTY(std::string, contentType, setContentType, {})
    UQ_REQUEST_PROPERTY(bool, bOnlyTransferBinary, setBOnlyTransferBinary, false)
    UQ_REQUEST_PROPERTY(uint64_t, responseSerializerType, setResponseSerializerType, UQResponseSerializerTypeJSON)
    UQ_REQUEST_PROPERTY(int16_t, mainFun, setMainFun, 0)
    UQ_REQUEST_PROPERTY(int16_t, slaveFun, setSlaveFun, 0)
    UQ_REQUEST_PROPERTY(int16_t, cmdViersion, setCmdViersion, 0)
    UQ_REQUEST_PROPERTY(ProgressCallback, uploadProgressCallback, setUploadProgressCallback, {})
    UQ_REQUEST_PROPERTY(ProgressCallback, downloadProgressCallback, setDownloadProgressCallback, {})
    UQ_REQUEST_PROPERTY(FilterCallback, responseFilterCallback, setResponseFilterCallback, {})

public:
    // The reply object of the last success (before parsing); cleared by a failure.
    platform::Value responseObject;
    // The error of the last failure; cleared by a success.
    std::optional<platform::Error> error;
    SuccessCallback successCallback;
    FailureCallback failureCallback;
    CancelCallback cancelCallback;

    void addAccessory(const std::shared_ptr<UQRequestAccessory>& accessory);
    // Ignored while running.
    virtual void start();
    void startRequestSuccessCallback(SuccessCallback success, FailureCallback failure);
    void setSuccessCallback(SuccessCallback success, FailureCallback failure);
    // Ignored while a cancel is pending; the cancellation arrives later through cancelCallback.
    void cancel();
    void cancelWithCallback(CancelCallback callback);

    // Hooks run before the success or failure callbacks.
    virtual void requestDidFinishSuccess() {}
    virtual void requestDidFinishFailure() {}

    // A new policy with the defaults: no pinning, invalid certificates refused, the domain name checked.
    // Consulted for "https://" URLs only.
    virtual std::shared_ptr<UQSecurityPolicy> securityPolicy() const { return UQSecurityPolicy::create(); }

    void toggleAccessoriesRequestWillStart();
    void toggleAccessoriesRequestDidStart();
    void toggleAccessoriesRequestWillStop();
    void toggleAccessoriesRequestDidStop();

    bool statusCodeValidator() const;
    // A validator tree as UQNetworkHelper::checkJSON reads it; nothing by default.
    virtual std::optional<platform::Value> jsonValidator() const { return std::nullopt; }

    bool isRunning() const { return running_; }
    bool isCanceling() const { return canceling_; }
    int64_t responseStatusCode() const;
    platform::HTTPHeaderFields responseHeader() const;
    bool canCancel() const { return task != nullptr; }

    // The manager's hold on the two flags.
    void setRunning(bool running) { running_ = running; }
    void setCanceling(bool canceling) { canceling_ = canceling; }

protected:
    UQBaseRequest() = default;
    void init() {}

private:
    void toggleAccessories(UQRequestAccessoryStage stage);

    bool running_ = false;
    bool canceling_ = false;
};

// Cancels the members of a batch or a chain that are still under way: one that has ended must not be left marked
// as cancelling.
inline void cancelRunningRequests(const std::vector<std::shared_ptr<UQBaseRequest>>& requests) {
    for (const auto& request : requests)
        if (request->canCancel() && request->isRunning()) request->cancel();
}
