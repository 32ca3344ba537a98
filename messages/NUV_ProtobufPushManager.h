#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// The signed-in user's unread push list under "protobufPush_<user>", which sets the icon badge. Main thread only.
class NUV_ProtobufPushManager {
public:
    static std::string unreadKey();
    static int64_t getUnReadMessageNum();
    static void saveUnReadMessage(const platform::Value& message);
    static std::optional<platform::ValueArray> getUnReadMessageArr();
    // Nothing without a list.
    static void saveUnReadMessageArr(const std::optional<platform::ValueArray>& messages);
    static bool isNeedJump(bool flag, const std::optional<platform::Value>& message);
};
