#pragma once

#include "net/NUV_BaseReq.h"
#include "net/URLDataReceiverDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Starts requests for objects that are not screens (the start-up updates, the upgrade check): on the
// connection manager, with the given object as delegate, showing nothing.
class UQ_BaseReqDelegateManager {
public:
    using Delegate = std::weak_ptr<URLDataReceiverDelegate>;

    // Nothing happens for a missing request or one with main function or sub-function 0.
    static void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request, const Delegate& object);
    static void sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& favors, const std::string& group, int64_t reqTag,
                                       const Delegate& object);
    static void sendSelectAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& group, const Delegate& object);
    // The version "0" when none is given; always sent as online.
    static void sendConfigFileReq(const std::optional<std::string>& version, bool isOnline, const std::string& funUrl,
                                  const Delegate& object);
    static void sendUserInFoDownLoadReq(int64_t userId, const Delegate& object);
    // "system/hdsj/flag/<phone>/<app>/", each value escaped so that it stays one path segment.
    static void sendGrayUpgradeInfoWithPhoneNum(const std::string& phoneNum, const std::string& appID,
                                                const Delegate& object);
};
