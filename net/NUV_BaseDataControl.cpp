#include "net/NUV_BaseDataControl.h"

#include "net/NUV_ConfigFileReq.h"
#include "net/NUV_SelectAllZiXuanReq.h"
#include "net/NUV_UpdateAllZiXuanReq.h"
#include "net/NUV_UserInFoDownLoadReq.h"

namespace {

void hand(const std::shared_ptr<NUV_BaseReq>& request, NUV_RequestWithBaseReq* superClass) {
    if (superClass) superClass->requestWithBaseReq(request);
}

} // namespace

void NUV_BaseDataControl::sendSelectAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                 const std::string& group, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_SelectAllZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->group = group;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                 const std::string& favors, const std::string& group,
                                                 NUV_RequestWithBaseReq* superClass) {
    sendUpdateAllZiXuanReq(keyType, keyValue, favors, group, 0, superClass);
}

void NUV_BaseDataControl::sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                 const std::string& favors, const std::string& group, int64_t reqTag,
                                                 NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UpdateAllZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->favors = favors;
    request->group = group;
    request->reqTag = reqTag;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendConfigFileReq(const std::optional<std::string>& version, bool, const std::string& funUrl,
                                            NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_ConfigFileReq::create();
    request->version = version.value_or("0");
    request->bOnline = true;
    request->funUrl = funUrl;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendUserInFoDownLoadReq(int64_t userId, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UserInFoDownLoadReq::create();
    request->userId = userId;
    hand(request, superClass);
}
