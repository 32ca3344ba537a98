/*
 * Declares the shared list whose pointers own each chain from its adding until its removal, so a
 * chain that is not removed stays in memory.
 */
#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <vector>

// The forward declaration is enough, as the header only passes shared pointers.
class UQChainRequest;

// Keeps running chaines alive until they end. Main thread only.
class UQChainRequestManager : public platform::Object {
    APP_OBJECT(UQChainRequestManager, platform::Object)
public:
    static std::shared_ptr<UQChainRequestManager> sharedManager();

    std::vector<std::shared_ptr<UQChainRequest>> chainRequests;
    void addChainRequest(const std::shared_ptr<UQChainRequest>& request);
    void removeChainRequest(const std::shared_ptr<UQChainRequest>& request);

protected:
    UQChainRequestManager() = default;
    void init() {}
};
