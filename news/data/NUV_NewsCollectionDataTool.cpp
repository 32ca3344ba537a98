#include "news/data/NUV_NewsCollectionDataTool.h"

#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/TavGAONewsDetailRequestParam.h"

bool NUV_NewsCollectionDataTool::collectNews(const std::shared_ptr<NUV_NewsDetailModel>& model,
                                             const NUV_NewsDetailRequestParam& param, int64_t tableType) {
    return NUV_NewsDataStore::shardedCollectDataStore()->collectSingleWholeNewsWithNewsID(
        param.newsID.value_or(""), param.type.value_or(""), model, tableType);
}

bool NUV_NewsCollectionDataTool::collectGAONews(const std::shared_ptr<TavGAONewsDetailModel>&,
                                                const TavGAONewsDetailRequestParam& param, int64_t tableType) {
    return NUV_NewsDataStore::shardedCollectDataStore()->collectGAONewsWithNewsID(
        param.newsID.value_or(""), param.funType.value_or(""), nullptr, tableType);
}

bool NUV_NewsCollectionDataTool::cancleCollectedWithParam(const NUV_NewsDetailRequestParam& param, int64_t) {
    return NUV_NewsDataStore::shardedCollectDataStore()->deleteCollectedNewsWithNewsID(param.newsID.value_or(""),
                                                                                       param.type.value_or(""));
}

bool NUV_NewsCollectionDataTool::cancleGAOCollectedWithParam(const TavGAONewsDetailRequestParam& param, int64_t) {
    return NUV_NewsDataStore::shardedCollectDataStore()->deleteCollectedNewsWithNewsID(param.newsID.value_or(""),
                                                                                       param.funType.value_or(""));
}

bool NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(const NUV_NewsDetailRequestParam& param) {
    return NUV_NewsDataStore::shardedCollectDataStore()->newsHasCollectedWithNewsID(param.newsID.value_or(""),
                                                                                    param.type.value_or(""));
}

bool NUV_NewsCollectionDataTool::checkGAONewsHasBeenCollectedWithParam(const TavGAONewsDetailRequestParam& param) {
    return NUV_NewsDataStore::shardedCollectDataStore()->newsHasCollectedWithNewsID(param.newsID.value_or(""),
                                                                                    param.funType.value_or(""));
}

bool NUV_NewsCollectionDataTool::truncateCollectedNews() {
    return NUV_NewsDataStore::shardedCollectDataStore()->deleteAllCollectedNews();
}

platform::ValueArray NUV_NewsCollectionDataTool::getCollectedNewsListWithPage(int64_t page, int64_t pageNewsCount) {
    return NUV_NewsDataStore::shardedCollectDataStore()->getCollectedNewsListWithPageNum(page, pageNewsCount);
}

int64_t NUV_NewsCollectionDataTool::getCollectedNewsCount() {
    return int64_t(NUV_NewsDataStore::shardedCollectDataStore()->getCollectedNews().size());
}
