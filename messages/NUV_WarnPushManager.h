#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>

// Class operations over the price-alert push state: whether the Me tab shows a red dot for the signed-in user (a
// user-defaults flag stored under the user identifier itself), and the last remote message kept for the main
// controller (for the launch), the user's unread price-alert pushes and the Me header's button. Main thread only.
class NUV_WarnPushManager : public platform::Object {
    APP_OBJECT(NUV_WarnPushManager, platform::Object)

public:
    // NO without a user identifier, else the stored flag (NO when never stored).
    static bool isShowBadge();
    // Nothing without a user identifier.
    static void setShowBadge(bool show);
    static std::optional<platform::Value> getRemoteMessageUserInfo();
    static void setRemoteMessageUserInfo(const std::optional<platform::Value>& userInfo);

    // A price-alert payload: its "newsType", as an integer, is 1.
    static bool isYuJing(const platform::Value& payload);
    static bool isNeedJump(bool flag, const std::optional<platform::Value>& payload);

    // The signed-in user's unread price-alert pushes, under "id_<user>".
    static int64_t getUnReadMessageNum();
    static void saveUnReadMessage(const platform::Value& message);
    static std::optional<platform::ValueArray> getUnReadMessageArr();
    // Nothing without a list.
    static void saveUnReadMessageArr(const std::optional<platform::ValueArray>& messages);
    static void clearReadMessageNum();

    static std::shared_ptr<platform::Object> getMeHeaderBtn();
    static void setMeHeaderBtn(const std::shared_ptr<platform::Object>& button);
    static platform::Value getYuJingContent(const platform::Value& value) { return value; }

protected:
    NUV_WarnPushManager() = default;

private:
    static std::shared_ptr<NUV_WarnPushManager> holder();
    static std::string unreadKey();
    std::optional<platform::Value> remoteMessageUserInfo_;
    std::shared_ptr<platform::Object> meHeaderBtn_;
};
