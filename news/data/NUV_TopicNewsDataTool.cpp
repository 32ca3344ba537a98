#include "news/data/NUV_TopicNewsDataTool.h"

#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsTopic.h"
#include "news/data/NUV_TopicListRequest.h"

void NUV_TopicNewsDataTool::getTopicNewsListWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                      int64_t tableType, Success success, Failure failure) {
    if (!param) {
        if (failure) failure(std::nullopt);
        return;
    }
    if (auto stored = getCachedTopicNewsListWithParam(*param, tableType)) {
        if (success) success(stored);
        return;
    }
    getTopicNewsListFromNetWithParam(param, tableType, std::move(success), std::move(failure));
}

std::shared_ptr<NUV_NewsTopic>
NUV_TopicNewsDataTool::getCachedTopicNewsListWithParam(const NUV_NewsDetailRequestParam& param, int64_t tableType) {
    return NUV_NewsDataStore::shardedDataStore()->getCachedDetailItemWithNewsID(param.newsID.value_or(""),
                                                                                param.type.value_or(""), tableType);
}

void NUV_TopicNewsDataTool::getTopicNewsListFromNetWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                             int64_t tableType, Success success, Failure failure) {
    auto request = NUV_TopicListRequest::create();
    if (param) request->topic = param->topic;
    request->startRequestSuccessCallback(
        [param, tableType, success, failure](const UQBaseRequest::Self&, const platform::Value& reply) {
            auto model = platform::json::toModel<NUV_NewsTopic>(reply);
            if (!model) {
                if (failure) failure(std::nullopt);
                return;
            }
            if (success) success(model);
            if (param) cacheTopicModel(model, *param, tableType);
        },
        [failure](const UQBaseRequest::Self&, const platform::Error& error) {
            if (failure) failure(error);
        });
}

void NUV_TopicNewsDataTool::cacheTopicModel(const std::shared_ptr<NUV_NewsTopic>& model,
                                            const NUV_NewsDetailRequestParam& param, int64_t tableType) {
    NUV_NewsDataStore::shardedDataStore()->saveTopicListModel(model, param.type.value_or(""), param.newsID.value_or(""),
                                                              tableType);
}

void NUV_TopicNewsDataTool::markTopicNewsToReadWithNewsID(const std::string& newsId, const std::string& funType,
                                                          int64_t tableType) {
    NUV_NewsDataStore::shardedDataStore()->markSingleNewsToReadedWithNewsId(newsId, funType, tableType);
}
