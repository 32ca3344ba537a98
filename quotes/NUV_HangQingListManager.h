#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// The last total row count the quote server gave for each (market, product type) ranking list. One per launch;
// main thread only.
class NUV_HangQingListManager : public platform::Object {
    APP_OBJECT(NUV_HangQingListManager, platform::Object)

public:
    static std::shared_ptr<NUV_HangQingListManager> shareInstance();

    void addHangQingListResCountWithMarketId(int64_t marketId, int64_t productType, int64_t resCount);
    // 0 for a list never stored.
    int64_t getHangQingListResCountWithMarketId(int64_t marketId, int64_t productType) const;

protected:
    NUV_HangQingListManager() = default;

private:
    // Keyed "<market>_<product type>".
    std::unordered_map<std::string, int64_t> counts_;
};
