#pragma once

#include "platform/core/Value.h"

#include <memory>

class NUV_BaseRequest;

// The older family's result receiver (the cached request tells it of a cache hit).
class NUVRequestDelegate {
public:
    virtual ~NUVRequestDelegate() = default;
    virtual void request(const std::shared_ptr<NUV_BaseRequest>&, const platform::Value& /*object*/) {}
};
