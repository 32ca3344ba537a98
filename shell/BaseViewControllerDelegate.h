#pragma once

#include "platform/core/Value.h"

#include <cstdint>

// The router the screens send to (the main controller): data for a tab's top screen or a message it acts on
// itself. Screens forward only when the router says it takes the call.
class BaseViewControllerDelegate {
public:
    virtual ~BaseViewControllerDelegate() = default;
    virtual bool respondsToDispatchData() const { return false; }
    virtual void dispatchData(const platform::Value& /*data*/, int64_t /*msgID*/, int32_t /*frameViewType*/) {}
};
