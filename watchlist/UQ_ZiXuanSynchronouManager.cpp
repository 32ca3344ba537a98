#include "watchlist/UQ_ZiXuanSynchronouManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_AddZiXuanReq.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_DeleteZiXuanReq.h"
#include "net/NUV_SelectAllZiXuanReq.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/ReceiverData.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

namespace {

constexpr int16_t kUserServices = 5;
constexpr int16_t kCloudSelect = 4;
constexpr int16_t kCloudAdd = 6;
constexpr int16_t kCloudDelete = 7;
// Single changes are tagged from here up, apart from the small tags screens give their own requests.
constexpr int64_t kSingleChangeTagBase = int64_t(1) << 40;

constexpr const char* kAccepted = "0";

} // namespace

std::shared_ptr<UQ_ZiXuanSynchronouManager> UQ_ZiXuanSynchronouManager::shareManager() {
    return platform::LaunchScope::shared<UQ_ZiXuanSynchronouManager>();
}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID,
                                                              NUV_RequestWithBaseReq* callBackClass) {
    APP_ASSERT_MAIN_THREAD();
    if (!NUV_PublicMethod::getZiXuanSynchronousId()) return;
    const std::string favors = std::to_string(marketID) + ":" + stockCode;
    auto manager = shareManager();
    manager->lastChangeTag_ = manager->lastChangeTag_ == 0 ? kSingleChangeTagBase : manager->lastChangeTag_ + 1;
    std::shared_ptr<NUV_BaseReq> request;
    if (add) {
        auto addReq = NUV_AddZiXuanReq::create();
        addReq->favors = favors;
        addReq->group = kCloudGroup;
        request = addReq;
    } else {
        auto deleteReq = NUV_DeleteZiXuanReq::create();
        deleteReq->favors = favors;
        deleteReq->group = kCloudGroup;
        request = deleteReq;
    }
    request->reqTag = manager->lastChangeTag_;
    if (callBackClass) callBackClass->requestWithBaseReq(request);
    // A newer change replaces the record whether or not the older one was answered.
    NUV_SettingManager::shareInstance()->ziXuanSynDic = {
        {"bAdd", platform::Value(add ? "1" : "0")},
        {"MarketId", platform::Value(std::to_string(marketID))},
        {"StockCode", platform::Value(stockCode)},
        {"Group", platform::Value(kCloudGroup)},
    };
}

bool UQ_ZiXuanSynchronouManager::isUndoableReply(const ReceiverData& reply) {
    APP_ASSERT_MAIN_THREAD();
    const int64_t tag = shareManager()->lastChangeTag_;
    return reply.mainFun == kUserServices && (reply.slaveFun == kCloudAdd || reply.slaveFun == kCloudDelete) &&
           tag != 0 && reply.responseTag == tag;
}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousFileRestoreToTheLastState() {
    APP_ASSERT_MAIN_THREAD();
    const platform::Value record(NUV_SettingManager::shareInstance()->ziXuanSynDic);
    const std::string code = record["StockCode"].asString();
    const int64_t market = platform::text::integerValue(record["MarketId"].asString());
    const std::string group = record["Group"].asString();
    // An empty record names no stock; the store ignores an empty code.
    if (platform::text::boolValue(record["bAdd"].asString()))
        NUV_ZiXuanDataStroe::deleteZiXuan(code, market, group);
    else
        NUV_ZiXuanDataStroe::addZiXuan(code, market, group);
}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousLoadAllFavorsWithcallBackClass(
    NUV_RequestWithBaseReq* callBackClass) {
    APP_ASSERT_MAIN_THREAD();
    if (!NUV_PublicMethod::getZiXuanSynchronousId()) return;
    const std::string favors = NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false);
    if (favors.empty()) return;
    NUV_BaseDataControl::sendAddZiXuanReq(NUV_SettingManager::shareInstance()->sZiXuanSycType, "", favors, kCloudGroup,
                                          callBackClass);
}

void UQ_ZiXuanSynchronouManager::handleRegisterCompleteZiXuanSynWithCallBackClass(
    NUV_RequestWithBaseReq* callBackClass) {
    APP_ASSERT_MAIN_THREAD();
    ziXuanSynchronousLoadAllFavorsWithcallBackClass(callBackClass);
    auto settings = NUV_SettingManager::shareInstance();
    settings->bAppRegister = true;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kAppRegister);
}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousLoadAllFavorsWithIsAddFirst(bool isAddFirst) {
    APP_ASSERT_MAIN_THREAD();
    if (!isAddFirst) {
        ziXuanSynchronousLoadAllFavors();
        return;
    }
    if (!NUV_PublicMethod::getZiXuanSynchronousId()) return;
    // An empty local list is not filled from the cloud here: the watch-list screens select it themselves.
    const std::string favors = NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false);
    if (favors.empty()) return;
    auto request = NUV_AddZiXuanReq::create();
    request->favors = favors;
    request->group = kCloudGroup;
    NUV_ConnectionManager::connection()->startRequest(request, sharedAs<URLDataReceiverDelegate>());
}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousLoadAllFavors() {
    APP_ASSERT_MAIN_THREAD();
    auto request = NUV_SelectAllZiXuanReq::create();
    request->group = kCloudGroup;
    NUV_ConnectionManager::connection()->startRequest(request, sharedAs<URLDataReceiverDelegate>());
}

void UQ_ZiXuanSynchronouManager::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply) return;
    if (auto add = reply->dataAs<NUV_AddZiXuanRes>()) {
        if (add->errCode == kAccepted) ziXuanSynchronousLoadAllFavors();
    } else if (auto select = reply->dataAs<NUV_SelectAllZiXuanRes>()) {
        // An accepted answer without a list says nothing about the cloud's list; the user's stays.
        if (select->errCode == kAccepted && select->favors)
            NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString(*select->favors);
    }
}

void UQ_ZiXuanSynchronouManager::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    retryAfterFailure(reply);
}

void UQ_ZiXuanSynchronouManager::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                     const std::optional<platform::Error>&) {
    retryAfterFailure(reply);
}

void UQ_ZiXuanSynchronouManager::retryAfterFailure(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply || reply->mainFun != kUserServices) return;
    if (reply->slaveFun != kCloudAdd && reply->slaveFun != kCloudSelect) return;
    if (ziXuanGuFailNum >= kMaxSelectRetries) return;
    ++ziXuanGuFailNum;
    // A failed add is followed by a select, not by another add.
    ziXuanSynchronousLoadAllFavors();
}
