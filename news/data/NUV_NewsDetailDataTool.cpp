#include "news/data/NUV_NewsDetailDataTool.h"

#include "net/NUV_NetworkMonitor.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailRequest.h"
#include "news/data/NUV_NewsDetailRequestResult.h"
#include "news/data/TavGAONewsDetailModel.h"
#include "news/data/TavGAONewsDetailRequest.h"
#include "news/data/TavGAOTimeRequest.h"

#include <algorithm>

void NUV_NewsDetailDataTool::getNewsDetailWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                    int64_t tableType, Success success, Failure failure) {
    if (!param) {
        if (failure) failure(std::nullopt);
        return;
    }
    auto stored = NUV_NewsDataStore::shardedDataStore()->getCachedCommonNewsDetailItemWithNewsID(
        param->newsID.value_or(""), param->type.value_or(""), tableType);
    if (stored) {
        getNewsDetailFromDataBaseWithSuccess(success, failure, stored);
        return;
    }
    getNewsDetailFromNetworkWithParam(param, tableType, std::move(success), std::move(failure));
}

void NUV_NewsDetailDataTool::getNewsDetailFromDataBaseWithSuccess(const Success& success, const Failure&,
                                                                  const std::shared_ptr<NUV_NewsDetailModel>& model) {
    auto result = NUV_NewsDetailRequestResult::create();
    result->detailModel = model;
    if (success) success(result);
}

void NUV_NewsDetailDataTool::getNewsDetailFromNetworkWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                               int64_t tableType, Success success, Failure failure) {
    if (!NUV_NetworkMonitor::canReachNetwork()) {
        if (failure) failure(std::nullopt);
        return;
    }
    auto request = NUV_NewsDetailRequest::create();
    request->param = param;
    request->startRequestSuccessCallback(
        [param, tableType, success, failure](const UQBaseRequest::Self&, const platform::Value& reply) {
            auto model = platform::json::toModel<NUV_NewsDetailModel>(reply);
            if (!model) {
                if (failure) failure(std::nullopt);
                return;
            }
            if (model->news) {
                for (const auto& image : model->news->images) {
                    if (image && image->src) std::erase(*image->src, ' ');
                }
            }
            auto result = NUV_NewsDetailRequestResult::create();
            result->detailModel = model;
            if (success) success(result);
            if (param) cacheNewsDetailDataWithParam(*param, tableType, model);
        },
        [failure](const UQBaseRequest::Self&, const platform::Error& error) {
            if (failure) failure(error);
        });
}

void NUV_NewsDetailDataTool::cacheNewsDetailDataWithParam(const NUV_NewsDetailRequestParam& param, int64_t tableType,
                                                          const std::shared_ptr<NUV_NewsDetailModel>& newsDetail) {
    NUV_NewsDataStore::shardedDataStore()->saveNewsDetailItem(newsDetail, param.type.value_or(""), tableType);
}

void NUV_NewsDetailDataTool::getNewsDetailWithGetForGAOTime(const std::shared_ptr<TavGAONewsDetailRequestParam>& param,
                                                            int64_t, GAOSuccess success, Failure failure) {
    if (!NUV_NetworkMonitor::canReachNetwork()) {
        if (failure) failure(std::nullopt);
        return;
    }
    auto request = TavGAONewsDetailRequest::create();
    request->param = param;
    request->startRequestSuccessCallback(
        [success, failure](const UQBaseRequest::Self&, const platform::Value& reply) {
            const auto* bytes = reply.dataPtr();
            if (!bytes || bytes->empty()) {
                if (failure) failure(std::nullopt);
                return;
            }
            // A body that is no JSON object hands nothing on.
            if (success) success(platform::json::toModel<TavGAONewsDetailResponseResult>(reply));
        },
        [failure](const UQBaseRequest::Self&, const platform::Error& error) {
            if (failure) failure(TavGAOTimeRequest::withoutToken(error));
        });
}
