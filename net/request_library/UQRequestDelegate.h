#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <memory>

class UQBaseRequest;

// Told of a request's success and failure (both optional).
class UQRequestDelegate {
public:
    virtual ~UQRequestDelegate() = default;
    virtual void request(const std::shared_ptr<UQBaseRequest>&, const platform::Value& /*object*/) {}
    virtual void request(const std::shared_ptr<UQBaseRequest>&, const platform::Error&) {}
};
