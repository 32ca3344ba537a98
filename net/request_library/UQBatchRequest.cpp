/*
 * Starts the members in one pass and counts their endings down to a single finish. A member's
 * success, failure or cancellation reaches memberEnded through the callbacks set in start, and the
 * last one posts finish to the main loop, where the batch reports one outcome and leaves the
 * manager's list. The batch is also an accessory of its members, which is how it hears that one
 * has started after a cancel.
 */
#include "net/request_library/UQBatchRequest.h"

#include "net/request_library/UQBatchRequestManager.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"

#include <algorithm>

void UQBatchRequest::init(const std::vector<std::shared_ptr<UQBaseRequest>>& members) {
    for (const auto& request : members) {
        // Null entries are dropped as well, so later code uses members unchecked: A, null, A, B
        // becomes A, B, and two endings are awaited.
        if (!request || std::find(requests.begin(), requests.end(), request) != requests.end()) continue;
        requests.push_back(request);
    }
    auto me = sharedAs<UQBatchRequest>();
    for (const auto& request : requests) request->addAccessory(me);
}

void UQBatchRequest::addAccessory(const std::shared_ptr<UQRequestAccessory>& accessory) {
    accessories.push_back(accessory);
}

void UQBatchRequest::start() {
    APP_ASSERT_MAIN_THREAD();
    if (running_) return;
    running_ = true;
    auto me = sharedAs<UQBatchRequest>();
    toggleAccessoriesRequestWillStart();
    UQBatchRequestManager::sharedManager()->addBatchRequest(me);
    toggleAccessoriesRequestDidStart();

    // The full count is set before any member starts, because a cached request can answer before
    // its start returns; counting up in the loop could reach zero after the first member.
    remaining_ = requests.size();
    if (requests.empty()) {
        // With no member to report an ending, finish is posted here, so the outcome still arrives
        // after start has returned.
        platform::RunLoop::main().post([me] { me->finish(); });
        return;
    }
    std::weak_ptr<UQBatchRequest> weak = me;
    for (const auto& request : requests) {
        // This replaces a cancel callback the member already had, as the next call does with its
        // success and failure callbacks. The weak pointer avoids a cycle, since the batch owns its
        // members.
        request->cancelCallback = [weak](const UQBaseRequest::Self&) {
            if (auto batch = weak.lock()) batch->memberEnded();
        };
        request->startRequestSuccessCallback(
            [weak](const UQBaseRequest::Self&, const platform::Value&) {
                if (auto batch = weak.lock()) batch->memberEnded();
            },
            [weak](const UQBaseRequest::Self& failed, const platform::Error& error) {
                auto batch = weak.lock();
                if (!batch) return;
                // Read before the error is overwritten. Without cancelWhenErrorOccur, later
                // failures replace earlier ones, so if A and then B fail, the batch reports B.
                bool first = !batch->failedError_;
                batch->failedRequest_ = failed;
                batch->failedError_ = error;
                // From here the batch ends through cancelCallback, not failureCallback, even when
                // this member was the last to end.
                if (batch->cancelWhenErrorOccur && first) batch->cancel();
                batch->memberEnded();
            });
    }
}

void UQBatchRequest::startBatchReqeustSuccessCallback(SuccessCallback success, FailureCallback failure) {
    setSuccesssCallback(std::move(success), std::move(failure));
    start();
}

void UQBatchRequest::setSuccesssCallback(SuccessCallback success, FailureCallback failure) {
    successCallback = std::move(success);
    failureCallback = std::move(failure);
}

void UQBatchRequest::cancel() {
    if (canceling_) return;
    canceling_ = true;
    _cancelAllSubRequest();
}

void UQBatchRequest::cancelWithCallback(CancelCallback callback) {
    cancelCallback = std::move(callback);
    cancel();
}

void UQBatchRequest::requestDidStart(const std::shared_ptr<platform::Object>& request) {
    if (canceling_ && request && request->isKindOfClassNamed(UQBaseRequest::staticClassName())) {
        _cancelAllSubRequest();
    }
}

void UQBatchRequest::_cancelAllSubRequest() { cancelRunningRequests(requests); }

void UQBatchRequest::memberEnded() {
    // The counter is unsigned, so an ending that comes after zero must stop here or it would wrap
    // to a huge value.
    if (remaining_ == 0) return;
    if (--remaining_ == 0) {
        auto me = sharedAs<UQBatchRequest>();
        platform::RunLoop::main().post([me] { me->finish(); });
    }
}

void UQBatchRequest::finish() {
    auto me = sharedAs<UQBatchRequest>();
    running_ = false;
    // A cancelled batch skips both stop stages, so its accessories learn of the end only from an
    // ordinary finish.
    if (canceling_) {
        if (cancelCallback) cancelCallback(me);
        canceling_ = false;
    } else {
        toggleAccessoriesRequestWillStop();
        if (failedError_) {
            if (failureCallback) failureCallback(me, failedRequest_, *failedError_);
        } else if (successCallback) {
            successCallback(me);
        }
        toggleAccessoriesRequestDidStop();
    }
    failedRequest_.reset();
    failedError_.reset();
    UQBatchRequestManager::sharedManager()->removeBatchRequest(me);
}

void UQBatchRequest::toggle(UQRequestAccessoryStage stage) { tellAccessories(accessories, stage, shared_from_this()); }

void UQBatchRequest::toggleAccessoriesRequestWillStart() { toggle(&UQRequestAccessory::requestWillStart); }
void UQBatchRequest::toggleAccessoriesRequestDidStart() { toggle(&UQRequestAccessory::requestDidStart); }
void UQBatchRequest::toggleAccessoriesRequestWillStop() { toggle(&UQRequestAccessory::requestWillStop); }
void UQBatchRequest::toggleAccessoriesRequestDidStop() { toggle(&UQRequestAccessory::requestDidStop); }
