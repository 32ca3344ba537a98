/*
 * Turns plain arguments into request objects and starts them for a delegate. Each send method
 * creates a fresh request, fills it and passes it to requestWithBaseReq, the one gate here to the
 * connection manager. The class keeps no state and returns nothing to the caller. The delegate
 * goes along as a weak pointer, so the caller has to see that the receiver stays alive.
 */
#include "net/UQ_BaseReqDelegateManager.h"

#include "net/NUV_ConfigFileReq.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_GrayUpgradeReq.h"
#include "net/NUV_SelectAllZiXuanReq.h"
#include "net/NUV_UpdateAllZiXuanReq.h"
#include "net/NUV_UserInFoDownLoadReq.h"
#include "net/request_library/NSString+UQNetworking.h"

void UQ_BaseReqDelegateManager::requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request,
                                                   const Delegate& object) {
    // Both codes must be nonzero: 5 and 27 pass, while 5 and 0 end here without a callback to the
    // delegate. The null test comes first because the codes are read through the pointer.
    if (!request || request->mainFun == 0 || request->slaveFun == 0) return;
    NUV_ConnectionManager::connection()->startRequest(request, object);
}

void UQ_BaseReqDelegateManager::sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                       const std::string& favors, const std::string& group,
                                                       int64_t reqTag, const Delegate& object) {
    auto request = NUV_UpdateAllZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->favors = favors;
    request->group = group;
    request->reqTag = reqTag;
    requestWithBaseReq(request, object);
}

void UQ_BaseReqDelegateManager::sendSelectAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                       const std::string& group, const Delegate& object) {
    auto request = NUV_SelectAllZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->group = group;
    requestWithBaseReq(request, object);
}

void UQ_BaseReqDelegateManager::sendConfigFileReq(const std::optional<std::string>& version, bool,
                                                  const std::string& funUrl, const Delegate& object) {
    auto request = NUV_ConfigFileReq::create();
    // An absent version becomes "0", but a present empty one is set as it is.
    request->version = version.value_or("0");
    request->bOnline = true;
    request->funUrl = funUrl;
    requestWithBaseReq(request, object);
}

void UQ_BaseReqDelegateManager::sendUserInFoDownLoadReq(int64_t userId, const Delegate& object) {
    auto request = NUV_UserInFoDownLoadReq::create();
    request->userId = userId;
    requestWithBaseReq(request, object);
}

void UQ_BaseReqDelegateManager::sendGrayUpgradeInfoWithPhoneNum(const std::string& phoneNum, const std::string& appID,
                                                                const Delegate& object) {
    auto request = NUV_GrayUpgradeReq::create();
    request->phoneNum = phoneNum;
    request->appID = appID;
    // The path gets escaped copies, while phoneNum and appID above keep the raw text. An app id "a
    // b" gives "a%20b" as the last segment.
    request->funUrl =
        "system/hdsj/flag/" + UQNetworking::encodeUrlSting(phoneNum) + "/" + UQNetworking::encodeUrlSting(appID) + "/";
    requestWithBaseReq(request, object);
}
