#pragma once

#include "net/request_library/UQBaseRequest.h"
#include "net/request_library/UQRequestAccessory.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Runs requests one after another and stops at the first failure. Each member starts on the main loop when
// the one before it has succeeded (no thread waits), and a member that never answers ends by its time-out,
// so a chain always ends. Main thread only.
class UQChainRequest : public platform::Object, public UQRequestAccessory {
    APP_OBJECT(UQChainRequest, platform::Object)
public:
    using Self = std::shared_ptr<UQChainRequest>;
    using SuccessCallback =
        std::function<void(const Self&, const std::shared_ptr<UQBaseRequest>&, const platform::Value&)>;
    using FailureCallback =
        std::function<void(const Self&, const std::shared_ptr<UQBaseRequest>&, const platform::Error&)>;
    using CancelCallback = std::function<void(const Self&)>;

    std::vector<std::shared_ptr<UQBaseRequest>> requests;
    std::vector<std::weak_ptr<UQRequestAccessory>> accessories;
    SuccessCallback successCallback;
    FailureCallback failureCallback;
    CancelCallback cancelCallback;

    void addAccessory(const std::shared_ptr<UQRequestAccessory>& accessory);
    void setSuccessCallback(SuccessCallback success, FailureCallback failure);
    void start();
    void startChainRequestSuccessCallback(SuccessCallback success, FailureCallback failure);
    void cancel();
    void cancelWithCallback(CancelCallback callback);
    bool isRunning() const { return running_; }
    bool isCanceling() const { return canceling_; }

    void requestDidStart(const std::shared_ptr<platform::Object>& request) override;
    void _cancelAllSubRequest();

    void toggleAccessoriesRequestWillStart();
    void toggleAccessoriesRequestDidStart();
    void toggleAccessoriesRequestWillStop();
    void toggleAccessoriesRequestDidStop();

protected:
    UQChainRequest() = default;
    void init(const std::vector<std::shared_ptr<UQBaseRequest>>& members);

private:
    void startMember(size_t index);
    void finish();
    void toggle(UQRequestAccessoryStage stage);

    bool running_ = false;
    bool canceling_ = false;
    std::shared_ptr<UQBaseRequest> lastRequest_;
    platform::Value lastObject_;
    std::optional<platform::Error> error_;
};
