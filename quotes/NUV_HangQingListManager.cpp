/*
 * Keeps row totals in a map under a text key that storing and reading build the same way; storing
 * a pair again replaces its total.
 */
#include "quotes/NUV_HangQingListManager.h"

#include "platform/core/LaunchScope.h"

namespace {
// The underscore keeps pairs apart: 1 and 23 give "1_23", while 12 and 3 give "12_3".
std::string keyFor(int64_t marketId, int64_t productType) {
    return std::to_string(marketId) + "_" + std::to_string(productType);
}
} // namespace

std::shared_ptr<NUV_HangQingListManager> NUV_HangQingListManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_HangQingListManager>();
}

void NUV_HangQingListManager::addHangQingListResCountWithMarketId(int64_t marketId, int64_t productType,
                                                                  int64_t resCount) {
    counts_[keyFor(marketId, productType)] = resCount;
}

int64_t NUV_HangQingListManager::getHangQingListResCountWithMarketId(int64_t marketId, int64_t productType) const {
    auto found = counts_.find(keyFor(marketId, productType));
    return found == counts_.end() ? 0 : found->second;
}
