#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>

class NUV_NewsDetailModel;
class NUV_NewsDetailRequestParam;
class TavGAONewsDetailModel;
class TavGAONewsDetailRequestParam;

// The collected news, by (news id, function type).
class NUV_NewsCollectionDataTool {
public:
    // Collects the item of the list it came from (table type); an item no list stored is made from the detail.
    static bool collectNews(const std::shared_ptr<NUV_NewsDetailModel>& model, const NUV_NewsDetailRequestParam& param,
                            int64_t tableType);
    static bool collectGAONews(const std::shared_ptr<TavGAONewsDetailModel>& model,
                               const TavGAONewsDetailRequestParam& param, int64_t tableType);
    static bool cancleCollectedWithParam(const NUV_NewsDetailRequestParam& param, int64_t tableType);
    static bool cancleGAOCollectedWithParam(const TavGAONewsDetailRequestParam& param, int64_t tableType);
    static bool checkNewsHasBeenCollectedWithParam(const NUV_NewsDetailRequestParam& param);
    static bool checkGAONewsHasBeenCollectedWithParam(const TavGAONewsDetailRequestParam& param);
    static bool truncateCollectedNews();
    // Item dictionaries, highest news id first.
    static platform::ValueArray getCollectedNewsListWithPage(int64_t page, int64_t pageNewsCount);
    static int64_t getCollectedNewsCount();
};
