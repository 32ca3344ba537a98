/*
 * Sends watch-list changes to the user's cloud copy and brings the cloud's list back into the
 * local store. A single change goes out through the screen that made it, with a tag and a record
 * that let a refusal be undone locally. A whole list goes up as one add, and once that is accepted
 * a select fetches the cloud's list, for the screen or for this object itself. Screens pass their
 * replies to takeCloudReply, while this object's own replies reach the URLDataReceiver methods;
 * the two paths meet in installCloudReply.
 */
#include "watchlist/UQ_ZiXuanSynchronouManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_AddZiXuanReq.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_AllZiXuanToCloudRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_DeleteZiXuanReq.h"
#include "net/NUV_DeleteZiXuanRes.h"
#include "net/NUV_DownloadFromCloudRes.h"
#include "net/NUV_SelectAllZiXuanReq.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/NUV_UpdateAllZiXuanRes.h"
#include "net/ReceiverData.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

namespace {

// Replies are told apart by mainFun and slaveFun together: isUndoableReply accepts 5 with 6 or 7,
// retryAfterFailure 5 with 6 or 4.
constexpr int16_t kUserServices = 5;
constexpr int16_t kCloudSelect = 4;
constexpr int16_t kCloudAdd = 6;
constexpr int16_t kCloudDelete = 7;
// Single changes are tagged from here up, apart from the small tags screens give their own requests.
constexpr int64_t kSingleChangeTagBase = int64_t(1) << 40;

using Call = UQ_ZiXuanSynchronouManager::CloudAnswer::Call;

// The first matching type wins, so a response class derived from another one in this chain would
// have to be tested before its base. A type not listed gives None, which readCloudReply turns into
// an empty answer.
Call callOf(const ZiXuanCloudRes& answer) {
    if (dynamic_cast<const NUV_SelectAllZiXuanRes*>(&answer)) return Call::Select;
    if (dynamic_cast<const NUV_UpdateAllZiXuanRes*>(&answer)) return Call::Update;
    if (dynamic_cast<const NUV_AddZiXuanRes*>(&answer)) return Call::Add;
    if (dynamic_cast<const NUV_DeleteZiXuanRes*>(&answer)) return Call::Delete;
    if (dynamic_cast<const NUV_AllZiXuanToCloudRes*>(&answer)) return Call::Upload;
    if (dynamic_cast<const NUV_DownloadFromCloudRes*>(&answer)) return Call::Download;
    return Call::None;
}

} // namespace

std::shared_ptr<UQ_ZiXuanSynchronouManager> UQ_ZiXuanSynchronouManager::shareManager() {
    return platform::LaunchScope::shared<UQ_ZiXuanSynchronouManager>();
}

// Builds the one-item form "market:code", so market 1 and code "600000" give "1:600000". Without a
// synchronisation identity it returns before the tag and the record are touched, and the previous
// change stays the recorded one.
void UQ_ZiXuanSynchronouManager::ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID,
                                                              NUV_RequestWithBaseReq* callBackClass) {
    APP_ASSERT_MAIN_THREAD();
    if (!NUV_PublicMethod::getZiXuanSynchronousId()) return;
    const std::string favors = std::to_string(marketID) + ":" + stockCode;
    auto manager = shareManager();
    // The first change gets 2^40 = 1099511627776, the next 1099511627777, and so on, so 0 keeps
    // its meaning of no change sent.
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
    // The tag has to be on the request before the requester gets it, because isUndoableReply
    // compares the reply's tag with this same number.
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
    // Tag 0 is excluded below: before the first change lastChangeTag_ is 0, and a reply with
    // responseTag 0 would otherwise pass for the answer to a recorded change.
    const int64_t tag = shareManager()->lastChangeTag_;
    return reply.mainFun == kUserServices && (reply.slaveFun == kCloudAdd || reply.slaveFun == kCloudDelete) &&
           tag != 0 && reply.responseTag == tag;
}

// Goes straight to the local store, so undoing sends nothing to the cloud. The record is not
// cleared: call this only for a reply that isUndoableReply accepts, since a second call after a
// delete moves the stock to the newest end again.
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
    // Stored order, oldest first, is also the order in which a select's list is installed, so a
    // list that goes up and comes back unchanged keeps its arrangement.
    const std::string favors = NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false);
    if (favors.empty()) return;
    NUV_BaseDataControl::sendAddZiXuanReq(NUV_SettingManager::shareInstance()->sZiXuanSycType, "", favors, kCloudGroup,
                                          callBackClass);
}

// The flag is set and written without waiting for the upload's answer, and also when the upload
// sent nothing because the list is empty or there is no identity.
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
    // Only the add is sent here; URLDataReceiverDidFinish sends the select once the add is
    // accepted. Sending them together could bring down a cloud list that still lacks the uploaded
    // stocks and install it over the local one.
    NUV_ConnectionManager::connection()->startRequest(request, sharedAs<URLDataReceiverDelegate>());
}

// This object is the receiver: a finished reply is installed by URLDataReceiverDidFinish, and a
// failed one comes back here through retryAfterFailure until the retries are used up.
void UQ_ZiXuanSynchronouManager::ziXuanSynchronousLoadAllFavors() {
    APP_ASSERT_MAIN_THREAD();
    auto request = NUV_SelectAllZiXuanReq::create();
    request->group = kCloudGroup;
    NUV_ConnectionManager::connection()->startRequest(request, sharedAs<URLDataReceiverDelegate>());
}

// A reply without cloud data, or of a type callOf does not list, gives the default answer with
// call None. That is neither accepted nor refused, so a screen can pass on replies to its other
// requests without seeing a false refusal.
UQ_ZiXuanSynchronouManager::CloudAnswer UQ_ZiXuanSynchronouManager::readCloudReply(const ReceiverData& reply) {
    auto answer = reply.dataAs<ZiXuanCloudRes>();
    if (!answer) return {};
    const Call call = callOf(*answer);
    if (call == Call::None) return {};
    if (answer->accepted()) return {call, true, std::nullopt};
    return {call, false, answer->errMsg};
}

// Only an accepted select reaches the store; other answers are returned as read. The result
// reports what the cloud said, not whether the store took the list, so it stays accepted even when
// the store turns the text down.
UQ_ZiXuanSynchronouManager::CloudAnswer UQ_ZiXuanSynchronouManager::installCloudReply(const ReceiverData& reply) {
    APP_ASSERT_MAIN_THREAD();
    const CloudAnswer answer = readCloudReply(reply);
    if (answer.call != Call::Select || !answer.accepted) return answer;
    // An accepted answer without a list says nothing about the cloud's list; the user's stays.
    auto select = reply.dataAs<NUV_SelectAllZiXuanRes>();
    // A text that is present but empty is a list without stocks and empties the local one; only a
    // missing text leaves it alone.
    if (select->favors) NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString(*select->favors);
    return answer;
}

// The select sent after an accepted add is answered to the requester, which has to forward that
// reply here as well for the list to be installed. A select triggers no further request, so the
// chain ends there.
UQ_ZiXuanSynchronouManager::CloudAnswer UQ_ZiXuanSynchronouManager::takeCloudReply(const ReceiverData& reply,
                                                                                   NUV_RequestWithBaseReq* requester) {
    const CloudAnswer answer = installCloudReply(reply);
    if (answer.call == Call::Add && answer.accepted && requester)
        NUV_BaseDataControl::sendSelectAllZiXuanReq("", "", kCloudGroup, requester);
    return answer;
}

void UQ_ZiXuanSynchronouManager::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply) return;
    // The start flow's own requests: its select follows on this instance.
    const CloudAnswer answer = installCloudReply(*reply);
    // An add that arrives here refused ends the flow; retries start only from the two failure
    // callbacks below.
    if (answer.call == Call::Add && answer.accepted) ziXuanSynchronousLoadAllFavors();
}

void UQ_ZiXuanSynchronouManager::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    retryAfterFailure(reply);
}

void UQ_ZiXuanSynchronouManager::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                     const std::optional<platform::Error>&) {
    retryAfterFailure(reply);
}

// With a limit of 3, a failed add leads to a first select, its failure to a second and that one's
// to a third; when the third fails the count is 3 and nothing more is sent. Failed deletes and
// other services' replies do not use up the count.
void UQ_ZiXuanSynchronouManager::retryAfterFailure(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply || reply->mainFun != kUserServices) return;
    if (reply->slaveFun != kCloudAdd && reply->slaveFun != kCloudSelect) return;
    if (ziXuanGuFailNum >= kMaxSelectRetries) return;
    // Counted before the send, so that a failure reported while the request is still being started
    // already sees the new number.
    ++ziXuanGuFailNum;
    // A failed add is followed by a select, not by another add.
    ziXuanSynchronousLoadAllFavors();
}
