/*
 * Keeps the list of strong references behind running batches, appending without a duplicate check.
 */
#include "net/request_library/UQBatchRequestManager.h"

#include "platform/core/LaunchScope.h"

#include <algorithm>

std::shared_ptr<UQBatchRequestManager> UQBatchRequestManager::sharedManager() {
    return platform::LaunchScope::shared<UQBatchRequestManager>();
}

void UQBatchRequestManager::addBatchRequest(const std::shared_ptr<UQBatchRequest>& request) {
    batchRequests.push_back(request);
}

void UQBatchRequestManager::removeBatchRequest(const std::shared_ptr<UQBatchRequest>& request) {
    // Removes each entry equal to the request, and does nothing if there is none.
    std::erase(batchRequests, request);
}
