#pragma once

#include "platform/core/Object.h"

#include <memory>

// Observes the four stages of a run of a request, a batch or a chain (each optional).
class UQRequestAccessory {
public:
    virtual ~UQRequestAccessory() = default;
    virtual void requestWillStart(const std::shared_ptr<platform::Object>&) {}
    virtual void requestDidStart(const std::shared_ptr<platform::Object>&) {}
    virtual void requestWillStop(const std::shared_ptr<platform::Object>&) {}
    virtual void requestDidStop(const std::shared_ptr<platform::Object>&) {}
};
