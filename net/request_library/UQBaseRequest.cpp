/*
 * Starts and cancels a single HTTP call and passes its stages on to observers. A start marks the
 * request running, tells the accessories and hands the request to the shared manager; a cancel
 * marks it cancelling and asks the same manager to remove it. The status and header readers go
 * through the task, so they give 0 or an empty result until it has a response.
 */
#include "net/request_library/UQBaseRequest.h"

#include "net/request_library/UQRequestManager.h"
#include "platform/core/MainThread.h"

APP_REGISTER_CLASS(UQBaseRequest);

void UQBaseRequest::addAccessory(const std::shared_ptr<UQRequestAccessory>& accessory) {
    // The list keeps weak references, so the caller must hold the accessory for as long as it
    // should be told.
    accessories.push_back(accessory);
}

void UQBaseRequest::start() {
    APP_ASSERT_MAIN_THREAD();
    if (isRunning()) return;
    // Set before the accessories are told, so that a start made from inside requestWillStart is
    // ignored.
    running_ = true;
    toggleAccessoriesRequestWillStart();
    UQRequestManager::sharedManager()->addRequest(sharedAs<UQBaseRequest>());
}

void UQBaseRequest::startRequestSuccessCallback(SuccessCallback success, FailureCallback failure) {
    setSuccessCallback(std::move(success), std::move(failure));
    start();
}

void UQBaseRequest::setSuccessCallback(SuccessCallback success, FailureCallback failure) {
    successCallback = std::move(success);
    failureCallback = std::move(failure);
}

void UQBaseRequest::cancel() {
    APP_ASSERT_MAIN_THREAD();
    if (isCanceling()) return;
    canceling_ = true;
    UQRequestManager::sharedManager()->removeRequest(sharedAs<UQBaseRequest>());
}

void UQBaseRequest::cancelWithCallback(CancelCallback callback) {
    cancelCallback = std::move(callback);
    cancel();
}

void UQBaseRequest::toggleAccessories(UQRequestAccessoryStage stage) {
    tellAccessories(accessories, stage, shared_from_this());
}

void UQBaseRequest::toggleAccessoriesRequestWillStart() { toggleAccessories(&UQRequestAccessory::requestWillStart); }
void UQBaseRequest::toggleAccessoriesRequestDidStart() { toggleAccessories(&UQRequestAccessory::requestDidStart); }
void UQBaseRequest::toggleAccessoriesRequestWillStop() { toggleAccessories(&UQRequestAccessory::requestWillStop); }
void UQBaseRequest::toggleAccessoriesRequestDidStop() { toggleAccessories(&UQRequestAccessory::requestDidStop); }

bool UQBaseRequest::statusCodeValidator() const {
    int64_t code = responseStatusCode();
    // Without a response the code is 0 and fails; 204 passes and 304 does not.
    return code >= 200 && code <= 299;
}

int64_t UQBaseRequest::responseStatusCode() const {
    if (!task || !task->response()) return 0;
    return task->response()->statusCode();
}

platform::HTTPHeaderFields UQBaseRequest::responseHeader() const {
    if (!task || !task->response()) return {};
    return task->response()->allHeaderFields();
}
