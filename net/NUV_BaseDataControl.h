#pragma once

#include "net/URLDataReceiverDelegate.h"

#include <cstdint>
#include <optional>
#include <string>

// The senders of server calls: each makes a new request, fills it from its arguments and the settings
// store, and hands it to the requester given last, which starts it with itself as delegate.
class NUV_BaseDataControl {
public:
    static void sendSelectAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& group, NUV_RequestWithBaseReq* superClass);
    static void sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& favors, const std::string& group,
                                       NUV_RequestWithBaseReq* superClass);
    static void sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& favors, const std::string& group, int64_t reqTag,
                                       NUV_RequestWithBaseReq* superClass);
    // The version "0" when none is given; always sent as online.
    static void sendConfigFileReq(const std::optional<std::string>& version, bool isOnline, const std::string& funUrl,
                                  NUV_RequestWithBaseReq* superClass);
    static void sendUserInFoDownLoadReq(int64_t userId, NUV_RequestWithBaseReq* superClass);
    static void sendIdentifyingCodeReq(const std::string& phoneNum, NUV_RequestWithBaseReq* superClass);
    static void sendUserLoginReq(const std::string& phoneNum, const std::string& password,
                                 const std::string& inviteCode, NUV_RequestWithBaseReq* superClass);
    static void sendAddZiXuanReq(const std::string& keyType, const std::string& keyValue, const std::string& favors,
                                 const std::string& group, NUV_RequestWithBaseReq* superClass);
    static void sendDeleteZiXuanReq(const std::string& keyType, const std::string& keyValue, const std::string& favors,
                                    const std::string& group, NUV_RequestWithBaseReq* superClass);
    static void sendBindFundIdReq(const std::string& bacc, NUV_RequestWithBaseReq* superClass);
    static void sendSelBindFundIdReq(NUV_RequestWithBaseReq* superClass);
    static void sendFeedbackSelectReq(NUV_RequestWithBaseReq* superClass);
    static void sendFeedbackAddReq(const std::string& feedback, NUV_RequestWithBaseReq* superClass);
    static void sendFeedbackAddReq(const std::string& feedback, const std::string& phoneNumber,
                                   const std::string& qqNumber, NUV_RequestWithBaseReq* superClass);
    static void sendPersonalInfoSelectReq(const std::string& bacc, NUV_RequestWithBaseReq* superClass);
    static void sendOldToNewAutoLoginReq(const std::string& phoneNum, const std::string& password,
                                         NUV_RequestWithBaseReq* superClass);
};
