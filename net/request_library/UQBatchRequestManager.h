/*
 * Declares the shared list that a batch enters in start and leaves at the end of finish.
 */
#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <vector>

class UQBatchRequest;

// Keeps running batches alive until they end. Main thread only.
class UQBatchRequestManager : public platform::Object {
    APP_OBJECT(UQBatchRequestManager, platform::Object)
public:
    static std::shared_ptr<UQBatchRequestManager> sharedManager();

    // Members' callbacks hold their batch weakly, so this entry keeps a batch alive when its
    // creator lets go.
    std::vector<std::shared_ptr<UQBatchRequest>> batchRequests;
    void addBatchRequest(const std::shared_ptr<UQBatchRequest>& request);
    void removeBatchRequest(const std::shared_ptr<UQBatchRequest>& request);

protected:
    UQBatchRequestManager() = default;
    void init() {}
};
