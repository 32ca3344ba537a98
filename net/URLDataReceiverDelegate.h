#pragma once

#include "platform/core/Error.h"

#include <memory>
#include <optional>

class ReceiverData;

// What every requesting object implements. Every callback is optional.
class URLDataReceiverDelegate {
public:
    virtual ~URLDataReceiverDelegate() = default;
    virtual void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>&) {}
    virtual void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>&) {}
    virtual void URLDataReceiverFail(const std::shared_ptr<ReceiverData>&, const std::optional<platform::Error>&) {}
};

class NUV_BaseReq;

// Anything that starts a request built for it (the base screens): the quote builders hand their requests
// here instead of starting them.
class NUV_RequestWithBaseReq {
public:
    virtual ~NUV_RequestWithBaseReq() = default;
    virtual void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) = 0;
};
