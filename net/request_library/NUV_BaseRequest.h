/*
 * Declares a request as a set of overridable settings, two result blocks and two weakly held
 * observers. startWithSuccessBlock stores the blocks and enters the virtual start, where a
 * subclass can produce a result. The cached subclass then runs requestCompleteFilter, the delegate
 * and the success block, and ends with clearBlock. The base start just notifies the accessory, so
 * the response fields keep their initial values.
 */
#pragma once

#include "net/request_library/NUVRequestAccessoryDelegate.h"
#include "net/request_library/NUVRequestDelegate.h"
#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPHeaderFields.h"
#include "platform/network/MultipartFormData.h"
#include "platform/network/URLRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The older request object: the request library's interface without an engine. Starting one tells its
// accessory and sends nothing; its cached twin answers from the shared cache folder. Main thread only.
class NUV_BaseRequest : public platform::Object {
    APP_OBJECT(NUV_BaseRequest, platform::Object)
public:
    using Self = std::shared_ptr<NUV_BaseRequest>;
    using SuccessBlock = std::function<void(const Self&, const platform::Value&)>;
    using FailureBlock = std::function<void(const Self&, const platform::Error&)>;

    int64_t tag = 0;
    // Weak, so the request does not keep its receiver alive; one that is gone is skipped without
    // notice.
    std::weak_ptr<NUVRequestDelegate> delegate;
    std::weak_ptr<NUVRequestAccessoryDelegate> accessoryDelegate;
    int16_t mainFun = 0;
    int16_t slaveFun = 0;
    int16_t cmdVersion = 0;

    // This refers to the member itself, which clearBlock empties, so copy the block before running
    // code that may clear it.
    const SuccessBlock& successBlock() const { return successBlock_; }
    const FailureBlock& failureBlock() const { return failureBlock_; }
    // Nothing fills these.
    const platform::HTTPHeaderFields& responseHeaders() const { return responseHeaders_; }
    const std::string& responseString() const { return responseString_; }
    // The cached subclass overrides this to put its loaded object before the stored one.
    virtual platform::Value responseJSONObject() const { return responseJSONObject_; }
    int64_t responseCode() const { return responseCode_; }

    virtual std::string baseURL() const { return {}; }
    // The address, the argument and the method go into the cached subclass's file name, so an
    // override that changes them also changes which cache file is used.
    virtual std::string requestURL() const { return {}; }
    virtual platform::Value requestArgument() const { return {}; }
    virtual uint64_t requestMethod() const { return 0; }
    virtual double requestTimeoutInterval() const { return 15.0; }
    virtual uint64_t requestSerializerType() const { return 0; }
    virtual platform::Value requestHeaderValueDictionary() const { return {}; }
    virtual std::optional<platform::URLRequest> buildCustomURLRequest() const { return std::nullopt; }
    virtual std::optional<platform::Value> jsonValidator() const { return std::nullopt; }
    virtual std::function<void(platform::MultipartFormData&)> constructionBodyBlock() const { return {}; }
    virtual std::optional<std::string> resumableDownloadPath() const { return std::nullopt; }
    // Runs before the receivers are told of a cache hit. A class below the cached one that
    // overrides it without calling the parent's version loses the saving step.
    virtual void requestCompleteFilter() {}
    virtual void requestFailedFilter() {}

    // Tells the accessory; nothing is sent.
    virtual void start();
    void stop();
    void startWithSuccessBlock(SuccessBlock success, FailureBlock failure);
    void setRequestSuccessBlock(SuccessBlock success, FailureBlock failure);
    // Releases whatever the blocks captured, which also breaks the cycle when a block holds the
    // request.
    void clearBlock();
    // Both ends count: 200 and 299 pass, 199 and 300 do not, and the initial 0 gives false.
    bool statusCodeValidator() const { return responseCode_ >= 200 && responseCode_ <= 299; }

    void nuv_toggleAccessoryWillStartCallBack();
    void nuv_toggleAccessoryWillStopCallBack();
    void nuv_toggleAccessoryDidStopCallBack();

protected:
    NUV_BaseRequest() = default;
    void init() {}

private:
    SuccessBlock successBlock_;
    FailureBlock failureBlock_;
    platform::HTTPHeaderFields responseHeaders_;
    std::string responseString_;
    platform::Value responseJSONObject_;
    int64_t responseCode_ = 0;
};
