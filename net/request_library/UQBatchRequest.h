#pragma once

#include "net/request_library/UQBaseRequest.h"
#include "net/request_library/UQRequestAccessory.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Runs several requests at once and ends when every one has ended. With cancelWhenErrorOccur (the default)
// the first failure cancels the others and the batch ends through its cancel callback. Members are started
// on the main loop and end by their own time-outs at the latest. Main thread only.
class UQBatchRequest : public platform::Object, public UQRequestAccessory {
    APP_OBJECT(UQBatchRequest, platform::Object)
public:
    using Self = std::shared_ptr<UQBatchRequest>;
    using SuccessCallback = std::function<void(const Self&)>;
    using FailureCallback =
        std::function<void(const Self&, const std::shared_ptr<UQBaseRequest>&, const platform::Error&)>;
    using CancelCallback = std::function<void(const Self&)>;

    std::vector<std::shared_ptr<UQBaseRequest>> requests;
    std::vector<std::weak_ptr<UQRequestAccessory>> accessories;
    bool cancelWhenErrorOccur = true;
    SuccessCallback successCallback;
    FailureCallback failureCallback;
    CancelCallback cancelCallback;

    void addAccessory(const std::shared_ptr<UQRequestAccessory>& accessory);
    void start();
    void startBatchReqeustSuccessCallback(SuccessCallback success, FailureCallback failure);
    void setSuccesssCallback(SuccessCallback success, FailureCallback failure);
    void cancel();
    void cancelWithCallback(CancelCallback callback);
    bool isRunning() const { return running_; }
    bool isCanceling() const { return canceling_; }

    // A member that starts after a cancel is cancelled too.
    void requestDidStart(const std::shared_ptr<platform::Object>& request) override;
    void _cancelAllSubRequest();

    void toggleAccessoriesRequestWillStart();
    void toggleAccessoriesRequestDidStart();
    void toggleAccessoriesRequestWillStop();
    void toggleAccessoriesRequestDidStop();

protected:
    UQBatchRequest() = default;
    // A request given twice is kept once.
    void init(const std::vector<std::shared_ptr<UQBaseRequest>>& members);

private:
    void memberEnded();
    void finish();
    void toggle(UQRequestAccessoryStage stage);

    bool running_ = false;
    bool canceling_ = false;
    size_t remaining_ = 0;
    std::shared_ptr<UQBaseRequest> failedRequest_;
    std::optional<platform::Error> failedError_;
};
