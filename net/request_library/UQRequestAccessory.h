#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <vector>

// Observes the four stages of a run of a request, a batch or a chain (each optional).
class UQRequestAccessory {
public:
    virtual ~UQRequestAccessory() = default;
    virtual void requestWillStart(const std::shared_ptr<platform::Object>&) {}
    virtual void requestDidStart(const std::shared_ptr<platform::Object>&) {}
    virtual void requestWillStop(const std::shared_ptr<platform::Object>&) {}
    virtual void requestDidStop(const std::shared_ptr<platform::Object>&) {}
};

using UQRequestAccessoryStage = void (UQRequestAccessory::*)(const std::shared_ptr<platform::Object>&);

// Tells every accessory still alive of one stage of a run (a request, a batch or a chain). It walks a copy, since
// an accessory may add another while it is told.
inline void tellAccessories(const std::vector<std::weak_ptr<UQRequestAccessory>>& accessories,
                            UQRequestAccessoryStage stage, const std::shared_ptr<platform::Object>& run) {
    auto list = accessories;
    for (auto& weak : list)
        if (auto accessory = weak.lock()) ((*accessory).*stage)(run);
}
