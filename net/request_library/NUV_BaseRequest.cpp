/*
 * Keeps a request's callbacks and tells its accessory when it starts and stops. No success or
 * failure block is called here; that is left to a subclass.
 */
#include "net/request_library/NUV_BaseRequest.h"

APP_REGISTER_CLASS(NUV_BaseRequest);

void NUV_BaseRequest::start() { nuv_toggleAccessoryWillStartCallBack(); }

void NUV_BaseRequest::stop() {
    // Will-stop goes out before did-stop, and both are sent even if the request was not started.
    nuv_toggleAccessoryWillStopCallBack();
    nuv_toggleAccessoryDidStopCallBack();
}

void NUV_BaseRequest::startWithSuccessBlock(SuccessBlock success, FailureBlock failure) {
    // The blocks are stored first because start is virtual and the cached subclass can deliver its
    // result before it returns.
    setRequestSuccessBlock(std::move(success), std::move(failure));
    start();
}

void NUV_BaseRequest::setRequestSuccessBlock(SuccessBlock success, FailureBlock failure) {
    successBlock_ = std::move(success);
    failureBlock_ = std::move(failure);
}

void NUV_BaseRequest::clearBlock() {
    successBlock_ = nullptr;
    failureBlock_ = nullptr;
}

void NUV_BaseRequest::nuv_toggleAccessoryWillStartCallBack() {
    if (auto accessory = accessoryDelegate.lock()) accessory->requestWillStart(sharedAs<NUV_BaseRequest>());
}

void NUV_BaseRequest::nuv_toggleAccessoryWillStopCallBack() {
    if (auto accessory = accessoryDelegate.lock()) accessory->requestWillStop(sharedAs<NUV_BaseRequest>());
}

void NUV_BaseRequest::nuv_toggleAccessoryDidStopCallBack() {
    if (auto accessory = accessoryDelegate.lock()) accessory->requestDidStop(sharedAs<NUV_BaseRequest>());
}
