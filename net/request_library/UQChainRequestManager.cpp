/*
 * Keeps chains in one launch-scoped list by appending and erasing shared pointers.
 */
#include "net/request_library/UQChainRequestManager.h"

#include "platform/core/LaunchScope.h"

#include <algorithm>

std::shared_ptr<UQChainRequestManager> UQChainRequestManager::sharedManager() {
    return platform::LaunchScope::shared<UQChainRequestManager>();
}

void UQChainRequestManager::addChainRequest(const std::shared_ptr<UQChainRequest>& request) {
    chainRequests.push_back(request);
}

void UQChainRequestManager::removeChainRequest(const std::shared_ptr<UQChainRequest>& request) {
    // Compares pointers and erases every match, so a chain added twice goes in one call.
    std::erase(chainRequests, request);
}
