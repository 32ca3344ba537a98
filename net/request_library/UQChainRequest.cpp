/*
 * Runs members in list order by passing an index along the main loop. A success stores the reply
 * and posts startMember for the next index, a failure stores the error and posts finish, and a
 * cancelled member calls finish directly. The manager's list holds the chain from start to finish,
 * since the members' callbacks refer to it only weakly.
 */
#include "net/request_library/UQChainRequest.h"

#include "net/request_library/UQChainRequestManager.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"

void UQChainRequest::init(const std::vector<std::shared_ptr<UQBaseRequest>>& members) {
    for (const auto& request : members) {
        // Only null is dropped; unlike in a batch, a request listed twice stays in the list twice.
        if (request) requests.push_back(request);
    }
    auto me = sharedAs<UQChainRequest>();
    for (const auto& request : requests) request->addAccessory(me);
}

void UQChainRequest::addAccessory(const std::shared_ptr<UQRequestAccessory>& accessory) {
    accessories.push_back(accessory);
}

void UQChainRequest::setSuccessCallback(SuccessCallback success, FailureCallback failure) {
    successCallback = std::move(success);
    failureCallback = std::move(failure);
}

void UQChainRequest::start() {
    APP_ASSERT_MAIN_THREAD();
    if (running_) return;
    running_ = true;
    auto me = sharedAs<UQChainRequest>();
    UQChainRequestManager::sharedManager()->addChainRequest(me);
    toggleAccessoriesRequestWillStart();
    toggleAccessoriesRequestDidStart();
    // Posted rather than called, so start returns before any member runs, and a cancel made right
    // after start is seen by startMember before the first request goes out.
    platform::RunLoop::main().post([me] { me->startMember(0); });
}

void UQChainRequest::startChainRequestSuccessCallback(SuccessCallback success, FailureCallback failure) {
    setSuccessCallback(std::move(success), std::move(failure));
    start();
}

void UQChainRequest::startMember(size_t index) {
    // With two members, indexes 0 and 1 run and index 2 ends the chain. The cancel check covers a
    // cancel that falls between two members, when no running request is there to report it. An
    // empty chain ends here at index 0, and its success callback gets a null request and an empty
    // value.
    if (index >= requests.size() || canceling_) return finish();
    std::weak_ptr<UQChainRequest> weak = sharedAs<UQChainRequest>();
    auto& request = requests[index];
    // Takes the place of any callbacks the member had. The chain owns the member, so a strong
    // pointer captured here would form a cycle.
    request->cancelCallback = [weak](const UQBaseRequest::Self&) {
        if (auto chain = weak.lock()) chain->finish();
    };
    request->startRequestSuccessCallback(
        [weak, index](const UQBaseRequest::Self& done, const platform::Value& object) {
            auto chain = weak.lock();
            if (!chain) return;
            chain->lastRequest_ = done;
            chain->lastObject_ = object;
            chain->error_.reset();
            // The next member starts once this one's completion is over.
            platform::RunLoop::main().post([chain, index] { chain->startMember(index + 1); });
        },
        [weak](const UQBaseRequest::Self& failed, const platform::Error& error) {
            auto chain = weak.lock();
            if (!chain) return;
            chain->lastRequest_ = failed;
            chain->lastObject_ = platform::Value();
            chain->error_ = error;
            platform::RunLoop::main().post([chain] { chain->finish(); });
        });
}

void UQChainRequest::finish() {
    // Several paths lead here, so the first one to arrive reports the outcome and a later one
    // finds the chain stopped and returns.
    if (!running_) return;
    auto me = sharedAs<UQChainRequest>();
    running_ = false;
    if (canceling_) {
        if (cancelCallback) cancelCallback(me);
        // Cleared after the callback, so isCanceling still answers true inside it while isRunning
        // is already false. The stop stages are not sent on this path.
        canceling_ = false;
    } else {
        toggleAccessoriesRequestWillStop();
        if (error_) {
            if (failureCallback) failureCallback(me, lastRequest_, *error_);
        } else if (successCallback) {
            successCallback(me, lastRequest_, lastObject_);
        }
        toggleAccessoriesRequestDidStop();
    }
    // The last request and reply are let go here, so callers that need them must keep them from
    // the callback.
    lastRequest_.reset();
    lastObject_ = platform::Value();
    error_.reset();
    UQChainRequestManager::sharedManager()->removeChainRequest(me);
}

void UQChainRequest::cancel() {
    if (canceling_) return;
    canceling_ = true;
    _cancelAllSubRequest();
}

void UQChainRequest::cancelWithCallback(CancelCallback callback) {
    cancelCallback = std::move(callback);
    cancel();
}

void UQChainRequest::requestDidStart(const std::shared_ptr<platform::Object>& request) {
    // A cancel skips members that are not running yet, so one that gets under way afterwards is
    // caught at this point.
    if (canceling_ && request && request->isKindOfClassNamed(UQBaseRequest::staticClassName())) {
        _cancelAllSubRequest();
    }
}

void UQChainRequest::_cancelAllSubRequest() { cancelRunningRequests(requests); }

void UQChainRequest::toggle(UQRequestAccessoryStage stage) { tellAccessories(accessories, stage, shared_from_this()); }

void UQChainRequest::toggleAccessoriesRequestWillStart() { toggle(&UQRequestAccessory::requestWillStart); }
void UQChainRequest::toggleAccessoriesRequestDidStart() { toggle(&UQRequestAccessory::requestDidStart); }
void UQChainRequest::toggleAccessoriesRequestWillStop() { toggle(&UQRequestAccessory::requestWillStop); }
void UQChainRequest::toggleAccessoriesRequestDidStop() { toggle(&UQRequestAccessory::requestDidStop); }
