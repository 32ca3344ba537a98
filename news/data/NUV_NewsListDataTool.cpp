#include "news/data/NUV_NewsListDataTool.h"

#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsListRequest.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/data/NUV_NewsListRequestResultTZRL.h"
#include "news/data/NUV_NewsListRequestTZRL.h"
#include "news/data/NUV_NewsList_SelfChoice_Request.h"
#include "news/data/TavGAONewsListModel.h"
#include "news/data/TavGAOTimeRequest.h"

namespace {

using Tool = NUV_NewsListDataTool;

// The network page: the reply's items with their read marks from the store, handed over, then the new ones stored.
template <class Request>
void sendListRequest(const std::shared_ptr<NUV_NewsListRequestParam>& param, const std::string& functionType,
                     Tool::Success success, Tool::Failure failure) {
    auto request = Request::create();
    request->param = param;
    request->startRequestSuccessCallback(
        [success, functionType](const UQBaseRequest::Self&, const platform::Value& reply) {
            auto result = platform::json::toModel<NUV_NewsListRequestResult>(reply);
            if (!result) {
                if (success) success(nullptr);
                return;
            }
            auto store = NUV_NewsDataStore::shardedDataStore();
            for (const auto& item : result->news) {
                item->isReaded =
                    store->getNewsItemReadStateWithNewsId(item->newsId.value_or(""), item->funType.value_or(""));
            }
            store.reset();
            if (success) success(result);
            Tool::saveData(result->news, functionType, false);
        },
        [failure](const UQBaseRequest::Self&, const platform::Error& error) {
            if (failure) failure(error);
        });
}

void fromCacheOrNetwork(const std::shared_ptr<NUV_NewsListRequestParam>& param, const Tool::Success& success,
                        const Tool::Failure& failure,
                        void (*network)(const std::shared_ptr<NUV_NewsListRequestParam>&, Tool::Success,
                                        Tool::Failure)) {
    if (!param) {
        if (failure) failure(std::nullopt);
        return;
    }
    if (param->req_sinceId) {
        network(param, success, failure);
        return;
    }
    Tool::getNewsListFromDataBaseWithSuccess(success, failure, Tool::getCachedDataWithParam(*param));
}

} // namespace

void NUV_NewsListDataTool::getNewsListWithParam(const std::shared_ptr<NUV_NewsListRequestParam>& param, Success success,
                                                Failure failure) {
    fromCacheOrNetwork(param, success, failure, &getNewsListFromNetWorkWithParam);
}

void NUV_NewsListDataTool::getNewsListWithParamWithPostMethod(const std::shared_ptr<NUV_NewsListRequestParam>& param,
                                                              Success success, Failure failure) {
    fromCacheOrNetwork(param, success, failure, &getNewsListFromNetWorkWithParamWithPOSTMethod);
}

void NUV_NewsListDataTool::getNewsListFromNetWorkWithParam(const std::shared_ptr<NUV_NewsListRequestParam>& param,
                                                           Success success, Failure failure) {
    sendListRequest<NUV_NewsListRequest>(param, param ? param->storageFunctionType() : "", std::move(success),
                                         std::move(failure));
}

void NUV_NewsListDataTool::getNewsListFromNetWorkWithParamWithPOSTMethod(
    const std::shared_ptr<NUV_NewsListRequestParam>& param, Success success, Failure failure) {
    sendListRequest<NUV_NewsList_SelfChoice_Request>(param, param ? param->req_funType.value_or("") : "",
                                                     std::move(success), std::move(failure));
}

NUV_NewsListDataTool::Items NUV_NewsListDataTool::getCachedDataWithParam(const NUV_NewsListRequestParam& param) {
    return NUV_NewsDataStore::shardedDataStore()->getCachedNewsListItemWithParam(param);
}

void NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(const Success& success, const Failure& failure,
                                                              const Items& items) {
    if (items.empty()) {
        if (failure) failure(std::nullopt);
        return;
    }
    auto result = NUV_NewsListRequestResult::create();
    result->news = items;
    if (success) success(result);
}

int64_t NUV_NewsListDataTool::getCountOfNewsWithFunctionType(const std::string& functionType, int64_t tableType) {
    return NUV_NewsDataStore::shardedDataStore()->getCountOfListItemByFunctionType(functionType, tableType);
}

void NUV_NewsListDataTool::markNewsToReadWithNewsID(const std::string& newsId, const std::string& funType) {
    NUV_NewsDataStore::shardedDataStore()->markSingleNewsToReadedWithNewsId(newsId, funType);
}

void NUV_NewsListDataTool::getNewsListWithGetForGAOTime(const std::shared_ptr<TavGAOTimeRequestParam>& param,
                                                        GAOSuccess success, Failure failure) {
    auto request = TavGAOTimeRequest::create();
    request->param = param;
    request->startRequestSuccessCallback(
        [success](const UQBaseRequest::Self&, const platform::Value& reply) {
            auto model = platform::json::toModel<TavGAONewsListModel>(reply);
            if (!model) {
                if (success) success(nullptr);
                return;
            }
            auto store = NUV_NewsDataStore::shardedDataStore();
            for (const auto& item : model->newsList) {
                item->isReaded =
                    store->getNewsItemReadStateWithNewsId(item->newsID.value_or(""), TavGAONewsListItemModel::kFunType);
            }
            store.reset();
            if (success) success(model);
            saveGAOData(model->newsList, TavGAONewsListItemModel::kFunType, false);
        },
        [failure](const UQBaseRequest::Self&, const platform::Error& error) {
            if (failure) failure(TavGAOTimeRequest::withoutToken(error));
        });
}

void NUV_NewsListDataTool::getNewsListWithTZRLParam(const std::shared_ptr<NUV_NewsListRequestParamTZRL>& param,
                                                    TZRLSuccess success, Failure failure) {
    getNewsListFromNetWorkWithTZRLParam(param, std::move(success), std::move(failure));
}

void NUV_NewsListDataTool::getNewsListFromNetWorkWithTZRLParam(
    const std::shared_ptr<NUV_NewsListRequestParamTZRL>& param, TZRLSuccess success, Failure failure) {
    auto request = NUV_NewsListRequestTZRL::create();
    request->param = param;
    const std::string type = param ? param->type.value_or("") : "";
    request->startRequestSuccessCallback(
        [success, type](const UQBaseRequest::Self&, const platform::Value& reply) {
            auto result = platform::json::toModel<NUV_NewsListRequestResultTZRL>(reply);
            if (success) success(result);
            if (!result) return;
            saveTZRLData(result->todayNews, type, true);
            saveTZRLData(result->elseNews, type, false);
        },
        [failure](const UQBaseRequest::Self&, const platform::Error& error) {
            if (failure) failure(error);
        });
}

std::shared_ptr<NUV_NewsListRequestResultTZRL>
NUV_NewsListDataTool::getCachedTZRLDataWithParam(const NUV_NewsListRequestParamTZRL& param) {
    return NUV_NewsDataStore::shardedDataStore()->getTZRLCachedNewsListItemWithParam(param);
}

void NUV_NewsListDataTool::getTZRLNewsListFromDataBaseWithSuccess(
    const TZRLSuccess& success, const Failure& failure, const std::shared_ptr<NUV_NewsListRequestResultTZRL>& result) {
    if (result) {
        if (success) success(result);
    } else if (failure) {
        failure(std::nullopt);
    }
}

void NUV_NewsListDataTool::saveData(const Items& items, const std::string& functionType, bool needUpdateReadFlag) {
    NUV_NewsDataStore::shardedDataStore()->saveNewsListItemArray(items, functionType, needUpdateReadFlag);
}

void NUV_NewsListDataTool::saveGAOData(const std::vector<std::shared_ptr<TavGAONewsListItemModel>>& items,
                                       const std::string& functionType, bool needUpdateReadFlag) {
    NUV_NewsDataStore::shardedDataStore()->saveGAONewsListItemArray(items, functionType, needUpdateReadFlag);
}

void NUV_NewsListDataTool::saveTZRLData(const std::vector<std::shared_ptr<NUV_NewsListTZRLModel>>& items,
                                        const std::string& functionType, bool bIsToday) {
    NUV_NewsDataStore::shardedDataStore()->saveNewsTZRLDataArray(items, functionType, bIsToday);
}
