#pragma once

#include "platform/core/Value.h"

#include <cstdint>

// A screen that talks to the main controller's router: it sends a message, and the router delivers data to it.
class UQ_ViewControllerRouterAble {
public:
    virtual ~UQ_ViewControllerRouterAble() = default;
    virtual void sendData(const platform::Value& data, int64_t msgID, int32_t frameViewType) = 0;
    virtual void reciveData(const platform::Value& data, int64_t msgID) = 0;
};
